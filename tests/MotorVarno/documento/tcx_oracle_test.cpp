// A track written as a course is valid against the training-centre schema and reads in
// gpsbabel with the same positions and times.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/documento/gpx.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

TEST(TcxOracle, ACourseValidatesAndReadsBackInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  struct Punto {
    double lat, lon, alt, segs;
  };
  // The times are seconds since 1970 in UTC: 1588748889 is 2020-05-06 07:08:09, and the later
  // points follow 10 and 70 seconds after it.
  const std::vector<Punto> puntos = {{41.123456, -2.5, 100.5, 1588748889},
                                     {41.124, -2.501234, 101.4, 1588748899},
                                     {41.13, -2.51, 99, 1588748959}};
  // v is just a reference, so v_propio has to stay alive as long as v is used.
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  volgps_prueba::nombre(v) = "/c/Vuelta larga al pantano.igc";
  for (const Punto& q : puntos) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    // Coordinates are kept in an encoded form, so degrees have to pass through Codifica before
    // they are stored.
    p->coord.lat = TPuntoCoord::Codifica(q.lat);
    p->coord.lon = TPuntoCoord::Codifica(q.lon);
    p->SetAlturaGPS((float)q.alt);
    p->tiempo.segs = q.segs;
    volgps_prueba::Anyade_Punto(v, *p);
  }
  volgps_prueba::Recalculate(v, true, false);
  // The icon on the middle point puts a course point in the file, so the schema check covers that
  // element too.
  volgps_prueba::Punto(v, 1).Asocia_Icono_Descr("garmin_edge.zip", "1", "Alto del pantano");

  for (const char* nombre : {"c.tcx", "c.CRS"}) {
    SCOPED_TRACE(nombre);
    const std::string f = dir.file(nombre);
    DString error;
    ASSERT_TRUE(Guarda_TCX_Course(TStringNomFitx(f.c_str()), v, error, nullptr)) << error.c_str();
    const std::string xsd = varno_test::FixturesDir() + "/schemas/tcx-2.xsd";
    // With --nonet xmllint fetches nothing from the network, and 2>&1 brings its complaints into
    // the output shown on failure.
    auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
    EXPECT_EQ(val.status, 0) << val.output;

    // utc=0 prints the times in UTC, so the expected lines do not depend on the time zone of the
    // machine; "-F -" sends the table to standard output.
    auto t = varno_test::Run("gpsbabel -t -i gtrnctr -f '" + f +
                             "' -o unicsv,utc=0 -F - 2>&1");
    ASSERT_EQ(t.status, 0) << t.output;
    std::istringstream in(t.output);
    std::string linea;
    std::getline(in, linea);
    // The first 33 characters cover the four leading column names and the start of the date
    // column. A warning printed ahead of the table would also fail here, since both streams are
    // joined.
    EXPECT_EQ(linea.substr(0, 33), "No,Latitude,Longitude,Altitude,Da") << t.output;
    std::vector<std::string> leido;
    while (std::getline(in, linea)) {
      // getline removes the LF and leaves the CR of a CRLF line end, which would spoil the
      // comparison.
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      if (!linea.empty()) leido.push_back(linea);
    }
    const std::vector<std::string> esperado = {
        "1,41.123456,-2.500000,100.5,2020/05/06,07:08:09",
        "2,41.124000,-2.501234,101.4,2020/05/06,07:08:19",
        "3,41.130000,-2.510000,99.0,2020/05/06,07:09:19"};
    // Comparing whole lists also catches a lost, added or reordered point.
    EXPECT_EQ(leido, esperado) << t.output;
  }
}

TEST(TcxOracle, GpsbabelMadeActivityReadsToItsOwnValues) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  varno_test::TempDir dir;
  const std::string fuente = dir.file("fuente.gpx");
  // Three points in two segments, two in the first and one in the second.
  varno_test::WriteFile(
      fuente,
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>T</name><trkseg>"
      "<trkpt lat=\"41.123456\" lon=\"-2.5\"><ele>100.5</ele><time>2020-05-06T07:08:09Z</time>"
      "</trkpt><trkpt lat=\"41.124\" lon=\"-2.501234\"><ele>101</ele>"
      "<time>2020-05-06T07:08:19Z</time></trkpt></trkseg><trkseg>"
      "<trkpt lat=\"41.13\" lon=\"-2.51\"><ele>99</ele><time>2020-05-06T07:09:19Z</time>"
      "</trkpt></trkseg></trk></gpx>\n");
  const std::string f = dir.file("babel.tcx");
  auto r = varno_test::Run("gpsbabel -t -i gpx -f '" + fuente + "' -o gtrnctr -F '" + f +
                           "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  VectorP<TElementoGPS> lista(4, 4, true);
  DString error;
  TGestorGPXvarno gpx;
  ASSERT_TRUE(gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), lista, error,
                      nullptr))
      << error.c_str();
  // The reference is gpsbabel's own reading of the converted file, not the GPX text, so what the
  // conversion itself changes does not count against the reader.
  const auto t = varno_test::Unicsv("-t -i gtrnctr -f '" + f + "'");
  // k is not reset between elements: the points of the tracks, taken one after another, must match
  // the rows of a single table.
  size_t k = 0;
  for (int e = 0; e < lista.Numero(); e++) {
    TVolGPS* v = Como_Track(&lista[e]);
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < volgps_prueba::NumeroPuntos(*v); i++, k++) {
      // Stops the test before t[k] is read past its end, should the reader return more points than
      // gpsbabel.
      ASSERT_LT(k, t.size());
      SCOPED_TRACE(k);
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).coord.Lat(), varno_test::NumUnicsv(t[k], "Latitude"), 1e-6);
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).coord.Lon(), varno_test::NumUnicsv(t[k], "Longitude"), 1e-6);
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).tiempo.segs, varno_test::SegundosUnicsv(t[k]), 1);
    }
  }
  // A reader that lost points would pass the loop and fail here; the fixed 3 below rules out two
  // empty readings that agree.
  EXPECT_EQ(k, t.size());
  EXPECT_EQ(k, 3u);
}
