#include <algorithm>
#include <cmath>
#include <cstring>

#include "MotorVarno/visor/visor_varnoxis.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// The window's picture carries no alpha: the enlargement is opaque, or a copy would blend it away.
constexpr uint32_t kOpaco = 0xFF000000u;

inline uint32_t Pixel32(const uint8_t* bits, int linea, int x, int y) {
  uint32_t v;
  std::memcpy(&v, bits + (int64_t)y * linea + (int64_t)x * 4, 4);
  return v;
}

}  // namespace

bool TVisor_Varnoxis::Amplia_Lupa(const TDibIG& fuente, const TPointIG& p, int w, int h, bool pixels, int factor,
                                  TDibIG& out, int ancho, int alto) {
  int fw = fuente.Width(), fh = fuente.AbsHeight();
  if (ancho >= 1 && ancho < fw) fw = ancho;
  if (alto >= 1 && alto < fh) fh = alto;
  if (factor < 1 || w <= 0 || h <= 0 || fw <= 0 || fh <= 0 || fuente.Bits_Per_Pixel() != 32 || !fuente.GetBits())
    return false;
  if (!out.Crea(w, -h, 32, 0, nullptr, false)) return false;
  const uint8_t* bits = fuente.GetBits();
  const int linea = fuente.LineSizeBytes();
  uint8_t* dst = out.GetBits();
  const int linea_out = out.LineSizeBytes();
  // The output's centre pixel shows the source pixel p; outside the frame the edge repeats.
  const int cx = w / 2, cy = h / 2;
  auto limita = [](int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); };
  for (int y = 0; y < h; y++) {
    uint32_t* fila = reinterpret_cast<uint32_t*>(dst + (int64_t)y * linea_out);
    if (pixels) {
      // Floor division so blocks keep their size on both sides of the centre.
      const int dy = y - cy;
      const int sy = limita(p.y + (dy >= 0 ? dy / factor : -((-dy + factor - 1) / factor)), fh);
      for (int x = 0; x < w; x++) {
        const int dx = x - cx;
        const int sx = limita(p.x + (dx >= 0 ? dx / factor : -((-dx + factor - 1) / factor)), fw);
        fila[x] = Pixel32(bits, linea, sx, sy) | kOpaco;
      }
      continue;
    }
    // Smoothed: bilinear between the centres of the source pixels.
    const double fy = p.y + (y - cy + 0.5) / factor - 0.5;
    const int y0 = (int)std::floor(fy);
    const double ty = fy - y0;
    const int ya = limita(y0, fh), yb = limita(y0 + 1, fh);
    for (int x = 0; x < w; x++) {
      const double fx = p.x + (x - cx + 0.5) / factor - 0.5;
      const int x0 = (int)std::floor(fx);
      const double tx = fx - x0;
      const int xa = limita(x0, fw), xb = limita(x0 + 1, fw);
      const uint32_t c00 = Pixel32(bits, linea, xa, ya), c10 = Pixel32(bits, linea, xb, ya);
      const uint32_t c01 = Pixel32(bits, linea, xa, yb), c11 = Pixel32(bits, linea, xb, yb);
      uint32_t r = 0;
      for (int k = 0; k < 24; k += 8) {
        const double a = ((c00 >> k) & 255) * (1 - tx) + ((c10 >> k) & 255) * tx;
        const double b = ((c01 >> k) & 255) * (1 - tx) + ((c11 >> k) & 255) * tx;
        r |= (uint32_t)std::lround(a * (1 - ty) + b * ty) << k;
      }
      fila[x] = r | kOpaco;
    }
  }
  return true;
}

bool TVisor_Varnoxis::Crea_Vista_Lupa(const TPointIG& p, const TRectIG& r, IDC& dc, bool pixels, int factor) {
  if (!vista) return false;
  // The window's picture holds what was drawn over the view after its paint too; its rows
  // may be wider than the view.
  const TDibIG* fuente = fn_Marco_Lupa ? fn_Marco_Lupa(ctx_Marco_Lupa) : nullptr;
  TDibIG propio;
  if (!fuente) {
    if (!vista->SavePaintDBuffer(propio, false)) return false;
    fuente = &propio;
  }
  TDibIG ampliada;
  if (!Amplia_Lupa(*fuente, p, r.right - r.left, r.bottom - r.top, pixels, factor, ampliada,
                   (int)vista->clientWidth, (int)vista->clientHeight))
    return false;
  return dc.StretchDIBits(r, ampliada.Rect(), ampliada);
}
