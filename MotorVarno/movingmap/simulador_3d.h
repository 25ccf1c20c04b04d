#pragma once
// TSimulador3D: the 3D flight simulator element (kind 22), held by the document. The
// simulation itself grows here.
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;

class TSimulador3D : public TElementoGPS {
 public:
  explicit TSimulador3D(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_SIMULADOR_3D, padre) {}
  // The simulated aircraft on the map; nothing until a simulation runs.
  void Pinta(IDCcoord&) {}
  // Steering by the arrow keys; no key steers until a simulation runs.
  bool CursorFlechas_KeyUp(int, int) { return false; }
};
