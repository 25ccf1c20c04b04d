/*
 * Counts the holders that keep a cell in memory and picks the cells a perspective view has to
 * draw. A blocker raises a cell's count when it takes it and lowers it when it lets go, each
 * change made under the lock that Cerrojo_Bloqueo_Celdas returns. That lock is not recursive, so
 * the _Con_Cerrojo methods never take it and expect the caller to have done so. The view selection
 * uses none of this: it tests cell centres against a quadrilateral and sorts the hits.
 */
#include "MotorVarno/vectorial_fast/capa_celdas.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "MotorVarno/avisos/Callback_Warnings.h"

namespace {
// The cast keeps the low 32 bits of the milliseconds, so ticks wrap after about 49.7 days.
uint32_t Tick() {
  using namespace std::chrono;
  return (uint32_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::mutex& Cerrojo_Bloqueo_Celdas() {
  static std::mutex m;
  return m;
}

int32_t TBlockedCell::Bloqueos() const {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  return bloqueos;
}

TBlockerCelda::~TBlockerCelda() {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  if (celda) Libera_Con_Cerrojo();
}

void TBlockerCelda::Bloquea(TBlockedCell* c) {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  Bloquea_Con_Cerrojo(c);
}

void TBlockerCelda::Bloquea_Con_Cerrojo(TBlockedCell* c) {
  if (celda) {
    Warning_Varnoxis(1211, "Cell blocked twice", 0);
    Libera_Con_Cerrojo();
  }
  // A null cell is a plain request to hold nothing; one held before has already been let go above.
  if (!c) return;
  celda = c;
  celda->bloqueos++;
  celda->tick = Tick();
}

void TBlockerCelda::Libera() {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  if (!celda) {
    Warning_Varnoxis(1210, "Cell released without a block", 0);
    return;
  }
  Libera_Con_Cerrojo();
}

void TBlockerCelda::Libera_Con_Cerrojo() {
  if (celda->bloqueos > 0) celda->bloqueos--;
  else Warning_Varnoxis(1210, "Cell released without a block", 0);
  celda = nullptr;
}

// ---- perspective views

namespace {
// Distance from (x, y) to the segment a-b.
double Dist_Segmento(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  // A segment of zero length has no direction, so the distance is taken to its first point.
  double t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const double px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}
}  // namespace

int TCapaDeCeldas_BASE::DecideCeldasPintar3D(int fila0, int fila1, int columna0, int columna1,
                                             std::vector<TCeldaPorPintar>& out, const double* p, int, int max) {
  out.clear();
  if (!p || max <= 0) return 0;
  const double ox = p[0], oy = p[1];
  const double* q = p + 2;  // four corners, x and y each
  for (int f = fila0; f <= fila1; f++)
    for (int c = columna0; c <= columna1; c++) {
      const double x = c + 0.5, y = f + 0.5;
      // Inside the quadrilateral (either winding), or within reach of its border.
      int signo = 0;
      bool dentro = true;
      double cerca = 1e300;
      for (int i = 0; i < 4; i++) {
        const double ax = q[2 * i], ay = q[2 * i + 1], bx = q[2 * ((i + 1) % 4)], by = q[2 * ((i + 1) % 4) + 1];
        const double z = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        // Zero means the centre lies on the edge's line, or the edge is a single point; neither
        // says anything about the side.
        const int s = z > 0 ? 1 : z < 0 ? -1 : 0;
        if (s != 0) {
          if (signo == 0) signo = s;
          else if (s != signo) dentro = false;
        }
        cerca = std::min(cerca, Dist_Segmento(x, y, ax, ay, bx, by));
      }
      // Half the diagonal of a unit cell is 0.7071, so a cell whose centre is outside stays when
      // the border could still cut a corner. Some cells kept this way are only near.
      if (!dentro && cerca > 0.71) continue;
      TCeldaPorPintar e;
      e.fila = f;
      e.columna = c;
      // The square sorts in the same order as the distance and needs no root.
      e.distancia = (x - ox) * (x - ox) + (y - oy) * (y - oy);
      out.push_back(e);
    }
  std::sort(out.begin(), out.end(),
            [](const TCeldaPorPintar& a, const TCeldaPorPintar& b) { return a.distancia < b.distancia; });
  // Cutting after the sort drops the farthest cells.
  if ((int)out.size() > max) out.resize((size_t)max);
  return (int)out.size();
}
