#pragma once
// The on-map legend of the track colouring at the view's right edge: a title box with the
// field's name, the colour bar with its labels and unit, and the current value with an
// indicator on the bar when asked.
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"

class IDC;
class TColorVariableParams;
class TValCampo;

class TGadgetEscalaColorVariable {
 public:
  TGadgetEscalaColorVariable();
  // The legend of the field in "Campos"/"Colorear" with that table; con_valor shows valor.
  void Pinta(IDC& dc, TColorVariableParams& tabla, bool con_valor, TValCampo& valor);
  // On the legend or its title (right and bottom edges outside), only while visible.
  bool Punt_Interior(const TPointIG& p) const;

  TFontIG font_valores, font_titulo;
  TRectIG rect_leyenda, rect_titulo;
  bool visible = false;
};
