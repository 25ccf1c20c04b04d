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
