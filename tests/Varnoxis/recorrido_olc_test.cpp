// The Online Contest command of the air edition driven as a pilot drives it, on a virtual
// display of its own (the walker of recorrido_programa.cpp): with the flight selected, the
// claim shows in a titled window that Escape closes, its route joins the route list the map
// draws, and the claim file written reads back with its waypoints and the signed flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"
#include "Varnoxis/recorrido_prueba.h"

namespace {

// A flight of about 2 h 20 min, one fix a second from 46 N 7 E: a climb in circles, then
// glides round a triangle of about 20, 17 and 17 km with a thermal on each leg, and the
// landing 400 m from take-off.
std::string Vuelo_Igc() {
  std::ostringstream g;
  g << "AXXX001 test\r\nHFDTE150724\r\nHFPLTPILOTINCHARGE:Ana Test\r\nHFGTYGLIDERTYPE:Paraglider\r\n";
  const double kM = 6371000.0 * M_PI / 180;
  double x = 0, y = 0, t = 0;
  auto fijo = [&](double z) {
    const double lat = 46 + y / kM, lon = 7 + x / (kM * std::cos(46 * M_PI / 180));
    const int s = (int)(10 * 3600 + t);
    const int mla = (int)std::lround(lat * 60000), mlo = (int)std::lround(lon * 60000);
    char b[64];
    std::snprintf(b, sizeof b, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d\r\n", s / 3600, s / 60 % 60, s % 60,
                  mla / 60000, mla % 60000, mlo / 60000, mlo % 60000, (int)z, (int)z);
    g << b;
    t += 1;
  };
  auto termica = [&](int vueltas) {
    for (int i = 0; i < vueltas * 30; i++) {
      const double a = 2 * M_PI * i / 30;
      fijo(1000 + i);
      x += 60 * (std::cos(a + 0.2) - std::cos(a));
      y += 60 * (std::sin(a + 0.2) - std::sin(a));
    }
  };
  const double esquinas[][2] = {{0, 0}, {20000, 0}, {10000, 14000}, {300, 300}};
  termica(6);
  for (int k = 0; k + 1 < 4; k++) {
    const double dx = esquinas[k + 1][0] - x, dy = esquinas[k + 1][1] - y;
    const int pasos = (int)(std::hypot(dx, dy) / 10);
    for (int i = 0; i < pasos; i++) {
      if (i == pasos / 2) termica(3);
      x += dx / pasos, y += dy / pasos;
      fijo(1500 - i * 0.1);
    }
  }
  return g.str();
}

// The walker's output, as the other whole-program tests read it.
using TSesionOLC = varno_test::Sesion;

class RecorridoOLC : public ::testing::Test {
 protected:
  void SetUp() override {
    if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
    varno_test::WriteFile(casa.file("vuelo.igc"), Vuelo_Igc());
  }

  // The walker's order in the air edition on the flight, within 120 s.
  TSesionOLC Ejecuta(const std::string& orden) {
    TSesionOLC s;
    varno_test::PantallaPropia servidor(casa.file("pantalla"));
    EXPECT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
    if (servidor.nombre.empty()) return s;
    const std::string datos = casa.path() + "/.local/share/Varnoxis";
    varno_test::Run("mkdir -p '" + datos + "'");
    varno_test::WriteFile(datos + "/gps.ini", "[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n");
    const std::string env = varno_test::EntornoPrograma(casa.path()) + "DISPLAY=" + servidor.nombre +
                            " GSETTINGS_BACKEND=memory VARNO_RECORRIDO='" + orden + "' VARNO_RECORRIDO_LIMITE=60 ";
    s.rc = std::atoi(varno_test::Run("cd '" + casa.path() + "' && " + env + "timeout -k 5 120 " + VARNO_RECORRIDO +
                                     " --air '" + casa.file("vuelo.igc") + "' >'" + casa.file("salida") +
                                     "' 2>&1; echo $?")
                         .output.c_str());
    s.salida = varno_test::ReadFile(casa.file("salida"));
    return s;
  }

  varno_test::TempDir casa;
};

}  // namespace

TEST_F(RecorridoOLC, TheSelectedFlightsClaimShowsOnTheMapAndInItsWindowAndItsFileReadsBack) {
  const std::string claim = casa.file("vuelo.OLC");
  // Escape answers the claim's window, which must close on it; at the close the new route is
  // a change the program asks to save (answered no).
  TSesionOLC s = Ejecuta("r:escape;s:track;c:725," + claim + ";r:no;cierra");
  EXPECT_EQ(s.rc, 0) << s.salida;
  EXPECT_EQ(s.Lineas("COLGADO").size(), 0u) << s.salida;
  EXPECT_EQ(s.Lineas("ESCAPE_SIN_EFECTO").size(), 0u) << s.salida;
  EXPECT_EQ(s.Lineas("SIN_ACCION 725").size(), 0u) << s.salida;
  const std::vector<std::string> m = s.Lineas("MODAL");
  ASSERT_EQ(m.size(), 2u) << s.salida;
  EXPECT_NE(m[1].find("changes"), std::string::npos) << m[1];
  // The window is titled by the command and tells the route, its points and the file.
  EXPECT_NE(m[0].find("MODAL Online Contest"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("FAI triangle"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("Points"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("vuelo.OLC"), std::string::npos) << m[0];

  // The claim line: the pilot, then five waypoints (start, three turn points, finish) on the
  // flight, then the flight as IGC.
  const std::string f = varno_test::ReadFile(claim);
  ASSERT_FALSE(f.empty()) << s.salida;
  const size_t fin = f.find("\r\n");
  ASSERT_NE(fin, std::string::npos);
  const std::string linea = f.substr(0, fin);
  EXPECT_EQ(linea.rfind("OLCvnolc=Ana&na=Test&", 0), 0u) << linea;
  EXPECT_EQ(f.compare(fin + 2, 4, "AXXX"), 0) << f.substr(fin, 40);
  std::vector<double> lat, lon;
  for (int i = 0; i < 10; i++) {
    const std::string k = "w" + std::to_string(i) + "bg=";
    const size_t p = linea.find("&" + k);
    if (p == std::string::npos) break;
    int bg = 0, bm = 0, bmd = 0, lg = 0, lm = 0, lmd = 0;
    const std::string w = "w" + std::to_string(i);
    auto valor = [&](const std::string& clave) {
      const size_t q = linea.find("&" + clave + "=");
      return q == std::string::npos ? -1 : std::atoi(linea.c_str() + q + clave.size() + 2);
    };
    bg = valor(w + "bg"), bm = valor(w + "bm"), bmd = valor(w + "bmd");
    lg = valor(w + "lg"), lm = valor(w + "lm"), lmd = valor(w + "lmd");
    lat.push_back(bg + bm / 60.0 + bmd / 60000.0);
    lon.push_back(lg + lm / 60.0 + lmd / 60000.0);
  }
  ASSERT_EQ(lat.size(), 5u) << linea;
  for (size_t i = 0; i < lat.size(); i++) {
    EXPECT_GT(lat[i], 45.99) << i;
    EXPECT_LT(lat[i], 46.14) << i;
    EXPECT_GT(lon[i], 6.99) << i;
    EXPECT_LT(lon[i], 7.27) << i;
  }
  // The turn points are the triangle's corners, within a thermal's drift.
  const double kM = 6371000.0 * M_PI / 180, c = std::cos(46 * M_PI / 180);
  auto metros = [&](size_t a, size_t b) {
    return std::hypot((lat[a] - lat[b]) * kM, (lon[a] - lon[b]) * kM * c);
  };
  const double T = metros(1, 2) + metros(2, 3) + metros(3, 1);
  EXPECT_GT(T, 53000);
  EXPECT_LT(metros(0, 4), 1000);
}

TEST_F(RecorridoOLC, WithoutAFlightTheCommandSaysWhatItNeeds) {
  // Nothing open: the command asks for a flight rather than doing nothing.
  varno_test::Run("rm -f '" + casa.file("vuelo.igc") + "'");
  TSesionOLC s = Ejecuta("r:escape;c:725;cierra");
  const std::vector<std::string> m = s.Lineas("MODAL");
  bool pide = false;
  for (const std::string& l : m) pide = pide || l.find("Select a flight first") != std::string::npos;
  EXPECT_TRUE(pide) << s.salida;
}
