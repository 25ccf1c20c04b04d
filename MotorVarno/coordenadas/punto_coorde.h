/*
 * Pairs two coordinates with the tag that tells how to read them. The assignments from other point
 * classes set tipo together with xy, while Set_xy, Set_x and Set_y change the numbers only, so
 * these must already be in the point's current system. A point starts out unset, and Vacia brings
 * it back to an unset state.
 */
#pragma once
// A position that keeps the coordinate system it was given in: degrees (tipo 1), UTM with
// its zone (tipo 0), or the plane of any projection kind. And the projected point with a
// zone text that the projection classes take and return.
#include <cstdint>

#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"

class TPuntoProyZona : public vector3D {
 public:
  DString zona;
  bool norte = true;

  TPuntoProyZona() : vector3D(-1, -1, -1) {}
};

class TPuntoCoordE {
 public:
  // Longitude 200 lies beyond the 190 that Rellenado accepts, so a new point is unset.
  vector2D xy{200, 0};
  float altura = 0;
  // One byte, so a kind must fit in -128..127.
  int8_t tipo = 1;
  // Has meaning only while tipo is 0; assigning degrees leaves the previous zone in place.
  TZona zona;

  TPuntoCoordE() = default;
  TPuntoCoordE(const TPuntoCoord& p) { *this = p; }
  TPuntoCoordE(const TPuntoCoordE&) = default;
  TPuntoCoordE& operator=(const TPuntoCoordE&) = default;

  double x() const { return xy.x; }
  double y() const { return xy.y; }

  // tipo must go back to 1 here: in a plane system Rellenado would take (-300, -200) for a real
  // position.
  void Vacia() {
    tipo = 1;
    xy.x = -300;
    xy.y = -200;
  }
  bool Rellenado() const;
  bool operator==(const TPuntoCoordE& o) const;
  bool operator!=(const TPuntoCoordE& o) const { return !(*this == o); }
  TPuntoCoordE& operator=(const TPuntoCoord& p);
  TPuntoCoordE& operator=(const TPuntoGrados& g);
  TPuntoCoordE& operator=(const TPuntoUTM& u);
  void Set_xy(const vector2D& v) { xy = v; }
  void Set_xy(const vector2Df& v) { xy = vector2D(v.x, v.y); }
  void Set_x(double d) { xy.x = d; }
  void Set_y(double d) { xy.y = d; }
  bool Es_Region_Polar() const { return false; }
  void Asegura_LimitesY();
  void Asegura_LimitesX();

  bool A_Grados(TPuntoGrados& g, int datum) const;
  bool A_UTM(TPuntoUTM& u, int datum) const;
  TPuntoCoord coord(int datum) const;
  bool A_PuntoCoord(TPuntoCoord& p, int datum) const {
    p = coord(datum);
    return true;
  }
  bool Set_Tipo_Coords(int nuevo, bool convertir, int datum);
  void Set_Zona_UTM(const TZona& z, bool convertir);
  void Convierte_Datum(int desde, int hasta);

  static TPuntoCoordE maximo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b);
  static TPuntoCoordE minimo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b);
  static double maximo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b);
  static double minimo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b);
};

int Compara_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b);
int Compara_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b);
