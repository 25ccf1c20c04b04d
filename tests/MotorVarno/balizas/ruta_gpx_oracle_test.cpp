// Routes written as GPX validate against the GPX 1.1 schema and read back in gpsbabel with
// their names, order and positions; routes gpsbabel writes (GPX, MapSource text) read here
// with the positions gpsbabel itself reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/gpx.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Campos;

// Compares TRuta's GPX saving, and its GPX and MapSource text reading, with what the gpsbabel
// program makes of the same routes. Gpsbabel_Rutas supplies the reference: it has gpsbabel turn a
// file into unicsv text and parses that into points. The first test goes from a TRuta to a file;
// the other two go from a file written by gpsbabel to a TRuta, and call Enlaza before reading.
struct Punto_Gpx {
  std::string nombre;
  double lat, lon;
};

// The points sit at edges: a name with characters XML must escape, both signs of latitude and
// longitude, values next to zero, and one beside the pole and the 180 degree meridian. Writing
// 0.000012 as 0 would be off by 1.2e-5 and fail the 1e-5 check.
const std::vector<Punto_Gpx> kPuntos = {{"Start & <one>", 41.123456, 2.654321},
                                    {"B", -33.987654, 151.234567},
                                    {"C", 0.000012, -0.000034},
                                    {"D", 89.5, -179.99999},
                                    {"E", -12.5, 45.25}};

// Drops a trailing carriage return and skips blank lines, so element 0 is the first line with
// text, which Gpsbabel_Rutas takes as the header.
std::vector<std::string> Lineas_Gpx(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) r.push_back(l);
  }
  return r;
}

// The route points of a file as gpsbabel's unicsv gives them, in order.
std::vector<Punto_Gpx> Gpsbabel_Rutas(const std::string& formato, const std::string& f) {
  // Error output is merged into the text so that a failed run shows its reason in the message
  // below.
  auto x = varno_test::Run("gpsbabel -r -i " + formato + " -f '" + f + "' -o unicsv -F - 2>&1");
  std::vector<Punto_Gpx> r;
  EXPECT_EQ(x.status, 0) << x.output;
  std::vector<std::string> l = Lineas_Gpx(x.output);
  if (l.empty()) return r;
  std::vector<std::string> cab = Campos(l[0]);
  // Columns are found by title, so extra or reordered ones do no harm; -1 marks a title not found.
  int n = -1, la = -1, lo = -1;
  for (int i = 0; i < (int)cab.size(); i++) {
    if (cab[i] == "Name") n = i;
    if (cab[i] == "Latitude") la = i;
    if (cab[i] == "Longitude") lo = i;
  }
  EXPECT_TRUE(n >= 0 && la >= 0 && lo >= 0) << x.output;
  // EXPECT_TRUE records the failure but goes on, so this return is what keeps -1 from being used
  // as an index below.
  if (n < 0 || la < 0 || lo < 0) return r;
  for (size_t i = 1; i < l.size(); i++) {
    std::vector<std::string> c = Campos(l[i]);
    // With the titles at 1, 2 and 3 a row needs at least four fields. Shorter rows are skipped,
    // and the callers' size checks then show the loss.
    if ((int)c.size() > std::max(n, std::max(la, lo)))
      r.push_back({c[n], std::stod(c[la]), std::stod(c[lo])});
  }
  return r;
}

void Enlaza() {
  Enlaza_Lectores_GPX_TXT();
}

}  // namespace

TEST(RutaGpxOracle, AWrittenRouteValidatesAndReadsBackInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  TRuta r(nullptr);
  r.nombre = dir.file("My route.rte").c_str();
  for (const Punto_Gpx& p : kPuntos) {
    TBaliza* w = new TBaliza(&r);
    w->SetAllSubStrings(p.nombre.c_str(), "", "", "", "");
    // TPuntoGrados takes longitude first, the reverse of the order in Punto_Gpx.
    w->posicion = TPuntoGrados(p.lon, p.lat, 0);
    w->posicion.altura = 12.5f;
    r.Anyade(*w, -1, false);
  }
  std::string f = dir.file("r.gpx");
  DString error;
  TMonitorProc m;
  ASSERT_TRUE(r.Guarda_GPX(TStringNomFitx(f.c_str()), error, m)) << error.c_str();

  std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // Validation runs against the local schema with network access off. An unescaped "Start & <one>"
  // would already fail here as malformed XML.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;

  std::vector<Punto_Gpx> leidos = Gpsbabel_Rutas("gpx", f);
  // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(leidos.size(), kPuntos.size());
  for (size_t i = 0; i < kPuntos.size(); i++) {
    EXPECT_EQ(leidos[i].nombre, kPuntos[i].nombre);
    EXPECT_NEAR(leidos[i].lat, kPuntos[i].lat, 1e-5) << i;
    EXPECT_NEAR(leidos[i].lon, kPuntos[i].lon, 1e-5) << i;
  }
  // The helper returns points without the route's name, so the name is checked through a GPX
  // export. It is the base name of "My route.rte", without folder or extension.
  auto nombre = varno_test::Run("gpsbabel -r -i gpx -f '" + f + "' -o gpx -F - 2>&1");
  EXPECT_NE(nombre.output.find("<name>My route</name>"), std::string::npos) << nombre.output;
}

TEST(RutaGpxOracle, TwoRoutesOfGpsbabelGiveARouteAndAFurtherRoute) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  varno_test::TempDir dir;
  Enlaza();
  std::string a = dir.file("a.gpx"), b = dir.file("b.gpx");
  varno_test::WriteFile(
      a,
      "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">"
      "<wpt lat=\"1\" lon=\"1\"><name>lone</name></wpt>"
      "<rte><name>first</name><rtept lat=\"41.1\" lon=\"2.1\"><name>A</name></rtept>"
      "<rtept lat=\"41.2\" lon=\"2.2\"><name>B</name></rtept></rte>"
      "<rte><name>second</name><rtept lat=\"-10.5\" lon=\"-20.25\"><name>C</name></rtept></rte>"
      "</gpx>");
  auto x = varno_test::Run("gpsbabel -w -r -i gpx -f '" + a + "' -o gpx -F '" + b + "' 2>&1");
  ASSERT_EQ(x.status, 0) << x.output;
  std::vector<Punto_Gpx> esperado = Gpsbabel_Rutas("gpx", b);
  // Two points of "first" plus one of "second"; the lone waypoint belongs to no route and must not
  // be counted.
  ASSERT_EQ(esperado.size(), 3u);

  TRuta r(nullptr);
  DString error;
  TMonitorProc m;
  ASSERT_TRUE(r.Lee_GPX(TStringNomFitx(b.c_str()), error, m, false)) << error.c_str();
  EXPECT_STREQ(r.nombre.c_str(), "first");
  ASSERT_EQ(r.Numero(), 2);
  ASSERT_NE(r.otras_rutas, nullptr);
  ASSERT_EQ(r.otras_rutas->Numero(), 1);
  TRuta& s = (*r.otras_rutas)[0];
  EXPECT_STREQ(s.nombre.c_str(), "second");
  ASSERT_EQ(s.Numero(), 1);
  // Lines up the points of both routes in file order, the order in which gpsbabel lists them.
  const TBaliza* todos[3] = {&r[0], &r[1], &s[0]};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(todos[i]->Nombre(), esperado[i].nombre.c_str());
    EXPECT_NEAR(todos[i]->posicion.Lat(), esperado[i].lat, 1e-6);
    EXPECT_NEAR(todos[i]->posicion.Lon(), esperado[i].lon, 1e-6);
  }
}

TEST(RutaGpxOracle, MapSourceTextRoutesOfGpsbabelReadInEveryGrid) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  varno_test::TempDir dir;
  Enlaza();
  std::string g = dir.file("g.gpx");
  std::string gpx =
      "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><name>R</name>";
  for (const Punto_Gpx& p : kPuntos) {
    if (std::abs(p.lat) > 80) continue;  // outside the UTM grid
    // The name goes into the XML below without escaping, so the one with markup characters is
    // replaced by a plain one.
    std::string n = p.nombre == "Start & <one>" ? "Start" : p.nombre;
    char linea[200];
    std::snprintf(linea, sizeof linea, "<rtept lat=\"%.6f\" lon=\"%.6f\"><name>%s</name></rtept>",
                  p.lat, p.lon, n.c_str());
    gpx += linea;
  }
  varno_test::WriteFile(g, gpx + "</rte></gpx>");
  std::vector<Punto_Gpx> esperado = Gpsbabel_Rutas("gpx", g);
  // Five points less D, whose latitude of 89.5 is skipped above.
  ASSERT_EQ(esperado.size(), 4u);
  // Degrees and minutes keep 3 decimals of a minute: within 1e-5 degrees.
  for (const char* grid : {"", ",grid=ddd,prec=6", ",grid=dms", ",grid=utm"}) {
    std::string t = dir.file("r.txt");
    auto x = varno_test::Run("gpsbabel -r -i gpx -f '" + g + "' -o garmin_txt" + grid + " -F '" +
                             t + "' 2>&1");
    ASSERT_EQ(x.status, 0) << x.output;
    TRuta r(nullptr);
    DString error;
    ASSERT_TRUE(r.Lee_TXT(TStringNomFitx(t.c_str()), error)) << grid << " " << error.c_str();
    ASSERT_EQ(r.Numero(), (int)esperado.size()) << grid;
    // Rounding to a thousandth of a minute costs at most 0.0005/60, about 8.3e-6 degrees. A
    // rounding of 0.05 seconds is 0.05/3600, about 1.4e-5, which needs the wider limit.
    const double tolerancia = std::string(grid) == ",grid=dms" ? 2e-5 : 1e-5;
    for (int i = 0; i < r.Numero(); i++) {
      EXPECT_STREQ(r[i].Nombre(), esperado[i].nombre.c_str()) << grid;
      EXPECT_NEAR(r[i].posicion.Lat(), esperado[i].lat, tolerancia) << grid << " " << i;
      EXPECT_NEAR(r[i].posicion.Lon(), esperado[i].lon, tolerancia) << grid << " " << i;
    }
    // The route read from r.txt is named with the RTE extension instead of the text file's own.
    EXPECT_TRUE(r.nombre.es_extension("RTE"));
    EXPECT_TRUE(r.flags & 0x01);
  }
}
