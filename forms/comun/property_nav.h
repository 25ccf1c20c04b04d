#pragma once
// The title strip above the property table: the shown element's name and, among several
// siblings, its place (3/12) with two arrows that step to the previous or next one. Like the
// table it owns no window: the panel paints it and forwards the mouse in client coordinates.
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;

class TPropertyNavQRB {
 public:
  // Zones: 0 none, 1 elsewhere, 3 previous arrow, 4 next arrow.
  enum { kNinguna = 0, kOtra = 1, kAnterior = 3, kSiguiente = 4 };

  TPropertyNavQRB();

  void SetNav(int posicion, int numero);
  void Clear();
  void Paint(IDC& dc);
  int BuscaZonaXY(const TPointIG& p) const;
  bool MouseDown(const TPointIG& p);
  bool MouseMove(const TPointIG& p);
  // paso: +1 next, -1 previous, 0 nowhere.
  bool MouseUp(const TPointIG& p, int& paso);
  bool MouseLeave();

  DString titulo;  // empty: nothing shown
  int estado = 0;  // reset by the panel at every refresh
  int posicion = 0, numero = 0;
  int zona_pulsada = kNinguna, zona_caliente = kNinguna;
  bool primero = false, ultimo = false;
  bool pulsando = false;
  TRectIG rectAnterior, rectSiguiente;
  // The text box of the last paint.
  TRectIG rectTexto;

 private:
  TFontIG fuenteTitulo, fuenteNormal;
};
