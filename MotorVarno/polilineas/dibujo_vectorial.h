#pragma once
// A vector drawing handed to the drawing writers (the vector-map plug-ins): layers and
// polylines with 3D points in the coordinates of the export projection. A polyline of one point
// is a point entity; one with a name is also that name's label at the point.
#include <cstdint>
#include <vector>

#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

struct TCapa9 {
  int32_t id = 0;
  DString nombre;
  int32_t color = 0;
  double ancho = 1.0;
};

struct TPolilinea9 {
  int32_t color1 = 0, color2 = 0;
  int32_t tipo = 0;  // 0 line, 1 polygon, 3 point
  int32_t capa = 0;
  double ancho = 1.0;
  int32_t id = 0;
  DString nombre;
  std::vector<vector3D> puntos;
};

class TDibujoVectorial {
 public:
  TCapa9& Anyade_Capa(int32_t id, const char* nombre, int32_t color, double ancho);
  TPolilinea9& Anyade_Polilinea(int32_t tipo, int32_t capa);
  // A label: a point entity carrying the text.
  TPolilinea9& Anyade_Texto(const vector3D& p, const char* texto, int32_t capa);
  TPolilinea9& Anyade_Punto(const vector3D& p, int32_t capa);

  std::vector<TCapa9> capas;
  std::vector<TPolilinea9> polilineas;
};
