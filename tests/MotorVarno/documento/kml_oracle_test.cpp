// KML and KMZ both ways with gpsbabel: what the program writes gpsbabel reads with the same
// positions, times and altitudes, and what gpsbabel writes the program reads likewise.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/kml.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

namespace {

using Fila = varno_test::FilaUnicsv;
using varno_test::Unicsv;

double Num(const Fila& f, const char* k) { return varno_test::NumUnicsv(f, k); }
double Segundos(const Fila& f) { return varno_test::SegundosUnicsv(f); }

struct Punto_Kml {
  double lat, lon, alt, segs;
};

// The third point packs the awkward values together: a tiny negative latitude, a longitude just
// short of 180 and a height below zero. Losing the sign of -0.000003 moves it by 0.000006, which
// the 1e-6 tolerance still catches. 1588748889 is 2020-05-06T07:08:09Z; the other points follow 10
// s and 3111 s later, the last at 08:00:00Z.
const std::vector<Punto_Kml> kTrack = {{41.123456, -2.500001, 100.5, 1588748889},
                                   {41.200002, -2.6, 101.25, 1588748899},
                                   {-0.000003, 179.999999, -12.75, 1588752000}};

TVolGPS* Track_Kml() {
  TVolGPS* v = volgps_prueba::Crea(nullptr);
  // The folder and the extension are there to be dropped and the space to be kept: the test that
  // reads gpsbabel's output back expects the name "vuelo uno".
  volgps_prueba::nombre(*v) = "/t/vuelo uno.igc";
  for (const Punto_Kml& q : kTrack) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(v));
    p->coord.lat = TPuntoCoord::Codifica(q.lat);
    p->coord.lon = TPuntoCoord::Codifica(q.lon);
    p->SetAlturaGPS((float)q.alt);
    p->tiempo.segs = q.segs;
    volgps_prueba::Anyade_Punto(*v, *p);
  }
  return v;
}

TBalizas* Balizas() {
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = "/w/puntos.wpt";
  // The ampersand has to be escaped in XML and unescaped on reading, so a name escaped twice or
  // not at all fails the comparison. The checks find the waypoints by index, so this order
  // matters.
  const char* nombres[2] = {"Fuente", "Cima & co"};
  for (int i = 0; i < 2; i++) {
    TBaliza* w = new TBaliza(b);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombres[i]);
    // The first waypoint lies north and the second south of the equator, so that both signs of
    // latitude are written.
    w->posicion.lat = TPuntoCoord::Codifica(i ? -33.912345 : 41.5);
    w->posicion.lon = TPuntoCoord::Codifica(i ? 151.2 : 2.25);
    w->posicion.altura = i ? 1234.5f : 7.25f;
    b->Anyade(*w);
  }
  return b;
}

void Compara_Track(const std::vector<Fila>& filas) {
  // A fatal assertion returns from this helper only and the calling test goes on. It has to come
  // before the loop, which indexes filas by the positions of kTrack.
  ASSERT_EQ(filas.size(), kTrack.size());
  for (size_t i = 0; i < kTrack.size(); i++) {
    EXPECT_NEAR(Num(filas[i], "Latitude"), kTrack[i].lat, 1e-6) << i;
    EXPECT_NEAR(Num(filas[i], "Longitude"), kTrack[i].lon, 1e-6) << i;
    EXPECT_NEAR(Num(filas[i], "Altitude"), kTrack[i].alt, 0.1) << i;
    // Heights may differ by 0.1 and times by one second, while positions are held to 1e-6 degrees.
    EXPECT_NEAR(Segundos(filas[i]), kTrack[i].segs, 1) << i;
  }
}

void Compara_Balizas(const std::vector<Fila>& filas) {
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].at("Name"), "Fuente");
  EXPECT_EQ(filas[1].at("Name"), "Cima & co");
  EXPECT_NEAR(Num(filas[1], "Latitude"), -33.912345, 1e-6);
  EXPECT_NEAR(Num(filas[1], "Longitude"), 151.2, 1e-6);
  EXPECT_NEAR(Num(filas[0], "Altitude"), 7.25, 0.1);
  EXPECT_NEAR(Num(filas[1], "Altitude"), 1234.5, 0.1);
}

}  // namespace

TEST(KmlOracle, WrittenKmlAndKmzReadInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("unzip");
  varno_test::TempDir dir;
  VectorP<TElementoGPS> lista(4, 4, true);
  lista.Anyade(*Balizas());
  lista.Anyade(volgps_prueba::Elem(*Track_Kml()));
  // Guarda gets the same arguments for both formats except for the file name, so the extension
  // alone selects plain KML or an archive.
  for (const char* nombre : {"x.kml", "x.kmz"}) {
    std::string f = dir.file(nombre);
    DString error;
    TGestorGPXvarno gpx;
    ASSERT_TRUE(gpx.Guarda(TStringNomFitx(f.c_str()), lista, error, nullptr)) << error.c_str();
    std::string kml = f;
    // gpsbabel is given plain KML in both rounds, so the archive's doc.kml is first unpacked
    // beside it. From there on the same two comparisons serve both formats.
    if (std::string(nombre) == "x.kmz") {
      kml = dir.file("doc.kml");
      auto u = varno_test::Run("unzip -p '" + f + "' doc.kml > '" + kml + "'");
      ASSERT_EQ(u.status, 0);
    }
    SCOPED_TRACE(nombre);
    // Tracks (-t) and waypoints (-w) are asked for in separate runs, so that the row counts
    // checked by the helpers cover one kind each.
    Compara_Track(Unicsv("-t -i kml -f '" + kml + "'"));
    Compara_Balizas(Unicsv("-w -i kml -f '" + kml + "'"));
  }
}

TEST(KmlOracle, GpsbabelKmlAndKmzReadHere) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("zip");
  Registra_Zip_Backend();
  varno_test::TempDir dir;
  std::string gpx = dir.file("fuente.gpx");
  {
    // gpsbabel needs a source file it can convert, so the same elements are first saved as GPX. A
    // failure of the GPX writer therefore also stops this test, before any KML is read.
    VectorP<TElementoGPS> lista(4, 4, true);
    lista.Anyade(*Balizas());
    lista.Anyade(volgps_prueba::Elem(*Track_Kml()));
    DString error;
    TGestorGPXvarno g;
    ASSERT_TRUE(g.Guarda(TStringNomFitx(gpx.c_str()), lista, error, nullptr)) << error.c_str();
  }
  std::string kml = dir.file("doc.kml");
  auto r = varno_test::Run("gpsbabel -i gpx -f '" + gpx + "' -o kml -F '" + kml + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  // A KMZ as gpsbabel's zipped KML output.
  std::string kmz = dir.file("x.kmz");
  // Running zip from inside the folder stores the member as plain doc.kml, without the path of the
  // temporary folder.
  r = varno_test::Run("cd '" + dir.path() + "' && zip -q x.kmz doc.kml 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;

  for (const std::string& f : {kml, kmz}) {
    SCOPED_TRACE(f);
    VectorP<TElementoGPS> leidos(4, 4, true);
    DString error;
    TGestorGPXvarno g;
    ASSERT_TRUE(g.Lee(TStringNomFitx(f.c_str()), TStringNomFitx(f.c_str()), leidos, error,
                      nullptr))
        << error.c_str();
    TVolGPS* v = nullptr;
    TBalizas* w = nullptr;
    // Takes the first track and the first waypoint list in whatever order they come, and does not
    // check how many elements there are. A slot may be empty, so Existe is asked before the
    // element is touched.
    for (int i = 0; i < leidos.Numero(); i++) {
      if (!leidos.Existe(i)) continue;
      if (!v) v = Como_Track(&leidos[i]);
      if (!w) w = dynamic_cast<TBalizas*>(&leidos[i]);
    }
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Numero(), 2);
    EXPECT_STREQ((*w)[0].Nombre(), "Fuente");
    EXPECT_STREQ((*w)[1].Nombre(), "Cima & co");
    EXPECT_NEAR((*w)[1].posicion.Lat(), -33.912345, 1e-6);
    EXPECT_NEAR((*w)[1].posicion.Lon(), 151.2, 1e-6);
    EXPECT_NEAR((*w)[0].posicion.altura, 7.25, 0.1);
    EXPECT_NEAR((*w)[1].posicion.altura, 1234.5, 0.1);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(volgps_prueba::nombre(*v).c_str(), "vuelo uno");
    ASSERT_EQ(volgps_prueba::NumeroPuntos(*v), (int)kTrack.size());
    for (int i = 0; i < volgps_prueba::NumeroPuntos(*v); i++) {
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).coord.Lat(), kTrack[(size_t)i].lat, 1e-6) << i;
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).coord.Lon(), kTrack[(size_t)i].lon, 1e-6) << i;
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).Altura(), kTrack[(size_t)i].alt, 0.1) << i;
      EXPECT_NEAR(volgps_prueba::Punto((*v), i).tiempo.segs, kTrack[(size_t)i].segs, 1) << i;
    }
  }
}

TEST(KmlOracle, AWrittenKmzHoldsDocKmlAndGdalReadsItsPlacemarks) {
  VARNO_REQUIRE_TOOL("unzip");
  VARNO_REQUIRE_TOOL("ogrinfo");
  varno_test::TempDir dir;
  VectorP<TElementoGPS> lista(4, 4, true);
  lista.Anyade(*Balizas());
  lista.Anyade(volgps_prueba::Elem(*Track_Kml()));
  const std::string f = dir.file("out.kmz");
  DString error;
  TGestorGPXvarno gpx;
  ASSERT_TRUE(gpx.Guarda(TStringNomFitx(f.c_str()), lista, error, nullptr)) << error.c_str();
  auto l = varno_test::Run("unzip -l '" + f + "' 2>&1");
  ASSERT_EQ(l.status, 0) << l.output;
  // The space before the name and the line end after it pin the whole member name: "files/doc.kml"
  // or "doc.kml.bak" would not match.
  EXPECT_NE(l.output.find(" doc.kml\n"), std::string::npos) << l.output;
  // GDAL takes a KML document only in the KML 2.2 namespace; the archive through its
  // virtual zip file system.
  auto o = varno_test::Run("ogrinfo -ro -al '/vsizip/" + f + "/doc.kml' 2>&1");
  ASSERT_EQ(o.status, 0) << o.output;
  // Longitude comes first in these geometries, so 2.25 and 151.2 are the waypoints' longitudes.
  // The texts stop before the latitude, which leaves the rest of the formatting open.
  for (const char* t : {"Layer name: puntos.wpt", "Name (String) = Fuente",
                        "POINT Z (2.250000", "Name (String) = Cima & co", "POINT Z (151.200000",
                        "Name (String) = vuelo uno", "LINESTRING Z (-2.50000"})
    EXPECT_NE(o.output.find(t), std::string::npos) << t << "\n" << o.output;
}
