// The paint bridge between toolkit windows and device contexts.
#include "forms/wx/paint_wx.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <chrono>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"

namespace {
thread_local std::chrono::steady_clock::time_point inicio_paint;
}

bool StartPaintWX(IDC& dc, bool, bool, wxDC* tdc, TDibIGrasterizable& bmp, const TRectIG* r) {
  inicio_paint = std::chrono::steady_clock::now();
  int w = -1, h = -1;
  if (r) {
    w = r->right;
    h = r->bottom;
  } else if (tdc) {
    tdc->GetSize(&w, &h);
  }
  dc.clientWidth = (float)w;
  dc.clientHeight = (float)h;
  if (w < 0 || h < 0) return false;
  if (!bmp.Crea((w + 3) & ~3, -h)) return false;
  dc.BeginPaint(bmp);
  return true;
}

void EndPaintWX(IDC& dc, bool, bool, wxDC* tdc, TDibIGrasterizable& bmp, const TRectIG*, bool mostrarTiempo) {
  dc.EndPaint();
  if (!tdc || !bmp.rasterizer || !bmp.GetBits()) return;
  const TRasterizerQRB16s& r = *bmp.rasterizer;
  // 0x00RRGGBB words into the toolkit's red, green, blue bytes; the bitmap itself stays as it
  // is, bound to its rasterizer for the next paint.
  wxImage imagen(r.width, r.height, false);
  unsigned char* d = imagen.GetData();
  for (int y = 0; y < r.height; y++) {
    const uint32_t* s = r.bits + (int64_t)y * r.stride;
    for (int x = 0; x < r.width; x++, d += 3) {
      d[0] = (unsigned char)(s[x] >> 16);
      d[1] = (unsigned char)(s[x] >> 8);
      d[2] = (unsigned char)s[x];
    }
  }
  tdc->DrawBitmap(wxBitmap(imagen), 0, 0);
  if (mostrarTiempo) {
    const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                               inicio_paint)
                        .count();
    tdc->DrawText(wxString::Format("%ld", ms), 10, 40);
  }
}
