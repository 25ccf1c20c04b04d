#pragma once
// Vector entities in geographic coordinates: a polyline (kind 7) and a set of polylines
// (kind 9) that owns its lines and remembers the line and vertex the user selected.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TPolilineaCoords : public TElementoGPS {
 public:
  static const int TIPO = 7;

  explicit TPolilineaCoords(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {}
  // The whole content (name, flags, vertices); the parent stays.
  TPolilineaCoords& operator=(const TPolilineaCoords& o);

  int Numero_Vertices() const { return puntos.Numero(); }

  Vector<TPuntoCoord> puntos;
};

class TCjtoPolilineasCoords : public TElementoGPS {
 public:
  static const int TIPO = 9;

  explicit TCjtoPolilineasCoords(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {}

  // Adopts the line (allocated with new) at the end; answers its index.
  int Anyade_Linea(TPolilineaCoords& l);
  // The line's index, -1 when the set does not hold it.
  int Busca_Linea(const TPolilineaCoords* l) const;
  // Takes the line at the index out of the set and deletes it.
  void Elimina_Linea(int i) { lineas.Elimina(i); }

  int Numero() const override { return lineas.Numero(); }
  TElementoGPS* ElemN(int n) override { return lineas.Existe(n) ? &lineas[n] : nullptr; }
  bool TieneHijos() const override { return lineas.Numero() > 0; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;

  VectorP<TPolilineaCoords> lineas{0, 10, true};
  int32_t linea_select = -1;
  int32_t vertice_select = -1;
};
