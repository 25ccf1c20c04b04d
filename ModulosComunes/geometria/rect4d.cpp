#include "ModulosComunes/geometria/rect4d.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/numericos.h"

void TRect4d::Importa(const TRectIG& r) {
  esquina[0] = vector2D(r.left, r.top);
  esquina[1] = vector2D(r.right, r.top);
  esquina[2] = vector2D(r.right, r.bottom);
  esquina[3] = vector2D(r.left, r.bottom);
}

void TRect4d::Set_Extremos(const vector2D& a, const vector2D& b) {
  esquina[0] = a;
  esquina[1] = vector2D(a.x, b.y);
  esquina[2] = b;
  esquina[3] = vector2D(b.x, a.y);
}

double TRect4d::Area() const {
  double s = 0;
  for (int k = 0; k < 4; k++) {
    const vector2D& p = esquina[(k + 3) % 4];
    const vector2D& q = esquina[k];
    s += (q.x - p.x) * (q.y + p.y) / 2;
  }
  return s;
}

void TRect4d::Rect_Excrito(TRectIGd& out) const {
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
  double area = std::fabs(Area());
  int cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
  double rho = static_cast<double>(e.right - e.left) / h;
  double H = std::sqrt(area / rho);
  double W = rho * H;
  int mw = static_cast<int>(W / 2), mh = static_cast<int>(H / 2);
  out = TRectIG(cx - mw, cy - mh, cx + mw, cy + mh);
}
