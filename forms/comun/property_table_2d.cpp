/*
 * Paints a grid of rows and columns under a header and turns mouse and key input into selection,
 * scrolling and sizing. Cell contents come from the owner's callbacks. Paint sets area, origen and
 * rect_selector, which the hit tests and scrolling read later, so input relies on a paint having
 * come first. A mouse gesture lives in modo_raton: MouseDown picks the mode, MouseMove carries it
 * on, and MouseUp reports the resulting action and resets it. Vertical scroll is kept in pixels
 * and published in rows, so code that changes it starts with Toma_Primera and ends with
 * Publica_Primera.
 */
#include "forms/comun/property_table_2d.h"

#include <algorithm>
#include <cstdlib>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/elementos/skins_land_air.h"

namespace {

// The values read blue, green, red: 0x00FFFF is full green and red, hence yellow.
const TColorIG kRejilla(0xBEBEBE), kCaptionEncima(0xE9E9E9), kBordeCaption(0xA0A0A0), kNegro(0),
    kAmarillo(0x00FFFF);
// Counted both in the content width and in the header's button rectangle, so the two must stay
// equal.
const int kAnchoSelector = 32;
const int kFormatoLinea = 0, kFormatoPalabras = 16;

// Half-open: the right and bottom edges are outside, so touching rectangles never share a point.
bool Dentro_2d(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Rounds toward minus infinity, where C++ rounds toward zero.
int64_t DivSuelo(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The pen takes the fill colour too, otherwise the outline would keep the previous pen's. The pen
// and brush stay changed afterwards, so callers that draw lines set their own pen again.
void Rellena(IDC& dc, const TRectIG& r, TColorIG c) {
  dc.SetPen(c, 1, 0);
  dc.SetBrush(c);
  dc.Rectangle(r);
}

}  // namespace

TPropertyTable2D_QRB::TPropertyTable2D_QRB() {
  fuente_celdas.Create("Tahoma", 15, 1, false, 1.0f, false);
  fuente_header.Create("Tahoma", 15, 1, true, 1.0f, false);
}

// ---------------------------------------------------------------------------------------------
// Rows and selection

void TPropertyTable2D_QRB::SetNumFilas(int n) {
  // The offset is fetched while the old row count still holds; the clamp below then works on it.
  Toma_Primera();
  filas = std::max(0, n);
  // Rows beyond the new end must leave the list before the marks are rebuilt, because that loop
  // writes marcas[f] for each listed row. Shrinking from 10 rows to 5 with rows 2 and 8 selected
  // keeps row 2.
  if ((int)marcas.size() > filas) {
    seleccion.erase(std::remove_if(seleccion.begin(), seleccion.end(), [this](int f) { return f >= filas; }),
                    seleccion.end());
  }
  marcas.assign(filas, 0);
  for (int f : seleccion) marcas[f] = 1;
  if (fila_ancla >= filas) fila_ancla = -1;
  // The last row may scroll up to the top of the body, no further: 10 rows of 20 pixels allow an
  // offset of 180. The product is 64-bit because many rows can exceed an int.
  const int64_t tope = (int64_t)std::max(0, filas - 1) * Alto_Fila();
  if (scroll > tope) scroll = (int)tope;
  Publica_Primera();
}

// The selection is held twice: seleccion lists rows in the order they were picked, marcas has one
// flag per row. Clearing through the list costs only as much as the number of selected rows.
void TPropertyTable2D_QRB::Clear_Seleccion() {
  for (int f : seleccion) marcas[f] = 0;
  seleccion.clear();
}

// Rows out of range or already marked are ignored, so seleccion never gets a duplicate from here
// and Deselecciona need erase just one entry.
void TPropertyTable2D_QRB::Selecciona(int fila) {
  if (fila < 0 || fila >= filas || marcas[fila]) return;
  marcas[fila] = 1;
  seleccion.push_back(fila);
}

// The erase relies on a marked row being present in seleccion; a mark set without its list entry
// would make find return end().
void TPropertyTable2D_QRB::Deselecciona(int fila) {
  if (!IsFilaSelected(fila)) return;
  marcas[fila] = 0;
  seleccion.erase(std::find(seleccion.begin(), seleccion.end(), fila));
}

// The one row that stands for the selection: the anchor while it is selected, else the row picked
// last. With nothing selected it answers 0, which is also a real row, so callers that care must
// check for an empty selection themselves.
int TPropertyTable2D_QRB::Get1_ItemSelect() const {
  if (seleccion.empty()) return 0;
  if (IsFilaSelected(fila_ancla)) return fila_ancla;
  return seleccion.back();
}

void TPropertyTable2D_QRB::Toma_Primera() {
  scroll = Scroll();
  Publica_Primera();
}

// Whole rows above the view: an offset of 45 with rows of 20 pixels gives 2. It must run again
// after a change of scroll or of the row height.
void TPropertyTable2D_QRB::Publica_Primera() { primera = primera_dada = scroll / Alto_Fila(); }

// ---------------------------------------------------------------------------------------------
// Geometry

int TPropertyTable2D_QRB::Izquierda(int columna) const {
  // Measured from the content's left edge, before scroll_x. A column equal to the number of
  // columns gives the total width, which AnchoContenido uses; a negative one gives 0.
  int x = 0;
  for (int i = 0; i < columna && i < (int)columnas.size(); i++) x += columnas[i].ancho + margen_columna;
  return x;
}

// Includes the column's margin. With widths 50 and 80 and a margin of 4, column 0 ends at 54 and
// column 1 at 138.
int TPropertyTable2D_QRB::Derecha(int columna) const {
  const int w = columna >= 0 && columna < (int)columnas.size() ? columnas[columna].ancho : 0;
  return Izquierda(columna) + w + margen_columna;
}

// Takes a point relative to origen. The order of the tests is the priority: chooser button, column
// border, caption, then cells and row borders. In the result celda.x is -1 when no column is hit,
// and celda.y is -1 over the header and -3 over the button; PintaHeader recognises the hovered
// part by these same values.
void TPropertyTable2D_QRB::MousePosToCellPos(const TPointIG& p, TPointIG& celda, EZona& zona) const {
  celda = TPointIG(-1, -1);
  zona = zonaNinguna;
  const bool en_header = p.y < altura_header;
  // Tested first because captions may run on beneath the button. Its rectangle is in client
  // coordinates, hence the added origen.
  if (selector_campos && Dentro_2d(rect_selector, p + origen)) {
    zona = zonaSelectorCampos;
    celda.y = -3;
    return;
  }
  const int x = p.x + scroll_x;
  int izquierda = 0;
  for (int i = 0; i < (int)columnas.size(); i++) {
    const int derecha = izquierda + columnas[i].ancho + margen_columna;
    // The border's grip lies on both sides of its line: a press just left of it resizes too,
    // rather than sorting by the column.
    if (en_header && x - derecha >= -3 && x - derecha <= 4 && columnas[i].ancho > 6) {
      zona = zonaBordeColumna;
      celda.x = i;
      return;
    }
    // Column contents are painted 3 pixels right of origen, and this shift follows them. A first
    // column with width 50 and margin 4 answers from 3 to 55, the next one from 57.
    if (izquierda < x - 2 && x - 2 < derecha) {
      celda.x = i;
      if (en_header) {
        zona = zonaHeader;
        return;
      }
      break;
    }
    izquierda = derecha;
  }
  const int h = Alto_Fila();
  const int64_t y = (int64_t)p.y - altura_header + Scroll();
  const int64_t fila = y / h;  // toward zero
  celda.y = (int)std::max<int64_t>(std::min<int64_t>(fila, INT32_MAX), INT32_MIN);
  // A row equal to filas passes this test so that the line under the last row can still be
  // grabbed; only existing rows become cells.
  if (celda.x < 0 || fila < 0 || fila > filas) return;
  if (fila < filas) zona = zonaCelda;
  // The division makes fila the row below the line, so the grip is the first pixels under it: with
  // rows of 20, y = 41 gives row 2 and a distance of 1. Row 0 is excluded as no row lies above its
  // line, and MouseMove divides by this number.
  if (std::llabs(fila * h - y) <= 2 && celda.x == 0 && x <= 41 && fila > 0) zona = zonaBordeFila;
}

// Client coordinates, cut to the area sideways but not vertically. A column scrolled off to the
// left gives a right edge below its left one, so check the width before using it.
TRectIG TPropertyTable2D_QRB::CellRect(int columna, int fila) const {
  TRectIG r;
  r.left = std::max(area.left + Izquierda(columna) + margen_columna - 1 - scroll_x, area.left);
  r.right = std::min(area.left + Derecha(columna) - 2 - scroll_x, area.right);
  r.top = area.top + altura_header - Scroll() + fila * Alto_Fila() - 1;
  r.bottom = r.top + Alto_Fila() - 1;
  return r;
}

// Returns the column whose right border is nearest, or -1 when the content's left edge is at least
// as near. The search starts with the distance to that edge: with borders at 54 and 138, x = 20
// gives -1 and x = 40 gives 0.
int TPropertyTable2D_QRB::CalculaBordeHeaderCercano(int x) const {
  x += scroll_x;
  if (x < 0) return -1;
  int mejor = x, borde = -1, derecha = 0;
  for (int i = 0; i < (int)columnas.size(); i++) {
    derecha += columnas[i].ancho + margen_columna;
    const int d = std::abs(x - derecha);
    if (d < mejor) {
      mejor = d;
      borde = i;
    }
  }
  return borde;
}

// Scrolls by the least amount that brings the row into the body and leaves a fully visible row
// alone. With rows of 20, a body of 100 and no scroll, row 7 spans 140 to 160, so the offset
// becomes 60.
void TPropertyTable2D_QRB::AseguraItemVisible(int fila) {
  Toma_Primera();
  if (alto > 9) {
    const int h = Alto_Fila();
    const int64_t arriba = (int64_t)fila * h - scroll;
    if (arriba < 0)
      scroll = (int)((int64_t)fila * h);
    else if (arriba + h > alto - altura_header)
      scroll += (int)(arriba + h - (alto - altura_header));
  }
  Publica_Primera();
}

// Takes a client y, not one relative to origen. Gives -1 above the body or past the last row; the
// area's bottom is not checked.
int TPropertyTable2D_QRB::FilaEn(int y) const {
  const int t = y - origen.y;
  if (t < altura_header) return -1;
  const int64_t f = ((int64_t)t - altura_header + Scroll()) / Alto_Fila();
  return f < filas ? (int)f : -1;
}

// Uses the same 2-pixel shift as MousePosToCellPos; change both together or the two will disagree
// at column edges.
int TPropertyTable2D_QRB::ColumnaEn(int x) const {
  const int t = x - origen.x + scroll_x;
  int izquierda = 0;
  for (int i = 0; i < (int)columnas.size(); i++) {
    const int derecha = izquierda + columnas[i].ancho + margen_columna;
    if (izquierda < t - 2 && t - 2 < derecha) return i;
    izquierda = derecha;
  }
  return -1;
}

// Counts whole rows only, but at least 1 even when the header fills the area, so callers can step
// by it.
int TPropertyTable2D_QRB::FilasVisibles() const {
  const int h = alto - altura_header;
  return h > 0 ? std::max(1, h / Alto_Fila()) : 1;
}

// The button's width is added so that the last column can be scrolled clear of it.
int TPropertyTable2D_QRB::AnchoContenido() const {
  return Izquierda((int)columnas.size()) + (selector_campos ? kAnchoSelector : 0);
}

// Answers whether scroll_x moved.
bool TPropertyTable2D_QRB::AseguraColumnaVisible(int columna) {
  if (columna < 0 || columna >= (int)columnas.size()) return false;
  // The chooser button covers the header's right end.
  const int ancho = area.Width() - (selector_campos ? kAnchoSelector : 0);
  if (ancho <= 0) return false;
  const int antes = scroll_x;
  if (Derecha(columna) - scroll_x > ancho) scroll_x = Derecha(columna) - ancho;
  // The left edge is settled last and wins: a column wider than the view shows its beginning.
  if (Izquierda(columna) < scroll_x) scroll_x = Izquierda(columna);
  return scroll_x != antes;
}

// ---------------------------------------------------------------------------------------------
// Painting

void TPropertyTable2D_QRB::Paint(IDC& dc) { Paint(dc, dc.GetClientRect()); }

void TPropertyTable2D_QRB::Paint(IDC& dc, const TRectIG& cliente) {
  Toma_Primera();
  SkinVarnoxis.InitPropiedades();
  TRectIG r = cliente;
  Rellena(dc, r, SkinVarnoxis.Background);
  r.Inflate(-3, -3);
  // The centre lies under the window background filled next.
  SkinVarnoxis.props_background_section.Pinta(dc, r, true);
  origen = TPointIG(8, 8);
  // For a client area starting at 0 the content begins at 11, 3 pixels past origen; the column hit
  // tests depend on that difference.
  r.Inflate(-8, -8);
  Rellena(dc, r, SkinVarnoxis.BackgroundWin);
  // Without this callback only the background is drawn, even if the text callbacks are set, and
  // area keeps its earlier value.
  if (!fn_pinta) return;

  area = r;
  alto = area.Height();
  // Widths come before the clamp of scroll_x, which depends on the total width.
  if (ajusta_anchos) Ajusta_Anchos(dc);
  // The outer max matters when the content is narrower than the area: the limit is then negative
  // and the result must be 0.
  scroll_x = std::max(0, std::min(scroll_x, AnchoContenido() - area.Width()));
  dc.SetFont(fuente_celdas);
  dc.SetBkMode(4);
  // Top of row 0, which lies above the area once scrolled.
  const int y = area.top + altura_header - scroll;
  dc.SelectClipRect(area);
  PintaDatos(dc, y);
  dc.Fin_SelectClipRgn();
  if (modo_raton == modoMoviendoColumna) Pinta_Splitter_Header_Move(dc);
  const int64_t fin = (int64_t)y + (int64_t)filas * Alto_Fila();
  // y already contains minus scroll, so the sum cancels it and the stored end stays the same while
  // scrolling.
  final_contenido = (int)std::min<int64_t>(scroll + fin, INT32_MAX);
  dc.SetFont(fuente_header);
  // Drawn after the rows and the move marker so that it covers whatever reaches up into its strip.
  PintaHeader(dc);
}

// Widens each column at most once, guarded by its ajustada flag, and never narrows it. Captions
// count in full; cell texts are capped at kAnchoMaxAjuste.
void TPropertyTable2D_QRB::Ajusta_Anchos(IDC& dc) {
  // A caption has its text box 6 pixels narrower than the column, a cell 4 (Paint below).
  const int h = Alto_Fila();
  // Only rows near the view are measured, which keeps the cost independent of the row count; a
  // longer text further down does not count.
  const int primera_fila = std::max(0, scroll / h);
  const int ultima_fila = std::min(filas, primera_fila + FilasVisibles() + 1);
  for (int c = 0; c < (int)columnas.size(); c++) {
    TColumna& col = columnas[c];
    if (col.ajustada) continue;
    col.ajustada = true;
    int w = col.ancho;
    dc.SetFont(fuente_header);
    if (col.titulo.strlen())
      w = std::max(w, dc.GetTextExtent(col.titulo.c_str(), col.titulo.strlen(), col.titulo.f_codepageC()).cx + 6);
    if (col.por_celdas && (fn_texto || fn_texto_marca)) {
      dc.SetFont(fuente_celdas);
      for (int f = primera_fila; f < ultima_fila; f++) {
        DString t;
        int inicio = -1, fin = -1;
        const bool hay = fn_texto_marca ? fn_texto_marca(ctx, f, c, t, inicio, fin) : fn_texto(ctx, f, c, t);
        if (hay && t.strlen())
          w = std::max(w, std::min(kAnchoMaxAjuste, dc.GetTextExtent(t.c_str(), t.strlen(), t.f_codepageC()).cx + 6));
      }
    }
    col.ancho = w;
  }
}

void TPropertyTable2D_QRB::PintaDatos(IDC& dc, int y) {
  if (filas <= 0) return;
  const int h = Alto_Fila();
  // Only rows that show: a row whose grid line lies under the header is covered by it, one
  // that starts at the area's bottom is clipped. Both ends follow from the scroll offset.
  const int64_t y0 = y;
  // The double negation rounds up. With the body starting at 35, rows of 20 and y0 = -10, the
  // quotient 26 / 20 gives row 2: its grid line is at 49, while row 1 has its own at 29, under the
  // header.
  const int64_t primera_pintada = std::max<int64_t>(0, -DivSuelo(-(area.top + altura_header - h + 1 - y0), h));
  const int64_t ultima_pintada = std::min<int64_t>(filas - 1, DivSuelo(area.bottom - 1 - y0, h));
  const bool unica = seleccion.size() == 1;
  for (int64_t f = primera_pintada; f <= ultima_pintada; f++) {
    const int yf = (int)(y0 + f * h);
    PintaFila(dc, (int)f, yf, unica);
    // Set again for each row because the fills inside PintaFila change the pen. The line takes the
    // row's last pixel, which the row's rectangle leaves free.
    dc.SetPen(kRejilla, 1, 0);
    dc.Line(area.left, yf + h - 1, area.right, yf + h - 1);
  }
}

// An unselected row is not filled here; it relies on the window background laid down by Paint.
void TPropertyTable2D_QRB::PintaFila(IDC& dc, int fila, int y, bool unica) {
  const int h = Alto_Fila();
  const TRectIG r(area.left, y, area.right, y + h - 1);
  const bool sel = IsFilaSelected(fila);
  TColorIG texto, fondo;
  if (sel) {
    Rellena(dc, r, SkinVarnoxis.MenuSelectedBackground);
    texto = SkinVarnoxis.MenuSelectedText;
    fondo = SkinVarnoxis.MenuSelectedBackground;
  } else {
    texto = SkinVarnoxis.TextWin;
    fondo = SkinVarnoxis.BackgroundWin;
  }
  int x = area.left - scroll_x;
  for (int c = 0; c < (int)columnas.size() && x < area.right; c++) {
    const int ancho = columnas[c].ancho + margen_columna;
    // The full cell, margin included, is for fills, so that they join without gaps; the inner one
    // is for content.
    const TRectIG celda(x, r.top, x + ancho, r.bottom);
    const TRectIG interior(x + margen_columna, r.top, x + ancho, r.bottom);
    // Columns scrolled off to the left are not drawn.
    if (x + ancho > area.left) PintaCelda(dc, fila, c, celda, interior, sel, unica, texto, fondo);
    x += ancho;
  }
}

void TPropertyTable2D_QRB::PintaCelda(IDC& dc, int fila, int columna, const TRectIG& r, const TRectIG& interior,
                                      bool seleccionada, bool unica, TColorIG texto, TColorIG fondo) {
  // The focused cell stands out only while exactly one row is selected.
  if (unica && seleccionada && columna == columna_foco) {
    fondo = SkinVarnoxis.MenuSelectedBackgroundOscuro;
    Rellena(dc, r, fondo);
  } else if (fila == celda_encima.y && !seleccionada) {
    // Only the row is compared, so hovering one cell tints the whole row.
    fondo = SkinVarnoxis.colorFondo2;
    Rellena(dc, r, fondo);
  }
  dc.SetTextColor(texto);
  dc.SetBkColor(fondo);
  dc.SetBkMode(5);
  // Colours and mode are set beforehand so the owner can draw with them. Returning false hands the
  // cell back to the text callbacks.
  if (fn_pinta && fn_pinta(ctx, dc, interior, fila, columna)) return;

  DString t;
  int inicio = -1, fin = -1;
  // When present, this callback decides alone: a false answer leaves the cell empty without trying
  // fn_texto.
  if (fn_texto_marca) {
    if (!fn_texto_marca(ctx, fila, columna, t, inicio, fin)) return;
  } else if (!fn_texto || !fn_texto(ctx, fila, columna, t)) {
    return;
  }
  TRectIG rt(interior.left + 2, interior.top, interior.right - 2, interior.bottom);
  const int n = t.strlen();
  // The cell already lies in the text background: an opaque text would only fill the whole
  // text box again, pixel by pixel.
  dc.SetBkMode(4);
  // A negative start means no match. Only such texts may wrap, in rows over 20 pixels; a marked
  // text stays on one line because the match is located by measuring along it.
  if (inicio < 0) {
    dc.DrawTextA(t.c_str(), n, rt, Alto_Fila() > 20 ? kFormatoPalabras : kFormatoLinea, t.f_codepageC());
    dc.SetBkMode(5);
    return;
  }
  dc.DrawTextA(t.c_str(), n, rt, kFormatoLinea, t.f_codepageC());
  dc.SetBkMode(5);
  // A match range from the owner is held to the text; its yellow covers the match alone.
  inicio = std::min(inicio, n);
  // For a text of length 5, a range of 3 to 9 becomes 3 to 5, and 8 to 9 becomes empty and draws
  // nothing more.
  fin = std::max(inicio, std::min(fin, n));
  if (fin <= inicio) return;
  TRectIG rm = rt;
  rm.left += inicio ? dc.GetTextExtent(t.c_str(), inicio, t.f_codepageC()).cx : 0;
  rm.right = std::min(rm.right, rm.left + dc.GetTextExtent(t.c_str() + inicio, fin - inicio, t.f_codepageC()).cx);
  if (rm.right <= rm.left) return;
  dc.SetTextColor(kNegro);
  dc.SetBkColor(kAmarillo);
  dc.DrawTextA(t.c_str() + inicio, fin - inicio, rm, kFormatoLinea, t.f_codepageC());
  dc.SetTextColor(texto);
  dc.SetBkColor(fondo);
}

void TPropertyTable2D_QRB::PintaHeader(IDC& dc) {
  const TRectIG rh(area.left, area.top, area.right, area.top + altura_header);
  Rellena(dc, rh, SkinVarnoxis.BackgroundWin);
  dc.SetTextColor(SkinVarnoxis.TextWin);
  dc.SetBkColor(SkinVarnoxis.BackgroundWin);
  // Captions lie on their own fill, which a hovered caption changes to grey.
  dc.SetBkMode(4);
  // Captions scrolled sideways are cut at the area's edges.
  dc.SelectClipRect(rh);
  int x = area.left - scroll_x;
  for (int c = 0; c < (int)columnas.size(); c++) {
    const int ancho = columnas[c].ancho + margen_columna;
    if (x < area.right && x + ancho > area.left) {
      const TRectIG r(x + 3, rh.top, std::min(x + ancho - 1, area.right), rh.bottom);
      // A grip on a column border also reports celda.y as -1, so it lights up the caption as well.
      const bool marcada = c == columna_modo || (celda_encima.x == c && celda_encima.y == -1);
      if (marcada) Rellena(dc, r, kCaptionEncima);
      PintaFlechasVertHeader(dc, c, r);
      const DString& t = columnas[c].titulo;
      TRectIG rt(x + 3 + margen_columna, rh.top, r.right - 2, rh.bottom);
      if (t.strlen() && rt.right > rt.left) dc.DrawTextA(t.c_str(), t.strlen(), rt, kFormatoLinea, t.f_codepageC());
      if (marcada) {
        dc.SetPen(kBordeCaption, 1, 0);
        dc.Line(x + 2, rh.top, x + 2, rh.bottom);
        dc.Line(x + ancho - 1, rh.top, x + ancho - 1, rh.bottom);
      }
    }
    x += ancho;
  }
  dc.Fin_SelectClipRgn();
  if (!selector_campos) return;
  // Stored for the hit test and drawn after the captions, which it covers.
  rect_selector = TRectIG(rh.right - kAnchoSelector, rh.top, rh.right, rh.bottom);
  const TColorIG fondo = modo_raton == modoSelectorPulsado ? SkinVarnoxis.MenuSelectedBackground
                         : celda_encima.y == -3            ? SkinVarnoxis.colorFondo2
                                                           : SkinVarnoxis.Background;
  Rellena(dc, rect_selector, fondo);
  TDibIG& boton = SkinVarnoxis.bot_fields_select;
  if (boton.Width() <= 0) return;
  const int w = boton.Width(), h = boton.AbsHeight();
  const int x0 = rect_selector.left + (rect_selector.Width() - w) / 2;
  const int y0 = rect_selector.top + (rect_selector.Height() - h) / 2;
  dc.StretchDIBits_Transparent(TRectIG(x0, y0, x0 + w, y0 + h), TRectIG(0, 0, w, h), boton, nullptr);
}

// The image is a strip of square frames as wide as it is high: 0 for a positive sort direction, 1
// for the other, 2 for columns not sorted by. With a side of 16, frame 2 needs a width of 48; a
// shorter strip draws nothing.
void TPropertyTable2D_QRB::PintaFlechasVertHeader(IDC& dc, int columna, const TRectIG& r) {
  TDibIG& tira = SkinVarnoxis.updown_arrow;
  const int lado = tira.AbsHeight();
  const int marco = columna == columna_orden ? (direccion_orden > 0 ? 0 : 1) : 2;
  if (lado <= 0 || tira.Width() < (marco + 1) * lado) return;
  const int y = r.top + (r.Height() - lado) / 2;
  dc.StretchDIBits_Transparent(TRectIG(r.left, y, r.left + lado, y + lado), TSkinVarnoxis::Celda(tira, marco), tira,
                               nullptr);
}

// Shows where the dragged column would land, from the same border search as MouseUp, so the marker
// and the drop agree. With -1 it stands before the first column.
void TPropertyTable2D_QRB::Pinta_Splitter_Header_Move(IDC& dc) {
  const int b = CalculaBordeHeaderCercano(punto_ultimo.x);
  const int x = origen.x + (b < 0 ? 0 : Derecha(b)) - scroll_x;
  Rellena(dc, TRectIG(x - 1, area.top, x + 2, area.bottom), kNegro);
}

// ---------------------------------------------------------------------------------------------
// Input

bool TPropertyTable2D_QRB::MouseDown(const TPointIG& p, bool shift, bool ctrl, bool contextual,
                                     bool& seleccion_cambiada) {
  Toma_Primera();
  seleccion_cambiada = false;
  bool repintar = false;
  const TPointIG q = OffsetMousePos(p);
  TPointIG celda;
  EZona zona;
  MousePosToCellPos(q, celda, zona);
  punto_pulsado = punto_ultimo = q;
  columna_foco = celda.x;
  celda_encima = celda;
  switch (zona) {
    case zonaHeader:
      columna_modo = celda.x;
      modo_raton = modoHeaderPulsado;
      repintar = true;
      break;
    case zonaSelectorCampos:
      modo_raton = modoSelectorPulsado;
      repintar = true;
      break;
    case zonaCelda: {
      modo_raton = modoCeldaPulsada;
      const int fila = celda.y;
      // Shift without an anchor falls back to a plain click, or to the ctrl or contextual case if
      // those are set.
      const bool con_shift = shift && fila_ancla >= 0;
      bool cambia = true;
      if (!con_shift && !ctrl && !contextual) {
        Clear_Seleccion();
        Selecciona(fila);
        fila_ancla = fila;
      } else if (con_shift) {
        // The anchor stays put, so further shift clicks pivot on it: from anchor 3, clicking 6
        // selects 3 to 6 and then clicking 1 selects 1 to 3.
        Clear_Seleccion();
        for (int f = std::min(fila_ancla, fila); f <= std::max(fila_ancla, fila); f++) Selecciona(f);
      } else if (ctrl) {
        if (IsFilaSelected(fila)) {
          Deselecciona(fila);
        } else {
          Selecciona(fila);
          fila_ancla = fila;
        }
      } else {
        // A contextual press on a selected row keeps the whole selection, so a menu can act on it;
        // on another row it selects just that one.
        cambia = !IsFilaSelected(fila);
        if (cambia) {
          Clear_Seleccion();
          Selecciona(fila);
        }
        fila_ancla = fila;
      }
      seleccion_cambiada = cambia;
      repintar = cambia;
      break;
    }
    default:
      break;
  }
  // A press anywhere but on a cell drops the anchor, so the next shift click starts afresh.
  if (zona != zonaCelda) fila_ancla = -1;
  if (zona == zonaBordeColumna) {
    columna_modo = celda.x;
    modo_raton = modoAnchoColumna;
    repintar = true;
  } else if (zona == zonaBordeFila) {
    // The row below the grabbed line, which equals the number of rows above it.
    fila_resize = celda.y;
    modo_raton = modoAltoFila;
    repintar = true;
  }
  return repintar;
}

bool TPropertyTable2D_QRB::MouseMove(const TPointIG& p, int, bool& cursor_fila, bool& cursor_columna) {
  Toma_Primera();
  const TPointIG q = OffsetMousePos(p);
  punto_ultimo = q;
  cursor_fila = cursor_columna = false;
  switch (modo_raton) {
    case modoNada: {
      TPointIG celda;
      EZona zona;
      MousePosToCellPos(q, celda, zona);
      cursor_fila = zona == zonaBordeFila;
      cursor_columna = zona == zonaBordeColumna;
      // Repaints only when the hovered cell changes, not at each pixel.
      if (celda == celda_encima) return false;
      celda_encima = celda;
      return true;
    }
    case modoHeaderPulsado:
      // Up to 3 pixels sideways still counts as a click on the caption; beyond that it becomes a
      // column move and no longer sorts.
      if (std::abs(q.x - punto_pulsado.x) <= 3) return false;
      modo_raton = modoMoviendoColumna;
      return true;
    case modoMoviendoColumna:
      return true;
    case modoAnchoColumna:
      // A width never goes below 0, however far left the border is dragged.
      if (columna_modo >= 0 && columna_modo < (int)columnas.size())
        columnas[columna_modo].ancho = std::max(0, q.x + scroll_x - Izquierda(columna_modo) - margen_columna);
      cursor_columna = true;
      return true;
    case modoAltoFila:
      cursor_fila = true;
      if (fila_resize > 0) {
        // Shares the height above the dragged line among the rows there, so the line follows the
        // pointer: 60 pixels over 2 rows gives 30 each.
        int h = (int)(((int64_t)q.y - altura_header + scroll) / fila_resize);
        // The area's bound first, so that a small area still leaves rows of 10 pixels.
        h = std::min(h, area.Height() - altura_header - 10);
        altura_fila = std::max(h, 10);
        Publica_Primera();
      }
      return true;
    default:
      return false;
  }
}

// Sorting, moving a column and opening the chooser are only reported, for the owner to carry out;
// a new width was already applied while dragging.
bool TPropertyTable2D_QRB::MouseUp(const TPointIG& p, int& accion, int& indice, int& valor) {
  const TPointIG q = OffsetMousePos(p);
  punto_ultimo = q;
  accion = accNinguna;
  indice = valor = 0;
  const bool columna_valida = columna_modo >= 0 && columna_modo < (int)columnas.size();
  switch (modo_raton) {
    case modoAnchoColumna:
      if (columna_valida) {
        accion = accAnchoColumna;
        indice = columna_modo;
        valor = columnas[columna_modo].ancho;
      }
      break;
    case modoHeaderPulsado:
      if (header_ordenable && columna_valida) {
        accion = accOrdenar;
        indice = columna_modo;
      }
      break;
    case modoMoviendoColumna: {
      const int b = CalculaBordeHeaderCercano(q.x);
      // The border follows column b, so the drop place is b + 1, less one when the column comes
      // from its left. Column 0 dropped at border 2 goes to 2, column 3 at border 0 goes to 1, and
      // column 1 at border 0 stays where it is.
      const int nueva = columna_modo < b + 1 ? b : b + 1;
      if (columna_valida && nueva != columna_modo) {
        accion = accMoverColumna;
        indice = columna_modo;
        valor = nueva;
      }
      break;
    }
    case modoSelectorPulsado:
      accion = accSelectorCampos;
      break;
    default:
      break;
  }
  // Reset whatever the outcome, so a release without a press reports no action.
  modo_raton = modoNada;
  columna_modo = -1;
  return true;
}

bool TPropertyTable2D_QRB::MouseLeave() {
  const bool habia = celda_encima.x != -1 || celda_encima.y != -2;
  // The pair -1, -2 stands for no hover; -1 in y would mean the header.
  celda_encima = TPointIG(-1, -2);
  return habia;
}

// One call moves the selection one row like an arrow key, whatever the size of the rotation.
bool TPropertyTable2D_QRB::MouseWheel(int rotacion) {
  bool repintar = false, cambiada = false;
  KeyArrow(rotacion <= 0 ? 40 : 38, repintar, cambiada);
  return repintar;
}

// Returns whether the key was handled. Rows move relative to Get1_ItemSelect, columns relative to
// columna_foco.
bool TPropertyTable2D_QRB::KeyArrow(int tecla, bool& repintar, bool& seleccion_cambiada) {
  seleccion_cambiada = false;
  repintar = false;
  if (filas <= 0) return false;
  celda_encima = TPointIG(-1, -2);
  // The key code sits in the low 12 bits; the shift flag is carried in the same integer.
  const int codigo = tecla & 0xFFF;
  const bool shift = (tecla & kShift) != 0;
  if (codigo == 37 || codigo == 39) {
    const int ultima = std::max(0, (int)columnas.size() - 1);
    columna_foco = std::max(0, std::min(ultima, columna_foco + (codigo == 37 ? -1 : 1)));
    AseguraColumnaVisible(columna_foco);
    repintar = true;
    return true;
  }
  int64_t paso;
  switch (codigo) {
    case 38: paso = -1; break;
    case 40: paso = 1; break;
    case 33: paso = -10; break;
    case 34: paso = 10; break;
    // A step of the whole row count always overshoots and is clamped below: from row 40 of 100,
    // code 36 reaches 0 and code 35 reaches 99.
    case 36: paso = -(int64_t)filas; break;
    case 35: paso = filas; break;
    default: return false;
  }
  const int base = Get1_ItemSelect();
  const int nueva = (int)std::max<int64_t>(0, std::min<int64_t>(filas - 1, base + paso));
  if (shift) {
    // Adds the rows between both ends without clearing, so with shift the selection only grows.
    for (int f = std::min(base, nueva); f <= std::max(base, nueva); f++) Selecciona(f);
  } else {
    Clear_Seleccion();
    Selecciona(nueva);
  }
  // Becoming the anchor makes this row the base of the next key step.
  fila_ancla = nueva;
  seleccion_cambiada = true;
  AseguraItemVisible(nueva);
  repintar = true;
  return true;
}
