// Rasterizer lines: clipping, thin and wide lines, polylines with round caps and joins, and
// their anti-aliased forms with anti-aliased circles.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/geometria/math_int.h"

namespace {
// Zero counts as positive, so the result can always serve as a walking step of one pixel.
inline int Signo(int v) { return v < 0 ? -1 : 1; }

// Left and top belong to the rectangle, right and bottom do not: with right = 100 the last column
// inside is 99. ClipLineP2 works to the same limits with ultimaCol and ultimaFila.
inline bool Dentro_Lineas(const TRectIG& R, const TPointIG& p) {
  return p.x >= R.left && p.x < R.right && p.y >= R.top && p.y < R.bottom;
}

// Toward zero, kept inside the int range so that far-away ends cannot overflow.
inline int Trunca(double v) {
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return (int)v;
}

// The inclusive bounding box of n points.
TRectIG Caja(const TPointIG* p, int n) {
  // The first point is read before n is looked at, so n must be at least 1. Since right and bottom
  // are themselves covered, callers widen the box by a pixel before using it as a clip.
  TRectIG r(p[0].x, p[0].y, p[0].x, p[0].y);
  for (int i = 1; i < n; i++) {
    r.left = std::min(r.left, p[i].x);
    r.right = std::max(r.right, p[i].x);
    r.top = std::min(r.top, p[i].y);
    r.bottom = std::max(r.bottom, p[i].y);
  }
  return r;
}

// Intersects two half-open rectangles into out and tells whether anything is left. Rectangles that
// merely touch, such as right = 10 against left = 10, give false; out is written in either case.
bool Corta(const TRectIG& a, const TRectIG& b, TRectIG& out) {
  out = TRectIG(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
  return out.left < out.right && out.top < out.bottom;
}
}  // namespace

// ---- Clipping ----

int TRasterizerQRB16s::ClipLine(const TPointIG& p1, const TPointIG& p2, TPointIG& out1, TPointIG& out2, int& t1,
                                int& t2, int margin) {
  // The result is 0 when nothing is visible, otherwise 4, plus 1 if p1 was inside and 2 if p2 was
  // inside; 7 means untouched. Line1AA reads the two low bits to learn which ends were really cut.
  // t1 and t2 are values carried along the line, and callers without any pass -1.
  out1 = p1;
  out2 = p2;
  TRectIG R = *clip;
  if (margin > 0) R.Inflate(margin, margin);
  const bool d1 = Dentro_Lineas(R, p1), d2 = Dentro_Lineas(R, p2);
  if (d1 && d2) return 7;
  if (!d1 && !d2) {
    // Both ends beyond the same side means no crossing. Ends beyond different sides may still miss
    // the rectangle at a corner, which only shows after both have been moved, hence the second
    // test below.
    if ((p1.x < R.left && p2.x < R.left) || (p1.y < R.top && p2.y < R.top) ||
        (p1.x >= R.right && p2.x >= R.right) || (p1.y >= R.bottom && p2.y >= R.bottom))
      return 0;
  }
  if (!d2) ClipLineP2(R, out1, out2, t1, t2);
  // The arguments change places so that the first end is the one moved, measured from the second
  // end as already clipped.
  if (!d1) ClipLineP2(R, out2, out1, t2, t1);
  if (!d1 && !d2 && (!Dentro_Lineas(R, out1) || !Dentro_Lineas(R, out2))) return 0;
  return 4 + (d1 ? 1 : 0) + (d2 ? 2 : 0);
}

// Moves b along the line a-b on to the border of r; a stays put. The attribute tb is recomputed
// for the new b only if ta is positive and the line is not horizontal, because it is interpolated
// over y.
bool TRasterizerQRB16s::ClipLineP2(const TRectIG& r, TPointIG& a, TPointIG& b, int& ta, int& tb) {
  const bool atributo = ta > 0 && a.y != b.y;
  double k = 0, base = 0;
  if (atributo) {
    k = (double)(tb - ta) / ((double)b.y - a.y);
    base = ta - a.y * k;
  }
  const int ultimaFila = r.bottom - 1, ultimaCol = r.right - 1;
  if (a.x == b.x) {
    b.y = std::max(r.top, std::min(b.y, ultimaFila));
  } else {
    // Slope and intercept are taken once, before b moves, so the x cut and the y cut both use the
    // original line. With a = (0, 0), b = (200, 100) and ultimaCol = 99, s is 0.5 and b becomes
    // (99, 49).
    const double s = ((double)b.y - a.y) / ((double)b.x - a.x), o = a.y - a.x * s;
    if (b.x > ultimaCol) {
      b.x = ultimaCol;
      b.y = Trunca(b.x * s + o);
    } else if (b.x < r.left) {
      b.x = r.left;
      b.y = Trunca(b.x * s + o);
    }
    // The y cut comes after the x cut because the new y may still be outside. A horizontal line
    // has no x for a given y, and dividing by s would fail.
    if (s != 0) {
      if (b.y > ultimaFila) {
        b.y = ultimaFila;
        b.x = Trunca((b.y - o) / s);
      } else if (b.y < r.top) {
        b.y = r.top;
        b.x = Trunca((b.y - o) / s);
      }
    }
  }
  // For example, ta = 10 at y = 0 and tb = 20 at y = 100 give k = 0.1; an end cut at y = 49 gets
  // 14.
  if (atributo) tb = Trunca(base + k * b.y);
  return true;
}

// ---- Thin lines ----

void TRasterizerQRB16s::Line1(const TPointIG& p1, const TPointIG& p2, uint32_t pixel) {
  TPointIG a, b;
  int t1 = -1, t2 = -1;
  if (!ClipLine(p1, p2, a, b, t1, t2, 0)) return;
  // Clipping in doubles may leave an end a pixel off; the pixel writes check the clip.
  const TRectIG C = *clip;
  auto pon = [&](int x, int y) {
    if (x >= C.left && x < C.right && y >= C.top && y < C.bottom) Fila(y)[x] = pixel;
  };
  if (a == b) {
    pon(a.x, a.y);
    return;
  }
  int dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 || dy == 0) {
    // Beyond choosing a routine, this call sets up the run that HorizLineDirs and VertLineDirs
    // paint, as they receive no colour. A null routine means there is nothing to draw.
    if (Calcula_pLineDir(dy == 0, pixel, 0, nullptr, false, lineStyle) == TH_LineDirNULL) return;
    if (dy == 0)
      HorizLineDirs(a.x, b.x, a.y, false);
    else
      VertLineDirs(a.x, a.y, b.y, false);
    return;
  }
  if (std::abs(dy) > std::abs(dx)) {
    // The ends are put in order before xstep is taken, so the walk and its dashes go downwards
    // whichever way the caller gave the line.
    if (a.y > b.y) std::swap(a, b);
    const int xstep = Signo(b.x - a.x);
    // Rows per sideways step, in 1/256. For 3 columns over 10 rows step is 853: acc falls by 256 a
    // row, goes below zero at the fifth, eighth and eleventh rows, and x has moved exactly 3 by
    // the end.
    const int step = std::abs(b.y - a.y) * 256 / std::abs(b.x - a.x);
    int acc = step, x = a.x;
    for (int y = a.y; y <= b.y; y++) {
      // The dash advances on every row, even where pon rejects the pixel, so that the pattern
      // keeps its phase along the line.
      const bool bit = PasoDash();
      int add = 0;
      if (acc <= 0) {
        x += xstep;
        add = step;
      }
      if (bit) pon(x, y);
      acc += add - 256;
    }
  } else {
    if (a.x > b.x) std::swap(a, b);
    const int ystep = Signo(b.y - a.y);
    const int step = std::abs(b.x - a.x) * 256 / std::abs(b.y - a.y);
    int acc = step, y = a.y;
    for (int x = a.x; x < b.x; x++) {
      if (acc <= 0) {
        y += ystep;
        if (y < 0 || y >= height) break;
        acc += step;
      }
      if (PasoDash()) pon(x, y);
      acc -= 256;
    }
  }
}

// ---- Wide lines ----

void TRasterizerQRB16s::CalculTrigWidths2(int adx, int ady, int& left, int& right) {
  // Turns the pen width, measured across the line, into the number of pixels to paint along the
  // minor axis, split around the centre. adx and ady must not both be zero, since the larger one
  // divides.
  int w = lineWidth;
  bool casing = lineStyle == 1236 || lineStyle == 1237;
  // Wide borders come off before the slope correction and so are scaled with it; narrower ones are
  // taken from each side at the end.
  if (casing && borderWidth >= 4) {
    w -= 2 * borderWidth;
    casing = false;
  }
  if (w > 3) {
    int64_t t;
    if (adx < ady)
      t = (int64_t)adx * w * 4 / ady;
    else if (adx == ady)
      t = (int64_t)4 * w * (ady - 1) / adx;
    else
      t = (int64_t)ady * w * 4 / adx;
    // This is 4 * w * sqrt(1 + slope^2), the 4 leaving two bits for rounding. With w = 10, adx = 3
    // and ady = 4, t is 30, h is 50 and w becomes 13 (12.5 rounded up), giving left = 6 and right
    // = 6.
    int64_t h = IsqrtR64(t * t + (int64_t)16 * w * w);
    w = (int)((h >> 2) + ((h >> 1) & 1));
  }
  left = w >> 1;
  // The centre pixel is counted in neither half, so left + right + 1 is the whole width; an even
  // width has its extra pixel on the left.
  right = w - left - 1;
  if (casing) {
    left -= borderWidth;
    right -= borderWidth;
  }
}

bool TRasterizerQRB16s::Calcula_Polygon_Segment(const TPointIG& a, const TPointIG& b, TPointIG* out) {
  // Fills out with the four corners of the segment as a rectangle, the first corner again to close
  // it, and the axis prolonged by half the width past a (out[5]) and past b (out[6]). Returns
  // false, with out untouched, for a zero half width or a zero length.
  const int64_t c = 2 * (int64_t)halfWidthLeft;
  if (c < 2) return false;
  const int64_t dx = (int64_t)b.x - a.x, dy = (int64_t)b.y - a.y;
  const int64_t L = IsqrtR64(dx * dx + dy * dy);
  if (L <= 0) return false;
  const int64_t h = L >> 1;
  // (e, -d) is the perpendicular of half-width length, rounded away from zero by adding half of L
  // with the sign of the dividend. For a = (0, 0), b = (30, 40) and a half width of 5, L is 50, e
  // is 4 and d is 3, so out[0] is (-4, 3) and out[6] is (33, 44).
  const int e = (int)(((dy * c + (dy > 0 ? h : -h)) / L) >> 1);
  const int d = (int)(((dx * c + (dx > 0 ? h : -h)) / L) >> 1);
  out[0] = TPointIG(a.x - e, a.y + d);
  out[1] = TPointIG(a.x + e, a.y - d);
  out[2] = TPointIG(b.x + e, b.y - d);
  out[3] = TPointIG(b.x - e, b.y + d);
  out[4] = out[0];
  out[5] = TPointIG(a.x - d, a.y - e);
  out[6] = TPointIG(b.x + d, b.y + e);
  return true;
}

void TRasterizerQRB16s::HorizLine(int x1, int x2, int y) {
  const int s = lineStyle;
  // Patterned wide lines go column by column, since the pattern advances along x and a whole
  // column is either painted or a gap. In a gap railGaps keeps just the two outermost pixels.
  if (((s >= 1 && s <= 5) || s == 8 || s == 1240 || s == 1241) && lineWidth > 1) {
    TFuncLineDir fn = Calcula_pLineDir(false, penPixel, penAlpha, &penPrepared, false, 0);
    for (int x = std::min(x1, x2); x < std::max(x1, x2); x++) {
      if (PasoDash()) {
        fn(this, x, y - halfWidthLeft, y + halfWidthRight + 1);
      } else if (railGaps) {
        SetPixel(TPointIG(x, y - halfWidthLeft), penPixel);
        SetPixel(TPointIG(x, y + halfWidthRight), penPixel);
      }
    }
    return;
  }
  TFuncLineDir fn = Calcula_pLineDir(true, penPixel, penAlpha, &penPrepared, s != 0, 0);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width - 1);
  const int y2 = std::min(y + halfWidthRight, height - 1);
  // Without a pattern along x the band is painted as full rows, which needs one call per row of
  // thickness instead of one per column.
  for (int f = std::max(y - halfWidthLeft, 0); f <= y2; f++) fn(this, x1, x2, f);
}

void TRasterizerQRB16s::VertLine(int x, int y1, int y2) {
  TFuncLineDir fn = Calcula_pLineDir(true, penPixel, penAlpha, &penPrepared, lineStyle != 0, 0);
  if (lineWidth == 1 && penAlpha == 0) {
    VertLineDirs(x, y1, y2, false);
    return;
  }
  const int xl = std::max(x - halfWidthLeft, 0), xr = std::min(x + halfWidthRight, width - 1);
  const int hasta = std::min(std::max(y1, y2), height - 1);
  // Here the rows run along the line, so one horizontal run per row serves plain and patterned
  // lines alike. The run end is exclusive, hence xr + 1.
  for (int y = std::max(std::min(y1, y2), 0); y <= hasta; y++) {
    if (PasoDash()) {
      fn(this, xl, xr + 1, y);
    } else if (railGaps) {
      SetPixel(TPointIG(xl, y), penPixel);
      SetPixel(TPointIG(xr, y), penPixel);
    }
  }
}

void TRasterizerQRB16s::Line(const TPointIG& p1, const TPointIG& p2, int roundStart) {
  if (roundStart && lineWidth >= 6) {
    // The circle is filled with the brush, so the brush borrows the pen colour and gets its own
    // back afterwards.
    const uint32_t brocha = brushPixel;
    brushPixel = penPixel;
    CircleSolid(p1, halfWidthLeft);
    brushPixel = brocha;
  }
  if (lineWidth == 1 || halfWidthLeft == 0) {
    Line1(p1, p2, penPixel);
    return;
  }
  TPointIG a, b, out[7];
  int t1 = -1, t2 = -1;
  // The margin of one line width keeps segments whose centre lies just outside the clip while part
  // of their thickness is still visible.
  if (!ClipLine(p1, p2, a, b, t1, t2, lineWidth)) return;
  if (!Calcula_Polygon_Segment(a, b, out)) return;
  TRectIG caja = Caja(out, 4);
  caja.Inflate(1, 1);
  // This is not restored on return; Polyline, PolylineAA and the tapered polylines save the brush
  // style around their calls.
  brushStyle = 1;
  TRectIG local;
  if (!Corta(clipRect, caja, local)) return;
  // clip points to a local variable from here until it is set back to clipRect below, so no return
  // may be added in between.
  clip = &local;
  const bool translucido = penAlpha != 0;
  if (translucido) {
    // While a translucent segment is drawn, exclude holds the box of the previous one, and this
    // box takes its place for the next. Polyline clears clip3_old_ok so that its first segment
    // excludes nothing.
    if (clip3_old_ok) exclude = &clip3_old;
    clip3_old_ok = false;
  }
  const int dx = b.x - a.x, dy = b.y - a.y, adx = std::abs(dx), ady = std::abs(dy);
  if (dx == 0 && dy == 0) {
    // nothing visible
  } else if (dy == 0) {
    HorizLine(a.x, b.x, a.y);
  } else if (dx == 0) {
    VertLine(a.x, a.y, b.y);
  } else {
    int left, right;
    CalculTrigWidths2(adx, ady, left, right);
    const bool steep = adx < ady;
    TFuncLineDir fn = Calcula_pLineDir(steep, penPixel, penAlpha, &penPrepared, false, 0);
    const int n = left + right + 1;
    // One cross-section of n pixels from m on the minor axis, at c on the major one.
    auto seccion = [&](int m, int c) {
      if (PasoDash()) {
        if (steep)
          fn(this, m, m + n, c);
        else
          fn(this, c, m, m + n);
      } else if (railGaps) {
        SetPixel(steep ? TPointIG(m, c) : TPointIG(c, m), penPixel);
        SetPixel(steep ? TPointIG(m + n - 1, c) : TPointIG(c, m + n - 1), penPixel);
      }
    };
    // Major axis coordinate u, minor v.
    auto U = [&](const TPointIG& p) { return steep ? p.y : p.x; };
    auto V = [&](const TPointIG& p) { return steep ? p.x : p.y; };
    TPointIG s = a, e = b;
    // out[5] belongs to a and out[6] to b. When the ends are swapped the two extensions must
    // follow, or the line would be prolonged on the wrong side.
    int finExt = U(out[6]), iniExt = U(out[5]);
    if (U(s) > U(e)) {
      std::swap(s, e);
      std::swap(finExt, iniExt);
    }
    // Each cross-section is the run of n pixels centred nearest to the exact centre line
    // (16.16, pixel k spanning [k, k + 1)), so that a wide line lies where a stroke of its
    // width lies; a stepping walk that only moves once a whole pixel is reached would lag
    // half a pixel behind it.
    const int64_t pendiente = (int64_t)(V(e) - V(s)) * 65536 / (U(e) - U(s));
    // The run starts at V + 1 - n / 2, rounded down: n = 5 covers V - 2 to V + 2, and n = 4 covers
    // V - 1 to V + 2.
    const int64_t inicio = (int64_t)V(s) * 65536 + 65536 - (int64_t)n * 32768;
    auto en = [&](int c) { return (int)((inicio + (int64_t)(c - U(s)) * pendiente) >> 16); };
    for (int c = U(s); c <= finExt; c++) seccion(en(c), c);
    // Back past the start by half the width.
    if (debug_linePrevPts)
      for (int c = std::max(U(s), 0) - 1; c >= iniExt; c--) seccion(en(c), c);
  }
  // Both pointers must let go of the local clip and the old box before returning, as later drawing
  // goes through them.
  clip = &clipRect;
  if (translucido) {
    clip3_old = local;
    exclude = nullptr;
    clip3_old_ok = true;
  }
}

void TRasterizerQRB16s::Polyline(const TPointIG* pts, int n, bool closed, const TColorIG* colores) {
  if (!pts || n <= 0) return;
  clip3_old_ok = false;
  const uint8_t estiloBrocha = brushStyle;
  const uint32_t pixelBrocha = brushPixel;
  brushStyle = 1;
  // Caps and joins are brush circles that have to match the pen; the brush is put back at the end.
  brushPixel = penPixel;
  const bool opaco = penAlpha == 0;
  // Circles overlap the ends of the segments, so a translucent pen goes without them, as the
  // overlap would be blended twice.
  const bool bolas = lineWidth > minRadioBolas && opaco && lineStyle != 1240 && lineStyle != 1241;
  const bool caps = bolas && capStyle == 2 && !closed;
  const bool joins = bolas && joinStyle == 2;
  if (caps && !colores) {
    // With a single point the loop below draws no segment, and these circles on the same spot
    // leave a dot.
    CircleSolid(pts[0], halfWidthLeft);
    CircleSolid(pts[n - 1], halfWidthLeft);
  }
  for (int i = 1; i < n; i++) {
    if (colores) {
      const uint32_t antes = penPixel;
      // colores[i] paints the segment that ends at pts[i], so colores[0] is not used. The pen
      // keeps the last colour on return.
      SetPenColor(colores[i]);
      brushPixel = penPixel;
      // The gradient depends on the pen colour, so it is rebuilt for the first segment and then
      // only when the colour changes.
      if (lineStyle == 1240 && (penPixel != antes || i == 1)) {
        if (!advPen) advPen = new TAdvPenData;
        advPen->CreaDegradadoAlpha(penPixel, 32, 1240);
      }
    }
    if (joins && (colores || i < n - 1)) CircleSolid(pts[i], halfWidthLeft);
    Line(pts[i], pts[i - 1], 0);
  }
  if (closed && n > 2) {
    Line(pts[n - 1], pts[0], 0);
    if (joinStyle == 2 && opaco) CircleSolid(pts[0], halfWidthLeft);
  }
  brushStyle = estiloBrocha;
  brushPixel = pixelBrocha;
}

// ---- Anti-aliased lines ----

void TRasterizerQRB16s::Line1AA(const TPointIG& p1, const TPointIG& p2, uint32_t pixel, int thick, int dir,
                                const TPointIG* prev, const TPointIG* next) {
  TPointIG a = p1, b = p2;
  // Only the thin form clips here; a thick caller must pass ends that are already clipped. An end
  // that was cut lies on the border, not at a real joint, so its extension is dropped.
  if (thick == 0) {
    int t1 = -1, t2 = -1;
    const int r = ClipLine(p1, p2, a, b, t1, t2, 0);
    if (!r) return;
    if (!(r & 1)) prev = nullptr;
    if (!(r & 2)) next = nullptr;
  }
  const int dx = b.x - a.x, dy = b.y - a.y, adx = std::abs(dx), ady = std::abs(dy);
  if (dx == 0 && dy == 0) return;
  // Horizontal, vertical and exact diagonal lines fall on whole pixels, leaving nothing to smooth.
  if (thick == 0 && (dx == 0 || dy == 0 || adx == ady)) {
    Line1(p1, p2, pixel);
    return;
  }
  if (thick != 0 && (dx == 0 || dy == 0)) dir = dy == 0 ? 1 : 0;
  runPixel = pixel;
  runStyle = 0;
  runSolid = true;
  // dir is 1 for lines walked along x, 0 for lines walked along y, and -1 to decide from the
  // unclipped ends.
  const bool flat = dir == 1 || (dir == -1 && std::abs(p2.y - p1.y) <= std::abs(p2.x - p1.x));
  // The walked length divides the slope below and must not be zero.
  if (flat ? dx == 0 : dy == 0) return;
  // Major axis u, minor v; the pair of edge pixels straddles the exact minor position.
  auto P = [&](int v, int u) { return flat ? TPointIG(u, v) : TPointIG(v, u); };
  auto nucleo = [&](int v, int u) {
    if (flat)
      VertLineDirs(u, v, v + thick, false);
    else
      HorizLineSolid(v, v + thick, u);
  };
  auto par = [&](int64_t E, int u) {
    // E is the minor position in 16.16 and f its fraction in 1/256. At 10.25, f is 64: pixel 10
    // gets opacity 191 and the far edge pixel gets 64, so the two always add up to 255 and the
    // width looks constant.
    const int v = (int)(E >> 16), f = (int)((E >> 8) & 0xFF);
    if (f != 255) SetPixelAlpha(P(v, u), pixel, (uint8_t)(255 - f));
    if (thick) nucleo(v + 1, u);
    if (f) SetPixelAlpha(P(v + 1 + thick, u), pixel, (uint8_t)f);
  };
  const int au = flat ? a.x : a.y, av = flat ? a.y : a.x, bu = flat ? b.x : b.y;
  const int amaj = flat ? adx : ady, amin = flat ? ady : adx;
  const int ustep = (flat ? dx : dy) < 0 ? -1 : 1, vstep = (flat ? dy : dx) < 0 ? -1 : 1;
  if (thick)
    nucleo(av, au);
  else
    SetPixel(a, pixel);
  const int64_t slope = (int64_t)amin * 65536 / amaj;
  int cuenta = amaj;
  // Only the major coordinate of next and prev matters: it says how many more steps to walk on the
  // same slope.
  if (next) cuenta += std::abs((flat ? next->x : next->y) - bu);
  int64_t E = (int64_t)av * 65536 + vstep * slope;
  int u = au + ustep;
  for (int k = 1; k < cuenta; k++, E += vstep * slope, u += ustep) par(E, u);
  if (prev) {
    const int atras = std::abs((flat ? prev->x : prev->y) - au);
    if (atras >= 2) {
      E = (int64_t)av * 65536 - vstep * slope;
      u = au - ustep;
      for (int k = 0; k < atras - 1; k++, E -= vstep * slope, u -= ustep) par(E, u);
    }
  }
  if (!thick) SetPixel(b, pixel);
}

void TRasterizerQRB16s::LineAA(const TPointIG& p1, const TPointIG& p2) {
  if (lineWidth == 1) {
    Line1AA(p1, p2, penPixel, 0, -1, nullptr, nullptr);
    return;
  }
  if (lineStyle >= 1 && lineStyle <= 5) {
    Line(p1, p2, 0);
    return;
  }
  // Except in styles 1235 and 1238, the borders are taken off to see what is left inside; with one
  // pixel or less, a thin line is drawn instead.
  const int interior = (lineStyle == 1235 || lineStyle == 1238) ? lineWidth : lineWidth - 2 * borderWidth;
  if (interior <= 1) {
    Line1AA(p1, p2, penPixel, 0, -1, nullptr, nullptr);
    return;
  }
  const int dx0 = p2.x - p1.x, dy0 = p2.y - p1.y;
  if (dx0 == 0 || dy0 == 0 || std::abs(dx0) == std::abs(dy0)) {
    Line(p1, p2, 0);
    return;
  }
  TPointIG a, b, out[7];
  int t1 = -1, t2 = -1;
  if (!ClipLine(p1, p2, a, b, t1, t2, lineWidth)) return;
  if (!Calcula_Polygon_Segment(a, b, out)) return;
  TRectIG caja = Caja(out, 4);
  // The box is inclusive; the clip excludes its right and bottom.
  caja.right++;
  caja.bottom++;
  if (lineWidth <= 5) caja.Inflate(1, 1);
  const int dx = b.x - a.x, dy = b.y - a.y, adx = std::abs(dx), ady = std::abs(dy);
  if (dx == 0 && dy == 0) return;
  int left, right;
  CalculTrigWidths2(adx, ady, left, right);
  // One less than the full section, because the two partial edge pixels of Line1AA together make
  // up one more.
  const int T = left + right;
  TRectIG local;
  if (!Corta(clipRect, caja, local)) return;
  clip = &local;
  const bool steep = adx < ady;
  TPointIG s = a, e = b;
  const TPointIG* prev = debug_linePrevPts ? &out[5] : nullptr;
  const TPointIG* next = debug_lineLastPts ? &out[6] : nullptr;
  if (steep ? s.y > e.y : s.x > e.x) {
    std::swap(s, e);
    // prev and next travel with their ends, just as the extensions do in Line.
    std::swap(prev, next);
  }
  if (steep) {
    // Line1AA takes the near edge of the band, not its centre, so both ends are shifted by the
    // left half.
    s.x -= left;
    e.x -= left;
  } else {
    s.y -= left;
    e.y -= left;
  }
  Line1AA(s, e, penPixel, T, adx >= ady ? 1 : 0, prev, next);
  clip = &clipRect;
}

void TRasterizerQRB16s::PolylineAA(const TPointIG* pts, int n, bool closed) {
  if (!pts || n <= 0) return;
  const int s = lineStyle;
  // Patterned styles have no smoothed form here and go to the plain polyline.
  if ((s >= 1 && s <= 5) || s == 8 || s == 1240 || s == 1241) {
    Polyline(pts, n, closed, nullptr);
    return;
  }
  const uint8_t estiloBrocha = brushStyle;
  const uint32_t pixelBrocha = brushPixel;
  brushStyle = 1;
  brushPixel = penPixel;
  const bool opaco = penAlpha == 0;
  const bool bolas = lineWidth > minRadioBolas - 1 && opaco;
  if (bolas && capStyle == 2 && !closed) {
    CircleSolidAA(pts[0], halfWidthLeft);
    CircleSolidAA(pts[n - 1], halfWidthLeft);
  }
  for (int i = 1; i < n; i++) {
    if (bolas && joinStyle == 2 && i < n - 1) CircleSolidAA(pts[i], halfWidthLeft);
    LineAA(pts[i], pts[i - 1]);
  }
  if (closed && n > 2) {
    LineAA(pts[n - 1], pts[0]);
    if (joinStyle == 2 && opaco) CircleSolidAA(pts[0], halfWidthLeft);
  }
  brushStyle = estiloBrocha;
  brushPixel = pixelBrocha;
}

// ---- Anti-aliased circles ----

namespace {
// Half the chord of a circle of radius r at offset i, with 4 fractional bits: whole pixels
// in y, coverage of the next pixel in a.
inline bool Cuerda(int r, int i, int& y, int& a) {
  // Scaling by 256 under the root gives the chord in 1/16 pixel. For r = 10 and i = 3, g is 153: y
  // is 9 and the remaining 9 sixteenths become a = 144. The result turns false once i passes y,
  // where an eighth of the circle is done and symmetry supplies the rest.
  const int64_t g = IsqrtR64(std::max<int64_t>((int64_t)r * r - (int64_t)i * i, 0) * 256);
  y = (int)(g >> 4);
  a = (int)((g << 4) & 0xFF);
  return i <= y;
}
}  // namespace

void TRasterizerQRB16s::CircleAA(const TPointIG& c, int r) {
  if (c.x < -r || c.y < -r || c.x > width + r || c.y > height + r) return;
  int y, a;
  // A pixel of no coverage is left alone: the blend at opacity 0 would still round it.
  auto pon = [this](int x, int y, int alpha) {
    if (alpha) SetPixelAlpha(TPointIG(x, y), penPixel, (uint8_t)alpha);
  };
  for (int i = 0; Cuerda(r, i, y, a); i++) {
    // At i = 0 both signs name the same pixels, but the chord is then exactly r and a is 0, so no
    // partial coverage is blended twice.
    for (int sx : {i, -i}) {
      pon(c.x + sx, c.y + y + 1, a);
      pon(c.x + sx, c.y + y, 255 - a);
      pon(c.x + sx, c.y - y - 1, a);
      pon(c.x + sx, c.y - y, 255 - a);
    }
    for (int sy : {i, -i}) {
      pon(c.x + y + 1, c.y + sy, a);
      pon(c.x - y - 1, c.y + sy, a);
      pon(c.x + y, c.y + sy, 255 - a);
      pon(c.x - y, c.y + sy, 255 - a);
    }
  }
}

void TRasterizerQRB16s::CircleSolidAA(const TPointIG& c, int r) {
  if (c.x < -r || c.y < -r || c.x > width + r || c.y > height + r) return;
  // The returned routine is not needed; the call prepares the run that HorizLineDirs paints below.
  Calcula_pLineDir(true, brushPixel, 0, nullptr, true, 0);
  int y, a;
  for (int i = 0; Cuerda(r, i, y, a); i++) {
    // SetPixelAlpha_s is given only a position, so runPrepared must hold the right opacity before
    // each group: a for the pixels outside the chord, 255 - a for those at its end.
    MultiplicaColorAlpha(brushPixel, a, runPrepared);
    // The right side lies at c.x + y and the left at c.x - y - 1, which leaves 2 * y columns
    // between them: 18 for y = 9.
    const TPointIG borde[8] = {{c.x + i - 1, c.y + y + 1}, {c.x - i, c.y + y + 1},     {c.x + y, c.y + i},
                               {c.x + i - 1, c.y - y - 1}, {c.x - i, c.y - y - 1},     {c.x - y - 1, c.y - i},
                               {c.x - y - 1, c.y + i},     {c.x + y, c.y - i}};
    for (const TPointIG& p : borde) SetPixelAlpha_s(p);
    MultiplicaColorAlpha(brushPixel, 255 - a, runPrepared);
    const TPointIG interior[8] = {{c.x + y - 1, c.y + i}, {c.x - y, c.y + i},     {c.x - i, c.y - y},
                                  {c.x + i - 1, c.y - y}, {c.x + y - 1, c.y - i}, {c.x - i, c.y + y},
                                  {c.x - y, c.y - i},     {c.x + i - 1, c.y + y}};
    for (const TPointIG& p : interior) SetPixelAlpha_s(p);
    HorizLineDirs(c.x - i, c.x + i, c.y + y, false);
    HorizLineDirs(c.x - i, c.x + i, c.y - y, false);
    HorizLineDirs(c.x - y, c.x + y, c.y + i, false);
    HorizLineDirs(c.x - y, c.x + y, c.y - i, false);
  }
}
