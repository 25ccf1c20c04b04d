#pragma once
// The rasterizer's primitives: pen and brush colours and styles, filled and translucent
// rectangles, gradients, circles, ellipses, rounded rectangles and even-odd polygons with
// holes. All integer; fills are drawn as runs through the run function chosen once per
// primitive.
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16.h"

// The outline of a tapered segment: out[0], out[1] the tangent points at the wide end p1,
// out[2], out[3] those at p2; filled as 0, 1, 3, 2. The narrower end is treated as part of a
// cone. False for segments longer than 20000 pixels on an axis or of no length.
bool Calculos_LineaTrap(const TPointIG& p1, int w1, const TPointIG& p2, int w2, int yscale, int minTaper,
                        TPointIG* out);

class TRasterizerQRB16s : public TRasterizerQRB16 {
 public:
  // Polygon spans shrink from both sides by this much (1/1024 pixel), growing by the step.
  int spanInset = 0;
  int spanInsetStep = 0;

  TRasterizerQRB16s();

  // The top byte is the opacity: 0 and 255 opaque, 126-130 the exact average.
  void SetPenColor(const TColorIG& c);
  void SetBrushColor(const TColorIG& c);
  void SetNextPenColorProgesive(const TColorIG& c);
  // Styles 0-5 dash patterns, 8 rails, 1235-1238 roads, 1240 and 1241 soft pens.
  void SetLineStyle(int style);

  // Sets the run state and answers the run function for it.
  TFuncLineDir Calcula_pLineDir(bool horizontal, uint32_t pixel, int alpha, const TColor16PMAsh* prepared,
                                bool brushMode, int style);
  // The same, preparing the colour at alpha first (126-130 become 128, also in alpha).
  TFuncLineDir Calcula_pLineDir2(bool horizontal, uint32_t pixel, int& alpha, bool brushMode, int style);
  // The translucent run from p1.x to p2.x on row p1.y.
  void LineAlpha(const TPointIG& p1, const TPointIG& p2, int alpha);

  void Rectangle(const TRectIG& r) override { Rectangle(r, brushPixel); }
  void Rectangle(const TRectIG& r, uint32_t pixel) override;
  void RectangleA(const TRectIG& r, int alpha);
  // From top on the first row towards bottom (the last row one step short of it).
  void RectangleGradient(const TRectIG& r, bool orientacion, TColorIG& arriba, TColorIG& abajo);
  void Circle(const TPointIG& c, int r);
  void CircleSolid(const TPointIG& c, int r);
  // x radius max(a - 1, 1), y radius max(b, 1), centre row c.y - 1.
  void EllipseSolid(const TPointIG& c, int a, int b, bool solid);
  void Plot4EllipsePoints(int x, int y);
  void Rectangle_Arrodonit(const TRectIG& r, int diametro);
  void Rectangle_Arrodonit_Vacio(const TRectIG& r, int diametro);

  // 0 for no points, 2 when the polygon covered the whole buffer, 1 otherwise.
  int PolygonY(const TPointIG* pts, int n, uint32_t pixel, bool antialias, int alpha);
  bool PolygonX(const TPointIG* pts, int n, uint32_t pixel, bool antialias, int alpha);
  // Rings one after another in pts; inner rings cut holes, overlapping rings cancel.
  bool PolyPolygonY(const TPointIG* pts, const int* counts, int rings, uint32_t pixel, int alpha);
  bool PolygonAA(const TPointIG* pts, int n, uint32_t pixel);

  // ---- Lines ----
  // The box of the last translucent wide segment: the next one leaves it out, so that the
  // pixels of a joint are not blended twice. Each rasterizer keeps its own.
  TRectIG clip3_old;
  bool clip3_old_ok = false;

  // Clips a segment to the clip grown by margin. 0 nothing visible; else 4, plus 1 when p1
  // and 2 when p2 was inside. t1 and t2 ride along the ends: -1 none, else a width that is
  // interpolated in y.
  int ClipLine(const TPointIG& p1, const TPointIG& p2, TPointIG& out1, TPointIG& out2, int& t1, int& t2,
               int margin);
  // Moves b along the segment onto r, keeping a.
  bool ClipLineP2(const TRectIG& r, TPointIG& a, TPointIG& b, int& ta, int& tb);
  // Thin line with the dash state. Flat lines leave out their end point, steep ones reach it.
  void Line1(const TPointIG& p1, const TPointIG& p2, uint32_t pixel);
  // Pen line of the current width, style and opacity; roundStart puts a disc on p1.
  void Line(const TPointIG& p1, const TPointIG& p2, int roundStart);
  void HorizLine(int x1, int x2, int y);
  void VertLine(int x, int y1, int y2);
  // colours: null, or one per point; colour i draws the segment that ends at point i.
  void Polyline(const TPointIG* pts, int n, bool closed, const TColorIG* colores);
  // The run extent across a wide line of the current width and style.
  void CalculTrigWidths2(int adx, int ady, int& left, int& right);
  // The outline of a wide segment: 0-3 the corners, 4 = 0, 5 and 6 the ends pushed out by half
  // the width. False when degenerate.
  bool Calcula_Polygon_Segment(const TPointIG& a, const TPointIG& b, TPointIG* out);

  // ---- Smooth lines and circles ----
  // thick: solid pixels between the two edge pixels; dir -1 the longer axis, 0 steep, 1 flat;
  // prev and next stretch the line back and on to their major coordinate.
  void Line1AA(const TPointIG& p1, const TPointIG& p2, uint32_t pixel, int thick, int dir, const TPointIG* prev,
               const TPointIG* next);
  void LineAA(const TPointIG& p1, const TPointIG& p2);
  void PolylineAA(const TPointIG* pts, int n, bool closed);
  void CircleAA(const TPointIG& c, int r);
  void CircleSolidAA(const TPointIG& c, int r);

  // ---- Tapered lines: the width goes linearly from one end to the other ----
  // yscale in 16.16 multiplies vertical extents (the tilted view).
  void LineaTrapz(const TPointIG& p1, int w1, const TPointIG& p2, int w2, int yscale, bool antialias);
  void PolylineTrapz(const TPointIG* pts, const int* anchos, int n, int yscale, bool antialias);
  void LineaTrapzAA(const TPointIG& p1, int w1, const TPointIG& p2, int w2);
  void PolylineTrapzAA(const TPointIG* pts, const int* anchos, int n, int extra);

  // One edge of a polygon, stepped exactly from row to row.
  struct Arista {
    int64_t x;    // crossing at the current row, 1/1024 pixel
    int64_t q;    // whole part of the step per row
    int64_t r;    // remainder of the step, 0 <= r < dy
    int64_t acc;  // running remainder
    int64_t dy;
    int32_t ytop, ybot;
    int64_t xtop, dx;
  };

 private:
  // The ellipse routine's centre and mode belong to each rasterizer.
  bool esolid = true;
  TPointIG eC;
  TFuncLineDir fnElipse = TH_LineDirNULL;
  std::vector<Arista> aristas;
  std::vector<int> activas;

  struct ModoPoligono;
  int Rellena(const TPointIG* pts, const int* counts, int rings, uint32_t pixel, int alpha,
              const ModoPoligono& modo);
};
