#include "ModulosComunes/geometria/rect4d.h"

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
