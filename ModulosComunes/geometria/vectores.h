#pragma once
// Plane and space vectors: the value types every geometric computation stands on.
// Angles are radians from +x towards +y unless a function says degrees.
// The coloured vertex vector3Dex lives with the colours, in ModulosComunes/dibujo/vector3Dex.h.

class vector2D {
 public:
  double x, y;

  vector2D() : x(-1), y(-1) {}
  vector2D(double x_, double y_) : x(x_), y(y_) {}
  // Point types derive from vectors; a virtual destructor keeps deleting them through
  // a base pointer well defined.
  virtual ~vector2D() = default;
  vector2D(const vector2D&) = default;
  vector2D& operator=(const vector2D&) = default;

  virtual void ParaSerVirtual() {}

  vector2D operator-() const { return vector2D(-x, -y); }
  vector2D operator*(double s) const { return vector2D(x * s, y * s); }
  vector2D operator/(double s) const { return vector2D(x / s, y / s); }
  // 0 is x, any other index y.
  double& operator[](int i) { return i == 0 ? x : y; }
  double operator[](int i) const { return i == 0 ? x : y; }

  double norma() const;
  double norma2() const { return x * x + y * y; }
  bool Normalizate();
  vector2D perpendicular() const { return vector2D(y, -x); }
  double Angulo() const;
  void Get_Polar(double& longitud, double& angulo) const;
  void Set_Polar(double longitud, double angulo);
  void Girate(double angulo);
  void Girate_Desde(const vector2D& centro, double angulo);
  bool Escala16bits() const;
};

// Float coordinates where many points are kept at once.
struct vector2Df {
  float x, y;
  float norma() const;
};

class vector3D {
 public:
  double x, y, z;

  vector3D() : x(-1), y(-1), z(-1) {}
  vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  virtual ~vector3D() = default;
  vector3D(const vector3D&) = default;
  vector3D& operator=(const vector3D&) = default;

  virtual void ParaSerVirtual() {}

  vector3D operator-() const { return vector3D(-x, -y, -z); }
  vector3D operator*(double s) const { return vector3D(x * s, y * s, z * s); }
  vector3D operator/(double s) const { return vector3D(x / s, y / s, z / s); }
  // 0 is x, 1 is y, any other index z.
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  double norma() const;
  double norma2() const { return x * x + y * y + z * z; }
  bool Normalizate();
  // Spherical form: azimuth a from +x towards +y, elevation b towards +z.
  void Set_Polar(double r, double a, double b);
  vector3D Una_Perpendicular() const;
};

class vector2Dpolar : public vector2D {
 public:
  vector2Dpolar(double longitud, double angulo) { Set_Polar(longitud, angulo); }
};

struct vector4D {
  double x, y, z, w;

  vector4D operator*(double s) const { return vector4D{x * s, y * s, z * s, w * s}; }
  double norma() const;
  bool Normalizate();
};

struct vector5D {
  double v[5];

  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
};

vector2D operator+(const vector2D& a, const vector2D& b);
vector2D operator-(const vector2D& a, const vector2D& b);
double operator*(const vector2D& a, const vector2D& b);
vector3D operator+(const vector3D& a, const vector3D& b);
vector3D operator-(const vector3D& a, const vector3D& b);
double operator*(const vector3D& a, const vector3D& b);
vector4D operator+(const vector4D& a, const vector4D& b);
vector4D operator-(const vector4D& a, const vector4D& b);
double operator*(const vector4D& a, const vector4D& b);
double operator*(const vector5D& a, const vector5D& b);
// Computed in float.
vector2Df operator-(const vector2Df& a, const vector2Df& b);

double Producto_Escalar(const vector2D& a, const vector2D& b);
double Producto_Escalar(const vector3D& a, const vector3D& b);
// The scalar a.x*b.y - a.y*b.x.
double Producto_Vectorial(const vector2D& a, const vector2D& b);
vector3D Producto_Vectorial(const vector3D& a, const vector3D& b);

double distancia(const vector2D& a, const vector2D& b);
double distancia(const vector3D& a, const vector3D& b);
// Squares and sum in float, root in double.
double distancia(const vector2Df& a, const vector2Df& b);
double distancia2D(const vector2D& a, const vector2D& b);
// Distance in the x-y plane; z ignored.
double distancia2D(const vector3D& a, const vector3D& b);
double Distancia2(const vector2D& a, const vector2D& b);
// Direction from a to b in degrees; 0 when the points nearly coincide.
double angulo(const vector2D& a, const vector2D& b);

vector2D ToVector2Dd(const vector2Df& v);
