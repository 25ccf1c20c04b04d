// The paths a user takes through the program, judged by what shows: the window's title, the
// screen while a track plays, the mobile of a live receiver, the dialogs' titles and keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include "Varnoxis/recorrido_prueba.h"

using namespace varno_test;

// Each edition names itself in the title bar, the About box and the message boxes.
TEST_F(Recorrido, EachEditionNamesItselfInTheTitleTheAboutBoxAndTheMessageBoxes) {
  WriteFile(casa.file("broken.gpx"), "not a track");
  const struct {
    const char* opcion;
    const char* nombre;
  } ediciones[] = {{"--land", "Varnoxis LAND"}, {"--air", "Varnoxis AIR"}, {"--sea", "Varnoxis SEA"}};
  for (const auto& e : ediciones) {
    SCOPED_TRACE(e.opcion);
    // The start-up message about the file it could not read, then the About box.
    Sesion s = Ejecuta("r:ok;titulo;c:1504;cierra", {e.opcion, "broken.gpx"});
    Termino(s);
    const std::vector<std::string> t = s.Lineas("TITULO ");
    ASSERT_EQ(t.size(), 1u) << s.salida;
    EXPECT_EQ(t[0].rfind(std::string("TITULO ") + e.nombre, 0), 0u) << t[0];
    const std::vector<std::string> m = s.Lineas("MODAL ");
    ASSERT_EQ(m.size(), 2u) << s.salida;
    for (const std::string& l : m) {
      EXPECT_NE(l.find(e.nombre), std::string::npos) << l;
      for (const char* otro : {"LAND", "AIR", "SEA"})
        if (std::string(e.nombre).find(otro) == std::string::npos) EXPECT_EQ(l.find(std::string("Varnoxis ") + otro), std::string::npos) << l;
    }
  }
}

namespace {

// The play mobile's arrow: its green.
bool Verde_Movil(const unsigned char* p, int, int) { return p[1] > 140 && p[0] < 90 && p[2] < 110; }

}  // namespace

// Play from the menu and from the track's context menu, with and without a map under the
// track: the mobile is drawn and the map moves as it travels along the track.
TEST_F(Recorrido, PlaybackDrawsTheMobileAndTheScreenMovesWithIt) {
  VARNO_REQUIRE_TOOL("import");
  const struct {
    const char* play;
    std::vector<std::string> ficheros;
  } casos[] = {{"c:706", {"track.gpx"}}, {"t:track:758", {"track.gpx"}}, {"c:706", {"map.png", "track.gpx"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.play) + " " + c.ficheros[0]);
    const std::string a = casa.file("a.png"), b = casa.file("b.png");
    Sesion s = Ejecuta("s:track;" + std::string(c.play) + ";d:1000;caja;foto:" + a + ";d:5000;foto:" + b + ";cierra",
                       c.ficheros);
    Termino(s);
    Caja caja;
    ASSERT_TRUE(caja.Lee(s)) << s.salida;
    const Foto fa(a), fb(b);
    ASSERT_FALSE(fa.Vacia() || fb.Vacia());
    EXPECT_GT(fa.Cuenta(caja.x, caja.y, caja.w, caja.h, Verde_Movil), 40) << "the mobile drawn";
    EXPECT_GT(fb.Cuenta(caja.x, caja.y, caja.w, caja.h, Verde_Movil), 40) << "the mobile drawn";
    const int cambian = fa.Cuenta(caja.x, caja.y, caja.w, caja.h, [&](const unsigned char* p, int x, int y) {
      const unsigned char* q = fb.En(x, y);
      return p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    });
    EXPECT_GT(cambian, caja.w * caja.h / 200) << "the view moved with the mobile";
  }
}
