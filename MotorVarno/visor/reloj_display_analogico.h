#pragma once
// An analogue dial for one numeric value: labelled and small ticks on a circle, a needle and
// the value written in the middle. Angles are radians, anticlockwise from the right.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;

class TRelojAnalogico {
 public:
  // The needle's angle for a value; with factor_angulo -1 the minimum lies at angulo_min and
  // the maximum at angulo_max.
  double ValToAng(double x) const;
  static TPointIG AngToPoint(const TPointIG& centro, double angulo, double radio);
  // In the largest square centred in the rectangle.
  void Pinta(IDC& dc, const TRectIG& rect, double x);

  double valor_min = 0, valor_max = 100;
  double paso_marcas = 10;
  double paso_submarcas = 2;
  double angulo_min = 0, angulo_max = 0;
  double factor_angulo = -1;
  // Light red needle below zero and light blue from zero up; else black.
  bool color_por_signo = false;
  int decimales = 1;
  DString fuente{"Arial"};
  int tam_fuente = 10;
};
