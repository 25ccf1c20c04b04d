// NMEA and Magellan track logs against gpsbabel, both ways, and the sentence checksums in
// Python.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"
#include "tracks_prueba.h"

namespace {

using tracks_prueba::k2020;
using varno_test::ReadFile;
using varno_test::WriteFile;

std::string S(const DString& d) { return d.c_str(); }

// One decoded fix: signed degrees, metres, and seconds since 1970 in UTC. Fijos_NMEA keeps only
// the time of day in t until it knows the date.
struct Fila {
  double lat, lon, alt, t;
};

// gpsbabel's unicsv, columns by their names (UTC); a missing altitude reads as NaN.
std::vector<Fila> Unicsv(const std::string& texto) {
  auto campos = [](std::string l) {
    // getline cuts at the line feed only; a carriage return left here would become part of the
    // last column's name, and col would not find it.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c;
    std::stringstream ls(l);
    std::string x;
    while (std::getline(ls, x, ',')) c.push_back(x);
    // getline yields no field after a final comma: "a,b," would give two fields instead of three,
    // and the row would be dropped as too short.
    if (!l.empty() && l.back() == ',') c.push_back("");
    return c;
  };
  std::vector<Fila> v;
  std::istringstream in(texto);
  std::string l;
  std::getline(in, l);
  const std::vector<std::string> cab = campos(l);
  // Looks columns up by name, so their order and any extra ones don't matter; -1 means the column
  // is absent.
  auto col = [&](const char* n) {
    for (size_t i = 0; i < cab.size(); i++)
      if (cab[i] == n) return (int)i;
    return -1;
  };
  const int la = col("Latitude"), lo = col("Longitude"), al = col("Altitude"), fe = col("Date"),
            ho = col("Time");
  while (std::getline(in, l)) {
    std::vector<std::string> c = campos(l);
    // The command's messages arrive in the same text as its rows, so lines with fewer fields than
    // the header are passed over. The size check in Compara shows if a real row was lost this way.
    if (la < 0 || fe < 0 || ho < 0 || (int)c.size() < (int)cab.size()) continue;
    int Y, M, D, h, m;
    double s;
    if (std::sscanf(c[fe].c_str(), "%d/%d/%d", &Y, &M, &D) != 3 ||
        std::sscanf(c[ho].c_str(), "%d:%d:%lf", &h, &m, &s) != 3)
      continue;
    // NaN makes EXPECT_NEAR fail, so a missing altitude can't pass for a height of 0.
    double alt = al >= 0 && !c[al].empty() ? std::stod(c[al]) : NAN;
    v.push_back({std::stod(c[la]), std::stod(c[lo]), alt, TTemps(Y, M, D, h, m, s).Segs1970()});
  }
  return v;
}

// The fixes of an NMEA file decoded here from its GGA and RMC sentences (ddmm.mmm to degrees).
std::vector<Fila> Fijos_NMEA(const std::string& texto) {
  std::vector<Fila> v;
  std::istringstream in(texto);
  std::string l;
  // The last two digits before the point are minutes: 4530.600 gives 45 + 30.6 / 60 = 45.51, and
  // -45.51 with S. Longitudes have three digits of degrees, but dividing by 100 splits them just
  // the same.
  auto grados = [](const std::string& x, const std::string& h) {
    double d = std::stod(x);
    double g = std::floor(d / 100) + std::fmod(d, 100) / 60;
    return h == "S" || h == "W" ? -g : g;
  };
  // Seconds of the day, with any fraction: 100010.5 gives 36000 + 0 + 10.5 = 36010.5.
  auto hora = [](const std::string& x) {
    return std::stoi(x.substr(0, 2)) * 3600 + std::stoi(x.substr(2, 2)) * 60 + std::stod(x.substr(4));
  };
  // GGA has no date and its RMC may come after it, so dates are collected here and added once the
  // whole text is read. One date per time of day is enough only for files shorter than 24 hours.
  std::map<double, double> fechas;  // time of day -> the RMC's date
  while (std::getline(in, l)) {
    std::vector<std::string> c;
    // Cutting at the asterisk drops the checksum and the line end, which would otherwise stick to
    // the last field.
    std::stringstream ls(l.substr(0, l.find('*')));
    std::string x;
    while (std::getline(ls, x, ',')) c.push_back(x);
    // Field 9 is the highest index either branch reads: the altitude in GGA, the date in RMC.
    if (c.size() > 9 && c[0] == "$GPGGA") {
      v.push_back({grados(c[2], c[3]), grados(c[4], c[5]), std::stod(c[9]), hora(c[1])});
    } else if (c.size() > 9 && c[0] == "$GPRMC") {
      // The date is ddmmyy: 060524 becomes midnight of 2024-05-06. Adding the time of day later
      // gives the full time.
      fechas[hora(c[1])] = TTemps(2000 + std::stoi(c[9].substr(4, 2)), std::stoi(c[9].substr(2, 2)),
                                  std::stoi(c[9].substr(0, 2)))
                               .Segs1970();
    }
  }
  // The key matches exactly because both sentences' times go through the same conversion. A fix
  // without an RMC gets 0 from the map and stays in 1970, where the time comparisons fail.
  for (Fila& f : v) f.t += fechas[f.t];
  return v;
}

// opciones names the input format and file; the rows come back on standard output. A failed run is
// recorded but doesn't stop the caller, whose count of rows then has to catch it.
std::vector<Fila> Gpsbabel(const std::string& opciones) {
  auto r = varno_test::Run("gpsbabel -t " + opciones + " -o unicsv,utc=0 -F - 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  return Unicsv(r.output);
}

// Every line is a sentence with a valid checksum and a CR LF end; prints the count.
const char* const VERIFICA_PY = R"(
import sys
data = open(sys.argv[1], 'rb').read()
assert data.endswith(b'\r\n')
n = 0
for raw in data.split(b'\r\n')[:-1]:
    body, star, hh = raw[1:].rpartition(b'*')
    c = 0
    for b in body:
        c ^= b
    assert raw[:1] == b'$' and star and hh == b'%02X' % c, raw
    assert len(raw) + 2 <= 82, raw
    n += 1
print(n)
)";

// The script reaches Python on standard input, with the file as its argument. The quoted 'EOF'
// keeps the shell from expanding anything in the script. Its limit of 82 characters is that of an
// NMEA sentence, counting the CR LF that the split removed.
void Verifica_Checksums(const std::string& fichero) {
  auto py = varno_test::Run(std::string(varno_test::Python()) + " - '" + fichero + "' 2>&1 <<'EOF'\n" +
                            VERIFICA_PY + "\nEOF");
  EXPECT_EQ(py.status, 0) << py.output;
}

// A track that turns and climbs across hemispheres, a point every 7 s.
std::vector<tracks_prueba::Punto> Puntos(int n, double t0, double paso) {
  // Latitude passes from south to north near i = 68 and longitude from west to east near i = 58,
  // so 200 points or more use all four hemisphere letters, with degrees of 0. Heights stay between
  // 170 and 330 m.
  std::vector<tracks_prueba::Punto> v;
  for (int i = 0; i < n; i++)
    v.push_back({-0.05 + i * 0.000731 + 0.0004 * std::sin(i * 0.3),
                 -0.03 + i * 0.000517 + 0.0003 * std::cos(i * 0.2), 250 + 80 * std::sin(i * 0.05),
                 t0 + i * paso});
  return v;
}

// The points as a gpsbabel unicsv input.
std::string Csv(const std::vector<tracks_prueba::Punto>& puntos) {
  std::string s = "lat,lon,alt,utc_d,utc_t\n";
  for (const auto& p : puntos) {
    TTemps t;
    t.SetSegs1970(p.t);
    char l[160];
    // Adding 0.5 rounds the seconds: a whole second that comes back as 12.9999 prints as 13, not
    // 12.
    std::snprintf(l, sizeof l, "%.8f,%.8f,%.2f,%04d/%02d/%02d,%02d:%02d:%02d\n", p.lat, p.lon, p.alt,
                  t.anyo, t.mes, t.dia, t.hora, t.minuto, (int)(t.segundos + 0.5));
    s += l;
  }
  return s;
}

// gpsbabel's rows are the points written, in order.
void Compara(const std::vector<Fila>& g, const std::vector<tracks_prueba::Punto>& puntos) {
  // Guards the indexing below. A fatal failure leaves only this function, which is why callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(g.size(), puntos.size());
  for (size_t i = 0; i < g.size(); i++) {
    // A millionth of a degree is about 11 cm on the ground.
    EXPECT_NEAR(g[i].lat, puntos[i].lat, 1e-6) << i;
    EXPECT_NEAR(g[i].lon, puntos[i].lon, 1e-6) << i;
    EXPECT_NEAR(g[i].alt, puntos[i].alt, 0.1) << i;
    EXPECT_NEAR(g[i].t, puntos[i].t, 1) << i;
  }
}

// Loads the datum table and registers the codec before each test, so none relies on another having
// run, and gives each its own temporary directory.
class VolNMEAOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Registra_Codec_NMEA();
  }
  std::string F(const char* n) { return d.file(n); }
  varno_test::TempDir d;
};

}  // namespace

// The 400 points span 399 x 700 s, a little over three days, so the dates in the file must change
// at each midnight for the times to match.
TEST_F(VolNMEAOracle, WrittenNmeaReadsInGpsbabelPointForPoint) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // Three days: one fix per point.
  auto puntos = Puntos(400, k2020, 700);
  TVolGPS v(nullptr);
  tracks_prueba::Llena(v, puntos);
  DString error;
  ASSERT_TRUE(v.Guarda_NMEA(TStringNomFitx(F("v.nmea").c_str()), error)) << S(error);
  Verifica_Checksums(F("v.nmea"));
  auto g = Gpsbabel("-i nmea -f '" + F("v.nmea") + "'");
  ASSERT_NO_FATAL_FAILURE(Compara(g, puntos));
}

// The last point lies exactly 3600 s after the first; a writer that stopped short of it would fail
// the row count.
TEST_F(VolNMEAOracle, OneHourFlightReadsInGpsbabelPointForPointTheLastOneIncluded) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // A short flight, a point a minute: its own fixes, not a resampling of them.
  auto puntos = Puntos(61, k2020 + 1234, 60);
  TVolGPS v(nullptr);
  tracks_prueba::Llena(v, puntos);
  DString error;
  ASSERT_TRUE(v.Guarda_NMEA(TStringNomFitx(F("h.nmea").c_str()), error)) << S(error);
  Verifica_Checksums(F("h.nmea"));
  auto g = Gpsbabel("-i nmea -f '" + F("h.nmea") + "'");
  ASSERT_NO_FATAL_FAILURE(Compara(g, puntos));
}

TEST_F(VolNMEAOracle, GpsbabelNmeaReadsAsGpsbabelReadsIt) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // One point a second for five minutes, all within one day, as the date lookup in Fijos_NMEA
  // needs.
  auto puntos = Puntos(300, k2020 + 5e6, 1);
  std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
  for (const auto& p : puntos) {
    TTemps t;
    t.SetSegs1970(p.t);
    char l[300];
    // The satellite count runs from 4 to 9, since % binds tighter than +.
    std::snprintf(l, sizeof l,
                  "<trkpt lat=\"%.8f\" lon=\"%.8f\"><ele>%.2f</ele><time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>"
                  "<fix>3d</fix><sat>%d</sat></trkpt>\n",
                  p.lat, p.lon, p.alt, t.anyo, t.mes, t.dia, t.hora, t.minuto, (int)(t.segundos + 0.5),
                  4 + (int)(p.t) % 6);
    gpx += l;
  }
  gpx += "</trkseg></trk></gpx>\n";
  WriteFile(F("in.gpx"), gpx);
  auto w = varno_test::Run("gpsbabel -t -i gpx -f '" + F("in.gpx") + "' -o nmea -F '" + F("g.nmea") + "' 2>&1");
  ASSERT_EQ(w.status, 0) << w.output;
  // gpsbabel pairs its own RMC with the GGA of the next second when it reads them back, so
  // the file's own sentences are the reference.
  auto g = Fijos_NMEA(ReadFile(F("g.nmea")));
  // Makes sure the reference has all the points before the reader is measured against it.
  ASSERT_EQ(g.size(), puntos.size());

  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(v.LeeEx(TStringNomFitx(F("g.nmea").c_str()), error, nullptr, false, nullptr)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), (int)g.size());
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    EXPECT_NEAR(v[i].coord.Lat(), g[i].lat, 1e-6) << i;
    EXPECT_NEAR(v[i].coord.Lon(), g[i].lon, 1e-6) << i;
    EXPECT_NEAR(v[i].Altura(), g[i].alt, 0.1) << i;
    EXPECT_NEAR(v[i].tiempo.segs, g[i].t, 1) << i;
    // The reference takes its dates from the same file as the reader; the original points check
    // them independently.
    EXPECT_NEAR(v[i].tiempo.segs, puntos[i].t, 1) << i;
  }
}

TEST_F(VolNMEAOracle, MagellanLogBothWays) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // Whole-metre altitudes: the format has no finer ones.
  auto puntos = Puntos(200, k2020 + 7e6, 13);
  // Rounded before the track is filled, so track and reference agree: 250.4 written as 250 would
  // miss the 0.1 m tolerance. No height here is 0, which in this format means no altitude.
  for (auto& p : puntos) p.alt = std::round(p.alt);
  TVolGPS v(nullptr);
  tracks_prueba::Llena(v, puntos);
  DString error;
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(F("v.log").c_str()), error, nullptr, nullptr)) << S(error);
  Verifica_Checksums(F("v.log"));
  auto g = Gpsbabel("-i magellan -f '" + F("v.log") + "'");
  ASSERT_NO_FATAL_FAILURE(Compara(g, puntos));

  // gpsbabel writes the log, we read it as gpsbabel does.
  WriteFile(F("b.csv"), Csv(puntos));
  auto w = varno_test::Run("gpsbabel -t -i unicsv,utc=0 -f '" + F("b.csv") + "' -o magellan -F '" +
                           F("b.log") + "' 2>&1");
  ASSERT_EQ(w.status, 0) << w.output;
  // Both readers get the same file, so its rounding affects them alike and only differences in
  // reading remain.
  auto gb = Gpsbabel("-i magellan -f '" + F("b.log") + "'");
  TVolGPS l(nullptr);
  ASSERT_TRUE(l.LeeEx(TStringNomFitx(F("b.log").c_str()), error, nullptr, false, nullptr)) << S(error);
  ASSERT_EQ(l.NumeroPuntos(), (int)gb.size());
  // Agreement between the readers would prove little if points had been lost in writing the log,
  // so the count is also checked against the source.
  ASSERT_EQ(gb.size(), puntos.size());
  for (int i = 0; i < l.NumeroPuntos(); i++) {
    EXPECT_NEAR(l[i].coord.Lat(), gb[i].lat, 1e-6) << i;
    EXPECT_NEAR(l[i].coord.Lon(), gb[i].lon, 1e-6) << i;
    EXPECT_NEAR(l[i].Altura(), gb[i].alt, 0.1) << i;
    EXPECT_NEAR(l[i].tiempo.segs, gb[i].t, 1) << i;
  }
}
