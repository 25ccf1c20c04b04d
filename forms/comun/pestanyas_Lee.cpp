/*
 * Draws a row of tabs and answers the mouse from the positions left by the last paint.
 * Pinta_Header lays the tabs out from left to right, while Pinta_Una and Pinta_Add store the
 * rectangles that Localiza_Pestanya tests later, so a paint must come before any mouse call can
 * find something. The mouse methods only update the selected, hot and pressed state and say
 * through `repintar` whether to paint again. Painting, closing and adding are left to the caller.
 */
#include "forms/comun/pestanyas_Lee.h"

#include <cstdlib>
#include <cstring>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/elementos/skins_land_air.h"

// A title that starts with this mark gets no close box, and the mark is not drawn: "noX__Map"
// shows as "Map".
const char* const TPestanyasLee::kPrefijoSinCerrar = "noX__";
const TColorIG TPestanyasLee::kColorLinea1 = TColorIG(0x00606460);
const TColorIG TPestanyasLee::kColorLinea2 = TColorIG(0x00B69681);
const TColorIG TPestanyasLee::kColorLinea3 = TColorIG(0x00EFD8C9);

void TPestanyasLee::InitPaint(IDC& idc, int numero, int selected) {
  seleccionada = selected;
  // A negative count empties the records. Those beyond the count are dropped so that a click
  // cannot land on a tab that is gone; Pinta_Una adds the new ones.
  if (numero < 0) numero = 0;
  while (pestanyas.Numero() > numero) pestanyas.Elimina(pestanyas.Numero() - 1);
  idc.SetFont("Arial", 14, 0, 0, 0, 0, false, false, 0);
}

void TPestanyasLee::Pinta_Header(IDC& idc, const TRectIG& rect, const Vector<DString>& titulos, int selected, int focused,
                                 bool add) {
  const TColorIG fondo = SkinVarnoxis.Background;
  idc.SetPen(fondo, 1, 0);
  idc.SetBrush(fondo);
  idc.Rectangle(rect);
  const int n = titulos.Numero();
  InitPaint(idc, n, selected);
  int x = 5;
  // Both ends start beyond the right edge, so the line below is unbroken when no tab is selected.
  int gap_ini = rect.right + 10, gap_fin = rect.right + 10;
  const size_t lp = std::strlen(kPrefijoSinCerrar);
  for (int i = 0; i < n; i++) {
    const char* t = titulos.Existe(i) ? titulos[i].c_str() : "";
    if (!t) t = "";
    bool con_cerrar = true;
    if (std::strncmp(t, kPrefijoSinCerrar, lp) == 0) {
      t += lp;
      con_cerrar = false;
    }
    TRectIG r;
    Pinta_Una(idc, rect, i, x, t, r, focused == i, con_cerrar);
    if (i == seleccionada) {
      gap_ini = r.left + 2;
      gap_fin = r.right - 2;
    }
  }
  // Kept for Localiza_Pestanya, which must ignore the old button rectangle when the button is not
  // drawn.
  con_anyadir = add;
  if (add) Pinta_Add(idc, rect, x);
  // The selected tab opens into the panel below it.
  Pinta_Linea_Focus(idc, true, -1, rect, focused >= 0, gap_ini, gap_fin);
}

void TPestanyasLee::Pinta_Una(IDC& idc, const TRectIG& rect, int i, int& x, const char* texto, TRectIG& out, bool focused,
                              bool con_cerrar) {
  const TSizeIG s = idc.GetTextExtent(texto, -1);
  // The text plus fixed room, more with a close box: a text 60 wide at x = 5 with a close box
  // fills 5 to 105, and the next tab starts at 113.
  const int ancho = s.cx + (con_cerrar ? 40 : 20);
  TRectIG r(x, rect.top, x + ancho, rect.bottom);
  int estado = 0;
  if (i == seleccionada) {
    estado |= TSkinVarnoxis::kPestanyaNormal;
    if (focused) estado |= TSkinVarnoxis::kPestanyaActiva;
  }
  // The pressed look sits inside this test, so it shows only on the tab under the pointer.
  if (i == hot) {
    if (parte_hot == kPestanya) estado |= TSkinVarnoxis::kPestanyaEncima;
    if (parte_hot == kCerrar) estado |= TSkinVarnoxis::kCerrarEncima;
    if (parte_pulsada == kCerrar) estado |= TSkinVarnoxis::kCerrarPulsado;
  }
  TRectIG cerrar(0, 0, 0, 0);
  SkinVarnoxis.Pinta_Pestanya(idc, r, texto, estado, cerrar, con_cerrar);
  x += ancho + 8;
  while (pestanyas.Numero() <= i) pestanyas.Anyade(TPestanyaLee());
  pestanyas[i].rect = r;
  // The empty rectangle contains no point, so a tab without a close box never reports kCerrar.
  pestanyas[i].rect_cerrar = con_cerrar ? cerrar : TRectIG(0, 0, 0, 0);
  out = r;
}

void TPestanyasLee::Pinta_Add(IDC& idc, const TRectIG& rect, int x) {
  SkinVarnoxis.InitPestanyas();
  TDibIG& tira = SkinVarnoxis.new_window;
  const int h = std::abs(tira.AbsHeight());
  // A square as high as the strip, reaching 5 below the bar: with bottom 30 and h 20 it spans 15
  // to 35.
  rect_anyadir = TRectIG(x, rect.bottom + 5 - h, x + h, rect.bottom + 5);
  if (h <= 0 || !tira.GetBits()) return;
  // Cell 0 is pressed, 1 under the pointer, 2 at rest; pressed wins over the pointer.
  const int cuadro = parte_pulsada == kAnyadir ? 0 : parte_hot == kAnyadir ? 1 : 2;
  idc.StretchDIBits_Transparent(rect_anyadir, TSkinVarnoxis::Celda(tira, cuadro), tira, nullptr);
}

void TPestanyasLee::LineH2(IDC& idc, int x0, int x1, int y, TColorIG color) {
  // Empty or reversed spans draw nothing, which lets the caller cut a line at a gap without
  // checking the ends.
  if (x1 <= x0) return;
  idc.SetPen(color, 1, 0);
  idc.MoveTo(x0, y);
  idc.LineTo(x1, y);
}

void TPestanyasLee::Pinta_Linea_Focus(IDC& idc, bool horizontal, int direccion, const TRectIG& rect, bool focused,
                                      int gap_ini, int gap_fin) {
  // The lines stack inwards from the edge: with direccion -1, bottom 30 and focus they lie at y
  // 29, 28 and 27.
  const int d = direccion >= 0 ? 1 : -1;
  const TColorIG colores[3] = {kColorLinea1, kColorLinea2, kColorLinea3};
  const int lineas = focused ? 3 : 1;
  if (horizontal) {
    // Without focus the line is 2 shorter at each end: for a rectangle from 0 to 100 it runs 3 to
    // 97, with focus 1 to 99.
    const int x0 = rect.left + 1 + (focused ? 0 : 2);
    const int x1 = rect.right - 3 + (focused ? 2 : 0);
    const int y = d > 0 ? rect.top : rect.bottom - 1;
    for (int k = 0; k < lineas; k++) {
      const int yk = y + k * d;
      // A negative gap_ini means no gap. Otherwise two pieces are drawn, each clipped to the ends
      // of the line.
      if (gap_ini >= 0) {
        LineH2(idc, x0, gap_ini < x1 ? gap_ini : x1, yk, colores[k]);
        LineH2(idc, gap_fin > x0 ? gap_fin : x0, x1, yk, colores[k]);
      } else {
        LineH2(idc, x0, x1, yk, colores[k]);
      }
    }
  } else {
    const int x = d > 0 ? rect.left : rect.right - 1;
    for (int k = 0; k < lineas; k++) {
      idc.SetPen(colores[k], 1, 0);
      idc.MoveTo(x + k * d, rect.top);
      idc.LineTo(x + k * d, rect.bottom);
    }
  }
}

void TPestanyasLee::Localiza_Pestanya(const TPointIG& p, int& indice, int& parte) const {
  // The index is -1 for nothing, -2 for the add button, else the tab. Right and bottom edges are
  // outside, so touching rectangles never share a point.
  indice = -1;
  parte = kNada;
  auto dentro = [&p](const TRectIG& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  for (int i = 0; i < pestanyas.Numero(); i++) {
    if (!pestanyas.Existe(i)) continue;
    const TPestanyaLee& t = pestanyas[i];
    if (!dentro(t.rect)) continue;
    indice = i;
    parte = dentro(t.rect_cerrar) ? kCerrar : kPestanya;
    return;
  }
  if (con_anyadir && dentro(rect_anyadir)) {
    indice = -2;
    parte = kAnyadir;
  }
}

void TPestanyasLee::MouseMoveOver(const TPointIG& p, bool& repintar) {
  int i, parte;
  Localiza_Pestanya(p, i, parte);
  repintar = !(i == hot && parte == parte_hot);
  hot = i;
  parte_hot = parte;
}

void TPestanyasLee::MouseLeave(bool& repintar) {
  repintar = hot >= 0;
  hot = -1;
  parte_hot = kNada;
  parte_pulsada = kNada;
}

void TPestanyasLee::MouseDown(const TPointIG& p, bool& repintar, int& indice, int& parte) {
  repintar = false;
  Localiza_Pestanya(p, indice, parte);
  // Selection moves on the press, not on the release.
  if (indice >= 0) {
    if (seleccionada != indice) repintar = true;
    seleccionada = indice;
    parte_pulsada = parte;
  }
  // The add button has index -2 and skips the block above, so its press is recorded here.
  if (indice != hot || parte_pulsada != parte) {
    hot = indice;
    parte_hot = parte;
    parte_pulsada = parte;
    repintar = true;
  }
}

void TPestanyasLee::MouseUp(const TPointIG& p, bool& repintar, int& cerrar, bool& anyadir) {
  repintar = true;
  int i, parte;
  Localiza_Pestanya(p, i, parte);
  // Closing needs the release on the close box of the selected tab, with that box also the last
  // part noted as hot. Adding needs press and release both on the button, so dragging off it
  // cancels.
  cerrar = (i >= 0 && i == seleccionada && parte == kCerrar && parte_hot == kCerrar) ? seleccionada : -1;
  anyadir = parte == kAnyadir && parte_pulsada == kAnyadir;
  // With the hot part cleared, the next move over the same tab counts as a change and brings its
  // highlight back.
  parte_hot = kNada;
  parte_pulsada = kNada;
}
