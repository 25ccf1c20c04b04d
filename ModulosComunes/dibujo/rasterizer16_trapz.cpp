// Rasterizer tapered lines: segments whose width changes from one end to the other, with a
// vertical scale for the tilted map view; roads and routes far away get narrower and flatter.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/geometria/math_int.h"

namespace {
// Squared and in 64 bits, so lengths can be compared with squared limits without taking a root.
inline int64_t Dist2(const TPointIG& a, const TPointIG& b) {
  const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y;
  return dx * dx + dy * dy;
}

// Rounded root also past the range of the integer one (far cone apexes of tiny scales).
int64_t RaizR_Trapz(int64_t n) {
  if (n < ((int64_t)1 << 61)) return IsqrtR64(n);
  return (int64_t)std::llround(std::sqrt((long double)n));
}
}  // namespace

// Computes the corners of a tapered segment: out[0] and out[1] at p1, out[2] and out[3] at p2,
// with even indices on one side and odd ones on the other. w1 is meant to be the larger width,
// otherwise the sides come out parallel. e is the vertical scale in 16.16, 65536 being none. On
// false, out is untouched.
bool Calculos_LineaTrap(const TPointIG& p1, int w1, const TPointIG& p2, int w2, int e, int f, TPointIG* out) {
  const int64_t dx = (int64_t)p2.x - p1.x, dy = (int64_t)p2.y - p1.y;
  if (std::llabs(dx) > 20000 || std::llabs(dy) > 20000 || (dx == 0 && dy == 0)) return false;
  // A null scale would flatten the segment to nothing; widths beyond the screen are bogus.
  if (e == 0 || w1 > 20000 || w2 > 20000) return false;
  const int64_t L = IsqrtR64(dx * dx + dy * dy);
  const int64_t c = std::max(w1 >> 1, 1), d = w2 >> 1;
  int64_t mx, my, o, t;
  if (d < c) {
    // The segment as part of a cone: its apex lies u beyond p1, the y-scale undone.
    const int64_t u = L + d * L / (c - d);
    const int64_t vy = ((dy * u / L) * 65536) / e;
    const int64_t vx = dx * u / L;
    const int64_t D = RaizR_Trapz(vy * vy + vx * vx);
    if (D == 0) return false;
    // The sides are tangents from the apex to the circle of radius c at p1. They touch it t along
    // the axis and o to the side, so t^2 + o^2 = c^2.
    t = c * c / D;
    o = IsqrtR64(std::max<int64_t>(c * c - t * t, 0));
    my = vy * 65536 / D;
    mx = vx * 65536 / D;
  } else {
    mx = dx * 65536 / L;
    my = dy * 65536 / L;
    o = c;
    t = 0;
  }
  // The shifts by 14 and 18 together remove 32 bits, 16 from the direction and 16 from e. For a
  // horizontal segment with c = 10 and no scaling, q0 is (0, 10) and q1 is (0, -10).
  TPointIG q0((int)((mx * t - o * my) >> 16), (int)((e * ((mx * o + my * t) >> 14)) >> 18));
  TPointIG q1((int)((o * my + mx * t) >> 16), (int)((e * ((my * t - mx * o) >> 14)) >> 18));
  TPointIG q2 = q0, q3 = q1;
  // The far end shrinks in the ratio d / c, but only if the near opening is wider than the squared
  // limit f; below that, rounding would spoil the taper and both ends keep the same offsets.
  if (Dist2(q0, q1) > f && d < c) {
    q2 = TPointIG((int)(q0.x * d / c), (int)(q0.y * d / c));
    q3 = TPointIG((int)(q1.x * d / c), (int)(q1.y * d / c));
  }
  out[0] = p1 + q0;
  out[1] = p1 + q1;
  out[2] = p2 + q2;
  out[3] = p2 + q3;
  return true;
}

void TRasterizerQRB16s::LineaTrapz(const TPointIG& pa, int wa, const TPointIG& pb, int wb, int e, bool aa) {
  TPointIG p1 = pa, p2 = pb;
  int w1 = wa, w2 = wb;
  // The wide end goes first, as Calculos_LineaTrap expects.
  if (w1 < w2) {
    std::swap(p1, p2);
    std::swap(w1, w2);
  }
  if (w1 == 1 && w2 == 1) {
    if (aa)
      Line1AA(p1, p2, penPixel, 0, -1, nullptr, nullptr);
    else
      Line1(p1, p2, penPixel);
    return;
  }
  const int estilo = lineStyle;
  SetLineWidth(w1);
  SetLineStyle(estilo);
  // halfWidthRight and borderWidth are read after both setters have run for that width; the style
  // was saved beforehand so it can be applied again each time.
  const int r1 = halfWidthRight, b1 = borderWidth;
  SetLineWidth(w2);
  SetLineStyle(estilo);
  const int r2 = halfWidthRight, b2 = borderWidth;
  const int dx = p2.x - p1.x, dy = p2.y - p1.y;
  auto plana = [&](int w) {
    SetLineWidth(w);
    SetLineStyle(estilo);
    if (aa)
      LineAA(p1, p2);
    else
      Line(p1, p2, 0);
  };

  if (estilo != 8) {
    brushStyle = 1;
    int W1 = w1, W2 = w2;
    if (b1 > 1 && b2 > 1) {
      W1 = 2 * r1;
      W2 = 2 * r2;
    } else if (estilo == 1236 || estilo == 1237) {
      spanInset = 1;
      if (b1 > 1 && std::abs(dy) >= std::abs(dx)) spanInsetStep = (b1 * 1024 - 1024) / std::abs(dy);
    }
    TPointIG q[4];
    if (Calculos_LineaTrap(p1, W1, p2, W2, e, 8, q)) {
      // With both ends under three pixels across there is no visible taper, so a line of constant
      // width 3 is drawn. The insets are cleared first so that they do not reach it.
      if (estilo >= 1235 && estilo <= 1238 && Dist2(q[2], q[3]) <= 7 && Dist2(q[0], q[1]) < 8) {
        spanInset = spanInsetStep = 0;
        plana(3);
        return;
      }
      // Brings the inset to the 1/1024 units of spanInsetStep.
      spanInset *= 1024;
      // q holds the corners in pairs per end, so the outline goes 0, 1, 3, 2; in plain order the
      // sides would cross.
      const TPointIG poligono[5] = {q[0], q[1], q[3], q[2], q[0]};
      if (std::abs(dy) < std::abs(dx))
        PolygonX(poligono, 5, penPixel, aa, penAlpha);
      else
        PolygonY(poligono, 5, penPixel, aa, penAlpha);
    }
    // The insets are members shared with the polygon fill and must be back at zero for whatever is
    // drawn next.
    spanInset = spanInsetStep = 0;
    return;
  }

  // The railed style: runs between two walked edges, rails alone in the dash gaps.
  const int64_t X = (int64_t)dx * dx, Y = (int64_t)dy * dy;
  if (X + Y == 0) return;
  // Blends the full width and the scaled width by direction: a vertical segment keeps w, a
  // horizontal one gets w * e. With w = 20, e = 32768 and dx = dy the result is 10 + 5 = 15.
  auto mezcla = [&](int w) { return (int)(((int64_t)w * Y) / (X + Y) + ((((int64_t)w * e) >> 16) * X) / (X + Y)); };
  int m1 = mezcla(w1), m2 = mezcla(w2);
  if (std::max(m1, m2) < 3 || std::abs(dy) < 6 || std::abs(m1 - m2) < 2) {
    plana(std::min(m1, m2));
    return;
  }
  TPointIG a, b;
  // The widths travel as the attributes of the clip, so a cut end gets the width the taper has at
  // that height. Both the height and the difference may shrink, so they are tested again below.
  if (!ClipLine(p1, p2, a, b, m1, m2, 0)) return;
  SetLineWidth(std::min(m1, m2));
  SetLineStyle(estilo);
  if (std::abs(b.y - a.y) < 6 || std::abs(m1 - m2) < 2) {
    plana(std::min(m1, m2));
    return;
  }
  TFuncLineDir fn = Calcula_pLineDir(true, penPixel, 0, nullptr, false, 0);
  const bool steep = std::abs(b.x - a.x) <= std::abs(b.y - a.y);
  // Major axis u, minor v.
  auto U = [&](const TPointIG& p) { return steep ? p.y : p.x; };
  auto V = [&](const TPointIG& p) { return steep ? p.x : p.y; };
  if (U(a) > U(b)) {
    std::swap(a, b);
    std::swap(m1, m2);
  }
  const int64_t amaj = std::abs(U(b) - U(a)), amin = std::abs(V(b) - V(a));
  auto seccion = [&](int w) {
    // Lengthens the width to a section along the minor axis, as CalculTrigWidths2 does: w = 8 with
    // a slope of 3/4 gives s = 6 and a section of 10.
    const int64_t s = (int64_t)w * amin / amaj;
    return (int)IsqrtR64(s * s + (int64_t)w * w);
  };
  const int h = seccion(m1) >> 1, k = seccion(m2) >> 1;
  struct Borde {
    int pos, paso, dir, acc;
  };
  auto borde = [&](int desde, int hasta) {
    const int m = hasta - desde;
    Borde r;
    r.pos = desde;
    // Steps along the major axis per pixel of sideways shift, in 1/256. An edge moving 20 pixels
    // over 100 rows gets 1280, one move every five rows.
    r.paso = m == 0 ? 10000 : (int)(amaj * 256 / std::abs(m));
    r.dir = m < 0 ? -1 : 1;
    r.acc = r.paso;
    return r;
  };
  Borde izq = borde(V(a) - h, V(b) - k), der = borde(V(a) + h, V(b) + k);
  for (int u = U(a); u <= U(b); u++) {
    const bool bit = PasoDash();
    const bool mueveI = izq.acc <= 0, mueveD = der.acc <= 0;
    // Both edges advance in dash gaps too, so the next dash starts at the right place and width.
    if (mueveI) izq.pos += izq.dir;
    if (mueveD) der.pos += der.dir;
    if (bit) {
      if (steep)
        fn(this, izq.pos, der.pos, u);
      else
        VertLineDirs(u, izq.pos, der.pos, false);
    } else if (railGaps) {
      SetPixel(steep ? TPointIG(izq.pos, u) : TPointIG(u, izq.pos), penPixel);
      // The right edge is exclusive, hence the - 1 for the last painted pixel.
      SetPixel(steep ? TPointIG(der.pos - 1, u) : TPointIG(u, der.pos - 1), penPixel);
    }
    if (mueveI) izq.acc += izq.paso;
    if (mueveD) der.acc += der.paso;
    izq.acc -= 256;
    der.acc -= 256;
  }
}

void TRasterizerQRB16s::PolylineTrapz(const TPointIG* pts, const int* anchos, int n, int e, bool aa) {
  if (!pts || !anchos || n <= 0) return;
  const uint8_t estiloBrocha = brushStyle;
  const uint32_t pixelBrocha = brushPixel;
  brushStyle = 1;
  brushPixel = penPixel;
  const int s = lineStyle;
  for (int i = 0; i < n; i++) {
    // Set again for each point, because LineaTrapz leaves the pen at another width and the ellipse
    // needs the half width of this point.
    SetLineWidth(anchos[i]);
    SetLineStyle(s);
    if (anchos[i] > 5 && s != 1240) {
      const int menos = (s == 1236 || s == 1237) ? 1 : 0;
      // The joint is flattened by the same scale as the segments: a half width of 10 with e =
      // 32768 gives radii 10 and 5, or 9 and 4 in the styles that take one off.
      EllipseSolid(pts[i], halfWidthLeft - menos, (int)(((int64_t)e * halfWidthLeft) >> 16) - menos, true);
    }
    if (i >= 1) LineaTrapz(pts[i - 1], anchos[i - 1], pts[i], anchos[i], e, aa);
  }
  brushStyle = estiloBrocha;
  brushPixel = pixelBrocha;
}

// The last argument is ignored: there is no vertical scale here, so the joints are round discs.
void TRasterizerQRB16s::PolylineTrapzAA(const TPointIG* pts, const int* anchos, int n, int) {
  if (!pts || !anchos || n <= 0) return;
  const uint8_t estiloBrocha = brushStyle;
  const uint32_t pixelBrocha = brushPixel;
  brushStyle = 1;
  brushPixel = penPixel;
  const int s = lineStyle;
  for (int i = 0; i < n; i++) {
    SetLineWidth(anchos[i]);
    SetLineStyle(s);
    if (anchos[i] > 3) CircleSolidAA(pts[i], halfWidthLeft);
    if (i >= 1) LineaTrapzAA(pts[i - 1], anchos[i - 1], pts[i], anchos[i]);
  }
  brushStyle = estiloBrocha;
  brushPixel = pixelBrocha;
}

void TRasterizerQRB16s::LineaTrapzAA(const TPointIG& p1, int w1, const TPointIG& p2, int w2) {
  const int s = lineStyle;
  // Equal widths have no taper, and LineAA also handles the line styles.
  if (w1 == w2) {
    SetLineWidth(w1);
    SetLineStyle(s);
    LineAA(p1, p2);
    return;
  }
  SetLineWidth(w1);
  SetLineStyle(s);
  const int r1 = halfWidthRight;
  SetLineWidth(w2);
  SetLineStyle(s);
  const int r2 = halfWidthRight;
  brushStyle = 1;
  const int64_t dx = (int64_t)p2.x - p1.x, dy = (int64_t)p2.y - p1.y;
  const int64_t L = IsqrtR64(dx * dx + dy * dy);
  if (L == 0) return;
  // Perpendicular offset at half width c / 2, rounded as in Calcula_Polygon_Segment. With dx = 30,
  // dy = 40 and r1 = 5, e1 is 4 and d1 is 3. L divides, hence the zero-length return above.
  auto normal = [&](int64_t v, int64_t c) { return (int)(((v * c + (v > 0 ? L / 2 : -(L / 2))) / L) >> 1); };
  const int e1 = normal(dy, 2 * r1), d1 = normal(dx, 2 * r1), e2 = normal(dy, 2 * r2), d2 = normal(dx, 2 * r2);
  const TPointIG q[4] = {{p1.x - e1, p1.y + d1}, {p1.x + e1, p1.y - d1}, {p2.x + e2, p2.y - d2}, {p2.x - e2, p2.y + d2}};
  // The fill is chosen by the longer axis. It gets opacity argument 0, so penAlpha plays no part
  // in this form.
  if (std::llabs(dy) < std::llabs(dx))
    PolygonX(q, 4, penPixel, true, 0);
  else
    PolygonY(q, 4, penPixel, true, 0);
}
