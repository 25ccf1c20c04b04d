#include "ModulosComunes/dibujo/idc.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/LienzoRaster.h"

#include "support/LienzoWx.h"

using varno_test::LetrasPrueba;
using varno_test::LienzoWx;

TEST(IDC, LinesReachTheToolkitContextOnly) {
  IDC sin_destino;
  EXPECT_FALSE(sin_destino.MoveTo(5, 5));
  EXPECT_EQ(sin_destino.LineTo(9, 9), 0);
  EXPECT_EQ(sin_destino.Posicion(), TPointIG(0, 0));

  LienzoWx l(40, 20);
  l.idc.SetPen(TColoresIG::LtRed, 1, 0);
  l.idc.Line(5, 4, 20, 4);
  l.idc.SetPen(TColoresIG::LtBlue, 1, 7);  // a composite style draws its solid base line
  EXPECT_TRUE(l.idc.MoveTo(30, 2));
  EXPECT_EQ(l.idc.LineTo(30, 15), 1);
  EXPECT_EQ(l.idc.Posicion(), TPointIG(30, 15));
  EXPECT_EQ(l.Pixel(5, 4), TColoresIG::LtRed);
  EXPECT_EQ(l.Pixel(19, 4), TColoresIG::LtRed);
  EXPECT_EQ(l.Pixel(12, 3), TColoresIG::White);
  EXPECT_EQ(l.Pixel(12, 5), TColoresIG::White);
  EXPECT_EQ(l.Pixel(30, 8), TColoresIG::LtBlue);
  EXPECT_EQ(l.Pixel(31, 8), TColoresIG::White);
}

TEST(IDC, TextsArePlacedWithoutOverlapAndAligned) {
  IDC dc;
  EXPECT_EQ(dc.GetTextExtent("abc", -1).cx, 0);  // no font renderer: nothing measured
  dc.TextOut(0, 0, "abc");
  {
    LetrasPrueba letras;
    dc.ClearLabels();
    dc.SetTextColor(TColoresIG::LtGreen);
    dc.SetTextAlign(2);
    dc.TextOut(100, 10, "abcde");  // 40 wide: drawn, and placed, ending at x
    dc.TextOut(100, 10, "again");  // the same place again
    dc.TextOut(140, 10, "edge");   // drawn from 108: right of the first one
    dc.SetTextAlign(0);
    dc.TextOut(60, 10, "xy");  // where the right-aligned text was drawn
    dc.SetTextAlign(6);
    dc.TextOut(200, 10, "ab");
    dc.SetTextAlign(0);
    dc.TextOut(0, 40, "");
    ASSERT_EQ(letras.textos.size(), 3u);
    EXPECT_EQ(letras.textos[0].texto, "abcde");
    EXPECT_EQ(letras.textos[0].r, TRectIG(60, 10, 100, 22));
    EXPECT_EQ(letras.textos[0].color, TColoresIG::LtGreen);
    EXPECT_EQ(letras.textos[1].r, TRectIG(108, 10, 140, 22));
    EXPECT_EQ(letras.textos[2].r, TRectIG(192, 10, 208, 22));
    dc.ClearLabels();
    dc.TextOut(100, 10, "again");
    EXPECT_EQ(letras.textos.size(), 4u);
  }
}

TEST(IDC, UpwardTextIsPlacedWhereItIsDrawn) {
  LetrasPrueba letras;
  IDC dc;
  LOGFONT arriba;
  arriba.lfHeight = 13;
  arriba.lfOrientation = 900;
  dc.SetFont(arriba);
  EXPECT_EQ(IDC::FontOrientation(), -90);
  dc.TextOut(100, 200, "abcde");  // extent (40, 12): turned about its top-left corner
  LOGFONT llano;
  llano.lfHeight = 13;
  llano.lfOrientation = 450;  // only 900 turns
  dc.SetFont(llano);
  EXPECT_EQ(IDC::FontOrientation(), 0);
  dc.TextOut(104, 170, "a");  // inside the turned text
  dc.TextOut(100, 140, "a");  // above it
  ASSERT_EQ(letras.textos.size(), 2u);
  EXPECT_EQ(letras.textos[0].r, TRectIG(100, 160, 112, 200));
  EXPECT_EQ(letras.textos[1].r, TRectIG(100, 140, 108, 152));
}

TEST(IDC, NothingMoreIsPlacedAfter5001Labels) {
  LetrasPrueba letras;
  IDC dc;
  for (int i = 0; i < 5001; i++) dc.TextOut((i % 100) * 10, (i / 100) * 20, "a");
  EXPECT_EQ(letras.textos.size(), 5001u);
  dc.TextOut(5000, 5000, "a");
  EXPECT_FALSE(dc.InsertLabel(TRectIG(-100, -100, -90, -90)));
  EXPECT_EQ(letras.textos.size(), 5001u);
  dc.ClearLabels();
  dc.TextOut(5000, 5000, "a");
  EXPECT_EQ(letras.textos.size(), 5002u);
}

TEST(IDC, BoxedTextGoesToTheRendererAsItIs) {
  IDC dc;
  TRectIG caja(10, 10, 90, 60);
  dc.DrawTextA("sin renderer", -1, caja, 0);  // nothing to draw with
  struct Caja {
    std::vector<int> formatos;
    std::vector<std::string> textos;
  } visto;
  IDC::SetFontFunctionCallbacks(
      [](void* d, IDC&, TColorIG, TColorIG*, DString& t, TRectIG& r, int formato, int, int, int) {
        static_cast<Caja*>(d)->formatos.push_back(formato);
        static_cast<Caja*>(d)->textos.push_back(t.c_str());
        if (formato & 1024) r.bottom = r.top + 30;  // the box it needs
        return true;
      },
      nullptr, nullptr, &visto);
  dc.DrawTextA("dos palabras", -1, caja, 3088);
  EXPECT_EQ(caja, TRectIG(10, 10, 90, 40));
  dc.DrawTextA("dos palabras", 3, caja, 2064);  // the same place again: no placement test
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(visto.formatos, (std::vector<int>{3088, 2064}));
  EXPECT_EQ(visto.textos, (std::vector<std::string>{"dos palabras", "dos"}));
}

// Size, orientation and alignment belong to the thread that sets them: a preview drawn by a
// worker leaves the main thread's texts alone.
TEST(IDC, TextStateBelongsToEachThread) {
  IDC dc;
  dc.SetFont("Arial", 20, 0, 0, 0, 0, false, false, 0);
  dc.SetTextAlign(2);
  int visto[3] = {};
  std::thread t([&visto] {
    visto[0] = IDC::FontSize(), visto[1] = IDC::TextAlign(), visto[2] = IDC::FontOrientation();
    IDC otro;
    otro.SetFont("Arial", 9, 0, 0, 0, 0, false, false, -90.7f);
    otro.SetTextAlign(6);
  });
  t.join();
  EXPECT_EQ(visto[0], 16);
  EXPECT_EQ(visto[1], 0);
  EXPECT_EQ(visto[2], 0);
  EXPECT_EQ(IDC::FontSize(), 20);
  EXPECT_EQ(IDC::TextAlign(), 2);
  EXPECT_EQ(IDC::FontOrientation(), 0);
  dc.SetTextAlign(0);
}

TEST(IDC, StockFonts) {
  IDC::DeleteGlobals();
  const int id = IDC::CreateStockFont("Arial", 12, 0, false, 1.0f);
  EXPECT_EQ(id, 10);
  EXPECT_EQ(IDC::CreateStockFont("Arial", 12, 1, false, 0.5f), id);  // scale 0 counts as 1; factor ignored
  EXPECT_EQ(IDC::CreateStockFont("arial", 12, 1, false, 1.0f), 11);
  EXPECT_EQ(IDC::CreateStockFont("Arial", 12, 1, true, 1.0f), 12);
  EXPECT_EQ(IDC::DebugNumberStockFonts(), 3);
  ASSERT_NE(IDC::GetStockFont(12), nullptr);
  EXPECT_EQ(IDC::GetStockFont(12)->logfont.lfWeight, 33);
  EXPECT_STREQ(IDC::GetStockFont(11)->logfont.lfFaceName, "arial");
  for (int nada : {3, 9, 13}) EXPECT_EQ(IDC::GetStockFont(nada), nullptr) << nada;

  IDC dc;
  dc.fontScale = 2;
  const struct {
    int id, tamanyo;
  } casos[] = {{2, 26}, {1, 26}, {3, 32}, {10, 24}, {7, 24}, {99, 24}};
  for (const auto& c : casos) {
    dc.SetFontStock(c.id);
    EXPECT_EQ(IDC::FontSize(), c.tamanyo) << c.id;
  }
  TFontIG f;
  f.Create("DejaVu Sans", 11, 1, false, 1.0f, true);
  dc.SetFont(f);
  EXPECT_EQ(IDC::FontSize(), 22);
  EXPECT_EQ(f.logfont.lfUnderline, 1);
  IDC::DeleteGlobals();
  IDC::SetFontSize(16);
}

TEST(IDC, EqualPensConfigureTheRasterizerOnce) {
  varno_test::LienzoIDC l(40, 20);
  TRasterizerQRB16s& r = *l.bmp.rasterizer;
  const TColorIG c(0x336699);
  l.dc.SetPen(c, 3, 7);  // a composite style: the rasterizer draws its solid base
  EXPECT_EQ(r.penColor.color, c.color);
  EXPECT_EQ(r.lineWidth, 3);
  EXPECT_EQ(r.lineStyle, 0);
  r.SetLineWidth(9);
  l.dc.SetPen(c, 3, 7);
  EXPECT_EQ(r.lineWidth, 9) << "the same pen again is not sent";
  l.dc.SetPen(c, 3, 8);
  EXPECT_EQ(r.lineStyle, 8);
  EXPECT_EQ(r.lineWidth, 3);
  l.dc.SetPen(c, 3, 1000);
  EXPECT_EQ(r.lineStyle, 1000);
  // What the rasterizer was told behind the pen's back is not taken for the pen.
  l.dc.SetPen(c, 3, 1);
  l.dc.RestorePen();
  EXPECT_EQ(r.lineStyle, 0);
  l.dc.SetPen(c, 3, 1);
  EXPECT_EQ(r.lineStyle, 1);

  // Brushes: fill-style codes become the rasterizer's hatch codes; others fill solid.
  TBrushIG b;
  b.Create(c, -3);
  EXPECT_EQ(b.style, 0);
  const int codigos[][2] = {{0, 1}, {1, 0}, {2, 5}, {3, 6}, {4, 3}, {5, 2}, {6, 7}, {7, 4}, {9, 1}};
  for (const auto& k : codigos) {
    b.Create(c, k[0]);
    l.dc.SetBrush(b);
    EXPECT_EQ(r.brushStyle, k[1]) << k[0];
  }
}

TEST(IDC, WithoutATargetNothingIsDrawn) {
  LetrasPrueba letras;
  IDC dc;
  dc.SetPen(TColoresIG::Black, 3, 0);
  dc.Line(1, 1, 9, 9);
  dc.Rectangle(TRectIG(0, 0, 5, 5));
  const TPointIG tri[] = {{0, 0}, {9, 0}, {0, 9}};
  EXPECT_TRUE(dc.Polygon(tri, 3, false));
  EXPECT_FALSE(dc.MoveTo(5, 5));
  EXPECT_EQ(dc.LineTo(7, 7), 0);
  EXPECT_EQ(dc.Posicion(), TPointIG(0, 0));
  EXPECT_EQ(dc.GetPixel(TPointIG(1, 1)).color, 0u);
  TDibIG out;
  EXPECT_FALSE(dc.SavePaintDBuffer(out, false));
  EXPECT_FALSE(dc.EndPaintDib(out));
  EXPECT_EQ(out.GetBits(), nullptr);

  // Bound to a bitmap the same calls draw, and the surface is the bitmap's.
  varno_test::LienzoIDC l(64, 48);
  EXPECT_EQ(l.dc.GetClientRect(), TRectIG(0, 0, 64, 48));
  l.dc.SetPen(TColoresIG::Black, 3, 0);
  l.dc.SetBrush(TColoresIG::LtRed);
  l.dc.Rectangle(TRectIG(40, 30, 50, 40));
  EXPECT_TRUE(l.dc.MoveTo(5, 5));
  EXPECT_EQ(l.dc.LineTo(30, 5), 1);
  EXPECT_EQ(l.dc.Posicion(), TPointIG(30, 5));
  EXPECT_EQ(l(15, 4), 0u);
  EXPECT_EQ(l(15, 6), 0u);
  EXPECT_EQ(l(45, 35), 0xFF0000u);
  EXPECT_EQ(l.dc.GetPixel(TPointIG(45, 35)), TColoresIG::LtRed);
  l.dc.CircleSolid(TPointIG(10, 30), 1.0f);  // too small to draw
  EXPECT_EQ(l(10, 30), 0xFFFFFFu);
  EXPECT_EQ(l.dc.SetBufferPointsCircle(TPointIG(10, 30), 16), 33);
}

TEST(IDC, BitmapsKeepTheirPixelsAndPicturesAreCopiedOut) {
  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(640, -480));
  EXPECT_EQ(bmp.Bits_Per_Pixel(), 32);
  EXPECT_EQ(bmp.Height(), -480);
  bmp.SetAllPixels(TColorIG(0x123456));
  uint8_t* pixeles = bmp.GetBits();
  ASSERT_TRUE(bmp.Crea(640, 480));
  EXPECT_EQ(bmp.GetBits(), pixeles);
  EXPECT_EQ(bmp.GetPixel(5, 5).color, 0x123456u);
  EXPECT_FALSE(bmp.Crea(0, 10));

  // An off-screen picture: drawn into a surface of the area's size until it is copied out.
  IDC dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(100, 100, 150, 130), nullptr, 32, 0));
  EXPECT_EQ(dc.GetClientRect(), TRectIG(0, 0, 50, 30));
  dc.Clear(TColoresIG::White);
  dc.SetBrush(TColoresIG::LtBlue);
  dc.Rectangle(TRectIG(10, 10, 20, 20));
  TDibIG out;
  ASSERT_TRUE(dc.EndPaintDib(out));
  EXPECT_EQ(out.Width(), 50);
  EXPECT_EQ(out.Height(), -30);
  EXPECT_EQ(out.Bits_Per_Pixel(), 32);
  EXPECT_EQ(out.GetPixel(15, 15), TColoresIG::LtBlue);
  EXPECT_EQ(out.GetPixel(5, 5), TColoresIG::White);
  // The surface went with it: no picture is left.
  EXPECT_FALSE(dc.EndPaintDib(out));
  EXPECT_FALSE(dc.SavePaintDBuffer(out, false));
  EXPECT_EQ(out.Width(), 50);

  // The last 2D paint stays readable after it ends, also as 24 bits.
  varno_test::LienzoIDC l(20, 10);
  l.dc.SetPen(TColoresIG::LtGreen, 1, 0);
  l.dc.Line(2, 3, 12, 3);
  l.dc.EndPaint();
  TDibIG v;
  ASSERT_TRUE(l.dc.SavePaintDBuffer(v, true));
  EXPECT_EQ(v.Bits_Per_Pixel(), 24);
  EXPECT_EQ(v.GetPixel(5, 3), TColoresIG::LtGreen);
  EXPECT_EQ(v.GetPixel(5, 4), TColoresIG::White);
  // A raster wider than the drawing area (rows rounded up) gives the area's picture only.
  l.dc.clientWidth = 18;
  l.dc.clientHeight = 9;
  ASSERT_TRUE(l.dc.SavePaintDBuffer(v, false));
  EXPECT_EQ(v.Width(), 18);
  EXPECT_EQ(v.AbsHeight(), 9);
  EXPECT_EQ(v.GetPixel(5, 3), TColoresIG::LtGreen);

  IDC gl;
  gl.BeginPaintDBuffer(nullptr, nullptr, 1, true);
  DString error;
  EXPECT_FALSE(gl.BeginOpenGL("map", error));
  EXPECT_STREQ(error.c_str(), "OpenGL-IDC config error");
}

TEST(IDC, BorrowedAndSwappedTargets) {
  varno_test::LienzoIDC l(30, 20);
  {
    IDC prestado;
    prestado.SetDuplicate(l.dc);
    prestado.SetPen(TColoresIG::Black, 1, 0);
    prestado.Line(0, 5, 30, 5);
    prestado.Cerrar();
  }
  EXPECT_EQ(l(10, 5), 0u);
  EXPECT_EQ(l.dc.Rasterizer(), l.bmp.rasterizer);
  l.dc.SetPen(TColoresIG::LtRed, 1, 0);
  l.dc.Line(0, 8, 30, 8);
  EXPECT_EQ(l(10, 8), 0xFF0000u);

  IDC otro;
  otro.clientWidth = 7;
  otro.fontScale = 3;
  l.dc.Swap(otro, true, false);
  EXPECT_EQ(otro.Rasterizer(), l.bmp.rasterizer);
  EXPECT_EQ(l.dc.Rasterizer(), nullptr);
  EXPECT_EQ(l.dc.fontScale, 3);
  EXPECT_EQ(l.dc.clientWidth, 7);
  l.dc.Swap(otro, false, false);
  EXPECT_EQ(l.dc.Rasterizer(), l.bmp.rasterizer);
  EXPECT_EQ(l.dc.fontScale, 1);
}

TEST(IDC, CompositeLineStyles) {
  const TPointIG tramo[] = {{20, 50}, {120, 50}};
  // RAIL, 12 wide: a line a third as wide, then ties 20 apart across it, from 12 on one side
  // to 12 on the other, 3 wide.
  varno_test::LienzoIDC rail(140, 100);
  rail.dc.SetPen(TColoresIG::Black, 12, 9);
  EXPECT_TRUE(rail.dc.Polyline(tramo, 2, nullptr, 12, false));
  auto alto = [](varno_test::LienzoIDC& l, int x) {
    int n = 0;
    for (int y = 0; y < l.h(); y++) n += l(x, y) == 0;
    return n;
  };
  std::string perfil;
  for (int x = 15; x < 125; x++) {
    const int a = alto(rail, x);
    perfil += a == 25 ? 'T' : a == 4 ? '-' : a == 0 ? '.' : '?';
  }
  EXPECT_EQ(perfil, "....TTT" + std::string(17, '-') + "TTT" + std::string(17, '-') + "TTT" +
                        std::string(17, '-') + "TTT" + std::string(17, '-') + "TTT" + std::string(19, '-') + "....");

  // DOUBLE: the pen's line with a narrower one in the brush colour; too thin to case: plain.
  varno_test::LienzoIDC doble(140, 100);
  doble.dc.SetBrush(TColoresIG::Yellow);
  doble.dc.SetPen(TColoresIG::Black, 10, 6);
  doble.dc.Polyline(tramo, 2, nullptr, 10, false);
  EXPECT_EQ(doble(60, 45), 0u);
  EXPECT_EQ(doble(60, 50), 0xFFFF00u);
  varno_test::LienzoIDC fino(140, 100), llano(140, 100);
  fino.dc.SetBrush(TColoresIG::Yellow);
  fino.dc.SetPen(TColoresIG::Black, 2, 6);
  fino.dc.Polyline(tramo, 2, nullptr, 2, false);
  llano.dc.SetPen(TColoresIG::Black, 2, 0);
  llano.dc.Polyline(tramo, 2, nullptr, 2, false);
  EXPECT_EQ(fino.Pintados(), llano.Pintados());
  EXPECT_FALSE(fino.dc.Polyline(tramo, 1, nullptr, 2, false));

  // Ties: none on a segment no longer than the spacing, one at the start of a 30-pixel one,
  // and at most 100 on a long one.
  const struct {
    int largo, ancho, traviesas;
  } casos[] = {{15, 10, 0}, {30, 10, 1}, {5000, 10, 100}};
  for (const auto& c : casos) {
    varno_test::LienzoIDC l(c.largo + 20, 40);
    l.dc.SetPen(TColoresIG::Black, c.ancho, 9);
    const TPointIG s[] = {{5, 20}, {5 + c.largo, 20}};
    l.dc.Polyline(s, 2, nullptr, c.ancho, false);
    int n = 0;
    for (int x = 1; x < l.w(); x++) n += l(x, 20 - 8) == 0 && l(x - 1, 20 - 8) != 0;
    EXPECT_EQ(n, c.traviesas) << c.largo;
  }
}

TEST(IDC, ArrowsAndGradients) {
  varno_test::LienzoIDC l(140, 40);
  l.dc.SetPen(TColoresIG::Black, 1, 0);
  l.dc.SetBrush(TColoresIG::LtRed);
  // A head centred on the segment: tip at 65, back corners about (56, 14) and (56, 5).
  l.dc.Flecha({10, 10}, {110, 10}, 10, 0, true, 1, -1, 0.5f);
  EXPECT_EQ(l(60, 10), 0xFF0000u);
  EXPECT_EQ(l(57, 13), 0xFF0000u);
  EXPECT_EQ(l(67, 10), 0xFFFFFFu);
  EXPECT_EQ(l(30, 10), 0xFFFFFFu) << "mode 1 draws no line";
  // Both ends: the line with two outlined heads.
  l.dc.DobleFlecha({10, 30}, {110, 30}, 10, 0, false);
  EXPECT_EQ(l(60, 30), 0u);
  EXPECT_EQ(l(14, 29), 0u);
  EXPECT_EQ(l(106, 31), 0u);
  EXPECT_EQ(l(60, 28), 0xFFFFFFu);

  // Without a rasterizer the gradient is drawn row by row from the top colour on.
  LienzoWx w(20, 30);
  w.idc.RectangleGradient(TRectIG(0, 10, 20, 20), true, TColoresIG::White, TColoresIG::Black);
  EXPECT_EQ(w.Pixel(5, 10), TColoresIG::White);
  EXPECT_EQ(w.Pixel(5, 19), TColorIG(0x191919));  // t = 0.9
  EXPECT_EQ(w.Pixel(5, 20), TColoresIG::White);

  // Per-point colours without a rasterizer: each segment in its end point's colour.
  LienzoWx c(60, 20);
  const TPointIG pts[] = {{5, 10}, {25, 10}, {50, 10}};
  const TColorIG colores[] = {TColoresIG::LtRed, TColoresIG::LtGreen, TColoresIG::LtBlue};
  c.idc.Polyline(pts, 3, colores, 1, false);
  EXPECT_EQ(c.Pixel(15, 10), TColoresIG::LtGreen);
  EXPECT_EQ(c.Pixel(40, 10), TColoresIG::LtBlue);
}
