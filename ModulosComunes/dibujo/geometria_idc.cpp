// The geometry types' members that take screen points and rectangles: they live with the
// screen types so that the geometry does not depend on the drawing kernel.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/numericos.h"
#include "ModulosComunes/geometria/poligono2D.h"
#include "ModulosComunes/geometria/rect4d.h"

// Integer centre halves truncate toward zero; the heights are not consulted.
static TMatriz3 Matriz_RodAdv(const TRectIG& r1, const TRectIG& r2, float angulo) {
  TMatriz3 res;
  float w2 = static_cast<float>(r2.right - r2.left);
  // A zero or negative width would divide by zero or mirror the picture, so the matrix is returned
  // as its default constructor left it.
  if (w2 < 1) return res;
  vector2D c2((r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2);
  vector2D c1((r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2);
  float k = static_cast<float>(r1.right - r1.left) / w2;
  // Applied from right to left: r2's centre goes to the origin, is turned, scaled and moved to
  // r1's centre. Widths of 200 for r1 and 100 for r2 give k = 2.
  res = TMatriz3Desp(c1) * TMatrizEscala(k) * TMatriz3Giro(angulo) * TMatriz3Desp(-c2);
  return res;
}

TMatriz3RodAdv::TMatriz3RodAdv(const TRectIG& r1, const TRectIG& r2, float angulo) {
  TMatriz3::operator=(Matriz_RodAdv(r1, r2, angulo));
}

TMatriz3RodAvd2::TMatriz3RodAvd2(const TPointIG& p, const TRectIG& r, float angulo, float factor,
                                 TRectIG& out) {
  // The half size is cut to a whole pixel before and after scaling, which keeps out symmetric
  // about p: a width of 101 with factor 1.5 gives 50, then 75, so out is 150 wide.
  int hw = static_cast<int>(static_cast<float>((r.right - r.left) >> 1) * factor);
  int hh = static_cast<int>(static_cast<float>((r.bottom - r.top) >> 1) * factor);
  out = TRectIG(p.x - hw, p.y - hh, p.x + hw, p.y + hh);
  // out must be complete by now: it is the target rectangle, and its width over that of r gives
  // the scale.
  TMatriz3::operator=(Matriz_RodAdv(out, r, angulo));
}

bool TPoligono2D::Inteseccion_Rect(const TRectIGd& r, VectorP<TPoligono2D>& out) const {
  return Interseccion_Caja(r.left, r.right, r.top, r.bottom, out);
}

void TRect4d::Importa(const TRectIG& r) {
  esquina[0] = vector2D(r.left, r.top);
  esquina[1] = vector2D(r.right, r.top);
  esquina[2] = vector2D(r.right, r.bottom);
  esquina[3] = vector2D(r.left, r.bottom);
}

void TRect4d::Rect_Excrito(TRectIGd& out) const {
  // Here top ends with the largest y and bottom with the smallest, the reverse of the TRectIG
  // version below.
  out.left = out.right = esquina[0].x;
  out.top = out.bottom = esquina[0].y;
  for (int k = 1; k < 4; k++) {
    out.left = std::min(out.left, esquina[k].x);
    out.right = std::max(out.right, esquina[k].x);
    out.bottom = std::min(out.bottom, esquina[k].y);
    out.top = std::max(out.top, esquina[k].y);
  }
}

void TRect4d::Rect_Excrito(TRectIG& out) const {
  for (int k = 0; k < 4; k++) {
    int x = RoundIntI(esquina[k].x), y = RoundIntI(esquina[k].y);
    if (k == 0) {
      out = TRectIG(x, y, x, y);
      continue;
    }
    out.left = std::min(out.left, x);
    out.right = std::max(out.right, x);
    out.top = std::min(out.top, y);
    out.bottom = std::max(out.bottom, y);
  }
}

void TRect4d::Rect_Medio(TRectIG& out) const {
  TRectIG e;
  Rect_Excrito(e);
  int h = e.bottom - e.top;
  // A flat or zero-width box has no proportions to keep: the enclosing rectangle stands.
  if (h <= 0 || e.right - e.left <= 0) {
    out = e;
    return;
  }
  // The result keeps the centre and proportions of the enclosing box but takes the area of the
  // figure itself. A box of 200 x 100 around an area of 5000 gives rho = 2, H = 50 and W = 100.
  double area = std::fabs(Area());
  int cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
  double rho = static_cast<double>(e.right - e.left) / h;
  double H = std::sqrt(area / rho);
  double W = rho * H;
  int mw = static_cast<int>(W / 2), mh = static_cast<int>(H / 2);
  out = TRectIG(cx - mw, cy - mh, cx + mw, cy + mh);
}
