#pragma once
// The overview window of a map view: the whole map as a thumbnail with the part the view
// shows framed. This is its least form: it is made from its layout, shown and hidden, and
// keeps the rectangles the view feeds it; moving and zooming the view from it come later.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "forms/wx/wx_vcl_Form.h"

class TCheckBox;
class TPaintBox;
class TPopupMenu;
class TVisor_Varnoxis;

class TForm_Vista_Total : public TForm {
 public:
  explicit TForm_Vista_Total(TControl* padre = nullptr);
  void DeclareControls() override;

  // Shows the window for the viewer's map; the menu is not used.
  void Activa(TVisor_Varnoxis* visor, TFrame* frame_mapa, TPopupMenu* menu, int num_vista);
  // A new thumbnail rectangle and view frame (thumbnail pixels); show: the frame is drawn.
  void Repintate(const TRectIG& miniatura, const TRectIG& visible, bool mostrar);
  void Repintate();
  // A wheel turn that reached the map view; true when this window took it (never yet).
  bool Rueda_desde_Ppal(TPointIG& punto_pantalla, int rotacion);
  // Whether a screen point lies over the thumbnail of the shown window.
  bool Punto_Sobre_Mapa(const TPointIG& punto_pantalla);

  TPaintBox* PaintBoxTotal = nullptr;
  TCheckBox* CheckBoxAnclado = nullptr;

  TVisor_Varnoxis* visor = nullptr;  // not owned
  TFrame* frame_mapa = nullptr;      // not owned
  bool con_marco = false;
  bool mostrado = false;
  bool anclado = false;
  TRectIG rect_visible;
  TRectIG rect_total{0, 0, 300, 300};
  TRectIG rect_miniatura;
  TPointIG offset_drag;
  bool ocupado = true;
};
