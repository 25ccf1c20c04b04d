// Tracks in GPX files: what a file of several "trk" and "trkseg" becomes, what is dropped,
// names, the extension of a file that held more than tracks, and what is written back.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// Leaves the root element open: whoever uses it adds the body and the closing tag.
const char* const kCabecera =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

// Builds one track point with six decimals; resto is placed inside the element as it is, so it
// must be valid XML. The whole element has to fit in 199 characters, since snprintf cuts off the
// rest.
std::string Pt(double lat, double lon, const char* resto = "") {
  char b[200];
  std::snprintf(b, sizeof b, "<trkpt lat=\"%.6f\" lon=\"%.6f\">%s</trkpt>", lat, lon, resto);
  return b;
}

// googletest builds a new fixture for each test, so each one has its own directory and error text,
// and SetUp binds the readers and writers again before the body runs.
class VolGpsXml : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Lectores_GPX_TXT();
    Enlaza_Escritor_GPX();
    Enlaza_Escritor_TCX();
  }
  // Wraps cuerpo into a complete GPX file and loads it through LeeEx. error is cleared first, so
  // what it holds afterwards belongs to this read.
  bool Lee(TVolGPS& v, const std::string& nombre, const std::string& cuerpo) {
    std::string f = dir.file(nombre);
    varno_test::WriteFile(f, kCabecera + cuerpo + "</gpx>\n");
    error = "";
    return v.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr);
  }
  varno_test::TempDir dir;
  DString error;
};

}  // namespace

// Two points from each track end up as indices 0 to 3; neither track name is used for the element.
TEST_F(VolGpsXml, TwoTrksBecomeOneTrackInFileOrder) {
  TVolGPS v(nullptr);
  ASSERT_TRUE(Lee(v, "dos.gpx",
                  "<trk><name>first</name><trkseg>" + Pt(41, 2) + Pt(41.1, 2.1) +
                      "</trkseg></trk><trk><name>second</name><trkseg>" + Pt(42, 3) +
                      Pt(42.1, 3.1, "<ele>12.5</ele>") + "</trkseg></trk>"))
      << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), 4);
  const double lat[4] = {41, 41.1, 42, 42.1};
  for (int i = 0; i < 4; i++) EXPECT_NEAR(v[i].coord.Lat(), lat[i], 1e-6) << i;
  // The track is named by the file, and only tracks were read: saved.
  EXPECT_STREQ(v.nombre.nom_fitx_ext().c_str(), "dos.gpx");
  EXPECT_FALSE(v.flags & FLAG_ELEM_MODIFICADO);
  // "ele" is the receiver's altitude; a point without it has none.
  EXPECT_NEAR(v[3].altura_gps, 12.5, 1e-4);
  EXPECT_NEAR(v[3].Altura(), 12.5, 1e-4);
  // This point had no altitude element, so it reports the unknown range instead of 0.
  EXPECT_LE(v[0].Altura(), -999);
}

// With the incomplete point dropped, the segments cover indices 0-1, 2-3 and 4-5.
TEST_F(VolGpsXml, ThreeTrksegsGiveThreeSegmentsWithNewColours) {
  TVolGPS v(nullptr);
  ASSERT_TRUE(Lee(v, "tres.gpx",
                  "<trk><trkseg>" + Pt(41, 2) + Pt(41.01, 2) + "</trkseg><trkseg>" +
                      // The first point of this segment has no longitude: the next opens it.
                      "<trkpt lat=\"41.02\"></trkpt>" + Pt(41.03, 2) + Pt(41.04, 2) +
                      "</trkseg><trkseg>" + Pt(41.05, 2) + Pt(41.06, 2) + "</trkseg></trk>"))
      << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), 6);
  // tramo is set just on a point that opens a later segment; the first segment has none, even on
  // its opening point.
  EXPECT_EQ(v[0].tramo, nullptr);
  EXPECT_EQ(v[1].tramo, nullptr);
  ASSERT_NE(v[2].tramo, nullptr);
  EXPECT_NEAR(v[2].coord.Lat(), 41.03, 1e-6);
  EXPECT_EQ(v[3].tramo, nullptr);
  ASSERT_NE(v[4].tramo, nullptr);
  EXPECT_EQ(v[5].tramo, nullptr);
  EXPECT_FALSE(v[2].flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_FALSE(v[4].flags_punt.flags & TFlagsPunt::UNIDO);
  // The two segments must differ in colour, and neither may be white; the mask leaves the top byte
  // out of that check.
  EXPECT_NE(v[2].tramo->color.color, v[4].tramo->color.color);
  EXPECT_NE(v[2].tramo->color.color & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(v[4].tramo->color.color & 0xFFFFFF, 0xFFFFFFu);

  // Written back, each segment is a "trkseg" of its own, and reads back alike.
  std::string f = dir.file("otra.gpx");
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  std::string texto = varno_test::ReadFile(f);
  size_t n = 0;
  for (size_t p = texto.find("<trkseg>"); p != std::string::npos; p = texto.find("<trkseg>", p + 1))
    n++;
  // The first segment gets its own element too, although no point of it carries a tramo.
  EXPECT_EQ(n, 3u);
  EXPECT_NE(texto.find("<name>otra</name>"), std::string::npos);
  TVolGPS w(nullptr);
  ASSERT_TRUE(w.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr));
  // The dropped point must not come back, and the segments must open at the same indices, 2 and 4.
  ASSERT_EQ(w.NumeroPuntos(), 6);
  EXPECT_NE(w[2].tramo, nullptr);
  EXPECT_NE(w[4].tramo, nullptr);
}

TEST_F(VolGpsXml, AFileWithWaypointsTooIsNamedTrk) {
  TVolGPS v(nullptr);
  ASSERT_TRUE(Lee(v, "mixto.gpx",
                  "<wpt lat=\"1\" lon=\"2\"><name>W</name></wpt><trk><trkseg>" + Pt(41, 2) +
                      "<trkpt lon=\"2\"/>" + Pt(41.5, 2.5) + "</trkseg></trk>"))
      << error.c_str();
  // Unlike dos.gpx above, which held only tracks and kept its extension, this file also holds a
  // waypoint, so the name changes to .trk.
  EXPECT_STREQ(v.nombre.nom_fitx_ext().c_str(), "mixto.trk");
  // A point without its latitude is dropped.
  EXPECT_EQ(v.NumeroPuntos(), 2);
}

TEST_F(VolGpsXml, FilesWithoutTracksAndBrokenFilesFail) {
  TVolGPS v(nullptr);
  EXPECT_FALSE(Lee(v, "w.gpx", "<wpt lat=\"1\" lon=\"2\"/>"));
  // The XML is well formed here, so the failure comes from finding no track, with this exact
  // message.
  EXPECT_STREQ(error.c_str(), "No trk sections in this file!");
  std::string f = dir.file("roto.gpx");
  // The closing tags are left out on purpose, which makes the XML malformed.
  varno_test::WriteFile(f, std::string(kCabecera) + "<trk><trkseg>" + Pt(1, 2));
  EXPECT_FALSE(v.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
  // Without the document's reader bound, a clear error.
  TEnlacesFormatos guardado = Enlaces_Formatos();
  // Enlaces_Formatos gives access to a table shared by the whole program, so a copy is kept and
  // put back at the end. The checks in between are EXPECT, not ASSERT, because an early return
  // would skip the restore.
  Enlaces_Formatos().lee_gpx = nullptr;
  EXPECT_FALSE(v.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
  Enlaces_Formatos() = guardado;
}

// Calls Lee_GPX on an element of a parsed tree, with no file to supply a name. The track's own
// name is then taken only if nombre is empty, while the description is read even when a name was
// already given.
TEST_F(VolGpsXml, TrkOfATreeKeepsANameAlreadyGiven) {
  DString texto(std::string(kCabecera +
                            std::string("<trk><name>other</name><desc>about</desc><trkseg>") +
                            Pt(10, 20, "<ele>5</ele><time>2010-03-04T05:06:07Z</time>") +
                            "<trkpt lat=\"11\"/></trkseg></trk></gpx>")
                    .c_str());
  TItemXML raiz;
  TGestorXML xml;
  ASSERT_TRUE(xml.Lee_Str(texto, raiz, error));
  TItemXML* trk = raiz.Busca_Item("trk");
  ASSERT_NE(trk, nullptr);
  TVolGPS v(nullptr);
  v.nombre = "/tracks/mine.trk";
  ASSERT_TRUE(v.Lee_GPX(*trk, error));
  EXPECT_STREQ(v.nombre.c_str(), "/tracks/mine.trk");
  EXPECT_STREQ(v.descripcion.c_str(), "about");
  // The second point has no longitude and is dropped.
  ASSERT_EQ(v.NumeroPuntos(), 1);
  EXPECT_NEAR(v[0].coord.Lon(), 20, 1e-6);
  EXPECT_NEAR(v[0].altura_gps, 5, 1e-4);
  // 2010-03-04 is day 14672 since 1970: 14672 * 86400 + 5 * 3600 + 6 * 60 + 7 = 1267679167.
  EXPECT_DOUBLE_EQ(v[0].tiempo.segs, 1267679167);
  TVolGPS sin(nullptr);
  sin.nombre = "";
  ASSERT_TRUE(sin.Lee_GPX(*trk, error));
  EXPECT_STREQ(sin.nombre.c_str(), "other");
  TItemXML otro("cmt");
  // False means the item was not taken: here because of its tag, and below, for the track's name
  // element, with 1 as the second argument.
  EXPECT_FALSE(sin.Lee_SubItem_XML(otro, 0));
  EXPECT_FALSE(sin.Lee_SubItem_XML((*trk)[0], 1));
}

TEST_F(VolGpsXml, UnknownAltitudesAreLeftOutAndOtherTargetsGoThroughTheirWriters) {
  TVolGPS v(nullptr);
  for (int i = 0; i < 3; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(2 + i * 0.01, 41);
    p->coord.altura = -9999;
    // Only the middle point gets an altitude, and it is 0, so the writer must tell a real zero
    // from an unknown altitude.
    if (i == 1) p->SetAlturaGPS(0);
    p->tiempo.segs = 1600000000 + i;
    v.Anyade_Punto(*p, -1, false);
  }
  v.RecalculateTodo();
  std::string f = dir.file("alt.gpx");
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  std::string texto = varno_test::ReadFile(f);
  // The first and last match being the same means there is at most one; the next check proves that
  // there is one.
  EXPECT_EQ(texto.find("<ele>"), texto.rfind("<ele>"));
  EXPECT_NE(texto.find("<ele>0.0</ele>"), std::string::npos) << texto;
  EXPECT_NE(texto.find("<bounds "), std::string::npos);

  // A course needs its writer bound; until it is, the save fails and the name stays.
  TEnlacesFormatos guardado = Enlaces_Formatos();
  // Removes the writer from the shared table for this one save; it is restored below before the
  // next save is tried.
  Enlaces_Formatos().guarda_tcx = nullptr;
  EXPECT_FALSE(v.GravateComo(TStringNomFitx(dir.file("c.tcx").c_str()), error, nullptr, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_STREQ(v.nombre.c_str(), f.c_str());
  Enlaces_Formatos() = guardado;
  // A failed GPX save keeps the previous name.
  EXPECT_FALSE(v.GravateComo(TStringNomFitx(dir.file("no/such/x.gpx").c_str()), error, nullptr,
                             nullptr));
  // The directory no/such does not exist in the temporary directory, so the file could not be
  // created.
  EXPECT_STREQ(v.nombre.c_str(), f.c_str());
}

TEST_F(VolGpsXml, CoursesAndKmlGoThroughTheDocumentsWritersAndReadBack) {
  TVolGPS v(nullptr);
  v.nombre = "/tracks/ruta.trk";
  for (int i = 0; i < 4; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(-3.5 + i * 0.001, 40.25 + i * 0.002);
    p->SetAlturaGPS(700.0f + i);
    p->tiempo.segs = 1600000000 + i * 10;
    v.Anyade_Punto(*p, -1, false);
  }
  v.RecalculateTodo();
  // Each pass saves the same v, so its name moves on from one target to the next, and a fresh
  // track reads the file back. Only the number of points and their positions are compared, not
  // altitudes or times.
  for (const char* ext : {"tcx", "kml", "kmz"}) {
    std::string f = dir.file(std::string("salida.") + ext);
    ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr))
        << ext << " " << error.c_str();
    // The element takes the target's name.
    EXPECT_STREQ(v.nombre.c_str(), f.c_str());
    TVolGPS w(nullptr);
    ASSERT_TRUE(w.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr))
        << ext << " " << error.c_str();
    ASSERT_EQ(w.NumeroPuntos(), 4) << ext;
    for (int i = 0; i < 4; i++) {
      EXPECT_NEAR(w[i].coord.Lat(), v[i].coord.Lat(), 1e-6) << ext << " " << i;
      EXPECT_NEAR(w[i].coord.Lon(), v[i].coord.Lon(), 1e-6) << ext << " " << i;
    }
  }
}
