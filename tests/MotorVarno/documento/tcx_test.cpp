// Activities and courses read as tracks with their laps and course points; a track written as
// a course and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// Holds what one reading gives, so the tests can look at it after Lee_Tcx and its temporary folder
// are gone.
struct Lectura_Tcx {
  VectorP<TElementoGPS> elementos{10, 10, true};
  DString error;
  bool ok = false;
};

// Writes the text to a real file and reads it through the GPX manager. The extension in nombre is
// part of the test, as both .tcx and .crs names go this way.
void Lee_Tcx(const std::string& texto, Lectura_Tcx& l, const char* nombre = "x.tcx") {
  varno_test::TempDir dir;
  std::string f = dir.file(nombre);
  varno_test::WriteFile(f, texto);
  TGestorGPXvarno gpx;
  l.ok = gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), l.elementos, l.error,
                 nullptr);
}

// segundo fills the seconds of a time within 07:08, so it must lie between 0 and 59. extra goes
// after the position, where height and pulse belong. A result longer than the buffer would be cut
// by snprintf and leave broken XML.
std::string Punto_Tcx(int segundo, double lat, const char* extra = "") {
  char b[400];
  std::snprintf(b, sizeof b,
                "<Trackpoint><Time>2020-05-06T07:08:%02dZ</Time><Position><LatitudeDegrees>%.6f"
                "</LatitudeDegrees><LongitudeDegrees>2.5</LongitudeDegrees></Position>%s"
                "</Trackpoint>",
                segundo, lat, extra);
  return b;
}

// Joins the icon's name and its comment with "|", so one comparison checks both. A point without a
// container, or with one that has no logo, gives an empty text.
std::string Icono(const TPuntVol& p) {
  if (!p.contenedor) return "";
  TFitxCont* logo = p.contenedor->F_Busca_Tipo(TipoCont_Logo);
  return logo ? std::string(logo->nombre.c_str()) + "|" + logo->comentario.c_str() : "";
}

// The root element is left open: each text that uses it must add the closing tag, except where a
// broken file is wanted.
const char* const kRaiz =
    "<?xml version=\"1.0\"?><TrainingCenterDatabase "
    "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">";

}  // namespace

TEST(Tcx, ActivityLapsAreSegmentsAndCoursePointsBecomeIcons) {
  Lectura_Tcx l;
  Lee_Tcx(std::string(kRaiz) +
          "<Activities><Activity Sport=\"Biking\"><Id>2020-05-06T07:08:00Z</Id>"
          "<Lap StartTime=\"x\"><TotalTimeSeconds>1</TotalTimeSeconds><Track>" +
          Punto_Tcx(1, 41.1, "<AltitudeMeters>100.5</AltitudeMeters><HeartRateBpm><Value>132</Value>"
                         "</HeartRateBpm>") +
          // A point without position is dropped.
          "<Trackpoint><Time>2020-05-06T07:08:02Z</Time></Trackpoint>" + Punto_Tcx(3, 41.2) +
          "</Track></Lap><Lap><Track>" + Punto_Tcx(4, 41.3) + "</Track></Lap><Lap><Track>" +
          Punto_Tcx(5, 41.4) + "</Track></Lap></Activity></Activities>"
          "<Courses><Course><Name>c</Name><Lap><TotalTimeSeconds>2</TotalTimeSeconds></Lap>"
          "<Track>" +
          Punto_Tcx(10, 42.0) + Punto_Tcx(11, 42.1) + Punto_Tcx(12, 42.2) +
          "</Track>"
          "<CoursePoint><Name>Alto</Name><Time>2020-05-06T07:08:11Z</Time><PointType>Summit"
          "</PointType></CoursePoint>"
          "<CoursePoint><Name>Nada</Name><Time>2020-05-06T09:00:00Z</Time><PointType>Left"
          "</PointType></CoursePoint>"
          "<CoursePoint><Name>Raro</Name><Time>2020-05-06T07:08:12Z</Time><PointType>Volcano"
          "</PointType></CoursePoint>"
          "</Course></Courses></TrainingCenterDatabase>",
      l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  // One element for the activity and one for the course, in the order of the file.
  ASSERT_EQ(l.elementos.Numero(), 2);
  TVolGPS* a = dynamic_cast<TVolGPS*>(&l.elementos[0]);
  ASSERT_NE(a, nullptr);
  // The three laps hold five trackpoints at seconds 1, 2, 3, 4 and 5; the one at second 2 has no
  // position, so four remain.
  ASSERT_EQ(a->NumeroPuntos(), 4);
  // tramo marks a point that opens a new segment. Points 2 and 3 open the second and third laps;
  // point 0 carries no mark although it starts the track, and point 1 continues the first lap.
  EXPECT_EQ((*a)[0].tramo, nullptr);
  EXPECT_EQ((*a)[1].tramo, nullptr);
  EXPECT_NE((*a)[2].tramo, nullptr);
  EXPECT_NE((*a)[3].tramo, nullptr);
  EXPECT_NEAR((*a)[0].Altura(), 100.5, 1e-3);
  EXPECT_EQ((*a)[0].pulso, 132);
  // The last activity point is at 07:08:05 UTC, which is 1588748885 seconds since 1970.
  EXPECT_DOUBLE_EQ((*a)[3].tiempo.segs, 1588748885);
  EXPECT_NEAR((*a)[3].coord.Lat(), 41.4, 1e-6);

  TVolGPS* c = dynamic_cast<TVolGPS*>(&l.elementos[1]);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->NumeroPuntos(), 3);
  const std::string simbolos = TCacheBMP::Carpeta_Simbolos().c_str();
  // No course point has the time 07:08:10, so the first point stays without an icon.
  EXPECT_EQ(Icono((*c)[0]), "");
  // A course point is tied to a track point by its time: 07:08:11 is the second point. Its type,
  // Summit, picks the bitmap 1 and its name becomes the comment.
  EXPECT_EQ(Icono((*c)[1]), simbolos + "/garmin_edge.zip/1.bmp|Alto");
  // An unknown kind is the generic one; a time matching no point attaches nothing.
  EXPECT_EQ(Icono((*c)[2]), simbolos + "/garmin_edge.zip/0.bmp|Raro");
}

TEST(Tcx, FilesWithoutTracksAndBrokenFiles) {
  Lectura_Tcx vacio;
  Lee_Tcx(std::string(kRaiz) + "<Folders/></TrainingCenterDatabase>", vacio, "v.crs");
  EXPECT_TRUE(vacio.ok);
  EXPECT_EQ(vacio.elementos.Numero(), 0);
  // A file with no tracks is a successful reading with an empty list, and its text begins with
  // "@". The broken file below must give a text without that mark, so the two cases can be told
  // apart.
  EXPECT_EQ(vacio.error.c_str()[0], '@');

  Lectura_Tcx roto;
  // The text stops with its elements still open, so it is not well-formed XML.
  Lee_Tcx(std::string(kRaiz) + "<Activities><Activity>", roto);
  EXPECT_FALSE(roto.ok);
  EXPECT_GT(roto.error.strlen(), 0);
  EXPECT_NE(roto.error.c_str()[0], '@');
}

TEST(Tcx, ACourseIsWrittenWithItsLapPointsAndCoursePoints) {
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  // Four points 10 seconds apart: the heights run from 100 to 103 and the last time is 1588748889
  // + 30 = 1588748919.
  for (int i = 0; i < 4; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord.lat = TPuntoCoord::Codifica(41 + i * 0.001);
    p->coord.lon = TPuntoCoord::Codifica(2);
    p->SetAlturaGPS(100 + i);
    p->tiempo.segs = 1588748889 + 10 * i;
    v.Anyade_Punto(*p);
  }
  // The pass over the track comes after the last point is added, so the derived values take in the
  // whole track.
  v.Recalculate(true, false);
  (v)[1].Asocia_Icono_Descr("garmin_edge.zip", "1", "Cima de la montaña");
  (v)[2].Asocia_Icono_Descr("/x/garmintrack/7.bmp", "Dcha");
  (v)[3].Asocia_Icono_Descr("/otros/flag.bmp", "no");

  TItemXML raiz;
  Forma_TCX_Course(raiz, v, TStringNomFitx("/c/un nombre   muy largo de curso.tcx"));
  TItemXML* course = raiz.Busca_Item("Course");
  ASSERT_NE(course, nullptr);
  // The name comes from the file name without folder or extension. The run of blanks shrinks to
  // one, and the text is cut to 15 characters.
  EXPECT_STREQ((*course)["Name"].c_str(), "un nombre muy l");
  TItemXML* lap = course->Busca_Item("Lap");
  ASSERT_NE(lap, nullptr);
  EXPECT_STREQ((*lap)["TotalTimeSeconds"].c_str(), "30");
  EXPECT_STREQ((*lap)["Intensity"].c_str(), "Active");
  EXPECT_EQ(course->Busca_Item("Track")->CuentaItems("Trackpoint"), 4);
  // Two and not three: the icon "/otros/flag.bmp" on point 3 is neither from garmin_edge.zip nor
  // from a garmintrack folder, so it gives no course point.
  ASSERT_EQ(course->CuentaItems("CoursePoint"), 2);

  // Read back: the course points land on their points again.
  std::string f = dir.file("c.crs");
  DString error;
  ASSERT_TRUE(Guarda_TCX_Course(TStringNomFitx(f.c_str()), v, error, nullptr)) << error.c_str();
  const std::string texto = varno_test::ReadFile(f);
  // Names of course points are shorter than the course name: the 18 characters of "Cima de la
  // montaña" come down to 10.
  EXPECT_NE(texto.find("<Name>Cima de la</Name>"), std::string::npos) << texto;
  // Writing uses the same pairs as reading: bitmap 1 is Summit, and bitmap 7 is Right.
  EXPECT_NE(texto.find("<PointType>Summit</PointType>"), std::string::npos);
  EXPECT_NE(texto.find("<PointType>Right</PointType>"), std::string::npos);
  VectorP<TElementoGPS> l(4, 4, true);
  ASSERT_TRUE(Lee_TCX(TStringNomFitx(f.c_str()), l, error, nullptr)) << error.c_str();
  ASSERT_EQ(l.Numero(), 1);
  TVolGPS& r = dynamic_cast<TVolGPS&>(l[0]);
  ASSERT_EQ(r.NumeroPuntos(), 4);
  const std::string simbolos = TCacheBMP::Carpeta_Simbolos().c_str();
  EXPECT_EQ(Icono(r[1]), simbolos + "/garmin_edge.zip/1.bmp|Cima de la");
  // The file keeps the kind of the point and not the path of its icon, so "/x/garmintrack/7.bmp"
  // comes back as bitmap 7 of garmin_edge.zip.
  EXPECT_EQ(Icono(r[2]), simbolos + "/garmin_edge.zip/7.bmp|Dcha");
  EXPECT_EQ(Icono(r[3]), "");
  EXPECT_NEAR(r[3].Altura(), 103, 1e-3);
  EXPECT_DOUBLE_EQ(r[3].tiempo.segs, 1588748919);

  // A track without course-point icons has no course points.
  TVolGPS sin(nullptr);
  // A single point with no icon and no Recalculate is the smallest track given to the writer here.
  TPuntVol* p = new TPuntVol(&sin);
  p->coord.lat = 0;
  p->coord.lon = 0;
  sin.Anyade_Punto(*p);
  TItemXML raiz2;
  Forma_TCX_Course(raiz2, sin, TStringNomFitx(""));
  // An empty file name leaves nothing to build a name from, so the fixed text "Course" is used.
  EXPECT_STREQ((*raiz2.Busca_Item("Course"))["Name"].c_str(), "Course");
  EXPECT_EQ(raiz2.Busca_Item("CoursePoint"), nullptr);
}

// The same track as GPX and as TCX, opened through the track: the values derived from the
// points agree, and another pass over them changes nothing.
TEST(Tcx, OpenedLikeTheSameTrackAsGpxAndAnotherPassChangesNothing) {
  // s counts seconds from 07:08:00. The points at 20, 30 and 45 share one latitude, a stop of 25
  // seconds, and the point at 80 returns to the place and height of the one at 60.
  struct P {
    int s;
    double lat;
    double h;
  };
  // A walk, a stop of several seconds, on again, and out and back (the speed at the far end
  // is the path's, not the straight line's, which is nil).
  const P ps[] = {{0, 41.10000, 100}, {10, 41.10050, 104}, {20, 41.10120, 110},
                  {30, 41.10120, 110}, {45, 41.10120, 110}, {55, 41.10200, 106},
                  {60, 41.10260, 101}, {70, 41.10320, 103}, {80, 41.10260, 101}};
  std::string gpx =
      "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>t</name><trkseg>";
  std::string tcx = std::string(kRaiz) +
                    "<Activities><Activity Sport=\"Running\"><Id>2020-05-06T07:08:00Z</Id><Lap "
                    "StartTime=\"2020-05-06T07:08:00Z\"><Track>";
  for (const P& p : ps) {
    char b[400];
    // The division and the remainder carry seconds into minutes: s = 70 gives 07:09:10. Both files
    // get the same digits for position, height and time, so a difference in the results must come
    // from the reading.
    std::snprintf(b, sizeof b,
                  "<trkpt lat=\"%.6f\" lon=\"2.5\"><ele>%.1f</ele>"
                  "<time>2020-05-06T07:%02d:%02dZ</time></trkpt>",
                  p.lat, p.h, 8 + p.s / 60, p.s % 60);
    gpx += b;
    std::snprintf(b, sizeof b,
                  "<Trackpoint><Time>2020-05-06T07:%02d:%02dZ</Time><Position><LatitudeDegrees>"
                  "%.6f</LatitudeDegrees><LongitudeDegrees>2.5</LongitudeDegrees></Position>"
                  "<AltitudeMeters>%.1f</AltitudeMeters></Trackpoint>",
                  8 + p.s / 60, p.s % 60, p.lat, p.h);
    tcx += b;
  }
  gpx += "</trkseg></trk></gpx>";
  tcx += "</Track></Lap></Activity></Activities></TrainingCenterDatabase>";

  // The other tests call the readers directly; this one opens its files through TVolGPS::Lee_XML,
  // so the GPX and TXT readers are linked in first.
  Enlaza_Lectores_GPX_TXT();
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("t.gpx"), gpx);
  varno_test::WriteFile(dir.file("t.tcx"), tcx);
  TVolGPS g(nullptr), t(nullptr);
  DString error;
  ASSERT_TRUE(g.Lee_XML(TStringNomFitx(dir.file("t.gpx").c_str()), error, nullptr, false))
      << error.c_str();
  ASSERT_TRUE(t.Lee_XML(TStringNomFitx(dir.file("t.tcx").c_str()), error, nullptr, false))
      << error.c_str();
  const int n = (int)(sizeof ps / sizeof ps[0]);
  // valores goes through n points without looking at the track's own count, so both tracks must be
  // known to have n before it is called.
  ASSERT_EQ(g.NumeroPuntos(), n);
  ASSERT_EQ(t.NumeroPuntos(), n);

  // Puts three values for each point first and the totals after them. With nine points, indices 0
  // to 26 belong to points (index 13 is the speed at point 4), 27 is the total distance and 33 the
  // lowest height, which helps to read a failure that prints i.
  auto valores = [n](TVolGPS& x) {
    std::vector<double> v;
    for (int i = 0; i < n; i++) {
      v.push_back(x[i].distancia);
      v.push_back(x.Velocidad_Punto(i));
      v.push_back(x.Vario(i));
    }
    v.push_back(x.distancia_total);
    v.push_back(x.velocidad_maxima);
    v.push_back(x.vario_max);
    v.push_back(x.vario_min);
    v.push_back(x.tiempo_parado.segs);
    v.push_back(x.altura_max);
    v.push_back(x.altura_min);
    return v;
  };
  const std::vector<double> de_gpx = valores(g), de_tcx = valores(t);
  ASSERT_EQ(de_gpx.size(), de_tcx.size());
  for (size_t i = 0; i < de_gpx.size(); i++) EXPECT_NEAR(de_gpx[i], de_tcx[i], 1e-4) << i;
  // Two tracks with nothing but zeros would also agree. The path covers about 0.0038 degrees of
  // latitude, some 420 metres, so 200 is a wide margin.
  EXPECT_GT(g.distancia_total, 200);

  // The flag is raised by hand to ask for the pass again on values already derived. A pass that
  // added to the old totals would show here as a doubled distance.
  g.recalcular = true;
  g.Recalculate(true, false);
  const std::vector<double> otra = valores(g);
  for (size_t i = 0; i < de_gpx.size(); i++) EXPECT_NEAR(de_gpx[i], otra[i], 1e-4) << i;

  // The reader's own pass alone already gives them.
  Lectura_Tcx l;
  // Here the track comes from the GPX manager, and the test neither calls Lee_XML nor Recalculate
  // on it, so the derived values must already be there when the reader returns.
  Lee_Tcx(tcx, l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  TVolGPS* leido = dynamic_cast<TVolGPS*>(&l.elementos[0]);
  ASSERT_NE(leido, nullptr);
  ASSERT_EQ(leido->NumeroPuntos(), n);
  const std::vector<double> una = valores(*leido);
  for (size_t i = 0; i < de_gpx.size(); i++) EXPECT_NEAR(de_tcx[i], una[i], 1e-4) << i;
}
