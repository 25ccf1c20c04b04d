#pragma once
// TSimulador3D: the 3D flight simulator element (kind 22), held by the document. The
// simulation itself grows here.
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;

class TSimulador3D : public TElementoGPS {
 public:
  explicit TSimulador3D(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_SIMULADOR_3D, padre) {}
  // The simulated aircraft on the map; nothing until a simulation runs.
  void Pinta(IDCcoord&) {}
  // Steering by the arrow keys; no key steers until a simulation runs.
  bool CursorFlechas_KeyUp(int, int) { return false; }
  // A simulation starts at the time in the view; the aircraft's flight grows here.
  void Empieza_3Dp(const TTempsUTC& t, IDCcoord&) {
    inicio = t;
    en_marcha = true;
    arranques++;
  }
  bool en_marcha = false;
  TTempsUTC inicio;
  int arranques = 0;  // simulations started
};
