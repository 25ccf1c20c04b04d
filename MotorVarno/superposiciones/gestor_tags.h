#pragma once
// The labels of one grid drawing: gathered where the grid lines cross a band just inside the
// edges of the view, and drawn together at the end, or not at all when there are too many
// to read.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDCcoord;

// One label: its centre in pixels and its text.
class TLabelsTag {
 public:
  int x = 0, y = 0;
  DString texto;

  TLabelsTag(int x_, int y_, const char* t) : x(x_), y(y_), texto(t) {}
};

class TGestorTags {
 public:
  // From this many labels on, none is drawn.
  static constexpr int max_etiquetas = 40;

  TRectIG rect;
  double margen_x = 0;  // half a sample label, plus 2
  double margen_y = 0;
  VectorP<TLabelsTag> etiquetas{100, 100, true};

  // Sets the label font on dc and measures muestra, a label as wide as the grid's widest.
  TGestorTags(const TRectIG& r, const char* muestra, IDCcoord& dc);
  TGestorTags(const TGestorTags&) = delete;
  TGestorTags& operator=(const TGestorTags&) = delete;

  // Stock font 2 and the label colours: white on black with night vision, else black on
  // white, over an opaque background.
  static void SetFont(IDCcoord& dc);
  // A label wherever the polyline crosses one of the four band lines.
  void Anyade(const TPointIG* pts, int n, const char* texto);
  void Anyade_Lado_Hor(const TPointIG* pts, int n, const char* texto, int y);
  void Anyade_Lado_Vert(const TPointIG* pts, int n, const char* texto, int x);
  // Centred on its crossing; the context leaves out a label that meets one already drawn.
  void Pinta(IDCcoord& dc);
  int Numero() const { return etiquetas.Numero(); }
};
