// GPX tracks both ways with gpsbabel: a file gpsbabel wrote reads here with the points gpsbabel
// itself reports, and a track written here validates against the GPX 1.1 schema and reads in
// gpsbabel with our positions, times and altitudes (none where the altitude is unknown).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// One track point as read from gpsbabel's CSV. alt counts only when con_alt is set and segs
// (seconds since 1970, UTC) only when con_tiempo is set; otherwise they stay 0.
struct Fila_Xml {
  double lat, lon;
  bool con_alt;
  double alt;
  bool con_tiempo;
  double segs;
};

// Splits at each comma and drops the quotes. Whatever follows the last comma is pushed too, so a
// trailing comma gives an empty last field and later columns keep their index.
std::vector<std::string> Campos_Xml(const std::string& linea) {
  std::vector<std::string> c;
  std::string campo;
  for (char ch : linea) {
    if (ch == ',') c.push_back(campo), campo.clear();
    else if (ch != '"') campo += ch;
  }
  c.push_back(campo);
  return c;
}

// Days from 1970-01-01 to a civil date, counting years from March so that a leap day falls at the
// year's end. For 2021-06-01: era 5, yoe 21, doy 92, doe 7762, giving 730485 + 7762 - 719468 =
// 18779.
int64_t Dias_Civil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted by 399 first to round down.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = (unsigned)(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return (int64_t)era * 146097 + (int64_t)doe - 719468;
}

// Every track point of a file, as `gpsbabel -t -o unicsv` reports it.
std::vector<Fila_Xml> Gpsbabel_Puntos(const std::string& f) {
  // stderr is merged into the output so that a failure shows gpsbabel's own message; utc=0 asks
  // for UTC times, which the conversion below relies on.
  auto x = varno_test::Run("gpsbabel -t -i gpx -f '" + f +
                           "' -o unicsv,utc=0 -F - 2>&1");
  EXPECT_EQ(x.status, 0) << x.output;
  std::vector<Fila_Xml> r;
  std::istringstream in(x.output);
  std::string l;
  std::vector<std::string> cab;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty()) continue;
    // The first line that is not empty is the header; cells are then matched by column name, so
    // neither the order nor extra columns matter.
    if (cab.empty()) {
      cab = Campos_Xml(l);
      continue;
    }
    std::vector<std::string> c = Campos_Xml(l);
    Fila_Xml p{};
    std::string fecha, hora;
    for (size_t i = 0; i < cab.size() && i < c.size(); i++) {
      if (cab[i] == "Latitude") p.lat = std::stod(c[i]);
      if (cab[i] == "Longitude") p.lon = std::stod(c[i]);
      // An empty cell means the altitude is unknown, which must stay distinct from an altitude of
      // 0.
      if (cab[i] == "Altitude" && !c[i].empty()) p.con_alt = true, p.alt = std::stod(c[i]);
      if (cab[i] == "Date") fecha = c[i];
      if (cab[i] == "Time") hora = c[i];
    }
    int y, mo, d, h, mi, s;
    // Both date and time must parse whole, or the point counts as having no time. %d stops at a
    // decimal point, so fractions of a second are dropped; the comparison allows 1 s.
    if (std::sscanf(fecha.c_str(), "%d/%d/%d", &y, &mo, &d) == 3 &&
        std::sscanf(hora.c_str(), "%d:%d:%d", &h, &mi, &s) == 3) {
      p.con_tiempo = true;
      p.segs = (double)Dias_Civil(y, (unsigned)mo, (unsigned)d) * 86400 + h * 3600 + mi * 60 + s;
    }
    r.push_back(p);
  }
  return r;
}

// Compares by index, so the order of the points is checked too. The size assertion comes first
// because the loop indexes esperado; when it fails it leaves this function only, and the calling
// test goes on.
void Compara_Xml(TVolGPS& v, const std::vector<Fila_Xml>& esperado) {
  ASSERT_EQ(v.NumeroPuntos(), (int)esperado.size());
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    const Fila_Xml& e = esperado[(size_t)i];
    EXPECT_NEAR(v[i].coord.Lat(), e.lat, 1e-6) << i;
    EXPECT_NEAR(v[i].coord.Lon(), e.lon, 1e-6) << i;
    // A point without altitude must report -999 or less, not 0.
    if (e.con_alt)
      EXPECT_NEAR(v[i].Altura(), e.alt, 0.1) << i;
    else
      EXPECT_LE(v[i].Altura(), -999) << i;
    if (e.con_tiempo)
      EXPECT_NEAR(v[i].tiempo.segs, e.segs, 1) << i;
    else
      EXPECT_FALSE(v[i].Tiene_Tiempo()) << i;
  }
}

class VolGpsXmlOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Lectores_GPX_TXT();
    Enlaza_Escritor_GPX();
    Enlaza_Escritor_TCX();
  }
};

}  // namespace

// gpsbabel rewrites a hand-made GPX file, and that rewritten file is read twice: by gpsbabel for
// the expected rows and by LeeEx for the track under test.
TEST_F(VolGpsXmlOracle, ATrackGpsbabelWroteReadsWithItsPoints) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  varno_test::TempDir dir;
  // Two tracks, the second of two segments, some points without altitude or time, turned
  // into GPX 1.1 by gpsbabel.
  std::string src =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>a</name><trkseg>";
  char l[200];
  for (int i = 0; i < 40; i++) {
    // Points 0 to 14 form the first track, 15 to 29 and 30 to 39 the two segments of the second.
    if (i == 15) src += "</trkseg></trk><trk><name>b</name><trkseg>";
    if (i == 30) src += "</trkseg><trkseg>";
    const double lat = 41.1234567 + i * 0.0012345, lon = -2.6543217 - i * 0.0021;
    std::snprintf(l, sizeof l, "<trkpt lat=\"%.7f\" lon=\"%.7f\">", lat, lon);
    src += l;
    // Altitude is missing at 3, 10, 17, 24, 31 and 38, and time at 5, 16, 27 and 38, so point 38
    // lacks both.
    if (i % 7 != 3) src += "<ele>" + std::to_string(100.25 + i * 3.3) + "</ele>";
    if (i % 11 != 5) {
      // The hour restarts every ten points, so time runs backwards from point 9 (19:09:03) to
      // point 10 (10:10:10); the points must still match in file order.
      std::snprintf(l, sizeof l, "<time>2021-06-%02dT%02d:%02d:%02dZ</time>", 1 + i / 20,
                    10 + i % 10, i % 60, (i * 7) % 60);
      src += l;
    }
    src += "</trkpt>";
  }
  varno_test::WriteFile(dir.file("in.gpx"), src + "</trkseg></trk></gpx>\n");
  std::string g = dir.file("babel.gpx");
  auto x = varno_test::Run("gpsbabel -t -i gpx -f '" + dir.file("in.gpx") +
                           "' -o gpx,gpxver=1.1 -F '" + g + "' 2>&1");
  ASSERT_EQ(x.status, 0) << x.output;
  std::vector<Fila_Xml> esperado = Gpsbabel_Puntos(g);
  // Checks the expected rows themselves, so that points lost on gpsbabel's side are not blamed on
  // the reader.
  ASSERT_EQ(esperado.size(), 40u);

  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(v.LeeEx(TStringNomFitx(g.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  Compara_Xml(v, esperado);
}

TEST_F(VolGpsXmlOracle, ATrackWrittenHereValidatesAndReadsInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  // These characters must be escaped in the XML, or the file would not parse in xmllint.
  v.descripcion = "over <the> hills & far";
  for (int i = 0; i < 30; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(-3.7 + i * 0.00123457, 40.4 + i * 0.000987651);
    // -9999 marks the altitude as unknown. It stays at points 2, 7, 12, 17, 22 and 27, where
    // SetAlturaGPS is not called.
    p->coord.altura = -9999;
    if (i % 5 != 2) p->SetAlturaGPS((float)(650.35 + i * 1.25));
    if (i % 9 != 4) p->tiempo.segs = 1622540000.0 + i * 7;
    if (i == 12) p->Tramo();  // a second segment starts here
    if (i == 3) p->pulso = 120;
    v.Anyade_Punto(*p, -1, false);
  }
  v.RecalculateTodo();
  std::string f = dir.file("nuestro.gpx");
  DString error;
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();

  std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // --noout keeps the document itself out of the output, leaving just messages, and --nonet makes
  // the check use local files alone.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;
  Compara_Xml(v, Gpsbabel_Puntos(f));
  // gpsbabel sees the two segments and the track's name.
  auto x = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o gpx -F - 2>&1");
  ASSERT_EQ(x.status, 0) << x.output;
  // v was given no name, so this one comes from the target file's name without its extension.
  EXPECT_NE(x.output.find("<name>nuestro</name>"), std::string::npos) << x.output;
  // Searching again from p + 1 moves past the tag just found. The two segments are points 0 to 11
  // and 12 to 29.
  size_t n = 0;
  for (size_t p = x.output.find("<trkseg>"); p != std::string::npos;
       p = x.output.find("<trkseg>", p + 1))
    n++;
  EXPECT_EQ(n, 2u);

  // And what gpsbabel writes of our file reads back here as the same points.
  std::string b = dir.file("vuelta.gpx");
  auto y = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o gpx -F '" + b + "' 2>&1");
  ASSERT_EQ(y.status, 0) << y.output;
  TVolGPS w(nullptr);
  ASSERT_TRUE(w.LeeEx(TStringNomFitx(b.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  // The expected rows come from f, not from b, so a change made on the second trip would show.
  Compara_Xml(w, Gpsbabel_Puntos(f));
}
