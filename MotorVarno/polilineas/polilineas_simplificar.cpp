// Simplification of an entity for coarser levels of detail.
#include <cmath>
#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"

namespace {

// t is the foot of the perpendicular, held to 0..1. From (13, 4) to the segment (0, 0)-(10, 0), t
// goes from 1.3 to 1 and the distance is 5. With both ends on one spot, as in a closed ring, it is
// the distance to that point.
double Distancia_Segmento(const vector2D& p, const vector2D& a, const vector2D& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Marks the vertices of [desde, hasta] that stay; both ends always do. Iterative, so that
// long rings cannot exhaust the stack.
void Marca(const Vector<vector2D>& planos, int desde, int hasta, double tolerancia, std::vector<char>& queda) {
  std::vector<std::pair<int, int>> pendientes{{desde, hasta}};
  while (!pendientes.empty()) {
    auto [a, b] = pendientes.back();
    pendientes.pop_back();
    if (b - a < 2) continue;
    double maximo = -1;
    int k = -1;
    for (int i = a + 1; i < b; i++) {
      double d = Distancia_Segmento(planos[i], planos[a], planos[b]);
      if (d > maximo) {
        maximo = d;
        k = i;
      }
    }
    // If the farthest vertex is within the tolerance, so are the others between a and b, and they
    // are dropped together.
    if (k < 0 || maximo <= tolerancia) continue;
    queda[k] = 1;
    // Both halves share k, which is now a fixed end for each.
    pendientes.push_back({a, k});
    pendientes.push_back({k, b});
  }
}

// Shoelace formula. The modulo closes the ring, and a repeated closing vertex adds zero.
double Area_Anillo(const Vector<vector2D>& planos, int desde, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) {
    const vector2D& p = planos[desde + i];
    const vector2D& q = planos[desde + (i + 1) % n];
    s += p.x * q.y - q.x * p.y;
  }
  return std::fabs(s) / 2;
}

}  // namespace

// Returns true when the entity is not worth keeping at this level: a point that cannot be
// projected, a polygon with too few vertices, or an outer ring smaller than area. Tolerance and
// area are in units of the projection.
bool TPolilineaCoords::Reduccion_Douglas_Peucker(const TProyeccion& proyeccion, double tolerancia, double area) {
  const int n = puntos.Numero();
  // Projected points are reused when their number matches. A failed projection leaves fewer of
  // them, so the next call starts again.
  if (puntos_planos.Numero() != n) {
    puntos_planos.Vacia();
    for (int i = 0; i < n; i++) {
      vector2D v(0, 0);
      if (!puntos.Existe(i) || !proyeccion.Coords_a_Proyeccion(puntos[i], v, -1)) return true;
      puntos_planos.Anyade(v);
    }
  }
  if (tipo_linea == TIPO_LINEA_PUNTO || n < 3) return tipo_linea == TIPO_LINEA_POLIGONO;

  // The rings as ranges of the vertex list; counts that do not add up mean one ring.
  std::vector<int32_t> anillos_antes = anillos;
  int64_t suma = 0;
  for (int32_t c : anillos_antes) suma += c > 0 ? c : 0;
  if (anillos_antes.empty() || suma != n) anillos_antes.assign(1, n);

  std::vector<char> queda(n, 0);
  int inicio = 0;
  for (int32_t c : anillos_antes) {
    if (c <= 0) continue;
    queda[inicio] = queda[inicio + c - 1] = 1;
    Marca(puntos_planos, inicio, inicio + c - 1, tolerancia, queda);
    inicio += c;
  }

  Vector<TPuntoCoord> p2(n, 100);
  Vector<vector2D> planos2(n, 100);
  std::vector<int32_t> anillos2;
  inicio = 0;
  const bool poligono = tipo_linea == TIPO_LINEA_POLIGONO;
  for (int32_t c : anillos_antes) {
    if (c <= 0) continue;
    // A closed triangle has 4 vertices, the first one repeated, so an island left with 3 has
    // collapsed.
    int k = 0;
    for (int i = inicio; i < inicio + c; i++) k += queda[i];
    // An island that no longer encloses anything goes.
    const bool fuera = poligono && !anillos2.empty() && k < 4;
    for (int i = inicio; i < inicio + c && !fuera; i++) {
      if (!queda[i]) continue;
      // Both lists are filled in step, which keeps their indexes and sizes equal.
      p2.Anyade(puntos[i]);
      planos2.Anyade(puntos_planos[i]);
    }
    if (!fuera) anillos2.push_back(k);
    inicio += c;
  }
  puntos = p2;
  puntos_planos = planos2;
  referencias.clear();
  acumuladas.clear();
  // One ring leaves the counts empty.
  if (anillos2.size() > 1)
    anillos = anillos2;
  else
    anillos.clear();
  Crea_Rects();

  if (!poligono) return false;
  const int exterior = anillos2.empty() ? 0 : anillos2[0];
  // The outer ring starts at 0 in the new list; islands are not subtracted from its area.
  return exterior < 4 || Area_Anillo(puntos_planos, 0, exterior) < area;
}
