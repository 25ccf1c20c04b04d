#include "ModulosComunes/geometria/vectores.h"

#include <cmath>

double vector2D::norma() const { return std::sqrt(x * x + y * y); }

bool vector2D::Normalizate() {
  double n = norma();
  if (n < 1e-9) return false;
  x /= n;
  y /= n;
  return true;
}

double vector2D::Angulo() const { return std::atan2(y, x); }

void vector2D::Get_Polar(double& longitud, double& ang) const {
  longitud = norma();
  if (std::fabs(x) < 1e-5 && std::fabs(y) < 1e-5) {
    longitud = 0;
    ang = 0;
    return;
  }
  ang = std::atan2(y, x);
}

void vector2D::Set_Polar(double longitud, double ang) {
  x = longitud * std::cos(ang);
  y = longitud * std::sin(ang);
}

// Through the polar form: a vector too short to have a direction is left alone.
void vector2D::Girate(double ang) {
  double l = std::sqrt(x * x + y * y);
  if (l < 1e-7) return;
  double t = std::atan2(y, x) + ang;
  x = l * std::cos(t);
  y = l * std::sin(t);
}

void vector2D::Girate_Desde(const vector2D& centro, double ang) {
  vector2D r = *this - centro;
  r.Girate(ang);
  x = r.x + centro.x;
  y = r.y + centro.y;
}

bool vector2D::Escala16bits() const { return std::fabs(x) <= 32000 && std::fabs(y) <= 32000; }

float vector2Df::norma() const { return std::sqrt(x * x + y * y); }

double vector3D::norma() const { return std::sqrt(x * x + y * y + z * z); }

bool vector3D::Normalizate() {
  double n = norma();
  if (n < 1e-9) return false;
  x /= n;
  y /= n;
  z /= n;
  return true;
}

void vector3D::Set_Polar(double r, double a, double b) {
  x = r * std::cos(b) * std::cos(a);
  y = r * std::cos(b) * std::sin(a);
  z = r * std::sin(b);
}

vector3D vector3D::Una_Perpendicular() const {
  if (std::fabs(x) > 1e-6 || std::fabs(y) > 1e-5) return vector3D(y, -x, 0);
  if (std::fabs(z) > 1e-5) return vector3D(z, 0, -x);
  return vector3D(0, 0, 0);
}

double vector4D::norma() const { return std::sqrt(x * x + y * y + z * z + w * w); }

bool vector4D::Normalizate() {
  double n = norma();
  if (n < 1e-9) return false;
  x /= n;
  y /= n;
  z /= n;
  w /= n;
  return true;
}

vector2D operator+(const vector2D& a, const vector2D& b) { return vector2D(a.x + b.x, a.y + b.y); }
vector2D operator-(const vector2D& a, const vector2D& b) { return vector2D(a.x - b.x, a.y - b.y); }
double operator*(const vector2D& a, const vector2D& b) { return a.x * b.x + a.y * b.y; }

vector3D operator+(const vector3D& a, const vector3D& b) {
  return vector3D(a.x + b.x, a.y + b.y, a.z + b.z);
}
vector3D operator-(const vector3D& a, const vector3D& b) {
  return vector3D(a.x - b.x, a.y - b.y, a.z - b.z);
}
double operator*(const vector3D& a, const vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

vector4D operator+(const vector4D& a, const vector4D& b) {
  return vector4D{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
vector4D operator-(const vector4D& a, const vector4D& b) {
  return vector4D{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
double operator*(const vector4D& a, const vector4D& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

double operator*(const vector5D& a, const vector5D& b) {
  double s = 0;
  for (int i = 0; i < 5; i++) s += a.v[i] * b.v[i];
  return s;
}

vector2Df operator-(const vector2Df& a, const vector2Df& b) { return vector2Df{a.x - b.x, a.y - b.y}; }

double Producto_Escalar(const vector2D& a, const vector2D& b) { return a * b; }
double Producto_Escalar(const vector3D& a, const vector3D& b) { return a * b; }

double Producto_Vectorial(const vector2D& a, const vector2D& b) { return a.x * b.y - a.y * b.x; }

vector3D Producto_Vectorial(const vector3D& a, const vector3D& b) {
  return vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double distancia(const vector2D& a, const vector2D& b) { return (a - b).norma(); }
double distancia(const vector3D& a, const vector3D& b) { return (a - b).norma(); }

double distancia(const vector2Df& a, const vector2Df& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  float s = dx * dx + dy * dy;
  return std::sqrt(static_cast<double>(s));
}

double distancia2D(const vector2D& a, const vector2D& b) { return (a - b).norma(); }

double distancia2D(const vector3D& a, const vector3D& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double Distancia2(const vector2D& a, const vector2D& b) { return (a - b).norma2(); }

double angulo(const vector2D& a, const vector2D& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) + std::fabs(dy) < 0.001) return 0;
  return std::atan2(dy, dx) * 180.0 / M_PI;
}

vector2D ToVector2Dd(const vector2Df& v) { return vector2D(v.x, v.y); }
