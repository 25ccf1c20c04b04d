#pragma once
// The scale bar drawn at a lower corner of the 2D view, and the compass rose above it that
// shows where north lies while the map is turned. Sizes grow with the view's density factor.
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;
class IDCcoord;
class IDC_Varnoxis;

// The compass rose: a picture of the program folder ("symbols/internal"), read on first use.
class TBrujula {
 public:
  explicit TBrujula(bool grande);
  // The picture centred on the rectangle, turned by -angulo. Nothing once the picture failed
  // to read: it is not tried again.
  void Pinta(IDC& dc, double angulo, const TRectIG& rect);
  // Turned like the map's north; only while the map is turned by 0.1 rad or more, unless
  // siempre. True when it was drawn.
  bool Pinta(IDC_Varnoxis& vista, const TRectIG& rect, bool siempre);
  // The name of the picture inside the program folder.
  const char* Nombre_Dib() const { return grande ? "brujula128.bmp" : "brujula.png"; }

  bool grande;
  TDibIGyMask dib_brujula;
  bool error_lectura = false;

 private:
  bool leida = false;
};

class TBrujulaEscala {
 public:
  // Bar and compass at the lower left (izquierda) or lower right of the view; nothing with
  // "Vistas"/"Map_Scale_Roler" off for the current profile.
  void Pinta(IDC_Varnoxis& vista, bool izquierda);
  // Draws the bar and answers the square kept above it for the compass.
  void Pinta_Escala(IDC_Varnoxis& vista, TRectIG& rect_brujula, bool izquierda);
  // The ground length from a to b rounded to 1, 1.5, 2, 3, 5 or 7.5 times a power of ten of
  // the user's unit (the short unit up to 2.1 units); b moves so that the bar has that length.
  // texto gets the number and unit name, metros the rounded length. False when a point has
  // no ground position or they are as good as equal.
  bool Calcula_Distancia_Escala(DString& texto, double& metros, TPointIG& a, TPointIG& b, IDCcoord& vista);
  // Ground metres per pixel across the view's centre, over a run of ancho pixels (along the
  // rows, or the columns when vertical); 0 when the centre has no ground position. The bar and
  // its "m/pix" read-out both come from the run along the rows.
  static double Metros_Pixel_Centro(IDCcoord& vista, int ancho, bool vertical = false);

  TBrujula brujula{false};
};
