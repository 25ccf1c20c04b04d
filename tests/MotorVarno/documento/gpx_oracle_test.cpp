// A group saved as GPX is valid GPX 1.1 for xmllint and reads back whole in gpsbabel.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

namespace {

// One track point as plain degrees, metres and seconds since 1970; Track turns these into the
// program's own point type. The altitude stays a float, so the values asked for later are ones a
// float holds exactly, such as 100.5 and 250.25.
struct Punto {
  double lat, lon;
  float alt;
  double segs;  // 0: no time
};

// Makes a track on the heap with the given path as its name and adds the points in list order.
// Nothing in the tests deletes the result; it goes straight to a group through Inserta.
TVolGPS* Track(const char* nombre, const std::vector<Punto>& puntos) {
  TVolGPS* v = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*v) = nombre;
  for (const Punto& p : puntos) {
    TPuntVol* pv = new TPuntVol(volgps_prueba::Elem(v));
    // Positions are stored encoded, so degrees have to pass through Codifica; altitude and time
    // are assigned as they are.
    pv->coord.lat = TPuntoCoord::Codifica(p.lat);
    pv->coord.lon = TPuntoCoord::Codifica(p.lon);
    pv->coord.altura = p.alt;
    pv->tiempo = p.segs;
    volgps_prueba::Anyade_Punto(*v, *pv);
  }
  return v;
}

// Puts an element at the default place in the group. It returns void because ASSERT_TRUE can only
// be used in such a function, and a failure leaves this helper, not the test that called it.
void Inserta(TConjuntoElemsGPS& g, TElementoGPS* e) {
  DString error;
  ASSERT_TRUE(g.Inserta_Hijo(*e, TPosInsertaHijo(), error));
}

}  // namespace

// Builds a group with a track, an element GPX cannot hold and a nested group with a second track,
// saves it once, and then lets outside programs judge that one file: xmllint its structure,
// gpsbabel its points and names.
TEST(GpxOracle, AGroupSavedAsGpxValidatesAndReadsBackWhole) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;

  // 2020-05-06T07:08:09Z and 2021-01-02T03:04:05Z.
  const std::vector<Punto> pa = {{41.123456, -2.5, 100.5f, 1588748889},
                                 {41.2, -2.6, -1, 0},
                                 {41.3, -2.7, 250.25f, 1588748950}};
  // Southern and eastern positions, so that both signs of latitude and longitude occur over the
  // two tracks. The second point has no time.
  const std::vector<Punto> pb = {{-33.9, 151.2, 5, 1609556645}, {-33.95, 151.25, 7.5f, 0}};
  TConjuntoElemsGPS g(nullptr);
  // The name is a whole path holding characters that XML must escape. What has to reach the file
  // is only its middle part, without folder or extension.
  TVolGPS* primero = Track("/tracks/first & <one>.gpx", pa);
volgps_prueba::Punto((*primero), 1).pulso = 132;  // heart rate and cadence go in the point's extensions
volgps_prueba::Punto((*primero), 1).cadencia = 85.5f;
  Inserta(g, volgps_prueba::Elem(primero));
  Inserta(g, new TElementoGPS(TIPO_OBJ_MAPA, nullptr));  // no GPX form: left out
  // The subgroup is filled after it has joined g, which works only if g keeps this very object.
  // Its track has to come out as points 4 and 5, so saving must go down into nested groups.
  TConjuntoElemsGPS* sub = new TConjuntoElemsGPS(nullptr);
  Inserta(g, sub);
  Inserta(*sub, volgps_prueba::Elem(Track("/tracks/second.igc", pb)));

  std::string f = dir.file("g.gpx");
  DString error;
  // Later checks all read this file, so a failed save ends the test here with the error text.
  ASSERT_TRUE(g.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  // A successful save gives the group the path it was saved under; the next test holds the
  // opposite for failed saves.
  EXPECT_STREQ(g.nombre.c_str(), f.c_str());

  std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // With --nonet nothing is fetched from the network, so the schema must be the local copy.
  // Standard error is joined to the output so that a failure shows what xmllint objected to.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;

  // As the issue reads it: no waypoints, a clean read.
  auto w = varno_test::Run("gpsbabel -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
  // With no -t or -r gpsbabel reads waypoints. Only the exit status counts here, not what it
  // printed.
  ASSERT_EQ(w.status, 0) << w.output;
  // Every track point, in order, with its position, altitude and time.
  auto t = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(t.status, 0) << t.output;
  std::istringstream in(t.output);
  std::string linea;
  // Puts the next line of gpsbabel's output in linea and returns false at the end. The header
  // check and the loop below share the stream and linea through it, so the header has to be taken
  // first.
  auto lee = [&]() {
    if (!std::getline(in, linea)) return false;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();  // gpsbabel ends lines in CR LF
    return true;
  };
  lee();
  // Heartrate and Cadence have columns because the first track's second point has them; the other
  // points leave those cells empty.
  EXPECT_EQ(linea, "No,Latitude,Longitude,Altitude,Heartrate,Cadence,Date,Time");
  // Numbering runs on through both tracks. Row 2 keeps -1 as a real altitude, leaves date and time
  // empty for time 0, and shows cadence 85.5 as 86. In row 3 the altitude 250.25 comes with one
  // decimal as 250.2, and 1588748950 is 61 seconds after row 1, hence 07:09:10.
  std::vector<std::string> esperado = {
      "1,41.123456,-2.500000,100.5,,,2020/05/06,07:08:09",
      "2,41.200000,-2.600000,-1.0,132,86,,",
      "3,41.300000,-2.700000,250.2,,,2020/05/06,07:09:10",
      "4,-33.900000,151.200000,5.0,,,2021/01/02,03:04:05",
      "5,-33.950000,151.250000,7.5,,,,"};
  std::vector<std::string> leido;
  while (lee())
    if (!linea.empty()) leido.push_back(linea);
  // Comparing whole lists also catches a missing, extra or misplaced point.
  EXPECT_EQ(leido, esperado);

  // The two tracks keep their names.
  auto x = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o gpx -F - 2>&1");
  ASSERT_EQ(x.status, 0);
  // gpsbabel writes the names out again as XML, so they appear escaped. "/tracks/first &
  // <one>.gpx" has become "first & <one>", and "/tracks/second.igc" has become "second", whatever
  // the old extension was.
  EXPECT_NE(x.output.find("<name>first &amp; &lt;one&gt;</name>"), std::string::npos) << x.output;
  EXPECT_NE(x.output.find("<name>second</name>"), std::string::npos);
}

// Tries two saves that fail for different reasons and only then looks at the name, so a change
// made by either one would show.
TEST(GpxOracle, AnUnknownFormatOrAFailedSaveKeepsTheGroupsName) {
  varno_test::TempDir dir;
  TConjuntoElemsGPS g(nullptr);
  g.nombre = "/keep.gpx";
  DString error;
  // No format goes with the extension "xyz", so the save must be refused with an error text.
  EXPECT_FALSE(g.GravateComo(TStringNomFitx(dir.file("g.xyz").c_str()), error, nullptr, nullptr));
  EXPECT_GT(error.strlen(), 0);
  // Here the format is known, but the folder does not exist and the file cannot be created.
  EXPECT_FALSE(g.GravateComo(TStringNomFitx(dir.file("no/such/folder/g.gpx").c_str()), error,
                             nullptr, nullptr));
  EXPECT_STREQ(g.nombre.c_str(), "/keep.gpx");
}

namespace {

// Two segments with heart rates and cadences, waypoints with links and kept extensions of
// two namespaces (one declared on the root, one on the waypoint), and a route.
const char* const kFuente =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\">\n"
    "<trk><name>Salida</name><trkseg>"
    "<trkpt lat=\"41.123456\" lon=\"2.654321\"><ele>100</ele><time>2020-05-06T07:08:09Z</time>"
    "<extensions><gpxtpx:TrackPointExtension xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/"
    "TrackPointExtension/v1\"><gpxtpx:hr>121</gpxtpx:hr><gpxtpx:cad>80</gpxtpx:cad>"
    "</gpxtpx:TrackPointExtension></extensions></trkpt>"
    "<trkpt lat=\"41.123556\" lon=\"2.654421\"><ele>101</ele>"
    "<time>2020-05-06T09:08:19+02:00</time></trkpt></trkseg><trkseg>"
    "<trkpt lat=\"41.2\" lon=\"2.7\"><ele>102</ele><time>2020-05-06T07:10:00Z</time>"
    "<extensions><gpxtpx:TrackPointExtension xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/"
    "TrackPointExtension/v1\" gpxtpx:hr=\"150\" gpxtpx:cad=\"90.4\"/></extensions></trkpt>"
    "</trkseg></trk>\n"
    "<wpt lat=\"41.5\" lon=\"2.25\" xmlns:mio=\"urn:example:mine\"><ele>7</ele>"
    "<name>Fuente</name><link href=\"https://example.org/f\"><text>f</text></link>"
    "<hdop>1.5</hdop><extensions><gpxx:WaypointExtension><gpxx:Proximity>50</gpxx:Proximity>"
    "</gpxx:WaypointExtension><mio:nota>x</mio:nota></extensions></wpt>\n"
    "<rte><name>Ruta</name><rtept lat=\"41.1\" lon=\"2.1\"><name>A</name></rtept>"
    "<rtept lat=\"41.3\" lon=\"2.3\"><name>B</name></rtept></rte>\n"
    "</gpx>\n";

// What every reader must find for one point of kFuente: degrees, seconds since 1970 in UTC, and
// the heart rate, with 0 for a point that has none.
struct PuntoEsperado {
  double lat, lon, segs;
  int hr;
};

// The points of both segments in one run. The second is written as 09:08:19+02:00, which is
// 07:08:19 UTC, ten seconds after the first; the third, at 07:10:00, is 111 seconds after it. The
// rate 121 comes from an element and 150 from an attribute.
const std::vector<PuntoEsperado> kEsperado = {{41.123456, 2.654321, 1588748889, 121},
                                              {41.123556, 2.654421, 1588748899, 0},
                                              {41.2, 2.7, 1588749000, 150}};

}  // namespace

// Reads kFuente, writes it again with the same TGestorGPXvarno, and has xmllint, gpsbabel and
// gpxpy examine the result. Both readers are held to kEsperado, so they also have to agree with
// each other.
TEST(GpxOracle, WrittenFileValidatesDeclaresItsPrefixesAndReadsAlikeInGpsbabelAndGpxpy) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  const std::string fuente = dir.file("fuente.gpx");
  varno_test::WriteFile(fuente, kFuente);
  VectorP<TElementoGPS> lista(4, 4, true);
  DString error;
  TGestorGPXvarno gpx;
  ASSERT_TRUE(gpx.Lee(TStringNomFitx(fuente.c_str()), TStringNomFitx(fuente.c_str()), lista,
                      error, nullptr))
      << error.c_str();
  // The track, the waypoint file and the route.
  ASSERT_EQ(lista.Numero(), 3);
  const std::string f = dir.file("salida.gpx");
  ASSERT_TRUE(gpx.Guarda(TStringNomFitx(f.c_str()), lista, error, nullptr)) << error.c_str();

  // Well formed with every prefix declared (xmllint reports a namespace error otherwise),
  // and valid against the schema.
  auto ns = varno_test::Run("xmllint --noout --nonet '" + f + "' 2>&1");
  EXPECT_EQ(ns.status, 0) << ns.output;
  // The output must be empty as well, so a message alone fails the test even if the exit status is
  // 0.
  EXPECT_EQ(ns.output, "");
  const std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;
  // With a schema xmllint also reports success in words, so the output cannot be required to be
  // empty; only the word "namespace" is looked for.
  EXPECT_EQ(val.output.find("namespace"), std::string::npos) << val.output;

  // gpsbabel: the same points, times and heart rates; the waypoint and the route.
  const auto t = varno_test::Unicsv("-t -i gpx -f '" + f + "'");
  // Must stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(t.size(), kEsperado.size());
  for (size_t i = 0; i < t.size(); i++) {
    SCOPED_TRACE(i);
    // One millionth of a degree, about 0.1 m of latitude, is the last decimal gpsbabel prints.
    EXPECT_NEAR(varno_test::NumUnicsv(t[i], "Latitude"), kEsperado[i].lat, 1e-6);
    EXPECT_NEAR(varno_test::NumUnicsv(t[i], "Longitude"), kEsperado[i].lon, 1e-6);
    EXPECT_NEAR(varno_test::SegundosUnicsv(t[i]), kEsperado[i].segs, 1);
    // The second point has no heart rate, so its cell is not read.
    if (kEsperado[i].hr > 0) EXPECT_EQ(varno_test::NumUnicsv(t[i], "Heartrate"), kEsperado[i].hr);
  }
  const auto w = varno_test::Unicsv("-w -i gpx -f '" + f + "'");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].at("Name"), "Fuente");
  // The waypoint's link has to survive both the reading and the writing to show up as a URL.
  EXPECT_EQ(w[0].at("URL"), "https://example.org/f");
  EXPECT_EQ(varno_test::Unicsv("-r -i gpx -f '" + f + "'").size(), 2u);

  // gpxpy: the same points, times and heart rates, two segments.
  const std::string py = dir.file("lee.py");
  // The script prints the three counts, then latitude, longitude, seconds and heart rate for each
  // point. Tags carry their namespace as "{uri}hr", so the ending '}hr' matches under any prefix.
  // It looks at elements only, so the 150 that came in as an attribute must have been written as
  // an element.
  varno_test::WriteFile(py,
                        "import sys, gpxpy\n"
                        "g = gpxpy.parse(open(sys.argv[1]))\n"
                        "print(len(g.tracks[0].segments), len(g.waypoints), len(g.routes))\n"
                        "for s in g.tracks[0].segments:\n"
                        "  for p in s.points:\n"
                        "    hr = 0\n"
                        "    for e in p.extensions:\n"
                        "      for c in e.iter():\n"
                        "        if c.tag.endswith('}hr'): hr = int(c.text)\n"
                        "    print('%.6f %.6f %d %d' % (p.latitude, p.longitude,"
                        " p.time.timestamp(), hr))\n");
  auto r = varno_test::Run(std::string(varno_test::Python()) + " '" + py + "' '" + f + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  // Extraction skips spaces and line ends alike, so the counts and the points can be read from one
  // stream in the order the script prints them.
  std::istringstream in(r.output);
  int segmentos = 0, balizas = 0, rutas = 0;
  in >> segmentos >> balizas >> rutas;
  EXPECT_EQ(segmentos, 2);
  EXPECT_EQ(balizas, 1);
  EXPECT_EQ(rutas, 1);
  for (const PuntoEsperado& e : kEsperado) {
    double lat = 0, lon = 0, segs = 0;
    int hr = -1;
    // A missing or unreadable value stops here and shows the script's whole output.
    ASSERT_TRUE(in >> lat >> lon >> segs >> hr) << r.output;
    EXPECT_NEAR(lat, e.lat, 1e-6);
    EXPECT_NEAR(lon, e.lon, 1e-6);
    EXPECT_NEAR(segs, e.segs, 1);
    EXPECT_EQ(hr, e.hr);
  }
}

// The opposite direction: gpsbabel writes the GPX and the reader here has to understand it. The
// comparison is with gpsbabel's reading of that same file rather than with kFuente, so whatever
// gpsbabel changed while converting does not count against the reader.
TEST(GpxOracle, GpsbabelMadeGpxReadsToItsOwnValues) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  varno_test::TempDir dir;
  const std::string fuente = dir.file("fuente.gpx");
  varno_test::WriteFile(fuente, kFuente);
  const std::string f = dir.file("babel.gpx");
  auto r = varno_test::Run("gpsbabel -w -r -t -i gpx -f '" + fuente + "' -o gpx -F '" + f +
                           "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  VectorP<TElementoGPS> lista(4, 4, true);
  DString error;
  TGestorGPXvarno gpx;
  ASSERT_TRUE(gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), lista, error,
                      nullptr))
      << error.c_str();
  TVolGPS* v = nullptr;
  TBalizas* b = nullptr;
  TRuta* ruta = nullptr;
  for (int i = 0; i < lista.Numero(); i++) {
    // The order in which gpsbabel writes the kinds is not relied on; the first element of each
    // kind is kept, wherever it stands.
    if (!v) v = Como_Track(&lista[i]);
    if (!b) b = dynamic_cast<TBalizas*>(&lista[i]);
    if (!ruta) ruta = dynamic_cast<TRuta*>(&lista[i]);
  }
  const auto t = varno_test::Unicsv("-t -i gpx -f '" + f + "'");
  // All three kinds must be present before any of the pointers is used.
  ASSERT_TRUE(v && b && ruta);
  ASSERT_EQ((size_t)volgps_prueba::NumeroPuntos(*v), t.size());
  for (int i = 0; i < volgps_prueba::NumeroPuntos(*v); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(volgps_prueba::Punto((*v), i).coord.Lat(), varno_test::NumUnicsv(t[(size_t)i], "Latitude"), 1e-6);
    EXPECT_NEAR(volgps_prueba::Punto((*v), i).coord.Lon(), varno_test::NumUnicsv(t[(size_t)i], "Longitude"), 1e-6);
    EXPECT_NEAR(volgps_prueba::Punto((*v), i).tiempo.segs, varno_test::SegundosUnicsv(t[(size_t)i]), 1);
  }
  const auto w = varno_test::Unicsv("-w -i gpx -f '" + f + "'");
  // Equal counts come first because element 0 of both lists is read next.
  ASSERT_EQ((size_t)b->Numero(), w.size());
  EXPECT_STREQ((*b)[0].Nombre(), w[0].at("Name").c_str());
  EXPECT_NEAR((*b)[0].posicion.Lat(), varno_test::NumUnicsv(w[0], "Latitude"), 1e-6);
  EXPECT_NEAR((*b)[0].posicion.Lon(), varno_test::NumUnicsv(w[0], "Longitude"), 1e-6);
  // For the route only the number of points is compared.
  EXPECT_EQ((size_t)ruta->Numero(), varno_test::Unicsv("-r -i gpx -f '" + f + "'").size());
}
