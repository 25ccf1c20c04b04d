/*
 * Collects the labels of grid lines and draws them in one go. Each polyline is tested against four
 * lines set in from the view's edges, and every crossing stores a label centred there. Drawing
 * comes last, because the total decides whether anything is shown.
 */
#include "MotorVarno/superposiciones/gestor_tags.h"

#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/IDC_coord.h"

TGestorTags::TGestorTags(const TRectIG& r, const char* muestra, IDCcoord& dc) : rect(r) {
  // The font must be set before measuring, as the margins depend on it: a 60 x 14 sample gives 32
  // and 9.
  SetFont(dc);
  TSizeIG s = dc.GetTextExtent(muestra, -1, 0);
  margen_x = s.cx / 2 + 2;
  margen_y = s.cy / 2 + 2;
}

void TGestorTags::SetFont(IDCcoord& dc) {
  dc.SetFontStock(2);
  dc.SetTextAlign(0);
  const bool noche = Config.windows.Vision_Nocturna.Get() != 0;
  dc.SetBkColor(TColorIG(noche ? 0x000000u : 0xFFFFFFu));
  dc.SetTextColor(TColorIG(noche ? 0xFFFFFFu : 0x000000u));
  dc.SetBkMode(5);
}

void TGestorTags::Anyade(const TPointIG* pts, int n, const char* texto) {
  Anyade_Lado_Hor(pts, n, texto, (int)(rect.top + margen_y));
  Anyade_Lado_Hor(pts, n, texto, (int)(rect.bottom - margen_y));
  Anyade_Lado_Vert(pts, n, texto, (int)(rect.left + margen_x));
  Anyade_Lado_Vert(pts, n, texto, (int)(rect.right - margen_x));
}

void TGestorTags::Anyade_Lado_Hor(const TPointIG* pts, int n, const char* texto, int y) {
  for (int i = 0; i + 1 < n; i++) {
    const double y0 = pts[i].y, y1 = pts[i + 1].y;
    // Only a strict change of side counts, so a vertex exactly on the line yields no label, and
    // level segments never reach the division.
    if ((y1 - y) * (y0 - y) >= 0 || y0 == y1) continue;
    // Linear interpolation: from (100, 10) to (140, 30) with y = 15, x is 110.
    const int x = (int)(pts[i].x - (y0 - y) * (pts[i + 1].x - pts[i].x) / (y1 - y0));
    if (x > 0 && x < rect.right) etiquetas.Anyade(*new TLabelsTag(x, y, texto));
  }
}

void TGestorTags::Anyade_Lado_Vert(const TPointIG* pts, int n, const char* texto, int x) {
  for (int i = 0; i + 1 < n; i++) {
    const double x0 = pts[i].x, x1 = pts[i + 1].x;
    if ((x1 - x) * (x0 - x) >= 0 || x0 == x1) continue;
    const int y = (int)(pts[i].y - (x0 - x) * (pts[i + 1].y - pts[i].y) / (x1 - x0));
    if (y > 0 && y < rect.bottom) etiquetas.Anyade(*new TLabelsTag(x, y, texto));
  }
}

void TGestorTags::Pinta(IDCcoord& dc) {
  SetFont(dc);
  if (etiquetas.Numero() >= max_etiquetas) return;
  for (int i = 0; i < etiquetas.Numero(); i++) {
    TLabelsTag& e = etiquetas[i];
    TSizeIG s = dc.GetTextExtent(e.texto.c_str(), -1, 0);
    dc.TextOut(e.x - s.cx / 2, e.y - s.cy / 2, e.texto.c_str());
  }
}
