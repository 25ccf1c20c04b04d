/*
 * Owns one clipper polygon per object and gives the rest of the program index access to its
 * contours. Crea lays out zeroed contours, SetPoint or CreaRect fills them, and gpc_polygon_clip
 * combines two such objects into a third. ConvertToTristrip derives strips as a separate block, so
 * later moves by SetPoint or Inflate do not reach strips already made. Elimina_Holes builds on the
 * clipping to cut polygons into pieces without holes.
 */
#include "gpc/gpc_polygon.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/poligono2D.h"

namespace {

// Zeroed blocks from the malloc family, so that std::free matches them and a fresh record already
// reads as empty. Zero elements give null without a throw, since calloc may answer null there
// without having failed.
template <class T>
T* Reserva(size_t n) {
  if (n == 0) return nullptr;
  T* p = static_cast<T*>(std::calloc(n, sizeof(T)));
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

Tgpc_polygon::Tgpc_polygon() : polygon(Reserva<gpc_polygon>(1)), strips(nullptr) {}

Tgpc_polygon::~Tgpc_polygon() {
  gpc_free_polygon(polygon);
  std::free(polygon);
  Free_TT();
}

// The contour table is attached only once every vertex block exists, so running out of memory
// never leaves a half-built table in the polygon. The old contents are gone by then in either
// case.
void Tgpc_polygon::Crea(int n, const int* counts) {
  Free_TT();
  gpc_free_polygon(polygon);
  if (n <= 0) return;
  gpc_vertex_list* contour = Reserva<gpc_vertex_list>((size_t)n);
  for (int c = 0; c < n; c++) {
    int nv = counts[c] > 0 ? counts[c] : 0;
    try {
      contour[c].vertex = Reserva<gpc_vertex>((size_t)nv);
    } catch (...) {
      // Contour c got no block, so only those before it have one to give back.
      for (int k = 0; k < c; k++) std::free(contour[k].vertex);
      std::free(contour);
      throw;
    }
    contour[c].num_vertices = nv;
  }
  polygon->contour = contour;
  polygon->num_contours = n;
}

void Tgpc_polygon::CreaRect(const TRectIGd& r) {
  const int cuatro = 4;
  Crea(1, &cuatro);
  gpc_vertex* v = polygon->contour[0].vertex;
  v[0] = {r.left, r.bottom};
  v[1] = {r.right, r.bottom};
  v[2] = {r.right, r.top};
  v[3] = {r.left, r.top};
}

// Nothing is range-checked: Crea must already have made contour c with more than n vertices.
void Tgpc_polygon::SetPoint(int c, int n, const vector2D& p) {
  polygon->contour[c].vertex[n] = {p.x, p.y};
}

int Tgpc_polygon::Num_Contours() const { return polygon ? polygon->num_contours : strips->num_strips; }

int Tgpc_polygon::Num_Points(int c) const {
  return polygon ? polygon->contour[c].num_vertices : strips->strip[c].num_vertices;
}

bool Tgpc_polygon::EsHole(int c) const {
  if (strips || !polygon->hole) return false;
  return polygon->hole[c] != 0;
}

void Tgpc_polygon::GetPoint(int c, int n, vector2D& p) const {
  const gpc_vertex& v = strips ? strips->strip[c].vertex[n] : polygon->contour[c].vertex[n];
  p = vector2D(v.x, v.y);
}

// The first vertex sets all four sides, so what r held before takes no part: a first vertex (3, 5)
// gives 3..3 by 5..5, and the others widen it.
void Tgpc_polygon::GetRectExterior(TRectIGd& r) const {
  bool primero = true;
  for (int c = 0; c < polygon->num_contours; c++) {
    const gpc_vertex_list& l = polygon->contour[c];
    for (int i = 0; i < l.num_vertices; i++) {
      if (primero) {
        r.left = r.right = l.vertex[i].x;
        r.top = r.bottom = l.vertex[i].y;
        primero = false;
      } else {
        r.Crece_Incluyendo(l.vertex[i].x, l.vertex[i].y);
      }
    }
  }
}

// Each contour is moved by itself, without a look at its hole flag; d is in the units of the
// coordinates.
void Tgpc_polygon::Inflate(double d) {
  for (int c = 0; c < polygon->num_contours; c++) {
    gpc_vertex_list& l = polygon->contour[c];
    // Every move starts from the positions before the call.
    TPoligono2D copia;
    for (int i = 0; i < l.num_vertices; i++) copia.Anyade(vector2D(l.vertex[i].x, l.vertex[i].y));
    for (int i = 0; i < l.num_vertices; i++) {
      vector2D b;
      copia.CalculaBisectrizOut(i, b);
      vector2D p = copia[i] + b * d;
      l.vertex[i] = {p.x, p.y};
    }
  }
}

void Tgpc_polygon::ConvertToTristrip() {
  Free_TT();
  strips = Reserva<gpc_tristrip>(1);
  gpc_polygon_to_tristrip(polygon, strips);
}

void Tgpc_polygon::Free_TT() {
  if (!strips) return;
  gpc_free_tristrip(strips);
  std::free(strips);
  strips = nullptr;
}

void Tgpc_polygon::Swap(Tgpc_polygon& o) {
  std::swap(polygon, o.polygon);
  std::swap(strips, o.strips);
}

bool gpc_polygon_clip(gpc_op op, Tgpc_polygon& a, Tgpc_polygon& b, Tgpc_polygon& result) {
  // The clipper overwrites its result: a result that is neither input gives up what it held
  // rather than leaking it.
  if (&result != &a && &result != &b) gpc_free_polygon(result.polygon);
  gpc_polygon_clip(op, a.polygon, b.polygon, result.polygon);
  return true;
}

void Elimina_Holes(VectorP<Tgpc_polygon>& list) {
  // Each split opens the hole it cuts, and a hole not crossed goes to one piece only: there
  // are no more splits than holes. A piece that kept a hole flag it should not have would
  // otherwise be split for ever.
  long cortes = 16;
  // Three holes in the whole list allow 16 + 2 * 3 = 22 splits.
  for (int i = list.Origen(); i < list.Origen() + list.Numero(); i++)
    if (list.Existe(i) && list[i].polygon->hole)
      for (int c = 0; c < list[i].polygon->num_contours; c++) cortes += 2 * (list[i].polygon->hole[c] != 0);
  // The bound is read again on each pass, so appended pieces are examined too and cut again if
  // they still have a hole.
  for (int i = list.Origen(); i < list.Origen() + list.Numero();) {
    if (!list.Existe(i)) {
      i++;
      continue;
    }
    Tgpc_polygon& pol = list[i];
    int hole = -1;
    if (!pol.strips && pol.polygon->hole)
      for (int c = 0; c < pol.polygon->num_contours && hole < 0; c++)
        if (pol.polygon->hole[c]) hole = c;
    if (hole < 0) {
      i++;
      continue;
    }
    const gpc_vertex_list& h = pol.polygon->contour[hole];
    // The mean height lies between the hole's lowest and highest vertex, so the cut crosses it:
    // heights 2, 2, 6, 6 give 4.
    double media = 0;
    for (int k = 0; k < h.num_vertices; k++) media += h.vertex[k].y;
    media /= h.num_vertices;  // no vertices: not a number, refused below
    TRectIGd r;
    pol.GetRectExterior(r);
    // The margin keeps the outer sides of both cutting rectangles off the polygon's own edges;
    // only their common side at media cuts it.
    r.Inflate(1, 1);
    if (!(media > r.bottom && media < r.top) || --cortes < 0) throw "Error !!!!";
    Tgpc_polygon abajo, arriba;
    abajo.CreaRect(TRectIGd(r.left, r.right, media, r.bottom));
    arriba.CreaRect(TRectIGd(r.left, r.right, r.top, media));
    // The pieces outlive this pass in the list, hence new; the two rectangles are scratch and go
    // with the pass.
    Tgpc_polygon* pieza_abajo = new Tgpc_polygon();
    Tgpc_polygon* pieza_arriba = new Tgpc_polygon();
    gpc_polygon_clip(GPC_INT, pol, abajo, *pieza_abajo);
    gpc_polygon_clip(GPC_INT, pol, arriba, *pieza_arriba);
    list.Anyade(*pieza_abajo, -1);
    list.Anyade(*pieza_arriba, -1);
    // pol and h refer to element i, so it goes only after both clips have read it. i stays put,
    // and the next pass looks at whatever that position then holds.
    list.Elimina(i);
  }
}
