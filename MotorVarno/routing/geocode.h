#pragma once
// One result of a geocoding search (an address or a point of interest found by name).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TDibIGyMask;

class TGeoCode {
 public:
  TPuntoCoord posicion;
  DString nombre;                   // the full text of the result
  double distancia = -1;            // metres from where the search was made; -1 unknown
  TDibIGyMask* icono = nullptr;     // not owned

  // The short text: the name up to its first comma, trimmed.
  void A_StrCurt(DString& texto) const;
};

// Sorts results by distance, nearest first; unknown distances go last.
void ReordenaPoisDist(VectorP<TGeoCode>& resultados);
