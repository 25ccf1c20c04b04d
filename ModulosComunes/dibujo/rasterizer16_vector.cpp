// Rasterizer primitives: colours and styles, rectangles, gradients, circles, ellipses,
// rounded rectangles and polygons.
#include "ModulosComunes/dibujo/rasterizer16_vector.h"

#include <algorithm>
#include <cstdlib>

#include "ModulosComunes/geometria/math_int.h"

// Turns shapes into horizontal or vertical pixel runs. The setters turn a colour or style into
// ready pen and brush state; a fill then calls Calcula_pLineDir, which stores the run state in the
// object and answers a function to call once per run. That state is shared by the primitives, so
// starting another one replaces it, and the pen or brush has to be set before drawing. Polygons
// take a longer path through Rellena, which builds edges, finds their crossings row by row and
// fills between pairs. Circle outlines skip the runs and set single pixels.
TRasterizerQRB16s::TRasterizerQRB16s() {
  SetLineStyle(0);
  spanInset = spanInsetStep = 0;
}

namespace {
// Folds the top byte into the form the run chooser expects, where alpha 0 means opaque: 255 and 0
// both give 0, 127 gives 128 and 60 stays 60. In the opaque cases prep keeps its old contents, so
// it must not be read while alpha is 0.
void PreparaColor(const TColorIG& c, uint32_t& pixel, TColorIG& color, int& alpha, TColor16PMAsh& prep) {
  pixel = PixelDeColor(c);
  color = c;
  int a = (int)(c.color >> 24);
  if (a >= 126 && a <= 130) {
    alpha = 128;
    TRasterizerQRB16::MultiplicaColorAlpha(pixel, 128, prep);
  } else if (a == 255) {
    alpha = 0;
  } else {
    alpha = a;
    if (a) TRasterizerQRB16::MultiplicaColorAlpha(pixel, a, prep);
  }
}
}  // namespace

void TRasterizerQRB16s::SetPenColor(const TColorIG& c) {
  if (c.color == penColor.color) return;
  progressive = false;
  PreparaColor(c, penPixel, penColor, penAlpha, penPrepared);
}

void TRasterizerQRB16s::SetBrushColor(const TColorIG& c) {
  if (c.color == brushColor.color) return;
  PreparaColor(c, brushPixel, brushColor, brushAlpha, brushPrepared);
}

void TRasterizerQRB16s::SetNextPenColorProgesive(const TColorIG& c) {
  // The old pixel has to be saved before SetPenColor overwrites it, and progressive raised
  // afterwards, because SetPenColor clears that flag when the colour changes.
  prevPenPixel = penPixel;
  SetPenColor(c);
  progressive = true;
}

void TRasterizerQRB16s::SetLineStyle(int style) {
  int w = lineWidth;
  int anterior = lineStyle;
  lineStyle = style;
  railGaps = false;
  // Borders scale with the width: at w = 14 these two styles get 3 * 14 / 7 = 6, while other
  // styles stay at 1 until w = 16 gives 2. The branches below may still set it to 0.
  if (style == 1237 || style == 1238)
    borderWidth = w <= 2 ? 1 : 3 * w / 7;
  else
    borderWidth = w >= 16 ? w >> 3 : 1;
  if ((style >= 0 && style <= 5) || style == 8) {
    if (style == 8) {
      patternMask = 7;
      patternBits = 0xEE;
      railGaps = true;
    } else {
      patternMask = (uint8_t)(PenPatterns[style] >> 8);
      patternBits = (uint8_t)(PenPatterns[style] & 0xFF);
    }
    // Choosing the same dash style again keeps the counter, so the pattern goes on from where it
    // was instead of restarting.
    if (style != anterior) patternCounter = 0;
    // Each dash bit lasts 2^shift pixels. The counter wraps at 256, so from a shift of 8
    // every pixel would read bit 0 and a dashed wide pen would draw nothing: 7 keeps
    // two bits of the pattern in play.
    patternShift = (uint8_t)std::min(7, Exp2(std::max(w, 1)) + 2);
    borderWidth = 0;
    // The two halves plus the centre pixel add up to w: 4 gives 2 and 1, 5 gives 2 and 2.
    halfWidthLeft = w >> 1;
    halfWidthRight = (w - 1) >> 1;
  } else if (style == 1235 || style == 1238) {
    halfWidth = halfWidthLeft = halfWidthRight = w >> 1;
    patternBits = 0xFF;
  } else if (style == 1236 || style == 1237) {
    halfWidth = w >> 1;
    // The inner halves leave room for the border inside halfWidth: style 1236 at w = 20 has a
    // border of 2, so halfWidth is 10 and the inner halves are 8.
    halfWidthLeft = halfWidthRight = (w >> 1) - borderWidth;
    patternBits = 0xFF;
  } else if (style == 1240 || style == 1241) {
    if (!advPen) advPen = new TAdvPenData;
    // The ramp is prepared from penPixel as it stands now and SetPenColor does not ask for it
    // again, so the pen colour must be chosen before the style.
    advPen->CreaDegradadoAlpha(penPixel, 32, style);
    borderWidth = 0;
    patternBits = 0xFF;
  }
}

TFuncLineDir TRasterizerQRB16s::Calcula_pLineDir(bool horizontal, uint32_t pixel, int alpha,
                                                 const TColor16PMAsh* prepared, bool brushMode, int style) {
  runPixel = pixel;
  // Values outside 1 to 254 collapse to 0, the opaque case; only translucent runs take over the
  // prepared colour.
  int d = alpha >= 1 && alpha <= 254 ? alpha : 0;
  if (prepared && d) runPrepared = *prepared;
  runBrushMode = brushMode;
  runStyle = style;
  if (d == 0) {
    runSolid = false;
    if (brushMode) {
      // An empty brush or pen style gets a run function of its own, so callers can call the result
      // without testing for it.
      if (brushStyle == 0) return TH_LineDirNULL;
      runSolid = brushStyle == 1;
    } else {
      if (style == 5) return TH_LineDirNULL;
      runSolid = (style == 0 || style > 6) && style != 8;
    }
  }
  runAdvPen = lineStyle == 1240 || lineStyle == 1241;
  if (runAdvPen) return horizontal ? TH_HorizLineDirPenAdv : TH_VertLineDirPenAdv;
  if (d) return horizontal ? TH_HorizLineDirAlphaPM : TH_VertLineDirAlphaPM;
  return horizontal ? TH_HorizLineDir : TH_VertLineDir;
}

TFuncLineDir TRasterizerQRB16s::Calcula_pLineDir2(bool horizontal, uint32_t pixel, int& alpha, bool brushMode,
                                                  int style) {
  // alpha is a reference so that the caller goes on with the folded value; Rellena uses it later
  // to scale its edge pixels. The colour is prepared straight into runPrepared, which the call
  // below then receives.
  if (alpha >= 1 && alpha <= 254) {
    if (alpha >= 126 && alpha <= 130) alpha = 128;
    MultiplicaColorAlpha(pixel, alpha, runPrepared);
  }
  return Calcula_pLineDir(horizontal, pixel, alpha, &runPrepared, brushMode, style);
}

void TRasterizerQRB16s::LineAlpha(const TPointIG& p1, const TPointIG& p2, int alpha) {
  // alpha goes through as given: the folding of 126-130 into 128 and the reading of 0 as opaque
  // belong to the other paths. The previous contents of runPrepared are lost.
  MultiplicaColorAlpha(penPixel, alpha, runPrepared);
  HorizLineDirAlphaPMs(p1.x, p2.x, p1.y);
}

namespace {
// The part of r inside the clip; false when nothing is left.
bool Recorta(const TRectIG& r, const TRectIG& C, int& x1, int& x2, int& y1, int& y2) {
  // Right and bottom are exclusive: columns 0 to 10 against a clip of 5 to 20 leave 5 to 10, which
  // is 5 pixels. The outputs are written even when the answer is false.
  x1 = std::max(r.left, C.left);
  x2 = std::min(r.right, C.right);
  y1 = std::max(r.top, C.top);
  y2 = std::min(r.bottom, C.bottom);
  return x1 < x2 && y1 < y2;
}
}  // namespace

void TRasterizerQRB16s::Rectangle(const TRectIG& r, uint32_t pixel) {
  int x1, x2, y1, y2;
  if (!Recorta(r, *clip, x1, x2, y1, y2)) return;
  // Alpha 0 asks for the opaque run, so an opacity held in brushAlpha plays no part here.
  TFuncLineDir fn = Calcula_pLineDir(true, pixel, 0, nullptr, true, 0);
  for (int y = y1; y < y2; y++) fn(this, x1, x2, y);
}

void TRasterizerQRB16s::RectangleA(const TRectIG& r, int alpha) {
  int x1, x2, y1, y2;
  if (!Recorta(r, *clip, x1, x2, y1, y2)) return;
  TFuncLineDir fn = Calcula_pLineDir2(true, brushPixel, alpha, true, 0);
  for (int y = y1; y < y2; y++) fn(this, x1, x2, y);
}

void TRasterizerQRB16s::RectangleGradient(const TRectIG& r, bool, TColorIG& arriba, TColorIG& abajo) {
  int x1, x2, y1, y2;
  if (!Recorta(r, *clip, x1, x2, y1, y2)) return;
  TFuncLineDir fn = Calcula_pLineDir(true, PixelDeColor(arriba), 0, nullptr, true, 0);
  // Counts the visible rows, so the ramp is spread over the clipped height. Recorta has assured at
  // least one row, which keeps the divisions below valid.
  int n = y2 - y1;
  float cr = (float)arriba.Rojo(), cg = (float)arriba.Verde(), cb = (float)arriba.Azul();
  float ir = (float)(abajo.Rojo() - arriba.Rojo()) / n, ig = (float)(abajo.Verde() - arriba.Verde()) / n,
        ib = (float)(abajo.Azul() - arriba.Azul()) / n;
  for (int y = y1; y < y2; y++) {
    // The run function receives only coordinates, so changing runPixel between rows is what
    // changes the colour. Red going from 10 to 50 over 4 rows gives 10, 20, 30, 40.
    runPixel = (uint32_t)(int)cr << 16 | (uint32_t)(int)cg << 8 | (uint32_t)(int)cb;
    fn(this, x1, x2, y);
    cr += ir;
    cg += ig;
    cb += ib;
  }
}

void TRasterizerQRB16s::CircleSolid(const TPointIG& c, int r) {
  // Rejects only circles wholly outside the buffer; one that is partly outside still passes its
  // full runs to the run function.
  if (c.x < -r || c.y < -r || c.x > width + r || c.y > height + r) return;
  TFuncLineDir fn = Calcula_pLineDir(true, brushPixel, 0, nullptr, true, 0);
  // Midpoint walk over one eighth of the circle, where d decides whether y drops and f is kept
  // equal to 2 * (x - y) + 5, the change in d for a diagonal step. A negative radius never enters
  // the loop.
  int x = 0, y = r, d = 1 - r, f = 5 - 2 * r;
  bool marca = true;
  // Spans include both ends.
  auto tramo = [&](int fila, int a, int b) { fn(this, a, b + 1, fila); };
  while (y >= x) {
    // The rows at distance y are drawn only when y has just moved, with the x reached by then, so
    // they are not repeated while x advances. Radius 2 gives rows of 1, 5, 5, 5 and 1 pixels.
    if (marca) {
      tramo(c.y + y, c.x - x, c.x + x);
      // At radius 0 both rows are the same one, so it is drawn once.
      if (y) tramo(c.y - y, c.x - x, c.x + x);
      marca = false;
    }
    if (x != y) {
      if (x == 0) {
        tramo(c.y, c.x - y, c.x + y);
      } else {
        tramo(c.y - x, c.x - y, c.x + y);
        tramo(c.y + x, c.x - y, c.x + y);
      }
    }
    if (d < 0) {
      d += 2 * x + 3;
      f += 2;
    } else {
      d += f;
      f += 4;
      y--;
      marca = true;
    }
    x++;
  }
}

void TRasterizerQRB16s::Circle(const TPointIG& c, int r) {
  if (c.x < -r || c.y < -r || c.x > width + r || c.y > height + r) return;
  // D is the error with its sign turned: while it is positive only x moves, otherwise y drops as
  // well. The eight mirrored points partly coincide at x = 0 and at x = y, so some pixels are set
  // twice.
  int x = 0, y = r, D = r - 1;
  while (x <= y) {
    const TPointIG p[8] = {{c.x + x, c.y + y}, {c.x - x, c.y + y}, {c.x + x, c.y - y}, {c.x - x, c.y - y},
                           {c.x + y, c.y + x}, {c.x - y, c.y + x}, {c.x + y, c.y - x}, {c.x - y, c.y - x}};
    for (const TPointIG& q : p) SetPixel(q, penPixel);
    if (D > 0) {
      D -= 2 * x + 3;
    } else {
      D += 2 * (y - x) - 3;
      y--;
    }
    x++;
  }
}

void TRasterizerQRB16s::Plot4EllipsePoints(int x, int y) {
  // EllipseSolid must have set eC, esolid and fnElipse first. The end of a run is exclusive, so x
  // = 3 fills the 6 pixels from eC.x - 3 to eC.x + 2 and x = 0 would be an empty run.
  if (x == 0) return;
  if (esolid) {
    fnElipse(this, eC.x - x, eC.x + x, eC.y + y);
    fnElipse(this, eC.x - x, eC.x + x, eC.y - y);
  } else {
    SetPixel(TPointIG(eC.x + x, eC.y + y), penPixel);
    SetPixel(TPointIG(eC.x - x, eC.y + y), penPixel);
    SetPixel(TPointIG(eC.x + x, eC.y - y), penPixel);
    SetPixel(TPointIG(eC.x - x, eC.y - y), penPixel);
  }
}

void TRasterizerQRB16s::EllipseSolid(const TPointIG& c, int a, int b, bool solid) {
  const int64_t A = std::max(a - 1, 1), B = std::max(b, 1);
  esolid = solid;
  eC = TPointIG(c.x, c.y - 1);
  if (c.x < -A || c.y < -B || c.x > width + A || c.y > height + B) return;
  fnElipse = Calcula_pLineDir(true, brushPixel, 0, nullptr, true, 0);
  const int64_t A2 = 2 * A * A, B2 = 2 * B * B;
  {
    // Walks from the side tip while the edge is steep. StopX and StopY hold 2B²X and 2A²Y, and
    // error holds B²X² + A²Y² - A²B², all in 64 bits because of the products. With a = 5 and b =
    // 3, A is 4 and B is 3, and this half plots (4,0) and (4,1).
    int64_t X = A, Y = 0, XChange = B * B * (1 - 2 * A), YChange = A * A, error = 0, StopX = B2 * A, StopY = 0;
    while (StopX >= StopY) {
      Plot4EllipsePoints((int)X, (int)Y);
      Y++;
      StopY += A2;
      error += YChange;
      YChange += A2;
      if (2 * error + XChange > 0) {
        X--;
        StopX -= B2;
        error += XChange;
        XChange += B2;
      }
    }
  }
  {
    // The flat half starts from the vertical tip and moves in X until the same slope limit. In the
    // example above it visits (0,3), (1,3), (2,3) and (3,2), so the two halves together reach rows
    // 0 to 3.
    int64_t X = 0, Y = B, XChange = B * B, YChange = A * A * (1 - 2 * B), error = 0, StopX = 0, StopY = A2 * B;
    while (StopX <= StopY) {
      Plot4EllipsePoints((int)X, (int)Y);
      X++;
      StopX += B2;
      error += XChange;
      XChange += B2;
      if (2 * error + YChange > 0) {
        Y--;
        StopY -= A2;
        error += YChange;
        YChange += A2;
      }
    }
  }
}

void TRasterizerQRB16s::Rectangle_Arrodonit(const TRectIG& rect, int diametro) {
  int rr = diametro / 2;
  // R joins the four corner centres. A rectangle of 20 by 10 at the origin with diametro 6 gives
  // rr = 3 and R from (3,3) to (17,7).
  TRectIG R(rect.left + rr, rect.top + rr, rect.right - rr, rect.bottom - rr);
  TFuncLineDir fn = Calcula_pLineDir(true, brushPixel, 0, nullptr, true, 0);
  int x = 0, y = rr, d = 1 - rr, f = 5 - 2 * rr;
  bool marca = true;
  while (y >= x) {
    if (marca) {
      fn(this, R.left - x, R.right + x - 1, R.top - y);
      fn(this, R.left - x, R.right + x - 1, R.bottom - 1 + y);
      marca = false;
    }
    if (x != y) {
      fn(this, R.left - y, R.right + y - 1, R.top - x);
      fn(this, R.left - y, R.right + y - 1, R.bottom - 1 + x);
    }
    if (d < 0) {
      d += 2 * x + 3;
      f += 2;
    } else {
      d += f;
      f += 4;
      y--;
      marca = true;
    }
    x++;
  }
  // Fills the full-width band between the corner centres, rows 3 to 6 in that example. When the
  // corners take up the whole height R has no rows and Rectangle draws nothing.
  Rectangle(TRectIG(R.left - rr, R.top, R.right + rr, R.bottom));
}

void TRasterizerQRB16s::Rectangle_Arrodonit_Vacio(const TRectIG& rect, int diametro) {
  int rr = diametro / 2;
  TRectIG R(rect.left + rr, rect.top + rr, rect.right - rr, rect.bottom - rr);
  // Called for the run state it leaves behind, which the straight sides below depend on; the
  // returned function is not needed.
  Calcula_pLineDir(true, penPixel, 0, nullptr, false, lineStyle);
  HorizLineDirs(R.left, R.right - 1, rect.bottom - 1, false);
  VertLineDirs(rect.right - 1, R.top, R.bottom - 1, false);
  HorizLineDirs(R.left, R.right - 1, rect.top, false);
  VertLineDirs(rect.left, R.top, R.bottom - 1, false);
  int x = 0, y = rr;
  const int64_t r2 = (int64_t)rr * rr;
  while (y >= x) {
    // One dash step serves the eight mirrored pixels, so the corners show or skip them together.
    if (PasoDash()) {
      const TPointIG p[8] = {{R.right + x - 1, R.bottom + y - 1}, {R.left - x, R.bottom + y - 1},
                             {R.right + x - 1, R.top - y},        {R.left - x, R.top - y},
                             {R.right + y - 1, R.bottom + x - 1}, {R.left - y, R.bottom + x - 1},
                             {R.right + y - 1, R.top - x},        {R.left - y, R.top - x}};
      for (const TPointIG& q : p) SetPixel(q, penPixel);
    }
    x++;
    int64_t x2 = (int64_t)x * x;
    // y drops when the lower pixel lies nearer to the circle. With rr = 3, x = 1 compares 4 with 1
    // and stays on 3; x = 2 compares 1 with 4 and drops to 2.
    if (std::llabs(x2 + (int64_t)(y - 1) * (y - 1) - r2) < std::llabs(x2 + (int64_t)y * y - r2)) y--;
  }
}

// ---- Polygons ----

struct TRasterizerQRB16s::ModoPoligono {
  bool vertical = false;   // columns instead of rows (PolygonX)
  bool aa = false;         // blended edge pixels
  int umbralAA = 2;        // spans narrower than this are drawn whole
  // Only a request: Rellena still checks the brush, opacity, inset and extent before using it.
  bool atajo = false;      // whole-buffer shortcut
  bool inset = true;       // spans shrink by spanInset
  bool creceInset = true;  // and spanInset grows by its step
};

namespace {
inline int64_t DivSuelo_Vector(__int128 n, int64_t d) {
  __int128 q = n / d;
  // C++ division truncates towards zero, so negative quotients need correcting: -7 / 2 gives -3
  // with a remainder and becomes -4. Without this, edges leaning left would round differently from
  // those leaning right.
  if ((n % d != 0) && ((n < 0) != (d < 0))) q--;
  return (int64_t)q;
}
}  // namespace

// Even-odd scanline fill. Edges sorted by top row enter the active list once, their crossings are
// sorted on each row and the space between each pair is drawn. It answers 1 as well when no row is
// visible or the crossing buffer cannot be had.
int TRasterizerQRB16s::Rellena(const TPointIG* pts, const int* counts, int rings, uint32_t pixel, int alpha,
                               const ModoPoligono& modo) {
  int total = 0;
  for (int k = 0; k < rings; k++) total += std::max(counts[k], 0);
  if (total == 0 || !pts) return 0;
  // Rows are y (x for the column-wise fill); spans run along the other axis.
  auto P = [&](int k) { return modo.vertical ? TPointIG(pts[k].y, pts[k].x) : pts[k]; };
  int minX = pts[0].x, minY = pts[0].y;
  int minFila = P(0).y, maxFila = P(0).y;
  for (int k = 1; k < total; k++) {
    minX = std::min(minX, pts[k].x);
    minY = std::min(minY, pts[k].y);
    minFila = std::min(minFila, P(k).y);
    maxFila = std::max(maxFila, P(k).y);
  }
  // Uses the real corner, neither transposed nor clipped, so it does not shift when part of the
  // polygon lies outside the buffer.
  brushOrg = TPointIG(minX, minY);
  const int filas = modo.vertical ? width : height;
  const int largo = modo.vertical ? height : width;
  // Kept apart from the clamped last row, since the special rule for closing edges applies to the
  // polygon's true bottom and not to the buffer's.
  const int ultimaVerdadera = maxFila;
  const int ultima = std::min(maxFila, filas - 1);
  const int primera = std::max(minFila, 0);
  if (primera > ultima) return 1;

  TFuncLineDir fn = Calcula_pLineDir2(!modo.vertical, pixel, alpha, true, 0);
  const bool opaco = !(alpha >= 1 && alpha <= 254);
  bool atajo = modo.atajo && minFila <= 0 && ultimaVerdadera >= filas - 1 && spanInset == 0 && brushStyle == 1 &&
               !modo.aa && opaco;

  aristas.clear();
  for (int k = 0, s = 0; k < rings; s += std::max(counts[k], 0), k++) {
    int n = std::max(counts[k], 0);
    for (int j = 0; j < n; j++) {
      TPointIG p = P(s + j), q = P(s + (j + 1) % n);
      // Horizontal edges would make dy zero and divide by it later; the neighbouring edges already
      // supply the crossings.
      if (p.y == q.y) continue;
      if (p.y > q.y) std::swap(p, q);
      Arista e;
      e.ytop = p.y;
      e.ybot = q.y;
      e.xtop = p.x;
      e.dx = (int64_t)q.x - p.x;
      e.dy = (int64_t)q.y - p.y;
      e.x = e.q = e.r = e.acc = 0;
      aristas.push_back(e);
    }
  }
  std::sort(aristas.begin(), aristas.end(), [](const Arista& a, const Arista& b) { return a.ytop < b.ytop; });

  int desde = primera, hasta = ultima;
  if (!atajo) {
    // Rows outside the clip draw nothing.
    desde = std::max(desde, modo.vertical ? clip->left : clip->top);
    hasta = std::min(hasta, (modo.vertical ? clip->right : clip->bottom) - 1);
  }
  // An edge crosses a row at most once, so one slot per edge is enough.
  int* cruces = SetBufferAuxInt((int)aristas.size() + 1);
  if (!cruces) return 1;
  activas.clear();
  size_t siguiente = 0;
  // Clamping to 2^30 lets the crossing fit an int after the 1024 scale, which leaves about a
  // million pixels either side.
  const int64_t kLim = (int64_t)1 << 30;
  const int64_t ancho10 = (int64_t)largo * 1024;

  auto tramo = [&](int fila, int a, int b) {
    if (modo.vertical)
      fn(this, fila, a, b);
    else
      fn(this, a, b, fila);
  };
  auto punto = [&](int fila, int v) { return modo.vertical ? TPointIG(fila, v) : TPointIG(v, fila); };

  for (int y = desde; y <= hasta; y++) {
    while (siguiente < aristas.size() && aristas[siguiente].ytop <= y) {
      Arista& e = aristas[siguiente];
      if (e.ybot >= y) {
        // The exact crossing at row y, floor((y - ytop) dx 1024 / dy), then stepped.
        int64_t N = e.dx * 1024;
        e.q = DivSuelo_Vector(N, e.dy);
        e.r = N - e.q * e.dy;
        __int128 kn = (__int128)(y - e.ytop) * N;
        int64_t base = DivSuelo_Vector(kn, e.dy);
        e.acc = (int64_t)(kn - (__int128)base * e.dy);
        e.x = e.xtop * 1024 + base;
        activas.push_back((int)siguiente);
      }
      siguiente++;
    }
    // The polygon's own bottom row also takes the edges that end on it.
    const bool ultimaFila = y == ultimaVerdadera;
    int nc = 0;
    for (int idx : activas) {
      const Arista& e = aristas[idx];
      // An edge counts from its top row up to, but not including, its bottom row. A vertex joining
      // two edges that both run downwards therefore gives one crossing, and the pairing holds.
      if (y < e.ybot || (ultimaFila && y == e.ybot)) cruces[nc++] = (int)std::max(-kLim, std::min(kLim, e.x));
    }
    for (int k = 1; k < nc; k++) {
      int v = cruces[k], j = k - 1;
      while (j >= 0 && cruces[j] > v) {
        cruces[j + 1] = cruces[j];
        j--;
      }
      cruces[j + 1] = v;
    }

    bool dibuja = true;
    if (atajo) {
      bool llena;
      if (nc == 2) {
        llena = (cruces[0] >> 10) <= 0 && (cruces[1] >> 10) >= largo;
      } else {
        int quedan = 0, a = 0, b = 0;
        for (int k = 0; k + 1 < nc; k += 2) {
          // Pairs wholly to the left or right of the row do not matter; the row is full only if a
          // single remaining pair spans it from end to end.
          if (cruces[k + 1] < 0 || cruces[k] > ancho10) continue;
          quedan++;
          a = cruces[k];
          b = cruces[k + 1];
        }
        llena = quedan == 1 && a <= 0 && b >= ancho10;
      }
      if (llena) {
        dibuja = false;
      } else {
        atajo = false;
        // The rows above were full but only skipped, so they are painted now in one go. Rectangle
        // resets the run state to the same opaque values, which keeps fn usable for the rows that
        // follow.
        if (y > 0 && stencilMode != 3) Rectangle(TRectIG(0, 0, width, y), pixel);
        if (y < clip->top || y >= clip->bottom) dibuja = false;
      }
    }

    if (dibuja) {
      for (int k = 0; k + 1 < nc; k += 2) {
        int a = cruces[k], b = cruces[k + 1];
        if (modo.aa) {
          if (modo.inset && spanInset) {
            // Growth happens per span, not per row, and only once the inset is nonzero. The member
            // keeps its grown value after the call, so the caller has to set it again for another
            // polygon.
            if (modo.creceInset) spanInset += spanInsetStep;
            a += spanInset;
            b -= spanInset;
          }
          int xl = a >> 10, xr = b >> 10;
          if (xl > xr) continue;
          if (xr - xl < modo.umbralAA) {
            tramo(y, xl, xr + 1);
          } else {
            // The 10-bit fraction is cut to 8 bits for coverage. With a = 1280 and b = 5632, pixel
            // 1 gets 255 - 64 = 191, pixel 5 gets 128, and the run fills pixels 2 to 4.
            int al = 255 - ((a >> 2) & 0xFF), ar = (b >> 2) & 0xFF;
            if (alpha) {
              al = al * alpha >> 8;
              ar = ar * alpha >> 8;
            }
            SetPixelAlpha(punto(y, xl), pixel, (uint8_t)al);
            SetPixelAlpha(punto(y, xr), pixel, (uint8_t)ar);
            tramo(y, xl + 1, xr);
          }
        } else if (stencilMode != 3) {
          // The pixel holding the right crossing is included: the same a and b fill pixels 1 to 5.
          // The inset acts here in whole pixels, so 512 does not shrink the span yet.
          int xl = a >> 10, xr = (b >> 10) + 1;
          if (modo.inset && spanInset) {
            if (modo.creceInset) spanInset += spanInsetStep;
            xl += spanInset >> 10;
            xr -= spanInset >> 10;
          }
          if (xl <= xr) tramo(y, xl, xr);
        }
      }
    }

    // Edges that end here are done; the others step to the next row.
    size_t w = 0;
    for (size_t k = 0; k < activas.size(); k++) {
      Arista& e = aristas[activas[k]];
      // Finished edges leave after the row is drawn, because the bottom row still needs them. The
      // list is compacted in place.
      if (e.ybot <= y) continue;
      e.x += e.q;
      e.acc += e.r;
      // The remainder carry keeps the step exact. For dx = 1 and dy = 3, q is 341 and r is 1, so
      // the crossings run 0, 341, 682 and then 1024 instead of 1023.
      if (e.acc >= e.dy) {
        e.x++;
        e.acc -= e.dy;
      }
      activas[w++] = activas[k];
    }
    activas.resize(w);
  }
  // No row broke the shortcut, so nothing has been painted yet and one clear does the whole fill.
  if (atajo) {
    if (stencilMode != 3) Clear16(pixel);
    return 2;
  }
  return 1;
}

int TRasterizerQRB16s::PolygonY(const TPointIG* pts, int n, uint32_t pixel, bool antialias, int alpha) {
  if (n <= 0) return 0;
  ModoPoligono m;
  m.aa = antialias;
  m.umbralAA = 2;
  m.atajo = true;
  return Rellena(pts, &n, 1, pixel, alpha, m);
}

bool TRasterizerQRB16s::PolygonX(const TPointIG* pts, int n, uint32_t pixel, bool antialias, int alpha) {
  if (n <= 0) return false;
  ModoPoligono m;
  m.vertical = true;
  m.aa = antialias;
  m.umbralAA = 3;
  // The inset still trims the columns, but by a constant amount.
  m.creceInset = false;
  return Rellena(pts, &n, 1, pixel, alpha, m) != 0;
}

bool TRasterizerQRB16s::PolyPolygonY(const TPointIG* pts, const int* counts, int rings, uint32_t pixel, int alpha) {
  if (rings <= 0 || !counts) return false;
  ModoPoligono m;
  // Rings are filled at their exact outline, whatever spanInset holds, and that member is left
  // unchanged.
  m.inset = false;
  return Rellena(pts, counts, rings, pixel, alpha, m) != 0;
}

bool TRasterizerQRB16s::PolygonAA(const TPointIG* pts, int n, uint32_t pixel) {
  if (n < 3) return false;
  // Alpha 0 leaves the edge coverage unscaled and the inside opaque; results 1 and 2 both become
  // true.
  return PolygonY(pts, n, pixel, true, 0) != 0;
}
