#include "ModulosComunes/geometria/segmentos.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/geometria/matrices.h"

// ---- segmento2D ----

void segmento2D::SetExtremos(const vector2D& a, const vector2D& b) {
  punt = a;
  dir = b - a;
}

void segmento2D::SetExtremos(const vector2Df& a, const vector2Df& b) {
  punt = ToVector2Dd(a);
  dir = ToVector2Dd(b - a);
}

void segmento2D::SetPolar(const vector2D& p, double longitud, double angulo) {
  punt = p;
  dir = vector2D(longitud * std::cos(angulo), longitud * std::sin(angulo));
}

bool segmento2D::Esta_Derecha(const vector2D& p) const {
  return dir.x * (p.y - punt.y) - dir.y * (p.x - punt.x) > 1e-9;
}

// The auxiliary segment from p along dir turned a quarter clockwise, same length.
static segmento2D Perpendicular_Desde(const segmento2D& s, const vector2D& p) {
  segmento2D q;
  q.punt = p;
  q.dir = vector2D(s.dir.y, -s.dir.x);
  return q;
}

bool segmento2D::Proyeccion(const vector2D& p, vector2D& pie) const {
  pie = vector2D(0, 0);
  return Interseccion(*this, Perpendicular_Desde(*this, p), pie, -1) == 1;
}

// ---- segmento3D and TPlano3D ----

void segmento3D::SetExtremos(const vector3D& a, const vector3D& b) {
  punt = a;
  dir = b - a;
}

void segmento3D::SetPuntDir(const vector3D& p, const vector3D& d) {
  punt = p;
  dir = d;
}

void segmento3D::GetEcuaciones(vector3D& n1, double& d1, vector3D& n2, double& d2) const {
  n1 = dir.Una_Perpendicular();
  n2 = Producto_Vectorial(n1, dir);
  n1.Normalizate();
  n2.Normalizate();
  d1 = -(n1 * punt);
  d2 = -(n2 * punt);
}

static TPlano3D Plano_Normal(const vector3D& p, const vector3D& normal) {
  TPlano3D pl;
  pl.punt = p;
  pl.normal = normal;
  return pl;
}

vector3D segmento3D::Proyeccion(const vector3D& p) const {
  vector3D r = p;
  Interseccion_Plano_Linea(Plano_Normal(p, dir), punt, punt + dir, r);
  return r;
}

bool segmento3D::Create_Perpendicular_a(const segmento3D& s1, const segmento3D& s2) {
  const vector3D &P1 = s1.punt, &D1 = s1.dir, &P2 = s2.punt, &D2 = s2.dir;
  TMatriz2 a, inv;
  double d12 = D1 * D2;
  a.Set_Fila(0, vector2D(d12, -D1.norma2()));
  a.Set_Fila(1, vector2D(D2.norma2(), -d12));
  if (!a.Inversa(inv)) return false;
  vector3D w = P1 - P2;
  vector2D st = inv * vector2D(D1 * w, D2 * w);
  punt = P1 + D1 * st.y;
  dir = (P2 + D2 * st.x) - punt;
  return true;
}

TPlano3D::TPlano3D(const vector3D& p1, const vector3D& p2, const vector3D& p3)
    : punt(p1), normal(Producto_Vectorial(p2 - p1, p3 - p1)) {}

void TPlano3D::GetEcuacion(vector3D& n, double& d) const {
  n = normal;
  n.Normalizate();
  d = -(n * punt);
}

// ---- Free functions ----

int Punto_Entre_Medio(const vector2D& a, const vector2D& b, const vector2D& c, double tolerancia) {
  // Short spans in small coordinates (degrees) get much finer limits than metres.
  bool fino = Distancia2(a, c) < 1 && std::fabs(a.y) < 100;
  double banda = fino ? 1e-12 : 1e-5;
  if (tolerancia <= 0) tolerancia = fino ? 1e-18 : 1e-10;
  if (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < tolerancia ||
      std::fabs(c.x - b.x) + std::fabs(c.y - b.y) < tolerancia)
    return 2;
  double dot = (a - b) * (c - b);
  if (dot < -banda) return 1;
  if (dot < banda) return 2;
  return 0;
}

int Interseccion(const segmento2D& s1, const segmento2D& s2, vector2D& out, double tolerancia) {
  const vector2D &P1 = s1.punt, &D1 = s1.dir, &P2 = s2.punt, &D2 = s2.dir;
  double n1 = D1.norma(), n2 = D2.norma();
  if (n1 < 1e-9 || n2 < 1e-9) return 0;
  vector2D E1 = P1 + D1, E2 = P2 + D2;
  double den = Producto_Vectorial(D2, D1);
  if (std::fabs(den) < 1e-8 && std::fabs(Producto_Vectorial(D1 / n1, D2 / n2)) < 1e-9) {
    if (distancia(P1, P2) < tolerancia || distancia(P1, E2) < tolerancia) {
      out = P1;
      return 3;
    }
    if (distancia(E1, E2) < tolerancia || distancia(E1, P2) < tolerancia) {
      out = E1;
      return 3;
    }
    return 0;
  }
  double t = Producto_Vectorial(P1 - P2, D2) / den;
  out = P1 + D1 * t;
  int k1 = Punto_Entre_Medio(P1, out, E1, tolerancia);
  int k2 = Punto_Entre_Medio(P2, out, E2, tolerancia);
  if (k1 == 0 || k2 == 0) return 2;
  if (k1 == 2 || k2 == 2) return 3;
  return 1;
}

bool Alineados(const segmento2D& s1, const segmento2D& s2) {
  return std::fabs((s2.punt.x - s1.punt.x) * s1.dir.y - (s2.punt.y - s1.punt.y) * s1.dir.x) < 1e-6;
}

double Distancia_Punto_Segmento(const vector2D& p, const vector2D& a, const vector2D& b, vector2D* pie) {
  double L = distancia(a, b), d = distancia(b, p);
  if (L < 1e-5) {
    if (pie) *pie = a;
    return d;
  }
  if (d < 1e-5) {
    if (pie) *pie = b;
    return 0;
  }
  vector2D u = (b - a) / L, w = (b - p) / d;
  double s = std::fabs(w.x * u.y - w.y * u.x);
  if (s < 1e-6) {
    if (Punto_Entre_Medio(a, p, b, -1) == 1) {
      if (pie) *pie = p;
      return 0;
    }
    return -1;
  }
  double h = d * s;
  double k = std::sqrt(std::max(0.0, d * d - h * h));
  vector2D f1 = b + u * k, f2 = b - u * k;
  vector2D f = Distancia2(f1, p) < Distancia2(f2, p) ? f1 : f2;
  if (pie) *pie = f;
  return Punto_Entre_Medio(a, f, b, -1) == 1 ? h : -1;
}

double Distancia_Punto_Segmento(const vector2D& p, const segmento2D& s, vector2D* pie) {
  return Distancia_Punto_Segmento(p, s.punt, s.punt + s.dir, pie);
}

double Distancia_Punto_Segmento_X(const vector2D& p, const segmento2D& s) {
  double d = Distancia_Punto_Segmento(p, s);
  if (d > -0.1) return d;
  return std::min(distancia(p, s.punt), distancia(p, s.punt + s.dir));
}

double Distancia_Punto_LineaI(const vector2D& p, const segmento2D& s) {
  vector2D pie;
  Interseccion(s, Perpendicular_Desde(s, p), pie, -1);
  return distancia(pie, p);
}

double Separacion_Lineas_Paralelas(const segmento2D& s1, const segmento2D& s2) {
  return Distancia_Punto_LineaI(s1.punt, s2);
}

bool Interseccion_Linea_Circulo(const segmento2D& s, const vector2D& c, double r, vector2D& p1, vector2D& p2) {
  double n = s.dir.norma();
  if (n < 1e-4) return false;
  vector2D pie(0, 0);
  if (Interseccion(s, Perpendicular_Desde(s, c), pie, -1) != 1) return false;
  double h = distancia(pie, c);
  if (h > r) return false;
  double k = std::sqrt(r * r - h * h);
  vector2D u = s.dir / n;
  p1 = pie + u * k;
  p2 = pie - u * k;
  return true;
}

int Interseccion_Segmento_Circulo(const segmento2D& s, const vector2D& c, double r, vector2D& p1, vector2D& p2) {
  if (!Interseccion_Linea_Circulo(s, c, r, p1, p2)) return 0;
  vector2D E = s.punt + s.dir;
  int k1 = Punto_Entre_Medio(s.punt, p1, E, -1);
  int k2 = Punto_Entre_Medio(s.punt, p2, E, -1);
  if (k1 == 0 && k2 == 0) return 0;
  if (k1 != 0) return k2 != 0 ? 2 : 1;
  p1 = p2;
  return 1;
}

bool Interseccion_Plano_Linea(const TPlano3D& plano, const vector3D& a, const vector3D& b, vector3D& X) {
  vector3D n0, n1, n2;
  double d0, d1, d2;
  plano.GetEcuacion(n0, d0);
  segmento3D s;
  s.SetExtremos(a, b);
  s.GetEcuaciones(n1, d1, n2, d2);
  TMatriz3 m, inv;
  m.Set_Fila(0, n0);
  m.Set_Fila(1, n1);
  m.Set_Fila(2, n2);
  if (!m.Inversa(inv)) return false;
  X = inv * vector3D(-d0, -d1, -d2);
  return true;
}

double Distancia_Punto_LineaI(const vector3D& p, const segmento3D& s) {
  vector3D pie;
  Interseccion_Plano_Linea(Plano_Normal(p, s.dir), s.punt, s.punt + s.dir, pie);
  return distancia(pie, p);
}
