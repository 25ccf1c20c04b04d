/*
 * Draws and edits a rectangle held in the coordinates of a projection plane. Screen positions are
 * worked out afresh from the plane at each use, so they follow the view when it changes. Init has
 * to come first, as it sets the rectangle, its limit and the projection. A button press stores the
 * corner or side hit in borde, later moves shift the plane edges that borde selects, and a release
 * or a move without the button ends the drag.
 */
#include "MotorVarno/superposiciones/selector_rect.h"

#include <cmath>
#include <cstdlib>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {
// Squared pixels around a corner and pixels beside a side that still hit them.
constexpr int max_dist2_esquina = 14;
constexpr double max_dist_lado = 3;
}  // namespace

void TRectSelector::Init(const TRectIGd& limite, const TRectIGd& sel, const TProyeccion& proy, int, double f,
                         const char* t, double) {
  rect_limite = limite;
  rect_sel = sel;
  proyeccion = proy;
  factor = f;
  texto = t ? t : "";
  borde = -1;
}

bool TRectSelector::Esquinas(IDCcoord& dc, vector2D* e) {
  const vector2D plano[4] = {{rect_sel.left, rect_sel.top},
                             {rect_sel.right, rect_sel.top},
                             {rect_sel.right, rect_sel.bottom},
                             {rect_sel.left, rect_sel.bottom}};
  bool ok = true;
  for (int i = 0; i < 4; i++) {
    // A corner that fails either conversion makes the answer false, yet the loop goes on so that
    // the others are still filled in.
    TPuntoCoord c;
    if (!proyeccion.Proyeccion_a_Coords(plano[i], c, -1) || !dc.cvar(c, e[i])) ok = false;
  }
  return ok;
}

int TRectSelector::PuntoEnBorde(IDCcoord& dc, const TPointIG& p) {
  vector2D e[4];
  Esquinas(dc, e);
  const vector2D v = p.vec2D();
  // Corners are tried before sides, because a point near a corner is also near two sides. The cast
  // drops the fraction, so a squared distance of 14.9 still hits.
  for (int i = 0; i < 4; i++)
    if ((long long)Distancia2(v, e[i]) <= max_dist2_esquina) return i + 1;
  for (int i = 0; i < 4; i++) {
    // Side i runs from corner i to the next one, wrapping at the end: i = 3 joins bottom-left to
    // top-left and answers 8, the left side.
    const double d = Distancia_Punto_Segmento(v, e[i], e[(i + 1) % 4]);
    if (d > -0.1 && d < max_dist_lado) return i + 5;
  }
  return -1;
}

bool TRectSelector::LButtonDown(IDCcoord& dc, const TPointIG& p) {
  const int b = PuntoEnBorde(dc, p);
  if (b < 0) return false;
  borde = b;
  return true;
}

bool TRectSelector::MouseMove(IDCcoord& dc, const TPointIG& p, bool pulsado, int&) {
  if (!pulsado) {
    borde = -1;
    return false;
  }
  if (borde <= 0) return false;
  TPuntoCoord c;
  vector2D q;
  // A point that cannot be converted or lies outside the limit leaves the rectangle as it was,
  // with no clamping, but the event still belongs to the drag.
  if (!dc.cvar_inv(p, c) || !proyeccion.Coords_a_Proyeccion(c, q, -1) || !rect_limite.Contains(q)) return true;
  const double x = q.x, y = q.y;
  TRectIGd& r = rect_sel;
  bool cambia = true;
  switch (borde) {
    case 1:
      // A corner moves both its edges or neither, which keeps left < right and bottom < top. With
      // right = 100, dragging this corner to x = 120 changes nothing, even if y alone would be
      // valid.
      if ((cambia = x < r.right && y > r.bottom)) r.left = x, r.top = y;
      break;
    case 2:
      if ((cambia = x > r.left && y > r.bottom)) r.right = x, r.top = y;
      break;
    case 3:
      if ((cambia = x > r.left && y < r.top)) r.right = x, r.bottom = y;
      break;
    case 4:
      if ((cambia = x < r.right && y < r.top)) r.left = x, r.bottom = y;
      break;
    case 5:
      if ((cambia = y > r.bottom)) r.top = y;
      break;
    case 6:
      if ((cambia = x > r.left)) r.right = x;
      break;
    case 7:
      if ((cambia = y < r.top)) r.bottom = y;
      break;
    case 8:
      if ((cambia = x < r.right)) r.left = x;
      break;
    default:
      cambia = false;
  }
  if (cambia) dc.Invalidate(&InvTodo);
  return true;
}

bool TRectSelector::LButtonUp(IDCcoord&, const TPointIG&) {
  if (borde <= 0) return false;
  borde = -1;
  return true;
}

void TRectSelector::Pinta(IDCcoord& dc) {
  vector2D e[4];
  Esquinas(dc, e);
  TPointIG pts[5];
  TPointIG centro(0, 0);
  for (int i = 0; i < 4; i++) {
    pts[i] = TPointIG(e[i]);
    centro += pts[i];
  }
  pts[4] = pts[0];
  centro = TPointIG(centro.x / 4, centro.y / 4);

  dc.SetBrush(TColoresIG::LtRed);
  dc.AlphaBlend_Polygon_i(pts, 5, 51);
  dc.SetPen(TColoresIG::LtRed, 3, 0);
  dc.Polyline(pts, 5, nullptr, 3, false);

  // The area is that of the plane rectangle, not of the ground. Sides of 2000 by 3000 give 6 km2,
  // and a factor of 2.5 then shows 15 on the second line.
  const double m2 = std::fabs(rect_sel.right - rect_sel.left) * std::fabs(rect_sel.top - rect_sel.bottom);
  const double km2 = Unidades.Convierte(m2, MAG_AREA, UNI_M2, UNI_KM2);
  dc.SetFont("Arial", 14, 0, 0, 0, 0, false, false, 0);
  dc.SetBkMode(5);

  DString l1 = Texto_Idioma("DirizAVE", 109);
  l1 << ": " << km2 << " Km2";
  DString l2 = Texto_Idioma("DirizAVE", 139);
  l2 << ": " << factor * km2 << " " << texto;
  const TSizeIG s1 = dc.GetTextExtent(l1.c_str(), -1, 0);
  const TSizeIG s2 = dc.GetTextExtent(l2.c_str(), -1, 0);
  const int ancho = s1.cx > s2.cx ? s1.cx : s2.cx;
  const int alto = s1.cy + s2.cy;
  // The box is as wide as the wider line and as high as both together, centred on the mean of the
  // four screen corners.
  TRectIG caja(centro.x - ancho / 2, centro.y - alto / 2, 0, 0);
  caja.right = caja.left + ancho;
  caja.bottom = caja.top + alto;

  TRectIG fondo = caja;
  fondo.Inflate(4, 2);
  dc.SetBrush(TColoresIG::White);
  dc.Rectangle(fondo);
  dc.SetTextColor(TColoresIG::LtRed);
  dc.SetBkColor(TColoresIG::White);
  DString t = l1;
  t << "\r\n" << l2;
  dc.DrawTextA(t.c_str(), -1, caja, 8, 0);
}
