/*
 * Keeps the print area and its pages as map coordinates and draws them as frames over the view. A
 * page is laid out in pixels around its centre and converted back to coordinates at once, so
 * painting projects the stored corners again for the current view.
 */
#include "MotorVarno/superposiciones/marcos_paginas_print.h"

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {
// A page's number is drawn only on frames wider than this on the screen.
constexpr int min_ancho_numero = 100;
}  // namespace

void TPaginaPrint::GetSizeKmPerPage(float& ancho, float& alto) const {
  TRectCoord r;
  // The size is that of the box enclosing all corners, so a page lying askew to the coordinate
  // axes measures larger than its own sides.
  for (int i = 0; i < esquinas.Numero(); i++) r.Incrementa(esquinas[i], 0, true);
  ancho = (float)(r.Ancho() / 1000);
  alto = (float)(r.Alto() / 1000);
}

void TMarcosPaginasPrint::Anyade(TPuntoCoord& centro, IDCcoord& dc, int ancho, int alto) {
  TPaginaPrint& pag = paginas.Anyade(-1);
  pag.centro = centro;
  for (int i = 0; i < 4; i++) pag.esquinas.Anyade(-1);
  vector2D v;
  dc.cvar(centro, v);
  const TPointIG c(v);
  // Integer halves: an odd width of 101 gives a frame 100 pixels wide.
  const int hx = ancho / 2, hy = alto / 2;
  // Pinta relies on this order: it measures the width between the first two corners and puts the
  // number at the first.
  const TPointIG d[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (int i = 0; i < 4; i++) dc.cvar_inv(TPointIG(c.x + d[i].x, c.y + d[i].y), pag.esquinas[i]);
}

void TMarcosPaginasPrint::GetSizeKmPerPage(float& ancho, float& alto) const {
  if (paginas.Numero() > 0) {
    paginas[0].GetSizeKmPerPage(ancho, alto);
    return;
  }
  ancho = (float)(marco.Ancho() / 1000);
  alto = (float)(marco.Alto() / 1000);
}

void TMarcosPaginasPrint::Pinta(IDCcoord& dc) {
  // Without a filled marco the pages are not drawn either.
  if (dc.fontScale > 1 || !marco.lleno) return;
  TPointIG pts[5];
  const TPuntoCoord m[4] = {marco.ExtremoNW(), marco.ExtremoNE(), marco.ExtremoSE(), marco.ExtremoSW()};
  for (int i = 0; i < 4; i++) dc.cvar(m[i], pts[i]);
  // Repeating the first corner closes the frame.
  pts[4] = pts[0];
  dc.SetPen(TColoresIG::Black, 3, 0);
  dc.Polyline(pts, 5, nullptr, 3, false);

  dc.SetPen(TColoresIG::LtBlue, 3, 0);
  const DString titulo = Texto_Idioma("Printer", 4);
  for (int n = 0; n < paginas.Numero(); n++) {
    TPaginaPrint& pag = paginas[n];
    if (pag.esquinas.Numero() < 4) continue;
    for (int i = 0; i < 4; i++) dc.cvar(pag.esquinas[i], pts[i]);
    pts[4] = pts[0];
    dc.Polyline(pts, 5, nullptr, 3, false);
    if (pts[1].x - pts[0].x <= min_ancho_numero) continue;
    DString t = titulo;
    t << " " << n + 1 << " ";
    dc.SetFontStock(2);
    dc.SetBkColor(TColoresIG::LtBlue);
    dc.SetTextColor(TColoresIG::White);
    dc.TextOut(pts[0].x + 1, pts[0].y, t.c_str());
  }
}
