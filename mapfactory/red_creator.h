#pragma once
// The network compiler of editable vector maps: every line of the map becomes an edge between
// the nodes at its ends, ends closer than the tolerance share a node, and with intersections
// the lines are cut where they cross or touch, each piece an edge of its own.
#include "MotorVarno/routing/red_creator.h"

class TRedCreator : public TRedCreatorBase {
 public:
  bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                           const TPuntoCoord* punto, DString& error, int nivel, double tolerancia, DString& avisos,
                           bool intersecciones, bool flag, int max_nodos, bool crear_tmc) override;
  // The maker bound at start-up (Enlaza_Fabrica_RedCreator).
  static TRedCreatorBase* Nuevo() { return new TRedCreator(); }
};
