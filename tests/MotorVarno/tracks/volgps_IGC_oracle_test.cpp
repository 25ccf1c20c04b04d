// IGC files against independent tools: gpsbabel reads what we write as it reads the input,
// openssl computes the same digest as the G line, and zip makes the IGZ archives we open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>
#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "igc_prueba.h"
#include "support/TestSupport.h"

namespace {

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

std::string S(const DString& d) { return d.c_str(); }

// gpsbabel's dump of an IGC: time, position to 0.000001 degree, both altitudes (one track
// each), dates.
std::string Volcado(const std::string& igc) {
  varno_test::RunResult r = varno_test::Run("gpsbabel -t -i igc -f '" + igc + "' -o unicsv -F -");
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}

// Read by us, written unsigned, then both files dumped by gpsbabel.
void Ida_Y_Vuelta(const std::string& entrada, const std::string& salida, int puntos) {
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(v.LeeEx(TStringNomFitx(entrada.c_str()), error, nullptr, false, nullptr)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), puntos);
  v.nombre = salida.c_str();
  ASSERT_TRUE(v.Guarda_IGC(error, false, nullptr)) << S(error);
  EXPECT_EQ(ReadFile(salida).find("\nG"), std::string::npos);
  const std::string a = Volcado(entrada), b = Volcado(salida);
  EXPECT_EQ(a, b);
  EXPECT_GT(std::count(a.begin(), a.end(), '\n'), puntos);
}

// The signing constant, from the one place of the source that holds it.
std::string Constante() {
  const std::string fuente =
      ReadFile(varno_test::SourceDir() + "/MotorVarno/tracks/firma_Varnoxis_IGC.cpp");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(fuente, m, std::regex("kConstanteFirmaIGC\\[\\] = \"([0-9]{18})\"")));
  return m.size() > 1 ? m[1].str() : "";
}

class IGCOracle : public ::testing::Test {
 protected:
  void SetUp() override { Carga_Tabla_Datums(); }
  TempDir d;
};

TEST_F(IGCOracle, HandMadeFlightWrittenBackReadsTheSameInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  const std::string f = d.file("a.igc");
  WriteFile(f, igc_prueba::Vuelo_A_Mano());
  Ida_Y_Vuelta(f, d.file("b.igc"), 4);
  // The day after midnight is there in both.
  EXPECT_NE(Volcado(d.file("b.igc")).find("2020/01/01,00:00:14"), std::string::npos);
}

TEST_F(IGCOracle, GpsbabelMadeFlightWrittenBackReadsTheSame) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>T</name><trkseg>\n";
  for (int i = 0; i < 120; i++) {
    char b[256];
    const int s = 23 * 3600 + 58 * 60 + i * 2;  // crosses midnight UTC
    snprintf(b, sizeof b,
             "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%d</ele><time>2021-06-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
             -33.5 - i * 0.0003, -70.25 + i * 0.0004, 1500 + i, 14 + s / 86400, (s % 86400) / 3600,
             (s % 3600) / 60, s % 60);
    gpx += b;
  }
  gpx += "</trkseg></trk></gpx>\n";
  WriteFile(d.file("t.gpx"), gpx);
  const std::string igc = d.file("t.igc");
  ASSERT_EQ(varno_test::Run("gpsbabel -t -i gpx -f '" + d.file("t.gpx") + "' -o igc -F '" + igc + "'").status, 0);
  Ida_Y_Vuelta(igc, d.file("u.igc"), 120);
  EXPECT_NE(Volcado(d.file("u.igc")).find("2021/06/15,00:01:58"), std::string::npos);
}

TEST_F(IGCOracle, SignatureIsOpensslMd5OfTheBytesBeforeItAndTheConstant) {
  VARNO_REQUIRE_TOOL("openssl");
  TVolGPS v(nullptr);
  for (int i = 0; i < 30; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord.lat = TPuntoCoord::Codifica(46.0 + i * 1e-4);
    p->coord.lon = TPuntoCoord::Codifica(7.0 - i * 1e-4);
    p->SetAlturaGPSBaro(1000.0f + i, 995.0f + i);
    p->tiempo.segs = 1614938400.0 + i;
    v.Anyade_Punto(*p, -1, false);
  }
  v.RecalculateTodo();
  v.Firma_Vuelo_Varnoxis();
  const std::string f = d.file("s.igc");
  DString error;
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << S(error);
  const std::string texto = ReadFile(f);
  const size_t g = texto.rfind("\nG") + 1;
  ASSERT_EQ(texto.size() - g, 41u);
  const std::string constante = Constante();
  ASSERT_EQ(constante.size(), 18u);
  WriteFile(d.file("firmado"), texto.substr(0, g) + constante);
  varno_test::RunResult r = varno_test::Run("openssl dgst -md5 -r '" + d.file("firmado") + "'");
  ASSERT_EQ(r.status, 0);
  std::string hex = r.output.substr(0, 32);
  for (char& c : hex) c = (char)toupper((unsigned char)c);
  EXPECT_EQ(texto.substr(g), "GAA23DE96" + hex);
}

TEST_F(IGCOracle, IgzMadeWithZipOpensFlaggedForANewName) {
  VARNO_REQUIRE_TOOL("zip");
  WriteFile(d.file("flight.igc"), igc_prueba::Vuelo_A_Mano());
  ASSERT_EQ(varno_test::Run("cd '" + d.path() + "' && zip -q flight.igz flight.igc && rm flight.igc").status, 0);
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(v.LeeEx(TStringNomFitx(d.file("flight.igz").c_str()), error, nullptr, false, nullptr))
      << S(error);
  EXPECT_EQ(v.NumeroPuntos(), 4);
  EXPECT_EQ(S(v.piloto), "Ana Gomez");
  EXPECT_TRUE(v.flags & 0x01);
  // A member under another name is no flight of this archive.
  ASSERT_EQ(varno_test::Run("cd '" + d.path() + "' && cp flight.igz other.igz").status, 0);
  TVolGPS w(nullptr);
  EXPECT_FALSE(w.LeeEx(TStringNomFitx(d.file("other.igz").c_str()), error, nullptr, false, nullptr));
  EXPECT_EQ(S(error), "Error unziping file in IGZ");
}

}  // namespace

namespace {

// One flight as several kinds of logger write it: circles drifting east at 10-16 m/s over
// ten minutes, climbing slowly.
struct Registrador {
  const char* nombre;
  int por_segundo;  // fixes a second under one time of day
  bool lad_lod;     // a fourth decimal of the minutes in LAD and LOD
  bool sin_baro;    // no pressure sensor: the pressure altitude is written as 0
  int cada_v;       // every so many fixes an invalid one, GNSS altitude 0 (0: none)
};

struct Fijo {
  double lat, lon, alt;
};

std::string Escribe_IGC(const Registrador& r, std::vector<Fijo>& verdad) {
  std::string t = "AXXXtest\r\nHFDTE050321\r\n";
  if (r.lad_lod) t += "I023636LAD3737LOD\r\n";
  const int n = 600 * r.por_segundo / (r.por_segundo > 1 ? 2 : 1);
  for (int i = 0; i < n; i++) {
    const double s = (double)i / r.por_segundo;
    const double norte = 150 * std::sin(s * 2 * M_PI / 60), este = 150 * std::cos(s * 2 * M_PI / 60) + 3 * s;
    // Tenths of thousandths of a minute, as the logger rounds them.
    const long lat = std::lround((46 * 60 + norte / 1852.0) * 10000);
    const long lon = std::lround((7 * 60 + este / (1852.0 * std::cos(46 * M_PI / 180))) * 10000);
    const int alt = 1500 + (int)(s / 4);
    const bool v = r.cada_v > 0 && i % r.cada_v == r.cada_v - 1;
    const int segs = 36000 + (int)s;
    char b[96];
    std::snprintf(b, sizeof b, "B%02d%02d%02d%02ld%05ldN%03ld%05ldE%c%05d%05d", segs / 3600, segs / 60 % 60,
                  segs % 60, lat / 600000, lat % 600000 / 10, lon / 600000, lon % 600000 / 10, v ? 'V' : 'A',
                  r.sin_baro ? 0 : alt, v ? 0 : alt);
    t += b;
    if (r.lad_lod) t += std::to_string(lat % 10) + std::to_string(lon % 10);
    t += "\r\n";
    const long lat_f = r.lad_lod ? lat : lat / 10 * 10, lon_f = r.lad_lod ? lon : lon / 10 * 10;
    verdad.push_back({lat_f / 600000.0, lon_f / 600000.0, (double)alt});
  }
  return t;
}

}  // namespace

TEST(VolIGCOracle, FlightsOfSeveralLoggersReadAsGpsbabelReadsThemAndMeasureTheirGeodesic) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("GeodSolve");
  Carga_Tabla_Datums();
  TempDir d;
  const Registrador registradores[] = {
      {"1 Hz with invalid fixes", 1, false, false, 37},
      {"LAD and LOD", 1, true, false, 0},
      {"4 fixes a second", 4, false, false, 0},
      {"no pressure sensor, 2 a second", 2, false, true, 0},
  };
  for (const Registrador& r : registradores) {
    SCOPED_TRACE(r.nombre);
    std::vector<Fijo> verdad;
    const std::string f = d.file("vuelo.igc");
    WriteFile(f, Escribe_IGC(r, verdad));
    TVolGPS v(nullptr);
    DString error;
    ASSERT_TRUE(v.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << S(error);

    // Point count, times and positions.
    std::vector<std::vector<double>> babel = varno_test::RunNumbers(
        "(gpsbabel -t -i igc -f '" + f + "' -o unicsv,utc=0 -F - | sed 1d | tr ',/:' '   ')", "");
    // gpsbabel gives a track for each altitude the logger has: the first one counts.
    const size_t mitad = babel.size() / 2;
    if (babel.size() % 2 == 0 && mitad > 0 && babel[mitad].size() > 2 && babel[mitad][1] == babel[0][1] &&
        babel[mitad][2] == babel[0][2])
      babel.resize(mitad);
    ASSERT_EQ((size_t)v.NumeroPuntos(), babel.size());
    ASSERT_EQ(verdad.size(), babel.size());
    std::string pasos;
    for (size_t i = 0; i < babel.size(); i++) {
      const std::vector<double>& b = babel[i];
      ASSERT_GE(b.size(), 9u);
      const double segs = TTempsUTC((int)b[b.size() - 6], (int)b[b.size() - 5], (int)b[b.size() - 4],
                                    (int)b[b.size() - 3], (int)b[b.size() - 2], b[b.size() - 1])
                              .Segs1970();
      EXPECT_NEAR(v[(int)i].tiempo.segs, segs, 0.5) << i;
      EXPECT_NEAR(v[(int)i].coord.Lat(), verdad[i].lat, 2e-7) << i;
      EXPECT_NEAR(v[(int)i].coord.Lon(), verdad[i].lon, 2e-7) << i;
      if (i > 0) {
        char l[128];
        std::snprintf(l, sizeof l, "%.9f %.9f %.9f %.9f\n", verdad[i - 1].lat, verdad[i - 1].lon, verdad[i].lat,
                      verdad[i].lon);
        pasos += l;
      }
    }
    // The path on the WGS 84 ellipsoid, flat and with the climb.
    const auto geo = varno_test::RunNumbers("GeodSolve -i -p 6", pasos);
    ASSERT_EQ(geo.size(), verdad.size() - 1);
    double plano = 0, espacio = 0;
    for (size_t i = 0; i < geo.size(); i++) {
      const double dh = verdad[i + 1].alt - verdad[i].alt;
      plano += geo[i][2];
      espacio += std::sqrt(geo[i][2] * geo[i][2] + dh * dh);
    }
    EXPECT_NEAR(v.Distancia_Total(), plano, plano * 0.006);
    EXPECT_NEAR(v.Distancia_Total_xyz(), espacio, espacio * 0.006);
  }
}
