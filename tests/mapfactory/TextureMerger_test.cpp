// Packing textures into the 512 x 512 atlas and the coordinates it hands back.
#include "mapfactory/TextureMerger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The whole image as one quad: u and v from 0 to 1.
const vector2D kEntera[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};

struct Textura {
  int w, h;
  int x, y;  // expected place, -1 when not placed
};

TEST(TextureMerger, ItemsArePlacedColumnFirstWidestFirst) {
  struct Caso {
    const char* nombre;
    std::vector<Textura> texturas;
  } casos[] = {
      {"three rows of one column", {{300, 100, 0, 0}, {200, 100, 0, 100}, {100, 100, 0, 200}}},
      {"512 fills the atlas", {{512, 512, 0, 0}}},
      {"513 wide never fits", {{513, 10, -1, -1}}},
      {"513 high never fits", {{10, 513, -1, -1}}},
      {"the narrower goes below the wider", {{200, 400, 0, 100}, {300, 100, 0, 0}}},
      {"beside when the column is full", {{300, 300, 0, 0}, {200, 300, 300, 0}}},
  };
  for (const Caso& c : casos) {
    TTextureMergerDN m;
    TStringNomFitx f("unused.bmp");
    std::vector<int> h;
    for (const Textura& t : c.texturas) h.push_back(m.Add(f, kEntera, 4, t.w, t.h));
    ASSERT_TRUE(m.Merge());
    for (size_t i = 0; i < c.texturas.size(); i++) {
      vector2D out[4];
      int n = -1, area = 0;
      TColorIG color(0x123456);
      const bool colocado = m.Get(h[i], out, n, color, area);
      const Textura& t = c.texturas[i];
      EXPECT_EQ(colocado, t.x >= 0) << c.nombre << " #" << i;
      EXPECT_EQ(area, (t.w + 1) * (t.h + 1)) << c.nombre;
      EXPECT_EQ(color.color, 0u) << c.nombre;
      if (!colocado) {
        EXPECT_EQ(n, 0) << c.nombre;
        continue;
      }
      ASSERT_EQ(n, 4) << c.nombre;
      // Corner (0, 0) lands on the item's place; corner (1, 1) its size further on.
      EXPECT_DOUBLE_EQ(out[0].x, t.x / 512.0) << c.nombre;
      EXPECT_DOUBLE_EQ(out[0].y, t.y / 512.0) << c.nombre;
      EXPECT_DOUBLE_EQ(out[2].x, (t.x + t.w) / 512.0) << c.nombre;
      EXPECT_DOUBLE_EQ(out[2].y, (t.y + t.h) / 512.0) << c.nombre;
    }
  }
}

// Equal widths keep no fixed order: one of two 300 x 300 textures lands at (0, 0), the other
// fits neither below it nor beside it.
TEST(TextureMerger, OfTwoLargeEqualTexturesOneIsPlaced) {
  TTextureMergerDN m;
  TStringNomFitx f("unused.bmp");
  m.Add(f, kEntera, 4, 300, 300);
  m.Add(f, kEntera, 4, 300, 300);
  m.Merge();
  int colocados = 0;
  for (int i = 0; i < m.Items().Numero(); i++) {
    const TTextureMergerItem& t = m.Items()[i];
    if (!t.colocado) continue;
    colocados++;
    EXPECT_EQ(t.rectDestino.left, 0);
    EXPECT_EQ(t.rectDestino.top, 0);
  }
  EXPECT_EQ(colocados, 1);
}

TEST(TextureMerger, UsedRegionsDegenerateItemsAndUnknownHandles) {
  TTextureMergerDN m;
  TStringNomFitx f("unused.bmp");
  // Only the middle of a 400 x 200 image is used: (100, 50)-(300, 150).
  const vector2D medio[3] = {vector2D(0.25, 0.25), vector2D(0.75, 0.25), vector2D(0.5, 0.75)};
  const vector2D linea[2] = {vector2D(0.25, 0), vector2D(0.25, 1)};
  const int a = m.Add(f, medio, 3, 400, -200);  // a bottom-up size counts as its absolute value
  const int b = m.Add(f, linea, 2, 64, 64);
  const int c = m.Add(f, nullptr, 0, 64, 64);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  m.Merge();
  const TTextureMergerItem* ia = nullptr;
  for (int i = 0; i < m.Items().Numero(); i++)
    if (m.Items()[i].indice == a) ia = &m.Items()[i];
  ASSERT_NE(ia, nullptr);
  EXPECT_EQ(ia->rectOrigen.left, 100);
  EXPECT_EQ(ia->rectOrigen.top, 50);
  EXPECT_EQ(ia->rectOrigen.right, 300);
  EXPECT_EQ(ia->rectOrigen.bottom, 150);
  EXPECT_EQ(ia->altoImagen, 200);

  vector2D out[3];
  int n = 0, area = 0;
  TColorIG color;
  ASSERT_TRUE(m.Get(a, out, n, color, area));
  // u' = left / 512 + (u - umin) x width / 512, v' = top / 512 + (v - vmin) x height / 512.
  EXPECT_DOUBLE_EQ(out[2].x, ia->rectDestino.left / 512.0 + 0.25 * 400 / 512);
  EXPECT_DOUBLE_EQ(out[2].y, ia->rectDestino.top / 512.0 + 0.5 * 200 / 512);

  // A vertical line takes no width, is placed, and its area is its height plus one.
  ASSERT_TRUE(m.Get(b, out, n, color, area));
  EXPECT_EQ(area, 65);
  // No points: never placed.
  EXPECT_FALSE(m.Get(c, out, n, color, area));
  EXPECT_EQ(n, 0);

  // A handle never given: false, and the outputs but the count untouched.
  color = TColorIG(0xABCDEF);
  area = 77;
  n = 5;
  EXPECT_FALSE(m.Get(9, out, n, color, area));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(color.color, 0xABCDEFu);
  EXPECT_EQ(area, 77);

  // An image that cannot be read is not added.
  TStringNomFitx falta("/nonexistent/facade.bmp");
  EXPECT_EQ(m.Add(falta, kEntera, 4, 0, 0), -1);
  EXPECT_EQ(m.Items().Numero(), 3);
  // Points that are not numbers, or that reach far past any picture, leave the texture out;
  // the limit itself is a region still.
  const double nan = std::nan("");
  const vector2D malos[3][2] = {{vector2D(0, 0), vector2D(nan, 1)},
                                {vector2D(0, 0), vector2D(1e30, 1)},
                                {vector2D(-3000, 0), vector2D(1, 1)}};
  for (const auto& p : malos) EXPECT_EQ(m.Add(f, p, 2, 512, 512), -1) << p[1].x << " " << p[0].x;
  const vector2D borde[2] = {vector2D(0, 0), vector2D(1, 1)};
  EXPECT_GE(m.Add(f, borde, 2, 1 << 20, 1 << 20), 0);
  EXPECT_EQ(m.Items().Numero(), 4);
  m.ResetItems();
  EXPECT_EQ(m.Items().Numero(), 0);
}

}  // namespace
