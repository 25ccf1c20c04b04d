#include "Proyecciones/proy_suiza.h"

#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"

// The series work in units of 10000 arc-seconds about the Bern origin (46°57'08.66" N,
// 7°26'22.50" E) and give metres in units of 1000 km.
static constexpr double kLatBern = 16.902866;
static constexpr double kLonBern = 2.67825;
static constexpr double kEsteBern = 600000;
static constexpr double kNorteBern = 200000;

TProyeccionSuiza::TProyeccionSuiza() : TProyeccionVirtual(PROY_SUIZA) {
  datum_preferido = Datums.Obten_Datum_Str("CH-1903");
}

bool TProyeccionSuiza::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int) {
  const double p = g.y * 3600 / 10000 - kLatBern;
  const double l = g.x * 3600 / 10000 - kLonBern;
  const double p2 = p * p, p3 = p2 * p, p5 = p3 * p2;
  const double l2 = l * l, l3 = l2 * l, l4 = l2 * l2, l5 = l4 * l;
  const double este = 0.2114285339 * l - 0.010939608 * l * p - 0.000002658 * l * p2 - 0.00000853 * l * p3 -
                      0.0000442327 * l3 + 0.000004291 * l3 * p - 0.000000309 * l3 * p2 + 0.0000000197 * l5;
  const double norte = 0.3087707463 * p + 0.000075028 * p2 + 0.000120435 * p3 + 0.00000007 * p5 +
                       0.0037454089 * l2 - 0.0001937927 * l2 * p + 0.00000434 * l2 * p2 - 0.000000376 * l2 * p3 -
                       0.0000007346 * l4 + 0.0000001444 * l4 * p;
  const double x = kEsteBern + 1000000 * este;
  const double y = kNorteBern + 1000000 * norte;
  // A point that is not a number gives none rather than a plane point of garbage.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  v.x = x;
  v.y = y;
  return true;
}

bool TProyeccionSuiza::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  const double y = (v.x - kEsteBern) / 1000000;
  const double x = (v.y - kNorteBern) / 1000000;
  const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2;
  const double y2 = y * y, y3 = y2 * y, y4 = y2 * y2, y5 = y4 * y;
  // The published inverse series has the y·x⁴ term and a positive y⁵ term; without the one
  // and with the sign of the other flipped, points near the border come back decimetres off.
  const double lon = (kLonBern + 4.72973056 * y + 0.7925714 * y * x + 0.132812 * y * x2 + 0.0255 * y * x3 +
                      0.0048 * y * x4 - 0.04427 * y3 - 0.0255 * y3 * x - 0.0096 * y3 * x2 + 0.00096 * y5) *
                     100 / 36;
  const double lat = (kLatBern + 3.23864877 * x - 0.0025486 * x2 - 0.013245 * x3 + 0.000048 * x4 -
                      0.27135379 * y2 - 0.0450442 * y2 * x - 0.007553 * y2 * x2 - 0.00146 * y2 * x3 +
                      0.002442 * y4 + 0.00132 * y4 * x) *
                     100 / 36;
  if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
  g.x = lon;
  g.y = lat;
  return true;
}

// The series serve Switzerland only; the grid is drawn over a generous box around it.
void TProyeccionSuiza::Corta_Rect_Rejilla(TRectCoord& r) const {
  r.Excluye_Longs(-38, 53);
  r.Excluye_Lats(35, 90);
}
