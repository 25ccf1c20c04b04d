#pragma once
// The on-map legend of the track colouring: a white card at the view's right edge with the
// gradient bar of the field and, while a track plays, the value at the playback time.
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/elementos/campos.h"

class IDC;
class TColorVariableParams;

class TGadgetEscalaColorVariable {
 public:
  // The card's place in a view of that size (client pixels).
  static TRectIG Rect_En(int ancho, int alto);
  // Draws the card; valor is the display text of the current value (used with hay_valor).
  void Pinta(IDC& dc, TColorVariableParams& tabla, TEnumCampo campo, bool hay_valor, const char* valor);
  bool mostrado = false;
};
