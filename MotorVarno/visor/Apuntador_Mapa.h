#pragma once
// A cross that marks one point of the map until it is hidden or moved.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class IDCcoord;

class TApuntadorMapa {
 public:
  void Posicionate(const TPuntoCoord& c);
  void Posicionate(const TPuntoCoord& c, IDCcoord& dc);
  // Hidden when the pixel has no ground position.
  void Posicionate(const TPointIG& p, IDCcoord& dc);
  void Escondete() { visible = false; }
  void Pinta(IDCcoord& dc);

  TPuntoCoord posicion_apuntador;
  bool visible = false;
};
