#pragma once
// A value axis for one data field inside a pixel rectangle: the range in the user's units
// (always including zero), ticks and labels at a 1-2-5 step, and the row of a value, so that
// charts can place their bars on it.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/elementos/campos.h"

class IDC;

class TEscalaGraficaCampo {
 public:
  TRectIG rect;
  TEnumCampo campo = -1;
  double min_campo = 0, max_campo = 0;  // internal units
  int orientacion = 0;                   // 0 vertical at the left, 1 horizontal at the bottom
  // Worked out by Calcula.
  double min_usuario = 0, max_usuario = 0, longitud = 0, rango = 0;
  TPointIG punto_inicio, punto_fin;

  // False for an orientation other than 0 and 1.
  bool Calcula();
  // The pixel row of a value in the user's units.
  double cvar(double valor) const { return rect.bottom - (valor - min_usuario) * longitud / rango; }
  void Pinta(IDC& dc);
  // m x p of the 1-2-5 rule applied to 2x.
  static double Normaliza_125_10(double x);
  // The tick step and whether labels are whole numbers (Calcula must have run); 0 when the
  // axis is too short or the range too narrow for ticks.
  double Paso(bool* enteros = nullptr) const;
};
