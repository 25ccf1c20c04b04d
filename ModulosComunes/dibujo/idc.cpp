// Device context: targets, attributes, lines, shapes and text placement over its back ends.
#include "ModulosComunes/dibujo/idc.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/cara_fuente_idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/geometria/vectores.h"

bool IDC::usar_poligonos_qrb = true;
// Shared by all contexts and set by Crea_OpenGl_Driver: 1 draws in a window, 2 and 3 go through
// SetDC.
int IDC::modo_idc_opengl = 2;

namespace {
// The font renderer's callbacks, installed once at start-up and shared by every context.
TFuncPintaTexto f1_fonts = nullptr;
TFuncExtensionTexto f2_fonts_GetTextExtent = nullptr;
void* data_fonts = nullptr;

// Text size, orientation (degrees) and alignment. Each thread has its own, so a preview
// drawn by a worker never changes the main thread's texts.
struct EstadoTexto {
  int f1_fontSize = 16;
  int f1_fontOrientation = 0;
  int f1_fontAlign = 0;
  // Only a font description names a face and weight; empty: the renderer's own face.
  char cara[64] = {0};
  bool negrita = false;
};
thread_local EstadoTexto estado_texto;

void Olvida_Cara() {
  estado_texto.cara[0] = 0;
  estado_texto.negrita = false;
}

// Stock fonts: the registry (ids from 10) and the three built-in ones (ids 1 to 3).
std::mutex candado_fuentes;
// Created by the first CreateStockFont and touched under candado_fuentes.
VectorP<TFontIGStock>* FontsStock = nullptr;
struct FuentesPropias {
  TFontIG FontUltaLittle, FontLittle, FontMedium;
  FuentesPropias() {
    FontMedium.Create("Arial", 16, 1, true, 1.0f, false);
    FontLittle.Create("Arial", 13, 1, false, 0.5f, false);
    FontUltaLittle.Create("Arial", 13, 1, false, 0.0f, false);
  }
};
const FuentesPropias fuentes_propias;

wxPenStyle EstiloToolkit(int estilo) {
  switch (estilo) {
    case 1: return wxPENSTYLE_LONG_DASH;
    case 2: return wxPENSTYLE_DOT;
    case 3: case 4: return wxPENSTYLE_DOT_DASH;
    case 5: return wxPENSTYLE_TRANSPARENT;
    default: return wxPENSTYLE_SOLID;
  }
}

bool Intersectan(const TRectIG& a, const TRectIG& b) {
  TRectIG r;
  return Interseccion_Rect(a, b, r);
}

template <class T>
T* Crece(T*& buffer, int& capacidad, int n, const T& inicial) {
  // Growing drops the old contents and makes earlier pointers invalid. Ten spare elements are
  // added, so a request for 20 makes 30 and later ones up to 30 reuse them.
  if (buffer && capacidad >= n) return buffer;
  delete[] buffer;
  capacidad = std::max(n, 0) + 10;
  buffer = new T[capacidad];
  std::fill(buffer, buffer + capacidad, inicial);
  return buffer;
}
}  // namespace

// ---- Bitmaps that own their rasterizer ----

TDibIGrasterizable::~TDibIGrasterizable() { delete rasterizer; }

// The sign of h is ignored: rows go from the top. A bitmap that already has this size is kept with
// its old pixels, and the rasterizer is set up again only if it does not point at them.
bool TDibIGrasterizable::Crea(int w, int h) {
  if (!rasterizer) rasterizer = new TRasterizerQRB16s;
  const int ah = std::abs(h);
  if (GetBits() && Width() == w && AbsHeight() == ah) {
    if (rasterizer->bits != (uint32_t*)GetBits()) rasterizer->Init16(w, ah, 565, GetBits());
    return true;
  }
  if (!TDibIG::Crea(w, -ah, 32, 565, nullptr, false)) return false;
  rasterizer->Init16(w, ah, 565, GetBits());
  return true;
}

// ---- Targets ----

IDC::~IDC() { Cerrar(); }

// The rasterizer belongs to the image, so pointers to it are cleared before the image is deleted.
void IDC::BorraImagen() {
  if (!image) return;
  TRasterizerQRB16s* r = image->Rasterizer();
  if (rasterizer == r) rasterizer = nullptr;
  if (lastRasterizer == r) lastRasterizer = nullptr;
  delete image;
  image = nullptr;
}

// Releases what the context owns and returns it to its initial state, ready for use again. With a
// lender, the image and the OpenGL driver belong to the other context, and only the pointers are
// dropped; the work buffers are this context's own in both cases.
void IDC::Cerrar() {
  if (!lender) {
    RestoreAll();
    BorraImagen();
    delete openGL;
    openGL = nullptr;
  }
  delete[] pointBuffer;
  delete[] auxBuffer;
  delete[] vectorBuffer;
  pointBuffer = nullptr;
  auxBuffer = nullptr;
  vectorBuffer = nullptr;
  pointCapacity = auxBufferSize = vectorCapacity = 0;
  fontScale = 1;
  clientWidth = clientHeight = -1;
  OlvidaPen();
  penColor = TColorIG(0);
  specialStyle = 0;
  brushColor = TColorIG(0xFFFFFFFFu);
  lender = nullptr;
  textColor = TColorIG(0);
  bkColor = TColorIG(0xFFFFFF);
  opaqueText = false;
  toolkitDC = nullptr;
  openGL = nullptr;
  openGLActive = openGLMirror = false;
  image = nullptr;
  rasterizer = lastRasterizer = nullptr;
}

void IDC::RestoreAll() {
  if (rasterizer) {
    rasterizer->SetLineStyle(0);
    rasterizer->brushStyle = 1;
    // The cache must follow the style just set, or a later SetPen could take the pen for
    // unchanged.
    penStyleCache = 0;
  }
  labels.Vacia(true);
}

// Borrows the target, driver and size of otro without taking ownership. otro must keep them alive
// until ReleaseDuplicate or Cerrar. Colours and work buffers stay separate.
void IDC::SetDuplicate(IDC& otro) {
  lender = &otro;
  otro.RestoreAll();
  openGL = otro.openGL;
  openGLActive = otro.openGLActive;
  openGLMirror = otro.openGLMirror;
  paintMode = otro.paintMode;
  nativeWindow = otro.nativeWindow;
  clientWidth = otro.clientWidth;
  clientHeight = otro.clientHeight;
  image = otro.image;
  rasterizer = otro.rasterizer;
  fontScale = otro.fontScale;
  // The rasterizer now comes with a pen set by the other context, which this cache does not
  // describe.
  OlvidaPen();
}

// The driver goes back to the lender because Crea_OpenGl_Driver may have created or replaced it
// during the loan.
void IDC::ReleaseDuplicate(IDC& otro) {
  otro.openGL = openGL;
  otro.openGLActive = openGLActive;
  otro.openGLMirror = openGLMirror;
  openGL = nullptr;
  image = nullptr;
  rasterizer = nullptr;
  lender = nullptr;
  OlvidaPen();
}

void IDC::Swap(IDC& otro, bool tomaTamanyo, bool swapOpenGL) {
  RestoreAll();
  otro.RestoreAll();
  if (swapOpenGL) std::swap(openGL, otro.openGL);
  std::swap(openGLActive, otro.openGLActive);
  std::swap(openGLMirror, otro.openGLMirror);
  std::swap(paintMode, otro.paintMode);
  std::swap(nativeWindow, otro.nativeWindow);
  // The size is copied from otro, not exchanged: otro keeps its own.
  if (tomaTamanyo) {
    clientWidth = otro.clientWidth;
    clientHeight = otro.clientHeight;
  }
  std::swap(image, otro.image);
  std::swap(rasterizer, otro.rasterizer);
  std::swap(fontScale, otro.fontScale);
  // Each cache described the rasterizer that has just gone to the other context.
  OlvidaPen();
  otro.OlvidaPen();
}

void IDC::BeginPaint(TDibIGrasterizable& bmp) { BeginPaintRasterizer(bmp.rasterizer); }

void IDC::BeginPaintRasterizer(TRasterizerQRB16s* r) {
  // Another rasterizer has another pen, so the next SetPen must go through; going on with the same
  // one keeps the cache.
  if (r != rasterizer) OlvidaPen();
  rasterizer = r;
}

void IDC::EndPaint() {
  // Remembered so that SavePaintDBuffer can still find the picture after painting has ended.
  lastRasterizer = rasterizer;
  rasterizer = nullptr;
}

void IDC::BeginPaintDBuffer(void*, void* window, int modo, bool makeImage) {
  if (makeImage) BeginPaintDib(GetClientRect(), window, modo == 1 ? 32 : -1, modo);
  // Mode and window are kept for BeginOpenGL, which has to come after this call.
  paintMode = modo;
  nativeWindow = window;
}

void IDC::EndPaintDBuffer(const TRectIG*) {
  if (openGL && modo_idc_opengl == 1) {
    // An active OpenGL frame is finished here and the raster target is not touched.
    if (openGLActive) {
      openGL->FinPaint();
      openGLActive = false;
      return;
    }
    openGL->Detach();
  }
  EndPaint();
  Fin_SelectClipRgn();
  EndPaint();
}

bool IDC::BeginPaintDib(const TRectIG& area, void*, int, int) {
  if (!image) image = new TImagenIG;
  image->rect = area;
  if (!image->dib.Crea(area.Width(), area.Height())) {
    BorraImagen();
    return false;
  }
  BeginPaintRasterizer(image->Rasterizer());
  return true;
}

bool IDC::EndPaintDib(TDibIG& out, bool) {
  if (!image) return false;
  // The order matters: painting ends, the pixels are copied out, and only then is the image that
  // owns them deleted.
  EndPaint();
  bool ok = SavePaintDBuffer(out, false);
  BorraImagen();
  return ok;
}

bool IDC::EndPaintDib(IDC&, const TRectIG&) {
  if (image) {
    EndPaint();
    BorraImagen();
  }
  return false;
}

bool IDC::SavePaintDBuffer(TDibIG& out, bool to24) {
  if (openGL && modo_idc_opengl == 1) return openGL->Exporta_Dib(out);
  // The picture comes from the current target, else from the image, else from the target last
  // painted.
  TRasterizerQRB16s* r = rasterizer;
  if (!r && image) r = image->Rasterizer();
  if (!r) r = lastRasterizer;
  if (!r || !r->bits || r->width <= 0 || r->height <= 0) return false;
  int w = r->width, h = r->height;
  // A raster whose rows were rounded up holds columns past the drawing area: not the picture.
  if (clientWidth >= 1 && clientWidth < w) w = (int)clientWidth;
  if (clientHeight >= 1 && clientHeight < h) h = (int)clientHeight;
  if (!out.Crea(w, -h, to24 ? 24 : 32, 0, nullptr, false)) return false;
  uint8_t* dst = out.GetBits();
  const int linea = out.LineSizeBytes();
  for (int y = 0; y < h; y++) {
    // stride counts pixels and linea counts bytes, so each row address is worked out in its own
    // unit.
    const uint32_t* src = r->bits + (int64_t)y * r->stride;
    uint8_t* d = dst + (int64_t)y * linea;
    if (!to24) {
      std::memcpy(d, src, sizeof(uint32_t) * (size_t)w);
      continue;
    }
    for (int x = 0; x < w; x++, d += 3) {
      // The top byte is dropped: the pixel 0x00112233 is written as 33, 22, 11.
      d[0] = (uint8_t)src[x];
      d[1] = (uint8_t)(src[x] >> 8);
      d[2] = (uint8_t)(src[x] >> 16);
    }
  }
  return true;
}

bool IDC::BeginOpenGL(const char* nombre, DString& error) {
  // paintMode comes from BeginPaintDBuffer; other modes have no OpenGL driver.
  if (paintMode < 2 || paintMode > 4) {
    error = "OpenGL-IDC config error";
    return false;
  }
  return Crea_OpenGl_Driver(paintMode, nativeWindow, nombre, error);
}

bool IDC::Crea_OpenGl_Driver(int tipo, void* ventana, const char* nombre, DString& error) {
  if (tipo == 4)
    modo_idc_opengl = 3;
  else if (tipo == 3)
    modo_idc_opengl = 1;
  else if (tipo == 2)
    modo_idc_opengl = 2;
  const TRectIG rc = GetClientRect();
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  IDCOpenGL* reemplazado = nullptr;
  bool ok = true;
  // A driver that exists is kept and at most resized. It is replaced in mode 2 when it has an hdc,
  // and in mode 1 when it belongs to another window.
  bool reusa = openGL != nullptr;
  if (openGL && modo_idc_opengl == 2 && openGL->hdc) reusa = false;
  if (openGL && modo_idc_opengl == 1 && openGL->ventana != ventana) reusa = false;
  if (reusa) {
    if (openGL->rect.right - openGL->rect.left != w || openGL->rect.bottom - openGL->rect.top != h) {
      openGL->Cambia_Tamanyo(w, h);
      openGL->Pop2Matrix();
      openGL->SetMatrix_IdentityPant(false);
    }
  } else {
    // The old driver stays alive while the new one is set up and is deleted afterwards.
    reemplazado = openGL;
    openGL = new IDCOpenGL;
    openGLMirror = false;
    const TRectIG r(0, 0, w, h);
    if (modo_idc_opengl == 2 || modo_idc_opengl == 3)
      ok = openGL->SetDC(modo_idc_opengl == 2 ? 16 : -1, 0, TColoresIG::Black, r, 1024, error, 2, modo_idc_opengl,
                         nombre);
    else
      ok = openGL->SetWindow(ventana, 0, TColoresIG::Black, r, 1024, error, nombre);
    if (ok) {
      openGL->SetDepthTest(false);
      openGL->SetMatrix_IdentityPant(false);
    } else if (error.Es_Null() || !*error.c_str()) {
      // Used only when the driver gave no message of its own.
      error = "OpenGL: off-screen surfaces are not supported";
    }
    openGLActive = false;
  }
  delete reemplazado;
  if (openGL && ok) openGL->IniPaint();
  return ok;
}

void IDC::SwapOpenGL_To_Rasterizer() {
  if (openGL && modo_idc_opengl == 3) openGL->Exporta_hBitmap(image);
}

void IDC::Flush() {
  if (OpenGLActivo()) openGL->Flush();
}

// ---- Surface ----

TRectIG IDC::GetClientRect() const {
  // Until a client width is set, the size of the raster stands for the size of the surface.
  if (rasterizer && clientWidth < 1) return TRectIG(0, 0, rasterizer->width, rasterizer->height);
  return TRectIG(0, 0, (int)clientWidth, (int)clientHeight);
}

bool IDC::Punto_Visible(const TPointIG& p, int margen) const {
  // The margin widens the surface on each side: x = -5 with a margin of 10 counts as visible, and
  // so does a point exactly on the limit.
  return !((float)(p.x + margen) < 0 || (float)(p.y + margen) < 0 || (float)(p.x - margen) > clientWidth ||
           (float)(p.y - margen) > clientHeight);
}

int IDC::GetStencilMode() const { return rasterizer ? rasterizer->stencilMode : 0; }

bool IDC::SetStencilMode(int m) { return rasterizer ? rasterizer->SetStencilMode(m) : false; }

bool IDC::SetHalftoneMode(bool on) {
  if (!rasterizer) return false;
  rasterizer->bilinearAllowed = on;
  return true;
}

// The buffer is shared by this context's calls: the pointer holds until a larger request or
// Cerrar.
TPointIG* IDC::SetBufferPoints(int n) { return Crece(pointBuffer, pointCapacity, n, TPointIG(0, 0)); }

uint8_t* IDC::SetBufferAuxW(int n) {
  if (auxBuffer && auxBufferSize >= n) return auxBuffer;
  delete[] auxBuffer;
  auxBufferSize = std::max(n, 0) + 10;
  // Unlike the other two buffers, this one is not given initial values.
  auxBuffer = new uint8_t[auxBufferSize];
  return auxBuffer;
}

vector3D* IDC::SetBufferPointsW(int n) { return Crece(vectorBuffer, vectorCapacity, n, vector3D(-1, -1, -1)); }

// ---- Attributes ----

void IDC::SetPen(TColorIG color, int ancho, int estilo) {
  penColor = color;
  if (OpenGLActivo()) {
    openGL->SetColor(color);
    openGL->LineWidth((float)ancho);
    return;
  }
  // Styles 6 to 999 are patterns that Polyline builds from several strokes, so the pen itself
  // stays solid: style 9 gives specialStyle 9 and base 0. On a rasterizer, style 8 is passed on as
  // a line style instead.
  specialStyle = estilo >= 6 && estilo <= 999 ? estilo : 0;
  int base = specialStyle ? 0 : estilo;
  if (rasterizer && estilo == 8) {
    specialStyle = 0;
    base = 8;
  }
  // An unchanged pen costs nothing. Code that alters the rasterizer's pen directly has to spoil
  // one of these values, usually with -1, or the next SetPen would be skipped here.
  if ((int)color.color == penColorCache && ancho == penWidthCache && base == penStyleCache) return;
  if (rasterizer) {
    penColorCache = (int)color.color;
    penWidthCache = ancho;
    penStyleCache = base;
    rasterizer->SetPenColor(color);
    rasterizer->SetLineWidth(ancho);
    rasterizer->SetLineStyle(base);
  } else if (toolkitDC) {
    wxColour c(color.Rojo(), color.Verde(), color.Azul());
    toolkitDC->SetPen(wxPen(c, ancho, EstiloToolkit(base)));
  }
}

void IDC::SetPen(const TPenIG& pen, int) {
  if (OpenGLActivo() || rasterizer) SetPen(pen.color, pen.width, pen.style);
}

void IDC::RestorePen() {
  if (!rasterizer) return;
  rasterizer->SetLineStyle(0);
  penStyleCache = 0;
}

void IDC::SetBrush(TColorIG color, int) {
  if (OpenGLActivo()) {
    brushColor = color;
    // The driver's colour is the one SetPen sets too, so whichever of the two is called last
    // decides.
    openGL->SetColor(color);
  } else if (rasterizer) {
    rasterizer->SetBrushColor(color);
    rasterizer->brushStyle = 1;
    brushColor = color;
  }
}

void IDC::SetBrush(const TBrushIG& brocha, int) {
  if (!rasterizer) return;
  rasterizer->SetBrushColor(brocha.color);
  rasterizer->brushStyle = (uint8_t)CodigoBrochaRaster(brocha.style);
}

void IDC::SetHatchBrush(TColorIG color, int estiloRelleno) {
  if (!rasterizer) return;
  rasterizer->SetBrushColor(color);
  rasterizer->brushStyle = (uint8_t)CodigoBrochaRaster(estiloRelleno);
  brushColor = color;
}

void IDC::RestoreBrush() {
  if (rasterizer) rasterizer->brushStyle = 1;
}

void IDC::SetBrushOrg(const TPointIG& p) {
  if (rasterizer) rasterizer->SetBrushOrg(p);
}

void IDC::SetBkColor(TColorIG color) {
  if (rasterizer) rasterizer->SetBkColor(color);
  if (HayFontCallbacks()) bkColor = color;
}

int IDC::SetBkMode(int modo) {
  // Mode 4 is transparent; any other value fills the background behind texts.
  if (rasterizer) rasterizer->transparentBk = modo == 4;
  if (HayFontCallbacks()) opaqueText = modo != 4;
  return 0;
}

void IDC::SetBkColor_from_Brush() {
  if (rasterizer) rasterizer->transparentBk = false;
  if (HayFontCallbacks()) opaqueText = true;
  SetBkColor(brushColor);
}

void IDC::SelectClipRect(const TRectIG& r) {
  if (OpenGLActivo()) {
    TRectIGd d;
    d.left = r.left;
    d.right = r.right;
    // TRectIGd keeps the larger y in top, so the screen's bottom goes there.
    d.top = r.bottom;
    d.bottom = r.top;
    openGL->SetClipRectXY(d);
    return;
  }
  if (rasterizer) rasterizer->SelectClipRect(r);
}

void IDC::Fin_SelectClipRgn() {
  if (OpenGLActivo()) {
    openGL->CancelClipRectXY();
    return;
  }
  if (rasterizer) rasterizer->Fin_SelectClipRect();
}

// ---- Lines ----

bool IDC::MoveTo(const TPointIG& p) {
  if (!OpenGLActivo() && !rasterizer && !toolkitDC) return false;
  position = p;
  return true;
}

bool IDC::MoveTo(const vector2D& v) { return MoveTo(TPointIG(v)); }

// Draws from the current position and moves it to p; with no target it answers 0 and the position
// stays.
int IDC::LineTo(const TPointIG& p) {
  if (OpenGLActivo()) {
    openGL->Line(vector3D(position.x, position.y, 0), vector3D(p.x, p.y, 0));
  } else if (rasterizer) {
    rasterizer->Line(position, p, 0);
  } else if (toolkitDC) {
    toolkitDC->DrawLine(position.x, position.y, p.x, p.y);
  } else {
    return 0;
  }
  position = p;
  return 1;
}

void IDC::Line(const TPointIG& a, const TPointIG& b, int modo) {
  if (OpenGLActivo()) {
    openGL->Line(vector3D(a.x, a.y, 0), vector3D(b.x, b.y, 0));
    position = b;
  } else if (rasterizer) {
    rasterizer->Line(a, b, modo);
    position = b;
  } else if (toolkitDC) {
    toolkitDC->DrawLine(a.x, a.y, b.x, b.y);
  }
}

void IDC::Line(const vector2D& a, const vector2D& b) {
  if (rasterizer) Line(TPointIG(a), TPointIG(b), 0);
}

void IDC::LineTo16(const TPointIG& p) {
  Line(vector2D(position16x, position16y), vector2D(p.x, p.y));
  position16x = p.x;
  position16y = p.y;
}

void IDC::Polyline16(const TPointIG* pts, int n) {
  if (n <= 0 || !pts) return;
  if (rasterizer) {
    rasterizer->SetLineWidth(1);
    rasterizer->SetLineStyle(rasterizer->lineStyle);
    // The width was changed without SetPen; -1 makes the next call go through even for the same
    // pen.
    penWidthCache = -1;
    rasterizer->Polyline(pts, n, false, nullptr);
  }
  // Left at the last point, so LineTo16 can continue the line.
  MoveTo16(pts[n - 1]);
}

void IDC::Cruz(const TPointIG& p, int r) {
  Line(TPointIG(p.x - r, p.y), TPointIG(p.x + r, p.y), 0);
  Line(TPointIG(p.x, p.y + r), TPointIG(p.x, p.y - r), 0);
}

void IDC::LineAlpha(int x1, int y1, int x2, int y2, int alpha) {
  if (rasterizer) rasterizer->LineAlpha(TPointIG(x1, y1), TPointIG(x2, y2), alpha);
}

// Draws one stroke with the pen as it stands; the special styles are Polyline's work, which calls
// this for each stroke.
bool IDC::PolylineDIR(const TPointIG* pts, int n, const TColorIG* colores, bool antialias) {
  if (OpenGLActivo()) {
    if (n <= 0 || !pts) return true;
    vector3D* v = SetBufferPointsW(n);
    for (int i = 0; i < n; i++) v[i] = vector3D(pts[i].x, pts[i].y, 0);
    openGL->Polyline(v, n);
    return true;
  }
  if (n <= 0 || !pts || !rasterizer) return false;
  if (colores) {
    rasterizer->SetPenColor(colores[0]);
    rasterizer->Polyline(pts, n, false, colores);
    // The rasterizer's pen ends in the last colour: the next SetPen must go through.
    penColorCache = -1;
  } else if (antialias) {
    rasterizer->PolylineAA(pts, n, false);
  } else {
    rasterizer->Polyline(pts, n, false, nullptr);
  }
  return true;
}

// Styles above 5 are drawn in layers. Styles 9 and 11 are a thin axis with marks; 6, 7, 8 and 10
// are a wide line in the pen colour with a narrower one in the brush colour over it, and 8 and 10
// add marks. Everything else is a single stroke.
bool IDC::Polyline(const TPointIG* pts, int n, const TColorIG* colores, int w, bool antialias) {
  if (n < 2 || !pts) return false;
  const int s = specialStyle;
  if (s > 5) {
    // Width of the marks: with w = 12 it is 8 for style 8 and 3 for the others.
    const int t = s == 8 ? (int)(w / 1.5) : w / 4;
    const TColorIG pluma = penColor;
    if (s == 9 || s == 11) {
      penColorCache = -1;
      SetPen(pluma, w / 3, 0);
      bool r = PolylineDIR(pts, n, nullptr, antialias);
      Pinta_Traves(pts, n, s, w, t);
      penColor = pluma;
      specialStyle = s;
      return r;
    }
    // At a width of 2 or less there is no room for an inner line, and the road is drawn as one
    // stroke.
    if ((s == 6 || s == 7 || s == 8 || s == 10) && w > 2) {
      PolylineDIR(pts, n, nullptr, antialias);
      // What is left uncovered forms the borders. With w = 10 the inner width is 7 for style 6, 2
      // for style 7 and 5 for the rest; with w = 4 style 6 gives 2.
      const int interior = s == 6 ? std::max(w / 2, w - 3) : s == 7 ? w / 4 : w / 2;
      SetPen(brushColor, interior, 0);
      bool r = PolylineDIR(pts, n, nullptr, antialias);
      if (s == 8 || s == 10) {
        penColor = pluma;
        Pinta_Traves(pts, n, s, w, t);
      }
      // SetPen cleared the style; without this the next Polyline with the same pen would come out
      // plain.
      specialStyle = s;
      return r;
    }
  }
  if (!colores || rasterizer) return PolylineDIR(pts, n, colores, antialias);
  MoveTo(pts[0]);
  int r = 0;
  // Without a rasterizer the colours are applied segment by segment: the one that ends at point i
  // takes colores[i], so colores[0] is not used.
  for (int i = 1; i < n; i++) {
    SetPen(colores[i], w, 0);
    r = LineTo(pts[i]);
  }
  return r != 0;
}

void IDC::Pinta_Traves(const TPointIG* pts, int n, int estilo, int w, int t) {
  const TColorIG pluma = penColor;
  for (int i = 0; i + 1 < n; i++) {
    const TPointIG p = pts[i], q = pts[i + 1];
    const double dx = (double)q.x - p.x, dy = (double)q.y - p.y;
    const int S = std::max(20, w);
    // Segments within S in both directions get no marks. Those that pass are longer than S, so m
    // is at least 1 and the divisions below are defined.
    if (std::abs(dx) <= S && std::abs(dy) <= S) continue;
    const double L = std::sqrt(dx * dx + dy * dy);
    // A segment of 250 with S = 20 is split into 12 steps of about 20.8; the limit of 100
    // stretches the steps on very long ones.
    const int m = std::min((int)(L / S), 100);
    // (sx, sy) is one step along the segment and (lx, ly) a perpendicular of length w, so a full
    // crossing measures 2w and the one-sided marks of style 11 measure w.
    const double sx = dx / m, sy = dy / m, lx = dy * w / L, ly = -dx * w / L;
    SetPen(pluma, t, 0);
    auto en = [&](int j, double ox, double oy) { return TPointIG((int)(p.x + j * sx + ox), (int)(p.y + j * sy + oy)); };
    for (int j = 0; j < m; j++) {
      if (estilo == 8) {
        // Drawing only at odd j leaves every second step empty, which makes a dashed line.
        if (j & 1) Line(en(j - 1, 0, 0), en(j, 0, 0), 0);
      } else if (estilo == 11) {
        Line(en(j, 0, 0), en(j, -lx, -ly), 0);
      } else {
        Line(en(j, lx, ly), en(j, -lx, -ly), 0);
      }
    }
  }
}

void IDC::PolyPolyline(const TPointIG* pts, const int* cuentas, int k) {
  if (!pts || !cuentas) return;
  // The lines follow each other in pts, and s is where the current one starts: counts of 3 and 4
  // start at 0 and 3.
  for (int i = 0, s = 0; i < k; s += cuentas[i], i++) Polyline(pts + s, cuentas[i], nullptr, 1, false);
}

void IDC::LineTrapezoid(const TPointIG& a, int wa, const TPointIG& b, int wb, bool antialias) {
  if (rasterizer) {
    rasterizer->LineaTrapz(a, wa, b, wb, 65536, antialias);
    penWidthCache = -1;
    return;
  }
  const TPointIG ab[2] = {a, b};
  // Without a rasterizer the taper is imitated with three lines of width wa: the axis and one from
  // a to each side of b. Widths 4 and 10 put the side ends 3 pixels from b.
  Polyline(ab, 2, nullptr, wa, antialias);
  // Equal points have no direction in which to open the sides.
  if (a == b) return;
  const double t = std::atan2((double)b.y - a.y, (double)b.x - a.x) + M_PI / 2;
  const int d = (wb - wa) / 2;
  const TPointIG b1((int)(b.x + std::cos(t) * d), (int)(b.y + std::sin(t) * d));
  const TPointIG b2((int)(b.x - std::cos(t) * d), (int)(b.y - std::sin(t) * d));
  const TPointIG l1[2] = {a, b1}, l2[2] = {a, b2};
  Polyline(l1, 2, nullptr, wa, antialias);
  Polyline(l2, 2, nullptr, wa, antialias);
}

void IDC::PolylineTrapz(const TPointIG* pts, const int* anchos, int n, bool antialias, int modo) {
  if (!pts || !anchos || n <= 0) return;
  if (rasterizer) {
    rasterizer->PolylineTrapz(pts, anchos, n, modo, antialias);
    // The widths changed under the pen cache.
    penWidthCache = -1;
    return;
  }
  for (int i = 1; i < n; i++) LineTrapezoid(pts[i - 1], anchos[i - 1], pts[i], anchos[i], antialias);
}

// ---- Shapes ----

void IDC::RectanguloGL(const TRectIG& r) {
  // The corners go round the rectangle, as the fan needs, with z = 0. Coordinates are stored in 16
  // bits and must fit them.
  const int16_t v[12] = {(int16_t)r.left,  (int16_t)r.top,    0, (int16_t)r.right, (int16_t)r.top,    0,
                         (int16_t)r.right, (int16_t)r.bottom, 0, (int16_t)r.left,  (int16_t)r.bottom, 0};
  openGL->DrawElements_sh(v, 4, 6 /* GL_TRIANGLE_FAN */);
}

void IDC::Rectangle(const TRectIG& r) {
  if (OpenGLActivo()) {
    RectanguloGL(r);
    return;
  }
  if (rasterizer)
    rasterizer->Rectangle(r);
  else if (toolkitDC)
    toolkitDC->DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void IDC::Rectangle_Vacio(const TRectIG& r) {
  MoveTo(r.left, r.top);
  LineTo(r.right, r.top);
  LineTo(r.right, r.bottom);
  LineTo(r.left, r.bottom);
  LineTo(r.left, r.top);
}

void IDC::RectangleA(const TRectIG& r, int alpha) {
  if (OpenGLActivo()) {
    openGL->SetBlend(true);
    // The alpha goes in the top byte of the colour handed to the driver; brushColor itself is not
    // changed.
    openGL->SetColor(TColorIG((brushColor.color & 0xFFFFFF) | (uint32_t)(alpha & 0xFF) << 24));
    RectanguloGL(r);
    openGL->SetBlend(false);
    return;
  }
  if (rasterizer) rasterizer->RectangleA(r, alpha);
}

void IDC::Rectangle_Arrodonit(const TRectIG& r, int radio) {
  if (rasterizer) rasterizer->Rectangle_Arrodonit(r, radio);
}

void IDC::Rectangle_Arrodonit_Vacio(const TRectIG& r, int radio) {
  if (OpenGLActivo()) Rectangle_Vacio(r);
  if (rasterizer) rasterizer->Rectangle_Arrodonit_Vacio(r, radio);
}

bool IDC::Elipse(const TRectIG& r, int) {
  if (!rasterizer) return false;
  rasterizer->EllipseSolid(TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2), (r.right - r.left) / 2,
                           (r.bottom - r.top) / 2, true);
  return true;
}

void IDC::Circle(const TPointIG& c, float r) {
  if (OpenGLActivo()) {
    const int n = SetBufferPointsCircle(c, (int)r);
    PolylineDIR(pointBuffer, n, nullptr, false);
    return;
  }
  if (rasterizer) rasterizer->Circle(c, (int)r);
}

void IDC::CircleSolid(const TPointIG& c, float r) {
  if (r <= 1) return;
  if (OpenGLActivo()) {
    const int n = SetBufferPointsCircle(c, (int)r);
    // The points can be read from pointBuffer while Polygon runs, because it converts them into
    // the other buffer, vectorBuffer.
    Polygon(pointBuffer, n, false);
    return;
  }
  if (rasterizer) rasterizer->CircleSolid(c, (int)r);
}

int IDC::SetBufferPointsCircle(const TPointIG& c, int r) {
  // More sides for larger circles, so the corners do not show. The last point repeats the first
  // and closes the line: a radius of 10 gives 16 sides and 17 points.
  const int n = r < 16 ? 16 : r <= 300 ? 32 : r <= 600 ? 128 : 256;
  TPointIG* p = SetBufferPoints(n + 1);
  for (int i = 0; i <= n; i++) {
    const double a = i * 2 * M_PI / n;
    p[i] = TPointIG(c.x + (int)(std::cos(a) * r), c.y + (int)(std::sin(a) * r));
  }
  return n + 1;
}

bool IDC::Polygon(const TPointIG* pts, int n, bool antialias) {
  if (OpenGLActivo()) {
    // With nothing to draw the answer is still true.
    if (n <= 0 || !pts) return true;
    vector3D* v = SetBufferPointsW(n);
    for (int i = 0; i < n; i++) v[i] = vector3D(pts[i].x, pts[i].y, 0);
    openGL->Polygon(v, n, nullptr, 2);
    return true;
  }
  if (rasterizer && usar_poligonos_qrb) {
    if (antialias) return rasterizer->PolygonAA(pts, n, rasterizer->brushPixel);
    return rasterizer->PolygonY(pts, n, rasterizer->brushPixel, false, 0) != 0;
  }
  return true;
}

void IDC::PolyPolygon(const TPointIG* pts, const int* cuentas, int k) {
  if (!pts || !cuentas) return;
  if (OpenGLActivo()) {
    // Holes stay holes and the brush is left as it was.
    openGL->PolyPolygon(pts, cuentas, k);
    return;
  }
  if (rasterizer && usar_poligonos_qrb) {
    rasterizer->PolyPolygonY(pts, cuentas, k, rasterizer->brushPixel, 255);
    return;
  }
  for (int i = 0, s = 0; i < k; s += cuentas[i], i++) {
    Polygon(pts + s, cuentas[i], false);
    SetBrush(TColoresIG::White);
  }
}

void IDC::AlphaBlend_Polygon_i(const TPointIG* pts, int n, int alpha) {
  // The alpha loses its three low bits: 255 is passed as 248 and 100 as 96.
  if (rasterizer && usar_poligonos_qrb) rasterizer->PolygonY(pts, n, rasterizer->brushPixel, false, alpha & 0xF8);
}

void IDC::AlphaBlend_PolyPolygon_i(const TPointIG* pts, const int* cuentas, int k, int alpha) {
  if (rasterizer && usar_poligonos_qrb) rasterizer->PolyPolygonY(pts, cuentas, k, rasterizer->brushPixel, alpha);
}

void IDC::Clear(TColorIG color) {
  if (OpenGLActivo()) {
    openGL->SetClearColor(color);
    return;
  }
  if (rasterizer) {
    rasterizer->Clear(color);
    return;
  }
  // With neither OpenGL nor a rasterizer, clearing is a filled rectangle, and the pen and brush
  // keep this colour afterwards.
  SetBrush(color);
  SetPen(color, 1, 0);
  Rectangle(TRectIG(0, 0, (int)clientWidth, (int)clientHeight));
}

void IDC::Borra_Fondo(TColorIG color) {
  SetBrush(color);
  SetPen(color, 1, 0);
  Rectangle(GetClientRect());
}

TColorIG IDC::GetPixel(const TPointIG& p) const { return rasterizer ? rasterizer->GetPixel(p) : TColorIG(0); }

void IDC::SetPixel(int x, int y, TColorIG color) {
  if (OpenGLActivo()) {
    openGL->SetPixel(x, y, color);
    return;
  }
  if (rasterizer) rasterizer->SetPixel(TPointIG(x, y), PixelDeColor(color));
}

void IDC::SetPixel(int x, int y, TColorIG color, int alpha) {
  if (OpenGLActivo()) {
    openGL->SetPixelA(x, y, color, alpha);
    return;
  }
  if (rasterizer) rasterizer->SetPixelAlpha(TPointIG(x, y), PixelDeColor(color), (uint8_t)alpha);
}

// ---- Arrows and gradients ----

void IDC::Flecha(const TPointIG& from, const TPointIG& to, int size, int, bool filled, int modo, int stem,
                 float angle) {
  if (modo == 0) Line(from, to, 0);
  const float dx = (float)(to.x - from.x), dy = (float)(to.y - from.y);
  // Equal points give no direction for the head, so none is drawn.
  if (dx == 0 && dy == 0) return;
  const float a = std::atan2(dy, dx), ca = std::cos(a), sa = std::sin(a);
  float tx = (float)to.x, ty = (float)to.y;
  if (modo != 0) {
    // Moves the tip back from to. In mode 1 a length of 100 and a size of 20 give 40: the head
    // lies between 40 and 60, in the middle. In the other modes the tip goes half a size beyond
    // to, which centres the head on it.
    const float o = modo == 1 ? (std::sqrt(dx * dx + dy * dy) - size) / 2 : (float)(-(size / 2));
    tx -= o * ca;
    ty -= o * sa;
    if (stem > 0) {
      const float l = std::min(o, (float)(stem + size));
      Line(TPointIG((int)tx, (int)ty), TPointIG((int)(tx - l * ca), (int)(ty - l * sa)), 0);
    }
  }
  const TPointIG T((int)tx, (int)ty);
  // The two back corners lie size behind the tip, turned by angle, in radians, to either side; the
  // 0.25 of DobleFlecha is about 14 degrees.
  const TPointIG c1((int)(tx - size * std::cos(a + angle)), (int)(ty - size * std::sin(a + angle)));
  const TPointIG c2((int)(tx - size * std::cos(a - angle)), (int)(ty - size * std::sin(a - angle)));
  if (filled) {
    const TPointIG p[3] = {T, c1, c2};
    Polygon(p, 3, false);
  } else {
    MoveTo(T);
    LineTo(c1);
    MoveTo(T);
    LineTo(c2);
  }
}

void IDC::DobleFlecha(const TPointIG& from, const TPointIG& to, int size, int extra, bool filled) {
  Flecha(from, to, size, extra, filled, 0, -1, 0.25f);
  Flecha(to, from, size, extra, filled, 0, -1, 0.25f);
}

void IDC::RectangleGradient(const TRectIG& r, bool vertical, TColorIG c1, TColorIG c2) {
  if (OpenGLActivo()) {
    const int16_t v[12] = {(int16_t)r.left,  (int16_t)r.top,    0, (int16_t)r.right, (int16_t)r.top,    0,
                           (int16_t)r.right, (int16_t)r.bottom, 0, (int16_t)r.left,  (int16_t)r.bottom, 0};
    // In the order of the vertices, from the top left round to the bottom left; the driver blends
    // between them.
    const TColorIG esquinas[4] = {c1, vertical ? c1 : c2, c2, vertical ? c2 : c1};
    uint8_t col[16];
    for (int i = 0; i < 4; i++) {
      col[i * 4] = (uint8_t)esquinas[i].Rojo();
      col[i * 4 + 1] = (uint8_t)esquinas[i].Verde();
      col[i * 4 + 2] = (uint8_t)esquinas[i].Azul();
      col[i * 4 + 3] = 255;
    }
    openGL->DrawElementsV_c(v, 0x1402 /* GL_SHORT */, col, 4, 6 /* GL_TRIANGLE_FAN */);
    return;
  }
  if (rasterizer) {
    rasterizer->RectangleGradient(r, vertical, c1, c2);
    return;
  }
  const int h = r.bottom - r.top;
  for (int i = 0; i < h; i++) {
    // t stops one step short of 1: over 4 rows, a channel going from 0 to 200 takes 0, 50, 100 and
    // 150.
    const float t = (float)i / h;
    auto canal = [t](int a, int b) { return (uint32_t)(int)(a * (1 - t) + b * t); };
    const TColorIG c(canal(c1.Rojo(), c2.Rojo()) | canal(c1.Verde(), c2.Verde()) << 8 |
                     canal(c1.Azul(), c2.Azul()) << 16);
    SetPen(c, 1, 0);
    Line(TPointIG(r.left, r.top + i), TPointIG(r.right, r.top + i), 0);
  }
}

// ---- Text ----

void IDC::SetFontFunctionCallbacks(TFuncPintaTexto pinta, TFuncExtensionTexto mide, TFuncOtraTexto, void* data) {
  f1_fonts = pinta;
  f2_fonts_GetTextExtent = mide;
  data_fonts = data;
}

bool IDC::HayFontCallbacks() { return f1_fonts || f2_fonts_GetTextExtent; }

void* IDC::FontCallbacksData() { return data_fonts; }

void IDC::SetFont(const char*, int tamanyo, int, int, int, int, bool, bool, float orientacion) {
  // Only size and orientation are taken here. The face is cleared so that one left by an earlier
  // font description does not go on being used.
  Olvida_Cara();
  estado_texto.f1_fontSize = tamanyo;
  estado_texto.f1_fontOrientation = (int)orientacion;
}

void IDC::SetFont(const LOGFONT& f, bool) {
  Olvida_Cara();
  estado_texto.f1_fontSize = f.lfHeight;
  // Of all orientations only 900 is recognised; it becomes -90, the value that TextOut tests for.
  estado_texto.f1_fontOrientation = f.lfOrientation == 900 ? -90 : 0;
}

void IDC::SetFont(const TFontIG& f) {
  // The height is multiplied by the context's scale, which the other SetFont versions do not do:
  // 16 at scale 2 gives 32. The orientation is left as it was.
  estado_texto.f1_fontSize = fontScale * f.logfont.lfHeight;
  // A face name longer than 63 characters is cut.
  std::strncpy(estado_texto.cara, f.logfont.lfFaceName, sizeof(estado_texto.cara) - 1);
  estado_texto.cara[sizeof(estado_texto.cara) - 1] = 0;
  // Descriptions made here mark bold as 33; others give the usual 600 and up.
  const int peso = f.logfont.lfWeight;
  estado_texto.negrita = peso == 33 || peso >= 600;
}

void IDC::SetFontStock(int id) {
  Olvida_Cara();
  const TFontIG* f = nullptr;
  switch (id) {
    case 1: f = &fuentes_propias.FontUltaLittle; break;
    case 2: f = &fuentes_propias.FontLittle; break;
    case 3: f = &fuentes_propias.FontMedium; break;
    default: f = id >= 10 ? GetStockFont(id) : nullptr; break;
  }
  // An id that is not found keeps the current size, although the face has already been cleared.
  if (f) estado_texto.f1_fontSize = fontScale * f->logfont.lfHeight;
}

void IDC::SetTextColor(TColorIG color) {
  if (OpenGLActivo()) openGL->colorTexto = color;
  if (HayFontCallbacks()) textColor = color;
}

int IDC::SetTextAlign(int codigo) {
  if (OpenGLActivo()) openGL->SetTextAlign(codigo);
  estado_texto.f1_fontAlign = codigo;
  // The answer is 0 and not the previous alignment; a caller that wants to restore it must read
  // TextAlign first.
  return 0;
}

int IDC::TextAlign() { return estado_texto.f1_fontAlign; }
int IDC::FontSize() { return estado_texto.f1_fontSize; }
// Points into the calling thread's own state, so the text changes with the next font set on that
// thread.
const char* Cara_Fuente_IDC() { return estado_texto.cara; }
bool Negrita_Fuente_IDC() { return estado_texto.negrita; }
int IDC::FontOrientation() { return estado_texto.f1_fontOrientation; }
void IDC::SetFontSize(int tamanyo) { estado_texto.f1_fontSize = tamanyo; }

TSizeIG IDC::GetTextExtent(const char* texto, int longitud, int) {
  if (!texto) return TSizeIG(0, 0);
  // A negative length means up to the terminator.
  if (longitud < 0) longitud = (int)std::strlen(texto);
  if (OpenGLActivo()) return openGL->GetTextExtent(texto, longitud);
  TSizeIG s(0, 0);
  if (f2_fonts_GetTextExtent) {
    s = f2_fonts_GetTextExtent(data_fonts, texto, longitud, estado_texto.f1_fontSize,
                               estado_texto.f1_fontOrientation);
    if (s.cx >= 0) return s;
  }
  return s;
}

// Accepts a rectangle only if it meets none of those already placed, and then notes it, so the
// text drawn first wins. Each call goes through the whole list, whose size is limited by the check
// on 5000.
bool IDC::InsertLabel(const TRectIG& r) {
  if (labels.Numero() > 5000) return false;
  for (int i = 0; i < labels.Numero(); i++)
    if (Intersectan(labels[i], r)) return false;
  labels.Anyade(r);
  return true;
}

void IDC::TextOut(int x, int y, const char* texto, int codepage) {
  if (!texto || !*texto) return;
  const TSizeIG s = GetTextExtent(texto, -1, codepage);
  // The rectangle the text really takes: shifted by the alignment, turned for upward text.
  TRectIG r(x, y, x + s.cx, y + s.cy);
  if (estado_texto.f1_fontAlign == 2)
    r.Offset(-s.cx, 0);
  else if (estado_texto.f1_fontAlign == 6)
    r.Offset(-(s.cx / 2), 0);
  // Upward text swaps the two sizes and rises from the point: at (100, 200) a text of 40 x 10
  // takes x from 100 to 110 and y from 160 to 200.
  if (estado_texto.f1_fontOrientation == -90) r = TRectIG(r.left, r.top - s.cx, r.left + s.cy, r.top);
  // A text that would overlap an earlier one is not drawn at all.
  if (!InsertLabel(r)) return;
  if (OpenGLActivo()) {
    // The driver gets the point without the shift, because SetTextAlign has already passed it the
    // alignment.
    openGL->Pinta_Texto_3D(vector3D(x, y, 0), texto, false);
    return;
  }
  if (!f1_fonts) return;
  TColorIG fondo = bkColor;
  DString t(texto);
  if (codepage) t.SetCodepage(codepage);
  // A null background pointer stands for transparent text; otherwise it points to a local copy of
  // the colour.
  f1_fonts(data_fonts, *this, textColor, opaqueText ? &fondo : nullptr, t, r, 0, estado_texto.f1_fontSize,
           estado_texto.f1_fontOrientation, -1);
}

// Draws in the caller's rectangle with its format and, unlike TextOut, without the overlap test,
// so the text does not keep later labels away either.
void IDC::DrawTextA(const char* texto, int longitud, TRectIG& r, int formato, int codepage) {
  if (!texto || !*texto || longitud == 0) return;
  if (OpenGLActivo()) {
    openGL->Pinta_Texto_3D(vector3D(r.left, r.top, 0), texto, false);
    return;
  }
  if (!f1_fonts) return;
  TColorIG fondo = bkColor;
  DString t;
  // Copies only the characters asked for, so the callback gets the shortened text.
  t.strncpy(texto, longitud < 0 ? (int)std::strlen(texto) : longitud);
  if (codepage) t.SetCodepage(codepage);
  f1_fonts(data_fonts, *this, textColor, opaqueText ? &fondo : nullptr, t, r, formato, estado_texto.f1_fontSize,
           estado_texto.f1_fontOrientation, longitud);
}

// ---- Stock fonts ----

int IDC::CreateStockFont(const char* nombre, int altura, int escala, bool negrita, float factor) {
  // A scale of 0 or less counts as 1 here and in the comparison below, so such requests find the
  // same font.
  if (escala <= 0) escala = 1;
  if (!nombre) nombre = "";
  // Held from the search to the insertion, so that two threads asking for the same font cannot
  // both add it.
  std::lock_guard<std::mutex> g(candado_fuentes);
  if (!FontsStock) FontsStock = new VectorP<TFontIGStock>(0, 10, true);
  for (int i = 0; i < FontsStock->Numero(); i++) {
    if (!FontsStock->Existe(i)) continue;
    const TFontIGStock& f = (*FontsStock)[i];
    const int e = f.scale <= 0 ? 1 : f.scale;
    // The factor is not compared: a request that differs only in it gets the font already made.
    // The id is the index plus 10, so the first font is 10 and the built-in 1 to 3 stay apart.
    if (f.height == altura && e == escala && f.bold == negrita && std::strcmp(f.name.c_str(), nombre) == 0)
      return i + 10;
  }
  TFontIGStock* f = new TFontIGStock;
  f->Create(nombre, altura, escala, negrita, factor, false);
  f->name = nombre;
  f->height = altura;
  f->bold = negrita;
  return FontsStock->Anyade(*f) + 10;
}

TFontIGStock* IDC::GetStockFont(int id) {
  std::lock_guard<std::mutex> g(candado_fuentes);
  if (!FontsStock || !FontsStock->Existe(id - 10)) return nullptr;
  // Points into the registry, so it must not be used after DeleteGlobals.
  return &(*FontsStock)[id - 10];
}

int IDC::DebugNumberStockFonts() {
  std::lock_guard<std::mutex> g(candado_fuentes);
  return FontsStock ? FontsStock->Numero() : 0;
}

void IDC::DeleteGlobals() {
  std::lock_guard<std::mutex> g(candado_fuentes);
  delete FontsStock;
  // With null here the next CreateStockFont starts a new registry; ids handed out before no longer
  // stand for the same fonts.
  FontsStock = nullptr;
}

void IDC::SetCanvas(TCanvas* canvas) {
  IDC* otro = canvas && contexto_canvas ? contexto_canvas(canvas) : nullptr;
  // A context must not become its own lender, as Cerrar would then take its image and driver for
  // borrowed and not delete them.
  if (otro && otro != this) SetDuplicate(*otro);
}
