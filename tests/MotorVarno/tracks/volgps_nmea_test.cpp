// NMEA and Magellan track logs: what the readers take from the sentences, what the writers
// put out, and the errors of bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/NmeaPrueba.h"
#include "support/TestSupport.h"
#include "tracks_prueba.h"

namespace {

using varno_test::Con_Checksum;
using tracks_prueba::k2020;
using varno_test::ReadFile;
using varno_test::WriteFile;

std::string S(const DString& d) { return d.c_str(); }

int Cuenta(const std::string& texto, const std::string& trozo) {
  int n = 0;
  for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) n++;
  return n;
}

class VolNMEA : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Registra_Codec_NMEA();
  }
  bool Lee(TVolGPS& v, const std::string& nombre, const std::string& texto, DString& error) {
    WriteFile(d.file(nombre), texto);
    return v.LeeEx(TStringNomFitx(d.file(nombre).c_str()), error, nullptr, false, nullptr);
  }
  varno_test::TempDir d;
};

}  // namespace

TEST_F(VolNMEA, ReceiverSentencesBecomeDatedPoints) {
  // A GGA before any date, then RMC and GGA pairs (one altitude below sea level), a
  // Magellan point between them and sentences without position.
  const std::string texto =
      Con_Checksum("GPGGA,095959,4000.000,N,00200.000,E,1,07,1.0,50.0,M,0.0,M,,") +
      Con_Checksum("GPRMC,100000,A,4000.600,N,00200.000,E,10.0,0.0,060524,,") +
      Con_Checksum("GPGGA,100000,4000.600,N,00200.000,E,1,07,1.0,-5.5,M,0.0,M,,") +
      Con_Checksum("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1") +
      Con_Checksum("PMGNTRK,4001.000,N,00200.000,E,00120,M,100005.00,A,,060524") +
      Con_Checksum("GPRMC,100010,A,4001.200,S,00200.300,W,10.0,0.0,060524,,") +
      Con_Checksum("GPGGA,100010,4001.200,S,00200.300,W,1,09,1.0,123.4,M,0.0,M,,");
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, "vuelo.nmea", texto, error)) << S(error);
  // The undated first fix went; the RMC and GGA of one second made one point.
  ASSERT_EQ(v.NumeroPuntos(), 3);
  const double t0 = 1714989600;  // 2024-05-06 10:00:00
  EXPECT_DOUBLE_EQ(v[0].tiempo.segs, t0);
  EXPECT_NEAR(v[0].coord.Lat(), 40.01, 5e-7);
  EXPECT_NEAR(v[0].Altura(), -5.5, 1e-4);
  EXPECT_EQ(v[0].flags_punt.Satelites(), 7);
  EXPECT_TRUE(v[0].flags_punt.flags & TFlagsPunt::VALIDO);
  EXPECT_DOUBLE_EQ(v[1].tiempo.segs, t0 + 5);
  EXPECT_NEAR(v[1].Altura(), 120, 1e-4);
  EXPECT_DOUBLE_EQ(v[2].tiempo.segs, t0 + 10);
  EXPECT_NEAR(v[2].coord.Lat(), -40.02, 5e-7);
  EXPECT_NEAR(v[2].coord.Lon(), -2.005, 5e-7);
  EXPECT_NEAR(v[2].Altura(), 123.4, 1e-4);
  EXPECT_TRUE(v.flags & 0x01);
}

TEST_F(VolNMEA, GgaBeforeTheRmcOfANewDayStaysInOrder) {
  // The GGA of midnight still has the old date in the fix; its RMC brings the new one.
  std::string texto;
  const char* horas[] = {"235958", "235959", "000000", "000001"};
  const char* fechas[] = {"311223", "311223", "010124", "010124"};
  for (int i = 0; i < 4; i++) {
    texto += Con_Checksum(std::string("GPGGA,") + horas[i] + ",4000.000,N,00200.000,E,1,07,1.0,50.0,M,0.0,M,,");
    texto += Con_Checksum(std::string("GPRMC,") + horas[i] + ",A,4000.000,N,00200.000,E,1.0,0.0," + fechas[i] + ",,");
  }
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, "noche.nmea", texto, error)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), 4);
  const double t0 = 1704067198;  // 2023-12-31 23:59:58
  for (int i = 0; i < 4; i++) {
    EXPECT_DOUBLE_EQ(v[i].tiempo.segs, t0 + i) << i;
    EXPECT_NEAR(v[i].Altura(), 50, 1e-4) << i;
  }
}

TEST_F(VolNMEA, BadFilesGiveTheirErrors) {
  struct Case {
    const char* fichero;
    std::string texto;
    const char* error;
  };
  const Case cases[] = {
      {"a.nmea", Con_Checksum("GPGGA,100000,4000.600,N,00200.000,E,1,07,1.0,5,M,0,M,,") + "basura\r\n",
       "Wrong NMEA message. ($ symbol not found): basura (line 2)"},
      // Bytes of no log: shown as marks, with the line they stand on.
      {"x.nmea", "\xe0\x17G\x01" "abc\r\n", "Wrong NMEA message. ($ symbol not found): ???G?abc (line 1)"},
      {"b.nmea", "$GPGGA,100000*4\r\n", "Error in NMEA message in checksum section"},
      {"c.log", Con_Checksum("PMGNTRK,4000.000,N"), "Error reading Magellan log file."},
      {"d.log", Con_Checksum("PMGNTRK,4000,N,00200.000,E,00120,M,100005.00,A,,060524"),
       "Error reading Magellan log file."},
      {"e.log", Con_Checksum("PMGNWPL,4000.000,N,00200.000,E,0,M,A,,a"),
       "There are no track points in this Magellan log file"},
  };
  for (const Case& c : cases) {
    TVolGPS v(nullptr);
    DString error;
    EXPECT_FALSE(Lee(v, c.fichero, c.texto, error)) << c.fichero;
    EXPECT_EQ(S(error).substr(0, std::string(c.error).size()), c.error) << c.fichero;
  }
  TVolGPS v(nullptr);
  DString error;
  EXPECT_FALSE(v.LeeEx(TStringNomFitx(d.file("no-esta.nmea").c_str()), error, nullptr, false, nullptr));
  EXPECT_NE(S(error).find("no-esta.nmea"), std::string::npos) << S(error);
}

TEST_F(VolNMEA, EveryPointIsAFixTheLastOneIncludedWithItsOwnSatellites) {
  // One hour, a point a minute: one pair of sentences per point, the arrival included.
  TVolGPS hora(nullptr);
  tracks_prueba::Llena(hora, tracks_prueba::Camino(k2020, {{60, 100, 60, 1}}));
  const int n = hora.NumeroPuntos();
  ASSERT_GT(n, 2);
  hora[0].flags_punt.Set_Satelites(9);
  DString error;
  ASSERT_TRUE(hora.GravateComo(TStringNomFitx(d.file("hora.nmea").c_str()), error, nullptr, nullptr))
      << S(error);
  std::string texto = ReadFile(d.file("hora.nmea"));
  EXPECT_EQ(Cuenta(texto, "$GPGGA,"), n);
  EXPECT_EQ(Cuenta(texto, "$GPRMC,"), n);
  EXPECT_NE(texto.find("$GPGGA,000000.000,"), std::string::npos);
  EXPECT_NE(texto.find("$GPGGA,010000.000,"), std::string::npos);
  EXPECT_STREQ(hora.nombre.extension().c_str(), "");  // the track keeps its name
  // The first point's own count; a point without one gets the writer's default.
  EXPECT_NE(texto.find(",1,9,0,"), std::string::npos) << texto.substr(0, 200);
  EXPECT_EQ(Cuenta(texto, ",1,5,0,"), n - 1);

  // Read back: the same points at the same times.
  TVolGPS leido(nullptr);
  ASSERT_TRUE(leido.LeeEx(TStringNomFitx(d.file("hora.nmea").c_str()), error, nullptr, false, nullptr))
      << S(error);
  ASSERT_EQ(leido.NumeroPuntos(), n);
  for (int i : {0, n / 2, n - 1}) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(leido[i].tiempo.segs, hora[i].tiempo.segs);
    EXPECT_NEAR(leido[i].coord.Lat(), hora[i].coord.Lat(), 5e-7);
    EXPECT_NEAR(leido[i].Altura(), hora[i].Altura(), 0.051);
  }
  EXPECT_EQ(leido[0].flags_punt.Satelites(), 9);

  // Three days, a point an hour: one pair of sentences per point.
  TVolGPS dias(nullptr);
  tracks_prueba::Llena(dias, tracks_prueba::Camino(k2020, {{72, 1000, 3600}}));
  ASSERT_TRUE(dias.Guarda_NMEA(TStringNomFitx(d.file("dias.nmea").c_str()), error)) << S(error);
  texto = ReadFile(d.file("dias.nmea"));
  EXPECT_EQ(Cuenta(texto, "$GPGGA,"), 73);
  EXPECT_EQ(Cuenta(texto, "$GPRMC,"), 73);

  // A single fix has no second to resample: it is written as it is.
  TVolGPS uno(nullptr);
  tracks_prueba::Llena(uno, {{40, 2, 100, k2020}});
  ASSERT_TRUE(uno.Guarda_NMEA(TStringNomFitx(d.file("uno.nmea").c_str()), error)) << S(error);
  EXPECT_EQ(Cuenta(ReadFile(d.file("uno.nmea")), "$GPGGA,000000.000,4000.0000"), 1)
      << ReadFile(d.file("uno.nmea"));
}

TEST_F(VolNMEA, MagellanLogGoesBackAndForth) {
  TVolGPS v(nullptr);
  std::vector<tracks_prueba::Punto> puntos;
  for (int i = 0; i < 50; i++)
    puntos.push_back({-33.123456 + i * 0.0012345, 151.2 - i * 0.00271, (double)(i * 7 - 20),
                      k2020 + 86400 * 365 + i * 3.0});
  tracks_prueba::Llena(v, puntos);
  DString error;
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(d.file("pista.log").c_str()), error, nullptr, nullptr))
      << S(error);
  const std::string texto = ReadFile(d.file("pista.log"));
  ASSERT_GE(texto.size(), 17u);
  EXPECT_EQ(texto.substr(texto.size() - 17), "$PMGNCMD,END*3D\r\n");
  EXPECT_EQ(Cuenta(texto, "$PMGNTRK,"), 50);

  TVolGPS l(nullptr);
  ASSERT_TRUE(l.LeeEx(TStringNomFitx(d.file("pista.log").c_str()), error, nullptr, false, nullptr))
      << S(error);
  ASSERT_EQ(l.NumeroPuntos(), 50);
  for (int i = 0; i < 50; i++) {
    EXPECT_NEAR(l[i].coord.Lat(), puntos[i].lat, 1e-6);
    EXPECT_NEAR(l[i].coord.Lon(), puntos[i].lon, 1e-6);
    EXPECT_DOUBLE_EQ(l[i].tiempo.segs, puntos[i].t);
    // Whole metres; 0 is what the format gives for no altitude.
    if (puntos[i].alt != 0) {
      EXPECT_NEAR(l[i].Altura(), puntos[i].alt, 0.5);
    }
  }
}
