// Garmin data records. Field layouts follow the device interface; the byte helpers below keep
// every access inside the record, and each reader checks the record's length before it reads.
#include "Protocolos_GPS/garmin/garmin_registros.h"

#include <cmath>
#include <cstring>
#include <string>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/garmin/garmin_paquetes.h"

namespace {

// Positions use the whole int32 range for one turn, so 45 degrees is 536870912, or 2^29.
const double SEMICIRCULOS_POR_GRADO = 11930464.711111112;  // 2^31 / 180
const float DESCONOCIDO = 1.0e25f;                         // the device's "no value" float
const double PI = 3.14159265358979323846;

[[noreturn]] void Falla(const char* mensaje) { throw_TErrorPr(true, mensaje, ""); }

// The text followed by the record number.
[[noreturn]] void Falla(const char* mensaje, int numero) {
  DString t(mensaje);
  t << numero;
  throw_TErrorPr(true, t.c_str(), "");
}

// ---- little-endian fields

uint16_t U16(const std::vector<uint8_t>& d, size_t o) { return (uint16_t)(d[o] | (d[o + 1] << 8)); }
int16_t S16(const std::vector<uint8_t>& d, size_t o) { return (int16_t)U16(d, o); }
uint32_t U32(const std::vector<uint8_t>& d, size_t o) {
  return (uint32_t)d[o] | ((uint32_t)d[o + 1] << 8) | ((uint32_t)d[o + 2] << 16) | ((uint32_t)d[o + 3] << 24);
}
int32_t S32(const std::vector<uint8_t>& d, size_t o) { return (int32_t)U32(d, o); }
// The bits are assembled in an integer and copied over, which avoids alignment and aliasing
// trouble: 00 00 80 3F gives 3F800000 hex, which is 1.0.
float F32(const std::vector<uint8_t>& d, size_t o) {
  uint32_t u = U32(d, o);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
double F64(const std::vector<uint8_t>& d, size_t o) {
  uint64_t u = (uint64_t)U32(d, o) | ((uint64_t)U32(d, o + 4) << 32);
  double x;
  std::memcpy(&x, &u, 8);
  return x;
}

void P8(std::vector<uint8_t>& d, size_t o, int v) { d[o] = (uint8_t)v; }
void P16(std::vector<uint8_t>& d, size_t o, int v) {
  d[o] = (uint8_t)v;
  d[o + 1] = (uint8_t)((unsigned)v >> 8);
}
void P32(std::vector<uint8_t>& d, size_t o, uint32_t v) {
  for (int i = 0; i < 4; i++) d[o + i] = (uint8_t)(v >> (8 * i));
}
void PF32(std::vector<uint8_t>& d, size_t o, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  P32(d, o, u);
}

// Converting an out-of-range double to an integer is undefined, so the limits are applied first.
// Within them the fraction is dropped: 812.7 gives 812, and 40000 gives 32767.
int16_t Satura16(double x) {
  if (!(x > -32768)) return -32768;  // also NaN
  if (x > 32767) return 32767;
  return (int16_t)x;
}
uint8_t Satura8(double x) {
  // Written as a negated comparison so that NaN also ends up as 0.
  if (!(x > 0)) return 0;
  if (x > 255) return 255;
  return (uint8_t)x;
}

// ---- times

uint32_t Tiempo_A_Garmin(double segs1970) {
  double t = std::trunc(segs1970) - (double)SEGUNDOS_EPOCA_GARMIN;
  if (!(t > 0)) return 0;  // before the epoch, or no time at all
  // The cap is one below all ones, because the track point records use that value for a missing
  // time.
  if (t > 4294967294.0) return 4294967294u;
  return (uint32_t)t;
}

double Tiempo_De_Garmin(uint32_t t) { return (double)t + (double)SEGUNDOS_EPOCA_GARMIN; }

// ---- texts: one byte per character in the device, the raw code page of the strings

std::string A_Dispositivo(const char* texto) {
  DString t(texto ? texto : "");
  t.ChangeCodepage(1);
  return std::string(t.c_str() ? t.c_str() : "");
}

DString De_Dispositivo(const std::string& bytes) {
  DString t(bytes.c_str());
  t.SetCodepage(1);
  t.ChangeCodepage(-1);
  return t;
}

// Writing: cut at the first ".", upper case, padded with spaces, no terminator.
void Str_a_GarminFijo(std::vector<uint8_t>& d, size_t o, size_t largo, const char* texto) {
  std::string corto(texto ? texto : "");
  size_t punto = corto.find('.');
  if (punto != std::string::npos) corto.resize(punto);
  DString t(corto.c_str());
  t.A_Mayusculas();
  std::string b = A_Dispositivo(t.c_str());
  // The field is counted in device bytes, hence after the conversion. Longer text is cut without
  // notice: with a width of 6, "refugio.wpt" becomes "REFUGI".
  for (size_t i = 0; i < largo; i++) d[o + i] = i < b.size() ? (uint8_t)b[i] : ' ';
}

// Reading: the field (a zero ends it early), trimmed at both ends.
DString Str_de_GarminFijo(const std::vector<uint8_t>& d, size_t o, size_t largo) {
  std::string b;
  for (size_t i = 0; i < largo && o + i < d.size() && d[o + i]; i++) b += (char)d[o + i];
  DString t = De_Dispositivo(b);
  t.Saca_Espacios_AntesDespues();
  return t;
}

// The zero-terminated string at o, never past the record; o moves after its terminator.
DString Str_de_GarminVarios(const std::vector<uint8_t>& d, size_t& o) {
  std::string b;
  while (o < d.size() && d[o]) b += (char)d[o++];
  // When the record ends without a terminator, o stays at its end, and a further call simply
  // returns an empty text.
  if (o < d.size()) o++;
  return De_Dispositivo(b);
}

// Name, description and two empty strings after the fixed part; the record is cut to them.
void Str_a_GarminVarios(std::vector<uint8_t>& d, size_t fijo, const char* nombre, const char* descr) {
  std::string n = A_Dispositivo(nombre), s = A_Dispositivo(descr);
  const size_t reservado = d.size() - fijo;
  // Two terminators and two empty strings take 4 bytes, and 2 more are kept spare. With 165 bytes
  // reserved, name and description may add up to 159; beyond that the write is refused before it
  // can leave the buffer.
  if (n.size() + s.size() + 6 > reservado) Falla("Error 2 in Str_a_GarminVarios");
  size_t o = fijo;
  for (const std::string* t : {&n, &s}) {
    std::memcpy(d.data() + o, t->data(), t->size());
    o += t->size();
    d[o++] = 0;
  }
  d[o++] = 0;
  d[o++] = 0;
  if (o - fijo >= reservado) Falla("Error 1 in Str_a_GarminVarios");
  // What is sent is the fixed part plus the bytes really used, so nothing may be written by fixed
  // offset into the tail after this.
  d.resize(o);
}

const char* Texto(const TBaliza& w, int i) {
  const char* t = w.GetSubString(i);
  return t ? t : "";
}

DString Nombre_Sin_Extension(const TStringNomFitx& f) { return f.nom_fitx_sinext(); }

bool Es_Formato_Baliza(int n) {
  switch (n) {
    case 100: case 103: case 104: case 107: case 108: case 109: case 110:
    case 150: case 151: case 152: case 154: case 155:
      return true;
    default:
      return false;
  }
}

// These lengths equal the fixed sizes in TamanyObjeto and must change together with them. For 108,
// 109 and 110 the value is also the offset of the first string. The default stands for 155, so
// Es_Formato_Baliza has to accept the type beforehand.
size_t Largo_Minimo_Baliza(int n) {
  switch (n) {
    case 100: return 58;
    case 103: return 60;
    case 104: case 107: return 65;
    case 108: return 48;
    case 109: return 52;
    case 110: return 62;
    case 150: return 115;
    case 151: case 152: return 124;
    case 154: return 126;
    default: return 127;  // 155
  }
}

const TColorIG* Tabla_Colores() {
  static const TColorIG tabla[16] = {
      TColoresIG::Black,    TColoresIG::DarkRed, TColoresIG::DarkGreen, TColoresIG::DarkYellow,
      TColoresIG::DarkBlue, TColoresIG::DarkCyan, TColoresIG::DarkCyan, TColoresIG::LtGray,
      TColoresIG::Gray,     TColoresIG::LtRed,   TColoresIG::LtGreen,   TColoresIG::Yellow,
      TColoresIG::LtBlue,   TColoresIG::Magenta, TColoresIG::LtCyan,    TColoresIG::White};
  return tabla;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool Semicircle_Type::Guarda(TPuntoCoord& p) const {
  // The point takes longitude first, as x, although the record stores latitude first. The height
  // goes along because the datum change receives it too.
  TPuntoGrados g(lon / SEMICIRCULOS_POR_GRADO, lat / SEMICIRCULOS_POR_GRADO, p.altura);
  DString error;
  bool ok = Transforma_Grados_Datum(g, 0, -1, error);
  // The point is stored even when the result is false, so a caller that cares must look at the
  // result. The "no position" value decodes to a latitude near 180, which fails the limit of 90.
  p = g;
  return ok && std::fabs(g.x) <= 180 && std::fabs(g.y) <= 90;
}

void Semicircle_Type::Lee(const TPuntoCoord& p) {
  if (!p.Rellenado()) {  // the device's "no position"
    lat = lon = INT32_MAX;
    return;
  }
  TPuntoGrados g(p.Lon(), p.Lat(), p.altura);
  DString error;
  if (!Transforma_Grados_Datum(g, -1, 0, error)) throw_TErrorPr(true, error.c_str(), "");
  // 180 degrees east is one semicircle past the largest int32: it is the same meridian as -180.
  auto a_semicirculos = [](double grados) {
    double s = std::trunc(grados * SEMICIRCULOS_POR_GRADO);
    // 180 degrees gives 2147483648, which does not fit; less 2^32 it becomes -2147483648. The
    // lower limit is then enforced so that the cast stays defined.
    if (s >= 2147483648.0) s -= 4294967296.0;
    if (s < -2147483648.0) s = -2147483648.0;
    return (int32_t)s;
  };
  lat = a_semicirculos(g.y);
  lon = a_semicirculos(g.x);
}

namespace {

bool Lee_Posicion(const std::vector<uint8_t>& d, size_t o, TPuntoCoord& p) {
  Semicircle_Type s;
  s.lat = S32(d, o);
  s.lon = S32(d, o + 4);
  return s.Guarda(p);
}

void Pon_Posicion(std::vector<uint8_t>& d, size_t o, const TPuntoCoord& p) {
  Semicircle_Type s;
  s.Lee(p);
  P32(d, o, (uint32_t)s.lat);
  P32(d, o + 4, (uint32_t)s.lon);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TColorIG ColorGarmin_A_TColorIG(int n) { return n >= 0 && n < 16 ? Tabla_Colores()[n] : TColoresIG::Black; }

int TColorIG_A_ColorGarmin(TColorIG c) {
  // The top byte of the colour is ignored in the comparison. A colour outside the table gives 255,
  // which the track header reader answers with the next default colour.
  for (int i = 0; i < 16; i++)
    if ((Tabla_Colores()[i].color & 0xFFFFFF) == (c.color & 0xFFFFFF)) return i;
  return 255;
}

void Inv_Transforma_Tiempo_Garmin(uint32_t segundos, TTempsUTC& t) { t.SetSegs1970(Tiempo_De_Garmin(segundos)); }

// The variable part is the most a writer may fill, not what is sent: those that store text cut the
// record down afterwards. For 310 it is 51, 50 characters and a terminator.
void TObjetoGarmin::TamanyObjeto(int numero, int& fijo, int& variable) {
  variable = 0;
  switch (numero) {
    case 100: fijo = 58; break;
    case 103: fijo = 60; break;
    case 104: case 107: fijo = 65; break;
    case 108: fijo = 48; variable = 165; break;
    case 109: fijo = 52; variable = 165; break;
    case 110: fijo = 62; variable = 165; break;
    case 150: fijo = 115; break;
    case 151: case 152: fijo = 124; break;
    case 154: fijo = 126; break;
    case 155: fijo = 127; break;
    case 201: fijo = 21; break;
    case 202: fijo = 0; variable = 30; break;
    case 210: fijo = 20; variable = 30; break;
    case 300: fijo = 13; break;
    case 301: fijo = 21; break;
    case 302: fijo = 25; break;
    case 303: fijo = 20; break;
    case 304: fijo = 24; break;
    case 310: case 312: fijo = 2; variable = 51; break;
    case 311: fijo = 2; break;
    case 600: fijo = 8; break;
    default: Falla("Estructura Garmin desconocida D", numero);
  }
}

void TObjetoGarmin::SetDatos(const TDatosLen& d) {
  if (d.datos && d.len > 0)
    datos.assign(d.datos, d.datos + d.len);
  else
    datos.clear();
}

void TObjetoGarmin::Reserva() {
  int fijo = 0, variable = 0;
  TamanyObjeto(tipo, fijo, variable);
  // Every byte starts at zero, so fields that a writer does not mention go out as 0. An unknown
  // type throws in TamanyObjeto before anything is allocated.
  datos.assign((size_t)(fijo + variable), 0);
}

void TObjetoGarmin::Exige(size_t n) const {
  // This is a minimum: a longer record is accepted and its extra bytes are ignored by the
  // fixed-offset readers.
  if (datos.size() < n) {
    DString t("Registro Garmin demasiado corto D");
    t << (int)tipo;
    DString detalle;
    detalle << (int)datos.size() << " < " << (int)n;
    throw_TErrorPr(true, t.c_str(), detalle.c_str());
  }
}

// ---- waypoints ------------------------------------------------------------------------------

const TObjetoGarmin& TObjetoGarmin::operator>>(TBaliza& w) const {
  if (!Es_Formato_Baliza(tipo)) Falla("Formato de Balizas desconocido: D", tipo);
  Exige(Largo_Minimo_Baliza(tipo));
  const std::vector<uint8_t>& d = datos;
  float altura = -9999;
  DString nombre, descr;
  const char* simbolo = nullptr;
  if (tipo == 108 || tipo == 109 || tipo == 110) {
    Lee_Posicion(d, 24, w.posicion);
    size_t o = Largo_Minimo_Baliza(tipo);
    nombre = Str_de_GarminVarios(d, o);
    descr = Str_de_GarminVarios(d, o);
    float a = F32(d, 32);
    // The device's unknown, 1.0e25, falls outside this range, and NaN fails both comparisons, so
    // in either case the altitude stays at -9999, meaning none.
    if (a > -1e10f && a < 1e10f) altura = a;
    if (tipo != 108) {
      float prof = F32(d, 36);
      // A believable depth replaces the altitude as a negative height: 12 metres deep is stored as
      // -12.
      if (prof > 0 && prof < 20000) altura = -prof;
    }
    simbolo = GarminIcons.Busca_StrIcon(U16(d, 4));
  } else if (tipo == 150) {
    nombre = Str_de_GarminFijo(d, 0, 6);
    Lee_Posicion(d, 9, w.posicion);
    altura = S16(d, 17);
    descr = Str_de_GarminFijo(d, 75, 40);
  } else {
    nombre = Str_de_GarminFijo(d, 0, 6);
    Lee_Posicion(d, 6, w.posicion);
    descr = Str_de_GarminFijo(d, 18, 40);
    switch (tipo) {
      case 103: simbolo = GarminIcons.Busca_StrIconG12(d[58]); break;
      case 104: simbolo = GarminIcons.Busca_StrIcon(S16(d, 62)); break;
      case 107: simbolo = GarminIcons.Busca_StrIcon(d[58]); break;
      case 154: case 155: simbolo = GarminIcons.Busca_StrIcon(S16(d, 124)); break;
      default: break;
    }
    // Type 150 has its altitude at 17 and was handled above; 100, 103, 104 and 107 have none here
    // and keep -9999.
    if (tipo >= 151) altura = S16(d, 118);
  }
  // Set after Lee_Posicion, which overwrites the whole position, height included.
  w.posicion.altura = altura;
  w.SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
  w.SetSubString(TBaliza::TXT_DESCRIPCION, descr.c_str());
  if (simbolo) w.SetSubString(TBaliza::TXT_SIMBOLO, simbolo);
  return *this;
}

TObjetoGarmin& TObjetoGarmin::operator<<(const TBaliza& w) {
  Reserva();
  if (!Es_Formato_Baliza(tipo)) Falla("Formato de Balizas desconocido");
  std::vector<uint8_t>& d = datos;
  const float altura = w.posicion.altura;
  // Half a metre of margin separates real altitudes from the -9999 marker without relying on an
  // exact float comparison.
  const bool hay_altura = altura > -9999 + 0.5f;
  const char* simbolo = Texto(w, TBaliza::TXT_SIMBOLO);
  if (tipo == 108 || tipo == 109 || tipo == 110) {
    P8(d, 0, tipo == 108 ? 0 : 1);
    P8(d, 1, tipo == 108 ? 255 : 0);
    P8(d, 2, tipo == 108 ? 0 : 31);
    P8(d, 3, tipo == 108 ? 0x60 : tipo == 109 ? 0x70 : 0x80);
    P16(d, 4, GarminIcons.Busca_GarminID(simbolo));
    for (size_t i = 10; i < 24; i++) d[i] = 0xFF;
    Pon_Posicion(d, 24, w.posicion);
    // A missing altitude goes out as the unknown float, which the reader above turns back into
    // -9999.
    PF32(d, 32, hay_altura ? altura : DESCONOCIDO);
    d[44] = d[45] = d[46] = d[47] = ' ';
    // The fixed part of 108 ends at 48, so these four bytes exist in 109 and 110 alone; in 108
    // they would fall in the strings.
    if (tipo != 108) P32(d, 48, 0xFFFFFFFFu);
    if (tipo == 110) {
      PF32(d, 52, DESCONOCIDO);
      P32(d, 56, 0xFFFFFFFFu);
    }
    int fijo = 0, variable = 0;
    TamanyObjeto(tipo, fijo, variable);
    // The strings come last because this call shrinks the record to its final length.
    Str_a_GarminVarios(d, (size_t)fijo, Texto(w, TBaliza::TXT_NOMBRE), Texto(w, TBaliza::TXT_DESCRIPCION));
  } else if (tipo == 150) {
    Str_a_GarminFijo(d, 0, 6, w.nom_curt_GPS(0).c_str());
    Pon_Posicion(d, 9, w.posicion);
    // The -9999 marker fits in 16 bits and is sent as it is, so a waypoint without altitude reads
    // back the same.
    P16(d, 17, Satura16(altura));
    Str_a_GarminFijo(d, 75, 40, w.descripcion_GPS().c_str());
  } else {
    Str_a_GarminFijo(d, 0, 6, w.nom_curt_GPS(0).c_str());
    Pon_Posicion(d, 6, w.posicion);
    Str_a_GarminFijo(d, 18, 40, w.descripcion_GPS().c_str());
    switch (tipo) {
      case 103: P8(d, 58, GarminIcons.Busca_Garmin12ID(simbolo)); break;
      case 104: P16(d, 62, GarminIcons.Busca_GarminID(simbolo)); break;
      case 107: P8(d, 58, GarminIcons.Busca_GarminID(simbolo)); break;
      case 154: case 155: P16(d, 124, GarminIcons.Busca_GarminID(simbolo)); break;
      default: break;
    }
    if (tipo >= 151) P16(d, 118, Satura16(altura));
  }
  return *this;
}

// ---- routes ---------------------------------------------------------------------------------

const TObjetoGarmin& TObjetoGarmin::operator>>(TRuta& r) const {
  if (tipo == 201) {
    Exige(21);
    r.numero_ruta = datos[0];
    r.nombre = Str_de_GarminFijo(datos, 1, 20).c_str();
  } else if (tipo == 202) {
    // There is no minimum length here: an empty record simply yields an empty name.
    size_t o = 0;
    r.nombre = Str_de_GarminVarios(datos, o).c_str();
  } else {
    Falla("Error: estructura D20X desconocida");
  }
  return *this;
}

TObjetoGarmin& TObjetoGarmin::operator<<(const TRuta& r) {
  Reserva();
  DString nombre = Nombre_Sin_Extension(r.nombre);
  if (tipo == 201) {
    P8(datos, 0, r.numero_ruta);
    Str_a_GarminFijo(datos, 1, 20, nombre.c_str());
  } else if (tipo == 202) {
    std::string b = A_Dispositivo(nombre.c_str());
    // 29 characters and the terminator fill the 30 bytes that TamanyObjeto allows for 202. The
    // record is then cut to the text, so "Ruta1" takes 6 bytes.
    if (b.size() > 29) b.resize(29);
    if (b.size() + 1 > datos.size() || b.size() + 1 > 40) Falla("Error Rellenando D202");
    std::memcpy(datos.data(), b.data(), b.size());
    datos.resize(b.size() + 1);
    datos[b.size()] = 0;
  } else {
    Falla("Error: estructura D2XX desconocida");
  }
  return *this;
}

TObjetoGarmin& TObjetoGarmin::operator<<(const TDatoLink&) {
  // The type is forced to 210 whatever the object held before, and the argument contributes no
  // data. The record is not trimmed: it keeps its 20 + 30 bytes, zero where nothing is set below.
  tipo = 210;
  Reserva();
  P16(datos, 0, 3);
  for (size_t i = 8; i < 20; i++) datos[i] = 0xFF;
  datos[21] = datos[22] = 0xFF;
  return *this;
}

// ---- track points ---------------------------------------------------------------------------

const TObjetoGarmin& TObjetoGarmin::operator>>(TPuntVol& p) const {
  // Indexed by the type less 300, so the range check has to come before the lookup.
  static const size_t largo[] = {13, 21, 25, 20, 24};
  if (tipo < 300 || tipo > 304) Falla("Error: estructura D3XX desconocida D", tipo);
  Exige(largo[tipo - 300]);
  const std::vector<uint8_t>& d = datos;
  if (Lee_Posicion(d, 0, p.coord)) {
    p.flags_punt.flags |= TFlagsPunt::VALIDO;
  } else {
    p.flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
    p.flags_punt.caracter_igc = 'V';
  }
  uint32_t t = U32(d, 8);
  // All ones is the device's "no time".
  p.tiempo = t == 0xFFFFFFFFu ? 0.0 : Tiempo_De_Garmin(t);
  // Offset of the byte that marks a new segment. It moves with the format: 12 in 300, 20 in 301,
  // 24 in 302, 17 in 303 and 22 in 304.
  size_t nuevo_tramo = 12;
  float altura = -9999;
  if (tipo != 300) {
    float a = F32(d, 12);
    // Both the unknown float and NaN fail this test, since a comparison with NaN is false.
    bool valida = std::fabs(a) <= 1e10f;
    if (valida) altura = a;
    if (tipo == 301 || tipo == 302) {
      float prof = F32(d, 16);
      if (prof > 0 && prof < 20000) altura = -prof;
      nuevo_tramo = 20;
      if (tipo == 302) {
        float c = F32(d, 20);
        // The device sends Celsius and the point holds kelvin: 20 becomes 293.15. An unknown value
        // leaves the point's temperature untouched.
        if (std::fabs(c) <= 1e10f) p.temperatura = c + 273.15f;
        nuevo_tramo = 24;
      }
    } else {
      if (valida)
        p.flags_punt.flags |= TFlagsPunt::ALTURA_VALIDA;
      else
        p.flags_punt.flags &= (uint16_t)~TFlagsPunt::ALTURA_VALIDA;
      if (tipo == 303) {
        p.pulso = d[16];
        nuevo_tramo = 17;
      } else {
        float dist = F32(d, 16);
        // Negative, unknown and NaN distances all become -1, the point's mark for none.
        p.distancia = (dist < 0 || dist > 1e10f || dist != dist) ? -1 : dist;
        p.pulso = d[20];
        p.cadencia = d[21] == 255 ? -1 : d[21];
        nuevo_tramo = 22;
      }
    }
  }
  p.SetAlturaGPS(altura);
  // The sense is inverted: the device flags the start of a segment, while UNIDO says the point
  // joins the previous one.
  if (d[nuevo_tramo] == 0)
    p.flags_punt.flags |= TFlagsPunt::UNIDO;
  else
    p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  return *this;
}

TObjetoGarmin& TObjetoGarmin::operator<<(const TPuntVol& p) {
  Reserva();
  if (tipo < 300 || tipo > 304) Falla("Error: estructura D3XX desconocida");
  std::vector<uint8_t>& d = datos;
  Pon_Posicion(d, 0, p.coord);
  P32(d, 8, p.Tiene_Tiempo() ? Tiempo_A_Garmin(p.tiempo.segs) : 0xFFFFFFFFu);
  // Altitudes go as they are, below sea level too; a missing one as the device's unknown.
  float a = p.Altura();
  // Any altitude above -999 counts as real, which leaves the -9999 marker well outside.
  float altura = a > -999 ? a : DESCONOCIDO;
  const int nuevo = (p.flags_punt.flags & TFlagsPunt::UNIDO) ? 0 : 1;
  const int pulso = p.pulso > 0 ? (p.pulso > 255 ? 255 : p.pulso) : 0;
  switch (tipo) {
    case 300:
      P8(d, 12, nuevo);
      break;
    case 301:
    case 302:
      PF32(d, 12, altura);
      PF32(d, 16, DESCONOCIDO);  // depth
      if (tipo == 302) {
        // Kelvin cannot be negative, so anything at or below -1 is taken as missing; 293.15 goes
        // out as 20.
        PF32(d, 20, p.temperatura > -1 ? p.temperatura - 273.15f : DESCONOCIDO);
        P8(d, 24, nuevo);
      } else {
        P8(d, 20, nuevo);
      }
      break;
    case 303:
      PF32(d, 12, altura);
      P8(d, 16, pulso);
      P8(d, 17, nuevo);
      break;
    default:  // 304
      PF32(d, 12, altura);
      // A missing distance travels as -1, and the reader maps negative values back to -1.
      PF32(d, 16, p.distancia);
      P8(d, 20, pulso);
      // A missing cadence, -1, is sent as 255, which the reader turns into -1 again. Half a unit
      // of margin keeps a plain 0 on the valid side.
      P8(d, 21, p.cadencia < -0.5f ? 255 : Satura8(p.cadencia));
      P8(d, 22, nuevo);
      break;
  }
  return *this;
}

// ---- track headers --------------------------------------------------------------------------

const TObjetoGarmin& TObjetoGarmin::operator>>(TVolGPS& v) const {
  if (tipo == 310 || tipo == 312) {
    Exige(2);
    size_t o = 2;
    v.nombre_gps = Str_de_GarminVarios(datos, o);
    // The name starts at 2, so a record of just two bytes gives an empty one. Colour 255 means the
    // device chose none, and the next default colour is used to tell tracks apart.
    v.color_vol = datos[1] == 255 ? TColoresIG::Siguiente_Color_Predeterminado() : ColorGarmin_A_TColorIG(datos[1]);
  } else if (tipo == 311) {
    Exige(2);
    v.indice_gps = U16(datos, 0);
    v.nombre_gps = "";
    v.color_vol = TColoresIG::Black;
  } else {
    Falla("Error, Unknown D31X structure ", tipo);
  }
  return *this;
}

TObjetoGarmin& TObjetoGarmin::operator<<(const TVolGPS& v) {
  if (tipo != 310 && tipo != 311 && tipo != 312) Falla("Error, Unknown D31X structure ", tipo);
  Reserva();
  if (tipo == 311) {
    P16(datos, 0, v.indice_gps);
    return *this;
  }
  P8(datos, 0, 1);
  P8(datos, 1, TColorIG_A_ColorGarmin(v.color_vol));
  std::string b = A_Dispositivo(Nombre_Sin_Extension(v.nombre).c_str());
  // 50 characters are the most that fit with the terminator in the 51 reserved bytes. A
  // 60-character name is cut to 50, and the record ends up 2 + 50 + 1 = 53 bytes long.
  if (b.size() > 50) b.resize(50);
  std::memcpy(datos.data() + 2, b.data(), b.size());
  datos.resize(2 + b.size() + 1);
  datos.back() = 0;
  return *this;
}

// ---- date and time --------------------------------------------------------------------------

const TObjetoGarmin& TObjetoGarmin::operator>>(TTempsUTC& t) const {
  // 601 is read through its first eight bytes, laid out as in 600; writing handles 600 alone.
  if (tipo != 600 && tipo != 601) Falla("Error: estructura D6XX desconocida");
  Exige(8);
  t.mes = datos[0];
  t.dia = datos[1];
  t.anyo = U16(datos, 2);
  t.hora = S16(datos, 4);
  t.minuto = datos[6];
  t.segundos = datos[7];
  return *this;
}

TObjetoGarmin& TObjetoGarmin::operator<<(const TTempsUTC& t) {
  Reserva();
  if (tipo != 600) Falla("Error: estructura D6XX desconocida");
  P8(datos, 0, t.mes);
  P8(datos, 1, t.dia);
  P16(datos, 2, t.anyo);
  P16(datos, 4, t.hora);
  P8(datos, 6, t.minuto);
  // The device field holds whole seconds, so a fraction is dropped: 59.9 is sent as 59.
  P8(datos, 7, (int)t.segundos);
  return *this;
}

// ---- position, velocity and time; satellites ------------------------------------------------

const TObjetoGarmin& TObjetoGarmin::operator>>(TDatosGPSActual& fix) const {
  const std::vector<uint8_t>& d = datos;
  if (tipo == 800) {
    Exige(64);
    // The record holds radians, latitude at 26 and longitude at 34, while the point wants degrees
    // with longitude first.
    TPuntoGrados g(F64(d, 34) * 180 / PI, F64(d, 26) * 180 / PI);
    DString error;
    if (!Transforma_Grados_Datum(g, 0, -1, error)) throw_TErrorPr(true, error.c_str(), "");
    float altura = F32(d, 0) + F32(d, 54);
    g.altura = altura;
    fix.posicion = g;
    // Days since the device epoch, plus seconds, less the leap seconds that separate GPS time from
    // UTC. With 10 days, 100.5 s and 18 leap seconds the sum is 864082.5.
    double t = (double)S32(d, 60) * 86400.0 + F64(d, 18) - (double)S16(d, 58);
    // A garbled record must not overflow the conversion.
    double s = (t > 0 && t < 4294967295.0) ? std::trunc(t) : 0;
    // Whole seconds and fraction are added separately, so the fraction survives. A sum out of
    // range, or NaN, gives the epoch itself.
    fix.tiempo.SetSegs1970(s + (double)SEGUNDOS_EPOCA_GARMIN + ((t > 0 && t < 4294967295.0) ? t - s : 0));
    fix.tiene_posicion = U16(d, 16) > 1;
    double este = F32(d, 42), norte = F32(d, 46);
    fix.velocidad = (float)std::hypot(este, norte);
    // atan2 measures anticlockwise from east; a course runs clockwise from north. Due east gives
    // PI/2, and due west gives -PI/2, which the next line turns into 3 PI/2.
    double rumbo = PI / 2 - std::atan2(norte, este);
    if (rumbo < 0) rumbo += 2 * PI;
    fix.rumbo = (float)rumbo;
    fix.altura_conocida = true;
    fix.error_posicion = F32(d, 4);
  } else if (tipo == 800114) {
    // Twelve satellite entries of 7 bytes make 84. The old list is cleared first, as every record
    // describes the whole set anew.
    Exige(84);
    fix.ResetSats();
    int usados = 0;
    for (int i = 0; i < 12; i++) {
      size_t o = (size_t)i * 7;
      int numero = d[o] == 255 ? 0 : d[o];
      unsigned ratio = U16(d, o + 1);
      // The 16-bit ratio is scaled to thousandths, so 32768 gives 500. Zero and values above FEFF
      // hex count as no signal.
      float senyal = ratio >= 1 && ratio <= 0xFEFF ? ratio * 1000.0f / 65536.0f : 0;
      bool usado = (d[o + 6] & 4) != 0;
      if (usado) usados++;
      fix.AnyadeSat(numero, d[o + 3], U16(d, o + 4), senyal, usado);
    }
    // With no satellite in use the count is -1 instead of 0, even though all twelve entries have
    // been added to the list.
    fix.satelites = usados ? usados : -1;
  } else {
    Falla("Error: Unknown D8XX structure.");
  }
  return *this;
}
