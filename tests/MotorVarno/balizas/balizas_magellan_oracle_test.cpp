// Magellan UPT waypoint files against gpsbabel, both ways, and the checksums in Python.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "balizas_prueba.h"
#include "support/TestSupport.h"

namespace {

// Holds either a waypoint put into a list or one read back from CSV, so the two can be compared
// field by field. Coordinates are signed degrees.
struct Punto {
  std::string nombre;
  double lat, lon, alt;
};

// gpsbabel's unicsv waypoints: No,Latitude,Longitude,Altitude,Name,...
std::vector<Punto> Unicsv(const std::string& texto) {
  std::vector<Punto> v;
  std::istringstream in(texto);
  std::string l;
  // The header row is taken off first; its titles give the column positions used for the data
  // rows.
  std::getline(in, l);
  std::vector<std::string> cab;
  {
    std::stringstream ls(l);
    std::string x;
    while (std::getline(ls, x, ',')) cab.push_back(x);
  }
  // Gives the position of a title, or -1 when the header lacks it.
  auto col = [&](const char* n) {
    for (size_t i = 0; i < cab.size(); i++)
      if (cab[i] == n) return (int)i;
    return -1;
  };
  const int la = col("Latitude"), lo = col("Longitude"), al = col("Altitude"), no = col("Name");
  while (std::getline(in, l)) {
    std::vector<std::string> c;
    std::stringstream ls(l);
    std::string x;
    while (std::getline(ls, x, ',')) c.push_back(x);
    // Rows that do not reach the rightmost wanted column are dropped, blank lines among them. The
    // cast to int matters because a position may be -1, which would turn into a huge number in an
    // unsigned comparison.
    if ((int)c.size() <= std::max({la, lo, al, no})) continue;
    std::string n = c[no];
    // Text cells come quoted, so "WP07" with its quotes is six characters and the middle four are
    // kept.
    if (n.size() >= 2 && n.front() == '"') n = n.substr(1, n.size() - 2);
    // Without an altitude column the altitude is 0. With one, each row needs a number there, since
    // std::stod throws on empty text.
    v.push_back({n, std::stod(c[la]), std::stod(c[lo]), al >= 0 ? std::stod(c[al]) : 0});
  }
  return v;
}

// Checks the written bytes without the program's own checksum code. Splitting at CRLF must leave
// an empty last piece, which proves the final line end, with the end command before it. For each
// sentence the bytes between the dollar sign and the last asterisk are XORed and must equal the
// two uppercase hex digits that follow.
const char* const VERIFICA_PY = R"(
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
assert lines[-1] == b'' and lines[-2] == b'$PMGNCMD,END*3D', lines[-2:]
for raw in lines[:-1]:
    body, star, hh = raw[1:].rpartition(b'*')
    c = 0
    for b in body:
        c ^= b
    assert raw[:1] == b'$' and star and hh == b'%02X' % c, raw
)";

class BalizasMagellanOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Registra_Codec_NMEA();
  }
  varno_test::TempDir d;
};

}  // namespace

// TBalizas writes the file, Python checks its framing and checksums, and gpsbabel then reads it
// independently.
TEST_F(BalizasMagellanOracle, WrittenUptReadsInGpsbabelWithNamesAndPlaces) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  TBalizas b(nullptr);
  std::vector<Punto> puntos;
  for (int i = 0; i < 40; i++) {
    char n[16];
    // Names run down from WP39 to WP00, so sorting by name anywhere on the way would break the
    // comparison by index.
    std::snprintf(n, sizeof n, "WP%02d", 39 - i);
    // Longitudes change sign at each step and grow from 0.000321 to about 173.33 in size, so
    // values close to zero and degrees of one, two and three digits are written. Latitudes go from
    // -75 to about 71.85.
    Punto p{n, -75 + i * 3.7654321, (i % 2 ? -1 : 1) * (0.000321 + i * 4.4444447), (double)(i * 37 - 100)};
    puntos.push_back(p);
    Pon(b, p.lat, p.lon, (float)p.alt, n);
  }
  const std::string fichero = d.file("w.upt");
  DString error;
  ASSERT_TRUE(b.GravateComo(TStringNomFitx(fichero.c_str()), error, nullptr, nullptr)) << error.c_str();
  // The dash makes Python take the script from standard input, with the file as its first
  // argument. The quoted EOF keeps the shell from expanding the dollar signs inside the script.
  auto py = varno_test::Run(std::string(varno_test::Python()) + " - '" + fichero + "' 2>&1 <<'EOF'\n" +
                            VERIFICA_PY + "\nEOF");
  EXPECT_EQ(py.status, 0) << py.output;

  auto g = varno_test::Run("gpsbabel -w -i magellan -f '" + fichero + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(g.status, 0) << g.output;
  auto leidos = Unicsv(g.output);
  // The loop indexes both lists by the same number, so unequal sizes have to end the test.
  ASSERT_EQ(leidos.size(), puntos.size()) << g.output;
  for (size_t i = 0; i < puntos.size(); i++) {
    EXPECT_EQ(leidos[i].nombre, puntos[i].nombre);
    EXPECT_NEAR(leidos[i].lat, puntos[i].lat, 1e-6) << i;
    EXPECT_NEAR(leidos[i].lon, puntos[i].lon, 1e-6) << i;
  }
}

// The other direction: gpsbabel writes the UPT file, then both gpsbabel and LeeEx read it.
TEST_F(BalizasMagellanOracle, GpsbabelUptReadsAsGpsbabelReadsIt) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  for (int i = 0; i < 25; i++) {
    char l[300];
    // Altitudes go from -300 to 2364 and latitudes from 60 down to about -38.96, so signs change
    // in both within one file.
    std::snprintf(l, sizeof l,
                  "<wpt lat=\"%.7f\" lon=\"%.7f\"><ele>%d</ele><name>P%03d</name><cmt>nota %d</cmt></wpt>\n",
                  60 - i * 4.123457, -170 + i * 13.7654321, i * 111 - 300, i, i);
    gpx += l;
  }
  gpx += "</gpx>\n";
  varno_test::WriteFile(d.file("in.gpx"), gpx);
  const std::string fichero = d.file("g.upt");
  auto w = varno_test::Run("gpsbabel -w -i gpx -f '" + d.file("in.gpx") + "' -o magellan -F '" + fichero + "' 2>&1");
  ASSERT_EQ(w.status, 0) << w.output;
  auto g = varno_test::Run("gpsbabel -w -i magellan -f '" + fichero + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(g.status, 0) << g.output;
  // The expected values are read back from the UPT file and not taken from the GPX input, so
  // whatever the UPT text rounds or changes is already in them.
  auto esperados = Unicsv(g.output);
  ASSERT_EQ(esperados.size(), 25u);

  TBalizas b(nullptr);
  DString error;
  ASSERT_TRUE(b.LeeEx(TStringNomFitx(fichero.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(b.Numero(), 25);
  for (int i = 0; i < 25; i++) {
    EXPECT_EQ(std::string(b[i].Nombre()), esperados[i].nombre);
    EXPECT_NEAR(b[i].posicion.Lat(), esperados[i].lat, 1e-6) << i;
    EXPECT_NEAR(b[i].posicion.Lon(), esperados[i].lon, 1e-6) << i;
    EXPECT_NEAR(b[i].posicion.altura, esperados[i].alt, 0.1) << i;
  }
}
