#pragma once
// Vector entities: one polyline (kind 7) and the set of polylines that holds them (kind 9),
// with the set's selected line and vertex.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TPolilineaCoords : public TElementoGPS {
 public:
  static const int TIPO = 7;

  explicit TPolilineaCoords(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {}
  // The whole content of the other line: name and vertices. The parent and the flags stay.
  TPolilineaCoords& operator=(const TPolilineaCoords& o);

  int NumeroPuntos() const { return puntos.Numero(); }
  TPuntoCoord& operator[](int i) { return puntos[i]; }
  int Anyade_Punto(const TPuntoCoord& p) { return puntos.Anyade(p); }

 private:
  Vector<TPuntoCoord> puntos;
};

class TCjtoPolilineasCoords : public TElementoGPS {
 public:
  static const int TIPO = 9;

  explicit TCjtoPolilineasCoords(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {}

  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return lineas.Numero() > 0; }

  int NumeroLineas() const { return lineas.Numero(); }
  // Adopts the line (allocated with new) at the end; answers its index.
  int Anyade_Linea(TPolilineaCoords& l);
  // Takes out the line at index i, deleting it when asked; the selection follows the lines
  // that move. False for an index outside the list.
  bool Elimina_Linea(int i, bool borrar);

  VectorP<TPolilineaCoords> lineas{0, 10, true};
  int32_t linea_select = -1;    // index of the selected line, -1 none
  int32_t vertice_select = -1;  // selected vertex of that line, -1 none
};
