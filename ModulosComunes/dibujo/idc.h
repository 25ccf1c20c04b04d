#pragma once
// The device context through which everything is drawn. It keeps the pen, the current
// position and the text state and hands each operation to the first back end present. The
// toolkit device context is the back end built so far: owner-drawn controls (the property
// grid's value cells) paint straight onto it. Glyphs are never rendered here: text goes to
// the font renderer's callbacks, which also measure it.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class wxDC;
class IDC;

// Font renderer callbacks: draw (data, context, text colour, background or null, text,
// rectangle, format flags, size, orientation, length) and measure (data, text, length, size,
// orientation; a negative width: cannot measure).
typedef bool (*TFuncPintaTexto)(void* data, IDC& dc, TColorIG color, TColorIG* fondo,
                                DString& texto, TRectIG& r, int formato, int tamanyo,
                                int orientacion, int longitud);
typedef TSizeIG (*TFuncExtensionTexto)(void* data, const char* texto, int longitud, int tamanyo,
                                       int orientacion);

class IDC {
 public:
  IDC() = default;
  virtual ~IDC() = default;
  IDC(const IDC&) = delete;
  IDC& operator=(const IDC&) = delete;

  // Binds the toolkit device context that receives the drawing (not owned; null unbinds).
  void SetToolkitDC(wxDC* dc) { toolkitDC = dc; }
  wxDC* ToolkitDC() const { return toolkitDC; }

  // Pen: colour, width and style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none;
  // 6 to 999 are composite styles whose base line is solid).
  void SetPen(TColorIG color, int ancho, int estilo);

  bool MoveTo(const TPointIG& p);
  bool MoveTo(int x, int y) { return MoveTo(TPointIG(x, y)); }
  int LineTo(const TPointIG& p);
  int LineTo(int x, int y) { return LineTo(TPointIG(x, y)); }
  void Line(const TPointIG& a, const TPointIG& b, int modo);
  void Line(int x1, int y1, int x2, int y2) { Line(TPointIG(x1, y1), TPointIG(x2, y2), 0); }
  TPointIG Posicion() const { return position; }

  // Text (alignment codes: 0 left and top, 2 right, 6 centre, 8 bottom, 24 baseline).
  static void SetFontFunctionCallbacks(TFuncPintaTexto pinta, TFuncExtensionTexto mide,
                                       void* otra, void* data);
  void SetTextColor(TColorIG color);
  int SetTextAlign(int codigo);
  static int TextAlign();
  static int FontSize();
  static void SetFontSize(int tamanyo);
  TSizeIG GetTextExtent(const char* texto, int longitud, int codepage = 0);
  // Drawn only when its rectangle meets no text placed since the labels were cleared.
  void TextOut(int x, int y, const char* texto, int codepage = 0);
  bool InsertLabel(const TRectIG& r);
  void ClearLabels() { labels.Vacia(true); }

  int fontScale = 1;
  float clientWidth = -1, clientHeight = -1;

 private:
  int penColorCache = -1, penStyleCache = -1, penWidthCache = -1;
  Vector<TRectIG> labels{10, 10};
  TPointIG position;
  TColorIG textColor{0};
  TColorIG bkColor{0xFFFFFF};
  bool opaqueText = false;
  wxDC* toolkitDC = nullptr;
};
