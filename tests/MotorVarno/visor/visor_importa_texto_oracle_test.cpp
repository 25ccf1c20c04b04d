// The text imports read the positions an independent reader of the same CSV finds, and a
// degrees-minutes-seconds text as the geodesy tools convert it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/importador_datos.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"

namespace {

// Positions are kept in units of 360 / 2^31 degrees; decoding lands within one and a half.
const double kUnidad = 1.5 * 360.0 / 2147483648.0;

// A position in decimal degrees, south and west negative.
struct LatLon {
  double lat, lon;
};

// Reads the CSV with gpsbabel, which writes GPX to standard output, and picks the positions out of
// the wpt tags in file order. If the program fails, the list comes back empty and the count check
// in SetUp stops the test.
std::vector<LatLon> Gpsbabel(const std::string& csv) {
  auto r = varno_test::Run("gpsbabel -i unicsv -f " + csv + " -o gpx -F -");
  std::vector<LatLon> v;
  std::regex wpt("<wpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\"");
  for (std::sregex_iterator i(r.output.begin(), r.output.end(), wpt), e; i != e; ++i)
    v.push_back({std::stod((*i)[1]), std::stod((*i)[2])});
  return v;
}

class ImportaTextoOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel missing";
    // The datum table and the projection registry are set up before any import turns text into
    // coordinates.
    Carga_Tabla_Datums();
    Registro_Iniciado();
    // Random places, the equator and the prime meridian among them.
    std::mt19937 g(7);
    // The ranges stop short of the poles and the 180 degree meridian, where one place can be
    // written with different longitudes.
    std::uniform_real_distribution<double> lat(-89, 89), lon(-179.9, 179.9);
    std::string texto = "lat,lon,ele\n0,12.5,1\n41.25,0,2\n";
    char linea[96];
    for (int i = 0; i < 200; i++) {
      std::snprintf(linea, sizeof linea, "%.9f,%.9f,%d\n", lat(g), lon(g), i);
      texto += linea;
    }
    csv = dir.file("p.csv");
    varno_test::WriteFile(csv, texto);
    esperado = Gpsbabel(csv);
    // Two fixed rows and 200 random ones; the header line gives no waypoint.
    ASSERT_EQ(esperado.size(), 202u);
  }
  // Latitude, longitude, then the altitude field of the element kind.
  static void Schema(TSchemaImportDataGPS& s, TEnumCampo altura) {
    s.separador1 = ",";
    // Y comes before X because the CSV has latitude first; the order of the fields is the order of
    // the columns.
    s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
    s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
    s.campos.Anyade(altura);
  }
  varno_test::TempDir dir;
  std::string csv;
  std::vector<LatLon> esperado;
};

TEST_F(ImportaTextoOracle, TrackPositionsAreTheIndependentReaders) {
  TSchemaImportDataGPS s(nullptr);
  Schema(s, 43);
  DString error;
  volgps_prueba::Track t(ImportTxtTrack::Run(TStringNomFitx(csv.c_str()), &s, error));
  ASSERT_TRUE(t);
  // The counts must agree before the loop starts, since it pairs both lists by index and would
  // otherwise run past the shorter one.
  ASSERT_EQ(volgps_prueba::NumeroPuntos(*t), (int)esperado.size());  // the header makes no point
  for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) {
    // The tolerance is about 2.5e-7 degrees, under 3 cm on the ground.
    EXPECT_NEAR(volgps_prueba::Punto((*t), i).coord.Lat(), esperado[i].lat, kUnidad) << i;
    EXPECT_NEAR(volgps_prueba::Punto((*t), i).coord.Lon(), esperado[i].lon, kUnidad) << i;
  }
}

TEST_F(ImportaTextoOracle, WaypointPositionsAreTheIndependentReaders) {
  TSchemaImportDataGPS s(nullptr);
  Schema(s, TSchemaImportDataGPS::CAMPO_ALTURA);
  DString error;
  std::unique_ptr<TBalizas> b(ImportTxtWpt::Run(TStringNomFitx(csv.c_str()), &s, error));
  ASSERT_TRUE(b);
  // Stops here on a lost or extra row, which would shift every later pair.
  ASSERT_EQ(b->Numero(), (int)esperado.size());
  for (int i = 0; i < b->Numero(); i++) {
    EXPECT_NEAR((*b)[i].posicion.Lat(), esperado[i].lat, kUnidad) << i;
    EXPECT_NEAR((*b)[i].posicion.Lon(), esperado[i].lon, kUnidad) << i;
  }
}

TEST(ImportaTextoGeoConvert, DegreesMinutesSecondsAsGeoConvertReadsThem) {
  if (!varno_test::HaveTool("GeoConvert")) GTEST_SKIP() << "GeoConvert missing";
  // The expected values are 41 + 23/60 + 45/3600 = 41.395833 and, negative for west, -(2 + 30/60 +
  // 15/3600) = -2.504167.
  auto n = varno_test::RunNumbers("GeoConvert -p 9", "41:23:45N 2:30:15W\n");
  ASSERT_EQ(n.size(), 1u);
  ASSERT_EQ(n[0].size(), 2u);
  double lat, lon;
  // C2 B0 is the degree sign in UTF-8. The literal is split after it because a hexadecimal escape
  // has no length limit: the digits 23 would otherwise be read as part of it.
  ASSERT_TRUE(ImportTxtWpt::Lee_Coordenada(DString("41\xC2\xB0" "23'45\"N"), lat, false));
  ASSERT_TRUE(ImportTxtWpt::Lee_Coordenada(DString("2\xC2\xB0" "30'15\"W"), lon, false));
  // Lee_Coordenada hands back a double that has not been through the stored integer units, so the
  // limit is far tighter than kUnidad.
  EXPECT_NEAR(lat, n[0][0], 1e-9);
  EXPECT_NEAR(lon, n[0][1], 1e-9);
}

}  // namespace
