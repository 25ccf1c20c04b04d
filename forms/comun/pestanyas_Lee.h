#pragma once
// The tab strip along the top of a dock area: one tab per panel, a close box on the tabs of
// panels that may close, an add button on the centre area, and the border lines that mark the
// area holding the keyboard focus. It owns no window: the area paints it into a drawing
// context and hands it the mouse in its client coordinates; every input answers whether a
// repaint is due, and hit tests use the rectangles of the last paint.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;

struct TPestanyaLee {
  TRectIG rect;
  TRectIG rect_cerrar;
};

class TPestanyasLee {
 public:
  // A title with this prefix marks a tab without close box.
  static const char* const kPrefijoSinCerrar;
  // Border lines, outermost first.
  static const TColorIG kColorLinea1, kColorLinea2, kColorLinea3;
  // Parts under the mouse.
  enum { kNada = 0, kPestanya = 1, kCerrar = 2, kAnyadir = 3 };

  int hot = -1;             // tab under the mouse, -1 none, -2 the add button
  int seleccionada = -1;    // tab drawn as selected
  int parte_hot = kNada;
  int parte_pulsada = kNada;
  bool con_anyadir = false;
  TRectIG rect_anyadir;
  Vector<TPestanyaLee> pestanyas{5, 5};

  // The whole strip into rect (24 pixels high); focused is the tab whose panel holds the
  // focus, or -1.
  void Pinta_Header(IDC& idc, const TRectIG& rect, const Vector<DString>& titulos, int selected, int focused, bool add);
  // The border lines of one edge; gap_ini < 0 draws no gap.
  void Pinta_Linea_Focus(IDC& idc, bool horizontal, int direccion, const TRectIG& rect, bool focused, int gap_ini,
                         int gap_fin);

  void MouseMoveOver(const TPointIG& p, bool& repintar);
  void MouseLeave(bool& repintar);
  void MouseDown(const TPointIG& p, bool& repintar, int& indice, int& parte);
  // cerrar: the tab whose close box the click completed, or -1; anyadir: the add button was
  // clicked.
  void MouseUp(const TPointIG& p, bool& repintar, int& cerrar, bool& anyadir);

  // The tab and part at p: index -1 and part 0 for nothing, -2 and 3 for the add button.
  void Localiza_Pestanya(const TPointIG& p, int& indice, int& parte) const;

 private:
  void InitPaint(IDC& idc, int numero, int selected);
  void Pinta_Una(IDC& idc, const TRectIG& rect, int i, int& x, const char* texto, TRectIG& out, bool focused,
                 bool con_cerrar);
  void Pinta_Add(IDC& idc, const TRectIG& rect, int x);
  static void LineH2(IDC& idc, int x0, int x1, int y, TColorIG color);
};
