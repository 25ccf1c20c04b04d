// The route's GPX and MapSource text forms: which routes a file gives, the refusals, and a
// failed save that leaves the previous file alone.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/gpx.h"
#include "support/TestSupport.h"

namespace {

// Exercises TRuta's GPX and text reading and its GPX saving without outside programs. Reading goes
// through the process-wide table that Enlaces_Formatos returns, so the first test saves that
// table, empties it, binds the readers and puts it back at the end. Lee_GPX_gpx is tested on a
// parsed XML tree and on one built by hand. The last test makes a save fail in two ways before
// letting it succeed.
const char* const kCabecera_Ruta_gpx =
    "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">";

// Appends a named point at the end of the route. Latitude comes first here, while TPuntoGrados
// takes longitude first.
TBaliza* Punto_Gpx(TRuta& r, const char* nombre, double lat, double lon) {
  TBaliza* w = new TBaliza(&r);
  w->SetAllSubStrings(nombre, "", "", "", "");
  w->posicion = TPuntoGrados(lon, lat, 0);
  r.Anyade(*w, -1, false);
  return w;
}

}  // namespace

TEST(RutaGpx, FilesWithoutRoutesAndUnboundReadersAreRefused) {
  varno_test::TempDir dir;
  std::string f = dir.file("w.gpx"), t = dir.file("m.txt");
  // Holds a waypoint and a track but no rte, so there is data in the file that must not be taken
  // for a route.
  varno_test::WriteFile(f, std::string(kCabecera_Ruta_gpx) +
                               "<wpt lat=\"1\" lon=\"2\"><name>a</name></wpt><trk><trkseg>"
                               "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>");
  varno_test::WriteFile(t, "Grid\tUTM\r\n");
  TEnlacesFormatos guardados = Enlaces_Formatos();
  // An empty table makes the readers unbound whatever ran earlier in the process.
  Enlaces_Formatos() = TEnlacesFormatos();
  TRuta r(nullptr);
  DString error;
  TMonitorProc m;
  EXPECT_FALSE(r.Lee_GPX(TStringNomFitx(f.c_str()), error, m, false));
  EXPECT_GT(error.strlen(), 0);
  // Cleared so that the next length check proves that Lee_TXT itself set a message.
  error = "";
  EXPECT_FALSE(r.Lee_TXT(TStringNomFitx(t.c_str()), error));
  EXPECT_GT(error.strlen(), 0);

  Enlaza_Lectores_GPX_TXT();
  EXPECT_FALSE(r.Lee_GPX(TStringNomFitx(f.c_str()), error, m, false));
  // The same file is still refused once the readers are bound, now because of its contents, and
  // the route stays empty.
  EXPECT_STREQ(error.c_str(), "No rte sections in this file!");
  EXPECT_EQ(r.Numero(), 0);
  EXPECT_EQ(r.otras_rutas, nullptr);
  // A MapSource export without a route gives an empty one, named after the file.
  ASSERT_TRUE(r.Lee_TXT(TStringNomFitx(t.c_str()), error)) << error.c_str();
  EXPECT_STREQ(r.nombre.c_str(), dir.file("m.RTE").c_str());
  EXPECT_TRUE(r.flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_FALSE(r.Modificado());
  Enlaces_Formatos() = guardados;
}

TEST(RutaGpx, TheFirstRteOfATreeIsRead) {
  TItemXML raiz;
  std::string t(std::string(kCabecera_Ruta_gpx) +
                "<wpt lat=\"9\" lon=\"9\"><name>w</name></wpt>"
                "<rte><name>first</name><rtept lat=\"41.5\" lon=\"-2.25\"><name>A</name></rtept>"
                "<rtept lat=\"-1\" lon=\"1\"><name>B</name><ele>5</ele></rtept></rte>"
                "<rte><name>second</name><rtept lat=\"1\" lon=\"1\"/></rte></gpx>");
  DString texto(t.c_str());
  TGestorXML xml;
  DString error;
  ASSERT_TRUE(xml.Lee_Str(texto, raiz, error));
  TItemXML* gpx = raiz.Busca_Item("gpx");
  ASSERT_NE(gpx, nullptr);
  TRuta r(nullptr);
  ASSERT_TRUE(r.Lee_GPX_gpx(*gpx, error)) << error.c_str();
  EXPECT_STREQ(r.nombre.c_str(), "first");
  // Neither the waypoint before the routes nor the point of the second rte may be counted.
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_STREQ(r[0].Nombre(), "A");
  EXPECT_NEAR(r[0].posicion.Lon(), -2.25, 1e-6);
  EXPECT_FLOAT_EQ(r[1].posicion.altura, 5);
  // A route that has a name keeps it.
  TRuta con_nombre(nullptr);
  con_nombre.nombre = "/routes/mine.rte";
  ASSERT_TRUE(con_nombre.Lee_GPX_gpx(*gpx, error));
  EXPECT_STREQ(con_nombre.nombre.c_str(), "/routes/mine.rte");

  // A tree with a waypoint and no rte, built without the parser. Its message differs from the one
  // Lee_GPX gives for such a file.
  TItemXML vacio("gpx");
  vacio.NewItem("wpt");
  TRuta sin(nullptr);
  EXPECT_FALSE(sin.Lee_GPX_gpx(vacio, error));
  EXPECT_STREQ(error.c_str(), "There are no routes in this GPX file!");
}

TEST(RutaGpx, AFailedSaveKeepsThePreviousFile) {
  varno_test::TempDir dir;
  std::string f = dir.file("r.gpx");
  varno_test::WriteFile(f, "previous");
  TRuta r(nullptr);
  r.nombre = "/routes/r.rte";
  for (int i = 0; i < 50; i++) Punto_Gpx(r, "P", 40 + i * 0.01, 2);
  DString error;
  // The user cancels half way through.
  struct Cancela : TMonitorProc {
    // Cancels before calling the base class, so the value returned is worked out with the
    // cancellation already in place.
    bool Incre(int n) override {
      if (pos > 25) Cancelar();
      return TMonitorProc::Incre(n);
    }
  } cancelado;
  EXPECT_FALSE(r.Guarda_GPX(TStringNomFitx(f.c_str()), error, cancelado));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_EQ(varno_test::ReadFile(f), "previous");
  // A fresh monitor, so that the cancellation above plays no part in the next two saves.
  TMonitorProc m;
  EXPECT_FALSE(r.Guarda_GPX(TStringNomFitx(dir.file("no/such/r.gpx").c_str()), error, m));
  // The same route can still be saved after two failures. Its GPX name "r" comes from
  // "/routes/r.rte".
  ASSERT_TRUE(r.Guarda_GPX(TStringNomFitx(f.c_str()), error, m)) << error.c_str();
  EXPECT_NE(varno_test::ReadFile(f).find("<name>r</name>"), std::string::npos);
}
