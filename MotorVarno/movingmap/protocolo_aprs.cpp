/*
 * Decodes APRS text packets into a fix with sender, time, position and status text.
 * TProtocolo_APRS::Lee_Posicion_ID splits the header from the payload and picks a decoder by the
 * payload's first character, with the helpers above it reading digits, times and coordinates.
 * Payloads starting with "$" go to a reader held in a shared pointer, which must be bound before
 * they can be decoded. Enlaza_Lector_APRS_Tracks offers the same decoder to the tracks code
 * through a function that keeps nothing between packets.
 */
#include "MotorVarno/movingmap/protocolo_aprs.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/enlace_aprs.h"

namespace {

// n decimal digits at s; false when any is not a digit.
bool Digitos(const char* s, int n, int& v) {
  v = 0;
  for (int i = 0; i < n; i++) {
    // The terminating zero is not a digit either, so the loop stops there and a short string is
    // not read past its end.
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  return true;
}

// "mm.mm": whole minutes, a point, hundredths.
bool Minutos(const char* s, double& m) {
  int entero, centesimas;
  if (!Digitos(s, 2, entero) || s[2] != '.' || !Digitos(s + 3, 2, centesimas)) return false;
  m = entero + centesimas / 100.0;
  return true;
}

}  // namespace

namespace {
TLectorNMEA_APRS lector_nmea_aprs = nullptr;

// "$" payloads are NMEA sentences read by the protocol layer's reader, bound at start-up.
void Sin_Enlazar_APRS(std::vector<std::string>& sin) {
  if (!lector_nmea_aprs) sin.push_back("lector_nmea");
}
// The initialiser does the work: it registers the check during static initialisation, and the
// constant itself is not read.
[[maybe_unused]] const bool kRegistradoAPRS = Registra_Enlaces_Arranque("aprs", Sin_Enlazar_APRS);
}  // namespace

void Enlaza_Lector_NMEA_APRS(TLectorNMEA_APRS f) { lector_nmea_aprs = f; }

// tiempo is written only on success. Lee_Posicion_ID relies on this: it sets the current time
// first and ignores the answer, so an unreadable stamp leaves the time of reception.
bool Lee_Hora_APRS(const char* t, TTempsUTC& tiempo) {
  int a, b, c;
  if (!t || std::strlen(t) < 7 || !Digitos(t, 2, a) || !Digitos(t + 2, 2, b) ||
      !Digitos(t + 4, 2, c))
    return false;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  const double segs_ahora = ahora.Segs1970();
  if (t[6] == 'z') {
    // Day, hour and minute in UTC, of this month or, when that lies ahead, the month before.
    if (a < 1 || a > 31 || b > 23 || c > 59) return false;
    int mes = ahora.mes, anyo = ahora.anyo;
    // Only the day is compared: on 3 March, "281530z" means 28 February 15:30, while a later hour
    // of today is kept. In January the step back also lowers the year.
    if (a > ahora.dia) {
      if (--mes < 1) {
        mes = 12;
        anyo--;
      }
    }
    TTempsUTC r(anyo, mes, a, b, c, 0);
    if (!r.Es_Valido()) return false;
    tiempo = r;
    return true;
  }
  if (t[6] == 'h') {
    // Hour, minute and second in UTC, of today or, when more than an hour ahead, yesterday.
    if (a > 23 || b > 59 || c > 59) return false;
    TTempsUTC r(ahora.anyo, ahora.mes, ahora.dia, a, b, c);
    double s = r.Segs1970();
    // At 00:10 a stamp of 23:50 lies far ahead and moves to yesterday; at 12:00 a stamp of 12:30
    // is within the hour allowed for clock differences and stays.
    if (s > segs_ahora + 3600) s -= 86400;
    tiempo.SetSegs1970(s);
    return true;
  }
  return false;
}

// The same digit can come from three ranges: '5', 'F' and 'U' all give 5. Any other character
// counts as 0.
int Lee_Num_Latitud(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'J') return c - 'A';
  if (c >= 'P' && c <= 'Y') return c - 'P';
  return 0;
}

long long Lee_Numero_Comprimido(const char* texto) {
  if (!texto || std::strlen(texto) < 4) return 0;
  const unsigned char* c = (const unsigned char*)texto;
  // Base 91 with '!' as zero; the factors are 91 cubed, 91 squared and 91. "!!#!" gives 2 * 91 =
  // 182.
  return (long long)(c[0] - 33) * 753571 + (long long)(c[1] - 33) * 8281 +
         (long long)(c[2] - 33) * 91 + (c[3] - 33);
}

// t[0] is skipped, so callers pass the character before the latitude. "!4123.45N/00210.50E" gives
// 41.390833 and 2.175. True with valida false means the text parsed but lies at 0, 0.
bool Lee_Posicion(const char* t, TPuntoCoord& posicion, bool& valida, bool datum1) {
  valida = false;
  if (!t || std::strlen(t) <= 18) return false;
  const char ns = t[8], ew = t[18], tabla = t[9];
  if (tabla != '/' && tabla != '\\') return false;
  if (ns != 'N' && ns != 'n' && ns != 'S' && ns != 's') return false;
  if (ew != 'E' && ew != 'W' && ew != 'w') return false;
  int glat, glon;
  double mlat, mlon;
  if (!Digitos(t + 1, 2, glat) || !Minutos(t + 3, mlat) || !Digitos(t + 10, 3, glon) ||
      !Minutos(t + 13, mlon))
    return false;
  double lat = glat + mlat / 60.0;
  double lon = glon + mlon / 60.0;
  if (lat > 90 || lon > 180) return false;
  if (ns == 'S' || ns == 's') lat = -lat;
  if (ew != 'E') lon = -lon;
  // The altitude is kept aside and put back after the assignment and datum change, so the caller's
  // value survives.
  const float altura = posicion.altura;
  posicion = TPuntoGrados(lon, lat, altura);
  if (Datums.Numero() > 1) posicion.Convierte_Datum(datum1 ? 1 : 0, -1);
  posicion.altura = altura;
  valida = !(std::fabs(lat) < 0.0001 && std::fabs(lon) < 0.0001);
  return true;
}

bool TProtocolo_APRS::Lee_Posicion_ID(DString& linea, TDatosGPSActual& fix,
                                      const TConfigPuerto& puerto, DString& error) {
  return Lee_Posicion_ID(linea, fix, puerto.datum != 0, error);
}

bool TProtocolo_APRS::Lee_Posicion_ID(DString& linea, TDatosGPSActual& fix, bool datum1,
                                      DString& error) {
  (void)error;  // only a raw NMEA payload could give one, and those are not decoded here
  std::string l(linea.c_str());
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
  size_t ini = 0;
  while (ini < l.size() && (l[ini] == '\r' || l[ini] == '\n')) ini++;
  l.erase(0, ini);
  const size_t mayor = l.find('>');
  if (mayor == std::string::npos) return false;
  const std::string resto = l.substr(mayor + 1);
  const size_t dos_puntos = resto.find(':');
  if (dos_puntos == std::string::npos) return false;
  // The identity and time are set before the payload is decoded, so a false answer can still leave
  // them changed in fix.
  fix.identidad = l.substr(0, mayor).c_str();
  fix.tiempo.Set_Ahora();
  const std::string direccion = resto.substr(0, dos_puntos);
  const std::string destino = direccion.substr(0, direccion.find(','));
  const std::string carga = resto.substr(dos_puntos + 1);
  if (carga.empty()) return false;
  bool valida = false;
  switch (carga[0]) {
    case '!':
    case '=':
      if (!Lee_Posicion(carga.c_str(), fix.posicion, valida, datum1)) return false;
      break;
    case '@':
      // The stamp fills indexes 1 to 7; the pointer lands on its last character, which
      // Lee_Posicion skips.
      if (carga.size() <= 7 || !Lee_Posicion(carga.c_str() + 7, fix.posicion, valida, datum1))
        return false;
      Lee_Hora_APRS(carga.c_str() + 1, fix.tiempo);
      break;
    case ';':
      if (carga.size() <= 19 || (carga[10] != '*' && carga[10] != '_')) return false;
      // Name, marker and stamp push the coordinates to index 18, so again the character before
      // them is passed.
      if (!Lee_Posicion(carga.c_str() + 17, fix.posicion, valida, datum1)) return false;
      Lee_Hora_APRS(carga.c_str() + 11, fix.tiempo);
      break;
    case '$': {
      // A raw NMEA sentence: read by the protocol layer's sentence reader when bound.
      if (!lector_nmea_aprs) return false;
      DString sentencia(carga.c_str());
      if (!lector_nmea_aprs(sentencia, fix, datum1, error)) return false;
      // The reader receives the whole fix, so the sender from the header is set again afterwards.
      fix.identidad = l.substr(0, mayor).c_str();
      valida = fix.tiene_posicion;
      break;
    }
    case '`':
    case '\'': {
      if (destino.size() < 6 || carga.size() < 4) return false;
      int d[6];
      for (int i = 0; i < 6; i++) d[i] = Lee_Num_Latitud(destino[i]);
      // The six destination characters are degrees, minutes and hundredths of a minute: digits 4 1
      // 2 3 4 5 give 41 + 23/60 + 45/6000 = 41.390833.
      double lat = (d[0] * 10 + d[1]) + (d[2] * 10 + d[3]) / 60.0 + (d[4] * 10 + d[5]) / 6000.0;
      // Destination characters 4 to 6 carry north, the 100-degree longitude offset and west
      // ("P".."Z" set each; digits, "A".."L" do not).
      auto bit = [&](int i) { return destino[i] >= 'P' && destino[i] <= 'Z'; };
      const unsigned char* b = (const unsigned char*)carga.c_str();
      int grados = b[1] - 28;
      if (bit(4)) grados += 100;
      // Folds the offset range back: with the offset, 82 becomes 182 and then 102, and 94 becomes
      // 194 and then 4.
      if (grados >= 180 && grados <= 189) grados -= 80;
      else if (grados >= 190 && grados <= 199) grados -= 190;
      int minutos = b[2] - 28;
      if (minutos >= 60) minutos -= 60;
      const int centesimas = b[3] - 28;
      double lon = grados + minutos / 60.0 + centesimas / 6000.0;
      // Bytes outside the printable range would put the point off the globe.
      if (lat > 90 || lon < 0 || lon > 180 || minutos < 0 || centesimas < 0) return false;
      if (!bit(3)) lat = -lat;
      if (bit(5)) lon = -lon;
      const float altura = fix.posicion.altura;
      fix.posicion = TPuntoGrados(lon, lat, altura);
      fix.posicion.altura = altura;
      valida = std::fabs(lat) > 0.000001 || std::fabs(lon) > 0.000001;
      break;
    }
    default:
      return false;
  }
  fix.tiene_posicion = valida;
  // In a "!" payload the coordinates end at index 18, so the text starts at 19. The substring is a
  // temporary, so its pointer must be used within this statement.
  texto_estado = carga.size() > 19 ? carga.substr(19).c_str() : "";
  fix.texto_evento = texto_estado;
  fix.texto_sentencia = l.c_str();
  return true;
}

void Enlaza_Lector_APRS_Tracks() {
  Enlaza_Lector_APRS([](DString& linea, TFixAPRS& salida, DString& error) {
    TProtocolo_APRS aprs;
    TDatosGPSActual fix;
    fix.posicion.altura = -9999;  // packets carry no altitude the decoder reads
    // A decoded packet can still lack a usable position: the answer is true and salida.valida is
    // false, so both need checking. The altitude set above passes through unless the NMEA reader
    // changes it.
    if (!aprs.Lee_Posicion_ID(linea, fix, false, error)) return false;
    salida.coord = fix.posicion;
    salida.tiempo = fix.tiempo.Segs1970();
    salida.valida = fix.tiene_posicion;
    return true;
  });
}
