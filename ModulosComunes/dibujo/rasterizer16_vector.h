#pragma once
// The rasterizer's primitives: pen and brush colours and styles, filled and translucent
// rectangles, gradients, circles, ellipses, rounded rectangles and even-odd polygons with
// holes. All integer; fills are drawn as runs through the run function chosen once per
// primitive.
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16.h"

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
