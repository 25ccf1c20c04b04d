// The real-time position sentences (GGA, RMC, GLL and their companions) into a fix, and the
// position sentences sent out (GPGGA, GPRMC).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/geoide.h"
#include "MotorVarno/balizas/baliza.h"
#include "Protocolos_GPS/comanda_nmea_textos.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"

namespace {

const double kNudo = 1852.0 / 3600.0;  // m/s
const double kGradoRad = 0.017453292;
const double kPi = 3.14159265358979323846;

// Two digits at t, or -1 when they are not both there.
int Dos_Digitos_Real(const char* t) {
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
  if (n >= 2 && Dos_Digitos_Real(hhmmss) >= 0 && Dos_Digitos_Real(hhmmss) < 24) t.hora = Dos_Digitos_Real(hhmmss);
  if (n >= 4 && Dos_Digitos_Real(hhmmss + 2) >= 0 && Dos_Digitos_Real(hhmmss + 2) < 60)
    t.minuto = Dos_Digitos_Real(hhmmss + 2);
  if (n > 4) {
    double s = std::atof(hhmmss + 4);
    if (s >= 0 && s < 61) t.segundos = (float)s;
  }
  if (ddmmyy && std::strlen(ddmmyy) >= 6) {
    int d = Dos_Digitos_Real(ddmmyy), m = Dos_Digitos_Real(ddmmyy + 2);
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
  const bool sin_hora = fix.tiempo.Es_NULL();
  if (sin_hora) fix.tiempo.Set_Ahora();
  const double antes = fix.tiempo.Segs1970();
  fix.texto_sentencia = texto;
  Lee_Hora(fix.tiempo, Palabra(1), nullptr);
  // The date stays the last one known; past midnight the time of day starts the next day.
  if (!sin_hora && fix.tiempo.Segs1970() < antes - 43200) fix.tiempo.SetSegs1970(fix.tiempo.Segs1970() + 86400);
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
      if (puerto.correccion_geoide) {
        // A receiver that gives no separation gets the built-in model's.
        if (std::fabs(sep) < 0.001) sep = Calcula_Altura_Geoide(fix.posicion);
        alt -= sep;
      }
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

bool TComandaNMEA::Lee_Punt_Tiempo_Real_GGAM(TDatosGPSActual& fix, const TConfigPuerto& puerto) {
  if (Numero_Palabras() < 13) return false;
  if (!checksum_ok && Ajuste_Bool("TiempoReal", "Use_Checksum_NMEA", true)) return false;
  fix.tiempo.Set_Ahora();
  fix.texto_sentencia = texto;
  Lee_Hora(fix.tiempo, Palabra(1), nullptr);
  fix.estado = 1;
  fix.tiene_posicion = std::strcmp(Palabra(6), "0") != 0;
  fix.satelites = std::atoi(Palabra(7));
  if (!fix.tiene_posicion || std::strlen(Palabra(2)) <= 2) {
    fix.tiene_posicion = false;
    fix.velocidad = -1;
    fix.rumbo = -1;
    return true;
  }
  if (!Lee_Posicion(fix.posicion, Palabra(2), Palabra(3), Palabra(4), Palabra(5), puerto.datum))
    return false;
  fix.hdop = (float)std::atof(Palabra(8));
  double alt = Lee_Altura4(Palabra(9), Palabra(10), Palabra(11), Palabra(12));
  fix.posicion.altura = std::fabs(alt) < 1e6 ? (float)alt : -9999.0f;
  fix.tiene_posicion = true;
  auto hay = [&](int i) { return Numero_Palabras() > i && Palabra(i)[0]; };
  if (hay(15)) fix.velocidad = (float)(std::atof(Palabra(15)) * kNudo);
  if (hay(16)) fix.rumbo = (float)(std::atof(Palabra(16)) * kPi / 180);
  if (hay(17)) fix.identidad = Palabra(17);
  if (hay(18)) fix.texto_evento = Palabra(18);
  // Word 19 would set the day number, which means nothing on this platform.
  if (hay(19)) fix.tiempo.Set_Ahora();
  if (hay(20)) fix.texto_auxiliar = Palabra(20);
  return true;
}

double TComandaNMEA::Lee_Altura4(const char* a, const char* ua, const char* b, const char* ub) {
  auto una = [](const char* t, const char* u) {
    double v = (double)std::atoll(t ? t : "");
    if (u && (u[0] == 'F' || u[0] == 'f')) v *= 0.3048;
    return v;
  };
  return una(a, ua) + una(b, ub);
}

bool TComandaNMEA::Lee_Comanda_WPL(TPuntoCoord& p, DString& nombre, const TConfigPuerto& puerto) {
  if (Numero_Palabras() < 6) return false;
  if (!Lee_Posicion(p, Palabra(1), Palabra(2), Palabra(3), Palabra(4), puerto.datum)) return false;
  nombre = Palabra(5);
  return true;
}

void TComandaNMEA::Lee_Punt_Tiempo_Real_WPL(TDatosGPSActual& fix, const TConfigPuerto& puerto) {
  bool ok = Lee_Comanda_WPL(fix.posicion, fix.identidad, puerto);
  fix.tiempo.Set_Ahora();
  fix.tiene_posicion = ok;
}

bool TComandaNMEA::Lee_Corredera(float& v) {
  if (Numero_Palabras() < 7) return false;
  v = (float)(std::atof(Palabra(5)) * kNudo);
  return true;
}

bool TComandaNMEA::Lee_Water_Temperature(float& t) {
  if (Numero_Palabras() < 3) return false;
  t = (float)(std::atof(Palabra(1)) + 273.15);
  return true;
}

bool TComandaNMEA::Lee_Relative_Wind(float& v, float& angulo) {
  if (Numero_Palabras() < 5) return false;
  double a = std::atof(Palabra(1)) * kGradoRad;
  if (Palabra(2)[0] == 'L') a = -a;
  if (a < 0) a += 6.2831855;
  angulo = (float)a;
  v = (float)(std::atof(Palabra(3)) * kNudo);
  return true;
}

bool TComandaNMEA::Lee_Datos_Difigly_d(TDatosGPSActual& fix) {
  if (Numero_Palabras() < 2) return false;
  fix.hay_velocidad_vertical = Palabra(1)[0] != 0;
  if (fix.hay_velocidad_vertical) fix.velocidad_vertical = (float)(std::atof(Palabra(1)) / 10);
  return fix.hay_velocidad_vertical;
}

namespace {

// Standard-atmosphere altitude of a pressure in hectopascal, as the instruments compute it.
float Altura_Presion(double hpa) {
  float t = (float)((hpa - 260) / 791);
  float h = 3746.0f * t;
  h = (h - 15261) * t;
  h = (h + 26848) * t;
  h = (h - 28086) * t;
  h = (h + 21997) * t;
  h = (h - 19661) * t;
  h = h + 10107;
  if (h > 9999) h = 9999;
  if (h < -300) h = -300;
  return h;
}

}  // namespace

bool TComandaNMEA::Lee_Datos_Difigly_D(TDatosGPSActual& fix) {
  if (Numero_Palabras() < 13) return false;
  auto hay = [&](int i) { return Palabra(i)[0] != 0; };
  auto num = [&](int i) { return std::atof(Palabra(i)); };
  fix.hay_velocidad_vertical = hay(1);
  if (hay(1)) fix.velocidad_vertical = (float)(num(1) / 10);
  fix.hay_altura_baro = hay(2);
  if (hay(2)) fix.altura_baro = Altura_Presion(num(2) / 100);
  fix.sensor_a = (float)num(3);
  fix.hay_sensor_b = hay(4);
  if (hay(4)) fix.sensor_b = (float)num(4);
  fix.hay_temperatura_aire = hay(5);
  if (hay(5)) fix.temperatura_aire = (float)(num(5) + 273.15);
  fix.sensor_c = (float)num(6);
  fix.sensor_d = (float)(num(7) / 3.6);
  fix.sensor_e = (float)num(8);
  fix.hay_viento = hay(9);
  if (hay(9)) {
    fix.viento_velocidad = (float)(num(9) / 3.6);
    fix.viento_direccion = (float)num(10);
  }
  fix.hay_sensor_g = hay(12);
  if (hay(12)) fix.sensor_g = (float)(num(12) / 3.6);
  return true;
}

bool TComandaNMEA::Lee_Datos_VABD(TDatosGPSActual& fix) {
  if (Numero_Palabras() < 13) return false;
  auto num = [&](int i) { return (float)std::atof(Palabra(i)); };
  fix.posicion.altura = num(1);
  fix.altura_baro = num(3);
  fix.velocidad_vertical = num(5);
  fix.sensor_b = num(9);
  fix.temperatura_aire = (float)(std::atof(Palabra(11)) + 273.15);
  if (Numero_Palabras() >= 14) {
    fix.sensor_f = num(13);
    fix.hay_viento = false;
  }
  fix.hay_velocidad_vertical = fix.hay_sensor_b = fix.hay_altura_baro = fix.hay_temperatura_aire =
      true;
  return true;
}

bool TComandaNMEA::Lee_Datos_CATUA(TDatosGPSActual& fix) {
  if (Numero_Palabras() < 2) return false;
  fix.texto_sensores = "";
  for (int i = 1; i < Numero_Palabras(); i++)
    fix.texto_sensores << "Campo" << (i - 1) << "=" << Palabra(i) << ";";
  return true;
}

bool TComandaNMEA::Lee_Posicion_NMEA(TDatosGPSActual& fix, const TConfigPuerto& puerto,
                                     const char* anterior) {
  DString preferida = Ajuste_Str("TiempoReal", "Comanda_NMEA_MovingMap", "");
  auto admite = [&](const char* t) { return preferida.strlen() == 0 || preferida == t; };
  if (tipo == "GGA") return admite("GGA") && Lee_Punt_Tiempo_Real_GGA(fix, puerto);
  if (tipo == "RMC") return admite("RMC") && Lee_Punt_Tiempo_Real_RMC(fix, puerto);
  if (tipo == "GGAM") return Lee_Punt_Tiempo_Real_GGAM(fix, puerto);
  if (tipo == "GSV") {
    if (!anterior || std::strcmp(anterior, "GSV") != 0) fix.vista_satelites = "";
    fix.vista_satelites << "$" << texto;
  } else if (tipo == "GSA") {
    fix.texto_dop = "$";
    fix.texto_dop << texto;
  }
  return false;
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
    // Speed and course not available stay empty rather than go out negative.
    std::snprintf(buf, sizeof buf, "%03.1f", fix.velocidad / kNudo);
    Anyade_Campo(fix.velocidad < 0 ? "" : buf);
    std::snprintf(buf, sizeof buf, "%03.1f", fix.rumbo * 180 / kPi);
    Anyade_Campo(fix.rumbo < 0 ? "" : buf);
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", fix.tiempo.dia, fix.tiempo.mes,
                  ((fix.tiempo.anyo % 100) + 100) % 100);
    Anyade_Campo(buf);
    Anyade_Campo("000.0");
    Anyade_Campo("E");
    return;
  }
  bool ggam = tipo && std::strcmp(tipo, "GGAM") == 0;
  Anyade_Campo(ggam ? "GPGGAM" : "GPGGA");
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
  if (!ggam) return;
  if (fix.velocidad < 0)
    Anyade_Campo("-1");
  else {
    std::snprintf(buf, sizeof buf, "%.1f", fix.velocidad * 3.6);
    Anyade_Campo(buf);
  }
  if (fix.rumbo < 0)
    Anyade_Campo("-1");
  else {
    std::snprintf(buf, sizeof buf, "%.1f", fix.rumbo * 180 / kPi);
    Anyade_Campo(buf);
  }
  Anyade_Campo(Campo_Texto_NMEA(fix.identidad.c_str()));
}

void TComandaNMEA::Pon_Baliza_WPL(const TBaliza& w) {
  DString lat, hlat, lon, hlon;
  Pon_Posicion(w.posicion, lat, hlat, lon, hlon, -1, 3);
  Anyade_Campo(lat);
  Anyade_Campo(hlat);
  Anyade_Campo(lon);
  Anyade_Campo(hlon);
  // A comma or "*" in a name would cut the sentence short.
  Anyade_Campo(Campo_Texto_NMEA(w.nom_curt_GPS(0).c_str()));
}
