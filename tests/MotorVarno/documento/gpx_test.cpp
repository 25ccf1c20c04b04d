// The GPX reader builds waypoint files, tracks and routes as their tags arrive; what it
// writes reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/adjuntos/contenedor.h"

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// What one read leaves behind. The elements belong to the list, so pointers got through Elemento
// are good only while the Lectura lives.
struct Lectura {
  VectorP<TElementoGPS> elementos{10, 10, true};
  DString error;
  bool ok = false;
};

// Writes the text to a temporary file and reads it into l. It asserts nothing about the outcome,
// so tests of broken input can use it too. The folder is local to this call; a test that returns
// to its file after reading needs a TempDir of its own.
void Lee(const std::string& texto, Lectura& l, bool fusiona = false) {
  varno_test::TempDir dir;
  std::string f = dir.file("x.gpx");
  varno_test::WriteFile(f, texto);
  TGestorGPXvarno gpx;
  // Has to be set before Lee, which is where the merging takes effect.
  gpx.fusiona = fusiona;
  l.ok = gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), l.elementos, l.error,
                 nullptr);
}

// Gives element i as a T, or null both when there is no such index and when the element is of
// another type, so one null check in a test covers the two.
template <class T>
T* Elemento(Lectura& l, int i) {
  return l.elementos.Existe(i) ? dynamic_cast<T*>(&l.elementos[i]) : nullptr;
}

// Opens the gpx element without closing it; each text built on it has to end with "</gpx>".
const char* const kCabecera =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

}  // namespace

// One document mixes all three kinds with points that are misplaced or lack a latitude. Elements
// come in the order their first tag appears: the waypoint file, route R1, track T and the unnamed
// route.
TEST(Gpx, ReadsWaypointsTracksAndRoutesInDocumentOrder) {
  Lectura l;
  Lee(std::string(kCabecera) +
          "<metadata><name>m</name></metadata>\n"
          "<wpt lat=\"41.5\" lon=\"2.25\"><ele>100</ele><name>W1</name><desc>d</desc></wpt>\n"
          "<rte><name>R1</name><rtept lat=\"41.1\" lon=\"2.1\"><name>A</name></rtept>"
          "<trkpt lat=\"1\" lon=\"1\"/>"
          "<rtept lat=\"-41.2\" lon=\"-2.2\"><ele>12.5</ele><name>B</name></rtept></rte>\n"
          "<trkpt lat=\"1\" lon=\"1\"/>\n"
          "<trk><name>T</name><desc>about</desc><trkseg>"
          "<trkpt lat=\"1\" lon=\"2\"><ele>5</ele><time>2009-03-05T07:04:09Z</time></trkpt>"
          "<trkpt lat=\"1.1\" lon=\"2\"/></trkseg><trkseg>"
          "<trkpt lat=\"1.2\" lon=\"2\"/><trkpt lon=\"2\"/><trkpt lat=\"1.3\" lon=\"2\"/>"
          "</trkseg></trk>\n"
          "<wpt lat=\"-1\" lon=\"-2\"><name>W2</name></wpt><wpt lon=\"3\"><name>no lat</name></wpt>\n"
          "<rte><rtept lat=\"0.5\" lon=\"0.5\"><name>C</name></rtept></rte>\n"
          "</gpx>\n",
      l);
  ASSERT_TRUE(l.ok) << l.error.c_str();
  // The track point without a latitude is dropped, and said so.
  EXPECT_NE(std::string(l.error.c_str()).find("1 track point without a position on the globe was dropped; 4 points read"),
            std::string::npos)
      << l.error.c_str();
  // W2 stands after the track but adds no element of its own, so there are four and not five.
  ASSERT_EQ(l.elementos.Numero(), 4);
  // All waypoints of the file land in the one file made at the first "wpt", in order;
  // one without a latitude is left out.
  TBalizas* b = Elemento<TBalizas>(l, 0);
  ASSERT_NE(b, nullptr);
  // Three "wpt" tags were given and the one with only a longitude does not count.
  ASSERT_EQ(b->Numero(), 2);
  EXPECT_STREQ((*b)[0].Nombre(), "W1");
  EXPECT_NEAR((*b)[0].posicion.Lat(), 41.5, 1e-6);
  EXPECT_NEAR((*b)[0].posicion.Lon(), 2.25, 1e-6);
  EXPECT_FLOAT_EQ((*b)[0].posicion.altura, 100);
  EXPECT_STREQ((*b)[1].Nombre(), "W2");

  TRuta* r = Elemento<TRuta>(l, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->nombre.c_str(), "R1");
  ASSERT_EQ(r->Numero(), 2);  // a "trkpt" inside a route makes nothing
  // B keeps index 1, so the misplaced point between A and B took no place either.
  EXPECT_STREQ((*r)[1].Nombre(), "B");
  EXPECT_NEAR((*r)[1].posicion.Lat(), -41.2, 1e-6);
  EXPECT_NEAR((*r)[1].posicion.Lon(), -2.2, 1e-6);
  // Each route point refers back to the route that holds it, which would break if points were left
  // pointing at a temporary parent.
  EXPECT_EQ((*r)[0].Padre(), r);

  TVolGPS* v = Elemento<TVolGPS>(l, 2);
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->nombre.c_str(), "T");
  EXPECT_STREQ(v->descripcion.c_str(), "about");
  ASSERT_EQ(v->NumeroPuntos(), 4);  // the point without a latitude is dropped
  // 2009-03-05T07:04:09Z in seconds since 1970.
  EXPECT_DOUBLE_EQ((*v)[0].tiempo.segs, 1236236649);
  // The second "trkseg" opens a coloured segment at its first point; the first opens none.
  EXPECT_EQ((*v)[0].tramo, nullptr);
  // Index 2 is the point at latitude 1.2, the first of the second "trkseg", as the first one gave
  // indexes 0 and 1.
  ASSERT_NE((*v)[2].tramo, nullptr);
  EXPECT_NE((*v)[2].tramo->color.color, 0xFFFFFFFFu);
  // The UNIDO bit is off at the point where the new segment begins.
  EXPECT_EQ((*v)[2].flags_punt.flags & TFlagsPunt::UNIDO, 0);
  // The dropped point lay between indexes 2 and 3, and its loss must not open another segment.
  EXPECT_EQ((*v)[3].tramo, nullptr);

  TRuta* r2 = Elemento<TRuta>(l, 3);
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->Numero(), 1);
}

// Separates two outcomes. A well-formed file with nothing to use is read successfully, with no
// elements and a message starting with "@"; XML that is not well formed makes the read fail.
TEST(Gpx, FilesWithoutUsableDataAndBrokenFiles) {
  struct Caso {
    const char* texto;
    bool ok;
    const char* error;  // start of the error text
  } casos[] = {
      {"<gpx><metadata/></gpx>", true, "@Varnoxis could not read any usefull data from "},
      {"<kml><rte><rtept lat=\"1\" lon=\"1\"/></rte></kml>", true, "@Varnoxis could not read"},
      // Elements named like ours inside a foreign extension stay XML.
      {"<gpx><extensions><rte><rtept lat=\"1\" lon=\"1\"/></rte></extensions></gpx>", true, "@"},
      {"<gpx><rte><name>x</rte></gpx>", false, ""},
  };
  for (const Caso& c : casos) {
    Lectura l;
    Lee(c.texto, l);
    EXPECT_EQ(l.ok, c.ok) << c.texto;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with the given text.
    EXPECT_EQ(std::string(l.error.c_str()).rfind(c.error, 0), 0u) << c.texto << " " << l.error.c_str();
    // For the broken file the wording is left open, and it is enough that there is some error
    // text.
    if (c.ok) EXPECT_EQ(l.elementos.Numero(), 0) << c.texto;
    else EXPECT_GT(l.error.strlen(), 0);
  }
  Lectura l;
  TGestorGPXvarno gpx;
  // Calls the reader directly, since the Lee helper would first create the file.
  EXPECT_FALSE(gpx.Lee(TStringNomFitx("/no/such/file.gpx"), TStringNomFitx(""), l.elementos,
                       l.error, nullptr));
  EXPECT_GT(l.error.strlen(), 0);
}

// With fusiona set, a waypoint file is dropped when its waypoint matches a route point in both
// position and name. It need not list the whole route: the waypoint here repeats only B, the
// second of two points.
TEST(Gpx, AWaypointFileThatRepeatsTheRouteIsMergedAway) {
  const std::string rte =
      "<rte><name>R</name><rtept lat=\"1\" lon=\"2\"><name>A</name></rtept>"
      "<rtept lat=\"3\" lon=\"4\"><name>B</name></rtept></rte>";
  struct Caso {
    std::string wpts;
    bool fusiona;
    // 1 when only the route remains, 2 when the waypoint file stays beside it.
    int elementos;
  } casos[] = {
      {"<wpt lat=\"3\" lon=\"4\"><name>B</name></wpt>", true, 1},
      {"<wpt lat=\"3\" lon=\"4\"><name>B</name></wpt>", false, 2},
      {"<wpt lat=\"3\" lon=\"4.1\"><name>B</name></wpt>", true, 2},  // moved: kept
      {"<wpt lat=\"3\" lon=\"4\"><name>Z</name></wpt>", true, 2},    // another name: kept
  };
  for (const Caso& c : casos) {
    Lectura l;
    Lee(std::string(kCabecera) + c.wpts + rte + "</gpx>", l, c.fusiona);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.elementos.Numero(), c.elementos) << c.wpts;
    // The waypoints come first in the text, so the route is last whether or not they were dropped.
    EXPECT_EQ(l.elementos[l.elementos.Numero() - 1].Tipo(), TIPO_OBJ_RUTA);
  }
}

// Smell_GPX tells from a file's tags whether it holds a kind of element, without building
// anything. The 70000 spaces push "<rte" beyond 65536 bytes, so a search that stopped after one
// chunk would miss the route.
TEST(Gpx, SniffsTheKindsAFileHolds) {
  varno_test::TempDir dir;
  std::string f = dir.file("s.gpx");
  // The route tag lies past the first 64 KiB chunk.
  varno_test::WriteFile(f, std::string(kCabecera) + "<wpt lat=\"1\" lon=\"1\"/>" +
                               std::string(70000, ' ') + "<rte></rte></gpx>");
  TStringNomFitx n(f.c_str());
  EXPECT_TRUE(TGestorGPXvarno::Smell_GPX(n, TIPO_OBJ_BALIZAS));
  EXPECT_TRUE(TGestorGPXvarno::Smell_GPX(n, TIPO_OBJ_RUTA));
  EXPECT_FALSE(TGestorGPXvarno::Smell_GPX(n, TIPO_OBJ_TRACK));
  // Maps have no tag in this file, and a file that cannot be opened holds no kind at all; both
  // give false instead of an error.
  EXPECT_FALSE(TGestorGPXvarno::Smell_GPX(n, TIPO_OBJ_MAPA));
  EXPECT_FALSE(TGestorGPXvarno::Smell_GPX(TStringNomFitx("/no/such.gpx"), TIPO_OBJ_RUTA));
}

// Reads a text, writes the resulting list and reads that file again, so reader and writer must
// agree on names, positions and altitudes.
TEST(Gpx, AListWrittenReadsBackWithItsRoutesAndWaypoints) {
  varno_test::TempDir dir;
  std::string f = dir.file("w.gpx");
  Lectura a;
  Lee(std::string(kCabecera) +
          "<wpt lat=\"41.5\" lon=\"2.25\"><name>W &amp; 1</name></wpt>"
          "<rte><name>R</name><rtept lat=\"41.123456\" lon=\"-2.654321\"><name>A</name></rtept>"
          "<rtept lat=\"3\" lon=\"4\"><ele>7.5</ele><name>B</name></rtept></rte></gpx>",
      a);
  ASSERT_TRUE(a.ok);
  TGestorGPXvarno gpx;
  DString error;
  ASSERT_TRUE(gpx.Guarda(TStringNomFitx(f.c_str()), a.elementos, error, nullptr)) << error.c_str();
  Lectura b;
  // A second reader object, so that nothing kept by the one that wrote the file can help the
  // reading.
  TGestorGPXvarno otro;
  ASSERT_TRUE(otro.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), b.elementos,
                       b.error, nullptr));
  ASSERT_EQ(b.elementos.Numero(), 2);
  TBalizas* w = Elemento<TBalizas>(b, 0);
  ASSERT_TRUE(w && w->Numero() == 1);
  // The name came in as "&amp;", was held as "&", and must have been escaped again on writing for
  // the second read to succeed.
  EXPECT_STREQ((*w)[0].Nombre(), "W & 1");
  TRuta* r = Elemento<TRuta>(b, 1);
  ASSERT_TRUE(r && r->Numero() == 2);
  EXPECT_STREQ(r->nombre.c_str(), "R");
  EXPECT_NEAR((*r)[0].posicion.Lat(), 41.123456, 1e-6);
  EXPECT_NEAR((*r)[0].posicion.Lon(), -2.654321, 1e-6);
  EXPECT_FLOAT_EQ((*r)[1].posicion.altura, 7.5f);
}

namespace {

// Where each text starts in s, in order; -1 for one missing or out of order.
bool En_Orden(const std::string& s, const std::vector<std::string>& textos) {
  size_t desde = 0;
  for (const std::string& t : textos) {
    const size_t p = s.find(t, desde);
    if (p == std::string::npos) {
      // Records the failure itself, which is why the tests can call this function and ignore its
      // result.
      ADD_FAILURE() << "missing or out of order: " << t << "\n" << s;
      return false;
    }
    // The next search starts behind this match, so a text listed twice has to occur twice.
    desde = p + t.size();
  }
  return true;
}

// Prefixes are declared at three levels: gpxx and mio on the root, otro on the waypoint, gpxtpx on
// the track point's extension. The heart rate is an attribute and the cadence an element. The
// track stands before the route, the reverse of the order expected on writing.
const char* const kWptConExtras =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\" "
    "xmlns:mio=\"urn:example:mine\">\n"
    "<wpt lat=\"41.5\" lon=\"2.25\" xmlns:otro=\"urn:example:other\"><ele>10</ele>"
    "<time>2010-03-04T05:06:07+02:00</time><magvar>3.5</magvar><name>W</name>"
    "<type>t</type><sat>7</sat><hdop>1.5</hdop>"
    "<extensions><gpxx:WaypointExtension><gpxx:Proximity>50</gpxx:Proximity>"
    "</gpxx:WaypointExtension><mio:nota otro:a=\"1\">x</mio:nota></extensions></wpt>\n"
    "<trk><name>T</name><trkseg><trkpt lat=\"1\" lon=\"2\"><extensions>"
    "<gpxtpx:TrackPointExtension xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/"
    "TrackPointExtension/v1\" gpxtpx:hr=\"120\"><gpxtpx:cad>80.6</gpxtpx:cad>"
    "</gpxtpx:TrackPointExtension></extensions></trkpt></trkseg></trk>\n"
    "<rte><name>R</name><rtept lat=\"3\" lon=\"4\"><name>A</name></rtept></rte>\n"
    "</gpx>\n";

}  // namespace

// Follows elements the program has no field for, such as magvar and hdop, from reading to writing.
// The schema fixes the order of a waypoint's children, so each must return to its own place and
// not simply be added at the end.
TEST(Gpx, KeptElementsGoBackToTheirPlaceWithTheirPrefixesDeclared) {
  varno_test::TempDir dir;
  Lectura a;
  Lee(kWptConExtras, a);
  ASSERT_TRUE(a.ok) << a.error.c_str();
  ASSERT_EQ(a.elementos.Numero(), 3);
  // Offsets are brought to UTC; heart rate as an attribute, cadence as an element.
  TBalizas* w = Elemento<TBalizas>(a, 0);
  ASSERT_TRUE(w && w->Numero() == 1);
  // 05:06:07 at two hours ahead of UTC is 03:06:07 UTC.
  EXPECT_DOUBLE_EQ((*w)[0].tiempo.segs, TTemps(2010, 3, 4, 3, 6, 7).Segs1970());
  TVolGPS* v = Elemento<TVolGPS>(a, 1);
  ASSERT_TRUE(v && v->NumeroPuntos() == 1);
  EXPECT_EQ((*v)[0].pulso, 120);
  // The fraction is kept in memory; rounding to 81 happens only on writing.
  EXPECT_NEAR((*v)[0].cadencia, 80.6f, 1e-4);

  // Written in the list order trk, rte, wpt: the file still goes wpt, rte, trk.
  VectorP<TElementoGPS> lista(3, 3, false);
  // This list is made with false because the elements still belong to a.elementos. Indexes 1, 2
  // and 0 are the track, the route and the waypoints.
  lista.Anyade(a.elementos[1]);
  lista.Anyade(a.elementos[2]);
  lista.Anyade(a.elementos[0]);
  const std::string f = dir.file("salida.gpx");
  TGestorGPXvarno gpx;
  DString error;
  ASSERT_TRUE(gpx.Guarda(TStringNomFitx(f.c_str()), lista, error, nullptr)) << error.c_str();
  const std::string s = varno_test::ReadFile(f);
  // The gpxtpx declaration has to come before the first waypoint, although the source declared it
  // deep inside the track. The magvar goes between time and name, while sat and hdop follow sym.
  // The writer puts out desc and sym even though the source waypoint had neither.
  En_Orden(s, {"<gpx", "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\"",
               "<wpt", "<ele>10.0</ele>", "<time>2010-03-04T03:06:07Z</time>",
               "<magvar>3.5</magvar>", "<name>W</name>", "<desc>", "<sym>", "<sat>7</sat>",
               "<hdop>1.5</hdop>", "<extensions", "<gpxx:WaypointExtension>",
               "<gpxx:Proximity>50</gpxx:Proximity>", "<mio:nota otro:a=\"1\">x</mio:nota>",
               "</wpt>", "<rte>", "</rte>", "<trk>", "<gpxtpx:hr>120</gpxtpx:hr>",
               "<gpxtpx:cad>81</gpxtpx:cad>", "</trk>"});
  // The prefixes of kept elements are declared as their file declared them.
  EXPECT_NE(s.find("xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\""),
            std::string::npos);
  EXPECT_NE(s.find("xmlns:mio=\"urn:example:mine\""), std::string::npos);
  // This prefix is used only by an attribute inside a kept element, so gathering prefixes from
  // element names alone would lose it.
  EXPECT_NE(s.find("xmlns:otro=\"urn:example:other\""), std::string::npos);
  // "type" is not carried back; the waypoint's own namespace attribute is no element.
  EXPECT_EQ(s.find("<type>"), std::string::npos);
  EXPECT_EQ(s.find("<xmlns"), std::string::npos);
}

// In a large file the extensions are remembered by position and fetched when needed. The test
// covers loading through a copy, loading by a save, and refusal once the file has changed.
TEST(Gpx, ExtensionsOfALargeFileStayInItAndAreLoadedByTheirPositions) {
  varno_test::TempDir dir;
  // A UTF-8 mark and padding past the size from which extensions are left in the file.
  const std::string relleno = "<!--" + std::string(5 << 20, 'x') + "-->\n";
  std::string texto = kWptConExtras;
  // Five mebibytes of comment ahead of the waypoint make the file large and also put the
  // extensions at high positions.
  texto.insert(texto.find("<wpt"), relleno);
  const std::string f = dir.file("grande.gpx");
  // The mark adds three bytes at the front, so positions that left it out would be three too low.
  varno_test::WriteFile(f, "\xEF\xBB\xBF" + texto);
  Lectura a;
  TGestorGPXvarno gpx;
  // Does not use the Lee helper, because the file has to stay on disk for the loading below.
  a.ok = gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), a.elementos, a.error,
                 nullptr);
  ASSERT_TRUE(a.ok) << a.error.c_str();
  TBalizas* w = Elemento<TBalizas>(a, 0);
  ASSERT_TRUE(w && w->Numero() == 1 && (*w)[0].contenedor);
  TContenedor& c = *(*w)[0].contenedor;
  ASSERT_EQ(c.Numero_ExtGPX(), 5);  // magvar, sat, hdop and the two extensions
  // The number of items is known at once, but each is null until it is loaded.
  for (int i = 0; i < c.Numero_ExtGPX(); i++) EXPECT_EQ(c.ItemExtGPX(i), nullptr) << i;

  // A copy made now still has them, from the file.
  TContenedor copia(nullptr);
  copia = c;
  // The copy is taken while c has nothing loaded, so it must carry enough to find the file and the
  // positions by itself.
  ASSERT_TRUE(copia.CargaItemCp_GPX());
  ASSERT_EQ(copia.Numero_ExtGPX(), 5);
  // Index 4 is the last item in document order, the second of the two extensions.
  ASSERT_NE(copia.ItemExtGPX(4), nullptr);
  EXPECT_STREQ(copia.ItemExtGPX(4)->nombre.c_str(), "mio:nota");

  const std::string g = dir.file("salida.gpx");
  VectorP<TElementoGPS> lista(1, 1, false);
  lista.Anyade(*w);
  DString error;
  // The test has not asked c to load anything, yet the kept elements must be in the saved file.
  ASSERT_TRUE(gpx.Guarda(TStringNomFitx(g.c_str()), lista, error, nullptr)) << error.c_str();
  const std::string s = varno_test::ReadFile(g);
  En_Orden(s, {"<magvar>3.5</magvar>", "<sat>7</sat>", "<hdop>1.5</hdop>",
               "<gpxx:Proximity>50</gpxx:Proximity>", "<mio:nota otro:a=\"1\">x</mio:nota>"});
  // After the save the items are present in the original container too.
  for (int i = 0; i < c.Numero_ExtGPX(); i++) EXPECT_NE(c.ItemExtGPX(i), nullptr) << i;

  // A file changed since it was read is not read at the old positions.
  Lectura b;
  ASSERT_TRUE(gpx.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), b.elementos,
                      b.error, nullptr));
  // Rewritten without the mark and with one space at the end: the file is two bytes shorter and
  // its extensions start three bytes earlier, so the old positions would cut into the wrong text.
  varno_test::WriteFile(f, texto + " ");
  TBalizas* w2 = Elemento<TBalizas>(b, 0);
  ASSERT_TRUE(w2 && (*w2)[0].contenedor);
  // Loading must report failure and leave the items null instead of returning misplaced text.
  EXPECT_FALSE((*w2)[0].contenedor->CargaItemCp_GPX());
  EXPECT_EQ((*w2)[0].contenedor->ItemExtGPX(4), nullptr);
}

// Splits the opening tag after one, two and three characters, so the search has to carry the end
// of one chunk over into the next.
TEST(Gpx, SniffingFindsAPatternAcrossTheChunkBoundary) {
  varno_test::TempDir dir;
  for (int corte = 1; corte < 4; corte++) {
    const std::string f = dir.file("c.gpx");
    // "<trk" starts corte bytes before the 64 KiB boundary.
    varno_test::WriteFile(f, std::string(65536 - corte, ' ') + "<trk></trk>");
    EXPECT_TRUE(TGestorGPXvarno::Smell_GPX(TStringNomFitx(f.c_str()), TIPO_OBJ_TRACK)) << corte;
    // This form takes the text to look for instead of a kind of element.
    EXPECT_TRUE(TGestorGPXvarno::Smell_GPX(TStringNomFitx(f.c_str()), "k></trk")) << corte;
    const std::string k = dir.file("c.kml");
    varno_test::WriteFile(k, std::string(65536 - corte, ' ') + "<Point></Point>");
    // The same call handles KML, where a "<Point" counts as waypoints and not as a track.
    EXPECT_TRUE(TGestorGPXvarno::Smell_GPX(TStringNomFitx(k.c_str()), TIPO_OBJ_BALIZAS)) << corte;
    EXPECT_FALSE(TGestorGPXvarno::Smell_GPX(TStringNomFitx(k.c_str()), TIPO_OBJ_TRACK)) << corte;
  }
}
