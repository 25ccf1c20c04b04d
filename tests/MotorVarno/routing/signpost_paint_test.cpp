// The signpost painter: the entries of a description ("#" opening a road number like "@"),
// nothing for a text without entries, and the white panel drawn at the point.
#include "MotorVarno/routing/signpost_paint.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LienzoRaster.h"

namespace {

TEST(TSignPostPaint, EntriesOfTheDescriptionAndThePanel) {
  struct Caso {
    const char* texto;
    const char* entradas;
  } const casos[] = {
      {"@A7~Girona~Figueres", "@A7 ~Girona ~Figueres "},
      {"~Centre#N2", "~Centre @#N2 "},
      {"\xAC" "12~Port", "\xAC" "12 ~Port "},
      {"Main street", ""},
      {"@~", ""},
  };
  for (const Caso& c : casos) {
    varno_test::LienzoIDC l(200, 120);
    TSignPostPaint s;
    const bool hay = s.NewSignPost(l.dc, c.texto, nullptr, 16, 1, TColorIG(0u), 0, 2);
    std::string visto;
    for (const auto& e : s.entradas) visto += std::string(1, e.marca) + e.texto + " ";
    EXPECT_EQ(visto, c.entradas) << c.texto;
    EXPECT_EQ(hay, !visto.empty()) << c.texto;
    s.Pinta(l.dc, TPointIG(10, 10), false, false, 16, 1, TColorIG(0u), 0, 2);
    if (!hay) {
      EXPECT_EQ(l.Pintados(), 0) << c.texto;
      continue;
    }
    // The border in light grey at the point, the panel inside it white.
    EXPECT_EQ(l(10, 10 + s.tam.cy / 2), 0xC0C0C0u) << c.texto;
    EXPECT_GT(s.tam.cy, (int)s.entradas.size() * 16);
  }
}

}  // namespace
