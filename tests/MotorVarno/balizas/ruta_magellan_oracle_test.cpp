// Magellan route files against gpsbabel (both ways) and the sentence checksums in Python.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/balizas/ruta.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"

namespace {

// Sends Magellan routes through gpsbabel in both directions and compares names, order and
// positions. In the first test a TRuta is saved, a Python script verifies the framing and
// checksums of the file, and gpsbabel's unicsv output is parsed by Unicsv_Magellan. In the second,
// gpsbabel writes the file and the fixture's Lee reads it into a route with a further one
// attached. The NMEA codec must be registered before saving or reading, which SetUp does.
struct Punto_Magellan {
  std::string nombre;
  double lat, lon;
};

// gpsbabel's unicsv route points: No,Latitude,Longitude,Name,...
std::vector<Punto_Magellan> Unicsv_Magellan(const std::string& texto) {
  std::vector<Punto_Magellan> v;
  std::istringstream in(texto);
  std::string l;
  // The header is thrown away because the column positions are taken as fixed.
  std::getline(in, l);
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c;
    std::stringstream ls(l);
    std::string x;
    while (std::getline(ls, x, ',')) c.push_back(x);
    if (c.size() < 4) continue;
    std::string n = c[3];
    // Strips the surrounding quotes: "WP22" with its quotes has six characters, and substr(1, 4)
    // leaves WP22. The split above ignores quoting, so names used here must not contain commas.
    if (n.size() >= 2 && n.front() == '"') n = n.substr(1, n.size() - 2);
    v.push_back({n, std::stod(c[1]), std::stod(c[2])});
  }
  return v;
}

// The checksum is the exclusive or of the bytes between the dollar sign and the last asterisk, as
// two upper-case hex digits; for PMGNCMD,END that gives 3D. Splitting at CR LF leaves an empty
// last element only if the file ends with a complete line, hence the first assertion.
const char* const VERIFICA_PY_Magellan = R"(
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
assert lines[-1] == b'' and lines[-2] == b'$PMGNCMD,END*3D', lines[-2:]
# The format line declares the fields; it and every sentence after it carry a checksum.
assert lines[0].startswith(b'$PMGNFMT,%RTE,'), lines[0]
n = 0
for raw in lines[:-1]:
    body, star, hh = raw[1:].rpartition(b'*')
    c = 0
    for b in body:
        c ^= b
    assert raw[:1] == b'$' and star and hh == b'%02X' % c, raw
    n += 1
print(n)
)";

class RutaMagellanOracle : public ::testing::Test {
 protected:
  void SetUp() override { Registra_Codec_NMEA(); }
  // Lee_RTE_Magellan expects a file already open with its first line consumed, so this reads that
  // line and hands over both. The route is named before the read.
  bool Lee(TRuta& r, const std::string& fichero, DString& error) {
    TFicheroQRB f;
    if (!f.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfTexto, &error)) return false;
    DString primera;
    f.get_linea_CR(primera);
    r.nombre = fichero.c_str();
    return r.Lee_RTE_Magellan(primera, f, error);
  }
  varno_test::TempDir dir;
};

}  // namespace

TEST_F(RutaMagellanOracle, WrittenRouteReadsInGpsbabelWithNamesOrderAndPlaces) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  TRuta r(nullptr);
  r.nombre = dir.file("Travesia.rte").c_str();
  std::vector<Punto_Magellan> puntos;
  for (int i = 0; i < 23; i++) {
    char n[16];
    std::snprintf(n, sizeof n, "WP%02d", 22 - i);  // names out of alphabetical order
    // Latitude climbs from -60 to about 52.7 while longitude changes sign at each step and reaches
    // about 168.4, so the four hemispheres are covered. The names run from WP22 down to WP00, so
    // sorting by name would reverse the route.
    Punto_Magellan p{n, -60 + i * 5.123457, (i % 2 ? -1 : 1) * (0.000123 + i * 7.654321)};
    puntos.push_back(p);
    TBaliza* w = new TBaliza(&r);
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    w->posicion = TPuntoGrados(p.lon, p.lat, (float)(i * 10));
    r.Anyade(*w);
  }
  DString error;
  ASSERT_TRUE(r.Guarda_RTE_Magellan(r.nombre, error)) << error.c_str();

  // The quoted EOF keeps the shell from expanding $PMGNCMD and $PMGNFMT inside the script. Python
  // reads the script from standard input and gets the file as its argument.
  auto py = varno_test::Run(std::string(varno_test::Python()) + " - '" + dir.file("Travesia.rte") +
                            "' 2>&1 <<'EOF'\n" + VERIFICA_PY_Magellan + "\nEOF");
  EXPECT_EQ(py.status, 0) << py.output;

  auto g = varno_test::Run("gpsbabel -r -i magellan -f '" + dir.file("Travesia.rte") +
                           "' -o unicsv -F - 2>&1");
  ASSERT_EQ(g.status, 0) << g.output;
  std::vector<Punto_Magellan> leidos = Unicsv_Magellan(g.output);
  ASSERT_EQ(leidos.size(), puntos.size()) << g.output;
  for (size_t i = 0; i < puntos.size(); i++) {
    EXPECT_EQ(leidos[i].nombre, puntos[i].nombre);
    EXPECT_NEAR(leidos[i].lat, puntos[i].lat, 1e-5);
    EXPECT_NEAR(leidos[i].lon, puntos[i].lon, 1e-5);
  }
}

TEST_F(RutaMagellanOracle, GpsbabelRoutesReadAsOneRoutePlusFurtherOnes) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // The two routes share the points EEE and AAA, so a waypoint used by the first must still be
  // found for the second.
  varno_test::WriteFile(dir.file("in.gpx"),
                        "<?xml version=\"1.0\"?>\n"
                        "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                        "<rte><name>IDA</name>"
                        "<rtept lat=\"41.5\" lon=\"2.25\"><name>AAA</name></rtept>"
                        "<rtept lat=\"41.6\" lon=\"-2.25\"><name>BBB</name></rtept>"
                        "<rtept lat=\"-41.7\" lon=\"2.35\"><name>CCC</name></rtept>"
                        "<rtept lat=\"10.123456\" lon=\"-20.654321\"><name>DDD</name></rtept>"
                        "<rtept lat=\"11\" lon=\"21\"><name>EEE</name></rtept></rte>\n"
                        "<rte><name>VUELTA</name>"
                        "<rtept lat=\"11\" lon=\"21\"><name>EEE</name></rtept>"
                        "<rtept lat=\"41.5\" lon=\"2.25\"><name>AAA</name></rtept></rte>\n"
                        "</gpx>\n");
  auto g = varno_test::Run("gpsbabel -r -i gpx -f '" + dir.file("in.gpx") + "' -o magellan -F '" +
                           dir.file("m.rte") + "' 2>&1");
  ASSERT_EQ(g.status, 0) << g.output;
  // gpsbabel writes two waypoints per sentence and no route name.
  ASSERT_NE(varno_test::ReadFile(dir.file("m.rte")).find("$PMGNRTE,3,3,"), std::string::npos);

  TRuta l(nullptr);
  DString error;
  ASSERT_TRUE(Lee(l, dir.file("m.rte"), error)) << error.c_str();
  const char* ida[] = {"AAA", "BBB", "CCC", "DDD", "EEE"};
  ASSERT_EQ(l.Numero(), 5);
  for (int i = 0; i < 5; i++) EXPECT_STREQ(l[i].Nombre(), ida[i]);
  // At three decimals of a minute, 10.123456 becomes 10 degrees 7.407 minutes, or 10.12345, which
  // is 6e-6 away and within the limit.
  EXPECT_NEAR(l[3].posicion.Lat(), 10.123456, 1e-5);
  EXPECT_NEAR(l[3].posicion.Lon(), -20.654321, 1e-5);
  ASSERT_NE(l.otras_rutas, nullptr);
  ASSERT_EQ(l.otras_rutas->Numero(), 1);
  ASSERT_EQ((*l.otras_rutas)[0].Numero(), 2);
  EXPECT_STREQ((*l.otras_rutas)[0][0].Nombre(), "EEE");
}
