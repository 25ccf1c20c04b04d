// A whole scene drawn through the device context equals its reference picture pixel for
// pixel: widths 1 to 12, line styles 0 to 12, smooth and tapered lines, arrows, gradients and
// labels through a fake font renderer.
//
// The reference is tests/fixtures/dibujo/escena_idc.rgb (640 x 480, 8-bit red, green, blue).
// VARNO_ESCRIBE_FIXTURES=1 writes it again instead of comparing, and
// tests/fixtures/dibujo/genera_escena.sh does that and makes the PNG to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"

using varno_test::LienzoIDC;

namespace {
const int kAncho = 640, kAlto = 480;

// A font renderer of blocks: each character a 6 x 10 cell with its code's bits as marks, in
// the text colour, over the background when there is one.
struct LetrasDeBloques {
  LetrasDeBloques() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, this); }
  ~LetrasDeBloques() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }

  static TSizeIG Mide(void*, const char* t, int n, int tamanyo, int) {
    if (n < 0) n = (int)std::strlen(t);
    return TSizeIG(n * (tamanyo / 2), tamanyo);
  }
  static bool Pinta(void*, IDC& dc, TColorIG color, TColorIG* fondo, DString& texto, TRectIG& r, int formato,
                    int tamanyo, int orientacion, int) {
    TRasterizerQRB16s* ras = dc.Rasterizer();
    if (!ras) return false;
    const char* t = texto.c_str();
    const int n = (int)std::strlen(t), paso = tamanyo / 2;
    if (formato & 1024) {
      r.right = r.left + n * paso;
      r.bottom = r.top + tamanyo;
      return true;
    }
    if (fondo)
      for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) ras->SetPixel(TPointIG(x, y), PixelDeColor(*fondo));
    const bool arriba = orientacion == -90;
    for (int i = 0; i < n; i++)
      for (int b = 0; b < 8; b++) {
        if (!((unsigned char)t[i] >> b & 1)) continue;
        // Along the text u, across it v; upward text runs from the box's bottom.
        const int u = i * paso + 1 + (b & 1) * (paso / 2 - 1), v = 1 + (b >> 1) * (tamanyo / 4);
        for (int du = 0; du < paso / 2 - 1; du++)
          for (int dv = 0; dv < tamanyo / 4 - 1; dv++) {
            const TPointIG p = arriba ? TPointIG(r.left + v + dv, r.bottom - 1 - u - du)
                                      : TPointIG(r.left + u + du, r.top + v + dv);
            ras->SetPixel(p, PixelDeColor(color));
          }
      }
    return true;
  }
};

TColorIG Tono(int i) {
  static const uint32_t tonos[] = {0x0000C0, 0x008000, 0xC00000, 0x008080, 0x800080, 0x808000, 0x404040, 0x0060FF};
  return TColorIG(tonos[i % 8]);
}

void Escena_Escena(IDC& dc) {
  dc.Clear(TColoresIG::White);

  // Widths 1 to 12, steep and flat.
  for (int w = 1; w <= 12; w++) {
    dc.SetPen(Tono(w), w, 0);
    dc.Line(TPointIG(12 + (w - 1) * 26, 14), TPointIG(24 + (w - 1) * 26, 118), 0);
    dc.Line(TPointIG(330, 8 + w * 10), TPointIG(420, 14 + w * 9), 0);
  }

  // Styles 0 to 12 at width 8: dashes, casings, rails, walls.
  dc.SetBrush(TColoresIG::Yellow);
  for (int s = 0; s <= 12; s++) {
    const int x = 20 + s * 24;
    const TPointIG pts[] = {{x, 140}, {x + 8, 200}, {x, 262}};
    dc.SetPen(Tono(s), 8, s);
    dc.Polyline(pts, 3, nullptr, 8, false);
  }

  // Smooth lines: a fan of thin ones, wide polylines with round joins, circles.
  for (int k = 0; k < 12; k++) {
    dc.SetPen(Tono(k), 1, 0);
    const double a = k * 0.13;
    const TPointIG fan[] = {{440, 120}, {440 + (int)(180 * std::cos(a)), 120 - (int)(110 * std::sin(a))}};
    dc.Polyline(fan, 2, nullptr, 1, true);
  }
  for (int w : {2, 4, 6}) {
    dc.SetPen(Tono(w + 1), w, 0);
    const TPointIG zig[] = {{440, 20 + w * 4}, {500, 10 + w * 7}, {560, 36 + w * 4}, {625, 12 + w * 6}};
    dc.Polyline(zig, 4, nullptr, w, true);
  }
  TRasterizerQRB16s* r = dc.Rasterizer();
  r->SetPenColor(Tono(2));
  r->CircleAA(TPointIG(600, 95), 18);
  r->SetBrushColor(Tono(4));
  r->CircleSolidAA(TPointIG(470, 95), 12);

  // Tapered lines: plain and smooth, flat and at half the vertical scale, railed.
  const TPointIG via[] = {{330, 170}, {400, 150}, {470, 190}, {540, 160}, {620, 175}};
  const int anchos[] = {26, 18, 12, 6, 2};
  dc.SetPen(Tono(1), 1, 0);
  dc.PolylineTrapz(via, anchos, 5, false, 65536);
  const TPointIG via2[] = {{330, 230}, {400, 210}, {470, 250}, {540, 220}, {620, 235}};
  dc.SetPen(Tono(3), 1, 0);
  dc.PolylineTrapz(via2, anchos, 5, true, 32768);
  dc.SetPen(Tono(5), 5, 8);
  const TPointIG riel[] = {{320, 268}, {360, 330}};
  const int anchosRiel[] = {16, 6};
  dc.PolylineTrapz(riel, anchosRiel, 2, false, 65536);
  dc.SetPen(Tono(6), 1, 0);
  dc.LineTrapezoid(TPointIG(380, 270), 20, TPointIG(470, 300), 4, true);

  // Gradients, a translucent wide polyline over them, a smooth polygon.
  dc.RectangleGradient(TRectIG(20, 280, 180, 340), true, TColoresIG::LtBlue, TColoresIG::Yellow);
  dc.RectangleGradient(TRectIG(190, 280, 300, 340), true, TColoresIG::Black, TColoresIG::White);
  dc.SetPen(TColorIG(0x800000FFu), 10, 0);
  const TPointIG tr[] = {{30, 330}, {120, 290}, {200, 335}, {290, 295}};
  dc.Polyline(tr, 4, nullptr, 10, false);
  dc.SetBrush(Tono(7));
  const TPointIG pol[] = {{500, 270}, {620, 300}, {560, 340}, {520, 320}};
  dc.Polygon(pol, 4, true);

  // Arrows: filled and outlined heads, centred ones with stems, both ends.
  dc.SetPen(TColoresIG::Black, 1, 0);
  dc.SetBrush(TColoresIG::LtRed);
  dc.Flecha(TPointIG(30, 360), TPointIG(150, 380), 14, 0, true, 0, -1, 0.4f);
  dc.Flecha(TPointIG(30, 400), TPointIG(150, 400), 12, 0, false, 1, -1, 0.5f);
  dc.Flecha(TPointIG(30, 430), TPointIG(150, 450), 12, 0, true, 2, 20, 0.5f);
  dc.DobleFlecha(TPointIG(170, 360), TPointIG(290, 460), 12, 0, false);

  // Labels: aligned, upward, refused where they would overprint, and boxed on a background.
  dc.ClearLabels();
  dc.SetTextColor(TColoresIG::Black);
  dc.SetFont("Arial", 12, 0, 0, 0, 0, false, false, 0);
  dc.SetTextAlign(0);
  dc.TextOut(320, 360, "Left");
  dc.SetTextAlign(2);
  dc.TextOut(470, 380, "Right");
  dc.TextOut(470, 380, "Again");
  dc.SetTextAlign(0);
  dc.TextOut(440, 382, "Over");
  dc.SetTextAlign(6);
  dc.TextOut(400, 410, "Centre");
  dc.SetTextAlign(0);
  dc.SetTextColor(TColoresIG::DarkRed);
  dc.SetFont("Arial", 16, 0, 0, 0, 0, false, false, -90);
  dc.TextOut(600, 470, "Upward");
  dc.SetFont("Arial", 12, 0, 0, 0, 0, false, false, 0);
  dc.SetBkColor(TColoresIG::Yellow);
  dc.SetBkMode(5);
  TRectIG caja(490, 430, 590, 460);
  dc.DrawTextA("Boxed", -1, caja, 0);
  dc.SetBkMode(4);
}

std::string Rgb(const LienzoIDC& l) {
  std::string s;
  s.reserve((size_t)kAncho * kAlto * 3);
  for (int y = 0; y < kAlto; y++)
    for (int x = 0; x < kAncho; x++) {
      const uint32_t p = l(x, y);
      s += (char)(p >> 16);
      s += (char)(p >> 8);
      s += (char)p;
    }
  return s;
}
}  // namespace

TEST(IDCEscena, SceneEqualsItsReference) {
  LetrasDeBloques letras;
  LienzoIDC l(kAncho, kAlto);
  Escena_Escena(l.dc);
  IDC::SetFontSize(16);
  const std::string rgb = Rgb(l);
  const std::string referencia = varno_test::FixturesDir() + "/dibujo/escena_idc.rgb";
  // The picture as drawn, beside the build, for a look or a compare with other tools.
  varno_test::WriteFile(varno_test::BinaryDir() + "/tests/escena_idc.rgb", rgb);
  const char* escribe = std::getenv("VARNO_ESCRIBE_FIXTURES");
  if (escribe && *escribe == '1') {
    varno_test::WriteFile(referencia, rgb);
    GTEST_SKIP() << "reference written: " << referencia;
  }
  const std::string ref = varno_test::ReadFile(referencia);
  ASSERT_EQ(ref.size(), rgb.size()) << referencia;
  int distintos = 0, primero = -1;
  for (size_t i = 0; i < rgb.size(); i += 3)
    if (rgb.compare(i, 3, ref, i, 3) != 0) {
      if (primero < 0) primero = (int)(i / 3);
      distintos++;
    }
  EXPECT_EQ(distintos, 0) << "first at " << primero % kAncho << "," << primero / kAncho;
}
