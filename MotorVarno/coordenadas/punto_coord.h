#pragma once
// The compact geographic point in which every position is stored: altitude, one auxiliary
// value, and longitude and latitude as 32-bit fixed-point integers of 360/2^31 degree on the
// internal datum. Four plain fields, copied by value and kept inline in point lists.
#include <climits>
#include <cstdint>
#include <cstring>

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"

struct TPointIG;
struct TRectIGd;

class TPuntoCoord {
 public:
  float altura;
  float dato_aux;
  int32_t lon;
  int32_t lat;  // INT_MAX: unset

  static constexpr double unidades_por_grado = 5965232.355555556;    // 2^31 / 360
  static constexpr double grados_por_unidad = 1.6763806343078613e-07;  // 360 / 2^31
  static constexpr int32_t lat_no_fijada = INT_MAX;

  TPuntoCoord() : altura(0), lon(0), lat(lat_no_fijada) {
    uint32_t unos = 0xFFFFFFFFu;
    std::memcpy(&dato_aux, &unos, 4);
  }
  TPuntoCoord(const TPuntoCoord&) = default;
  TPuntoCoord& operator=(const TPuntoCoord&) = default;

  // Degrees to units, truncated toward zero; units to degrees, positive values one unit up.
  static int32_t Codifica(double grados);
  static double Decodifica(int32_t v);
  double Lon() const { return Decodifica(lon); }
  double Lat() const { return Decodifica(lat); }

  bool Rellenado() const { return lat > -(1 << 30) && lat < (1 << 30); }
  bool operator==(const TPuntoCoord& o) const { return lon == o.lon && lat == o.lat; }
  bool operator!=(const TPuntoCoord& o) const { return !(*this == o); }
  double GetDatoAux(int tipo) const { return tipo == 2 ? (double)dato_aux : -1; }
  void SetDatoAux(int tipo, double v) {
    if (tipo == 2) dato_aux = (float)v;
  }
  void Set_xy(const vector2D& v);
  void Set_xy(const vector2Df& v);
  void Set_xy_i(const TPointIG& p);
  void Get_xy(vector2D& v) const;
  void Get_xyz(vector3D& v) const;
  void Asegura_LimitesY();
  void Asegura_LimitesX() {}
  bool Es_Region_Polar() const { return false; }
  bool Verifica_NoAberrante() const;

  TPuntoCoord& operator=(const TPuntoGrados& g);
  bool A_Grados(TPuntoGrados& g, int datum = -1) const;
  bool A_UTM(TPuntoUTM& u, int datum = -1) const;
  TPuntoCoord& operator=(const TPuntoUTM& u);
  void Set_UTM(const char* zona, double x, double y);
  void Convierte_Datum(int desde, int hasta);
  bool Efectua_Offset(const vector3D& v);

  static TPuntoCoord minimo_CoordX(const TPuntoCoord& a, const TPuntoCoord& b) { return a.lon < b.lon ? a : b; }
  static TPuntoCoord maximo_CoordX(const TPuntoCoord& a, const TPuntoCoord& b) { return a.lon > b.lon ? a : b; }
  static double minimo_CoordY(const TPuntoCoord& a, const TPuntoCoord& b) { return a.lat < b.lat ? a.lat : b.lat; }
  static double maximo_CoordY(const TPuntoCoord& a, const TPuntoCoord& b) { return a.lat > b.lat ? a.lat : b.lat; }
  void InterpolaCoord(const TPuntoCoord& a, double w, const TPuntoCoord& b);

  // Binary form: tipo 0 as a UTM point, any other as a degree point.
  template <class Fichero>
  void Graba(Fichero& f, int tipo) const {
    if (tipo == 0) {
      TPuntoUTM u;
      A_UTM(u, -1);
      u.Graba(f);
    } else {
      TPuntoGrados g;
      A_Grados(g, -1);
      g.Graba(f);
    }
  }
  template <class Fichero>
  void Lee(Fichero& f, int tipo) {
    if (tipo == 0) {
      TPuntoUTM u;
      u.Lee(f);
      *this = u;
    } else {
      TPuntoGrados g;
      g.Lee(f);
      *this = g;
    }
  }
};

int Compara_CoordX(const TPuntoCoord& a, const TPuntoCoord& b);
int Compara_CoordY(const TPuntoCoord& a, const TPuntoCoord& b);
int Compara_CoordX(const TPuntoUTM& u, const TPuntoCoord& p);
int Compara_CoordY(const TPuntoUTM& u, const TPuntoCoord& p);

// Quadtree keys of the spherical-Mercator world square ('0' NW, '1' NE, '2' SW, '3' SE).
bool CoordM_to_QuadTreeStr(int n, const vector2D& p, DString& clave);
bool QuadTreeStr_to_Rect(const char* clave, TRectIGd& r, char base);
