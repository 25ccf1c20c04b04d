#pragma once
// The rectangle the user adjusts on the map with the mouse: a translucent red area with its
// area and a derived value, whose corners and sides are dragged. It lives in the plane of its
// own projection, so its sides stay straight there whatever the view shows, and it only moves
// to points inside the limit given at the start.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class IDCcoord;

class TRectSelector {
 public:
  TProyeccion proyeccion;
  TRectIGd rect_limite;
  TRectIGd rect_sel;  // plane coordinates, y upwards
  double factor = 0;  // value per square kilometre
  // What is dragged: -1 nothing; 1-4 the corners clockwise from top-left; 5-8 the sides
  // top, right, bottom, left.
  int borde = -1;
  DString texto;  // unit of the derived value

  void Init(const TRectIGd& limite, const TRectIGd& sel, const TProyeccion& proy, int, double factor,
            const char* texto, double);
  int PuntoEnBorde(IDCcoord& dc, const TPointIG& p);
  // True when the selector takes the mouse event.
  bool LButtonDown(IDCcoord& dc, const TPointIG& p);
  bool MouseMove(IDCcoord& dc, const TPointIG& p, bool pulsado, int& cursor);
  bool LButtonUp(IDCcoord& dc, const TPointIG& p);
  void Pinta(IDCcoord& dc);

 private:
  // The corners top-left, top-right, bottom-right, bottom-left on the screen.
  bool Esquinas(IDCcoord& dc, vector2D* e);
};
