#pragma once
// The selection state the viewer hands to every element it draws in one pass: the selected
// element, the one under the pointer, the multiple selection, and which part of an element
// is highlighted. It owns nothing.
#include "ModulosComunes/contenedores/vectores_dg.h"

class TElementoGPS;

class TTElementoGPS_Sels {
 public:
  TElementoGPS* seleccionado = nullptr;
  TElementoGPS* senyalado = nullptr;  // under the pointer
  VectorP<TElementoGPS>* seleccion_multiple = nullptr;  // not owned
  // Which part is highlighted, as each kind reads it with the two indexes; 0 none.
  int flags = 0;
  int indice = -1;
  int indice2 = -1;

  // Bit 0 selected (also as a member of a multiple selection of more than one element that
  // is not the selected one), bit 1 under the pointer.
  int GetSelMask(const TElementoGPS* e) const;
};
