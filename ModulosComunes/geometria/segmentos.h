#pragma once
// Segments kept as a start point and a direction, planes, and the intersection, betweenness
// and distance tests that the searches, clipping and hit tests are made of.
// Tolerances are absolute; a tolerance argument of 0 or less asks for the default.
#include "ModulosComunes/geometria/vectores.h"

// The segment from punt to punt + dir; dir's length is the segment's length.
class segmento2D {
 public:
  vector2D punt;
  vector2D dir;

  void SetExtremos(const vector2D& a, const vector2D& b);
  // dir is computed in float, then widened.
  void SetExtremos(const vector2Df& a, const vector2Df& b);
  void SetPolar(const vector2D& p, double longitud, double angulo);
  vector2D Fin() const { return punt + dir; }
  // dir.x * (p.y - punt.y) - dir.y * (p.x - punt.x) > 1e-9 (right of dir with y downwards).
  bool Esta_Derecha(const vector2D& p) const;
  // Foot of the perpendicular from p (pie starts at (0, 0)); true only when the foot lies
  // strictly inside the segment and p lies to its left, nearer than the segment is long.
  bool Proyeccion(const vector2D& p, vector2D& pie) const;
};

class segmento3D {
 public:
  vector3D punt;
  vector3D dir;

  void SetExtremos(const vector3D& a, const vector3D& b);
  void SetPuntDir(const vector3D& p, const vector3D& d);
  // Two planes n.X + d = 0 whose intersection is the segment's line.
  void GetEcuaciones(vector3D& n1, double& d1, vector3D& n2, double& d2) const;
  // Foot of the perpendicular from p on the line; p itself when it cannot be found.
  vector3D Proyeccion(const vector3D& p) const;
  // Makes this the shortest connection from the line of s1 to the line of s2;
  // false (unchanged) for parallel lines.
  bool Create_Perpendicular_a(const segmento3D& s1, const segmento3D& s2);
};

// The plane through punt perpendicular to normal (not normalised).
class TPlano3D {
 public:
  vector3D punt;
  vector3D normal;

  TPlano3D() = default;
  TPlano3D(const vector3D& p1, const vector3D& p2, const vector3D& p3);
  // n normalised (kept when shorter than 1e-9) and d with n.X + d = 0.
  void GetEcuacion(vector3D& n, double& d) const;
};

// Position of b against the span a..c (b assumed on the line a-c):
// 0 outside, 1 strictly between, 2 at an end.
int Punto_Entre_Medio(const vector2D& a, const vector2D& b, const vector2D& c, double tolerancia);

// 0: a segment shorter than 1e-9, or parallel without meeting ends (out untouched);
// 1: the lines cross strictly inside both; 2: they cross outside a segment;
// 3: they cross at an end, or parallel segments meet end to end within tolerancia.
int Interseccion(const segmento2D& s1, const segmento2D& s2, vector2D& out, double tolerancia);

// True when the start of s2 lies on the line of s1.
bool Alineados(const segmento2D& s1, const segmento2D& s2);

// Perpendicular distance from p to the segment a-b, or -1 when the foot falls outside it.
double Distancia_Punto_Segmento(const vector2D& p, const vector2D& a, const vector2D& b,
                                vector2D* pie = nullptr);
double Distancia_Punto_Segmento(const vector2D& p, const segmento2D& s, vector2D* pie = nullptr);
// Distance to the segment: perpendicular, or to the nearer end.
double Distancia_Punto_Segmento_X(const vector2D& p, const segmento2D& s);
// Distance to the segment's line.
double Distancia_Punto_LineaI(const vector2D& p, const segmento2D& s);
double Separacion_Lineas_Paralelas(const segmento2D& s1, const segmento2D& s2);

// Both points where the circle meets the segment's line.
bool Interseccion_Linea_Circulo(const segmento2D& s, const vector2D& c, double r, vector2D& p1, vector2D& p2);
// 0, 1 or 2 of those points on the segment; with 1 the point is p1.
int Interseccion_Segmento_Circulo(const segmento2D& s, const vector2D& c, double r, vector2D& p1, vector2D& p2);

// Where the infinite line through a and b meets the plane; false (X unchanged) when parallel.
bool Interseccion_Plano_Linea(const TPlano3D& plano, const vector3D& a, const vector3D& b, vector3D& X);
double Distancia_Punto_LineaI(const vector3D& p, const segmento3D& s);
