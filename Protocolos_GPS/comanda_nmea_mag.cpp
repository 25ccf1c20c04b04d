// The Magellan waypoint, route and track-point sentences (PMGNWPL, PMGNRTE, PMGNTRK).
// Positions travel in datum 0, with three decimals of minutes unless the caller asks more.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/comanda_nmea_textos.h"

namespace {

const int DATUM_MAG = 0;

// "1000" with "F" gives 304.8; any unit not starting with F or f, the empty one included, counts
// as metres, and a text without a number gives 0.
double Altura_Unidad(const char* valor, const char* unidad) {
  double a = std::atof(valor);
  if (unidad[0] == 'F' || unidad[0] == 'f') a *= 0.3048;
  return a;
}

// Checks nothing itself: callers run Son_Digitos on the same characters first.
int Dos_Digitos(const char* t) { return (t[0] - '0') * 10 + (t[1] - '0'); }

// The terminator is not a digit, so a text shorter than n ends the loop before it reads past the
// end.
bool Son_Digitos(const char* t, int n) {
  for (int i = 0; i < n; i++)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

// --- waypoints

void TComandaNMEA::Lee_Baliza_Mag(TBaliza& w) {
  if (Numero_Palabras() < 8) Error_Mensaje("NMEA-Mag: Error en el mensaje WPL");
  if (!Lee_Posicion(w.posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), DATUM_MAG))
    Error_Mensaje("NMEA-Mag: Position syntax Error");
  double a = Altura_Unidad(Palabra(5), Palabra(6));
  // The comparison is also false for NaN and infinity, which atof can return, so those become
  // -9999 as well.
  w.posicion.altura = std::fabs(a) < 1e7 ? (float)a : -9999.0f;
  w.SetSubString(TBaliza::TXT_NOMBRE, Palabra(7));
  w.SetSubString(TBaliza::TXT_DESCRIPCION, Palabra(8));
  // The icon word is optional; without it the waypoint keeps the symbol it came with.
  if (Numero_Palabras() >= 10)
    w.SetSubString(TBaliza::TXT_SIMBOLO, GarminIcons.Busca_StrIconMag(Palabra(9)));
}

void TComandaNMEA::Pon_Baliza_Mag(const TBaliza& w, int decimales) {
  DString lat, hlat, lon, hlon;
  Pon_Posicion(w.posicion, lat, hlat, lon, hlon, DATUM_MAG, decimales);
  Anyade_Campo(lat);
  Anyade_Campo(hlat);
  Anyade_Campo(lon);
  Anyade_Campo(hlon);
  DString alt;
  // No height, or none a place has, is written as 0 (read back as none).
  const double h = w.posicion.altura;
  alt << (h < -200 || !TPuntVol::Altura_Plausible(h) ? 0 : (int)h);
  Anyade_Campo(alt);
  Anyade_Campo("M");
  Anyade_Campo(Nombre_Baliza_Mag(w));
  Anyade_Campo(Campo_Texto_NMEA(w.GetSubString(TBaliza::TXT_DESCRIPCION)));
  Anyade_Campo(Campo_Texto_NMEA(GarminIcons.Busca_Mag_ID(w.GetSubString(TBaliza::TXT_SIMBOLO))));
}

// --- track points

void TComandaNMEA::Lee_Punt_Track_Mag(TPuntVol& p) {
  if (Numero_Palabras() < 7) Error_Mensaje("NMEA-Mag: Error en el mensaje NMEA PMGNTRK");
  if (!Lee_Posicion(p.coord, Palabra(1), Palabra(2), Palabra(3), Palabra(4), DATUM_MAG))
    Error_Mensaje("NMEA-Mag: Position syntax Error");
  // The height starts as none and is replaced only by a value whose whole part is not 0, so "0"
  // leaves -9999. The size test comes first because casting a huge double to long long is
  // undefined.
  p.SetAltura(-9999);
  double a = Altura_Unidad(Palabra(5), Palabra(6));
  if (std::fabs(a) < 1e7 && (long long)a != 0) p.SetAltura((float)a);
  // Stands in for whatever the sentence lacks: with a time but no date, the point falls on 23
  // March 1962 at that time.
  TTemps t(1962, 3, 23, 23, 11, 23);
  const char* hora = Palabra(7);
  // "101530.50" gives 10:15:30.5. More than 8 characters are required, so a bare "101530" is
  // ignored.
  if (Numero_Palabras() > 7 && std::strlen(hora) > 8 && Son_Digitos(hora, 4)) {
    t.hora = Dos_Digitos(hora);
    t.minuto = Dos_Digitos(hora + 2);
    t.segundos = (float)std::atof(hora + 4);
  }
  const char* fecha = Palabra(10);
  // Day, month, year: "230524" gives 23 May 2024.
  if (Numero_Palabras() > 10 && std::strlen(fecha) > 5 && Son_Digitos(fecha, 6)) {
    t.dia = Dos_Digitos(fecha);
    t.mes = Dos_Digitos(fecha + 2);
    t.anyo = 2000 + Dos_Digitos(fecha + 4);
  }
  p.tiempo = t.Segs1970();
}

void TComandaNMEA::Pon_Punt_Track_Mag(const TPuntVol& p, int decimales) {
  DString lat, hlat, lon, hlon;
  Pon_Posicion(p.coord, lat, hlat, lon, hlon, DATUM_MAG, decimales);
  Anyade_Campo(lat);
  Anyade_Campo(hlat);
  Anyade_Campo(lon);
  Anyade_Campo(hlon);
  DString alt;
  // A height no place has is written as none (the reader's -9999), never cast as it is.
  const float h = p.Altura();
  alt << (TPuntVol::Altura_Plausible(h) ? (int)h : -9999);
  Anyade_Campo(alt);
  Anyade_Campo("M");
  TTemps t;
  t.SetSegs1970(p.tiempo.segs);
  char buf[32];
  // The fixed ".00" makes the nine characters that Lee_Punt_Track_Mag needs to accept the time;
  // fractions of a second are dropped.
  std::snprintf(buf, sizeof buf, "%02d%02d%02d.00", t.hora, t.minuto, (int)t.segundos);
  Anyade_Campo(buf);
  Anyade_Campo("A");
  // This empty field is word 9 and puts the date in word 10, where the reader looks for it.
  Anyade_Campo("");
  // The second modulo keeps the two digits from going negative when the year is below zero.
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", t.dia, t.mes, ((t.anyo % 100) + 100) % 100);
  Anyade_Campo(buf);
}
