// The paint bridge between toolkit windows and device contexts.
#include "forms/wx/wx_PaintBox.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"

bool StartPaintWX(IDC& idc, bool, bool, wxDC& dc, TDibIGrasterizable* bmp, const wxRect* r) {
  int w = -1, h = -1;
  if (r) {
    w = r->x + r->width;
    h = r->y + r->height;
  } else {
    dc.GetSize(&w, &h);
  }
  idc.clientWidth = (float)w;
  idc.clientHeight = (float)h;
  if (w < 0 || h < 0 || !bmp) return false;
  if (!bmp->Crea((w + 3) & ~3, -h)) return false;
  idc.BeginPaint(*bmp);
  return true;
}

namespace {

// The one colour of a part whose words are all the same (0x00RRGGBB), or -1. Such a part (the
// empty map's background) is filled as a rectangle: its megabytes of pixels are neither copied
// into the toolkit's surface nor sent to the X server. The first differing word ends the look.
int64_t Color_Unico(const TRasterizerQRB16s& r, const wxRect& a) {
  const uint32_t* fila0 = r.bits + (int64_t)a.y * r.stride + a.x;
  const uint32_t c = fila0[0];
  for (int x = 1; x < a.width; x++)
    if (fila0[x] != c) return -1;
  for (int y = 1; y < a.height; y++)
    if (std::memcmp(fila0 + (int64_t)y * r.stride, fila0, (size_t)a.width * 4) != 0) return -1;
  return c & 0xFFFFFF;
}

// The part of the picture into the toolkit's context at its place moved by (dx, dy), straight
// from the picture's 0x00RRGGBB words (cairo's RGB24): no copy and no conversion of the pixels.
// False when the context draws through no cairo context (the caller copies then).
bool Copia_Cairo(wxDC& dc, const TRasterizerQRB16s& r, const wxRect& parte, int dx = 0, int dy = 0) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr || r.stride < r.width) return false;
  const wxRect a = parte.Intersect(wxRect(0, 0, r.width, r.height));
  if (a.IsEmpty()) return true;
  const int64_t unico = Color_Unico(r, a);
  if (unico >= 0) {
    // An opaque colour lands as the same bytes the picture's words would have given.
    cairo_save(cr);
    cairo_set_source_rgb(cr, (unico >> 16) / 255.0, ((unico >> 8) & 255) / 255.0, (unico & 255) / 255.0);
    cairo_rectangle(cr, a.x + dx, a.y + dy, a.width, a.height);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
  }
  unsigned char* datos = reinterpret_cast<unsigned char*>(r.bits + (int64_t)a.y * r.stride + a.x);
  cairo_surface_t* s = cairo_image_surface_create_for_data(datos, CAIRO_FORMAT_RGB24, a.width, a.height, r.stride * 4);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_save(cr);
  cairo_set_source_surface(cr, s, a.x + dx, a.y + dy);
  cairo_rectangle(cr, a.x + dx, a.y + dy, a.width, a.height);
  cairo_fill(cr);
  cairo_restore(cr);
  // Whatever still refers to the pixels takes its own copy now: they are the bitmap's.
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
  return true;
}

}  // namespace

void EndPaintWX(IDC& idc, bool, bool, wxDC& dc, TDibIGrasterizable* bmp, const wxRect*, bool mostrarTiempo) {
  idc.EndPaint();
  if (!bmp || !bmp->rasterizer || !bmp->GetBits()) return;
  const auto inicio = std::chrono::steady_clock::now();
  const TRasterizerQRB16s& r = *bmp->rasterizer;
  if (r.width <= 0 || r.height <= 0) return;
  if (Copia_Cairo(dc, r, wxRect(0, 0, r.width, r.height))) {
    if (mostrarTiempo) {
      const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                 inicio)
                          .count();
      dc.DrawText(wxString::Format("%ld", ms), 10, 40);
    }
    return;
  }
  // 0x00RRGGBB words into the toolkit's red, green, blue bytes, in a buffer kept from paint to
  // paint and lent to the image; the bitmap stays as it is, its picture readable after the paint.
  thread_local std::vector<unsigned char> rgb;
  rgb.resize((size_t)r.width * r.height * 3);
  unsigned char* d = rgb.data();
  for (int y = 0; y < r.height; y++) {
    const uint32_t* s = r.bits + (int64_t)y * r.stride;
    for (int x = 0; x < r.width; x++, d += 3) {
      const uint32_t p = s[x];
      d[0] = (unsigned char)(p >> 16);
      d[1] = (unsigned char)(p >> 8);
      d[2] = (unsigned char)p;
    }
  }
  wxImage imagen(r.width, r.height, rgb.data(), true);
  dc.DrawBitmap(wxBitmap(imagen, 24), 0, 0, false);
  if (mostrarTiempo) {
    const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                               inicio)
                        .count();
    dc.DrawText(wxString::Format("%ld", ms), 10, 40);
  }
}

// ---- IDC_wx ----

IDC_wx::~IDC_wx() {
  // The bitmap goes with this object: the context must not keep drawing into it.
  if (Rasterizer() && Rasterizer() == bmp.rasterizer) EndPaint();
}

bool IDC_wx::Start(wxDC& dc, bool f, const wxRect* r) {
  tdc = &dc;
  flag = f;
  conRect = r != nullptr;
  if (r) {
    rx = r->x;
    ry = r->y;
    rw = r->width;
    rh = r->height;
  }
  return StartPaintWX(*this, flag, false, dc, &bmp, r);
}

void IDC_wx::End() {
  if (!tdc) return;
  const wxRect r(rx, ry, rw, rh);
  EndPaintWX(*this, flag, false, *tdc, &bmp, conRect ? &r : nullptr, false);
  tdc = nullptr;
}

void IDC_wx::End(const wxRect* partes, int n, const wxPoint& desplazamiento) {
  if (!tdc) return;
  EndPaint();
  const TRasterizerQRB16s* r = bmp.rasterizer;
  wxDC& dc = *tdc;
  tdc = nullptr;
  if (!r || !bmp.GetBits() || r->width <= 0 || r->height <= 0) return;
  thread_local std::vector<unsigned char> rgb;
  for (int i = 0; i < n; i++) {
    const wxRect a = partes[i].Intersect(wxRect(0, 0, r->width, r->height));
    if (a.IsEmpty() || Copia_Cairo(dc, *r, a, desplazamiento.x, desplazamiento.y)) continue;
    rgb.resize((size_t)a.width * a.height * 3);
    unsigned char* d = rgb.data();
    for (int y = a.y; y < a.y + a.height; y++) {
      const uint32_t* s = r->bits + (int64_t)y * r->stride;
      for (int x = a.x; x < a.x + a.width; x++, d += 3) {
        const uint32_t p = s[x];
        d[0] = (unsigned char)(p >> 16);
        d[1] = (unsigned char)(p >> 8);
        d[2] = (unsigned char)p;
      }
    }
    wxImage imagen(a.width, a.height, rgb.data(), true);
    dc.DrawBitmap(wxBitmap(imagen, 24), a.x + desplazamiento.x, a.y + desplazamiento.y, false);
  }
}

IDCPaint_wx::IDCPaint_wx(wxDC& dc, bool flag) { Start(dc, flag, nullptr); }
IDCPaint_wx::~IDCPaint_wx() { End(); }

// ---- TwxPaintBoxC ----

int Shift_Raton(const wxMouseEvent& e) {
  int s = 0;
  const wxEventType t = e.GetEventType();
  if (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK) s |= 1;
  if (t == wxEVT_RIGHT_DOWN || t == wxEVT_RIGHT_DCLICK) s |= 2;
  if (t == wxEVT_MIDDLE_DOWN || t == wxEVT_MIDDLE_DCLICK) s |= 4;
  if (e.ControlDown()) s |= 256;
  if (e.AltDown()) s |= 512;
  if (e.ShiftDown()) s |= 1024;
  return s;
}

TwxPaintBoxC::TwxPaintBoxC(wxWindow* padre) : wxWindow(padre, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel") {
  Bind(wxEVT_ERASE_BACKGROUND, &TwxPaintBoxC::OnEraseW, this);
  Bind(wxEVT_PAINT, &TwxPaintBoxC::OnPaintW, this);
  Bind(wxEVT_SIZE, &TwxPaintBoxC::OnSizeW, this);
  Bind(wxEVT_LEFT_DOWN, &TwxPaintBoxC::OnLeftDownW, this);
  Bind(wxEVT_LEFT_UP, &TwxPaintBoxC::OnLeftUpW, this);
  Bind(wxEVT_RIGHT_DOWN, &TwxPaintBoxC::OnRightDownW, this);
  Bind(wxEVT_RIGHT_UP, &TwxPaintBoxC::OnRightUpW, this);
  Bind(wxEVT_MOTION, &TwxPaintBoxC::OnMotionW, this);
  Bind(wxEVT_LEFT_DCLICK, &TwxPaintBoxC::OnDblClkW, this);
  Bind(wxEVT_LEAVE_WINDOW, &TwxPaintBoxC::OnLeaveW, this);
  Bind(wxEVT_MOUSEWHEEL, &TwxPaintBoxC::OnWheelW, this);
  Bind(wxEVT_CONTEXT_MENU, &TwxPaintBoxC::OnContextMenuW, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &TwxPaintBoxC::OnCaptureLostW, this);
}

TwxPaintBoxC::~TwxPaintBoxC() {
  if (capturado && HasCapture()) ReleaseMouse();
}

TRectIG TwxPaintBoxC::GetClientRectIG() const {
  const wxRect r = GetClientRect();
  return TRectIG(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1);
}

void TwxPaintBoxC::OnPaintW(wxPaintEvent& e) {
  if (OnPaintX2(e)) return;
  wxPaintDC dc(this);
  if (!idc.Start(dc, true, nullptr)) return;
  OnPaintIDC(idc);
  idc.End();
}

void TwxPaintBoxC::OnLeftDownW(wxMouseEvent& e) {
  shift = Shift_Raton(e);
  pulsado = TPointIG(e.GetX(), e.GetY());
  OnMouseDown(pulsado, shift);
  if (!HasCapture()) CaptureMouse();
  capturado = true;
}

void TwxPaintBoxC::OnLeftUpW(wxMouseEvent& e) {
  if (capturado && HasCapture()) ReleaseMouse();
  capturado = false;
  shift = 0;
  soltado = TPointIG(e.GetX(), e.GetY());
  OnMouseUp(soltado, 1);
}

void TwxPaintBoxC::OnRightDownW(wxMouseEvent& e) {
  shift = Shift_Raton(e);
  pulsado = TPointIG(e.GetX(), e.GetY());
  OnMouseDown(pulsado, shift);
}

void TwxPaintBoxC::OnRightUpW(wxMouseEvent& e) {
  shift = 0;
  soltado = TPointIG(e.GetX(), e.GetY());
  OnMouseUp(soltado, 2);
  // Only a release where the press was is a click: a drag of the right button is not.
  const int dx = soltado.x - pulsado.x, dy = soltado.y - pulsado.y;
  if (dx * dx + dy * dy <= 1) OnContextMenu(soltado);
}

void TwxPaintBoxC::OnMotionW(wxMouseEvent& e) { OnMouseMove(TPointIG(e.GetX(), e.GetY()), shift); }
void TwxPaintBoxC::OnDblClkW(wxMouseEvent& e) { OnMouseDblClk(TPointIG(e.GetX(), e.GetY()), 1); }
void TwxPaintBoxC::OnWheelW(wxMouseEvent& e) { OnMouseWheel(TPointIG(e.GetX(), e.GetY()), e.GetWheelRotation()); }

void TwxPaintBoxC::OnContextMenuW(wxContextMenuEvent& e) {
  const wxPoint p = ScreenToClient(e.GetPosition());
  OnContextMenu(TPointIG(p.x, p.y));
}
