#pragma once
// Screen geometry values: integer points, sizes and rectangles (pixels, y down) and
// double rectangles (y up).
#include <cstdint>

class vector2D;

struct TSizeIG {
  int32_t cx = 0, cy = 0;

  TSizeIG() = default;
  TSizeIG(int32_t w, int32_t h) : cx(w), cy(h) {}
};

struct TPointIG {
  int32_t x = 0, y = 0;

  TPointIG() = default;
  TPointIG(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  // Truncates both coordinates toward zero.
  explicit TPointIG(const vector2D& v);

  TPointIG& operator+=(const TPointIG& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  TPointIG operator+(const TPointIG& p) const { return TPointIG(x + p.x, y + p.y); }
  bool operator==(const TPointIG& p) const { return x == p.x && y == p.y; }
  bool operator!=(const TPointIG& p) const { return !(*this == p); }
};

// left, top, right, bottom; y grows downwards.
struct TRectIG {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  TRectIG() = default;
  TRectIG(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  TRectIG(const TPointIG& p, const TSizeIG& s) : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}

  // Inclusive bounds: each edge moves just enough to take the point in.
  void Crece_Incluyendo(const TPointIG& p);
  void Inflate(int32_t dx, int32_t dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  bool operator==(const TRectIG& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  }
};

// left, right, top, bottom; y grows upwards (top is the larger y).
struct TRectIGd {
  double left = 0, right = 0, top = 0, bottom = 0;

  TRectIGd() = default;
  TRectIGd(double l, double r, double t, double b) : left(l), right(r), top(t), bottom(b) {}

  void Crece_Incluyendo(double x, double y);
  void Inflate(double dx, double dy) {
    left -= dx;
    right += dx;
    bottom -= dy;
    top += dy;
  }
  // Edges included.
  bool Contains(const vector2D& v) const;
  void Normalizate();
};
