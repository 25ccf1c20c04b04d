#include "ModulosComunes/dibujo/objetos_idc.h"

#include <utility>

#include "ModulosComunes/geometria/vectores.h"

TPointIG::TPointIG(const vector2D& v) : x(static_cast<int32_t>(v.x)), y(static_cast<int32_t>(v.y)) {}

void TRectIG::Crece_Incluyendo(const TPointIG& p) {
  if (p.x < left) left = p.x;
  if (p.x > right) right = p.x;
  if (p.y < top) top = p.y;
  if (p.y > bottom) bottom = p.y;
}

void TRectIGd::Crece_Incluyendo(double x, double y) {
  if (x < left) left = x;
  if (x > right) right = x;
  if (y < bottom) bottom = y;
  if (y > top) top = y;
}

bool TRectIGd::Contains(const vector2D& v) const {
  return left <= v.x && v.x <= right && bottom <= v.y && v.y <= top;
}

void TRectIGd::Normalizate() {
  if (left > right) std::swap(left, right);
  if (top < bottom) std::swap(top, bottom);
}
