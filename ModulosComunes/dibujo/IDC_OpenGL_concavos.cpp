// Flat polygons of 16-bit vertices split into triangles: ear clipping on x and y, with the
// GLU tessellator for whatever ear clipping cannot finish.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"

namespace {

struct Pt {
  int64_t x, y;
};

int64_t Turn(const Pt& a, const Pt& b, const Pt& c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

// Points on an edge count as inside.
bool Dentro(const Pt& a, const Pt& b, const Pt& c, const Pt& p) {
  return (b.x - a.x) * (p.y - b.y) - (b.y - a.y) * (p.x - b.x) <= 0 &&
         (c.x - b.x) * (p.y - c.y) - (c.y - b.y) * (p.x - c.x) <= 0 &&
         (a.x - c.x) * (p.y - a.y) - (a.y - c.y) * (p.x - a.x) <= 0;
}

struct Teselado {
  std::vector<int>* tri;
  std::vector<double>* extra;
  int n;
  std::vector<double> nuevos;  // x, y of the points made where outlines cross
  std::vector<intptr_t> pendientes;
};

void GLAPIENTRY TBegin(GLenum, void*) {}
void GLAPIENTRY TEnd(void*) {}
void GLAPIENTRY TEdge(GLboolean, void*) {}
void GLAPIENTRY TVertex(void* v, void* d) {
  Teselado* t = static_cast<Teselado*>(d);
  t->tri->push_back((int)(intptr_t)v);
}
void GLAPIENTRY TCombine(GLdouble c[3], void*[4], GLfloat[4], void** out, void* d) {
  Teselado* t = static_cast<Teselado*>(d);
  const int indice = t->n + (int)(t->nuevos.size() / 2);
  t->nuevos.push_back(c[0]);
  t->nuevos.push_back(c[1]);
  *out = (void*)(intptr_t)indice;
}

}  // namespace

// The outline given by the vertex indices idx (of v) tessellated with the odd winding rule.
// Points made where the outline crosses itself get indices from n on, their x, y in extra.
static void Triangula_GLU_idx(const int16_t* v, int n, int paso, const std::vector<int>& idx, std::vector<int>& tri,
                              std::vector<double>* extra) {
  GLUtesselator* ts = gluNewTess();
  if (!ts) return;
  Teselado d{&tri, extra, n, {}, {}};
  std::vector<GLdouble> coords(idx.size() * 3);
  gluTessProperty(ts, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(ts, 0, 0, 1);
  gluTessCallback(ts, GLU_TESS_BEGIN_DATA, (_GLUfuncptr)TBegin);
  gluTessCallback(ts, GLU_TESS_END_DATA, (_GLUfuncptr)TEnd);
  // An edge-flag callback makes the tessellator give plain triangles only.
  gluTessCallback(ts, GLU_TESS_EDGE_FLAG_DATA, (_GLUfuncptr)TEdge);
  gluTessCallback(ts, GLU_TESS_VERTEX_DATA, (_GLUfuncptr)TVertex);
  gluTessCallback(ts, GLU_TESS_COMBINE_DATA, (_GLUfuncptr)TCombine);
  gluTessBeginPolygon(ts, &d);
  gluTessBeginContour(ts);
  for (size_t i = 0; i < idx.size(); i++) {
    coords[i * 3] = v[(size_t)idx[i] * paso];
    coords[i * 3 + 1] = v[(size_t)idx[i] * paso + 1];
    coords[i * 3 + 2] = 0;
    gluTessVertex(ts, &coords[i * 3], (void*)(intptr_t)idx[i]);
  }
  gluTessEndContour(ts);
  gluTessEndPolygon(ts);
  gluDeleteTess(ts);
  if (extra) extra->insert(extra->end(), d.nuevos.begin(), d.nuevos.end());
}

void Triangula_GLU(const int16_t* v, int n, int paso, std::vector<int>& tri, std::vector<double>* extra) {
  std::vector<int> idx(n);
  for (int i = 0; i < n; i++) idx[i] = i;
  Triangula_GLU_idx(v, n, paso, idx, tri, extra);
}

bool Triangula_Concavo(const int16_t* v, int n, int paso, std::vector<int>& tri) {
  return Triangula_Concavo(v, n, paso, tri, nullptr);
}

bool Triangula_Concavo(const int16_t* v, int n, int paso, std::vector<int>& tri, std::vector<double>* extra) {
  tri.clear();
  if (!v || n < 3) return false;
  std::vector<Pt> p(n);
  int64_t area2 = 0;
  for (int i = 0; i < n; i++) p[i] = Pt{v[(size_t)i * paso], v[(size_t)i * paso + 1]};
  for (int i = 0; i < n; i++) {
    const Pt& a = p[i];
    const Pt& b = p[(i + 1) % n];
    area2 += a.x * b.y - b.x * a.y;
  }
  // Convex vertices must turn <= 0 (clockwise with y up): a counter-clockwise outline is
  // walked backwards from vertex 0.
  std::vector<int> idx(n);
  for (int i = 0; i < n; i++) idx[i] = area2 > 0 ? (n - i) % n : i;
  auto P = [&](int k) -> const Pt& { return p[idx[k]]; };
  auto emite = [&](int a, int b, int c) {
    tri.push_back(idx[a]);
    tri.push_back(idx[b]);
    tri.push_back(idx[c]);
  };
  if (n == 3) {
    emite(0, 1, 2);
    return false;
  }
  if (n == 4) {
    const bool t1 = Turn(P(0), P(1), P(2)) > 0, t2 = Turn(P(1), P(2), P(3)) > 0, t3 = Turn(P(2), P(3), P(0)) > 0;
    if (!t1 && !t2 && !t3) {
      emite(0, 1, 2);
      emite(0, 2, 3);
      return false;
    }
    if (t2 && !t1 && !t3) {
      emite(0, 2, 3);
      emite(0, 1, 2);
    } else {
      emite(0, 1, 3);
      emite(1, 2, 3);
    }
    return true;
  }
  std::vector<uint8_t> cortado(n, 0);
  auto Next = [&](int i) {
    for (int k = 1; k < n; k++) {
      const int j = (i + k) % n;
      if (!cortado[j]) return j;
    }
    return -1;
  };
  int a = 0, quedan = n, sinAvance = 0;
  bool reflejo = false;
  while (true) {
    int b = Next(a);
    bool avance = false;
    while (b >= 0) {
      const int c = Next(b);
      if (quedan == 3) {
        emite(a, b, c);
        return reflejo;
      }
      if (Turn(P(a), P(b), P(c)) > 0) {
        reflejo = true;
        break;
      }
      bool tapado = false;
      for (int q = Next(c); q >= 0 && q != a; q = Next(q))
        if (Dentro(P(a), P(b), P(c), P(q))) {
          tapado = true;
          break;
        }
      if (tapado) break;
      emite(a, b, c);
      cortado[b] = 1;
      quedan--;
      avance = true;
      b = Next(b);
    }
    a = Next(a);
    if (a < 0) break;
    sinAvance = avance ? 0 : sinAvance + 1;
    // A whole round of the apex without an ear: the outline crosses itself (or repeats
    // points); the tessellator takes what is left.
    if (sinAvance > quedan) break;
  }
  std::vector<int> resto;
  for (int k = 0; k < n; k++)
    if (!cortado[k]) resto.push_back(idx[k]);
  if (resto.size() >= 3) Triangula_GLU_idx(v, n, paso, resto, tri, extra);
  return true;
}
