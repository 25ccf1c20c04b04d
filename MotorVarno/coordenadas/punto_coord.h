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
class TPalabrasStr;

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
  // A decoded value (also after a text round trip) encodes back to its own unit.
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

  // Field form of the program's text data files: a zone field and two values. Degrees
  // (tipo 1): "A", latitude and longitude magnitudes with 8 decimals, the degree sign and the
  // hemisphere letter. UTM (tipo 0): zone text, easting and northing with 1 decimal; a
  // southern northing is written plus 10000000 (so between 10000000 and 20000000), and the
  // readers take it off again.
  bool A_ProyStandard(int tipo, DString& zona, double& x, double& y, int datum) const;
  // False for another tipo and for values that give no position (degrees out of range, a
  // zone that is not 1 to 60 with a band letter, a UTM point that does not convert); the
  // point is then left unset.
  bool Lee_ProyStandard(int tipo, const char* zona, double x, double y, int datum);
  // Appends the three fields separated by sep's first character and leaves text's decimals
  // at 8 (degrees) or 1 (UTM). A tipo other than 0 writes the degree form, as the binary form
  // does.
  void Graba_Str(DString& texto, const char* sep, int tipo) const;
  // Reads words i, i+1, i+2 (false when the list holds no such three words). Values may be
  // in either order when the first carries 'N' or 'S' after its first character, and 'S' or
  // 'W' after the first character negates a value.
  bool Lee_Str(const TPalabrasStr& palabras, int i, int tipo);
  bool Lee_Str(const Vector<DString>& palabras, int i, int tipo);
  bool Lee_Str(const DString& texto, const char* sep, int tipo);

  // Display form in coordinate system tipo (1 degrees in the user's notation, 0 UTM, 32
  // MGRS, any other projection kind); empty for an unset point, "---" when a projection can
  // neither write the point nor give its zone form.
  void Coord_a_String(int tipo, DString& texto, bool tab, int datum) const;
  // The same in the system of "Coordenadas"/"Sistema".
  void Coord_a_String(DString& texto, bool tab, int datum) const;
  // Waypoint field texts X and Y in the display system (UTM: "ZZ  EEEEEE" and "NNNNNNN").
  void Coord_a_String_X(DString& texto) const;
  void Coord_a_String_Y(DString& texto) const;
  // Appends " x=" longitude " y=" latitude with text's count of decimals.
  void Coord_a_String_Debug(DString& texto) const;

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
