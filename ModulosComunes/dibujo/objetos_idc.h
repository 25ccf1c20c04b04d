#pragma once
// Screen geometry values: integer points, sizes and rectangles (pixels, y down), double
// rectangles (y up, or y down for the _ydown form), linear maps of one interval onto
// another, and the integer point-to-segment tests of hit testing and point reduction.
#include <cstdint>

class vector2D;
struct vector2Df;
class wxRect;
class IDC;
class TDibIG;

struct TSizeIG {
  int32_t cx = 0, cy = 0;

  TSizeIG() = default;
  TSizeIG(int32_t w, int32_t h) : cx(w), cy(h) {}
};

struct TSizeIGd {
  double cx = 0, cy = 0;

  TSizeIGd() = default;
  TSizeIGd(double w, double h) : cx(w), cy(h) {}
};

struct TPointIG {
  int32_t x = 0, y = 0;

  TPointIG() = default;
  TPointIG(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  // Truncates both coordinates toward zero.
  explicit TPointIG(const vector2D& v);
  vector2D vec2D() const;

  TPointIG& operator+=(const TPointIG& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  TPointIG& operator-=(const TPointIG& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  TPointIG operator+(const TPointIG& p) const { return TPointIG(x + p.x, y + p.y); }
  TPointIG operator-(const TPointIG& p) const { return TPointIG(x - p.x, y - p.y); }
  // Each coordinate multiplied and truncated toward zero.
  TPointIG& operator*=(double f) {
    x = (int32_t)(x * f);
    y = (int32_t)(y * f);
    return *this;
  }
  TPointIG operator*(double f) const { return TPointIG((int32_t)(x * f), (int32_t)(y * f)); }
  bool operator==(const TPointIG& p) const { return x == p.x && y == p.y; }
  bool operator!=(const TPointIG& p) const { return !(*this == p); }

  int norma2() const { return x * x + y * y; }
  // Rounded integer root of x*x + y*y taken in 64 bits.
  int norma() const;
  double Modulo() const;
  bool Escala16bits() const;
};

// Squared distance in 32-bit integers, and in doubles (floats for the float points).
int Distancia2(const TPointIG& a, const TPointIG& b);
double Distancia2f(const TPointIG& a, const TPointIG& b);
double Distancia2f(const vector2D& a, const vector2D& b);
float Distancia2f(const vector2Df& a, const vector2Df& b);
// Manhattan distance |dx| + |dy| (not a square).
int64_t Distancia2_64(const TPointIG& a, const TPointIG& b);
// Products taken in 32 bits and widened.
int64_t Producto_Escalar_i(const TPointIG& a, const TPointIG& b);
int64_t Producto_Vectorial_i(const TPointIG& a, const TPointIG& b);

// Where p lies seen from a towards b: 1 on the far side of a, 0 towards b, 2 too close to
// decide (within the Manhattan limit, 1000 unless tol is positive).
int Punto_Entre_Medio_i(const TPointIG& p, const TPointIG& a, const TPointIG& b, int tol);
// The perpendicular distance from p to the segment a-b (truncated), or -1 when the foot
// does not fall between the ends; the foot goes to *pie when given.
int Distancia_Punto_Segmento_i(const TPointIG& p, const TPointIG& a, const TPointIG& b,
                               TPointIG* pie = nullptr);
// The same, or the smaller squared distance to an end when the foot falls outside.
int Distancia_Punto_Segmento_X_i(const TPointIG& p, const TPointIG& a, const TPointIG& b);

struct TRectIGd;
struct TRectIGf;

// left, top, right, bottom; y grows downwards.
struct TRectIG {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  TRectIG() = default;
  TRectIG(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  TRectIG(const TPointIG& p, const TSizeIG& s) : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}
  // The smaller coordinates give left and top.
  TRectIG(const TPointIG& a, const TPointIG& b);
  // Each edge plus 0.5, truncated; the numerically smaller y becomes the top.
  explicit TRectIG(const TRectIGd& d);
  TRectIG& operator=(const wxRect& r);

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }

  void Inflate(int32_t dx, int32_t dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  void Offset(int32_t dx, int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void Desplaza(int32_t dx, int32_t dy) { Offset(dx, dy); }
  void Desplaza(const TPointIG& p) { Offset(p.x, p.y); }
  TRectIG& operator+=(const TSizeIG& s) {
    Offset(s.cx, s.cy);
    return *this;
  }
  TRectIG& operator-=(const TSizeIG& s) {
    Offset(-s.cx, -s.cy);
    return *this;
  }
  bool operator==(const TRectIG& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  }
  bool operator!=(const TRectIG& r) const { return !(*this == r); }

  void Normalize();
  // Mirrors within a height h (between y-down and y-up rows).
  void FlipaY(int32_t h);
  // Inclusive bounds: each edge moves just enough to take the point in.
  void Crece_Incluyendo(const TPointIG& p);
  void Crece_Incluyendo(const TRectIG& r);
  // False only when r lies wholly to one side; shared edges touch.
  bool Touches(const TRectIG& r) const;
  bool TouchesPs(const int16_t* ltrb) const;
  bool Contains(const TRectIG& r) const {
    return left <= r.left && right >= r.right && top <= r.top && bottom >= r.bottom;
  }
  // Height over width; 10000 for a zero width.
  double Aspect() const;
  void Crece_Copiando_Aspecto(const TRectIG& r);
  void Reduce_Copiando_Aspecto(const TRectIG& r);
  // Shrinks by a whole factor until it fits maxW x maxH, about its centre or its top-left.
  void Reduce_A(int32_t maxW, int32_t maxH, bool centro);
  void Resize_Center(int32_t w2, int32_t h2);
  void Set_Center(const TPointIG& p);
  TRectIG RectCuadradoInscrito() const;
  // a left and b right of the column at fraction f of the width.
  void Divide_Rect_V(TRectIG& a, TRectIG& b, double f) const;
};

// True when they meet, rectangles sharing only an edge included (the result is then empty).
bool Interseccion_Rect(const TRectIG& a, const TRectIG& b, TRectIG& out);

// left, right, top, bottom; y grows upwards (top is the larger y).
struct TRectIGd {
  double left = 0, right = 0, top = 0, bottom = 0;

  TRectIGd() = default;
  TRectIGd(double l, double r, double t, double b) : left(l), right(r), top(t), bottom(b) {}
  TRectIGd(const vector2D& a, const vector2D& b);
  TRectIGd(const vector2D& esquina, const TSizeIGd& s);

  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  void Crece_Incluyendo(double x, double y);
  void Crece_Incluyendo(const TRectIGd& r);
  void Incrementa(const TRectIGd& r) { Crece_Incluyendo(r); }
  void Inflate(double dx, double dy) {
    left -= dx;
    right += dx;
    bottom -= dy;
    top += dy;
  }
  // Edges included.
  bool Contains(const vector2D& v) const;
  // Edges excluded.
  bool Contains(const vector2Df& v) const;
  bool Touches(const TRectIGd& r) const;
  bool Touches(const TRectIGf& r) const;
  void Normalizate();
  // Proper crossings of the segment a-b with the sides (top, bottom, left, right in turn):
  // the first goes to primero, every later one to segundo. Answers how many there were.
  int CalcInterseccion(const vector2D& a, const vector2D& b, vector2D& primero, vector2D& segundo) const;
};

bool Interseccion_Rect(const TRectIGd& a, const TRectIGd& b, TRectIGd& out);

// The same doubles with y growing downwards (top is the smaller y).
struct TRectIGd_ydown {
  double left = 0, right = 0, top = 0, bottom = 0;

  TRectIGd_ydown() = default;
  TRectIGd_ydown(double l, double r, double t, double b) : left(l), right(r), top(t), bottom(b) {}
  void Crece_Incluyendo(const vector2D& p);
  // Each edge rounded to the nearest integer.
  void Rect_Excrito(TRectIG& out) const;
};

// y up, as TRectIGd, for the open containment test of float points.
struct TRectIGf {
  double left = 0, right = 0, top = 0, bottom = 0;

  TRectIGf() = default;
  TRectIGf(double l, double r, double t, double b) : left(l), right(r), top(t), bottom(b) {}
  bool Contains(const vector2Df& v) const;
  bool Touches(const TRectIGf& r) const;
};

// v -> v * slope + offset.
struct TTranformacionIntervals {
  double slope = 0, offset = 0;

  // Sends a1 to b1 and a2 to b2; a degenerate pair sends everything to 0.
  void Init(double a1, double a2, double b1, double b2);
  double operator()(double v) const { return v * slope + offset; }
};

// The same in fixed point: v -> ((v * slope) >> 20) + offset.
struct TTranformacionIntervals_i {
  int64_t slope = 0;
  int32_t offset = 0;
  int32_t shift = 20;

  void Init(int32_t a1, int32_t a2, int32_t b1, int32_t b2);
  int32_t operator()(int32_t v) const { return (int32_t)(((int64_t)v * slope) >> shift) + offset; }
};

// A palette selected into a context: nothing to do on this platform.
class TPaletaIG {
 public:
  TPaletaIG(IDC&, TDibIG&) {}
};
