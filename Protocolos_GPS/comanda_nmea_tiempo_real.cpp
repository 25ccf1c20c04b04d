// The real-time position sentences (GGA, RMC, GLL and their companions) into a fix, and the
// position sentences sent out (GPGGA, GPRMC).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"

namespace {

const double kNudo = 1852.0 / 3600.0;  // m/s
const double kGradoRad = 0.017453292;
const double kPi = 3.14159265358979323846;

// Two digits at t, or -1 when they are not both there.
int Dos_Digitos(const char* t) {
  if (t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9') return -1;
  return (t[0] - '0') * 10 + (t[1] - '0');
}

int Min_Satelites(int dado) {
  return dado >= 0 ? dado : Ajuste_Int("TiempoReal", "MINSatellitesPosition", 0);
}

void Marca_Sin_Altura(TDatosGPSActual& fix) { fix.posicion.altura = -9999; }

}  // namespace

// --- times

void TComandaNMEA::Lee_Hora(TTemps& t, const char* hhmmss, const char* ddmmyy) {
  if (!hhmmss || !*hhmmss) {
    TTempsUTC ahora;
    ahora.Set_Ahora();
    t = ahora;
    return;
  }
  size_t n = std::strlen(hhmmss);
  // A field too short or not numeric leaves what it cannot give: a broken time of day must
  // not become a far-off instant.
  if (n >= 2 && Dos_Digitos(hhmmss) >= 0 && Dos_Digitos(hhmmss) < 24) t.hora = Dos_Digitos(hhmmss);
  if (n >= 4 && Dos_Digitos(hhmmss + 2) >= 0 && Dos_Digitos(hhmmss + 2) < 60)
    t.minuto = Dos_Digitos(hhmmss + 2);
  if (n > 4) {
    double s = std::atof(hhmmss + 4);
    if (s >= 0 && s < 61) t.segundos = (float)s;
  }
  if (ddmmyy && std::strlen(ddmmyy) >= 6) {
    int d = Dos_Digitos(ddmmyy), m = Dos_Digitos(ddmmyy + 2);
    int a = std::atoi(ddmmyy + 4);
    if (d >= 1 && d <= 31 && m >= 1 && m <= 12 && a >= 0 && a < 100) {
      t.dia = d;
      t.mes = m;
      t.anyo = 2000 + a;
    }
  }
}

void TComandaNMEA::Pon_Hora(const TTemps& t, DString& salida) {
  double s = t.segundos;
  if (!(s >= 0)) s = 0;
  if (s > 59.999) s = 59.999;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d%06.3f", t.hora, t.minuto, s);
  salida = buf;
}

// --- readers

bool TComandaNMEA::Lee_Punt_Tiempo_Real_GGA(TDatosGPSActual& fix, const TConfigPuerto& puerto,
                                            int min_satelites) {
  if (Numero_Palabras() < 7) return false;
  if (fix.tiempo.Es_NULL()) fix.tiempo.Set_Ahora();
  fix.texto_sentencia = texto;
  Lee_Hora(fix.tiempo, Palabra(1), nullptr);
  fix.tiene_posicion = std::strcmp(Palabra(6), "0") != 0;
  fix.diferencial = std::strcmp(Palabra(6), "2") == 0;
  if (Numero_Palabras() >= 8) {
    fix.satelites = std::atoi(Palabra(7));
    int minimo = Min_Satelites(min_satelites);
    if (fix.tiene_posicion && minimo > 0) fix.tiene_posicion = fix.satelites >= minimo;
  }
  if (!fix.tiene_posicion || std::strlen(Palabra(2)) <= 2) {
    fix.tiene_posicion = false;
    return true;
  }
  if (!Lee_Posicion(fix.posicion, Palabra(2), Palabra(3), Palabra(4), Palabra(5), puerto.datum))
    return false;
  fix.identidad = "";
  Marca_Sin_Altura(fix);
  if (Numero_Palabras() >= 11) {
    fix.hdop = (float)std::atof(Palabra(8));
    double alt = std::atof(Palabra(9));
    if (std::fabs(alt) >= 0.001 && std::fabs(alt) < 1e6) {
      double sep = std::atof(Palabra(11));
      if (!(std::fabs(sep) < 1e6)) sep = 0;
      const char* unidad = Palabra(10);
      if (unidad[0] == 'F' || unidad[0] == 'f') {
        alt *= 0.3048;
        sep *= 0.3048;
      }
      alt += puerto.offset_altura;
      // Without a geoid model here, only a separation the receiver gives corrects the height.
      if (puerto.correccion_geoide) alt -= sep;
      fix.posicion.altura = (float)alt;
    }
  }
  fix.tiene_posicion = true;
  return true;
}

bool TComandaNMEA::Lee_Punt_Tiempo_Real_RMC(TDatosGPSActual& fix, const TConfigPuerto& puerto,
                                            int min_satelites) {
  if (Numero_Palabras() < 7) return false;
  fix.texto_sentencia = texto;
  const char* fecha = nullptr;
  if (Numero_Palabras() < 10)
    fix.tiempo.Set_Ahora();
  else
    fecha = Palabra(9);
  Lee_Hora(fix.tiempo, Palabra(1), fecha);
  fix.tiene_posicion = std::strcmp(Palabra(2), "A") == 0;
  int minimo = Min_Satelites(min_satelites);
  if (fix.tiene_posicion && minimo > 0) fix.tiene_posicion = fix.satelites >= minimo;
  if (fix.tiene_posicion && std::strlen(Palabra(3)) >= 3) {
    if (!Lee_Posicion(fix.posicion, Palabra(3), Palabra(4), Palabra(5), Palabra(6), puerto.datum))
      return false;
    Marca_Sin_Altura(fix);
    fix.tiene_posicion = true;
  } else {
    fix.tiene_posicion = false;
  }
  if (Numero_Palabras() > 7) fix.velocidad = (float)(std::atof(Palabra(7)) * kNudo);
  if (Numero_Palabras() > 8) fix.rumbo = (float)(std::atof(Palabra(8)) * kPi / 180);
  if (Numero_Palabras() >= 12) {
    double v = std::atof(Palabra(10)) * kPi / 180;
    if (Palabra(11)[0] == 'W' || Palabra(11)[0] == 'w') v = -v;
    fix.rumbo_variacion = (float)(fix.rumbo + v);
  } else {
    fix.rumbo_variacion = -1;
  }
  return true;
}

bool TComandaNMEA::Lee_Punt_Tiempo_Real_GLL(TDatosGPSActual& fix, const TConfigPuerto& puerto) {
  if (Numero_Palabras() < 5) return false;
  fix.texto_sentencia = texto;
  if (Numero_Palabras() > 6) fix.tiene_posicion = Palabra(6)[0] == 'A' || Palabra(6)[0] == 'a';
  bool ok = true;
  if (fix.tiene_posicion && std::strlen(Palabra(1)) > 2) {
    if (Lee_Posicion(fix.posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), puerto.datum)) {
      Marca_Sin_Altura(fix);
      fix.tiene_posicion = true;
    } else {
      ok = false;
    }
  } else {
    fix.tiene_posicion = false;
  }
  fix.tiempo.Set_Ahora();
  fix.tiempo_valido = false;
  if (Numero_Palabras() > 5 && Palabra(5)[0]) {
    Lee_Hora(fix.tiempo, Palabra(5), nullptr);
    fix.tiempo_valido = true;
  }
  return ok;
}

bool TComandaNMEA::Lee_Velocidad_Rumbo_Real_VTG(float& velocidad, float& rumbo) {
  if (Numero_Palabras() < 7) return false;
  velocidad = (float)(std::atof(Palabra(5)) * kNudo);
  rumbo = (float)(std::atof(Palabra(1)) * kGradoRad);
  return true;
}

bool TComandaNMEA::Lee_Rumbo_Aparente_HDT(float& rumbo) {
  if (Numero_Palabras() < 3) return false;
  rumbo = (float)(std::atof(Palabra(1)) * kGradoRad);
  return true;
}

bool TComandaNMEA::Lee_Punto_Sonda_DBT(double& profundidad) {
  if (Numero_Palabras() < 3) return false;
  profundidad = std::atoi(Palabra(1));
  if (Palabra(2)[0] == 'f' || Palabra(2)[0] == 'F') profundidad *= 0.3048;
  return true;
}

// --- output

void TComandaNMEA::Pon_Punt_Tiempo_Real(const char* tipo, const TDatosGPSActual& fix,
                                        int decimales) {
  bool rmc = tipo && std::strcmp(tipo, "RMC") == 0;
  DString hora, lat, hlat, lon, hlon;
  Pon_Hora(fix.tiempo, hora);
  Pon_Posicion(fix.posicion, lat, hlat, lon, hlon, -1, decimales);
  char buf[64];
  if (rmc) {
    Anyade_Campo("GPRMC");
    Anyade_Campo(hora);
    Anyade_Campo("A");
    Anyade_Campo(lat);
    Anyade_Campo(hlat);
    Anyade_Campo(lon);
    Anyade_Campo(hlon);
    std::snprintf(buf, sizeof buf, "%03.1f", fix.velocidad / kNudo);
    Anyade_Campo(buf);
    std::snprintf(buf, sizeof buf, "%03.1f", fix.rumbo * 180 / kPi);
    Anyade_Campo(buf);
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", fix.tiempo.dia, fix.tiempo.mes,
                  ((fix.tiempo.anyo % 100) + 100) % 100);
    Anyade_Campo(buf);
    Anyade_Campo("000.0");
    Anyade_Campo("E");
    return;
  }
  Anyade_Campo("GPGGA");
  Anyade_Campo(hora);
  Anyade_Campo(lat);
  Anyade_Campo(hlat);
  Anyade_Campo(lon);
  Anyade_Campo(hlon);
  Anyade_Campo("1");
  std::snprintf(buf, sizeof buf, "%d", fix.satelites < 0 ? 5 : fix.satelites);
  Anyade_Campo(buf);
  Anyade_Campo("0");
  // A fix without altitude leaves the field empty: a reader takes that as no altitude, where
  // the marker value would read as a place 10 km under the sea.
  // Files written with finer minutes keep centimetres too; receivers get decimetres.
  if (fix.posicion.altura > -999 && std::fabs(fix.posicion.altura) < 1e6)
    std::snprintf(buf, sizeof buf, decimales > 3 ? "%.2f" : "%.1f", fix.posicion.altura);
  else
    buf[0] = 0;
  Anyade_Campo(buf);
  Anyade_Campo("M");
  Anyade_Campo("0");
  Anyade_Campo("M");
  Anyade_Campo("0");
  Anyade_Campo("0");
}
