// The relief's picture: tint by height, shading by slope, holes in their own colour, and the
// relief that reads a grid carrying that picture as a calibrated map.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"

namespace {

const int kLadoImagen = 41;

// A grid of kLadoImagen x kLadoImagen cells of 0.001 degrees around 2 E 41 N: the west third flat at
// 100 m, the east third flat at 900 m, between them a cone peaking at 800 m; one hole.
std::vector<int16_t> Alturas_Imagen() {
  std::vector<int16_t> h((size_t)kLadoImagen * kLadoImagen);
  for (int f = 0; f < kLadoImagen; f++)
    for (int c = 0; c < kLadoImagen; c++) {
      int v = c < 10 ? 100 : c > 30 ? 900 : (int)std::max(150.0, 800 - 60 * std::hypot(c - 20, f - 20));
      h[(size_t)f * kLadoImagen + c] = (int16_t)v;
    }
  h[(size_t)35 * kLadoImagen + 3] = -9999;
  return h;
}

TColorIG Pixel_Imagen(const TDibIG& d, int c, int f) { return d.GetPixel(c, f); }
int Brillo_Imagen(TColorIG c) { return c.Rojo() + c.Verde() + c.Azul(); }

}  // namespace

TEST(Tdem, ReliefPictureTintsByHeightShadesBySlopeAndMarksHoles) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  const std::string base = dir.file("rel");
  Escribe_Rejilla(base, kLadoImagen, kLadoImagen, Alturas_Imagen(), 2.0, 41.0, 0.001);
  TRelieves lista(nullptr);
  TRelieve* r = Anyade_Relieve(lista, base + ".hdr");
  ASSERT_TRUE(r && r->Dem());
  std::unique_ptr<TDibIGformat> d(r->Dem()->Crea_Imagen_Relieve(nullptr));
  ASSERT_TRUE(d);
  ASSERT_EQ(d->Width(), kLadoImagen);
  ASSERT_EQ(d->AbsHeight(), kLadoImagen);

  // Flat ground takes the bare tint: the lowest and the highest ends of the ramp.
  EXPECT_EQ(Pixel_Imagen(*d, 2, 2).color & 0xFFFFFF, TColorIG(70 | 140 << 8 | 80 << 16).color);
  EXPECT_EQ(Pixel_Imagen(*d, 38, 20).color & 0xFFFFFF, TColorIG(245 | 245 << 8 | 240 << 16).color);
  // Cells of the same height on the cone: the side facing the north-west light is brighter
  // than the one facing south-east, and both differ from flat ground of their height.
  const TColorIG nw = Pixel_Imagen(*d, 16, 16), se = Pixel_Imagen(*d, 24, 24), ne = Pixel_Imagen(*d, 24, 16);
  EXPECT_GT(Brillo_Imagen(nw), Brillo_Imagen(ne) + 30);
  EXPECT_GT(Brillo_Imagen(ne), Brillo_Imagen(se) + 30);
  // The hole alone has the hole colour.
  EXPECT_EQ(Pixel_Imagen(*d, 3, 35).color & 0xFFFFFF, Tdem::ColorHueco);
  int huecos = 0;
  for (int f = 0; f < kLadoImagen; f++)
    for (int c = 0; c < kLadoImagen; c++) huecos += (Pixel_Imagen(*d, c, f).color & 0xFFFFFF) == Tdem::ColorHueco;
  EXPECT_EQ(huecos, 1);

  // Read as a relief, the grid is a map: its picture, a pixel a cell, the cell's centre at
  // the pixel's centre, holes as its transparent colour.
  ASSERT_TRUE(r->Dib);
  EXPECT_EQ(r->Dib->Width(), kLadoImagen);
  EXPECT_EQ(r->BitmapWidth, kLadoImagen);
  EXPECT_EQ(r->TransparentColor, (int32_t)Tdem::ColorHueco);
  EXPECT_EQ(r->Dib->GetPixel(16, 16).color, nw.color);
  vector2D b;
  ASSERT_TRUE(r->Coord_a_bitmap(vista_prueba::Grados(2.0 + 0.001 * 7, 41.0 - 0.001 * 30, 0), b));
  EXPECT_NEAR(b.x, 7.5, 0.01);
  EXPECT_NEAR(b.y, 30.5, 0.01);

  // A change of heights makes the picture again.
  const uint32_t version = r->Dem()->version_alturas;
  ASSERT_TRUE(r->Dem()->Set_Altura(2, 2, -9999));
  ASSERT_TRUE(r->Dem()->CreaChartDem(true, nullptr));
  EXPECT_GT(r->Dem()->version_alturas, version);
  EXPECT_EQ(r->Dib->GetPixel(2, 2).color & 0xFFFFFF, Tdem::ColorHueco);
}

TEST(Tdem, ALargeGridsPictureTakesOnePixelABlockOfCells) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  const std::string base = dir.file("rel");
  Escribe_Rejilla(base, kLadoImagen, kLadoImagen, Alturas_Imagen(), 2.0, 41.0, 0.001);
  TRelieves lista(nullptr);
  TRelieve* r = Anyade_Relieve(lista, base + ".hdr");
  ASSERT_TRUE(r && r->Dem());
  // 41 cells in pictures of at most 16 pixels: blocks of 3 cells, 14 pixels.
  EXPECT_EQ(r->Dem()->Celdas_Pixel(16), 3);
  EXPECT_EQ(r->Dem()->Celdas_Pixel(41), 1);
  TDibIGformat* d = r->Dem()->Crea_Imagen_Relieve(nullptr, 16);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Width(), 14);
  EXPECT_EQ(d->AbsHeight(), 14);
  EXPECT_EQ(d->GetPixel(0, 0).color & 0xFFFFFF, TColorIG(70 | 140 << 8 | 80 << 16).color);  // cell (1, 1)
  EXPECT_EQ(d->GetPixel(13, 6).color & 0xFFFFFF, TColorIG(245 | 245 << 8 | 240 << 16).color);  // cell (40, 19)
  r->Pon_Imagen(d, 3);
  EXPECT_EQ(r->BitmapWidth, 14);
  // The centre of cell (7, 30) lies in pixel (2, 10), a third of the way in.
  vector2D b;
  ASSERT_TRUE(r->Coord_a_bitmap(vista_prueba::Grados(2.0 + 0.001 * 7, 41.0 - 0.001 * 30, 0), b));
  EXPECT_NEAR(b.x, 7.5 / 3, 0.01);
  EXPECT_NEAR(b.y, 30.5 / 3, 0.01);
}

TEST(Tdem, ReliefPictureNeedsHeights) {
  Tdem sin_alturas;
  EXPECT_EQ(sin_alturas.Crea_Imagen_Relieve(nullptr), nullptr);
  // A grid of its own, without a relief, only counts the change.
  EXPECT_TRUE(sin_alturas.CreaChartDem(true, nullptr));
  EXPECT_EQ(sin_alturas.version_alturas, 1u);
}
