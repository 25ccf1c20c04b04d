#pragma once
// The overview window of a map view: the whole map as a thumbnail with the part the view
// shows framed. It is made from its layout, shown and hidden, and keeps the rectangles the
// view feeds it; pressing, dragging and the wheel over the thumbnail move and zoom the view.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "forms/wx/wx_vcl_Form.h"

class TCheckBox;
class TPuntoCoord;
class TPaintBox;
class TPopupMenu;
class TVisor_Varnoxis;
class wxCloseEvent;
class wxMouseEvent;
class wxMoveEvent;
class wxSizeEvent;

class TForm_Vista_Total : public TForm {
 public:
  explicit TForm_Vista_Total(TControl* padre = nullptr);
  void DeclareControls() override;

  // Shows the window for the viewer's map; the menu is not used.
  void Activa(TVisor_Varnoxis* visor, TFrame* frame_mapa, TPopupMenu* menu, int num_vista);
  // A new thumbnail rectangle and view frame (thumbnail pixels); show: the frame is drawn.
  void Repintate(const TRectIG& miniatura, const TRectIG& visible, bool mostrar);
  void Repintate();
  // A wheel turn that reached the map view at a screen point; true when it was over the
  // thumbnail and this window took it.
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

  // ---- pointer, wheel, size and docking (begin)
  // A thumbnail pixel as a map coordinate, through the viewer's overview converter; false
  // without one (then the pointer and the wheel leave the view alone).
  bool GetCoord(const TPointIG& p, TPuntoCoord& c);
  // The red frame, keeping its size, centred on the point.
  void Desplaza_Rect(const TPointIG& centro);
  // A left press in the thumbnail: outside the frame the frame jumps there; inside, the drag
  // keeps the grip. Either way the view centres on the point at its scale.
  void Pulsa(const TPointIG& p);
  void Arrastra(const TPointIG& p);
  // A wheel turn at a screen point over the thumbnail: the view zooms by 1.3 around there,
  // in by the sign of rotation x "Wheel_Scale". False when the point is not over it.
  bool Rueda(const TPointIG& punto_pantalla, int rotacion);
  // A proposed window size held to 150..600 each way.
  static void Limita_Tamanyo(int& ancho, int& alto);
  // In the bottom-right corner of the map frame.
  void Posiciona_Docked();
  void FormMainMoved() {
    if (anclado) Posiciona_Docked();
  }
  // The paint: the viewer's overview image (white without one) and the red frame over it.
  void PaintBoxTotalPaint(TvclObject*);
  void CheckBoxAncladoClick(TvclObject*);
  static constexpr int kLadoMinimo = 150, kLadoMaximo = 600;
  static constexpr float kPasoZoom = 1.3f;

  // ---- placement, closing and the user's resizes (begin)
  // Hides the window; undocked, where it was is kept for the next showing.
  void Oculta();
  // The map or its viewer going away: hidden, the window forgets both.
  void Suelta_Mapa();
  // A resize by the user widens the area the whole map may fill, keeping its aspect; the viewer
  // then makes a new overview image.
  void FormResize(TvclObject*);
  // ---- (end)

 private:
  void AlMover(wxMoveEvent& e);
  void AlRaton(wxMouseEvent& e);
  void AlCerrar(wxCloseEvent& e);
  void AlTamanyo(wxSizeEvent& e);
  void Guarda_Posicion();
  // ---- (end)
};
