// The built program under a window manager, which maximises its window only after the
// program has started: a track named on the command line still fills the map as finally
// shown, not the small window it was opened in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {
// Dark pixels of a binary PPM screenshot, inside a box: their count and extent.
struct Oscuros {
  int n = 0, minx = 1 << 30, maxx = -1, miny = 1 << 30, maxy = -1;
  bool Lee(const std::string& fichero, int x0, int y0, int x1, int y1) {
    std::ifstream f(fichero, std::ios::binary);
    std::string magia;
    int w = 0, h = 0, max = 0;
    if (!(f >> magia >> w >> h >> max) || magia != "P6" || max != 255) return false;
    f.get();
    std::string px((size_t)w * h * 3, '\0');
    if (!f.read(&px[0], (std::streamsize)px.size())) return false;
    *this = Oscuros();
    for (int y = std::max(y0, 0); y < std::min(y1, h); y++)
      for (int x = std::max(x0, 0); x < std::min(x1, w); x++) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&px[((size_t)y * w + x) * 3]);
        if (p[0] < 80 && p[1] < 80 && p[2] < 80) {
          n++;
          minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
      }
    return true;
  }
};
}  // namespace

TEST(VentanaMaximizada, FitsTheTrackOpenedAtStartToTheFinalMap) {
  if (varno_test::Run("command -v Xvfb >/dev/null && command -v openbox >/dev/null && echo si").output != "si\n")
    GTEST_SKIP() << "no Xvfb or openbox";
  TempDir casa;
  PantallaPropia servidor(casa.file("pantalla"));
  ASSERT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
  Display* d = XOpenDisplay(servidor.nombre.c_str());
  ASSERT_NE(d, nullptr);
  const std::string wm =
      varno_test::Run("DISPLAY=" + servidor.nombre + " openbox --sm-disable >/dev/null 2>&1 & echo $!").output;
  const std::string pid_wm = wm.substr(0, wm.find('\n'));
  usleep(500000);

  // A "^" 0.6 degrees wide and 0.2 high: wider than the map's shape, so its width is fitted.
  std::ostringstream gpx;
  gpx << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
         "<trk><name>T</name><trkseg>";
  for (int i = 0; i <= 40; i++)
    gpx << "<trkpt lat=\"" << 41.0 + 0.01 * (i <= 20 ? i : 40 - i) << "\" lon=\"" << 2.0 + 0.015 * i << "\"/>";
  gpx << "</trkseg></trk></gpx>\n";
  WriteFile(casa.file("track.gpx"), gpx.str());
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
  // The window opens maximised (the default); only the track is dark on the map.
  WriteFile(datos + "/gps.ini",
            "[Vistas]\r\nMap_Scale_Roler=0\r\nView_Tree=0\r\n[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n");
  const std::string env = EntornoPrograma(casa.path()) + "DISPLAY=" + servidor.nombre + " ";
  const std::string prog = varno_test::Run("(" + env + VARNO_PROGRAM + " '" + casa.file("track.gpx") + "' >'" +
                               casa.file("out") + "' 2>&1 & echo $!)").output;
  const std::string pid = prog.substr(0, prog.find('\n'));

  Window w = 0;
  for (int i = 0; i < 200 && !w; i++) {
    usleep(100000);
    w = Busca_Ventana_Varnoxis(d, DefaultRootWindow(d));
  }
  ASSERT_NE(w, 0u) << ReadFile(casa.file("out"));
  // Screenshots until the window is maximised and the track drawn at its final size.
  XWindowAttributes a{};
  Oscuros o;
  int medio_y = 0;
  for (int intento = 0; intento < 40; intento++) {
    usleep(250000);
    ASSERT_TRUE(XGetWindowAttributes(d, w, &a));
    int wx = 0, wy = 0;
    Window hijo;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &wx, &wy, &hijo);
    ASSERT_EQ(varno_test::Run("DISPLAY=" + servidor.nombre + " import -window root -depth 8 'ppm:" + casa.file("shot.ppm") +
                  "' 2>&1; echo $?").output,
              "0\n");
    // Below the menu and the button bars, above the status bar.
    ASSERT_TRUE(o.Lee(casa.file("shot.ppm"), wx, wy + 120, wx + a.width, wy + a.height - 40));
    medio_y = wy + (120 + a.height - 40) / 2;
    if (a.width > 1000 && o.n > 100 && o.maxx - o.minx > a.width * 3 / 4) break;
  }
  EXPECT_GT(a.width, 1000) << "the window was not maximised";
  ASSERT_GT(o.n, 100) << "the track was not drawn";
  // Fitted with its margin, the track spans nine tenths of the map's width.
  EXPECT_GT(o.maxx - o.minx, a.width * 3 / 4) << o.maxx - o.minx << " of " << a.width;
  // And it sits in the middle, its feet inside the map.
  EXPECT_NEAR((o.miny + o.maxy) / 2, medio_y, 60);

  varno_test::Run("kill " + pid + " " + pid_wm + " 2>/dev/null");
  XCloseDisplay(d);
}
