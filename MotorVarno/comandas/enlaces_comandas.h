#pragma once
// The commands' hooks into the program, bound together at start-up.
#include "MotorVarno/comandas/submenus_comandas.h"

struct TEnlacesComandas {
  // Developer mode, for the items a command file marks as such.
  bool (*modo_desarrollador)() = nullptr;
  // Who lists the fields that can colour a track (the variable-colour menu).
  void (*campos_colorear)(Vector<TCampoColorear>& campos) = nullptr;
};
void Enlaza_Comandas(const TEnlacesComandas& e);
