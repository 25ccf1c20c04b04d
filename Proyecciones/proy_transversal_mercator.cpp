/*
 * Converts points between degrees and transverse Mercator metres, with free parameters, with
 * parameters taken from a definition file, or for one numbered UTM zone. The projection formulas
 * are not worked here: the methods hand datos_tm or zona to shared conversion functions and move
 * the results between point types. The free form fills datos_tm from saved text, calibration text,
 * WKT or a standard-system record. The UTM form keeps its hemisphere twice, as the flag norte and
 * as the letter inside zona, so code that changes one has to bring the other into line, usually
 * through Calculos.
 */
#include "Proyecciones/proy_transversal_mercator.h"

#include <cmath>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"

// ---------------------------------------------------------------- free transverse Mercator

void TProyeccionTransversalMercator::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {datos_tm.lon0, datos_tm.lat0, datos_tm.falso_norte, datos_tm.falso_este, datos_tm.k0});
}

// Reads the fields in the order Guarda_IMP writes them, longitude before latitude and northing
// before easting, starting at word 1. The two lists must change together or saved projections come
// back with swapped values.
bool TProyeccionTransversalMercator::Lee_IMP(Vector<DString>& p) {
  if (!Lee_Numeros_Proy(p, 1, {&datos_tm.lon0, &datos_tm.lat0, &datos_tm.falso_norte, &datos_tm.falso_este, &datos_tm.k0}))
    return false;
  Calculos();
  return true;
}

// This text has its own order: latitude first, the scale in the middle, and easting before
// northing.
bool TProyeccionTransversalMercator::Lee_OZI(Vector<DString>& p) {
  return Lee_Numeros_Proy(p, 1, {&datos_tm.lat0, &datos_tm.lon0, &datos_tm.k0, &datos_tm.falso_este, &datos_tm.falso_norte});
}

bool TProyeccionTransversalMercator::Lee_Params_WKT(TItemXML& projcs, DString& error) {
  struct Param {
    const char* nombre;
    double* destino;
  } const params[] = {{"latitude_of_origin", &datos_tm.lat0},
                      {"central_meridian", &datos_tm.lon0},
                      {"scale_factor", &datos_tm.k0},
                      {"false_easting", &datos_tm.falso_este},
                      {"false_northing", &datos_tm.falso_norte}};
  // One bit per row of params, so the order of the WKT entries does not matter and a repeated one
  // simply overwrites the value.
  int encontrados = 0;
  for (int i = 0; i < projcs.Numero(); i++) {
    TItemXML& p = projcs[i];
    if (p.nombre != "PARAMETER" || p.Numero() != 1) continue;
    DString nombre = p.valor;
    // Parameter names match whatever their case, since the table is in lower case.
    nombre.A_Minusculas();
    for (int k = 0; k < 5; k++) {
      if (nombre == params[k].nombre) {
        *params[k].destino = Datof(p[0].valor.c_str(), false);
        encontrados |= 1 << k;
      }
    }
  }
  // 0x1F is the five bits together; without scale_factor (row 2) the mask would be 0x1B and the
  // read fails. Values found before that are already stored in datos_tm.
  if (encontrados != 0x1F) {
    error = "WKT parameters needed for projection TM";
    return false;
  }
  Calculos();
  return true;
}

bool TProyeccionTransversalMercator::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  vector2D xy(0, 0);
  bool ok = Grados_a_TM(g, xy, datum, datos_tm);
  v.x = xy.x;
  v.y = xy.y;
  v.z = g.altura;
  return ok;
}

bool TProyeccionTransversalMercator::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  // The height is carried over unprojected, narrowed to float.
  g.altura = (float)v.z;
  return TM_a_Grados_Ajustado(vector2D(v.x, v.y), g, datum, datos_tm);
}

void TProyeccionTransversalMercator::GetParams(TParamsProy& lista, bool para_editar) {
  // A standard system has fixed parameters: they can be listed for display but are not offered for
  // editing.
  if (para_editar && estandar) return;
  lista.Anyade_Coord(datos_tm.lon0, "Lon Origin", false);
  lista.Anyade_Coord(datos_tm.lat0, "Lat Origin", true);
  lista.Anyade_Double(datos_tm.falso_norte, "False Northing");
  lista.Anyade_Double(datos_tm.falso_este, "False Easting");
  lista.Anyade_Double(datos_tm.k0, "Scale Factor");
}

bool TProyeccionTransversalMercator::LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) {
  // All eight low bits of claves must be set, and no others, before anything is changed here.
  if (d.claves != 0xFF) return false;
  tipo = kind;
  nombre = d.nombre;
  Copia_Origen_Standard(d, datos_tm.lat0, datos_tm.lon0, datos_tm.falso_este, datos_tm.falso_norte);
  datos_tm.k0 = d.escala;
  estandar = true;
  return Calculos();
}

void TProyeccionTransversalMercator::Corta_Rect_Rejilla(TRectCoord& r) const {
  // The limits lie 90.5 degrees either side of the central meridian: for lon0 = -8 they are -98.5
  // and 82.5.
  r.Excluye_Longs(datos_tm.lon0 - 90.5, datos_tm.lon0 + 90.5);
}

TProyeccionVirtual* TProyeccionTransversalMercator::Crea_Copia() const {
  auto* c = new TProyeccionTransversalMercator();
  c->datos_tm = datos_tm;
  c->estandar = estandar;
  return c;
}

// ---------------------------------------------------------------- from a definition file

TProyeccion_TM_File::TProyeccion_TM_File(EProyeccion kind) {
  tipo = kind;
  // Starting values; Lee replaces only those whose key appears in the file, so the rest stay in
  // force.
  datos_tm.lon0 = 5.38763;
  datos_tm.lat0 = 0;
  datos_tm.falso_norte = -5316592;
  datos_tm.falso_este = 155000;
  datos_tm.k0 = 0.9999079;
  datum_preferido = -1;
}

TProyeccionVirtual* TProyeccion_TM_File::Crea_Copia() const {
  auto* c = new TProyeccion_TM_File(tipo);
  c->nombre = nombre;
  c->datos_tm = datos_tm;
  c->datum_preferido = datum_preferido;
  c->archivo = archivo;
  return c;
}

// Reads one key and value per line, with keys in any case. A line without an assignment or with an
// unknown key rejects the whole file, though values from earlier lines stay stored.
bool TProyeccion_TM_File::Lee(const TStringNomFitx& fichero) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura)) return false;
  archivo = fichero.nom_fitx_ext();
  DString todo;
  f.Lee_Todo_Str(todo);
  Vector<DString> lineas;
  todo.Separa_En_Palabras("\r\n", lineas);
  bool alguna = false;
  for (int i = 0; i < lineas.Numero(); i++) {
    if (lineas[i].strlen() == 0) continue;
    DString clave, valor;
    if (!lineas[i].Separa_Por_Asignacion(clave, valor)) return false;
    clave.A_Mayusculas();
    double d = 0;
    if (clave == "VERSION") {
      if (valor.atoi() != 1) return false;
      alguna = true;
    } else if (clave == "PROJECTION") {
      // Both spellings are accepted; unlike the key, the value is not put in capitals before it is
      // compared.
      if (!(valor == "Transversal Mercator" || valor == "Transveral Mercator")) return false;
      alguna = true;
    } else if (clave == "NAME") {
      nombre = valor;
      alguna = true;
    } else if (clave == "LON_ORIGIN" || clave == "LAT_ORIGIN" || clave == "SCALE_FACTOR" || clave == "FN" ||
               clave == "FE") {
      // A number that cannot be read counts as 0 and does not reject the file.
      if (!Lee_Decimal_Proy(valor, d)) d = 0;
      if (clave == "LON_ORIGIN") datos_tm.lon0 = d;
      else if (clave == "LAT_ORIGIN") datos_tm.lat0 = d;
      else if (clave == "SCALE_FACTOR") datos_tm.k0 = d;
      else if (clave == "FN") datos_tm.falso_norte = d;
      else datos_tm.falso_este = d;
      alguna = true;
    } else if (clave == "PREFERED_DATUM") {
      datum_preferido = Datums.Obten_Datum_Str(valor);
    } else if (clave == "OTHER_NAMES") {
      // The key may be repeated; names A and B accumulate as "A;B;".
      otros_nombres << valor << ";";
    } else {
      return false;
    }
  }
  // A file holding nothing but PREFERED_DATUM or OTHER_NAMES lines does not count as a definition,
  // since neither sets alguna.
  return alguna;
}

// ---------------------------------------------------------------- one UTM zone

DString TProyeccionUTM::Nombre_Trad() const { return Texto_Idioma("Mapas", 19, "UTM"); }

DString TProyeccionUTM::Descripcion() const {
  DString d = Nombre_Trad();
  DString z = Texto_Idioma("DirizAVE", 12, "Zone");
  z.Elimina_Umpersand();
  d << " " << z << " " << (int)zona.numero;
  if (!norte) d << " South";
  return d;
}

void TProyeccionUTM::Guarda_IMP(DString& texto) const {
  texto << (int)zona.numero << "," << (norte ? "N" : "S") << ",";
}

bool TProyeccionUTM::Lee_IMP(Vector<DString>& p) {
  if (p.Numero() < 2) return false;
  int n = p[1].atoi();
  // A zone of 0 in the text does not displace a zone already set: with zone 31 in place, "0,S"
  // leaves both number and hemisphere alone and still succeeds.
  if (n > 0 || zona.numero < 1) {
    zona.numero = (int8_t)n;
    if (p.Numero() > 2) norte = !(p[2][0] == 'S' || p[2][0] == 's');
    Calculos();
  }
  return true;
}

bool TProyeccionUTM::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  TPuntoUTM u;
  DString error;
  bool ok = Grados_a_UTM(g, u, datum, datum, error, &zona);
  v.x = u.x;
  v.y = u.y;
  return ok;
}

bool TProyeccionUTM::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  TPuntoUTM u;
  u.x = v.x;
  u.y = v.y;
  u.zona = zona;
  u.altura = (float)v.z;
  DString error;
  return UTM_a_Grados(u, g, datum, datum, error);
}

bool TProyeccionUTM::Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum) {
  // The shortcut below serves only type 0 points with datum -1; the rest take the base class's
  // route.
  if (datum != -1 || p.tipo != 0) return TProyeccionVirtual::Coords_a_Proyeccion(p, v, datum);
  TPuntoUTM u;
  p.A_UTM(u, -1);
  if (zona.numero == 0) return false;
  v.x = u.x;
  v.y = u.y;
  // Coordinates already in this zone are used as they are; those from another zone are
  // re-expressed in it first.
  if (u.zona.numero == zona.numero) return true;
  DString error;
  if (!Convierte_Zona__UTM(u, zona, error)) return false;
  v.x = u.x;
  v.y = u.y;
  return true;
}

bool TProyeccionUTM::Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int) {
  p.Set_Tipo_Coords(0, false, -1);
  p.zona = zona;
  p.xy = vector2D(v.x, v.y);
  p.altura = (float)v.z;
  return true;
}

bool TProyeccionUTM::Calculos() {
  // Here norte decides and the letter follows; Set_Zona_UTM works the other way round.
  zona.Set_Letra_NS(norte ? 'N' : 'S');
  return true;
}

void TProyeccionUTM::Set_Zona_UTM(const TZona& z) {
  zona.numero = z.numero;
  zona.letra = z.letra;
  norte = !z.Es_Sur();
}

void TProyeccionUTM::Get_Zona_UTM(TZona& z) {
  z.numero = zona.numero;
  // With no letter stored, a latitude band from the right hemisphere stands in: T lies north of
  // the equator, D south.
  z.letra = zona.letra ? zona.letra : (norte ? 'T' : 'D');
}

void TProyeccionUTM::GetParams(TParamsProy& lista, bool) {
  // The cast passes the field itself as a char reference, not a converted temporary.
  lista.Anyade_char(reinterpret_cast<char&>(zona.numero), Texto_Idioma("DirizAVE", 12, "Zone"), 1, 60);
  lista.Anyade_NS(norte, Texto_Idioma("DirizAVE", 230, "North"));
}

bool TProyeccionUTM::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const {
  pz.x = v.x;
  pz.y = v.y;
  pz.z = v.z;
  pz.zona = zona.Str();
  pz.norte = norte;
  return true;
}

bool TProyeccionUTM::ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const {
  int n = pz.zona.atoi();
  // With the same number and hemisphere the metres are copied untouched, avoiding a needless
  // conversion.
  if (pz.norte == norte && n == zona.numero) {
    v.x = pz.x;
    v.y = pz.y;
  } else {
    TPuntoUTM u;
    u.x = pz.x;
    u.y = pz.y;
    u.zona = pz.zona.c_str();
    // Set after the zone text has been assigned, so that pz.norte has the last word on the
    // hemisphere.
    u.zona.Set_Letra_NS(pz.norte ? 'N' : 'S');
    u.Set_Zona_UTM(zona);
    v.x = u.x;
    v.y = u.y;
  }
  v.z = pz.z;
  return true;
}

void TProyeccionUTM::Corta_Rect_Rejilla(TRectCoord& r) const {
  // Central meridian of the zone: zone 31 gives 6 * 31 - 183 = 3 degrees east.
  double m = 6.0 * zona.numero - 183;
  r.Excluye_Longs(m - 90.5, m + 90.5);
}

void TProyeccionUTM::SetZonaOptima(const TPuntoCoord& p) {
  TPuntoUTM u;
  p.A_UTM(u, -1);
  zona.numero = u.zona.numero;
  zona.letra = u.zona.letra;
  norte = !u.zona.Es_Sur();
}

// Takes forms such as "UTM zone 33 south": capitals and the removals reduce it to "UTM33SOUTH",
// which gives number 33 and the rest "SOUTH". Nothing in the object changes when it returns false.
bool TProyeccionUTM::Lee_TXT(const char* texto) {
  DString t(texto);
  t.A_Mayusculas();
  t.Sustituye("ZONE", "");
  t.Elimina_Caracteres_Todos(" _\t");
  int numero = 0;
  int ultimo_digito = -1;
  for (int i = 0; i < t.strlen(); i++) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      // Stops growing once it reaches 1000, so a long run of digits cannot overflow and is still
      // refused by the limit of 60.
      if (numero < 1000) numero = numero * 10 + (c - '0');
      ultimo_digito = i;
    }
  }
  if (numero == 0 || numero > 60) return false;
  // The hemisphere is what follows the zone number; only an explicit south mark makes the
  // zone southern ("31", "31N" and "31 NORTH" are all northern).
  DString resto = t.Mid(ultimo_digito + 1, t.strlen());
  bool sur = resto == "S" || resto == "SOUTH";
  zona.numero = (int8_t)numero;
  zona.Set_Letra_NS(sur ? 'S' : 'N');
  norte = !sur;
  return true;
}
