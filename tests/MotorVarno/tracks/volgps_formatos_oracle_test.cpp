// PLT files both ways with gpsbabel's OziExplorer format, and the JSON export against
// gpsbabel's GeoJSON of the same track.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/config/json.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// Common form for what gpsbabel reports about a point, so that both tests compare the track class
// with an independent reading and not with itself.
struct Punto {
  double lat, lon, alt;  // alt NaN: none
  double t;              // UTC seconds, 0: none
};

// gpsbabel's track points as unicsv: lat, lon, altitude (maybe empty), date and time.
std::vector<Punto> Puntos_gpsbabel(const std::string& formato, const std::string& fichero) {
  // With -F - gpsbabel writes the CSV to standard output, so r.output is the table itself. The
  // quotes keep a path with spaces as one argument for the shell.
  varno_test::RunResult r =
      varno_test::Run("gpsbabel -t -i " + formato + " -f '" + fichero + "' -o unicsv -F -");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<Punto> v;
  std::istringstream in(r.output);
  std::string linea;
  std::getline(in, linea);
  // The loop below picks columns by number (1 latitude, 2 longitude, 3 altitude, 4 date, 5 time),
  // so a different header would make every later value meaningless.
  EXPECT_EQ(linea.rfind("No,Latitude,Longitude,Altitude", 0), 0u) << linea;
  while (std::getline(in, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    std::vector<std::string> c;
    std::stringstream ss(linea);
    std::string campo;
    while (std::getline(ss, campo, ',')) c.push_back(campo);
    while (c.size() < 6) c.push_back("");
    // Column 0 is skipped as the row number. An empty altitude becomes NaN, while an empty
    // latitude or longitude would make stod throw and fail the test.
    Punto p{std::stod(c[1]), std::stod(c[2]), c[3].empty() ? NAN : std::stod(c[3]), 0};
    int Y, M, D, h, m, s;
    // The time is set only when date and time both give three numbers; otherwise t keeps the 0
    // that means none.
    if (std::sscanf(c[4].c_str(), "%d/%d/%d", &Y, &M, &D) == 3 &&
        std::sscanf(c[5].c_str(), "%d:%d:%d", &h, &m, &s) == 3)
      p.t = TTemps(Y, M, D, h, m, s).Segs1970();
    v.push_back(p);
  }
  return v;
}

TPuntoGrados Grados(const TPuntVol& p) {
  TPuntoGrados g;
  p.coord.A_Grados(g, -1);
  return g;
}

}  // namespace

TEST(TrackPLTOracle, OurFileReadByGpsbabel) {
  if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel missing";
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  // The fixed seed repeats the same track on each run, so a failing index can be looked at again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  TVolGPS v(nullptr);
  const int n = 400;
  const double t0 = TTemps(2023, 7, 14, 8, 0, 0).Segs1970();
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(170 * u(rng), 80 * u(rng));
    // Points 3, 53, 103 and so on get the missing altitude mark; the others lie between 0 and 4000
    // m.
    p->SetAltura(i % 50 == 3 ? -9999 : (float)(2000 + 2000 * u(rng)));
    p->tiempo.segs = t0 + i * 7;
    v.Anyade_Punto(*p, -1, false);
  }
  const std::string f = dir.file("nuestro.plt");
  DString error;
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  std::vector<Punto> g = Puntos_gpsbabel("ozi", f);
  // Has to stop the test here, because the loop indexes g up to n - 1.
  ASSERT_EQ((int)g.size(), n);
  for (int i = 0; i < n; i++) {
    SCOPED_TRACE(i);
    // The expected position is taken back from the track, not from the random numbers, so rounding
    // in how the track stores coordinates does not count against the file. x is the longitude, y
    // the latitude.
    const TPuntoGrados e = Grados(v[i]);
    EXPECT_NEAR(g[i].lat, e.y, 1e-6);
    EXPECT_NEAR(g[i].lon, e.x, 1e-6);
    // Real altitudes here start at 0 and the missing ones are -9999, so -200 parts them clearly.
    if (v[i].Altura() < -200)
      EXPECT_TRUE(std::isnan(g[i].alt));
    else
      EXPECT_NEAR(g[i].alt, v[i].Altura(), 0.3048 + 0.051);  // under a foot, printed to 0.1 m
    // The CSV time is parsed in whole seconds, hence a tolerance of one second.
    EXPECT_NEAR(g[i].t, v[i].tiempo.segs, 1.0);
  }
}

TEST(TrackPLTOracle, GpsbabelFileReadByUsAndJSONAgainstGeoJSON) {
  if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel missing";
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  // A GPX track with many decimals, altitudes and times, converted by gpsbabel to PLT.
  std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>T</name><trkseg>\n";
  const int n = 300;
  char b[256];
  for (int i = 0; i < n; i++) {
    // A second segment starts halfway; the reader must still return all 300 points as one track.
    if (i == 150) gpx += "</trkseg><trkseg>\n";
    // One point per second from 05:00:00: i = 299 gives 05:04:59. The time check further down
    // relies on this.
    std::snprintf(b, sizeof b,
                  "<trkpt lat=\"%.9f\" lon=\"%.9f\"><ele>%.2f</ele>"
                  "<time>2022-03-04T05:%02d:%02dZ</time></trkpt>\n",
                  85 * u(rng), 179 * u(rng), 3000 + 3000 * u(rng), i / 60, i % 60);
    gpx += b;
  }
  gpx += "</trkseg></trk></gpx>\n";
  const std::string fg = dir.file("t.gpx"), fp = dir.file("t.plt");
  varno_test::WriteFile(fg, gpx);
  varno_test::RunResult r =
      varno_test::Run("gpsbabel -t -i gpx -f '" + fg + "' -o ozi -F '" + fp + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  // The reference is gpsbabel's reading of the PLT, not the GPX values, so what the conversion to
  // PLT rounds away is the same on both sides.
  std::vector<Punto> g = Puntos_gpsbabel("ozi", fp);
  ASSERT_EQ((int)g.size(), n);

  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(v.LeeEx(TStringNomFitx(fp.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), n);
  for (int i = 0; i < n; i++) {
    SCOPED_TRACE(i);
    const TPuntoGrados e = Grados(v[i]);
    EXPECT_NEAR(e.y, g[i].lat, 1e-6);
    EXPECT_NEAR(e.x, g[i].lon, 1e-6);
    EXPECT_NEAR(v[i].Altura(), g[i].alt, 0.3048 + 0.051);
    // The day count of the line gives the source's time.
    EXPECT_NEAR(v[i].tiempo.segs, TTempsUTC(2022, 3, 4, 5, 0, 0).Segs1970() + i, 0.5);
  }

  // Our JSON of the track beside gpsbabel's GeoJSON of the same PLT file.
  const std::string fj = dir.file("t.json"), fgj = dir.file("g.json");
  // The call is the same as for a PLT file; the extension of the name selects the JSON export.
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(fj.c_str()), error, nullptr, nullptr)) << error.c_str();
  r = varno_test::Run("gpsbabel -t -i ozi -f '" + fp + "' -o geojson -F '" + fgj + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  // Joins the points of all the lines in the GeoJSON, since the two segments may come as separate
  // features, and drops the altitude with q[:2]. zip stops at the shorter list, so both lengths
  // are printed and checked too. utf-8-sig accepts our file with or without a byte order mark.
  const std::string script =
      "import json,sys\n"
      "a=json.load(open(sys.argv[1],encoding='utf-8-sig'))\n"
      "g=json.load(open(sys.argv[2]))\n"
      "c=[q[:2] for f in g['features'] if f['geometry']['type']=='LineString' "
      "for q in f['geometry']['coordinates']]\n"
      "print(len(a),len(c),max(abs(x-y) for p,q in zip(a,c) for x,y in zip(p,q)))\n";
  varno_test::WriteFile(dir.file("c.py"), script);
  r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("c.py") + " '" + fj +
                      "' '" + fgj + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream in(r.output);
  // Starting values that fail the checks below: if the script prints nothing, they stay 0, 0 and
  // 1.
  int na = 0, nc = 0;
  double maximo = 1;
  in >> na >> nc >> maximo;
  EXPECT_EQ(na, n);
  EXPECT_EQ(nc, n);
  // In degrees; 1e-7 is about a centimetre on the ground.
  EXPECT_LE(maximo, 1e-7);
}
