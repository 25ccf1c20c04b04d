// A group saved as GPX is valid GPX 1.1 for xmllint and reads back whole in gpsbabel.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

struct Punto {
  double lat, lon;
  float alt;
  double segs;  // 0: no time
};

TVolGPS* Track(const char* nombre, const std::vector<Punto>& puntos) {
  TVolGPS* v = new TVolGPS(nullptr);
  v->nombre = nombre;
  for (const Punto& p : puntos) {
    TPuntVol* pv = new TPuntVol(v);
    pv->coord.lat = TPuntoCoord::Codifica(p.lat);
    pv->coord.lon = TPuntoCoord::Codifica(p.lon);
    pv->coord.altura = p.alt;
    pv->tiempo = p.segs;
    v->Anyade_Punto(*pv);
  }
  return v;
}

void Inserta(TConjuntoElemsGPS& g, TElementoGPS* e) {
  DString error;
  ASSERT_TRUE(g.Inserta_Hijo(*e, TPosInsertaHijo(), error));
}

}  // namespace

TEST(GpxOracle, AGroupSavedAsGpxValidatesAndReadsBackWhole) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;

  // 2020-05-06T07:08:09Z and 2021-01-02T03:04:05Z.
  const std::vector<Punto> pa = {{41.123456, -2.5, 100.5f, 1588748889},
                                 {41.2, -2.6, -1, 0},
                                 {41.3, -2.7, 250.25f, 1588748950}};
  const std::vector<Punto> pb = {{-33.9, 151.2, 5, 1609556645}, {-33.95, 151.25, 7.5f, 0}};
  TConjuntoElemsGPS g(nullptr);
  TVolGPS* primero = Track("/tracks/first & <one>.gpx", pa);
  (*primero)[1].pulso = 132;  // heart rate and cadence go in the point's extensions
  (*primero)[1].cadencia = 85.5f;
  Inserta(g, primero);
  Inserta(g, new TElementoGPS(TIPO_OBJ_MAPA, nullptr));  // no GPX form: left out
  TConjuntoElemsGPS* sub = new TConjuntoElemsGPS(nullptr);
  Inserta(g, sub);
  Inserta(*sub, Track("/tracks/second.igc", pb));

  std::string f = dir.file("g.gpx");
  DString error;
  ASSERT_TRUE(g.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  EXPECT_STREQ(g.nombre.c_str(), f.c_str());

  std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;

  // As the issue reads it: no waypoints, a clean read.
  auto w = varno_test::Run("gpsbabel -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(w.status, 0) << w.output;
  // Every track point, in order, with its position, altitude and time.
  auto t = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(t.status, 0) << t.output;
  std::istringstream in(t.output);
  std::string linea;
  auto lee = [&]() {
    if (!std::getline(in, linea)) return false;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();  // gpsbabel ends lines in CR LF
    return true;
  };
  lee();
  EXPECT_EQ(linea, "No,Latitude,Longitude,Altitude,Heartrate,Cadence,Date,Time");
  std::vector<std::string> esperado = {
      "1,41.123456,-2.500000,100.5,,,2020/05/06,07:08:09",
      "2,41.200000,-2.600000,-1.0,132,85,,",
      "3,41.300000,-2.700000,250.2,,,2020/05/06,07:09:10",
      "4,-33.900000,151.200000,5.0,,,2021/01/02,03:04:05",
      "5,-33.950000,151.250000,7.5,,,,"};
  std::vector<std::string> leido;
  while (lee())
    if (!linea.empty()) leido.push_back(linea);
  EXPECT_EQ(leido, esperado);

  // The two tracks keep their names.
  auto x = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o gpx -F - 2>&1");
  ASSERT_EQ(x.status, 0);
  EXPECT_NE(x.output.find("<name>first &amp; &lt;one&gt;</name>"), std::string::npos) << x.output;
  EXPECT_NE(x.output.find("<name>second</name>"), std::string::npos);
}

TEST(GpxOracle, AnUnknownFormatOrAFailedSaveKeepsTheGroupsName) {
  varno_test::TempDir dir;
  TConjuntoElemsGPS g(nullptr);
  g.nombre = "/keep.gpx";
  DString error;
  EXPECT_FALSE(g.GravateComo(TStringNomFitx(dir.file("g.xyz").c_str()), error, nullptr, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_FALSE(g.GravateComo(TStringNomFitx(dir.file("no/such/folder/g.gpx").c_str()), error,
                             nullptr, nullptr));
  EXPECT_STREQ(g.nombre.c_str(), "/keep.gpx");
}
