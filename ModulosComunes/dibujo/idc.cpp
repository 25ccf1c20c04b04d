// Device context: pen, lines and text placement over the toolkit back end.
#include "ModulosComunes/dibujo/idc.h"

#include <wx/dc.h>
#include <wx/pen.h>

namespace {
// The font renderer's callbacks and the text state are shared by every context.
TFuncPintaTexto f1_fonts = nullptr;
TFuncExtensionTexto f2_fonts_GetTextExtent = nullptr;
void* data_fonts = nullptr;
int f1_fontSize = 13;
int f1_fontOrientation = 0;
int f1_fontAlign = 0;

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
  // Rectangles that only share an edge count as meeting.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
}  // namespace

void IDC::SetPen(TColorIG color, int ancho, int estilo) {
  // Composite styles draw their base line solid.
  int estilo_base = estilo >= 6 && estilo <= 999 ? 0 : estilo;
  if (!toolkitDC) return;
  wxColour c(color.Rojo(), color.Verde(), color.Azul());
  toolkitDC->SetPen(wxPen(c, ancho, EstiloToolkit(estilo_base)));
}

bool IDC::MoveTo(const TPointIG& p) {
  if (!toolkitDC) return false;
  position = p;
  return true;
}

int IDC::LineTo(const TPointIG& p) {
  if (!toolkitDC) return 0;
  toolkitDC->DrawLine(position.x, position.y, p.x, p.y);
  position = p;
  return 1;
}

void IDC::Line(const TPointIG& a, const TPointIG& b, int modo) {
  if (toolkitDC) toolkitDC->DrawLine(a.x, a.y, b.x, b.y);
}

void IDC::SetFontFunctionCallbacks(TFuncPintaTexto pinta, TFuncExtensionTexto mide, void* otra,
                                   void* data) {
  f1_fonts = pinta;
  f2_fonts_GetTextExtent = mide;
  data_fonts = data;
}

void IDC::SetTextColor(TColorIG color) {
  if (f1_fonts || f2_fonts_GetTextExtent) textColor = color;
}

int IDC::SetTextAlign(int codigo) {
  f1_fontAlign = codigo;
  return 0;
}

int IDC::TextAlign() { return f1_fontAlign; }
int IDC::FontSize() { return f1_fontSize; }
void IDC::SetFontSize(int tamanyo) { f1_fontSize = tamanyo; }

TSizeIG IDC::GetTextExtent(const char* texto, int longitud, int codepage) {
  if (!f2_fonts_GetTextExtent) return TSizeIG(0, 0);
  return f2_fonts_GetTextExtent(data_fonts, texto, longitud, f1_fontSize, f1_fontOrientation);
}

bool IDC::InsertLabel(const TRectIG& r) {
  if (labels.Numero() > 5000) return false;
  for (int i = 0; i < labels.Numero(); i++)
    if (Intersectan(labels[i], r)) return false;
  labels.Anyade(r);
  return true;
}

void IDC::TextOut(int x, int y, const char* texto, int codepage) {
  if (!texto || !*texto) return;
  TSizeIG s = GetTextExtent(texto, -1, codepage);
  TRectIG r(x, y, x + s.cx, y + s.cy);
  if (!InsertLabel(r)) return;
  if (!f1_fonts) return;
  TColorIG fondo = bkColor;
  DString t(texto);
  if (codepage) t.SetCodepage(codepage);
  if (f1_fontAlign == 2) {
    r.left -= s.cx;
    r.right -= s.cx;
  } else if (f1_fontAlign == 6) {
    r.left -= s.cx / 2;
    r.right -= s.cx / 2;
  }
  if (f1_fontOrientation == -90) r = TRectIG(r.left, r.top - s.cx, r.left + s.cy, r.top);
  f1_fonts(data_fonts, *this, textColor, opaqueText ? &fondo : nullptr, t, r, 0, f1_fontSize,
           f1_fontOrientation, -1);
}
