/*
 * Builds the registry of known projections at start-up and the store that hands out 16-bit
 * handles. Init fills the registry with built-in kinds, then transverse Mercator files, then
 * definition files that copy an already registered projection, and last checks for repeated
 * identifiers. Lookups walk the list and return the first match, so registration order decides
 * between candidates. Both containers are created by static initialisers, and the kind lookup
 * given to the projection library falls back on built-in objects while the registry is absent or
 * lacks a kind.
 */
#include "MotorVarno/proyecciones/lista_proyecciones.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Proyecciones/proy_latlon.h"
#include "Proyecciones/proy_mercator.h"
#include "Proyecciones/proy_transversal_mercator.h"

const EProyeccion TListaProyecciones::tipos_internos[24] = {
    19,  // automatic
    0,   // UTM
    1,   // lat/long
    2,   // Mercator
    3,   // transverse Mercator
    4, 5,            // Lambert with two and one parallels
    6, 7,            // British and Irish grids
    8, 9, 10, 11,    // French Lambert zones I to IV
    12, 27,          // Lambert II extended, Lambert-93
    14,              // Swiss grid
    18,              // polyconic
    25, 26,          // Albers, Lambert azimuthal equal-area
    28,              // stereographic
    29,              // equirectangular
    31,              // oblique stereographic
    32,              // MGRS
    30               // elliptical Mercator
};

// ---------------------------------------------------------------- lookups

int TListaProyecciones::PosVec_EProyeccion(EProyeccion k) const {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].tipo == k) return i;
  return -1;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Tipo(EProyeccion k) const {
  int i = PosVec_EProyeccion(k);
  return i < 0 ? nullptr : const_cast<TProyeccionVirtual*>(&(*this)[i]);
}

// Upper-cased with plain letters, so "Réseau" and "RESEAU" read alike in either code page.
static DString Forma_Busqueda(const char* texto) {
  DString t(texto);
  t.SimplificaAcentosEnyesEtc();
  t.A_Mayusculas();
  return t;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Nombre(const char* nombre) const {
  if (!nombre) return nullptr;
  // The simplified form is used for the other names alone; identifier and display name are
  // compared with the name as given. All three tests run on one projection before the next, so an
  // earlier partial match beats a later exact one.
  DString patron = Forma_Busqueda(nombre);
  for (int i = 0; i < Numero(); i++) {
    TProyeccionVirtual& p = const_cast<TProyeccionVirtual&>((*this)[i]);
    if (p.Nombre_ID().Strcmpi(nombre) == 0) return &p;
    if (p.Nombre_Trad().Strcmpi(nombre) == 0) return &p;
    if (p.otros_nombres.strlen() > 0 && patron.strlen() > 0 &&
        Forma_Busqueda(p.otros_nombres).strstr(patron) >= 0)
      return &p;
  }
  return nullptr;
}

TProyeccionVirtual* TListaProyecciones::Proyeccion_Config() const {
  // Kind 1, lat/long, is the default when the setting is absent.
  return Proyeccion_Tipo(Ajuste_Int("Coordenadas", "Sistema", 1));
}

// ---------------------------------------------------------------- start-up

bool TListaProyecciones::Init(DString& error) {
  // Families not built into this program give no object and leave no gap.
  for (EProyeccion k : tipos_internos)
    if (TProyeccionVirtual* p = Crea_Proyeccion_Interna(k)) VectorP<TProyeccionVirtual>::Anyade(*p);
  // One counter runs through both loaders, so file kinds stay unique: with two TM files read, the
  // first definition file gets kind 102.
  int contador = PROY_PRIMERA_FICHERO;
  Anyade_Ficheros_TM(contador);
  Anyade_Ficheros_Definicion(contador);
  return Verifica_Duplicados(error);
}

void TListaProyecciones::Anyade_Ficheros_TM(int& contador) {
  Vector<TStringNomFitx> ficheros;
  Lista_Ficheros_Definicion("VarnoTMProy_*.dat", ficheros);
  for (int i = 0; i < ficheros.Numero(); i++) {
    // Owned here until it has been read; an object whose file fails is deleted with this pointer,
    // and the failure is logged and uses up no kind number.
    std::unique_ptr<TProyeccion_TM_File> p(new TProyeccion_TM_File(contador));
    if (p->Lee(ficheros[i])) {
      VectorP<TProyeccionVirtual>::Anyade(*p.release());
      contador++;
    } else {
      DString linea("Error reading TM proy: ");
      linea << " " << ficheros[i].nom_fitx_ext();
      RegistraComun(linea);
    }
  }
}

void TListaProyecciones::Anyade_Ficheros_Definicion(int& contador) {
  Vector<TStringNomFitx> ficheros;
  Lista_Ficheros_Definicion("VarnoProy_*.dat", ficheros);
  for (int i = 0; i < ficheros.Numero(); i++) {
    TDatosProyeccion datos;
    if (!datos.Lee(ficheros[i])) continue;
    // The base is searched in the registry as filled so far, so a file can build on a TM file or
    // on a definition loaded before it, but not on a later one. Files without a known base are
    // skipped without a log line.
    TProyeccionVirtual* base = Proyeccion_Nombre(datos.proyeccion);
    if (!base) continue;
    std::unique_ptr<TProyeccionVirtual> p(base->CreaCopia());
    if (!p || !p->LeeDatosStandard(datos, contador)) continue;
    p->offsets_proy.unidad_xy = datos.unidad;
    // Worked out after the unit is set, since the conversions look at this flag to decide whether
    // units and offsets apply.
    p->offsets_proy.activos = p->offsets_proy.TieneOffsets();
    p->puntos_verif = datos.puntos_verif;
    p->archivo = ficheros[i].nom_fitx_ext();
    VectorP<TProyeccionVirtual>::Anyade(*p.release());
    contador++;
  }
}

bool TListaProyecciones::Verifica_Duplicados(DString& error) const {
  std::vector<std::pair<DString, const TProyeccionVirtual*>> orden;
  // Sorting by identifier puts equal ones side by side, so comparing neighbours is enough: A, B, A
  // becomes A, A, B and the first pair is reported.
  for (int i = 0; i < Numero(); i++) orden.emplace_back((*this)[i].Nombre_ID(), &(*this)[i]);
  // Stable, so of two equal identifiers the one registered first is named first.
  std::stable_sort(orden.begin(), orden.end(),
                   [](const auto& a, const auto& b) { return a.first.Strcmp(b.first) < 0; });
  for (size_t i = 1; i < orden.size(); i++) {
    if (orden[i - 1].first.Strcmp(orden[i].first) != 0) continue;
    error = "Error: duplicated projections: ";
    error << orden[i].first << " (" << orden[i - 1].second->archivo << ") "
          << " (" << orden[i].second->archivo << ") ";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- shared store

TGestorProyecciones::TGestorProyecciones() : VectorP<TProyeccionVirtual>(0, 5, true) {
  VectorP<TProyeccionVirtual>::Anyade(*new TProyeccionLatLon());
  auto* grados = new TProyeccionLatLon();
  grados->SetUnidadMetros(false);
  VectorP<TProyeccionVirtual>::Anyade(*grados);
  VectorP<TProyeccionVirtual>::Anyade(*new TProyeccionMercator());
}

uint16_t TGestorProyecciones::Busca_o_Crea(TProyeccionVirtual* p) {
  if (!p) return 0;
  // Search and append share one lock, so two threads registering equal projections get the same
  // handle instead of two copies.
  std::lock_guard<std::mutex> l(cerrojo);
  for (int i = 1; i < Numero(); i++)
    if ((*this)[i] == *p) return (uint16_t)i;
  // Handles are 16 bits: a full store registers nothing more.
  if (Numero() > 0xFFFF) return 0;
  TProyeccionVirtual* c = p->CreaCopia();
  if (!c) return 0;
  return (uint16_t)VectorP<TProyeccionVirtual>::Anyade(*c);
}

void TGestorProyecciones::Anyade(TProyeccionVirtual* p) {
  if (!p) return;
  std::lock_guard<std::mutex> l(cerrojo);
  VectorP<TProyeccionVirtual>::Anyade(*p);
}

TProyeccionVirtual& TGestorProyecciones::Objeto(uint16_t h) {
  // The lock covers the lookup, not the later use of the returned reference.
  std::lock_guard<std::mutex> l(cerrojo);
  return (*this)[h];
}

// ---------------------------------------------------------------- the two program objects

// Kinds the registry does not hold (before start-up, or kinds never registered) are still
// answered by one shared built-in object each.
static TProyeccionVirtual* Busca_Tipo_Registro(int tipo) {
  if (ListaProyecciones)
    if (TProyeccionVirtual* p = ListaProyecciones->Proyeccion_Tipo(tipo)) return p;
  static std::mutex cerrojo;
  static TProyeccionVirtual* internas[PROY_PRIMERA_FICHERO] = {};
  // File kinds start at PROY_PRIMERA_FICHERO and have no built-in object; the test also keeps the
  // index below inside the array.
  if (tipo < 0 || tipo >= PROY_PRIMERA_FICHERO) return nullptr;
  std::lock_guard<std::mutex> l(cerrojo);
  if (!internas[tipo]) internas[tipo] = Crea_Proyeccion_Interna(tipo);
  return internas[tipo];
}

static TListaProyecciones* Crea_Lista() {
  // Linked before the list is created, so a lookup made during its construction already works
  // through the fallback.
  Enlaza_Busca_Proyeccion_Tipo(Busca_Tipo_Registro);
  return new TListaProyecciones();
}

TListaProyecciones* ListaProyecciones = Crea_Lista();
TGestorProyecciones* GestorProyecciones = new TGestorProyecciones();
