/*
 * Keeps the open waypoint files as children of one tree node and decides which of them receives
 * new waypoints. The files live in ficheros, and activo only points at one of its entries, so code
 * that deletes an entry clears activo first. Inserta_Hijo takes in dropped files, waypoints and
 * photo folders, while Abre_Baliza_Active and BalizasUserA settle the target file. A file with
 * neither waypoints nor name is a placeholder that gives way to the first real one.
 */
#include "MotorVarno/balizas/cjto_balizas.h"

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_comunes.h"

const char* const kNombreBalizasActivas = "Waypoints.wpt";
const char* const kErrorFotosSinCoordenadas = "There are no coordinates in this photos";

namespace {

// Null until Enlaza_Crea_Gestor_Ficheros runs. A list built before that gets a null gestor and
// keeps it, which is why Busca_Elemento_GPS tests the pointer.
TCreaGestorFicheros crea_gestor = nullptr;

// Flag of a waypoint file: the active user file.
const uint8_t FLAG_BALIZAS_ACTIVAS = 0x02;

// Both conditions count: a file that has a name but no waypoints yet is a real one and must not be
// discarded as a placeholder.
bool Sin_Nada(const TBalizas& b) { return b.Numero() == 0 && b.nombre.strlen() == 0; }

}  // namespace

void Enlaza_Crea_Gestor_Ficheros(TCreaGestorFicheros maker) { crea_gestor = maker; }

TElementoGPS* Crea_Gestor_Ficheros(TElementoGPS* lista, TTipoObjetoGPS tipo) {
  return crea_gestor ? crea_gestor(lista, tipo) : nullptr;
}

TVecBalizas::TVecBalizas(TElementoGPS* padre, bool) : TElementoGPS(TIPO_OBJ_LISTA_BALIZAS, padre) {
  nombre = "Balizas";
  gestor = Crea_Gestor_Ficheros(this, TIPO_OBJ_BALIZAS);
}

TVecBalizas::~TVecBalizas() {
  delete gestor;
  gestor = nullptr;
  activo = nullptr;
  ficheros.Vacia(ficheros.Borrar());
}

// Passing the list's own Borrar() setting keeps its ownership rule: the files are deleted only if
// the list owns them. The gestor survives, unlike in the destructor.
void TVecBalizas::Vacia() {
  activo = nullptr;
  ficheros.Vacia(ficheros.Borrar());
}

bool TVecBalizas::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (campo != CAMPOELEM_memoria) return false;
  v = TValCampo(MemoriaUsada(), "");
  Prepara_String_Campo(campo, v, p);
  return true;
}

// A tipo of -1 asks for children of every type. The answer is the length of lista, including what
// the caller already had in it: 3 elements before and 2 files added answer 5.
int TVecBalizas::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (params && params->tipo != -1 && params->tipo != TIPO_OBJ_BALIZAS) return 0;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TBalizas& b = ficheros[i];
    if (b.Numero() == 0 && b.nombre.strlen() == 0) continue;
    if (solo_geocaches && !b.IsGeoCache()) continue;
    lista.Anyade(b);
  }
  return lista.Numero();
}

bool TVecBalizas::TieneHijos() const {
  if (ficheros.Numero() == 0) return false;
  // The placeholder an empty document starts with is no child to show.
  if (ficheros.Numero() == 1 && ficheros.Existe(0) && ficheros[0].nombre.strlen() == 0) return false;
  return true;
}

bool TVecBalizas::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 29;
  fichero = "";
  return false;
}

// Only the sign of d counts, so -5 moves the file one place up, just as -1 does. At either end of
// the list nothing moves and the answer is false.
bool TVecBalizas::Desplaza_Orden_hijo(TElementoGPS* hijo, int d) {
  if (!hijo || hijo->Tipo() != TIPO_OBJ_BALIZAS || d == 0) return false;
  int i = -1;
  for (int k = 0; k < ficheros.Numero(); k++)
    if (ficheros.Existe(k) && &ficheros[k] == hijo) i = k;
  if (i < 0) return false;
  int j = d < 0 ? i - 1 : i + 1;
  if (j < 0 || j >= ficheros.Numero()) return false;
  ficheros.Desplaza(i, j);
  return true;
}

// Looks for the element in this node itself, then inside each file, then in the gestor.
bool TVecBalizas::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].Busca_Elemento_GPS(e)) return true;
  return gestor && gestor->Busca_Elemento_GPS(e);
}

bool TVecBalizas::Aceptas_Drag(TElementoGPS& e, bool flag) {
  switch (e.Tipo()) {
    case TIPO_OBJ_BALIZAS: return true;
    case TIPO_OBJ_FOTOS:
    case TIPO_OBJ_PUNTO_TRACK:
    case TIPO_OBJ_RUTA:
    case TIPO_OBJ_CAPA_POLILINEAS: return flag;
    case TIPO_OBJ_TRAMO_TRACK: return flag && Modo_Uso_Aire();
    // A lone waypoint does not say which file it is for, so it is taken only with zero or one file
    // open; Inserta_Hijo applies the same limit and uses entry 0.
    case TIPO_OBJ_BALIZA: return ficheros.Numero() < 2;
    default: return false;
  }
}

// On success a waypoint file becomes an entry itself, while a photo folder is turned into a new
// file and destroyed. Both go to the end of the list whatever pos says; pos matters only for
// single elements, which are handed on to the first file.
bool TVecBalizas::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  switch (hijo.Tipo()) {
    case TIPO_OBJ_BALIZAS: {
      TBalizas& b = static_cast<TBalizas&>(hijo);
      // The address comparison protects the case where the placeholder is the very object being
      // inserted: Elimina could delete it just before it is used.
      if (ficheros.Numero() == 1 && ficheros.Existe(0) && Sin_Nada(ficheros[0]) && &ficheros[0] != &b)
        Elimina(0);
      if (b.nombre.strlen() == 0) b.Set_Default_New_Name();
      ficheros.Anyade(b);
      b.Set_Padre(this);
      return true;
    }
    case TIPO_OBJ_BALIZA:
    case TIPO_OBJ_POLILINEA:
    case TIPO_OBJ_PUNTO_TRACK: {
      // A track point goes in as a waypoint only through the waypoint list, which knows it.
      if (ficheros.Numero() >= 2) return false;
      if (ficheros.Numero() == 0) {
        TBalizas* b = new TBalizas(this, 0);
        b->TeModifique();  // names it
        ficheros.Anyade(*b);
      }
      return ficheros[0].Inserta_Hijo(hijo, pos, error);
    }
    case TIPO_OBJ_FOTOS: {
      // The photo folder's photos are its children; a photo with a position answers one.
      VectorP<TElementoGPS> fotos(0, 10, false);
      hijo.ObtenHijos_Adv(fotos, nullptr);
      bool alguna = false;
      // Checked before anything is created, so a folder without positions leaves the list and hijo
      // as they were. With 5 photos of which 2 have a position, the new file is offered just those
      // 2.
      for (int i = 0; i < fotos.Numero() && !alguna; i++)
        alguna = fotos.Existe(i) && fotos[i].CoordPtr(0) != nullptr;
      if (!alguna) {
        error = kErrorFotosSinCoordenadas;
        return false;
      }
      TBalizas* b = new TBalizas(this, 0);
      b->nombre = TStringNomFitx(hijo.nombre.nom_fitx_ext().c_str());
      b->TeModifique();
      TPosInsertaHijo al_final;
      for (int i = 0; i < fotos.Numero(); i++) {
        if (!fotos.Existe(i) || !fotos[i].CoordPtr(0)) continue;
        DString e;
        b->Inserta_Hijo(fotos[i], al_final, e);
      }
      if (ficheros.Numero() == 1 && ficheros.Existe(0) && ficheros[0].Numero() == 0) Elimina(0);
      ficheros.Anyade(*b);
      // The caller must not touch hijo after a true answer here; after a false one it still
      // exists.
      delete &hijo;
      return true;
    }
    default:
      return false;
  }
}

// Takes the file out without deleting it, so the caller becomes responsible for it.
bool TVecBalizas::Saca_Hijo(TElementoGPS& hijo) {
  if (hijo.Tipo() != TIPO_OBJ_BALIZAS) return false;
  return ficheros.EliminaP_sinDelete(static_cast<TBalizas*>(&hijo));
}

bool TVecBalizas::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if (flags & 0x08) return false;
  menu.Anyade_Comanda(Command_Waypoints_Archivo_Nuevo_paso2);
  menu.Anyade_Comanda(Command_Waypoints_Abrir);
  menu.Anyade_Comanda(Command_Waypoints_Cerrar_Todos);
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  return true;
}

int TVecBalizas::MemoriaUsada() {
  int total = 0;
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i)) total += ficheros[i].MemoriaUsada();
  return total;
}

void TVecBalizas::Elimina(int i) {
  if (!ficheros.Existe(i)) return;
  // Must come before the removal, while the entry can still be compared with activo.
  if (&ficheros[i] == activo) activo = nullptr;
  if (ficheros.Borrar())
    ficheros.Elimina(i);
  else
    ficheros.EliminaP_sinDelete(&ficheros[i]);
}

// Grows r with the visible files. False means that no file contributed, so r holds nothing from
// this list.
bool TVecBalizas::Incre_Extremos_B(TRectCoord& r, bool con_activo) {
  bool alguno = false;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TBalizas& b = ficheros[i];
    if (!(b.flags & FLAG_ELEM_VISIBLE)) continue;
    if (&b == activo && !con_activo) continue;
    if (b.Incre_Extremos(r)) alguno = true;
  }
  return alguno;
}

bool TVecBalizas::HayWpts() const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && (ficheros[i].nombre.strlen() > 0 || ficheros[i].Numero() > 0)) return true;
  return false;
}

// The first file in list order that answers a waypoint wins, and later files are not asked even if
// they hold a closer one.
TBaliza* TVecBalizas::Busca_Proximidad(const TPuntoCoord& p, float rumbo, float x, float& distancia) {
  distancia = -1;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TBaliza* w = ficheros[i].Busca_Proximidad(p, rumbo, x, distancia);
    if (w) return w;
  }
  return nullptr;
}

int TVecBalizas::Pos_WPTs(const TStringNomFitx& fichero) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].nombre == fichero) return i;
  return -1;
}

// A file whose name is already in the list is refused and not kept, so after false it still
// belongs to the caller.
bool TVecBalizas::Anyade_Archivo_Balizas(TBalizas& b) {
  if (Pos_WPTs(b.nombre) >= 0) return false;
  ficheros.Anyade(b);
  return true;
}

// Reuses the entry with the active file's path if it is open, else reads it and adds it; either
// way activo ends up set and the result is not null.
TBalizas* TVecBalizas::Abre_Baliza_Active() {
  TStringNomFitx fichero;
  fichero.Set_Path_y_Fitx(Config.GetDirWpts(false).c_str(), kNombreBalizasActivas);
  int i = Pos_WPTs(fichero);
  if (i >= 0) {
    activo = &ficheros[i];
  } else {
    TBalizas* b = new TBalizas(this, 0);
    DString error;  // a missing file is no error: it starts empty and is made on saving
    bool ilegible = false;
    if (!b->Lee(fichero, error, nullptr)) {
      b->Vacia();
      // The path is set even when reading failed, so that Pos_WPTs finds this entry next time
      // instead of adding a second one.
      b->nombre = fichero;
      // A file that is there but cannot be read must not be overwritten by the next save.
      ilegible = TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str()) ||
                 TFitxUtils::Verifica_Existencia_Carpeta(fichero.c_str());
      if (ilegible) {
        DString linea;
        linea << "Active waypoint file not read: " << error.c_str();
        RegistraComun(linea.c_str(), true);
      }
    }
    ficheros.Anyade(*b);
    activo = b;
    activo->flags = (uint8_t)((activo->flags & ~FLAG_ELEM_GUARDAR_COMO) | FLAG_BALIZAS_ACTIVAS);
    // Has to follow the line above, which clears this same flag.
    if (ilegible) activo->flags |= FLAG_ELEM_GUARDAR_COMO;
    return activo;
  }
  activo->flags = (uint8_t)((activo->flags & ~FLAG_ELEM_GUARDAR_COMO) | FLAG_BALIZAS_ACTIVAS);
  return activo;
}

// Chooses the file for new waypoints: the current activo if still listed, else the active user
// file or the first entry, depending on the configuration. A text in error can come with a valid
// result: it is then a notice of where waypoints will go.
TBalizas* TVecBalizas::BalizasUserA(DString& error) {
  const bool habia = ficheros.Numero() > 0;
  if (!habia) Abre_Baliza_Active();
  // Saca_Hijo can take a file out without resetting activo, so the pointer is only compared by
  // address with the entries, and not followed, until it is found among them.
  if (activo) {
    for (int i = 0; i < ficheros.Numero(); i++)
      if (ficheros.Existe(i) && &ficheros[i] == activo) return activo;
  }
  if (Config.balizas.Use_Active_WPT_File) {
    Abre_Baliza_Active();
    if (habia) {
      const char* defecto = "New waypoints will be saved in %s";
      DString fmt = Texto_Idioma("Menu", 327);
      if (!fmt.strlen()) fmt = defecto;
      error.Dsprintf_Verificado("s", defecto, fmt.c_str(), activo->nombre.nom_fitx_ext().c_str());
    }
  } else {
    activo = ficheros.Existe(0) ? &ficheros[0] : nullptr;
  }
  return activo;
}

// Prefers the first visible file, then the first one. Except when the list is empty, activo is
// neither consulted nor changed, so the answer can differ from that of BalizasUserA.
TBalizas* TVecBalizas::BalizasUserC() {
  if (ficheros.Numero() == 0) return Abre_Baliza_Active();
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && (ficheros[i].flags & FLAG_ELEM_VISIBLE)) return &ficheros[i];
  return ficheros.Existe(0) ? &ficheros[0] : nullptr;
}
