#pragma once
// TGrabador: keeps the pixels under a screen rectangle so that a figure drawn over the map
// while the pointer moves can be wiped without a full repaint. The map window here repaints
// the figure's area itself, so the grabber keeps nothing: its operations do nothing.
#include "ModulosComunes/dibujo/objetos_idc.h"

class IDC;
class TDibIG;

class TGrabador {
 public:
  TGrabador();
  ~TGrabador();
  TGrabador(const TGrabador&) = delete;
  TGrabador& operator=(const TGrabador&) = delete;
  void Graba(const TRectIG& rect, IDC& dc);
  void Restore(IDC& dc);
  void Vacia();

 private:
  TDibIG* imagen;  // owned, stays empty
};
