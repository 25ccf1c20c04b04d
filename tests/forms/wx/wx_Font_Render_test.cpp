#include "forms/wx/wx_Font_Render.h"

#include <gtest/gtest.h>
#include <wx/font.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/cara_fuente_idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "support/LienzoRaster.h"
#include "support/LienzoWx.h"
#include "pda/Linux/lsan_toolkit.h"

using varno_test::LienzoIDC;

namespace {
// The box of the pixels that are no longer white, and how many they are.
struct Cambios {
  TRectIG caja{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  int n = 0;
  void Anyade(int x, int y) {
    caja.left = std::min(caja.left, x);
    caja.top = std::min(caja.top, y);
    caja.right = std::max(caja.right, x + 1);
    caja.bottom = std::max(caja.bottom, y + 1);
    n++;
  }
  bool Dentro(const TRectIG& r) const {
    return n && caja.left >= r.left && caja.top >= r.top && caja.right <= r.right && caja.bottom <= r.bottom;
  }
};

Cambios Cambiados(const LienzoIDC& l) {
  Cambios c;
  for (int y = 0; y < l.h(); y++)
    for (int x = 0; x < l.w(); x++)
      if (l(x, y) != 0xFFFFFF) c.Anyade(x, y);
  return c;
}

std::string Texto_Render(const TRectIG& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool HayLiberation() { return TFontRender::Familia_Fontconfig("Liberation Sans") == "Liberation Sans"; }
}  // namespace

TEST(TFontRender, FacesMapThroughFontconfig) {
  const char* esperada = HayLiberation() ? "Liberation Sans" : "DejaVu Sans";
  EXPECT_STREQ(TFontRender::Familia_Fontconfig("Arial").c_str(), esperada);
  EXPECT_STREQ(TFontRender::Familia_Fontconfig("DejaVu Sans").c_str(), "DejaVu Sans");
  // Any other name still gives an installed face; a colon is part of the name, not a style.
  const DString otra = TFontRender::Familia_Fontconfig("No Such Face:bold");
  EXPECT_TRUE(otra == "DejaVu Sans" || otra == "Liberation Sans") << otra.c_str();
  TFontRender f;
  EXPECT_STREQ(f.Familia().c_str(), esperada);
}

// The font for a pixel height is the one the toolkit's own search gives, for the faces the
// program asks for, bold or not, from the smallest heights to large ones.
TEST(TFontRender, TheFontForAPixelHeightIsTheToolkitsOwn) {
  VARNO_REQUIRE_WX();
  for (const char* cara : {"Tahoma", "Liberation Sans", "DejaVu Sans"})
    for (const bool negrita : {false, true})
      for (const int alto : {1, 3, 8, 11, 12, 15, 20, 30, 57, 120}) {
        SCOPED_TRACE(::testing::Message() << cara << (negrita ? " bold " : " ") << alto << " px");
        const wxFont toolkit(wxFontInfo(wxSize(0, alto)).FaceName(cara).Bold(negrita));
        const wxFont nuestra = Fuente_Por_Alto(cara, negrita, alto);
        EXPECT_EQ(nuestra.GetPointSize(), toolkit.GetPointSize());
        EXPECT_EQ(nuestra.GetFaceName(), toolkit.GetFaceName());
        EXPECT_EQ(nuestra.GetWeight(), toolkit.GetWeight());
      }
}

// A word in Liberation Sans 13 changes only pixels inside the extent it was measured at, and
// reaches across most of it.
TEST(TFontRender, WordsAreDrawnInsideTheirMeasuredExtent) {
  VARNO_REQUIRE_WX();
  if (!HayLiberation()) GTEST_SKIP() << "fonts-liberation2 not installed";
  TFontRender f("Liberation Sans");
  f.Instala();
  LienzoIDC l(200, 120);
  l.dc.SetFont("Liberation Sans", 13, 0, 0, 0, 0, false, false, 0);
  l.dc.SetTextColor(TColoresIG::LtRed);
  const TSizeIG e = l.dc.GetTextExtent("Varnoxis", -1);
  EXPECT_GE(e.cy, 13);
  EXPECT_LE(e.cy, 18);
  EXPECT_GE(e.cx, 40);
  EXPECT_LE(e.cx, 80);
  l.dc.TextOut(30, 20, "Varnoxis");
  Cambios c = Cambiados(l);
  EXPECT_TRUE(c.Dentro(TRectIG(30, 20, 30 + e.cx, 20 + e.cy))) << Texto_Render(c.caja);
  EXPECT_GE(c.caja.right - c.caja.left, e.cx * 8 / 10);
  EXPECT_GT(c.n, 60);
  for (int y = c.caja.top; y < c.caja.bottom; y++)
    for (int x = c.caja.left; x < c.caja.right; x++) {
      const uint32_t p = l(x, y);  // the text colour blended over white: red stays full
      EXPECT_GE(p >> 16, 0xFEu) << x << "," << y;
      EXPECT_NEAR((int)(p >> 8 & 0xFF), (int)(p & 0xFF), 1) << x << "," << y;
    }

  // Text reading upwards lies in the turned box.
  LienzoIDC u(200, 120);
  LOGFONT arriba;
  arriba.lfHeight = 13;
  arriba.lfOrientation = 900;
  u.dc.SetFont(arriba);
  u.dc.TextOut(100, 100, "Varnoxis");
  c = Cambiados(u);
  EXPECT_TRUE(c.Dentro(TRectIG(100, 100 - e.cx, 100 + e.cy, 100))) << Texto_Render(c.caja);
  EXPECT_GT(c.caja.bottom - c.caja.top, 2 * (c.caja.right - c.caja.left));

  // An opaque background fills the text's box.
  LienzoIDC o(200, 120);
  o.dc.SetFont("Liberation Sans", 13, 0, 0, 0, 0, false, false, 0);
  o.dc.SetBkColor(TColoresIG::Yellow);
  o.dc.SetBkMode(5);
  o.dc.TextOut(30, 20, "Varnoxis");
  EXPECT_EQ(o(30, 20), 0xFFFF00u);
  EXPECT_EQ(o(30 + e.cx - 1, 20 + e.cy - 1), 0xFFFF00u);
  EXPECT_EQ(o(30 + e.cx, 20 + e.cy), 0xFFFFFFu);
}

TEST(TFontRender, BoxedTextFollowsTheFormatFlags) {
  VARNO_REQUIRE_WX();
  TFontRender f;
  f.Instala();
  const char* texto = "uno dos tres cuatro cinco seis";
  const TRectIG ancha(10, 10, 290, 110), estrecha(10, 10, 80, 110);
  LienzoIDC medida(10, 10);
  medida.dc.SetFont("Arial", 13, 0, 0, 0, 0, false, false, 0);
  const TSizeIG e = medida.dc.GetTextExtent(texto, -1);
  const struct Caso {
    int formato;
    TRectIG caja;
  } casos[] = {{0, ancha}, {2, ancha}, {8, ancha}, {16, estrecha}, {2064, estrecha}, {1024, ancha}, {3088, estrecha}};
  for (const Caso& k : casos) {
    LienzoIDC l(300, 120);
    TRectIG r = k.caja;
    l.dc.DrawTextA(texto, -1, r, k.formato);
    const Cambios c = Cambiados(l);
    const std::string que = std::to_string(k.formato) + " " + Texto_Render(c.caja);
    if (k.formato & 1024) {
      EXPECT_EQ(c.n, 0) << que;
      EXPECT_EQ(r.left, k.caja.left);
      EXPECT_EQ(r.top, k.caja.top);
      if (k.formato & 16) {
        EXPECT_LE(r.right, k.caja.right) << Texto_Render(r);
        EXPECT_GE(r.bottom - r.top, 3 * e.cy) << Texto_Render(r);
      } else {
        EXPECT_EQ(r, TRectIG(10, 10, 10 + e.cx, 10 + e.cy));
      }
      continue;
    }
    ASSERT_GT(c.n, 0) << que;
    EXPECT_TRUE(c.Dentro(k.caja)) << que;
    if (k.formato & 16) {
      EXPECT_GT(c.caja.bottom - c.caja.top, 2 * e.cy) << que;
    } else {
      EXPECT_LE(c.caja.bottom - c.caja.top, e.cy) << que;
      if (k.formato & 2)
        EXPECT_GE(c.caja.right, k.caja.right - 3) << que;
      else
        EXPECT_LE(c.caja.left, k.caja.left + 3) << que;
      if (k.formato & 8)
        EXPECT_GE(c.caja.bottom, k.caja.bottom - 5) << que;
      else
        EXPECT_LE(c.caja.top, k.caja.top + 5) << que;
    }
  }
}

// Without a rasterizer the text goes straight onto the toolkit device context.
TEST(TFontRender, TextGoesStraightOntoAToolkitContext) {
  VARNO_REQUIRE_WX();
  TFontRender f;
  f.Instala();
  varno_test::LienzoWx l(200, 60);
  l.idc.SetFont("Arial", 16, 0, 0, 0, 0, false, false, 0);
  l.idc.SetTextColor(TColoresIG::LtBlue);
  const TSizeIG e = l.idc.GetTextExtent("Varnoxis", -1);
  l.idc.TextOut(20, 10, "Varnoxis");
  const wxImage& im = l.Imagen();
  Cambios c;
  for (int y = 0; y < im.GetHeight(); y++)
    for (int x = 0; x < im.GetWidth(); x++)
      if (im.GetRed(x, y) != 255 || im.GetGreen(x, y) != 255 || im.GetBlue(x, y) != 255) c.Anyade(x, y);
  EXPECT_GT(c.n, 50);
  EXPECT_TRUE(c.Dentro(TRectIG(19, 9, 21 + e.cx, 11 + e.cy))) << Texto_Render(c.caja);
}

// A font description names its face and weight: bold "Tahoma" is drawn in the face fontconfig
// gives for it, in bold, with more ink than the regular weight; a stock font forgets the face.
TEST(TFontRender, FontDescriptionsChooseFaceAndWeight) {
  VARNO_REQUIRE_WX();
  EXPECT_STREQ(TFontRender::Familia_Fontconfig("Tahoma").c_str(), "DejaVu Sans");
  TFontRender f;
  f.Instala();
  int tinta[2] = {0, 0};
  int ancho[2] = {0, 0};
  for (int negrita = 0; negrita < 2; negrita++) {
    LienzoIDC l(200, 40);
    TFontIG fuente;
    fuente.Create("Tahoma", 18, 1, negrita == 1, 1.0f, false);
    l.dc.SetFont(fuente);
    EXPECT_STREQ(Cara_Fuente_IDC(), "Tahoma");
    EXPECT_EQ(Negrita_Fuente_IDC(), negrita == 1);
    ancho[negrita] = l.dc.GetTextExtent("431234.56", -1).cx;
    l.dc.TextOut(5, 5, "431234.56");
    tinta[negrita] = Cambiados(l).n;
    l.dc.SetFontStock(2);
    EXPECT_STREQ(Cara_Fuente_IDC(), "");
    EXPECT_FALSE(Negrita_Fuente_IDC());
  }
  EXPECT_GT(tinta[1], tinta[0] * 115 / 100);
  EXPECT_GT(ancho[1], ancho[0]);
}

// The coordinates manager's easting in its bold face: the digits it leaves in the text colour
// lie left of the blue ones, with nothing of either colour on the other side.
TEST(TFontRender, EastingDigitsInTextColourAndLightBlue) {
  VARNO_REQUIRE_WX();
  TFontRender f;
  f.Instala();
  for (int azules : {0, 3, 6}) {
    Config.coordenadas.Proyection_Blue_Nums = azules;
    TCoordsManager g;
    LienzoIDC l(160, 30);
    TValCampo v(431234.56, "431234.56");
    TColorIG fondo(0xFFFFFF), texto(0);
    ASSERT_TRUE(g.PintaPropiedad(l.dc, TRectIG(10, 2, 200, 26), fondo, texto, 2502, &v, false));
    l.dc.SetFont(g.fuente);
    const char* azul = azules == 0 ? ".56" : azules == 3 ? "234.56" : "431234.56";
    const int borde = 140 - l.dc.GetTextExtent(azul, -1).cx;
    int azulados = 0, grises = 0;
    for (int y = 0; y < l.h(); y++)
      for (int x = 0; x < l.w(); x++) {
        const uint32_t p = l(x, y);
        const int r = p >> 16, b = p & 0xFF;
        if (r > 235 && b > 235 && (int)(p >> 8 & 0xFF) > 235) continue;  // the faintest edges
        if (b - r > 10) {
          azulados++;
          EXPECT_GE(x, borde - 1) << azules << ": blue at " << x;
        } else {
          grises++;
          EXPECT_LT(x, borde) << azules << ": text colour at " << x;
        }
        EXPECT_LT(x, 141) << "the row is cut to 130 pixels";
      }
    EXPECT_GT(azulados, 30) << azules;
    if (azules == 6)
      EXPECT_EQ(grises, 0);
    else
      EXPECT_GT(grises, 30) << azules;
  }
  Config.coordenadas.Proyection_Blue_Nums.ResetValor();
}
