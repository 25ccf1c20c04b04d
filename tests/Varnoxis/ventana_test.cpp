// The built program on a virtual display: started on a GPX track it shows the track in its
// map panel, and asked to close as a window manager asks, it ends cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {

// The top-level window whose title starts with "Varnoxis", or 0.
// A binary PPM (P6) of 8-bit samples.
struct Imagen {
  int w = 0, h = 0;
  std::string px;
  bool Lee(const std::string& fichero) {
    std::ifstream f(fichero, std::ios::binary);
    std::string magia;
    int max = 0;
    if (!(f >> magia >> w >> h >> max) || magia != "P6" || max != 255) return false;
    f.get();
    px.resize((size_t)w * h * 3);
    return (bool)f.read(&px[0], (std::streamsize)px.size());
  }
  // The track's colour: the first of the program's default sequence, black.
  bool Oscuro(int x, int y) const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&px[((size_t)y * w + x) * 3]);
    return p[0] < 80 && p[1] < 80 && p[2] < 80;
  }
};

}  // namespace

TEST(Ventana, ShowsTheTrackItOpensAndEndsWhenClosed) {
  TempDir casa;
  // A virtual screen of its own: the other window tests of the run share the suite's screen,
  // and a window of theirs on top would hide the track from the screenshot.
  if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
  varno_test::PantallaPropia servidor(casa.file("pantalla"));
  ASSERT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
  const std::string pantalla = servidor.nombre;
  const char* display = pantalla.c_str();
  Display* d = XOpenDisplay(display);
  ASSERT_NE(d, nullptr);
  // A "^": up from the south-west to a summit, down to the south-east.
  std::ostringstream gpx;
  gpx << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
         "<trk><name>T</name><trkseg>";
  for (int i = 0; i <= 40; i++) {
    double lon = 2.0 + 0.015 * i;
    double lat = 41.0 + 0.01 * (i <= 20 ? i : 40 - i);
    gpx << "<trkpt lat=\"" << lat << "\" lon=\"" << lon << "\"/>";
  }
  gpx << "</trkseg></trk></gpx>\n";
  WriteFile(casa.file("track.gpx"), gpx.str());
  // Only the track is dark on the panel: the scale bar in its corner is off.
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
  // The data tree stays closed: its texts are dark too. The close asks nothing.
  WriteFile(datos + "/gps.ini",
            "[Vistas]\r\nMap_Scale_Roler=0\r\nView_Tree=0\r\n[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n");
  std::string env = EntornoPrograma(casa.path()) + "DISPLAY=" + display + " ";
  varno_test::Run("(" + env + VARNO_PROGRAM + " '" + casa.file("track.gpx") + "' >'" + casa.file("out") + "' 2>&1; echo $? >'" +
      casa.file("rc") + "') >/dev/null 2>&1 &");

  Window w = 0;
  for (int i = 0; i < 200 && !w; i++) {
    usleep(100000);
    w = Busca_Ventana_Varnoxis(d, DefaultRootWindow(d));
  }
  ASSERT_NE(w, 0u) << ReadFile(casa.file("out"));
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(d, w, &a));
  int wx = 0, wy = 0;
  Window hijo;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &wx, &wy, &hijo);

  // The map panel: the window less its menu, button bars and status bar. Screenshots until
  // the track is drawn.
  Imagen img;
  int minx = 1 << 30, maxx = -1, miny = 1 << 30, maxy = -1, oscuros = 0, alto_mapa = 0;
  for (int intento = 0; intento < 40 && oscuros < 100; intento++) {
    usleep(250000);
    ASSERT_EQ(varno_test::Run("DISPLAY=" + pantalla + " import -window root -depth 8 'ppm:" + casa.file("shot.ppm") +
                              "' 2>&1; echo $?").output,
              "0\n");
    ASSERT_TRUE(img.Lee(casa.file("shot.ppm")));
    minx = miny = 1 << 30;
    maxx = maxy = -1;
    oscuros = 0;
    // The map starts at the first row of pure white across the window but for its vertical
    // scroll bar: the menu and the button bars above it have pictures of their own.
    int arriba = wy;
    for (; arriba < wy + a.height && arriba < img.h; arriba++) {
      bool blanca = true;
      for (int x = wx + 5; x < wx + a.width - 30 && x < img.w && blanca; x++) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&img.px[((size_t)arriba * img.w + x) * 3]);
        blanca = p[0] == 255 && p[1] == 255 && p[2] == 255;
      }
      if (blanca) break;
    }
    alto_mapa = wy + a.height - 40 - arriba;
    for (int y = arriba; y < wy + a.height - 40 && y < img.h; y++)
      for (int x = wx; x < wx + a.width && x < img.w; x++)
        if (img.Oscuro(x, y)) {
          oscuros++;
          minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
  }
  ASSERT_GE(oscuros, 100) << "the track was not drawn";
  // Fitted to the view, the track spans most of the panel one way or the other.
  EXPECT_TRUE(maxx - minx > a.width / 2 || maxy - miny > alto_mapa / 2) << maxx - minx << " x " << maxy - miny;
  // Its summit is at the middle, its feet at the two bottom corners, and the inside is empty.
  int cx = (minx + maxx) / 2, alto = maxy - miny;
  bool cima = false, izq = false, der = false, dentro = false;
  for (int x = cx - 15; x <= cx + 15; x++) cima |= img.Oscuro(x, miny) || img.Oscuro(x, miny + 1);
  for (int y = maxy - 5; y <= maxy; y++)
    for (int k = 0; k < 15; k++) izq |= img.Oscuro(minx + k, y), der |= img.Oscuro(maxx - k, y);
  for (int y = miny + alto / 2; y <= maxy; y++)
    for (int x = cx - 10; x <= cx + 10; x++) dentro |= img.Oscuro(x, y);
  EXPECT_TRUE(cima);
  EXPECT_TRUE(izq);
  EXPECT_TRUE(der);
  EXPECT_FALSE(dentro);

  // Closing as a window manager does it.
  varno_test::Pide_Cierre(d, w);
  std::string rc;
  for (int i = 0; i < 150 && rc.empty(); i++) {
    usleep(100000);
    rc = ReadFile(casa.file("rc"));
  }
  EXPECT_EQ(rc, "0\n") << ReadFile(casa.file("out"));
  // Leaving wrote the workspace set of the run, which names the track.
  std::string set = ReadFile(casa.path() + "/.local/share/Varnoxis/default.cjt");
  EXPECT_NE(set.find("track.gpx"), std::string::npos) << set;
  XCloseDisplay(d);
}
