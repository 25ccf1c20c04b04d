// The rectangle selector and the print page frames drawn through a map view into a bitmap:
// hit tests, dragging inside the limit, the area label, page frames and their numbers.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/superposiciones/marcos_paginas_print.h"
#include "MotorVarno/superposiciones/rejilla_prueba.h"
#include "MotorVarno/superposiciones/selector_rect.h"

using rejilla_prueba::Letras;
using rejilla_prueba::VistaGrabada;

namespace {

// Texts of the dictionary as "<first letter of the section><n>".
bool Textos(const char* seccion, int n, DString& t) {
  t = "";
  t << std::string(1, seccion[0]).c_str() << n;
  return true;
}

// A lat/long view of 800 x 600 centred on 0,0 at 100 m a pixel; the selector lives in the
// view's own plane, so plane metres map straight to pixels: (400 + x/100, 300 - y/100).
class Superposicion : public ::testing::Test {
 protected:
  void SetUp() override {
    Enlaza_Textos_Idioma(Textos);
    v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_LATLON));
    v.Centra(0, 0, 0.01f);
  }
  void TearDown() override { Enlaza_Textos_Idioma(nullptr); }
  // Selection from pixel (300,250) to (500,350) inside a limit twice as large.
  void Selector(TRectSelector& s) {
    s.Init(TRectIGd(-20000, 20000, 10000, -10000), TRectIGd(-10000, 10000, 5000, -5000), *v.Proyeccion(), 0, 10,
           "u", 0);
  }
  TPuntoCoord Bajo(double x, double y) {
    TPuntoCoord c;
    EXPECT_TRUE(v.cvar_inv(vector2D(x, y), c));
    return c;
  }
  VistaGrabada v{800, 600};
};

TEST_F(Superposicion, SelectorHitsCornersBeforeSides) {
  TRectSelector s;
  Selector(s);
  struct Caso {
    int x, y, borde;
  } casos[] = {
      {302, 252, 1},  // squared distance 8 from the top-left corner
      {297, 247, -1},  // 18, outside the corner
      {500, 250, 2},   {500, 350, 3}, {300, 350, 4},
      {400, 252, 5},   {502, 300, 6}, {400, 348, 7}, {298, 300, 8},
      {400, 300, -1},  {600, 250, -1},  // inside; on the top side's line beyond its end
  };
  for (const Caso& c : casos) EXPECT_EQ(s.PuntoEnBorde(v, TPointIG(c.x, c.y)), c.borde) << c.x << "," << c.y;
}

TEST_F(Superposicion, SelectorDragsOnlyInsideTheLimitAndTheRightWayRound) {
  TRectSelector s;
  Selector(s);
  int cursor = 7;
  EXPECT_FALSE(s.LButtonDown(v, TPointIG(400, 300)));
  EXPECT_FALSE(s.LButtonUp(v, TPointIG(400, 300)));  // a release without a drag is not taken
  ASSERT_TRUE(s.LButtonDown(v, TPointIG(301, 251)));
  EXPECT_EQ(s.borde, 1);
  EXPECT_TRUE(s.MouseMove(v, TPointIG(350, 270), true, cursor));
  EXPECT_NEAR(s.rect_sel.left, -5000, 1);
  EXPECT_NEAR(s.rect_sel.top, 3000, 1);
  const TRectIGd antes = s.rect_sel;
  // Right of the right side, below the bottom, and above the limit (x alone would fit).
  for (TPointIG p : {TPointIG(600, 270), TPointIG(350, 400), TPointIG(350, 100)}) {
    EXPECT_TRUE(s.MouseMove(v, p, true, cursor));
    EXPECT_EQ(s.rect_sel.left, antes.left);
    EXPECT_EQ(s.rect_sel.top, antes.top);
  }
  EXPECT_TRUE(s.LButtonUp(v, TPointIG(350, 270)));
  EXPECT_EQ(s.borde, -1);
  // A side moves one coordinate only.
  ASSERT_TRUE(s.LButtonDown(v, TPointIG(501, 300)));
  EXPECT_TRUE(s.MouseMove(v, TPointIG(550, 280), true, cursor));
  EXPECT_NEAR(s.rect_sel.right, 15000, 1);
  EXPECT_EQ(s.rect_sel.top, antes.top);
  EXPECT_FALSE(s.MouseMove(v, TPointIG(560, 200), false, cursor));  // button up ends the drag
  EXPECT_EQ(s.borde, -1);
  EXPECT_EQ(cursor, 7);
}

TEST_F(Superposicion, SelectorShowsAreaAndDerivedValue) {
  Letras letras;
  TRectSelector s;
  // 2000 m by 1500 m: 200 x 150 pixels around the centre.
  v.Centra(0, 0, 0.1f);
  s.Init(TRectIGd(-1e5, 1e5, 1e5, -1e5), TRectIGd(-1000, 1000, 750, -750), *v.Proyeccion(), 0, 10, "u", 0);
  s.Pinta(v);
  ASSERT_EQ(letras.textos.size(), 1u);
  const std::string& t = letras.textos[0];
  EXPECT_EQ(t.rfind("D109: 3", 0), 0u) << t;
  EXPECT_NE(t.find(" Km2\r\nD139: 30"), std::string::npos) << t;
  EXPECT_EQ(t.substr(t.size() - 2), " u") << t;
  EXPECT_EQ(v.Pixel(300, 260), 0xFF0000u);  // the left side in light red
  EXPECT_EQ(v.Pixel(290, 260), 0xFFFFFFu);  // nothing outside
}

TEST_F(Superposicion, PageFramesAndNumbersFromWiderThan100Pixels) {
  Letras letras;
  TMarcosPaginasPrint m;
  float ancho = -1, alto = -1;
  int pa = 3, pb = 4;
  m.GetSizePixelPerPage(pa, pb);
  EXPECT_EQ(pa, 3);
  EXPECT_EQ(pb, 4);
  // An area 20 km wide and 10 km high.
  m.marco = TRectCoord(vista_prueba::Utm(500000, 4600000), vista_prueba::Utm(520000, 4610000));
  m.GetSizeKmPerPage(ancho, alto);
  EXPECT_NEAR(ancho, 20.0, 0.01);
  EXPECT_NEAR(alto, 10.0, 0.01);
  // The area drawn: 200 x 100 pixels from (100, 100).
  m.marco = TRectCoord(Bajo(100, 200), Bajo(300, 100));

  // An odd width places the corners 100 pixels each side of the centre.
  TPuntoCoord c = Bajo(600.5, 300.5);
  m.Anyade(c, v, 201, 101);
  vector2D e;
  ASSERT_TRUE(v.cvar(m.paginas[0].esquinas[0], e));
  EXPECT_NEAR(e.x, 500, 0.01);
  EXPECT_NEAR(e.y, 250, 0.01);
  ASSERT_TRUE(v.cvar(m.paginas[0].esquinas[2], e));
  EXPECT_NEAR(e.x, 700, 0.01);
  EXPECT_NEAR(e.y, 350, 0.01);
  m.GetSizeKmPerPage(ancho, alto);  // now the first page's: 200 pixels of the lat/long plane
  EXPECT_NEAR(ancho, 20.0, 0.1);

  // Pages 2 and 3 are 100 and 101 pixels wide on the screen.
  for (int w : {100, 101}) {
    TPaginaPrint& p = m.paginas.Anyade(-1);
    const double x = w == 100 ? 120.5 : 320.5;
    for (vector2D q : {vector2D(x, 420.5), vector2D(x + w, 420.5), vector2D(x + w, 480.5), vector2D(x, 480.5)})
      p.esquinas.Anyade(Bajo(q.x, q.y));
  }
  v.fontScale = 2;
  m.Pinta(v);
  EXPECT_EQ(v.Pintados(), 0);
  v.fontScale = 1;
  m.Pinta(v);
  EXPECT_TRUE(letras.Tiene("P4 1 "));
  EXPECT_FALSE(letras.Tiene("P4 2 "));
  EXPECT_TRUE(letras.Tiene("P4 3 "));
  EXPECT_EQ(v.Pixel(200, 200), 0x000000u);  // the area's frame in black
  EXPECT_EQ(v.Pixel(600, 350), 0x0000FFu);  // a page's frame in light blue
}

}  // namespace
