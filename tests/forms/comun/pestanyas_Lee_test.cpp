// The dock areas' tab strip drawn into a bitmap with the shipped skin: tab widths and close
// boxes, hit tests against the last paint, the mouse protocol of close box and add button,
// and the border lines of a focused and an unfocused edge.
#include "forms/comun/pestanyas_Lee.h"

#include <gtest/gtest.h>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "support/LienzoRaster.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

using varno_test::LienzoIDC;

namespace {

uint32_t Rgb(TColorIG c) { return (uint32_t)c.Rojo() << 16 | (uint32_t)c.Verde() << 8 | (uint32_t)c.Azul(); }

class Pestanyas : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  }
  Vector<DString> Titulos(std::initializer_list<const char*> t) {
    Vector<DString> v(5, 5);
    for (const char* s : t) v.Anyade(DString(s));
    return v;
  }
  TPointIG Centro(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  LienzoIDC l{400, 40};
  TPestanyasLee p;
  const TRectIG cab{0, 0, 400, 24};
};

TEST_F(Pestanyas, TabsTakeTheirTextWidthAndOnlyClosableOnesGetACloseBox) {
  p.Pinta_Header(l.dc, cab, Titulos({"Map", "noX__Tree", "List"}), 0, -1, false);
  ASSERT_EQ(p.pestanyas.Numero(), 3);
  const int wmap = l.dc.GetTextExtent("Map", -1).cx, wtree = l.dc.GetTextExtent("Tree", -1).cx;
  EXPECT_EQ(p.pestanyas[0].rect.left, 5);
  EXPECT_EQ(p.pestanyas[0].rect.Width(), wmap + 40);
  EXPECT_EQ(p.pestanyas[1].rect.left, 5 + wmap + 40 + 8);
  EXPECT_EQ(p.pestanyas[1].rect.Width(), wtree + 20);
  EXPECT_GT(p.pestanyas[0].rect_cerrar.Width(), 0);
  EXPECT_EQ(p.pestanyas[1].rect_cerrar.Width(), 0);

  struct Caso {
    TPointIG punto;
    int indice, parte;
  } casos[] = {{Centro(p.pestanyas[1].rect), 1, TPestanyasLee::kPestanya},
               {Centro(p.pestanyas[0].rect_cerrar), 0, TPestanyasLee::kCerrar},
               {TPointIG(p.pestanyas[2].rect.right, 10), -1, TPestanyasLee::kNada},  // right edge is outside
               {TPointIG(2, 10), -1, TPestanyasLee::kNada}};
  for (const Caso& c : casos) {
    int i, parte;
    p.Localiza_Pestanya(c.punto, i, parte);
    EXPECT_EQ(i, c.indice) << c.punto.x;
    EXPECT_EQ(parte, c.parte) << c.punto.x;
  }

  // With one panel left only one record stays: where the second tab was hits nothing.
  const TPointIG segunda = Centro(p.pestanyas[1].rect);
  p.Pinta_Header(l.dc, cab, Titulos({"Map"}), 0, -1, false);
  EXPECT_EQ(p.pestanyas.Numero(), 1);
  int i, parte;
  p.Localiza_Pestanya(segunda, i, parte);
  EXPECT_EQ(i, -1);
}

TEST_F(Pestanyas, ACloseCountsOnlyWhenPressAndReleaseAreOnTheSelectedTabsBox) {
  p.Pinta_Header(l.dc, cab, Titulos({"Map", "List"}), 0, -1, false);
  const TPointIG x1 = Centro(p.pestanyas[1].rect_cerrar);
  bool repintar;
  int i, parte, cerrar;
  bool anyadir;
  // A press on the close box of tab 1 selects it; the release there closes it.
  p.MouseDown(x1, repintar, i, parte);
  EXPECT_TRUE(repintar);
  EXPECT_EQ(p.seleccionada, 1);
  EXPECT_EQ(parte, TPestanyasLee::kCerrar);
  p.MouseUp(x1, repintar, cerrar, anyadir);
  EXPECT_EQ(cerrar, 1);
  EXPECT_FALSE(anyadir);

  // Pressed on tab 0's body, released on tab 1's close box: nothing closes.
  p.MouseDown(Centro(p.pestanyas[0].rect), repintar, i, parte);
  p.MouseUp(x1, repintar, cerrar, anyadir);
  EXPECT_EQ(cerrar, -1);
}

TEST_F(Pestanyas, TheAddButtonShowsHoverAndPressAndClicksOnlyWhenPressedAndReleasedOnIt) {
  Vector<DString> t = Titulos({"Map"});
  p.Pinta_Header(l.dc, cab, t, 0, -1, true);
  ASSERT_TRUE(p.con_anyadir);
  const TRectIG r = p.rect_anyadir;
  ASSERT_GT(r.Width(), 0);
  EXPECT_EQ(r.left, p.pestanyas[0].rect.right + 8);
  EXPECT_EQ(r.bottom, cab.bottom + 5);
  const TPointIG dentro = Centro(r);
  auto pixel = [&] {
    LienzoIDC m(400, 40);
    p.Pinta_Header(m.dc, cab, t, 0, -1, true);
    return m(dentro.x, dentro.y);
  };
  const uint32_t reposo = pixel();
  bool repintar, anyadir;
  int i, parte, cerrar;
  p.MouseMoveOver(dentro, repintar);
  EXPECT_TRUE(repintar);
  EXPECT_EQ(p.hot, -2);
  const uint32_t encima = pixel();
  p.MouseDown(dentro, repintar, i, parte);
  EXPECT_EQ(parte, TPestanyasLee::kAnyadir);
  const uint32_t pulsado = pixel();
  EXPECT_NE(encima, reposo);
  EXPECT_NE(pulsado, encima);
  p.MouseUp(dentro, repintar, cerrar, anyadir);
  EXPECT_TRUE(anyadir);

  // A press that leaves the button before the release does not count.
  p.MouseDown(dentro, repintar, i, parte);
  p.MouseMoveOver(TPointIG(2, 2), repintar);
  p.MouseUp(TPointIG(2, 2), repintar, cerrar, anyadir);
  EXPECT_FALSE(anyadir);
}

TEST_F(Pestanyas, AFocusedEdgeDrawsThreeLinesAndAnUnfocusedOneIsShorter) {
  const uint32_t c1 = Rgb(TPestanyasLee::kColorLinea1), c2 = Rgb(TPestanyasLee::kColorLinea2),
                 c3 = Rgb(TPestanyasLee::kColorLinea3);
  const TRectIG r(10, 10, 110, 20);
  LienzoIDC foco(130, 30), sin(130, 30);
  p.Pinta_Linea_Focus(foco.dc, true, 1, r, true, -1, -1);
  p.Pinta_Linea_Focus(sin.dc, true, 1, r, false, -1, -1);
  EXPECT_EQ(foco(50, 10), c1);
  EXPECT_EQ(foco(50, 11), c2);
  EXPECT_EQ(foco(50, 12), c3);
  EXPECT_EQ(sin(50, 10), c1);
  EXPECT_EQ(sin(50, 11), 0xFFFFFFu);
  auto extremos = [](const LienzoIDC& l, int y, uint32_t fondo = 0xFFFFFFu) {
    int a = -1, b = -1;
    for (int x = 0; x < l.w(); x++)
      if (l(x, y) != fondo) {
        if (a < 0) a = x;
        b = x;
      }
    return std::make_pair(a, b);
  };
  EXPECT_EQ(extremos(sin, 10).first, extremos(foco, 10).first + 2);
  EXPECT_EQ(extremos(sin, 10).second, extremos(foco, 10).second - 2);

  // Vertical, direction -1: the dark line on the rightmost column, the others to its left.
  LienzoIDC v(130, 30);
  p.Pinta_Linea_Focus(v.dc, false, -1, r, true, -1, -1);
  EXPECT_EQ(v(109, 15), c1);
  EXPECT_EQ(v(108, 15), c2);
  EXPECT_EQ(v(107, 15), c3);

  // An empty strip: the background and one bottom line with no gap.
  LienzoIDC vacia(400, 40);
  p.Pinta_Header(vacia.dc, cab, Titulos({}), -1, -1, false);
  const auto e = extremos(vacia, cab.bottom - 1, vacia(1, cab.bottom - 1));
  EXPECT_EQ(vacia(200, cab.bottom - 1), c1);
  EXPECT_EQ(e.first, cab.left + 3);
}

}  // namespace
