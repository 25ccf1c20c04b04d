// Track points in each file form: TRK lines, IGC B records, PLT lines, the binary point,
// GPX and TCX elements, the plug-in record and the element stream.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <cstdio>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/punt_vol.h"

namespace {
double Num(const char* s) { return Datof(s, false); }

// WGS 84 against the internal datum; nothing to do while the datum table is not loaded.
int Datum_WGS84() { return TPasadaPuntos::Datum_WGS84(); }

bool Convierte(TPuntoGrados& g, int desde, int hasta) {
  if (desde == hasta || !Datums.Numero()) return true;
  if (Datums.Resuelve(desde) == Datums.Resuelve(hasta)) return true;
  DString error;
  return Transforma_Grados_Datum(g, desde, hasta, error);
}

TPuntoGrados A_WGS84(const TPuntoCoord& c) {
  TPuntoGrados g;
  c.A_Grados(g, -1);
  Convierte(g, -1, Datum_WGS84());
  return g;
}

// Numbers at fixed columns of a record (0-based start).
// The number in n columns from desde, read as strtol reads it (blanks, a sign, digits).
inline __attribute__((always_inline)) int Columnas(const char* r, int desde, int n) {
  const char* p = r + desde;
  const char* fin = p + n;
  while (p < fin && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) p++;
  bool menos = false;
  if (p < fin && (*p == '+' || *p == '-')) menos = *p++ == '-';
  long v = 0;
  for (; p < fin && *p >= '0' && *p <= '9'; p++) v = v * 10 + (*p - '0');
  return (int)(menos ? -v : v);
}

// An IGC altitude: 5 characters, signed; a missing one is written as zeros.
void Pon_Altura_IGC(DString& r, int a) {
  char b[16];
  std::snprintf(b, sizeof b, "%05d", a <= -999 ? 0 : std::min(a, 99999));
  r << b;
}

// Whole metres; anything out of reach counts as missing.
int Metros(float v) { return v > -1e6f && v < 1e6f ? (int)v : -9999; }

// Little-endian values of the binary forms.
void Pon_Bytes(TFicheroQRB& f, uint64_t v, int n) {
  unsigned char b[8];
  for (int i = 0; i < n; i++) b[i] = (unsigned char)(v >> (8 * i));
  f.PonTokenBin(b, n);
}

bool Lee_Bytes(TFicheroQRB& f, uint64_t& v, int n) {
  unsigned char b[8];
  if (!f.LeeTokenBin(b, n)) return false;
  v = 0;
  for (int i = 0; i < n; i++) v |= (uint64_t)b[i] << (8 * i);
  return true;
}

void Pon_Double(TFicheroQRB& f, double d) {
  uint64_t v;
  std::memcpy(&v, &d, 8);
  Pon_Bytes(f, v, 8);
}

bool Lee_Double(TFicheroQRB& f, double& d) {
  uint64_t v;
  if (!Lee_Bytes(f, v, 8)) return false;
  std::memcpy(&d, &v, 8);
  return true;
}

void Pon_Float(TFicheroQRB& f, float x) {
  uint32_t v;
  std::memcpy(&v, &x, 4);
  Pon_Bytes(f, v, 4);
}

bool Lee_Float(TFicheroQRB& f, float& x) {
  uint64_t v;
  if (!Lee_Bytes(f, v, 4)) return false;
  uint32_t u = (uint32_t)v;
  std::memcpy(&x, &u, 4);
  return true;
}

bool Lee_Bool(TFicheroQRB& f, bool& b) {
  uint64_t v;
  if (!Lee_Bytes(f, v, 1)) return false;
  b = v != 0;
  return true;
}

int64_t Queda_Formatos(TFicheroQRB& f) {
  int64_t t = f.FileSize64();
  if (t <= 0) t = f.FileSize();
  return t - f.PosActual64();
}

// A binary text: 16-bit length, the bytes and a zero.
void Pon_Texto(TFicheroQRB& f, const DString& t) {
  size_t n = (size_t)t.strlen();
  if (n > 0xFFFF) n = 0xFFFF;
  Pon_Bytes(f, n, 2);
  if (n) f.PonTokenBin(t.c_str(), (int)n);
  Pon_Bytes(f, 0, 1);
}

bool Lee_Texto(TFicheroQRB& f, DString& t) {
  uint64_t n;
  if (!Lee_Bytes(f, n, 2) || (int64_t)n + 1 > Queda_Formatos(f)) return false;
  std::string s((size_t)n + 1, '\0');
  if (!f.LeeTokenBin(&s[0], (int)n + 1)) return false;
  s.resize((size_t)n);
  t = s.c_str();
  return true;
}

DString Grados(double g) {
  DString t;
  t.Dsprintf("%.6f", g);
  return t;
}

// A calendar time GPX and TCX can carry.
bool Tiempo_XML(const TTempsUTC& t) {
  return t.anyo >= 1900 && t.anyo <= 9999 && t.Es_Valido();
}

// The time of day h:mi:se on the UTC day of the running time t, as TTempsUTC(t) with those
// fields set gives it: the day's midnight is counted once per day (a flight's fixes share
// it), per thread, and the fields are added the way Segs1970 adds them.
double Segs_Dia_De(double t, int h, int mi, int se) {
  thread_local int64_t dia = 0, medianoche = 0;
  thread_local bool con_dia = false;
  if (!(std::fabs(t) < 1e14)) {
    TTempsUTC x{TTemps64_UTC(t)};
    x.hora = h, x.minuto = mi, x.segundos = (float)se;
    return x.Segs1970();
  }
  const int64_t entero = (int64_t)std::floor(t);
  const int64_t d = entero / 86400 - (entero % 86400 < 0 ? 1 : 0);
  if (!con_dia || d != dia) {
    TTempsUTC x{TTemps64_UTC(t)};
    x.hora = x.minuto = 0, x.segundos = 0;
    medianoche = (int64_t)x.Segs1970();
    dia = d;
    con_dia = true;
  }
  return double(medianoche + int64_t(h) * 3600 + int64_t(mi) * 60) + (double)(float)se;
}

// The fields a B record's columns give most often.
const TEnumCampo kCampoVelocidadIGC = 3, kCampoSatelitesIGC = 13;

// A number as the point's integer fields take it: NaN is 0, the rest clamped to 32 bits.
int32_t Entero_Leido(double x) {
  if (!(x == x)) return 0;
  return x <= INT32_MIN ? INT32_MIN : x >= INT32_MAX ? INT32_MAX : (int32_t)x;
}

// A value read from a file is the point's own, not an edit: the track is neither marked
// modified nor loses its signature while it is being read.
void Pon_Campo_Leido(TPuntVol& p, TEnumCampo campo, double x) {
  if (campo < 0) return;
  TElementoGPS* padre = p.Padre();
  p.Set_Padre(nullptr);
  TValCampo v(x, "");
  DString error;
  p.Modifica_Campo_Global2(campo, v, error);
  p.Set_Padre(padre);
}

// The local part of a tag name ("gpxtpx:hr" -> "hr").
const char* Local(const DString& n) {
  const char* c = std::strrchr(n.c_str(), ':');
  return c ? c + 1 : n.c_str();
}

// Attachment lines end with CR LF; the caller separates them from what follows.
void Anyade_Lineas(DString& out, const DString& lineas) {
  std::string l(lineas.c_str());
  while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
  if (!l.empty()) out << "\r\n" << l.c_str();
}
}  // namespace

// ------------------------------------------------------------------------------ segment data

bool TDatosTramoTrack::Estilo_Modificado() const {
  return color.color != 0xFFFFFFFFu || ancho_pixels > 0 || ancho_metros > 0 || estilo >= 0;
}

bool TDatosTramoTrack::Modificado() const {
  return Estilo_Modificado() || nombre.strlen() > 0 || (contenedor && !contenedor->Vacio());
}

// ------------------------------------------------------------------------------ TRK

void TPuntVol::Crea_Str_TRK(DString& out, int tipo, int, const char* fichero) const {
  out = "T  ";
  coord.Graba_Str(out, " ", tipo);
  // The position leaves its own decimals behind: values go with the default one.
  out.Set_prec_float(1);
  DString fecha;
  TTempsUTC(tiempo).A_str_dd_mmm_aa__hora_mseg(fecha);
  out << " " << fecha << ((flags_punt.flags & TFlagsPunt::UNIDO) ? " s" : " N");
  const float a = Altura();
  if (a < -1000)
    out << " -9999";
  else
    out << " " << a;
  out << " " << velocidad << " " << velocidad_aire << " " << viento_vel << " " << (int)viento_dir;
  out << " " << vario << " " << temperatura << " " << flags_punt.Satelites() << " " << altura_terreno;
  out << " " << (flags_punt.rumbo == 255 ? -1 : flags_punt.rumbo * 2);
  // A later tail column forces the earlier ones, so each keeps its word number.
  int cola = velocidad_sensor > -0.5f ? 3 : cadencia > -0.5f ? 2 : pulso > 0 ? 1 : 0;
  if (cola >= 1) out << " " << (int)pulso;
  if (cola >= 2) out << " " << cadencia;
  if (cola >= 3) out << " " << velocidad_sensor;
  if (tramo && tramo->Modificado()) {
    DString nombre(tramo->nombre);
    nombre.Sustituye('\r', ' ');
    nombre.Sustituye('\n', ' ');
    out << "\r\nt " << (unsigned)tramo->color.color << "|" << nombre << "|" << (int)tramo->ancho_pixels << "|"
        << (int)tramo->estilo << "|" << tramo->ancho_metros;
    if (tramo->contenedor) {
      DString lineas;
      tramo->contenedor->Guarda_TRK(lineas, true, fichero);
      Anyade_Lineas(out, lineas);
    }
  }
  if (contenedor) {
    DString lineas;
    contenedor->Guarda_TRK(lineas, false, fichero);
    Anyade_Lineas(out, lineas);
  }
}

bool TPuntVol::Lee_de_TRK(DString& linea, int tipo) {
  // The splitter cuts the text it is given: the caller's line stays whole.
  DString copia(linea.c_str());
  TPalabrasStr p(copia, " \t\r\n", 100);
  const int n = p.Numero();
  if (n < 6) return false;
  if (!coord.Lee_Str(p, 1, tipo)) return false;
  TTempsUTC t;
  if (t.Lee_Fecha_mmm_aa(p[4]) && t.Lee_Hora(p[5]) && t.Es_Valido())
    tiempo.segs = t.Segs1970();
  else
    tiempo.segs = 0;
  if (n > 6 && p[6][0] == 'N')
    flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  else
    flags_punt.flags |= TFlagsPunt::UNIDO;
  if (n > 7) SetAltura((float)Num(p[7]));
  if (n > 8) {
    velocidad = (float)Num(p[8]);
    if (velocidad < -1) velocidad = -1;
  }
  if (n > 9) velocidad_aire = (float)Num(p[9]);
  if (n > 10) viento_vel = (float)Num(p[10]);
  if (n > 11) viento_dir = (int32_t)std::atoi(p[11]);
  if (n > 12) vario = (float)Num(p[12]);
  if (n > 13) temperatura = (float)Num(p[13]);
  if (n > 14) flags_punt.Set_Satelites(std::atoi(p[14]) & 0xFF);
  if (n > 15) altura_terreno = (float)Num(p[15]);
  if (n > 16) {
    const int r = std::atoi(p[16]);
    flags_punt.rumbo = (r < 0 || r / 2 > 254) ? 255 : (uint8_t)(r / 2);
  }
  if (n > 17) pulso = (int16_t)std::atoi(p[17]);
  if (n > 18) cadencia = (float)Num(p[18]);
  if (n > 19) velocidad_sensor = (float)Num(p[19]);
  flags_punt.flags |= TFlagsPunt::VALIDO;
  return true;
}

bool TPuntVol::Lee_de_TRK_Extra(const DString& linea) {
  const char* resto = linea.strlen() > 2 ? linea.c_str() + 2 : "";
  DString texto(resto);
  Vector<DString> partes(6, 4);
  texto.Separa_En_Palabras("|", partes, -1, true);
  TDatosTramoTrack& t = Tramo();
  const int n = partes.Numero();
  if (n > 0) t.color.color = (uint32_t)std::strtoll(partes[0].c_str(), nullptr, 10);
  if (n > 1) t.nombre = partes[1];
  if (n > 2) t.ancho_pixels = (int16_t)partes[2].atoi();
  if (n > 3) t.estilo = (int16_t)partes[3].atoi();
  if (n > 4) t.ancho_metros = (float)Num(partes[4].c_str());
  return true;
}


// ------------------------------------------------------------------------------ IGC

bool TPuntVol::Guarda_IGC(DString& out, const TCamposPuntVol& campos, TTemps64_UTC& t_actual, DString& error,
                          const char* fichero) {
  int tr = 0;
  try {
    out = "";
    const TTempsUTC t(tiempo);
    if (t_actual.segs > 1) {
      const TTempsUTC antes(t_actual);
      if (tiempo.segs - t_actual.segs >= 43200 || !TTemps::Mismo_Dia(t, antes)) {
        DString h;
        h.Dsprintf("HFDTE%02d%02d%02d\r\n", t.dia, t.mes, t.anyo % 100);
        out << h;
      }
    }
    t_actual = tiempo;
    tr = 1;
    // Columns count from the "B": the record is built apart from what precedes it.
    DString r;
    r.Dsprintf("B%02d%02d%02d", t.hora, t.minuto, (int)t.segundos);
    DString pos;
    TPuntoGrados g = A_WGS84(coord);
    // A point without a position still writes the record's fixed width.
    if (!coord.Rellenado() || !(std::fabs(g.y) <= 90 && std::fabs(g.x) <= 180)) g = TPuntoGrados(0, 0);
    g.A_Str_IGC(pos);
    r << pos << flags_punt.Pon_Caracter_IGC(Altura());
    int presion = Metros(altura_baro);
    int gnss = Metros(altura_gps);
    if (presion <= -1000 && gnss <= -1000 && coord.altura >= 0) gnss = Metros(coord.altura);
    Pon_Altura_IGC(r, presion);
    Pon_Altura_IGC(r, gnss);
    tr = 2;
    for (int i = 0; i < campos.Numero(); i++) {
      const TCampoPuntVol& c = campos[i];
      TValCampo v;
      TParamsRetValCampo p;
      p.unidades_crudas = true;
      if (c.campo >= 0 && Retorna_Val_Campo_Global2(c.campo, v, p)) {
        c.Set_Valor_Str(v.numero, r);
      } else if (c.primera_columna >= IGC_PRIMERA_COLUMNA_EXTRA && c.Ancho() >= 1 && c.Ancho() <= 60) {
        // A value the point lacks keeps the declared width: zeros.
        std::string z(r.c_str());
        z.resize((size_t)c.primera_columna - 1, ' ');
        z.append((size_t)c.Ancho(), '0');
        r = z.c_str();
      }
    }
    out << r << "\r\n";
    tr = 3;
    const bool unido = (flags_punt.flags & TFlagsPunt::UNIDO) != 0;
    if (tramo) {
      if (tramo->nombre.strlen() > 0) {
        Vector<DString> lineas(4, 4);
        tramo->nombre.Separa_En_Palabras("\r\n", lineas);
        for (int i = 0; i < lineas.Numero(); i++) out << "LZQJ     TRC" << lineas[i] << "\r\n";
      }
      if (tramo->Estilo_Modificado()) {
        DString x;
        x.Set_prec_float(1);
        x << "LZQJ     TRX" << (unido ? 1 : 0) << "," << (unsigned)tramo->color.color << ","
          << (int)tramo->ancho_pixels << "," << (int)tramo->estilo << "," << tramo->ancho_metros << "\r\n";
        out << x;
      }
      if (tramo->contenedor && tramo->contenedor->Numero_Archivos()) {
        DString l;
        tramo->contenedor->Guarda_IGC(l, true, fichero);
        out << l << "\r\n";
      }
    } else if (!unido) {
      out << "LZQJ     TRX0\r\n";
    }
    tr = 4;
    if (contenedor && contenedor->Numero_Archivos()) {
      DString l;
      contenedor->Guarda_IGC(l, false, fichero);
      out << l << "\r\n";
    }
    return true;
  } catch (...) {
    error = "UndefError in TPuntVol::Guarda_IGC tr=";
    error << tr;
    return false;
  }
}

bool TPuntVol::Lee_de_IGC(const char* r, TTemps64_UTC& t_actual, const TCamposPuntVol& campos) {
  if (!r || std::strlen(r) < 35) return false;
  const int h = Columnas(r, 1, 2), mi = Columnas(r, 3, 2), se = Columnas(r, 5, 2);
  const char ns = r[14], eo = r[23];
  if ((ns != 'N' && ns != 'S') || (eo != 'E' && eo != 'W')) return false;
  // Minutes with three decimals, and the further digits of LAD and LOD when declared.
  double lat = Columnas(r, 7, 2) + (Columnas(r, 9, 5) / 1000.0 + campos.Minutos_Extra(r, true)) / 60.0;
  double lon = Columnas(r, 15, 3) + (Columnas(r, 18, 5) / 1000.0 + campos.Minutos_Extra(r, false)) / 60.0;
  if (ns == 'S') lat = -lat;
  if (eo == 'W') lon = -lon;
  if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180)) return false;
  TPuntoGrados g(lon, lat);
  if (!Convierte(g, Datum_WGS84(), -1)) return false;
  coord = g;
  altura_gps = (float)Columnas(r, 30, 5);
  altura_baro = (float)Columnas(r, 25, 5);
  // An invalid fix writes 0 for the GNSS altitude it does not have: missing, not sea level.
  if (r[24] == 'V' && altura_gps == 0) altura_gps = -9999;
  coord.altura = -9999;
  coord.altura = Altura();

  tiempo.segs = Segs_Dia_De(t_actual.segs, h, mi, se);
  if (t_actual.segs > 1) {
    // Past midnight the record's time of day falls far behind the running time.
    if (tiempo.segs < t_actual.segs - 82800) tiempo.segs += 86400;
    t_actual = tiempo;
  }
  flags_punt.Set_Caracter_IGC(r[24]);
  flags_punt.flags |= TFlagsPunt::UNIDO;
  // Ground speed and satellites, on nearly every logger's fixes, are set here as the field
  // setter sets them; the point is marked changed once, as the setter would mark it.
  bool directo = false;
  for (int i = 0; i < campos.Numero(); i++) {
    const TCampoPuntVol& c = campos[i];
    if (c.campo < 0) continue;
    double x;
    c.Lee_Valor_Str(x, r);
    if (c.campo == kCampoVelocidadIGC) {
      velocidad = (float)x;
      directo = true;
    } else if (c.campo == kCampoSatelitesIGC) {
      flags_punt.Set_Satelites(Entero_Leido(x) & 0xFF);
      directo = true;
    } else {
      Pon_Campo_Leido(*this, c.campo, x);
    }
  }
  if (directo) {
    TElementoGPS* padre = Padre();
    Set_Padre(nullptr);
    TeModifique(nullptr);
    Set_Padre(padre);
  }
  return true;
}

bool TPuntVol::Lee_de_IGC_Extra(const char* texto) {
  Vector<DString> partes(6, 4);
  DString(texto ? texto : "").Separa_En_Palabras(",", partes, -1, true);
  const int n = partes.Numero();
  if (n > 0) {
    if (partes[0].atoi() & 1)
      flags_punt.flags |= TFlagsPunt::UNIDO;
    else
      flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  }
  if (n > 1) {
    TDatosTramoTrack& t = Tramo();
    t.color.color = (uint32_t)std::strtoll(partes[1].c_str(), nullptr, 10);
    if (n > 2) t.ancho_pixels = (int16_t)partes[2].atoi();
    if (n > 3) t.estilo = (int16_t)partes[3].atoi();
    if (n > 4) t.ancho_metros = (float)Num(partes[4].c_str());
  }
  return true;
}

// ------------------------------------------------------------------------------ PLT

bool TPuntVol::Lee_de_OZI(DString& linea, bool pies, int datum, int formato) {
  Vector<DString> p(8, 8);
  linea.Separa_En_Palabras_SinEspacios(",", p, -1, true);
  if (p.Numero() < 2) return false;
  TPuntoGrados g(Num(p[1].c_str()), Num(p[0].c_str()));
  if (!Convierte(g, datum, -1)) return false;
  coord = g;
  float a = -9999;
  // -777 is the file's own marker of a missing altitude: checked before any conversion.
  if (formato != 10 && p.Numero() > 3 && p[3].strlen() > 0) {
    const double x = Num(p[3].c_str());
    const double m = pies ? x * 0.3048 : x;
    if (x >= -300 && Altura_Plausible(m)) a = (float)m;
  }
  SetAltura(a);
  // The time is the day count of field 5 (days since 1899-12-30, as the writer writes it);
  // 0 or an empty field: no time.
  if (p.Numero() > 4 && p[4].strlen() > 0) {
    const double dias = Num(p[4].c_str());
    if (std::isfinite(dias) && dias > 1 && dias < 2958466) {
      TTempsUTC t;
      t.Set_Temps_Pascal(dias);
      tiempo.segs = t.Segs1970();
    }
  }
  bool unido = p.Numero() <= 2 || Num(p[2].c_str()) == 0;
  if (unido)
    flags_punt.flags |= TFlagsPunt::UNIDO;
  else
    flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  return true;
}

// ------------------------------------------------------------------------------ binary

void TPuntVol::Guarda_BIN(TFicheroQRB& f, int tipo, const TCamposPuntVol& campos) {
  const int modo = f.Modo;
  f.Modo = mfBinario;
  coord.Graba(f, tipo);
  f.Modo = modo;
  unsigned char b[TTemps::BYTES_BINARIO];
  TTempsUTC t;
  if (Tiene_Tiempo()) t = TTempsUTC(tiempo);
  t.Graba_Binario(b);
  f.PonTokenBin(b, TTemps::BYTES_BINARIO);
  Pon_Bytes(f, (flags_punt.flags & TFlagsPunt::UNIDO) ? 1 : 0, 1);
  for (int i = 0; i < campos.Numero(); i++) {
    TValCampo v;
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    double x = 0;
    if (campos[i].campo >= 0 && Retorna_Val_Campo_Global2(campos[i].campo, v, p)) x = v.numero;
    Pon_Double(f, x);
  }
  const bool con_tramo = tramo && (tramo->Estilo_Modificado() || tramo->nombre.strlen() > 0);
  Pon_Bytes(f, con_tramo ? 1 : 0, 1);
  if (con_tramo) {
    Pon_Bytes(f, tramo->color.color, 4);
    Pon_Texto(f, tramo->nombre);
    Pon_Bytes(f, (uint16_t)tramo->ancho_pixels, 2);
    Pon_Bytes(f, (uint16_t)tramo->estilo, 2);
  }
}

bool TPuntVol::Lee_BIN(TFicheroQRB& f, int tipo, const TCamposPuntVol& campos) {
  // The position's form: three doubles, and for UTM a float, a zone number and a letter.
  const int64_t fijo = (tipo == 0 ? 8 + 8 + 4 + 1 + 1 : 24) + TTemps::BYTES_BINARIO + 1 + 8LL * campos.Numero() + 1;
  if (Queda_Formatos(f) < fijo) return false;
  const int modo = f.Modo;
  f.Modo = mfBinario;
  coord.Lee(f, tipo);
  f.Modo = modo;
  unsigned char b[TTemps::BYTES_BINARIO];
  if (!f.LeeTokenBin(b, TTemps::BYTES_BINARIO)) return false;
  TTempsUTC t;
  t.Lee_Binario(b);
  tiempo.segs = t.Es_NULL() ? 0 : t.Segs1970();
  bool unido;
  if (!Lee_Bool(f, unido)) return false;
  if (unido)
    flags_punt.flags |= TFlagsPunt::UNIDO;
  else
    flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  for (int i = 0; i < campos.Numero(); i++) {
    double x;
    if (!Lee_Double(f, x)) return false;
    Pon_Campo_Leido(*this, campos[i].campo, x);
  }
  bool con_tramo;
  if (!Lee_Bool(f, con_tramo)) return false;
  if (con_tramo) {
    TDatosTramoTrack& tr = Tramo();
    uint64_t color, ancho, estilo;
    if (!Lee_Bytes(f, color, 4) || !Lee_Texto(f, tr.nombre) || !Lee_Bytes(f, ancho, 2) || !Lee_Bytes(f, estilo, 2))
      return false;
    tr.color.color = (uint32_t)color;
    tr.ancho_pixels = (int16_t)(uint16_t)ancho;
    tr.estilo = (int16_t)(uint16_t)estilo;
  }
  return true;
}

// ------------------------------------------------------------------------------ GPX and TCX

void TPuntVol::Guarda_Subitem_GPX_Extensions(TItemXML& e) {
  if (!(pulso > 0 || cadencia > -0.5f)) return;
  TItemXML& x = e.NewItem("extensions").NewItem("gpxtpx:TrackPointExtension");
  if (pulso > 0) x.AddInt("gpxtpx:hr", pulso, false);
  // The extension's schema takes whole revolutions per minute only.
  // Cadence in revolutions a minute: a value no pedal turns at is not written.
  if (cadencia > -0.5f && cadencia < 100000) x.AddInt("gpxtpx:cad", (int)std::lround(cadencia), false);
}

void TPuntVol::Lee_Subitem_GPX_Extensions(TItemXML& item) {
  if (std::strcmp(Local(item.nombre), "TrackPointExtension") != 0) return;
  for (int i = 0; i < item.Numero(); i++) {
    if (!item.Existe(i)) continue;
    TItemXML& h = item[i];
    const char* n = Local(h.nombre);
    if (!std::strcmp(n, "atemp"))
      temperatura = (float)(Num(h.valor.c_str()) + 273.15);
    else if (!std::strcmp(n, "hr"))
      pulso = (int16_t)h.valor.atoi();
    else if (!std::strcmp(n, "cad"))
      cadencia = (float)Num(h.valor.c_str());
  }
}

void TPuntVol::Guarda_XML(TItemXML& padre, int tipo, int modo) {
  const TPuntoGrados g = A_WGS84(coord);
  const TTempsUTC t(tiempo);
  const bool con_tiempo = Tiene_Tiempo() && Tiempo_XML(t);
  // Unknown altitudes are left out rather than written as a number.
  const bool con_altura = Altura() > -999;
  if (tipo == 0) {
    TItemXML& pt = padre.NewItem("trkpt");
    pt.AddStr("lat", Grados(g.y).c_str(), true);
    pt.AddStr("lon", Grados(g.x).c_str(), true);
    if (con_altura) pt.AddFloat("ele", Altura(), 1, false);
    if (con_tiempo) pt.AddStr("time", Set_Temps_GPX(t).c_str(), false);
    // The schema's order: cmt and sym come before sat.
    if (contenedor) {
      const DString c = contenedor->ComentarioF();
      if (c.strlen() > 0) pt.AddStr("cmt", c.c_str(), false);
      if (TFitxCont* logo = contenedor->F_Busca_Tipo(TipoCont_Logo))
        if (logo->nombre.strlen() > 0) pt.AddStr("sym", logo->nombre.c_str(), false);
    }
    if (flags_punt.Satelites() >= 0) pt.AddInt("sat", flags_punt.Satelites(), false);
    Guarda_Subitem_GPX_Extensions(pt);
    return;
  }
  if (tipo != 2) return;
  auto posicion = [&](TItemXML& e) {
    TItemXML& p = e.NewItem("Position");
    p.AddStr("LatitudeDegrees", Grados(g.y).c_str(), false);
    p.AddStr("LongitudeDegrees", Grados(g.x).c_str(), false);
  };
  if (modo == 1) {
    int numero;
    DString nombre_c;
    if (!con_tiempo || !contenedor || !contenedor->Hay_Icono_Course_Garmin(numero, nombre_c)) return;
    TItemXML& cp = padre.NewItem("CoursePoint");
    cp.AddStr("Name", nombre_c.c_str(), false);
    cp.AddStr("Time", Set_Temps_GPX(t).c_str(), false);
    posicion(cp);
    const char* tipo_c = TGarminIcons::Busca_GarminCourseTCX_Str(numero);
    cp.AddStr("PointType", tipo_c ? tipo_c : "Generic", false);
    return;
  }
  TItemXML& tp = padre.NewItem("Trackpoint");
  if (con_tiempo) tp.AddStr("Time", Set_Temps_GPX(t).c_str(), false);
  posicion(tp);
  if (modo != 0) return;
  DString x;
  if (con_altura) {
    x.Dsprintf("%f", (double)Altura());
    tp.AddStr("AltitudeMeters", x.c_str(), false);
  }
  if (distancia >= 0) {
    x.Dsprintf("%f", (double)distancia);
    tp.AddStr("DistanceMeters", x.c_str(), false);
  }
}

bool TPuntVol::Lee_SubItem_XML(TItemXML& item, int& encontrado, int tipo) {
  const char* n = item.nombre.c_str();
  const char* v = item.valor.c_str();
  if (tipo == 2) {
    if (!std::strcmp(n, "Time")) {
      TTemps t;
      if (Lee_Temps_GPX(item.valor, t)) tiempo.segs = t.Segs1970();
    } else if (!std::strcmp(n, "Position")) {
      coord.lat = TPuntoCoord::Codifica(Num(item["LatitudeDegrees"].c_str()));
      coord.lon = TPuntoCoord::Codifica(Num(item["LongitudeDegrees"].c_str()));
      encontrado |= 3;
    } else if (!std::strcmp(n, "AltitudeMeters")) {
      coord.altura = (float)Num(v);
    } else if (!std::strcmp(n, "DistanceMeters")) {
      distancia = (float)Num(v);
    } else if (!std::strcmp(n, "HeartRateBpm")) {
      pulso = (int16_t)DString(item["Value"].c_str()).atoi();
    } else {
      return false;
    }
    return true;
  }
  if (!std::strcmp(n, "lat")) {
    coord.lat = TPuntoCoord::Codifica(Num(v));
    encontrado |= 1;
  } else if (!std::strcmp(n, "lon")) {
    coord.lon = TPuntoCoord::Codifica(Num(v));
    encontrado |= 2;
  } else if (!std::strcmp(n, "ele")) {
    coord.altura = (float)Num(v);
  } else if (!std::strcmp(n, "time")) {
    TTemps t;
    if (Lee_Temps_GPX(item.valor, t)) tiempo.segs = t.Segs1970();
  } else if (!std::strcmp(n, "sat")) {
    flags_punt.Set_Satelites(item.valor.atoi() & 0xFF);
  } else if (!std::strcmp(n, "cmt") || !std::strcmp(n, "sym")) {
    if (item.valor.strlen() > 0) {
      TFitxCont& logo = CreateContenedor()->Archivo_Tipo(TipoCont_Logo);
      if (n[0] == 'c')
        logo.comentario = item.valor;
      else
        logo.nombre = item.valor.c_str();
    }
  } else if (!std::strcmp(n, "extensions")) {
    for (int i = 0; i < item.Numero(); i++)
      if (item.Existe(i)) Lee_Subitem_GPX_Extensions(item[i]);
  } else {
    return false;
  }
  return true;
}

// ------------------------------------------------------------------------------ plug-ins

void TPuntVol::Guarda_PlugIn(TDataPointPlugIn& r) const {
  const TPuntoGrados g = A_WGS84(coord);
  r.lon = g.x;
  r.lat = g.y;
  const bool gps = altura_gps > -8000;
  r.altura = gps ? altura_gps : Altura();
  r.altura_baro = gps ? altura_baro : Altura();
  r.tiempo = tiempo.segs;
}

bool TPuntVol::Lee_PlugIn(const TDataPointPlugIn& r) {
  TPuntoGrados g(r.lon, r.lat);
  if (!Convierte(g, Datum_WGS84(), -1)) return false;
  coord = g;
  altura_gps = (float)r.altura;
  altura_baro = (float)r.altura_baro;
  coord.altura = -9999;
  coord.altura = Altura();
  tiempo.segs = r.tiempo;
  return true;
}

// ------------------------------------------------------------------------------ element stream

// Positions travel in the internal datum's units: the stream names no datum of its own.
bool TPuntVol::GravaStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream != STREAM_ELEM_BLOQUES || !s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  Pon_Bytes(f, (uint32_t)coord.lon, 4);
  Pon_Bytes(f, (uint32_t)coord.lat, 4);
  Pon_Float(f, coord.altura);
  Pon_Double(f, tiempo.segs);
  const bool adjuntos = contenedor != nullptr;
  Pon_Bytes(f, adjuntos ? 1 : 0, 1);
  if (adjuntos && !contenedor->GravaStream(s)) return false;
  // From version 10 the state bits (where a segment starts, satellites) and both altitudes
  // follow: without them a file read back is not the track written.
  if (s.version >= 10) {
    Pon_Bytes(f, (uint16_t)(flags_punt.flags & ~TFlagsPunt::SELECCIONADO), 2);
    Pon_Float(f, altura_gps);
    Pon_Float(f, altura_baro);
    Pon_Bytes(f, tramo ? 1 : 0, 1);
    if (tramo) {
      Pon_Bytes(f, tramo->color.color, 4);
      Pon_Texto(f, tramo->nombre);
      Pon_Bytes(f, (uint16_t)tramo->ancho_pixels, 2);
      Pon_Float(f, tramo->ancho_metros);
      Pon_Bytes(f, (uint16_t)tramo->estilo, 2);
    }
  }
  return true;
}

bool TPuntVol::LeeStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream != STREAM_ELEM_BLOQUES || !s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  uint64_t lon, lat;
  float a;
  double t;
  bool adjuntos;
  if (!Lee_Bytes(f, lon, 4) || !Lee_Bytes(f, lat, 4) || !Lee_Float(f, a) || !Lee_Double(f, t) ||
      !Lee_Bool(f, adjuntos))
    return false;
  coord.lon = (int32_t)(uint32_t)lon;
  coord.lat = (int32_t)(uint32_t)lat;
  coord.altura = a;
  tiempo.segs = t;
  if (adjuntos && !CreateContenedor()->LeeStream(s)) return false;
  if (s.version >= 10) {
    uint64_t estado;
    float gps, baro;
    if (!Lee_Bytes(f, estado, 2) || !Lee_Float(f, gps) || !Lee_Float(f, baro)) return false;
    flags_punt.flags = (uint16_t)estado;
    altura_gps = std::isfinite(gps) ? gps : -9000;
    altura_baro = std::isfinite(baro) ? baro : -9000;
    bool con_tramo;
    if (!Lee_Bool(f, con_tramo)) return false;
    if (con_tramo) {
      TDatosTramoTrack& tr = Tramo();
      uint64_t color, ancho, estilo;
      float metros;
      if (!Lee_Bytes(f, color, 4) || !Lee_Texto(f, tr.nombre) || !Lee_Bytes(f, ancho, 2) ||
          !Lee_Float(f, metros) || !Lee_Bytes(f, estilo, 2))
        return false;
      tr.color.color = (uint32_t)color;
      tr.ancho_pixels = (int16_t)(uint16_t)ancho;
      tr.ancho_metros = std::isfinite(metros) ? metros : -1;
      tr.estilo = (int16_t)(uint16_t)estilo;
    }
  }
  return true;
}
