#pragma once
// What a print job covers, shown over the map while it is prepared: the whole area as a thick
// black frame and each page inside it as a light blue frame with its number.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"

class IDCcoord;

class TPaginaPrint {
 public:
  DString nombre;
  Vector<TPuntoCoord> esquinas{4, 4};  // top-left, top-right, bottom-right, bottom-left on the screen
  TPuntoCoord centro;

  // Ground size of the page in kilometres.
  void GetSizeKmPerPage(float& ancho, float& alto) const;
};

class TMarcosPaginasPrint {
 public:
  TRectCoord marco;  // the area to print
  Vector<TPaginaPrint> paginas{20, 20};

  TMarcosPaginasPrint() = default;
  // A page centred on centro whose frame on the view is ancho x alto pixels.
  void Anyade(TPuntoCoord& centro, IDCcoord& dc, int ancho, int alto);
  // Of the first page, or of the whole area while there is none.
  void GetSizeKmPerPage(float& ancho, float& alto) const;
  void GetSizePixelPerPage(int&, int&) const {}
  void Pinta(IDCcoord& dc);
};
