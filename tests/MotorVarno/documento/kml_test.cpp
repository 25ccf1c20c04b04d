// KML placemarks read as waypoints and tracks, KMZ archives through their KML member, and
// what the writer gives for each kind.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/kml.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// Result of one read, filled through a reference so that it outlives the temporary file. The
// elements and the error text are kept even when ok is false, because some tests check what a
// failed read leaves behind.
struct Lectura_kml {
  VectorP<TElementoGPS> elementos{10, 10, true};
  DString error;
  bool ok = false;
};

// Lee takes two names: the path that is opened, and a name for what is read. The second is fixed
// here, so a document's own waypoint list has a predictable name wherever the temporary file lies.
// Names inside an archive are still built on the first. The zip backend is registered on each
// call, so a test that reads a KMZ also works when run alone.
void Lee_Fichero(const std::string& f, Lectura_kml& l) {
  Registra_Zip_Backend();
  TGestorGPXvarno gpx;
  l.ok = gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx("/datos/x.kml"), l.elementos,
                 l.error, nullptr);
}

// Wraps the body in a complete document and reads it. The root declares no gx prefix although
// several bodies use gx:Track, so the reader has to accept those names undeclared. The temporary
// folder ends with this function; whatever a test needs must be in l by then.
void Lee_kml(const std::string& cuerpo, Lectura_kml& l) {
  varno_test::TempDir dir;
  std::string f = dir.file("x.kml");
  varno_test::WriteFile(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">" +
                               cuerpo + "</kml>\n");
  Lee_Fichero(f, l);
}

template <class T>
T* Elemento_kml(Lectura_kml& l, int i) {
  // Gives null both for an empty slot and for an element of another type, so a caller's ASSERT_NE
  // checks presence and kind at once.
  return l.elementos.Existe(i) ? dynamic_cast<T*>(&l.elementos[i]) : nullptr;
}

// A zip made by the system's zip tool, members in the order given.
void Zip(const varno_test::TempDir& dir, const std::string& zip,
         const std::vector<std::pair<std::string, std::string>>& miembros) {
  // The names are collected in the order of miembros and zip stores them in that order, which the
  // test of the last KML member depends on.
  std::string lista;
  for (const auto& m : miembros) {
    std::string ruta = dir.file(m.first);
    // A member such as "files/b.kml" needs its subfolder before the file can be written.
    varno_test::Run("mkdir -p \"$(dirname '" + ruta + "')\"");
    varno_test::WriteFile(ruta, m.second);
    lista += " '" + m.first + "'";
  }
  // zip runs inside the folder so that members get relative names, while the archive itself is
  // given by its full path. -X leaves out extra file attributes.
  auto r = varno_test::Run("cd '" + dir.path() + "' && zip -q -X '" + zip + "'" + lista + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
}

// One waypoint at longitude 1, latitude 2, height 3. Tests put it beside something else and count
// elements to see whether the surrounding document was read.
const char* const kPunto =
    "<Placemark><name>P</name><Point><coordinates>1,2,3</coordinates></Point></Placemark>";

}  // namespace

TEST(Kml, ReadsPointsLinesPolygonsAndFoldersAsTheirElements) {
  Lectura_kml l;
  // The line of "Ambos" separates its points by a line break, a space and a tab, and its middle
  // point has no height, so one string covers the separators and mixed two- and three-value
  // points.
  Lee_kml("<Document><name>doc</name>"
      "<Style id=\"rojo\"><LineStyle><color>ff0000ff</color><width>3</width></LineStyle></Style>"
      "<Placemark><name>Cima</name><description>d</description>"
      "<Point><coordinates>2.25,41.5,100.5</coordinates></Point></Placemark>"
      // Point and line together: only the track.
      "<Placemark><name>Ambos</name><Point><coordinates>0,0</coordinates></Point>"
      "<LineString><coordinates>\n 2.1,41.1,10 2.2,41.2\t2.3,41.3,30\n</coordinates></LineString>"
      "</Placemark>"
      // Two outer rings: two segments, the second named after the polygon; holes are left.
      "<Placemark><name>Zona</name><MultiGeometry><Polygon><id>anillo</id>"
      "<outerBoundaryIs><LinearRing><coordinates>0,0 0,1 1,1 0,0</coordinates></LinearRing>"
      "</outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>0.1,0.1 0.2,0.2</coordinates>"
      "</LinearRing></innerBoundaryIs>"
      "<outerBoundaryIs><LinearRing><coordinates>5,5 5,6 6,6</coordinates></LinearRing>"
      "</outerBoundaryIs></Polygon></MultiGeometry></Placemark>"
      "<Folder><name>Sub</name><Placemark><name>Dentro</name><styleUrl>#rojo</styleUrl>"
      "<LineString><coordinates>3,4 5,6</coordinates></LineString></Placemark>"
      "<Placemark><name>W2</name><Point><coordinates>-3.5,-40.25</coordinates></Point>"
      "</Placemark></Folder>"
      "</Document>",
      l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  // A container gives its tracks first, then one list with its own waypoints, and its folders come
  // after that: Ambos, Zona, the document's list, Dentro, Sub. The indexes below follow this
  // order.
  ASSERT_EQ(l.elementos.Numero(), 5);

  TVolGPS* ambos = Elemento_kml<TVolGPS>(l, 0);
  ASSERT_NE(ambos, nullptr);
  EXPECT_STREQ(ambos->nombre.c_str(), "Ambos");
  ASSERT_EQ(ambos->NumeroPuntos(), 3);
  EXPECT_NEAR((*ambos)[0].coord.Lat(), 41.1, 1e-6);
  EXPECT_NEAR((*ambos)[0].coord.Lon(), 2.1, 1e-6);
  EXPECT_NEAR((*ambos)[0].Altura(), 10, 1e-3);
  EXPECT_NEAR((*ambos)[2].Altura(), 30, 1e-3);
  EXPECT_TRUE(ambos->flags & FLAG_ELEM_GUARDAR_COMO);

  TVolGPS* zona = Elemento_kml<TVolGPS>(l, 1);
  ASSERT_NE(zona, nullptr);
  // Four points of the first ring and three of the second. The closing point that repeats 0,0 is
  // kept as a point, and the two points of the inner ring are not counted.
  ASSERT_EQ(zona->NumeroPuntos(), 7);
  // The first ring opens no segment of its own. Index 4 is the first point of the second ring and
  // carries the segment mark.
  EXPECT_EQ((*zona)[0].tramo, nullptr);
  ASSERT_NE((*zona)[4].tramo, nullptr);
  EXPECT_STREQ((*zona)[4].tramo->nombre.c_str(), "anillo");
  EXPECT_NEAR((*zona)[4].coord.Lon(), 5, 1e-6);

  TBalizas* doc = Elemento_kml<TBalizas>(l, 2);
  ASSERT_NE(doc, nullptr);
  // The list of the document itself takes the second name given to Lee, not the document's <name>
  // "doc". A folder's list takes the folder's name, as "Sub" shows below.
  EXPECT_STREQ(doc->nombre.c_str(), "/datos/x.kml");
  ASSERT_EQ(doc->Numero(), 1);
  EXPECT_STREQ((*doc)[0].Nombre(), "Cima");
  EXPECT_NEAR((*doc)[0].posicion.Lat(), 41.5, 1e-6);
  EXPECT_NEAR((*doc)[0].posicion.Lon(), 2.25, 1e-6);
  EXPECT_NEAR((*doc)[0].posicion.altura, 100.5, 1e-3);

  // The document's style is read after its placemarks, so the folder's line finds it.
  TVolGPS* dentro = Elemento_kml<TVolGPS>(l, 3);
  ASSERT_NE(dentro, nullptr);
  // ff0000ff loses its leading alpha byte and leaves 0x0000ff, so red sits in the lowest byte of
  // the stored colour.
  EXPECT_EQ(dentro->color_vol.color, 0x0000ffu);  // aabbggrr: red
  TBalizas* sub = Elemento_kml<TBalizas>(l, 4);
  ASSERT_NE(sub, nullptr);
  EXPECT_STREQ(sub->nombre.c_str(), "Sub");
  EXPECT_NEAR((*sub)[0].posicion.Lat(), -40.25, 1e-6);
  // A missing height is stored as a value far below any real one, not as 0, which would pass for
  // sea level. The test asks only for less than -1000 and does not fix the exact value.
  EXPECT_LT((*sub)[0].posicion.altura, -1000);  // no altitude given
}

TEST(Kml, PerPointTimesComeFromMetadataTimedTracksAndTimedPointFolders) {
  Lectura_kml l;
  // Three ways of giving times in one document, one track from each: a list of offsets in
  // metadata, gx tracks with their own times, and a folder of timed points beside the line they
  // describe.
  Lee_kml("<Document>"
      // Three offsets on five points time the first three only.
      "<Placemark><name>Fs</name><LineString><coordinates>0,0 0,1 0,2 0,3 0,4</coordinates>"
      "</LineString><Metadata><FsInfo><time_of_first_point>2020-05-06T07:08:09Z"
      "</time_of_first_point><SecondsFromTimeOfFirstPoint>0 10\n25</SecondsFromTimeOfFirstPoint>"
      "</FsInfo></Metadata></Placemark>"
      "<Placemark><name>Gx</name><gx:MultiTrack><gx:Track><when>2020-05-06T07:08:09Z</when>"
      "<when>2020-05-06T07:08:19Z</when><gx:coord>2 41 100</gx:coord>"
      "<gx:coord>2.5 41.5 101.5</gx:coord></gx:Track><gx:Track>"
      "<when>2020-05-06T08:00:00Z</when><gx:coord>3 42</gx:coord></gx:Track></gx:MultiTrack>"
      "</Placemark>"
      // A folder holding a line and one timed point placemark per line point.
      "<Folder><name>T1</name><Folder><name>Points</name>"
      "<Placemark><name>T1-0</name><TimeStamp><when>2021-01-02T03:04:05Z</when></TimeStamp>"
      "<Point><coordinates>2.123456,41.123456,100.50</coordinates></Point></Placemark>"
      "<Placemark><name>T1-1</name><TimeStamp><when>2021-01-02T03:04:15Z</when></TimeStamp>"
      "<Point><coordinates>2.200000,41.200000,101.50</coordinates></Point></Placemark>"
      "</Folder><Placemark><name>Path</name><LineString><coordinates>\n"
      "2.123456,41.123456,100.50\n2.200000,41.200000,101.50\n</coordinates></LineString>"
      "</Placemark></Folder>"
      "</Document>",
      l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  // The "Points" folder adds no waypoint list: its placemarks are used up as the times of the line
  // beside them. Read as waypoints too, they would make a fourth element.
  ASSERT_EQ(l.elementos.Numero(), 3);
  TVolGPS* fs = Elemento_kml<TVolGPS>(l, 0);
  ASSERT_NE(fs, nullptr);
  // 2020-05-06T07:08:09Z, the time of the first point in the metadata and in the first gx track.
  const double t0 = 1588748889;
  EXPECT_DOUBLE_EQ((*fs)[0].tiempo.segs, t0);
  EXPECT_DOUBLE_EQ((*fs)[1].tiempo.segs, t0 + 10);
  // The offsets count from the first point and not from the one before: 25 gives t0 + 25, not t0 +
  // 35.
  EXPECT_DOUBLE_EQ((*fs)[2].tiempo.segs, t0 + 25);
  EXPECT_FALSE((*fs)[3].Tiene_Tiempo());
  EXPECT_FALSE((*fs)[4].Tiene_Tiempo());

  TVolGPS* gx = Elemento_kml<TVolGPS>(l, 1);
  ASSERT_NE(gx, nullptr);
  // Two points from the first track and one from the second: a multi-track becomes a single
  // element.
  ASSERT_EQ(gx->NumeroPuntos(), 3);
  EXPECT_DOUBLE_EQ((*gx)[1].tiempo.segs, t0 + 10);
  EXPECT_NEAR((*gx)[1].Altura(), 101.5, 1e-3);
  EXPECT_NEAR((*gx)[1].coord.Lon(), 2.5, 1e-6);
  EXPECT_NE((*gx)[2].tramo, nullptr);  // the second track opens a segment

  TVolGPS* t1 = Elemento_kml<TVolGPS>(l, 2);
  ASSERT_NE(t1, nullptr);
  // The track is named after the folder that holds both the line and its points, not after the
  // line's own placemark "Path".
  EXPECT_STREQ(t1->nombre.c_str(), "T1");
  ASSERT_EQ(t1->NumeroPuntos(), 2);
  // 2021-01-02T03:04:05Z, taken from the point placemark at the same position as the line's first
  // point; the next one is 10 s later.
  EXPECT_DOUBLE_EQ((*t1)[0].tiempo.segs, 1609556645);
  EXPECT_DOUBLE_EQ((*t1)[1].tiempo.segs, 1609556655);
}

// Waypoints saved with times on every point of an untimed track are read back as waypoints,
// not as the track's times: only a track's own folder pairs a line with a folder of timed points.
TEST(Kml, TimedWaypointsOnAnUntimedTracksPointsStayWaypoints) {
  varno_test::TempDir dir;
  VectorP<TElementoGPS> lista(10, 10, true);
  TVolGPS* v = new TVolGPS(nullptr);
  v->nombre = "/t/linea.trk";
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = "/w/encima.wpt";
  // Each waypoint copies the position of a track point, so nothing in the coordinates tells this
  // case from a track with its folder of timed points. Only the arrangement of the folders can.
  for (int i = 0; i < 2; i++) {
    TPuntVol* p = new TPuntVol(v);
    p->coord.lat = TPuntoCoord::Codifica(41 + i * 0.01);
    p->coord.lon = TPuntoCoord::Codifica(2);
    v->Anyade_Punto(*p);
    TBaliza* w = new TBaliza(b);
    w->SetSubString(TBaliza::TXT_NOMBRE, i ? "B" : "A");
    w->posicion = p->coord;
    w->tiempo = 1588748889 + 60 * i;
    b->Anyade(*w);
  }
  lista.Anyade(*v);
  lista.Anyade(*b);
  const std::string f = dir.file("encima.kml");
  DString error;
  ASSERT_TRUE(Guarda_KML(TStringNomFitx(f.c_str()), lista, error, nullptr)) << error.c_str();
  Lectura_kml l;
  Lee_Fichero(f, l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  ASSERT_EQ(l.elementos.Numero(), 2);
  TVolGPS* t = Elemento_kml<TVolGPS>(l, 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->NumeroPuntos(), 2);
  // Taking the waypoints for times would give this point 1588748889 and leave no waypoint list for
  // the checks below.
  EXPECT_FALSE((*t)[0].Tiene_Tiempo());
  TBalizas* wb = Elemento_kml<TBalizas>(l, 1);
  ASSERT_NE(wb, nullptr);
  ASSERT_EQ(wb->Numero(), 2);
  EXPECT_STREQ((*wb)[1].Nombre(), "B");
  EXPECT_EQ((*wb)[1].tiempo.segs, 1588748889 + 60);
}

// A timed track's n-th "when" times its n-th "gx:coord" in whatever order they come: times past
// the last coordinate are dropped, coordinates past the last time are untimed points, and a
// track beside other geometry of the placemark, or after another track of a multi-track,
// opens a segment.
TEST(Kml, TimedTrackPairsTimesWithCoordinatesInOrder) {
  const char* const w0 = "<when>2020-05-06T07:08:09Z</when>";
  const char* const w1 = "<when>2020-05-06T07:08:19Z</when>";
  const char* const w2 = "<when>2020-05-06T07:08:29Z</when>";
  // Latitude and height are the same in all these coordinates, so the longitude alone tells which
  // point is which.
  auto c = [](int lon) { return "<gx:coord>" + std::to_string(lon) + " 41 7</gx:coord>"; };
  auto track = [](const std::string& hijos) { return "<gx:Track>" + hijos + "</gx:Track>"; };
  const double t0 = 1588748889;
  // tiempos and lon run in parallel, one entry for each expected point, and must have the same
  // length because the loop below indexes both by point.
  struct Caso {
    std::string geometria;
    std::vector<double> tiempos;  // a point each; 0: untimed
    std::vector<int> lon;
    std::vector<int> tramos;      // the points that open a segment
  };
  // In the multi-track the first track has a time but no coordinate: that time is dropped and does
  // not pass to the next track. Longitudes 4 and 5 then get t0 + 10 and t0 + 20, and 6 gets t0.
  // Point 0 still opens a segment because a track came before it, though an empty one, and point 2
  // opens the next.
  const std::vector<Caso> casos = {
      {track(std::string(w0) + w1 + w2 + c(1) + c(2)), {t0, t0 + 10}, {1, 2}, {}},
      {track(w0 + c(1) + c(2) + c(3)), {t0, 0, 0}, {1, 2, 3}, {}},
      {track(c(1) + w0 + c(2) + w1), {t0, t0 + 10}, {1, 2}, {}},
      {track(std::string(w0) + w1), {}, {}, {}},
      {"<gx:MultiTrack>" + track(w0) + track(w1 + c(4) + w2 + c(5)) + track(w0 + c(6)) +
           "</gx:MultiTrack>",
       {t0 + 10, t0 + 20, t0}, {4, 5, 6}, {0, 2}},
      {"<MultiGeometry><LineString><coordinates>1,41 2,41</coordinates></LineString>" +
           track(w0 + c(3)) + "</MultiGeometry>",
       {0, 0, t0}, {1, 2, 3}, {2}},
      // The time dropped from the track is not left in the line's points.
      {"<MultiGeometry>" + track(std::string(w0) + w1 + c(1)) +
           "<LineString><coordinates>2,41 3,41</coordinates></LineString></MultiGeometry>",
       {t0, 0, 0}, {1, 2, 3}, {1}},
  };
  for (const Caso& k : casos) {
    Lectura_kml l;
    Lee_kml("<Document><Placemark><name>T</name>" + k.geometria + "</Placemark></Document>", l);
    ASSERT_TRUE(l.ok) << l.error.c_str() << " " << k.geometria;
    // Holds for the case with times and no coordinates too: the placemark still gives a track,
    // with no points.
    ASSERT_EQ(l.elementos.Numero(), 1) << k.geometria;
    TVolGPS* v = Elemento_kml<TVolGPS>(l, 0);
    ASSERT_NE(v, nullptr) << k.geometria;
    // Fatal, because the loop indexes the expected values by the track's own point count.
    ASSERT_EQ(v->NumeroPuntos(), (int)k.tiempos.size()) << k.geometria;
    // The indexes of the segment openings are gathered and compared as a whole, so an extra
    // segment fails just as a missing one does.
    std::vector<int> tramos;
    for (int i = 0; i < v->NumeroPuntos(); i++) {
      const TPuntVol& p = (*v)[i];
      EXPECT_EQ(p.Tiene_Tiempo(), k.tiempos[i] > 0) << k.geometria << " point " << i;
      if (k.tiempos[i] > 0) EXPECT_DOUBLE_EQ(p.tiempo.segs, k.tiempos[i]) << k.geometria;
      EXPECT_NEAR(p.coord.Lon(), k.lon[i], 1e-6) << k.geometria << " point " << i;
      EXPECT_NEAR(p.coord.Lat(), 41, 1e-6) << k.geometria;
      if (p.tramo) tramos.push_back(i);
    }
    EXPECT_EQ(tramos, k.tramos) << k.geometria;
  }
}

TEST(Kml, BadInputGivesClearErrors) {
  struct Caso {
    const char* cuerpo;
    const char* error;
  };
  // In turn: a second point with no latitude, text in place of numbers, a latitude of 95 where 90
  // is the limit, and a gx:coord with a single value. The last one reports the <coordinates> tag
  // as well, although its element has another name.
  const Caso casos[] = {
      {"<Placemark><LineString><coordinates>1,2 3</coordinates></LineString></Placemark>",
       "Error in <coordinates> tag"},
      {"<Placemark><Point><coordinates>a,b</coordinates></Point></Placemark>",
       "Error in <coordinates> tag"},
      {"<Placemark><LineString><coordinates>1,95</coordinates></LineString></Placemark>",
       "Error in <coordinates> tag"},
      {"<Placemark><gx:Track><gx:coord>1</gx:coord></gx:Track></Placemark>",
       "Error in <coordinates> tag"},
  };
  for (const Caso& c : casos) {
    Lectura_kml l;
    // The bad placemark sits in a folder after a good one of the document. The document's own
    // placemarks are delivered before its folders are read, so the good waypoint is already in the
    // list when the error comes.
    Lee_kml(std::string("<Document>") + kPunto + "<Folder>" + c.cuerpo + "</Folder></Document>", l);
    EXPECT_FALSE(l.ok) << c.cuerpo;
    EXPECT_STREQ(l.error.c_str(), c.error) << c.cuerpo;
    // What was read before the failure stays with the caller.
    EXPECT_EQ(l.elementos.Numero(), 1) << c.cuerpo;
  }
  // Here the XML itself is broken off. The test asks for some error text and does not fix its
  // wording.
  Lectura_kml roto;
  Lee_kml("<Document><Placemark>", roto);
  EXPECT_FALSE(roto.ok);
  EXPECT_GT(roto.error.strlen(), 0);
}

TEST(Kml, KmzIsReadFromItsLastKmlMember) {
  varno_test::TempDir dir;
  std::string kmz = dir.file("x.kmz");
  // Two KML members, with a picture after them, so the last KML member is not the last member of
  // the archive.
  Zip(dir, kmz,
      {{"a.kml", std::string("<kml><Document><Placemark><name>Primero</name><Point><coordinates>"
                             "1,1</coordinates></Point></Placemark></Document></kml>")},
       {"files/b.kml", std::string("<kml><Document><Style id=\"i\"><IconStyle><Icon><href>"
                                   "files/i.png</href></Icon></IconStyle></Style>"
                                   "<Folder><name>F</name><Placemark><name>Segundo</name>"
                                   "<styleUrl>#i</styleUrl><Point><coordinates>2,2</coordinates>"
                                   "</Point></Placemark></Folder></Document></kml>")},
       {"files/i.png", "png"}});
  Lectura_kml l;
  Lee_Fichero(kmz, l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  // One element only: the members are not merged, and "Primero" from a.kml does not appear.
  ASSERT_EQ(l.elementos.Numero(), 1);
  TBalizas* b = Elemento_kml<TBalizas>(l, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ((*b)[0].Nombre(), "Segundo");
  // An icon of the archive is named through it.
  EXPECT_STREQ((*b)[0].GetSubString(TBaliza::TXT_SIMBOLO), (kmz + "!/files/i.png").c_str());

  std::string sin_kml = dir.file("y.kmz");
  Zip(dir, sin_kml, {{"nota.txt", "x"}});
  Lectura_kml l2;
  Lee_Fichero(sin_kml, l2);
  EXPECT_FALSE(l2.ok);
  EXPECT_STREQ(l2.error.c_str(), "kml file not found");

  std::string falso = dir.file("z.kmz");
  // The text begins with the four bytes that open a zip entry, so a look at the first bytes alone
  // would take it for an archive. The failure has to come from opening it.
  varno_test::WriteFile(falso, "PK\x03\x04 not a zip at all");
  Lectura_kml l3;
  Lee_Fichero(falso, l3);
  EXPECT_FALSE(l3.ok);
  EXPECT_GT(l3.error.strlen(), 0);

  // The question is asked for one kind of element at a time. The member that is read holds a
  // waypoint and no line, so the same archive answers yes for waypoints and no for tracks.
  EXPECT_TRUE(TGestorGPXvarno::Smell_GPX(TStringNomFitx(kmz.c_str()), TIPO_OBJ_BALIZAS));
  EXPECT_FALSE(TGestorGPXvarno::Smell_GPX(TStringNomFitx(kmz.c_str()), TIPO_OBJ_TRACK));
}

TEST(Kml, WritesEachKindAndReadsItBack) {
  varno_test::TempDir dir;
  VectorP<TElementoGPS> lista(10, 10, true);
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = "/w/puntos.wpt";
  TBaliza* w = new TBaliza(b);
  // Characters that XML reserves; they must be escaped on writing and come back unchanged. The
  // double space in the description below checks that blanks are not collapsed.
  w->SetSubString(TBaliza::TXT_NOMBRE, "Fuente & <sur>");
  w->posicion.lat = TPuntoCoord::Codifica(41.123456);
  w->posicion.lon = TPuntoCoord::Codifica(-2.5);
  w->posicion.altura = 812.25f;
  w->SetSubString(TBaliza::TXT_DESCRIPCION, "Aigua  fresca");
  w->tiempo = 1588748889;  // 2020-05-06T07:08:09Z
  b->Anyade(*w);
  lista.Anyade(*b);
  TRuta* r = new TRuta(nullptr);
  r->nombre = "/r/ruta.rte";
  // The writer puts ff for alpha before the low three bytes, so 0x00ff8000 is expected as ffff8000
  // in the text. The track's 0x123456 becomes ff123456 in the same way.
  r->color = 0x00ff8000;
  for (int i = 0; i < 2; i++) {
    TBaliza* p = new TBaliza(r);
    p->SetSubString(TBaliza::TXT_NOMBRE, i ? "B" : "A");
    p->posicion.lat = TPuntoCoord::Codifica(40 + i);
    p->posicion.lon = TPuntoCoord::Codifica(1);
    p->posicion.altura = -9999;
    r->Anyade(*p);
  }
  lista.Anyade(*r);
  TVolGPS* v = new TVolGPS(nullptr);
  v->nombre = "/t/vuelo.igc";
  v->color_vol = TColorIG(0x123456);
  for (int i = 0; i < 3; i++) {
    TPuntVol* p = new TPuntVol(v);
    p->coord.lat = TPuntoCoord::Codifica(41 + i * 0.01);
    p->coord.lon = TPuntoCoord::Codifica(2);
    // The heights are 100.5, 101.5 and 102.5; the last is the one checked after reading back.
    p->SetAlturaGPS(100.5f + i);
    v->Anyade_Punto(*p);
  }
  lista.Anyade(*v);

  std::string f = dir.file("out.kml");
  DString error;
  ASSERT_TRUE(Guarda_KML(TStringNomFitx(f.c_str()), lista, error, nullptr)) << error.c_str();
  const std::string texto = varno_test::ReadFile(f);
  // The document is named after the file alone, without its folder.
  EXPECT_NE(texto.find("<name>out.kml</name>"), std::string::npos) << texto;
  EXPECT_NE(texto.find("<color>ff123456</color>"), std::string::npos);
  EXPECT_NE(texto.find("<color>ffff8000</color>"), std::string::npos);
  EXPECT_NE(texto.find("<tessellate>1</tessellate>"), std::string::npos);
  EXPECT_EQ(texto.find("gx:"), std::string::npos);  // untimed: a plain line
  EXPECT_NE(texto.find("<when>2020-05-06T07:08:09Z</when>"), std::string::npos) << texto;

  Lectura_kml l;
  Lee_Fichero(f, l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  // The waypoint folder, the route's folder (its points and its line), the track.
  ASSERT_EQ(l.elementos.Numero(), 4);
  TVolGPS* t = Elemento_kml<TVolGPS>(l, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->nombre.c_str(), "vuelo");
  ASSERT_EQ(t->NumeroPuntos(), 3);
  EXPECT_NEAR((*t)[2].coord.Lat(), 41.02, 1e-6);
  EXPECT_NEAR((*t)[2].Altura(), 102.5, 0.01);
  EXPECT_EQ(t->color_vol.color, 0x123456u);
  TBalizas* wb = Elemento_kml<TBalizas>(l, 1);
  ASSERT_NE(wb, nullptr);
  EXPECT_STREQ(wb->nombre.c_str(), "puntos.wpt");
  EXPECT_STREQ((*wb)[0].Nombre(), "Fuente & <sur>");
  EXPECT_NEAR((*wb)[0].posicion.Lat(), 41.123456, 1e-6);
  EXPECT_NEAR((*wb)[0].posicion.altura, 812.25, 0.01);
  EXPECT_STREQ((*wb)[0].GetSubString(TBaliza::TXT_DESCRIPCION), "Aigua  fresca");
  EXPECT_EQ((*wb)[0].tiempo.segs, 1588748889);
  TVolGPS* linea = Elemento_kml<TVolGPS>(l, 2);
  ASSERT_NE(linea, nullptr);
  // The line has lost the extension, as the track "vuelo" has, while the folders keep the full
  // file names "puntos.wpt" and "ruta.rte".
  EXPECT_STREQ(linea->nombre.c_str(), "ruta");
  EXPECT_EQ(linea->NumeroPuntos(), 2);
  TBalizas* puntos = Elemento_kml<TBalizas>(l, 3);
  ASSERT_NE(puntos, nullptr);
  EXPECT_STREQ(puntos->nombre.c_str(), "ruta.rte");
  EXPECT_EQ(puntos->Numero(), 2);

  // A cancelled write leaves the earlier file as it was.
  struct Cancela : TMonitorProc {
    bool Incre(int) override {
      Cancelar();
      return false;
    }
  } monitor;
  EXPECT_FALSE(Guarda_KML(TStringNomFitx(f.c_str()), lista, error, &monitor));
  EXPECT_EQ(varno_test::ReadFile(f), texto);
}

TEST(Kml, AKmzMemberTooLargeForAWholeTreeIsRefusedBeforeItIsRead) {
  varno_test::TempDir dir;
  const std::string kmz = dir.file("grande.kmz");
  // 257 MiB of blanks inside a document, deflated to about a megabyte.
  auto r = varno_test::Run(std::string(varno_test::Python()) +
                           " -c \"import zipfile\n"
                           "with zipfile.ZipFile('" + kmz + "','w',zipfile.ZIP_DEFLATED,compresslevel=1) as z:\n"
                           "  with z.open('doc.kml','w',force_zip64=True) as f:\n"
                           "    f.write(b'<kml><Document>')\n"
                           "    for i in range(257): f.write(b' '*(1<<20))\n"
                           "    f.write(b'</Document></kml>')\" 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  // The peak has to be reset before the starting figure is taken, or memory used by earlier tests
  // could hide what this read needs.
  varno_test::ReiniciaPicoMemoria();
  const long antes = varno_test::PicoMemoriaKb();  // sanitizer builds start far higher
  Lectura_kml l;
  Lee_Fichero(kmz, l);
  EXPECT_FALSE(l.ok);
  // The message names the member through its archive, using the path that was opened and not the
  // second name given to Lee.
  EXPECT_STREQ(l.error.c_str(), ("kml file too large: " + kmz + "!/doc.kml").c_str());
  // The allowance is 128 MiB, about half of the 257 MiB member. Unpacking the member whole before
  // refusing it would go over.
  EXPECT_LT(varno_test::PicoMemoriaKb() - antes, 128 * 1024);
}

TEST(Kml, ANetworkLinkIsFetchedOnceOnlyWhenTheUserOpensTheFile) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("remoto.kml"),
                        std::string("<kml><Document>") + kPunto + "</Document></kml>");
  // A link to itself: fetched once, its own link not followed.
  varno_test::WriteFile(dir.file("bucle.kml"),
                        "<kml><Document><NetworkLink><Link><href>http://127.0.0.1:PORT/bucle.kml"
                        "</href></Link></NetworkLink></Document></kml>");
  // Every request is logged, one line each.
  varno_test::WriteFile(dir.file("servidor.py"),
                        "import http.server, functools, os, sys\n"
                        "d = sys.argv[1]\n"
                        "class H(http.server.SimpleHTTPRequestHandler):\n"
                        "    def log_message(self, *a):\n"
                        "        open(d + '/peticiones', 'a').write(self.path + '\\n')\n"
                        "h = functools.partial(H, directory=d)\n"
                        "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
                        "p = s.server_address[1]\n"
                        "b = open(d + '/bucle.kml').read().replace('PORT', str(p))\n"
                        "open(d + '/bucle.kml', 'w').write(b)\n"
                        "open(d + '/port.tmp', 'w').write('%d %d' % (p, os.getpid()))\n"
                        "os.rename(d + '/port.tmp', d + '/port')\n"
                        "s.serve_forever()\n");
  // Started in the background with its output discarded, so that the call returns while the server
  // keeps running.
  varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("servidor.py") + "' '" +
                  dir.path() + "' >/dev/null 2>&1 &");
  std::string puerto;
  // Waits for the port file in steps of 20 ms, up to 200 times, so about 4 s before the test gives
  // up.
  for (int i = 0; i < 200 && puerto.empty(); i++) {
    puerto = varno_test::ReadFile(dir.file("port"));
    if (puerto.empty()) usleep(20000);
  }
  ASSERT_FALSE(puerto.empty());
  // Stops the server however the test ends, a failed assertion included. It is declared after dir
  // and so destroyed first, which ends the server before its folder goes. The check on pid
  // matters: kill with 0 would signal the test's whole process group.
  struct Servidor {
    int pid = 0;
    ~Servidor() {
      if (pid > 0) kill(pid, SIGTERM);
    }
  } servidor;
  int port = 0;
  ASSERT_EQ(std::sscanf(puerto.c_str(), "%d %d", &port, &servidor.pid), 2);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  // A link with a waypoint beside it, so the element count shows whether the enclosing document or
  // the linked one was read.
  auto enlace = [](const std::string& href) {
    return "<Document><NetworkLink><Link><href>" + href + "</href></Link></NetworkLink>" +
           std::string(kPunto) + "</Document>";
  };
  auto peticiones = [&]() { return varno_test::ReadFile(dir.file("peticiones")); };

  // A preview, a file manager or a sniffer reads the document's own placemarks and fetches
  // nothing.
  {
    // This block must stay ahead of the TAperturaUsuarioKML below, since it checks a read without
    // one. The read succeeds and still leaves a text in error: with the leading "@" it is a note,
    // while the failing case below gives the same words without it.
    Lectura_kml l;
    Lee_kml(enlace(base + "/remoto.kml"), l);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(std::string(l.error.c_str()), "@Network link not followed: " + base + "/remoto.kml");
    ASSERT_EQ(l.elementos.Numero(), 1);
    EXPECT_EQ(peticiones(), "");
  }

  // From this declaration to the end of the test, reads count as opened by the user, and the link
  // that was only reported above is now fetched.
  TAperturaUsuarioKML usuario;
  struct Caso {
    std::string href;
    bool ok;
    int balizas;  // waypoints read; -1 no element
    std::string error, peticiones;
  };
  // The second case fetches bucle.kml once, finds the link to itself and stops with the note, so
  // it succeeds with no element. The third is an outright failure and sends no request, because a
  // file address is not followed.
  const Caso casos[] = {
      // The linked document only: the placemark beside the link is not read.
      {base + "/remoto.kml", true, 1, "", "/remoto.kml\n"},
      {base + "/bucle.kml", true, -1,
       "@Network link not followed: " + base + "/bucle.kml", "/bucle.kml\n"},
      {"file:///etc/passwd", false, -1, "Network link not followed: file:///etc/passwd", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.href);
    // The server appends to this log, so it is removed before each case; otherwise the requests of
    // the case before would be counted again.
    std::remove(dir.file("peticiones").c_str());
    Lectura_kml l;
    Lee_kml(enlace(c.href), l);
    EXPECT_EQ(l.ok, c.ok) << l.error.c_str();
    EXPECT_EQ(std::string(l.error.c_str()), c.error);
    EXPECT_EQ(peticiones(), c.peticiones);
    // No element at all is expected here, so the checks on the waypoint list have to be skipped.
    if (c.balizas < 0) {
      EXPECT_EQ(l.elementos.Numero(), 0);
      continue;
    }
    ASSERT_EQ(l.elementos.Numero(), 1);
    TBalizas* b = Elemento_kml<TBalizas>(l, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Numero(), c.balizas);
  }
  // The server has no such file, so a link that cannot be fetched makes the whole read fail,
  // unlike a link that is merely left alone.
  Lectura_kml caido;
  Lee_kml(enlace(base + "/no_existe.kml"), caido);
  EXPECT_FALSE(caido.ok);
  EXPECT_GT(caido.error.strlen(), 0);
}
