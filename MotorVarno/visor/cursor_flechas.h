#pragma once
// The keyboard cursor: a cross-hair the arrow keys move over the map, 5 pixels a key.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class IDCcoord;

class TCursorFlechas {
 public:
  // Starts at the middle of the view; false (and inactive) when that has no ground position.
  bool Start(IDCcoord& dc);
  // Keys act when released.
  bool KeyDown(IDCcoord&, int) { return false; }
  // 37 left, 38 up, 39 right, 40 down; false for any other key.
  bool KeyUp(IDCcoord& dc, int tecla);
  void Pinta(IDCcoord& dc);

  bool cursor_activo = false;
  TPuntoCoord posicion_cursor;
  TPointIG pixel_cursor{0, 0};
};
