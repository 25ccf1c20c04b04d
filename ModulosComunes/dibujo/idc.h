#pragma once
// The device context through which everything is drawn. It keeps pens, brushes, the current
// position and the text colours, and hands each operation to the first back end present:
// the OpenGL driver while it is active, else the bound software rasterizer, else a toolkit
// device context (owner-drawn controls painting straight onto their window), else nothing.
// Glyphs are never rendered here: text goes to the font renderer's callbacks, which also
// measure it; the context owns the placement rule that keeps labels from overprinting.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class wxDC;
class IDC;
class IDCOpenGL;
class TRasterizerQRB16s;
class TDibIGyMask;
class TMatriz3;
class TMatriz3int;
class TCanvas;
class vector2D;
class vector3D;

// Font renderer callbacks: draw (data, context, text colour, background or null, text,
// rectangle, format flags, size, orientation, length) and measure (data, text, length, size,
// orientation; a negative width: cannot measure).
typedef bool (*TFuncPintaTexto)(void* data, IDC& dc, TColorIG color, TColorIG* fondo, DString& texto, TRectIG& r,
                                int formato, int tamanyo, int orientacion, int longitud);
typedef TSizeIG (*TFuncExtensionTexto)(void* data, const char* texto, int longitud, int tamanyo, int orientacion);
typedef bool (*TFuncOtraTexto)(void* data, int, const char*, int, bool, int);

// A bitmap that owns the software rasterizer drawing into its pixels.
class TDibIGrasterizable : public TDibIG {
 public:
  TRasterizerQRB16s* rasterizer = nullptr;

  TDibIGrasterizable() = default;
  ~TDibIGrasterizable() override;
  using TDibIG::Crea;
  // A top-down 32-bit bitmap of w x |h| with the rasterizer bound to it; a bitmap of that
  // size already keeps its pixels. False when the bitmap cannot be made.
  bool Crea(int w, int h);
};

// The off-screen picture of a double buffer or of an exported area: the area and the bitmap
// whose rasterizer draws it.
class TImagenIG {
 public:
  TRectIG rect;
  TDibIGrasterizable dib;
  TRasterizerQRB16s* Rasterizer() const { return dib.rasterizer; }
};

// Options of IDC::StretchDIBits_Adv. flags: 0 a plain stretch; exactly 1 a transparent copy;
// bit 2 the constant opacity alpha; bit 64 the bitmap drawn as a mask in tint.
struct TAdvStetchDIBitsData {
  uint32_t flags = 0;
  TColorIG transparentColor;
  TColorIG tint;
  int32_t alpha = 255;
  TMatriz3* matrix = nullptr;         // source to target
  TMatriz3int* matrixInt = nullptr;  // target pixels back to source pixels
};

class IDC {
 public:
  // Multiplies the height of the fonts selected by SetFont(TFontIG&) and SetFontStock.
  int fontScale = 1;
  // The size of the surface, set by whoever binds the context to one; -1 unknown.
  float clientWidth = -1, clientHeight = -1;

  // Polygons are not filled in software while false.
  static bool usar_poligonos_qrb;
  // The kind of OpenGL driver to make: 1 bound to a window, 2 off-screen of 16-bit depth,
  // 3 off-screen that can be copied into the double buffer.
  static int modo_idc_opengl;

  IDC() = default;
  virtual ~IDC();
  IDC(const IDC&) = delete;
  IDC& operator=(const IDC&) = delete;

  virtual TRectIG GetClientRectV() { return GetClientRect(); }
  virtual bool IsOpenGLRequired() { return false; }

  // ---- Targets ----
  // Back to the start state; a context that borrows another's targets frees none of them.
  void Cerrar();
  // Draws into other's targets from now on; pens, brushes, text colours and labels stay ours.
  void SetDuplicate(IDC& otro);
  void ReleaseDuplicate(IDC& otro);
  // Draws into the targets of a control canvas's context (when that is another context).
  // The form layer, which owns the canvases, tells a canvas's context through the hook.
  void SetCanvas(TCanvas* canvas);
  static void Enlaza_Contexto_Canvas(IDC* (*contexto)(TCanvas* canvas)) { contexto_canvas = contexto; }
  static inline IDC* (*contexto_canvas)(TCanvas* canvas) = nullptr;
  // Exchanges targets with other (back again by a second call); takeSize takes other's size.
  void Swap(IDC& otro, bool tomaTamanyo, bool swapOpenGL);
  // Solid pen and brush on the rasterizer, and no labels placed.
  void RestoreAll();

  void SetToolkitDC(wxDC* dc) { toolkitDC = dc; }
  wxDC* ToolkitDC() const { return toolkitDC; }
  TRasterizerQRB16s* Rasterizer() const { return rasterizer; }
  IDCOpenGL* OpenGL() const { return openGL; }

  void BeginPaint(TDibIGrasterizable& bmp);
  void BeginPaintRasterizer(TRasterizerQRB16s* r);
  // Detaches the rasterizer; the finished picture stays readable through SavePaintDBuffer.
  void EndPaint();
  // mode 1 a 2D double buffer, 2 to 4 the OpenGL kinds; makeImage makes the picture.
  void BeginPaintDBuffer(void* device, void* window, int modo, bool makeImage);
  void EndPaintDBuffer(const TRectIG* r);
  // A 32-bit surface of the area's size, drawn into until EndPaintDib; false when it cannot
  // be made.
  bool BeginPaintDib(const TRectIG& area, void* window, int bits, int modo);
  // Copies the finished picture out and drops the surface; false with no picture.
  bool EndPaintDib(TDibIG& out, bool flag = false);
  bool EndPaintDib(IDC& otro, const TRectIG& r);
  // The picture of the last 2D paint as a top-down bitmap of 32 (or 24) bits; false when no
  // picture is at hand.
  bool SavePaintDBuffer(TDibIG& out, bool to24);
  bool BeginOpenGL(const char* nombre, DString& error);
  // kind 2 to 4 as for BeginPaintDBuffer; makes or reuses the driver and starts its frame.
  bool Crea_OpenGl_Driver(int tipo, void* ventana, const char* nombre, DString& error);
  void SwapOpenGL_To_Rasterizer();
  void Flush();
  // Drawing goes to the OpenGL driver while on (only with a driver).
  void SetOpenGLActivo(bool on) { openGLActive = on && openGL; }
  bool OpenGLActivado() const { return OpenGLActivo(); }
  bool OpenGLMirror() const { return openGLMirror; }
  void SetOpenGLMirror(bool on) { openGLMirror = on; }

  // ---- Surface ----
  TRectIG GetClientRect() const;
  bool Punto_Visible(const TPointIG& p, int margen) const;
  bool FastCliping() const { return OpenGLActivo() || rasterizer; }
  bool AdvRenderizer_Enabled() const { return FastCliping(); }
  static int GetOpenGL_Mode() { return modo_idc_opengl; }
  // The screen's pixels per millimetre; 1 until the window tells it.
  double Get_PPMM() const { return ppmm; }
  double ppmm = 1.0;
  bool IsPrinter() const { return false; }
  bool AlphaBlend_Enabled() const { return false; }
  bool Gradient_Fill_Enabled() const { return false; }
  int GetStencilMode() const;
  bool SetStencilMode(int m);
  bool SetHalftoneMode(bool on);

  // Scratch arrays: grow only, with 10 spare entries, and are reused.
  TPointIG* SetBufferPoints(int n);
  int CapacidadBufferPoints() const { return pointCapacity; }
  uint8_t* SetBufferAuxW(int n);
  vector3D* SetBufferPointsW(int n);

  // ---- Attributes ----
  // Styles 0-5 go to the back end; 6 to 999 are composite styles drawn by Polyline over a
  // solid base; the rasterizer draws 8 itself. Nothing is sent when the pen is unchanged.
  void SetPen(TColorIG color, int ancho, int estilo);
  void SetPen(const TPenIG& pen, int = 0);
  void RestorePen();
  void SetBrush(TColorIG color, int = 0);
  void SetBrush(const TBrushIG& brocha, int = 0);
  void SetHatchBrush(TColorIG color, int estiloRelleno);
  void RestoreBrush();
  void SetBrushOrg(const TPointIG& p);
  void SetBkColor(TColorIG color);
  // 4 transparent, anything else opaque.
  int SetBkMode(int modo);
  void SetBkColor_from_Brush();

  void SelectClipRect(const TRectIG& r);
  void Fin_SelectClipRgn();

  // ---- Lines ----
  bool MoveTo(const TPointIG& p);
  bool MoveTo(int x, int y) { return MoveTo(TPointIG(x, y)); }
  bool MoveTo(const vector2D& v);
  int LineTo(const TPointIG& p);
  int LineTo(int x, int y) { return LineTo(TPointIG(x, y)); }
  void Line(const TPointIG& a, const TPointIG& b, int modo);
  void Line(int x1, int y1, int x2, int y2) { Line(TPointIG(x1, y1), TPointIG(x2, y2), 0); }
  void Line(const vector2D& a, const vector2D& b);
  TPointIG Posicion() const { return position; }
  void MoveTo16(const TPointIG& p) { position16x = p.x, position16y = p.y; }
  void MoveTo16(int x, int y) { MoveTo16(TPointIG(x, y)); }
  void LineTo16(const TPointIG& p);
  void LineTo16(int x, int y) { LineTo16(TPointIG(x, y)); }
  void Polyline16(const TPointIG* pts, int n);
  void Cruz(const TPointIG& p, int r);
  void LineAlpha(int x1, int y1, int x2, int y2, int alpha);
  // A polyline without composite styles; colours one per point.
  bool PolylineDIR(const TPointIG* pts, int n, const TColorIG* colores, bool antialias);
  // An open polyline of width ancho in the pen's style, composite styles included.
  bool Polyline(const TPointIG* pts, int n, const TColorIG* colores, int ancho, bool antialias);
  void PolyPolyline(const TPointIG* pts, const int* cuentas, int k);
  // The width changes from wa at a to wb at b.
  void LineTrapezoid(const TPointIG& a, int wa, const TPointIG& b, int wb, bool antialias);
  // One width per vertex; modo is the vertical scale in 16.16.
  void PolylineTrapz(const TPointIG* pts, const int* anchos, int n, bool antialias, int modo);

  // ---- Shapes ----
  void Rectangle(const TRectIG& r);
  void Rectangle(const TPointIG& a, const TPointIG& b) { Rectangle(TRectIG(a.x, a.y, b.x, b.y)); }
  void Rectangle(int l, int t, int r, int b) { Rectangle(TRectIG(l, t, r, b)); }
  void Rectangle_Vacio(const TRectIG& r);
  void RectangleA(const TRectIG& r, int alpha);
  void Rectangle_Arrodonit(const TRectIG& r, int radio);
  void Rectangle_Arrodonit_Vacio(const TRectIG& r, int radio);
  bool Elipse(const TRectIG& r, int modo);
  void Circle(const TPointIG& c, float r);
  void CircleSolid(const TPointIG& c, float r);
  // A closed circle of 16 to 256 segments into the point buffer; answers the point count.
  int SetBufferPointsCircle(const TPointIG& c, int r);
  bool Polygon(const TPointIG* pts, int n, bool antialias);
  void PolyPolygon(const TPointIG* pts, const int* cuentas, int k);
  void AlphaBlend_Polygon_i(const TPointIG* pts, int n, int alpha);
  void AlphaBlend_PolyPolygon_i(const TPointIG* pts, const int* cuentas, int k, int alpha);
  void Clear(TColorIG color);
  void Borra_Fondo(TColorIG color);
  TColorIG GetPixel(const TPointIG& p) const;
  void SetPixel(int x, int y, TColorIG color);
  void SetPixel(const TPointIG& p, TColorIG color) { SetPixel(p.x, p.y, color); }
  void SetPixel(int x, int y, TColorIG color, int alpha);

  // ---- Arrows and gradients ----
  // A head of side size and half-angle angle (radians) at `to`; mode 0 draws the line too,
  // 1 centres the head on the segment, others on `to`; stem > 0 adds a stem behind it.
  void Flecha(const TPointIG& from, const TPointIG& to, int size, int extra, bool filled, int modo, int stem,
              float angle);
  void DobleFlecha(const TPointIG& from, const TPointIG& to, int size, int extra, bool filled);
  // From c1 on the top row towards c2 at the bottom.
  void RectangleGradient(const TRectIG& r, bool vertical, TColorIG c1, TColorIG c2);

  // ---- Bitmaps ----
  // Copies the src rectangle of the bitmap onto dst, scaled. True when something was drawn.
  bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, int rop = 0);
  // With the bitmap's own transparency (its plane, or the alpha of 32-bit pixels). A format
  // the rasterizer cannot read is converted once, in place, to 16 bits with a plane.
  bool StretchDIBits_Transparent(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, const TColorIG* color);
  bool StretchDIBits_Mask(const TRectIG& dst, const TRectIG& src, TDibIGyMask& icono);
  bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, TAdvStetchDIBitsData* opciones);

  // ---- Text ----
  static void SetFontFunctionCallbacks(TFuncPintaTexto pinta, TFuncExtensionTexto mide, TFuncOtraTexto otra,
                                       void* data);
  static bool HayFontCallbacks();
  static void* FontCallbacksData();
  void SetFont(const char* nombre, int tamanyo, int i1, int i2, int i3, int i4, bool b1, bool b2,
               float orientacion);
  void SetFont(const LOGFONT& f, bool = false);
  void SetFont(const TFontIG& f);
  // 1, 2, 3 the built-in fonts; 10 and up the stock registry.
  void SetFontStock(int id);
  void SetTextColor(TColorIG color);
  // 0 left and top, 2 right, 6 centre, 8 bottom, 24 baseline.
  int SetTextAlign(int codigo);
  // The text state of the calling thread.
  static int TextAlign();
  static int FontSize();
  static int FontOrientation();
  static void SetFontSize(int tamanyo);
  TSizeIG GetTextExtent(const char* texto, int longitud, int codepage = 0);
  // Drawn only when the rectangle it takes meets no text placed since the labels were cleared.
  void TextOut(int x, int y, const char* texto, int codepage = 0);
  void TextOut(const TPointIG& p, const char* texto, int codepage = 0) { TextOut(p.x, p.y, texto, codepage); }
  // Text in a box, formatted by the font renderer's flags; no placement test. The renderer may
  // change r (flag 1024 asks for the box only).
  void DrawTextA(const char* texto, int longitud, TRectIG& r, int formato, int codepage = 0);
  bool InsertLabel(const TRectIG& r);
  void ClearLabels() { labels.Vacia(true); }
  int NumeroLabels() const { return labels.Numero(); }

  // ---- Stock fonts, shared by every context ----
  static int CreateStockFont(const char* nombre, int altura, int escala, bool negrita, float factor);
  static TFontIGStock* GetStockFont(int id);
  static int DebugNumberStockFonts();
  static void DeleteGlobals();

 private:
  bool OpenGLActivo() const { return openGL && openGLActive; }
  void RectanguloGL(const TRectIG& r);
  void OlvidaPen() { penColorCache = penStyleCache = penWidthCache = -1; }
  // The picture's rasterizer is about to go: no pointer may keep it.
  void BorraImagen();
  void Pinta_Traves(const TPointIG* pts, int n, int estilo, int ancho, int ticks);

  int penColorCache = -1, penStyleCache = -1, penWidthCache = -1;
  // The colour of the last pen given, whichever back end took it: the composite styles draw
  // their passes in it.
  TColorIG penColor{0};
  int paintMode = 0;
  void* nativeWindow = nullptr;
  Vector<TRectIG> labels{10, 10};
  double position16x = -1, position16y = -1;
  int specialStyle = 0;
  TPointIG position;
  TColorIG brushColor{0xFFFFFFFFu};
  IDC* lender = nullptr;
  TColorIG textColor{0};
  TColorIG bkColor{0xFFFFFF};
  bool opaqueText = false;
  wxDC* toolkitDC = nullptr;
  // The OpenGL back end: owned when made.
  IDCOpenGL* openGL = nullptr;
  bool openGLActive = false;
  bool openGLMirror = false;
  TImagenIG* image = nullptr;
  TPointIG* pointBuffer = nullptr;
  uint8_t* auxBuffer = nullptr;
  vector3D* vectorBuffer = nullptr;
  int pointCapacity = 0, auxBufferSize = 0, vectorCapacity = 0;
  TRasterizerQRB16s* rasterizer = nullptr;
  TRasterizerQRB16s* lastRasterizer = nullptr;
};
