// Real-time position sentences into a fix, the position sentences sent out, and the
// line protocol's choice of which sentences give positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/protocolo_nmea.h"

namespace {

// The sentence framed with its checksum.
std::string Con_Checksum(const std::string& cuerpo) {
  int x = TComandaNMEA_Base::Calcula_Checksum(cuerpo.c_str(), (int)cuerpo.size());
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X", x);
  return "$" + cuerpo + cola;
}

bool Lee_Real(TComandaNMEA& c, const std::string& linea) {
  DString l(linea.c_str());
  TErrorPr e;
  return c.Lee(l, e);
}

class TiempoReal : public ::testing::Test {
 protected:
  void SetUp() override { Carga_Tabla_Datums(); }
  TConfigPuerto puerto{nullptr};
  TDatosGPSActual fix;
};

}  // namespace

TEST_F(TiempoReal, GgaGivesPositionAltitudeSatellitesAndTimeOfDay) {
  TComandaNMEA c;
  ASSERT_TRUE(Lee_Real(c, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"));
  puerto.offset_altura = 10;
  ASSERT_TRUE(c.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0));
  EXPECT_TRUE(fix.tiene_posicion);
  EXPECT_EQ(fix.satelites, 8);
  EXPECT_FLOAT_EQ(fix.hdop, 0.9f);
  EXPECT_NEAR(fix.posicion.Lat(), 48.1173, 1e-6);
  EXPECT_NEAR(fix.posicion.Lon(), 11.516666667, 1e-6);
  EXPECT_NEAR(fix.posicion.altura, 555.4, 1e-3);
  EXPECT_EQ(fix.tiempo.hora, 12);
  EXPECT_EQ(fix.tiempo.minuto, 35);
  EXPECT_FLOAT_EQ(fix.tiempo.segundos, 19);

  puerto.correccion_geoide = true;
  ASSERT_TRUE(c.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0));
  EXPECT_NEAR(fix.posicion.altura, 555.4 - 46.9, 1e-3);

  // Altitude 0.0 means the receiver has none; quality 0 means no position at all.
  TComandaNMEA z;
  ASSERT_TRUE(Lee_Real(z, Con_Checksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,0.0,M,,M,,")));
  ASSERT_TRUE(z.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0));
  EXPECT_TRUE(fix.tiene_posicion);
  EXPECT_FLOAT_EQ(fix.posicion.altura, -9999);
  TComandaNMEA q;
  ASSERT_TRUE(Lee_Real(q, Con_Checksum("GPGGA,123519,4807.038,N,01131.000,E,0,00,,,M,,M,,")));
  ASSERT_TRUE(q.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0));
  EXPECT_FALSE(fix.tiene_posicion);
  // A coordinate without "." is no position.
  TComandaNMEA m;
  ASSERT_TRUE(Lee_Real(m, Con_Checksum("GPGGA,123519,4807,N,01131.000,E,1,08,0.9,10,M,,M,,")));
  EXPECT_FALSE(m.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0));
}

TEST_F(TiempoReal, RmcGivesDateSpeedAndHonoursTheSatelliteMinimum) {
  const std::string rmc =
      Con_Checksum("GPRMC,225446.25,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E");
  TComandaNMEA c;
  ASSERT_TRUE(Lee_Real(c, rmc));
  // No GGA before: the count is unknown and a minimum of 4 refuses the position.
  ASSERT_TRUE(c.Lee_Punt_Tiempo_Real_RMC(fix, puerto, 4));
  EXPECT_FALSE(fix.tiene_posicion);
  fix.satelites = 5;
  ASSERT_TRUE(c.Lee_Punt_Tiempo_Real_RMC(fix, puerto, 4));
  EXPECT_TRUE(fix.tiene_posicion);
  EXPECT_NEAR(fix.posicion.Lat(), 49.274167, 1e-6);
  EXPECT_NEAR(fix.posicion.Lon(), -123.185333, 1e-6);
  EXPECT_FLOAT_EQ(fix.posicion.altura, -9999);
  EXPECT_EQ(fix.tiempo.anyo, 2094);  // two-digit years are 2000 + yy
  EXPECT_EQ(fix.tiempo.mes, 11);
  EXPECT_EQ(fix.tiempo.dia, 19);
  EXPECT_NEAR(fix.tiempo.segundos, 46.25, 1e-4);
  EXPECT_NEAR(fix.velocidad, 0.5 * 1852 / 3600, 1e-5);
  EXPECT_NEAR(fix.rumbo, 54.7 * M_PI / 180, 1e-5);
  EXPECT_NEAR(fix.rumbo_variacion, (54.7 + 20.3) * M_PI / 180, 1e-5);
}

TEST_F(TiempoReal, TimesAndPositionSentencesGoOutAsWritten) {
  struct Case {
    int h, m;
    double s;
    const char* texto;
  };
  const Case cases[] = {{12, 35, 19, "123519.000"}, {12, 5, 5.5, "120505.500"}, {0, 0, 59.9999, "000059.999"}};
  for (const Case& k : cases) {
    TTemps t(2024, 1, 1, k.h, k.m, k.s);
    DString out;
    TComandaNMEA::Pon_Hora(t, out);
    EXPECT_STREQ(out.c_str(), k.texto);
  }

  fix.posicion = TPuntoGrados(-10.9999999, 48.1173, 545.44f);
  fix.tiempo = TTempsUTC(2024, 5, 6, 10, 0, 7);
  fix.velocidad = 1852.0f / 3600;
  fix.rumbo = (float)(M_PI / 2);
  TComandaNMEA gga;
  gga.Pon_Punt_Tiempo_Real("GGA", fix, 3);
  DString s;
  gga.Forma_Str_Enviar(s);
  // A count below 0 goes out as 5; minutes that round to 60 carry a degree.
  EXPECT_EQ(std::string(s.c_str()),
            Con_Checksum("GPGGA,100007.000,4807.038,N,01100.000,W,1,5,0,545.4,M,0,M,0,0") + "\r\n");
  TComandaNMEA rmc;
  rmc.Pon_Punt_Tiempo_Real("RMC", fix, 4);
  rmc.Forma_Str_Enviar(s);
  EXPECT_EQ(std::string(s.c_str()),
            Con_Checksum("GPRMC,100007.000,A,4807.0380,N,01100.0000,W,1.0,90.0,060524,000.0,E") +
                "\r\n");
  // Read back, the sentences give the fix they were made of.
  TDatosGPSActual otro;
  TComandaNMEA l;
  ASSERT_TRUE(Lee_Real(l, s.c_str()));
  ASSERT_TRUE(l.Lee_Punt_Tiempo_Real_RMC(otro, puerto, 0));
  EXPECT_NEAR(otro.tiempo.Segs1970(), fix.tiempo.Segs1970(), 1e-3);
}

TEST_F(TiempoReal, LineProtocolPicksThePositionSentences) {
  TProtocoloNMEA p;
  p.usa_checksum = true;
  p.min_satelites = 0;
  int otras = 0;
  DString ultima;
  auto trata = [&](const std::string& linea, TErrorPr& e) {
    DString l(linea.c_str());
    return p.Trata_Sentencia_NMEA(l, fix, otras, ultima, puerto, e);
  };
  TErrorPr e;
  const std::string gga = Con_Checksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  const std::string gll = Con_Checksum("GPGLL,4916.45,N,12311.12,W,225444,A");
  const std::string rmc = Con_Checksum("GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E");

  // GLL gives positions only until the first GGA or RMC.
  EXPECT_TRUE(trata(gll, e));
  EXPECT_NEAR(fix.posicion.Lat(), 49.274167, 1e-6);
  EXPECT_TRUE(trata(gga, e));
  EXPECT_FALSE(trata(gll, e));
  EXPECT_EQ(otras, 1);

  // A DBT depth replaces the altitude of every later report.
  EXPECT_FALSE(trata(Con_Checksum("SDDBT,41,f,12.5,M,6.8,F"), e));
  EXPECT_TRUE(trata(gga, e));
  EXPECT_NEAR(fix.posicion.altura, 41 * 0.3048, 1e-4);
  p.estado.profundidad = -1;

  // Only the preferred sentence gives positions.
  p.sentencia_preferida = "RMC";
  otras = 0;
  EXPECT_FALSE(trata(gga, e));
  EXPECT_EQ(otras, 1);
  EXPECT_TRUE(trata(rmc, e));
  p.sentencia_preferida = "";

  // Checksums: a missing one drops the sentence while they are checked.
  EXPECT_FALSE(trata("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", e));
  EXPECT_FALSE(e.Hay_Error());
  p.usa_checksum = false;
  EXPECT_TRUE(trata("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", e));

  // Three GSV of one group make the satellite view once.
  const std::string gsv[] = {Con_Checksum("GPGSV,3,1,11,03,03,111,00"),
                             Con_Checksum("GPGSV,3,2,11,14,25,170,00"),
                             Con_Checksum("GPGSV,3,3,11,22,42,067,42")};
  otras = 0;
  for (const std::string& g : gsv) EXPECT_FALSE(trata(g, e));
  EXPECT_EQ(std::string(fix.vista_satelites.c_str()), "$" + gsv[0].substr(1) + "$" +
                                                          gsv[1].substr(1) + "$" + gsv[2].substr(1));
  // A line that is no sentence is an error.
  EXPECT_FALSE(trata("GPGGA,123519", e));
  EXPECT_STREQ(e.mensaje.c_str(), "Wrong NMEA message. ($ symbol not found)");
}

// A GGA takes the date the fix has, the next day's once its time of day passes midnight.
TEST_F(TiempoReal, AGgaKeepsTheLastDateAndPassesMidnight) {
  fix.tiempo = TTempsUTC(2024, 11, 19, 23, 59, 58);
  struct Caso {
    const char* hora;
    TTempsUTC esperado;
  } casos[] = {{"235959", TTempsUTC(2024, 11, 19, 23, 59, 59)},
               {"000001", TTempsUTC(2024, 11, 20, 0, 0, 1)},
               {"000002", TTempsUTC(2024, 11, 20, 0, 0, 2)},
               {"000001", TTempsUTC(2024, 11, 20, 0, 0, 1)}};  // a step back is no new day
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.hora);
    TComandaNMEA c;
    ASSERT_TRUE(Lee_Real(c, Con_Checksum(std::string("GPGGA,") + k.hora + ",4807.038,N,01131.000,E,1,08,0.9,5,M,,M,,")));
    ASSERT_TRUE(c.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0));
    EXPECT_EQ(fix.tiempo.Segs1970(), k.esperado.Segs1970());
  }
}

TEST_F(TiempoReal, ExtendedGgaReadAndWritten) {
  // Heights in feet add up as whole numbers; speed in knots, course in degrees.
  TComandaNMEA c;
  ASSERT_TRUE(Lee_Real(c, Con_Checksum("GPGGAM,101010,4807.038,N,01131.000,E,1,07,1.2,1000.7,F,10,F,,,"
                                  "10.0,270.0,ALFA,EV1,,AUX")));
  ASSERT_TRUE(c.Lee_Punt_Tiempo_Real_GGAM(fix, puerto));
  EXPECT_TRUE(fix.tiene_posicion);
  EXPECT_EQ(fix.estado, 1);
  EXPECT_EQ(fix.satelites, 7);
  EXPECT_NEAR(fix.posicion.altura, 1010 * 0.3048, 1e-3);
  EXPECT_NEAR(fix.velocidad, 10 * 1852.0 / 3600, 1e-4);
  EXPECT_NEAR(fix.rumbo, 1.5 * M_PI, 1e-5);
  EXPECT_STREQ(fix.identidad.c_str(), "ALFA");
  EXPECT_STREQ(fix.texto_evento.c_str(), "EV1");
  EXPECT_STREQ(fix.texto_auxiliar.c_str(), "AUX");
  // A wrong checksum refuses it while checksums are checked (the default).
  TComandaNMEA m;
  ASSERT_TRUE(Lee_Real(m, "$GPGGAM,101010,4807.038,N,01131.000,E,1,07,1.2,1000,M,0,M,,*00"));
  EXPECT_FALSE(m.Lee_Punt_Tiempo_Real_GGAM(fix, puerto));

  // Built: a speed not available goes out as -1, the identity last.
  TDatosGPSActual f;
  f.posicion = TPuntoGrados(11.5, 48.25, 500.0f);
  f.tiempo = TTempsUTC(2024, 5, 6, 10, 0, 7);
  f.satelites = -1;
  f.rumbo = (float)M_PI;
  f.identidad = "MOVIL, 1";
  TComandaNMEA g;
  g.Pon_Punt_Tiempo_Real("GGAM", f, 3);
  DString s;
  g.Forma_Str_Enviar(s);
  EXPECT_EQ(std::string(s.c_str()),
            Con_Checksum("GPGGAM,100007.000,4815.000,N,01130.000,E,1,5,0,500.0,M,0,M,0,0,-1,180.0,"
                         "MOVIL  1") + "\r\n");
}

TEST_F(TiempoReal, CompanionSentencesFillTheirValues) {
  struct Case {
    const char* cuerpo;
    double esperado;
  };
  // Depth: whole units, feet converted.
  const Case sondas[] = {{"SDDBT,41,f,12.5,M,6.8,F", 41 * 0.3048}, {"SDDBT,12,M,,,", 12}};
  for (const Case& k : sondas) {
    TComandaNMEA c;
    ASSERT_TRUE(Lee_Real(c, Con_Checksum(k.cuerpo)));
    double p = -1;
    ASSERT_TRUE(c.Lee_Punto_Sonda_DBT(p));
    EXPECT_NEAR(p, k.esperado, 1e-6) << k.cuerpo;
  }
  // Relative wind: left angles are measured the other way round.
  const Case vientos[] = {{"IIVWR,30,R,10,N,,,,", 30}, {"IIVWR,30,L,10,N,,,,", 330}};
  for (const Case& k : vientos) {
    TComandaNMEA c;
    ASSERT_TRUE(Lee_Real(c, Con_Checksum(k.cuerpo)));
    float v, a;
    ASSERT_TRUE(c.Lee_Relative_Wind(v, a));
    EXPECT_NEAR(a * 180 / M_PI, k.esperado, 1e-3);
    EXPECT_NEAR(v, 10 * 1852.0 / 3600, 1e-4);
  }
  // Pressure altitude of the instrument sentence, in pascal.
  const Case presiones[] = {{"D,12,101325,,,,,,,,,,,", -1}, {"D,12,90000,,,,,,,,,,,", 988}};
  for (const Case& k : presiones) {
    TComandaNMEA c;
    ASSERT_TRUE(Lee_Real(c, Con_Checksum(k.cuerpo)));
    TDatosGPSActual f;
    ASSERT_TRUE(c.Lee_Datos_Difigly_D(f));
    EXPECT_TRUE(f.hay_altura_baro);
    EXPECT_NEAR(f.altura_baro, k.esperado, 1.5);
    EXPECT_NEAR(f.velocidad_vertical, 1.2, 1e-6);
    EXPECT_FALSE(f.hay_temperatura_aire);
  }
  TComandaNMEA t;
  ASSERT_TRUE(Lee_Real(t, "$CATUA,12,ab"));
  ASSERT_TRUE(t.Lee_Datos_CATUA(fix));
  EXPECT_STREQ(fix.texto_sensores.c_str(), "Campo0=12;Campo1=ab;");
  TComandaNMEA w;
  ASSERT_TRUE(Lee_Real(w, Con_Checksum("YXMTW,17.5,C")));
  float temp;
  ASSERT_TRUE(w.Lee_Water_Temperature(temp));
  EXPECT_NEAR(temp, 290.65, 1e-3);
}

TEST_F(TiempoReal, DispatcherGathersSatellitesAndHonoursThePreferredSentence) {
  const std::string gsv1 = Con_Checksum("GPGSV,2,1,08,01,40,083,46");
  const std::string gsv2 = Con_Checksum("GPGSV,2,2,08,12,07,344,39");
  TComandaNMEA a, b;
  ASSERT_TRUE(Lee_Real(a, gsv1));
  ASSERT_TRUE(Lee_Real(b, gsv2));
  fix.vista_satelites = "$old";
  EXPECT_FALSE(a.Lee_Posicion_NMEA(fix, puerto, "GGA"));
  EXPECT_FALSE(b.Lee_Posicion_NMEA(fix, puerto, "GSV"));
  EXPECT_EQ(std::string(fix.vista_satelites.c_str()), gsv1 + gsv2);

  TComandaNMEA gga;
  ASSERT_TRUE(Lee_Real(gga, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"));
  EXPECT_TRUE(gga.Lee_Posicion_NMEA(fix, puerto, ""));
  Ajuste_Set_Str("TiempoReal", "Comanda_NMEA_MovingMap", "RMC");
  EXPECT_FALSE(gga.Lee_Posicion_NMEA(fix, puerto, ""));
  Ajuste_Set_Str("TiempoReal", "Comanda_NMEA_MovingMap", "");
}
