/*
 * Supplies the behaviour that projection families share, built on the two degree conversions each
 * family must provide. Coordinate points enter through Coords_a_Proyeccion and return through
 * Proyeccion_a_Coords, while copying, comparison and the self-test work through hooks such as
 * Crea_Copia and GetParams. Proyeccion_Tipo turns a kind number into an object, using a
 * replaceable lookup held in a static pointer or else a table filled on demand. The remaining
 * functions parse numbers, angles, check points and definition files, and list those files in a
 * repeatable order.
 */
#include "Proyecciones/proyeccion_virtual.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fnmatch.h>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "pda/Linux/Linux_Utilities.h"

void sincos(double angulo, double& s, double& c) {
  s = std::sin(angulo);
  c = std::cos(angulo);
}

// ---------------------------------------------------------------- offsets and parameters

bool TOffsetsProyeccion::TieneOffsets() const {
  // Differences up to 0.001 count as none: with metres and zero offsets, a propz of 1.0005 still
  // gives false.
  return unidad_xy != UNI_M || unidad_z != UNI_M || std::fabs(propz - 1) > 0.001 ||
         std::fabs(offsets.x) > 0.001 || std::fabs(offsets.y) > 0.001;
}

bool TOffsetsProyeccion::operator==(const TOffsetsProyeccion& o) const {
  // Two inactive sets are equal whatever they hold. Once either is active the values decide, and
  // activos itself is not compared.
  if (!activos && !o.activos) return true;
  return unidad_xy == o.unidad_xy && unidad_z == o.unidad_z && std::fabs(propz - o.propz) <= 0.001 &&
         std::fabs(offsets.x - o.offsets.x) <= 0.001 && std::fabs(offsets.y - o.offsets.y) <= 0.001;
}

// Compares the values pointed to, not the addresses, so parameters of two different projections
// can match. The name and the limits play no part, and a missing pointer on either side makes the
// two unequal.
bool TParamProy::operator==(const TParamProy& o) const {
  if (tipo != o.tipo) return false;
  switch (tipo) {
    case 1:
      if (!p_double || !o.p_double) return false;
      return es_latitud == o.es_latitud && std::fabs(*p_double - *o.p_double) <= 1e-6;
    case 2:
      if (!p_double || !o.p_double) return false;
      return std::fabs(*p_double - *o.p_double) <= 1e-6;
    case 3:
      return p_int && o.p_int && *p_int == *o.p_int;
    case 4:
      return p_ns && o.p_ns && *p_ns == *o.p_ns;
    case 5:
      return p_char && o.p_char && *p_char == *o.p_char;
  }
  return false;
}

// The Anyade_ methods complete the entry returned here with the address of the caller's variable.
// A list therefore shows and edits the live fields of a projection and must not be used after that
// projection is gone.
TParamProy& TParamsProy::Nuevo(int tipo, const char* nombre) {
  TParamProy& p = Anyade();
  p.tipo = tipo;
  p.nombre = nombre;
  return p;
}

void TParamsProy::Anyade_Coord(double& v, const char* nombre, bool es_latitud) {
  TParamProy& p = Nuevo(1, nombre);
  p.p_double = &v;
  p.es_latitud = es_latitud;
}

void TParamsProy::Anyade_Double(double& v, const char* nombre) { Nuevo(2, nombre).p_double = &v; }

void TParamsProy::Anyade_int(int& v, const char* nombre, int minimo, int maximo) {
  TParamProy& p = Nuevo(3, nombre);
  p.p_int = &v;
  p.minimo = minimo;
  p.maximo = maximo;
}

void TParamsProy::Anyade_NS(bool& v, const char* nombre) { Nuevo(4, nombre).p_ns = &v; }

void TParamsProy::Anyade_char(char& v, const char* nombre, int minimo, int maximo) {
  TParamProy& p = Nuevo(5, nombre);
  p.p_char = &v;
  p.minimo = minimo;
  p.maximo = maximo;
}

// ---------------------------------------------------------------- base class

TProyeccionVirtual::~TProyeccionVirtual() = default;

DString TProyeccionVirtual::Descripcion() const {
  DString d = Nombre_Trad();
  if (Ajuste_Bool("General", "Developer", false)) d << " " << (usa_metros ? "meters" : "degrees");
  return d;
}

bool TProyeccionVirtual::Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum) {
  TPuntoGrados g;
  if (!p.A_Grados(g, datum)) return false;
  // Set before the conversion, so a family that writes only x and y still returns the height.
  v.z = p.altura;
  try {
    // An exception thrown by a family's formulas becomes the same false as an ordinary failed
    // conversion.
    return Grados_a_Proyeccion(g, v, datum);
  } catch (...) {
    return false;
  }
}

bool TProyeccionVirtual::Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int datum) {
  if (std::fabs(v.x) > 1e18) return false;
  // The height travels in the starting point, narrowed to float, so a family that sets only
  // longitude and latitude keeps it. The caller's p is assigned only after success.
  TPuntoGrados g(0, 0, (float)v.z);
  if (!Proyeccion_a_Grados(v, g, datum)) return false;
  p = g;
  return true;
}

// UTM zones run from 1 to 60, so 0 can stand for no zone. The letter is left as the caller had it.
void TProyeccionVirtual::Get_Zona_UTM(TZona& z) { z.numero = 0; }

bool TProyeccionVirtual::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const {
  pz.x = v.x;
  pz.y = v.y;
  pz.z = v.z;
  return true;
}

bool TProyeccionVirtual::ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const {
  v.x = pz.x;
  v.y = pz.y;
  v.z = pz.z;
  return true;
}

bool TProyeccionVirtual::Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                                                 int& datum) const {
  // Both a preferred datum and a text are required. The datum is written before the points are
  // parsed, so it can change even when the result is false.
  if (datum_preferido < 0 || puntos_verif.strlen() == 0) return false;
  datum = datum_preferido;
  return Lee_Puntos_Verif(puntos_verif, grados, planos);
}

TProyeccionVirtual* TProyeccionVirtual::CreaCopia() const {
  TProyeccionVirtual* c = Crea_Copia();
  if (!c) return nullptr;
  c->offsets_proy.unidad_xy = offsets_proy.unidad_xy;
  c->offsets_proy.unidad_z = offsets_proy.unidad_z;
  c->offsets_proy.offsets = offsets_proy.offsets;
  c->offsets_proy.propz = offsets_proy.propz;
  c->puntos_verif = puntos_verif;
  // Derived from the values copied above, so it has to come after them.
  c->offsets_proy.activos = c->offsets_proy.TieneOffsets();
  return c;
}

// The operands are not const because GetParams hands out pointers to their fields. Entry i is
// matched only with entry i, so a family must list its parameters in a fixed order.
bool TProyeccionVirtual::operator==(TProyeccionVirtual& o) {
  if (tipo != o.tipo) return false;
  TParamsProy a, b;
  GetParams(a, false);
  o.GetParams(b, false);
  if (a.Numero() != b.Numero()) return false;
  for (int i = 0; i < a.Numero(); i++)
    if (a[i] != b[i]) return false;
  return offsets_proy == o.offsets_proy;
}

// The inverse conversion starts from the stored plane point, not from the v just computed, so
// opposite errors in the two directions cannot cancel out. The first failing point ends the test
// and is reported in texto.
bool TProyeccionVirtual::Verifica(DString& texto) {
  Vector<TPuntoGrados> grados;
  Vector<vector3D> planos;
  int datum = -1;
  if (!Get_Puntos_Comprovacion(grados, planos, datum) || grados.Numero() == 0 ||
      grados.Numero() != planos.Numero()) {
    texto = "Projection has no test points";
    return false;
  }
  for (int i = 0; i < grados.Numero(); i++) {
    vector3D v(0, 0, 0);
    if (!Grados_a_Proyeccion(grados[i], v, datum)) {
      texto = "Error en Grados_a_Proyeccion ";
      return false;
    }
    TPuntoGrados g;
    if (!Proyeccion_a_Grados(planos[i], g, datum)) {
      texto = "Error en Proyeccion_a_Grados";
      return false;
    }
    // A conversion that runs but lands elsewhere is a failed test, not a pass.
    double dx = v.x - planos[i].x, dy = v.y - planos[i].y;
    double dlon = g.x - grados[i].x, dlat = g.y - grados[i].y;
    // The negated form makes NaN fail, since every ordered comparison with NaN is false; testing
    // for a larger difference would let it pass.
    if (!(std::fabs(dx) <= tolerancia_verif_plano && std::fabs(dy) <= tolerancia_verif_plano)) {
      texto = "Check point ";
      texto << (i + 1) << " differs in Grados_a_Proyeccion: dx=" << dx << " dy=" << dy;
      return false;
    }
    // On the ground 1e-6 degrees of latitude is about 0.11 m, so this limit is wider than the 0.01
    // allowed on a plane in metres.
    if (!(std::fabs(dlon) <= tolerancia_verif_grados && std::fabs(dlat) <= tolerancia_verif_grados)) {
      texto = "Check point ";
      texto << (i + 1) << " differs in Proyeccion_a_Grados: dlon=" << dlon << " dlat=" << dlat;
      return false;
    }
  }
  texto = "_!!!!";
  return true;
}

// ---------------------------------------------------------------- lookup of kinds

static TProyeccionVirtual* (*busca_tipo)(int) = nullptr;

// Passing null brings the built-in table back into use.
TProyeccionVirtual* (*Enlaza_Busca_Proyeccion_Tipo(TProyeccionVirtual* (*funcion)(int tipo)))(int) {
  TProyeccionVirtual* (*antes)(int) = busca_tipo;
  busca_tipo = funcion;
  return antes;
}

TProyeccionVirtual* Proyeccion_Tipo(int tipo) {
  // A bound lookup replaces the table entirely: when it answers null, the built-in families are
  // not tried.
  if (busca_tipo) return busca_tipo(tipo);
  // One shared object per built-in kind, made on first use and kept for the process.
  static TProyeccionVirtual* internas[32] = {};
  if (tipo < 0 || tipo >= 32) return nullptr;
  // The object is shared by all callers, so none may delete it and a changed parameter is seen by
  // everyone. A kind the factory does not know leaves its slot null and is asked for again next
  // time.
  if (!internas[tipo]) internas[tipo] = Crea_Proyeccion_Interna(tipo);
  return internas[tipo];
}

void Enlaza_Proyector_Coordenadas() {
  // Calling Proyeccion_Tipo on each request, instead of storing the current lookup, lets one bound
  // later take effect.
  Enlaza_Proyector_Tipo([](int tipo) -> TProyector* { return Proyeccion_Tipo(tipo); });
}

// ---------------------------------------------------------------- numbers and angles

bool Lee_Decimal_Proy(const char* texto, double& valor) {
  if (!texto) return false;
  std::string t(texto);
  // Thousands separators are not supported: "1.234,5" becomes "1.234.5", and the second point left
  // over makes the text fail.
  for (char& c : t)
    if (c == ',') c = '.';
  size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  char* fin = nullptr;
  double v = std::strtod(t.c_str() + a, &fin);
  if (fin == t.c_str() + a) return false;
  while (*fin == ' ' || *fin == '\t') fin++;
  // Text after the number, as in "12,5 m", is refused, and valor keeps its former value.
  if (*fin) return false;
  valor = v;
  return true;
}

bool Lee_Angulo_Proy(const char* texto, double& valor) {
  bool es_lat = false;
  double v = 0;
  DString error;
  // The hemisphere flag es_lat is dropped, so the caller must know whether it expects a latitude
  // or a longitude.
  if (TPuntoGrados::Lee_Coord(texto, es_lat, v, error)) {
    valor = v;
    return true;
  }
  return Lee_Decimal_Proy(texto, valor);
}

// ---------------------------------------------------------------- shared by the families

void Anyade_Numeros_Proy(DString& texto, std::initializer_list<double> valores) {
  char buf[64];
  for (double v : valores) {
    // For 3 and 0.9996 this appends "3.00000000,0.99960000,". In degrees, the eighth decimal is
    // about a millimetre on the ground.
    std::snprintf(buf, sizeof buf, "%.8f,", v);
    texto << buf;
  }
}

bool Lee_Numeros_Proy(const Vector<DString>& palabras, int desde, std::initializer_list<double*> campos) {
  // Checked before the first write, so the fields are never half replaced: five fields starting at
  // word 2 need seven words.
  if (palabras.Numero() < desde + (int)campos.size()) return false;
  int i = desde;
  for (double* c : campos) *c = palabras[i++].atof(false);
  return true;
}

void Anyade_Params_Origen(TParamsProy& lista, double& lat0, double& lon0, double& falso_este, double& falso_norte) {
  lista.Anyade_Coord(lat0, "Latitude of Origin", true);
  lista.Anyade_Coord(lon0, "Longitud of Origin", false);
  lista.Anyade_Double(falso_este, "False Easting");
  lista.Anyade_Double(falso_norte, "False Northing");
}

void Copia_Origen_Standard(const TDatosProyeccion& d, double& lat0, double& lon0, double& falso_este,
                           double& falso_norte) {
  lat0 = d.lat_origen;
  lon0 = d.lon_origen;
  falso_este = d.falso_este;
  falso_norte = d.falso_norte;
}

bool Lee_Puntos_Verif(const DString& texto, Vector<TPuntoGrados>& grados, Vector<vector3D>& planos) {
  Vector<DString> palabras;
  texto.Separa_En_Palabras(",;", palabras);
  Vector<DString> llenas;
  // TDatosProyeccion::Lee ends each point with ";", which can leave an empty word. Kept, it would
  // shift every later group of four.
  for (int i = 0; i < palabras.Numero(); i++)
    if (palabras[i].strlen() > 0) llenas.Anyade(palabras[i]);
  if (llenas.Numero() < 4) return false;
  // An incomplete last group is ignored: ten words give two points.
  for (int i = 0; i + 3 < llenas.Numero(); i += 4) {
    TPuntoGrados g;
    DString error;
    // Points read before a bad coordinate stay in the lists, so their contents count only when the
    // result is true.
    if (!g.Lee_X_Y(llenas[i], llenas[i + 1], error)) return false;
    double x = 0, y = 0;
    Lee_Decimal_Proy(llenas[i + 2], x);
    Lee_Decimal_Proy(llenas[i + 3], y);
    grados.Anyade(g);
    planos.Anyade(vector3D(x, y, 0));
  }
  return true;
}

// ---------------------------------------------------------------- definition files

bool TDatosProyeccion::Lee(const TStringNomFitx& fichero) {
  // Gathers one bit per recognised key, which tells a value that was given from a default:
  // LON_ORIGIN and LAT_ORIGIN alone leave 0x8 | 0x10 = 0x18.
  claves = 0;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura)) return false;
  DString todo;
  f.Lee_Todo_Str(todo);
  Vector<DString> lineas;
  todo.Separa_En_Palabras("\r\n", lineas);
  for (int i = 0; i < lineas.Numero(); i++) {
    if (lineas[i].strlen() == 0) continue;
    DString clave, valor;
    // Fields from earlier lines stay set after a refusal, so the record is complete only when the
    // result is true.
    if (!lineas[i].Separa_Por_Asignacion(clave, valor)) return false;
    clave.A_Mayusculas();
    double d = 0;
    if (clave == "VERSION") {
      if (valor.atoi() != 1) return false;
      claves |= 0x1;
    } else if (clave == "PROJECTION") {
      proyeccion = valor;
      claves |= 0x2;
    } else if (clave == "NAME") {
      nombre = valor;
      claves |= 0x4;
    } else if (clave == "LON_ORIGIN" || clave == "LAT_ORIGIN" || clave == "LAT1" || clave == "LAT2") {
      if (!Lee_Angulo_Proy(valor, d)) d = 0;
      if (clave == "LON_ORIGIN") lon_origen = d, claves |= 0x8;
      else if (clave == "LAT_ORIGIN") lat_origen = d, claves |= 0x10;
      else if (clave == "LAT1") lat1 = d, claves |= 0x100;
      else lat2 = d, claves |= 0x200;
    } else if (clave == "SCALE_FACTOR" || clave == "FN" || clave == "FE") {
      if (!Lee_Decimal_Proy(valor, d)) d = 0;
      if (clave == "SCALE_FACTOR") escala = d, claves |= 0x20;
      else if (clave == "FN") falso_norte = d, claves |= 0x40;
      else falso_este = d, claves |= 0x80;
    } else if (clave == "PREFERED_DATUM") {
      datum_preferido = Datums.Obten_Datum_Str(valor);
    } else if (clave == "OTHER_NAMES") {
      otros_nombres << valor << ";";
    } else if (clave == "VERIF_POINT") {
      // Repeated lines accumulate, joined by one of the separators that Lee_Puntos_Verif splits
      // on.
      puntos_verif << valor << ";";
    } else if (clave == "UNIT") {
      DString u(valor);
      u.A_Mayusculas();
      if (u == "FEET") unidad = UNI_PIE;
    } else {
      // An unknown key rejects the file, so a misspelt one does not quietly leave a default in
      // place.
      return false;
    }
  }
  return true;
}

static void Anyade_Carpeta_Ordenada(const DString& carpeta, const char* patron, Vector<TStringNomFitx>& lista) {
  if (carpeta.strlen() == 0) return;
  // Every entry is listed and matched here, ignoring case: users name files as they like.
  TStringNomFitx p;
  p.Set_Path_y_Fitx(carpeta, "*.*");
  TIteradorFitx it(p);
  Vector<DString> nombres;
  while (it.Siguiente())
    if (!it.Es_Carpeta() && fnmatch(patron, it.nom_fitx_ext().c_str(), FNM_CASEFOLD) == 0)
      nombres.Anyade(DString(it));
  std::vector<DString> v;
  for (int i = 0; i < nombres.Numero(); i++) v.push_back(nombres[i]);
  std::sort(v.begin(), v.end(), [](const DString& a, const DString& b) {
    // Names that differ only in case can coexist on Linux and tie here. The exact comparison then
    // settles their order, which std::sort would otherwise leave unspecified.
    int c = a.Strcmpi(b);
    return c != 0 ? c < 0 : a.Strcmp(b) < 0;
  });
  for (auto& n : v) lista.Anyade(TStringNomFitx(n));
}

void Lista_Ficheros_Definicion(const char* patron, Vector<TStringNomFitx>& lista) {
  std::string ruta_datos;
  Linux_GetPathDatos(ruta_datos);
  DString datos(ruta_datos.c_str());
  DString carpeta_datos = datos.strlen() ? datos + "/projections" : DString();
  DString app = TStringNomFitx::Ret_Path_AppData();
  DString carpeta_usuario;
  // An empty path skips this block, which also protects the index of the last character below.
  if (app.strlen()) {
    carpeta_usuario = app;
    if (app.c_str()[app.strlen() - 1] != '/') carpeta_usuario << "/";
    carpeta_usuario << "projections";
  }
  Anyade_Carpeta_Ordenada(carpeta_datos, patron, lista);
  // When both paths name the same folder the second pass is skipped, or each file would be listed
  // twice.
  if (carpeta_usuario.strlen() && TStringNomFitx(carpeta_usuario) != TStringNomFitx(carpeta_datos))
    Anyade_Carpeta_Ordenada(carpeta_usuario, patron, lista);
}
