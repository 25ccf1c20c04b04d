// The sentences of the MLR loggers: GPWPL and GPRTE whose last field packs several values.
// Positions travel in the internal datum.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/comanda_nmea_textos.h"

namespace {

// With -1, Lee_Posicion and Pon_Posicion skip the datum conversion.
const int DATUM_MLR = -1;
const int BALIZAS_POR_MENSAJE = 5;

// Characters desde .. desde + n - 1 of t; what lies past its end is missing.
std::string Trozo(const std::string& t, size_t desde, size_t n) {
  // substr throws when the start lies beyond the end, so that case is answered with an empty
  // string, which Numero turns into 0.
  return desde < t.size() ? t.substr(desde, n) : std::string();
}

int Numero(const std::string& t) { return std::atoi(t.c_str()); }

void Campos_Posicion(TComandaNMEA& c, const TPuntoCoord& p) {
  DString lat, hlat, lon, hlon;
  TComandaNMEA::Pon_Posicion(p, lat, hlat, lon, hlon, DATUM_MLR, 3);
  c.Anyade_Campo(lat);
  c.Anyade_Campo(hlat);
  c.Anyade_Campo(lon);
  c.Anyade_Campo(hlon);
}

// The route number the route's name carries ("RTE07" gives 7), 1 when it has none.
int Numero_Ruta(const TRuta& r) {
  std::string n = r.nombre.c_str();
  size_t i = n.size();
  while (i > 0 && n[i - 1] >= '0' && n[i - 1] <= '9') i--;
  int v = i < n.size() ? std::atoi(n.c_str() + i) : 0;
  // The number goes out as two digits, so "RTE120" falls back to 1 just as a name without digits
  // does.
  return v > 0 && v < 100 ? v : 1;
}

}  // namespace

void TComandaNMEA::Lee_Baliza_MLR(TBaliza& w, int) {
  if (Numero_Palabras() <= 5) Error_Mensaje("NMEA-MLR: Error en el mensaje WPL");
  if (!Lee_Posicion(w.posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), DATUM_MLR))
    Error_Mensaje("NMEA-MLR: Position syntax Error");
  const std::string t = Palabra(5);
  // Ten characters are the least accepted, which also makes the fixed positions 6 and 7 below
  // valid. "CIMA  aLAGO--" reads as name "CIMA", icon "a" and description "LAGO".
  if (t.size() <= 9) Error_Mensaje("NMEA-MLR: Error en el mensaje WPL: ultima palabra corta");
  DString nombre(t.substr(0, 6).c_str());
  nombre.Saca_Espacios_AntesDespues();
  w.SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
  // Taken as unsigned so that icon codes above 127 do not turn negative in simbolo.
  const unsigned char icono = (unsigned char)t[6];
  w.simbolo = (int16_t)icono;
  w.SetSubString(TBaliza::TXT_SIMBOLO, GarminIcons.Busca_StrIconMLR(icono));
  std::string desc = t.substr(7);
  while (!desc.empty() && desc.back() == '-') desc.pop_back();
  w.SetSubString(TBaliza::TXT_DESCRIPCION, desc.c_str());
}

void TComandaNMEA::Pon_Baliza_MLR(const TBaliza& w) {
  Campos_Posicion(*this, w.posicion);
  std::string nombre = Nombre_Baliza_Mag(w).c_str();
  // Cuts or pads the name to exactly six characters, because the reader finds the icon by its
  // position.
  nombre.resize(6, ' ');
  nombre += (char)GarminIcons.Busca_MLR_ID(w.GetSubString(TBaliza::TXT_SIMBOLO));
  nombre += Campo_Texto_NMEA(w.GetSubString(TBaliza::TXT_DESCRIPCION)).c_str();
  Anyade_Campo(nombre.c_str());
}

void TComandaNMEA::Lee_Punt_Track_MLR(TPuntVol& p, int& numero) {
  if (Numero_Palabras() <= 5) Error_Mensaje("NMEA-MLR: Error en el mensaje NMEA WPWPL");
  if (!Lee_Posicion(p.coord, Palabra(1), Palabra(2), Palabra(3), Palabra(4), DATUM_MLR))
    Error_Mensaje("NMEA-MLR:Position syntax Error");
  const std::string t = Palabra(5);
  if (t.size() <= 9) Error_Mensaje("NMEA-MLR:Error en el mensaje WPL: ultima palabra corta");
  // Fields sit at fixed positions and the characters between them are not checked.
  // "TP0012-A-000850-101530-230524" gives number 12, a joined point, height 850 and 10:15:30 on 23
  // May 2024.
  numero = Numero(Trozo(t, 2, 4));
  // Both branches write the bit, so a reused point keeps no stale UNIDO; its other flags are
  // untouched.
  if (t[7] == 'A')
    p.flags_punt.flags |= TFlagsPunt::UNIDO;
  else
    p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  p.SetAltura((float)Numero(Trozo(t, 9, 6)));
  // The time of day and the date close the word; a word cut short leaves the point untimed.
  if (t.size() >= 29) {
    TTemps f(2000 + Numero(Trozo(t, 27, 2)), Numero(Trozo(t, 25, 2)), Numero(Trozo(t, 23, 2)),
             Numero(Trozo(t, 16, 2)), Numero(Trozo(t, 18, 2)), Numero(Trozo(t, 20, 2)));
    p.tiempo = f.Segs1970();
  }
}

void TComandaNMEA::Lee_Ruta_MLR(TRuta& r, const TBalizas& balizas, int& total, int& numero) {
  if (Numero_Palabras() <= 8) Error_Mensaje("NMEA-MLR: Error en el mensaje GPRTE");
  total = std::atoi(Palabra(1));
  numero = std::atoi(Palabra(2));
  DString nombre("RTE");
  // Word 4 "07" names the route "RTE07", from which Numero_Ruta gets 7 back when the route is
  // sent.
  nombre << Palabra(4);
  r.nombre = nombre.c_str();
  // Waypoints are appended without emptying the route, so the messages of a long route can be read
  // into the same r, in order. Palabra gives "" for missing words, and those are skipped.
  for (int i = 5; i <= 9; i++) {
    DString nom(Palabra(i));
    nom.Saca_Espacios_AntesDespues();
    if (nom.strlen() == 0) continue;
    int k = balizas.Busca(nom.c_str());
    // Thrown as not recoverable; waypoints found before this one are already in the route.
    if (k < 0) Error_Mensaje("NMEA-MLR: Baliza de ruta no encontrada", false);
    // The route is handed a fresh copy, not the entry of balizas; nothing here deletes it.
    TBaliza* w = new TBaliza(&r);
    *w = balizas[k];
    r.Anyade(*w);
  }
}

int TComandaNMEA::Mensajes_Ruta_MLR(const TRuta& r) {
  int n = 0;
  for (int i = 0; i < r.balizas.Numero(); i++)
    if (r.balizas.Existe(i)) n++;
  // Rounds up: 11 waypoints give 15 / 5 = 3 messages, 10 give 14 / 5 = 2, and an empty route gives
  // 0.
  return (n + BALIZAS_POR_MENSAJE - 1) / BALIZAS_POR_MENSAJE;
}

void TComandaNMEA::Pon_Ruta_MLR(const TRuta& r, int total, int indice) {
  DString t;
  t << total;
  Anyade_Campo(t);
  t = "";
  // indice counts from 0 but the message number on the wire counts from 1.
  t << indice + 1;
  Anyade_Campo(t);
  Anyade_Campo("C");
  char num[16];
  std::snprintf(num, sizeof num, "%02d", Numero_Ruta(r));
  Anyade_Campo(num);
  int n = 0;
  for (int i = 0; i < r.balizas.Numero(); i++) {
    if (!r.balizas.Existe(i)) continue;
    // n counts existing waypoints, not slots, as Mensajes_Ruta_MLR does, so gaps in the list shift
    // nothing. With indice 1, the waypoints counted 5 to 9 go out.
    if (n >= BALIZAS_POR_MENSAJE * indice && n < BALIZAS_POR_MENSAJE * (indice + 1))
      Anyade_Campo(Nombre_Baliza_Mag(r.balizas[i]));
    n++;
  }
}

void TComandaNMEA::Pon_Punto_MapaMLR(const TPuntoCoord& p, bool primero) {
  Campos_Posicion(*this, p);
  // Only the last letter differs, and it alone marks the start of a new line.
  Anyade_Campo(primero ? "EEEEEEFC" : "EEEEEEFA");
}
