// The polygon text reader and the clipper. The input is read as one or two polygons (the
// second, when missing, is a square over the first); what is read writes back and reads
// again alike, and every operation ends with its vertices inside the inputs' extent.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "gpc/gpc.h"

namespace {

struct Caja {
  double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
  void Anyade(const gpc_polygon& p) {
    for (int c = 0; c < p.num_contours; c++)
      for (int i = 0; i < p.contour[c].num_vertices; i++) {
        const gpc_vertex& v = p.contour[c].vertex[i];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
      }
  }
  bool Contiene(const gpc_vertex& v) const {
    // Crossings are computed, so allow their rounding.
    double tx = 1e-9 * std::max({1.0, std::fabs(x0), std::fabs(x1)});
    double ty = 1e-9 * std::max({1.0, std::fabs(y0), std::fabs(y1)});
    return v.x >= x0 - tx && v.x <= x1 + tx && v.y >= y0 - ty && v.y <= y1 + ty;
  }
};

bool Finitos(const gpc_polygon& p) {
  for (int c = 0; c < p.num_contours; c++)
    for (int i = 0; i < p.contour[c].num_vertices; i++)
      if (!std::isfinite(p.contour[c].vertex[i].x) || !std::isfinite(p.contour[c].vertex[i].y)) return false;
  return true;
}

bool Cerca(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return std::fabs(a - b) <= 1e-14 * std::max(1.0, std::fabs(a));
}

// Writes p as text and reads it back: counts, flags and vertices survive.
void IdaYVuelta(gpc_polygon& p, int flags) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* w = open_memstream(&buf, &len);
  gpc_write_polygon(w, flags, &p);
  std::fclose(w);
  FILE* r = fmemopen(buf, len, "r");
  gpc_polygon q;
  FUZZ_CHECK(gpc_read_polygon(r, flags, &q) == 1);
  std::fclose(r);
  std::free(buf);
  FUZZ_CHECK(q.num_contours == p.num_contours);
  for (int c = 0; c < p.num_contours; c++) {
    FUZZ_CHECK(q.contour[c].num_vertices == p.contour[c].num_vertices);
    if (flags) FUZZ_CHECK(q.hole[c] == p.hole[c]);
    for (int i = 0; i < p.contour[c].num_vertices; i++) {
      FUZZ_CHECK(Cerca(q.contour[c].vertex[i].x, p.contour[c].vertex[i].x));
      FUZZ_CHECK(Cerca(q.contour[c].vertex[i].y, p.contour[c].vertex[i].y));
    }
  }
  gpc_free_polygon(&q);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int flags = data[0] & 1;
  FILE* f = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "r");
  if (!f) return 0;
  gpc_polygon a, b;
  const bool hay_a = gpc_read_polygon(f, flags, &a) == 1;
  const bool hay_b = hay_a && gpc_read_polygon(f, flags, &b) == 1;
  std::fclose(f);
  if (!hay_a) {
    FUZZ_CHECK(a.num_contours == 0 && a.contour == nullptr && a.hole == nullptr);
    return 0;
  }
  IdaYVuelta(a, flags);
  if (hay_b) {
    IdaYVuelta(b, flags);
  } else {
    Caja k;
    k.Anyade(a);
    b = gpc_polygon{0, nullptr, nullptr};
    if (k.x0 <= k.x1) {
      double cx = (k.x0 + k.x1) / 2, cy = (k.y0 + k.y1) / 2;
      gpc_vertex sq[4] = {{k.x0, k.y0}, {cx, k.y0}, {cx, cy}, {k.x0, cy}};
      gpc_vertex_list l{4, sq};
      gpc_add_contour(&b, &l, 0);
    }
  }

  // Input far beyond any map, whose differences overflow, gives no promise on the extent.
  Caja caja;
  caja.Anyade(a);
  caja.Anyade(b);
  const bool medible = Finitos(a) && Finitos(b) && std::fabs(caja.x0) < 1e300 && std::fabs(caja.x1) < 1e300 &&
                       std::fabs(caja.y0) < 1e300 && std::fabs(caja.y1) < 1e300;
  for (gpc_op op : {GPC_DIFF, GPC_INT, GPC_XOR, GPC_UNION}) {
    gpc_polygon r;
    gpc_polygon_clip(op, &a, &b, &r);
    if (medible)
      for (int c = 0; c < r.num_contours; c++) {
        FUZZ_CHECK(r.contour[c].num_vertices >= 3);
        for (int i = 0; i < r.contour[c].num_vertices; i++) FUZZ_CHECK(caja.Contiene(r.contour[c].vertex[i]));
      }
    gpc_free_polygon(&r);
    gpc_tristrip t;
    gpc_tristrip_clip(op, &a, &b, &t);
    if (medible)
      for (int s = 0; s < t.num_strips; s++)
        for (int i = 0; i < t.strip[s].num_vertices; i++) FUZZ_CHECK(caja.Contiene(t.strip[s].vertex[i]));
    gpc_free_tristrip(&t);
  }
  // The result may replace an input.
  gpc_polygon_clip(GPC_UNION, &a, &b, &a);
  gpc_free_polygon(&a);
  gpc_free_polygon(&b);
  return 0;
}
