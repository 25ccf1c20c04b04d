// The waypoint sentence of the "PBR" flight instruments (PBRWPR), in datum 0.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/comanda_nmea_textos.h"

namespace {

const int DATUM_PBR = 0;
const size_t LARGO_NOMBRE = 17;

}  // namespace

void TComandaNMEA::Lee_Baliza_Galileo(TBaliza& w) {
  if (Numero_Palabras() <= 5) Error_Mensaje("NMEA-Varnoo: Error in message WPR");
  if (!Lee_Posicion(w.posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), DATUM_PBR))
    Error_Mensaje("NMEA-Varnoo: Position syntax Error");
  w.SetSubString(TBaliza::TXT_NOMBRE, Palabra(5));
  if (Numero_Palabras() > 6) w.SetSubString(TBaliza::TXT_DESCRIPCION, Palabra(6));
  // Whole metres; a number no instrument could hold reads as no altitude.
  const double a = Numero_Palabras() >= 8 ? std::atof(Palabra(7)) : -9999;
  w.posicion.altura = std::fabs(a) < 1e6 ? (float)std::trunc(a) : -9999.0f;
}

void TComandaNMEA::Set_Nom_CurtLlarg(DString& nombre, const TBaliza& w) {
  const char* nom = w.GetSubString(TBaliza::TXT_NOMBRE);
  const char* desc = w.GetSubString(TBaliza::TXT_DESCRIPCION);
  switch (Config.balizas.Mode_Sending_Names.Get()) {
    case 1: nombre = nom; break;
    case 2: nombre = desc; break;
    default:
      nombre = nom;
      nombre << " " << desc;
      break;
  }
}

void TComandaNMEA::Pon_Baliza_Galileo(const TBaliza& w) {
  DString lat, hlat, lon, hlon;
  Pon_Posicion(w.posicion, lat, hlat, lon, hlon, DATUM_PBR, 3);
  Anyade_Campo(lat);
  Anyade_Campo(hlat);
  Anyade_Campo(lon);
  Anyade_Campo(hlon);
  Anyade_Campo("");
  DString n;
  Set_Nom_CurtLlarg(n, w);
  // Bytes above 127 go, and so do the characters that would split the sentence; the
  // instrument takes a fixed-width name.
  std::string nombre;
  for (const char* p = n.c_str(); *p; p++) {
    unsigned char c = (unsigned char)*p;
    if (c >= 128) continue;
    nombre += (c == ',' || c == '*' || c == '$' || c < 32) ? ' ' : (char)c;
  }
  nombre.resize(LARGO_NOMBRE, ' ');
  Anyade_Campo(nombre.c_str());
  char alt[16];
  const float a = w.posicion.altura;
  std::snprintf(alt, sizeof alt, "%04d", a < 0 || !(a < 1e6f) ? 0 : (int)a);
  Anyade_Campo(alt);
}
