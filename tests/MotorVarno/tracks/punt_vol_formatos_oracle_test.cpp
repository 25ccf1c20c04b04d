// Track points written as GPX and TCX elements validate against the public schemas, read
// back in gpsbabel, and come back whole through the point's own reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "support/TestSupport.h"

namespace {
// 2026-03-14 13:45:07 UTC
const double T0 = 1773495907;

// The checks pair these points with the written elements by index, so their order matters: 0
// carries pulse, cadence, satellites and an icon, 1 lacks altitude and distance, 2 lies below sea
// level.
std::vector<TPuntVol> Puntos() {
  std::vector<TPuntVol> v(3);
  v[0].coord = TPuntoGrados(-2.5, 41.123456);
  v[0].tiempo.segs = T0;
  v[0].SetAltura(812.5f);
  v[0].flags_punt.Set_Satelites(8);
  v[0].pulso = 131;
  v[0].cadencia = 80;
  v[0].distancia = 0;
  v[0].Asocia_Icono_Descr("flag.bmp", "Start here");
  // Unknown altitude and distance: no "ele", "AltitudeMeters" or "DistanceMeters".
  v[1].coord = TPuntoGrados(-2.6, 41.2);
  v[1].tiempo.segs = T0 + 60;
  // Both altitudes of the point and the one in its position are cleared, because a usable value
  // left in any of them could be written as the altitude.
  v[1].altura_gps = v[1].altura_baro = -9000;
  v[1].coord.altura = -9999;
  v[1].distancia = -1;
  // Below sea level is a real altitude.
  v[2].coord = TPuntoGrados(-2.7, 41.3);
  v[2].tiempo.segs = T0 + 120;
  v[2].SetAltura(-12.5f);
  v[2].distancia = 1234.5f;
  return v;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. After a failed save the path still comes back, and the next step that
// opens the file reports the failure too.
std::string Guarda(TItemXML& raiz, const std::string& f) {
  TGestorXML g;
  DString error;
  EXPECT_TRUE(g.Guarda(TStringNomFitx(f.c_str()), raiz, error)) << error.c_str();
  return f;
}

// Looks at direct children only. The pointers lead into `e`, so that tree has to stay alive and
// unchanged while the result is in use.
std::vector<TItemXML*> Hijos(TItemXML& e, const char* nombre) {
  std::vector<TItemXML*> r;
  for (int i = 0; i < e.Numero(); i++)
    if (e.Existe(i) && e[i].nombre == nombre) r.push_back(&e[i]);
  return r;
}

// Quoted commas are not handled, which is enough for the numeric columns read here. getline yields
// nothing after a final comma, so the last empty cell is added by hand: "1,2," gives "1", "2" and
// "".
std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> r;
  std::stringstream s(linea);
  std::string c;
  while (std::getline(s, c, ',')) r.push_back(c);
  if (!linea.empty() && linea.back() == ',') r.push_back("");
  return r;
}

// Built before the points in each test, so that the altitude a point reports follows a fixed mode
// and not whatever the setting held before.
struct ModoAltura {
  ModoAltura() { Ajuste_Set_Int("Tracks", "Altitude_Mode_Baro_GPS_2", 2); }
};
}  // namespace

TEST(PuntVolXmlOracle, GpxPointsValidateReadInGpsbabelAndReadBack) {
  VARNO_REQUIRE_TOOL("xmllint");
  ModoAltura m;
  varno_test::TempDir dir;
  std::vector<TPuntVol> puntos = Puntos();
  TItemXML gpx("gpx");
  Anyade_Items_GPX_Varno(gpx);
  // The prefix must be bound on the root for elements that use it further down. The last argument
  // `true` makes it an attribute; the course's Name in the TCX test passes `false` and becomes a
  // child element.
  gpx.AddStr("xmlns:gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1", true);
  TItemXML& seg = gpx.NewItem("trk").NewItem("trkseg");
  for (TPuntVol& p : puntos) p.Guarda_XML(seg, 0, 0);
  const std::string f = Guarda(gpx, dir.file("p.gpx"));

  const std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // Error output is merged into the captured text, so a failed validation shows xmllint's own
  // messages in the test result.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;

  // gpsbabel is an optional second reader: without it this block is skipped, and the test goes on
  // to the point's own reader.
  if (varno_test::Run("command -v gpsbabel").status == 0) {
    auto t = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
    ASSERT_EQ(t.status, 0) << t.output;
    std::istringstream in(t.output);
    std::string linea;
    std::getline(in, linea);
    // getline leaves the carriage return of a CRLF line in place, and the last header name would
    // then match nothing.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    std::vector<std::string> cab = Campos(linea);
    // Columns are located by header name, since unicsv writes columns according to the data it
    // holds. Altitude is required, while heart rate may be absent and stays at -1.
    int alt = -1, hr = -1;
    for (size_t i = 0; i < cab.size(); i++) {
      if (cab[i] == "Altitude") alt = (int)i;
      if (cab[i] == "Heartrate") hr = (int)i;
    }
    ASSERT_GE(alt, 0) << t.output;
    std::vector<std::string> altitudes, pulsos;
    while (std::getline(in, linea)) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      if (linea.empty()) continue;
      std::vector<std::string> c = Campos(linea);
      altitudes.push_back((size_t)alt < c.size() ? c[alt] : "");
      if (hr >= 0) pulsos.push_back((size_t)hr < c.size() ? c[hr] : "");
    }
    // The empty middle cell shows that the unknown altitude was left out of the file, not exported
    // as 0 or as the missing marker.
    EXPECT_EQ(altitudes, (std::vector<std::string>{"812.5", "", "-12.5"})) << t.output;
    if (hr >= 0) EXPECT_EQ(pulsos[0], "131");
  }

  TItemXML leido;
  TGestorXML g;
  DString error;
  ASSERT_TRUE(g.Lee(TStringNomFitx(f.c_str()), leido, error)) << error.c_str();
  // The search goes deeper than the root's own children: `trkseg` sits inside `trk`.
  TItemXML* trkseg = leido.Busca_Item("trkseg");
  ASSERT_NE(trkseg, nullptr);
  std::vector<TItemXML*> pts = Hijos(*trkseg, "trkpt");
  ASSERT_EQ(pts.size(), 3u);
  for (size_t k = 0; k < pts.size(); k++) {
    TPuntVol q;
    // The reader updates this across the calls for one point, so it starts at 0 for each. It ends
    // at 3 even for the second point, which has no altitude, so the optional elements do not
    // change it.
    int encontrado = 0;
    for (int i = 0; i < pts[k]->Numero(); i++) q.Lee_SubItem_XML((*pts[k])[i], encontrado, 0);
    EXPECT_EQ(encontrado, 3);
    EXPECT_NEAR(q.coord.Lat(), puntos[k].coord.Lat(), 1e-6);
    EXPECT_NEAR(q.coord.Lon(), puntos[k].coord.Lon(), 1e-6);
    EXPECT_EQ(q.tiempo.segs, puntos[k].tiempo.segs);
    if (k == 0) {
      EXPECT_FLOAT_EQ(q.coord.altura, 812.5f);
      EXPECT_EQ(q.flags_punt.Satelites(), 8);
      EXPECT_EQ(q.pulso, 131);
      EXPECT_FLOAT_EQ(q.cadencia, 80);
      ASSERT_NE(q.contenedor, nullptr);
      TFitxCont* logo = q.contenedor->F_Busca_Tipo(TipoCont_Logo);
      ASSERT_NE(logo, nullptr);
      EXPECT_STREQ(logo->nombre.c_str(), "flag.bmp");
      EXPECT_STREQ(logo->comentario.c_str(), "Start here");
    }
    if (k == 1) EXPECT_EQ(q.coord.altura, -1);  // untouched: no "ele"
  }
}

// The second argument of Guarda_XML selects the form, 2 here and 0 in the GPX test. The third
// selects the element: 0 gives the full track point, 5 the reduced one and 1 a course point.
TEST(PuntVolXmlOracle, TcxTrackpointsValidateAndReadBack) {
  VARNO_REQUIRE_TOOL("xmllint");
  ModoAltura m;
  varno_test::TempDir dir;
  std::vector<TPuntVol> puntos = Puntos();
  TItemXML tcx("TrainingCenterDatabase");
  tcx.AddStr("xmlns", "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2", true);
  TItemXML& curso = tcx.NewItem("Courses").NewItem("Course");
  curso.AddStr("Name", "Ridge", false);
  TItemXML& track = curso.NewItem("Track");
  for (TPuntVol& p : puntos) p.Guarda_XML(track, 2, 0);
  puntos[0].Guarda_XML(track, 2, 5);  // time and position only
  // A course point comes from an icon in the course-point folder.
  puntos[2].Asocia_Icono_Descr("/symbols/garmintrack/1.bmp", "Top");
  // The course points go in after the whole Track, as the schema fixes the order of a Course's
  // children. All three points are offered, but only the third yields an element: the first has an
  // icon too, though not from the course-point folder.
  for (TPuntVol& p : puntos) p.Guarda_XML(curso, 2, 1);
  EXPECT_EQ(Hijos(curso, "CoursePoint").size(), 1u);
  const std::string f = Guarda(tcx, dir.file("p.tcx"));

  const std::string xsd = varno_test::FixturesDir() + "/schemas/tcx-2.xsd";
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;

  TItemXML leido;
  TGestorXML g;
  DString error;
  ASSERT_TRUE(g.Lee(TStringNomFitx(f.c_str()), leido, error)) << error.c_str();
  TItemXML* t = leido.Busca_Item("Track");
  ASSERT_NE(t, nullptr);
  std::vector<TItemXML*> pts = Hijos(*t, "Trackpoint");
  // Three full points plus the reduced copy of the first one, which comes last.
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_EQ(pts[1]->CuentaItems("AltitudeMeters"), 0);
  EXPECT_EQ(pts[1]->CuentaItems("DistanceMeters"), 0);
  // The first point does have an altitude, 812.5, so its absence here comes from the reduced form
  // and not from missing data.
  EXPECT_EQ(pts[3]->CuentaItems("AltitudeMeters"), 0);
  for (size_t k = 0; k < 3; k++) {
    TPuntVol q;
    int encontrado = 0;
    for (int i = 0; i < pts[k]->Numero(); i++) q.Lee_SubItem_XML((*pts[k])[i], encontrado, 2);
    EXPECT_EQ(encontrado, 3);
    EXPECT_NEAR(q.coord.Lat(), puntos[k].coord.Lat(), 1e-6);
    EXPECT_NEAR(q.coord.Lon(), puntos[k].coord.Lon(), 1e-6);
    EXPECT_EQ(q.tiempo.segs, puntos[k].tiempo.segs);
    // Holds for the second point as well: it has no distance element, so the new point keeps its
    // initial -1, the same value as the source.
    EXPECT_FLOAT_EQ(q.distancia, puntos[k].distancia);
    if (k != 1) EXPECT_FLOAT_EQ(q.coord.altura, puntos[k].Altura());
  }
  TItemXML* cp = leido.Busca_Item("CoursePoint");
  ASSERT_NE(cp, nullptr);
  EXPECT_STREQ((*cp)["Name"].c_str(), "Top");
  EXPECT_STREQ((*cp)["PointType"].c_str(), TGarminIcons::Busca_GarminCourseTCX_Str(1));
}
