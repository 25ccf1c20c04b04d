#pragma once
// Saves and restores a screen area under a rubber band. Every paint here redraws the whole
// view, so there is nothing to save: both operations are empty.
#include "ModulosComunes/dibujo/objetos_idc.h"

class IDC;

class TGrabador {
 public:
  void Graba(const TRectIG&, IDC&) {}
  void Vacia() {}
};
