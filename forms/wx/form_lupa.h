#pragma once
// The magnifier: a small floating window with an enlarged view of the map around the pointer,
// one window for the whole program. The map view that last activated it feeds it the pointer
// position; its frame asks that view's viewer to draw the enlargement. It remembers where it
// was when moved or closed and reopens there.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "forms/wx/wx_vcl_Form.h"

class TMenuItem;
class TPaintBox;
class TPopupMenu;
class TVisor_Varnoxis;
class wxCloseEvent;
class wxContextMenuEvent;
class wxMoveEvent;

class TFrame_Lupa : public TFrame {
 public:
  explicit TFrame_Lupa(TControl* padre);
  void DeclareControls() override;

  void Activa(bool mostrar, TVisor_Varnoxis* v);
  // Stores the point and the viewer and redraws.
  void Actu_Vistas(const TPointIG& p, TVisor_Varnoxis* v);
  // Draws the viewer's enlargement onto the box (its paint runs this).
  void Actu_Imagen();
  void PaintBoxLupaPaint(TvclObject*) { Actu_Imagen(); }

  TPaintBox* PaintBoxLupa = nullptr;
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TRectIG rect;
  bool pixels = false;
  int factor = 2;
  TPointIG punto{0, 0};
};

class TForm_Lupa : public TForm {
 public:
  explicit TForm_Lupa(TControl* padre = nullptr);
  // The window goes with its owner: the single magnifier is then made anew.
  ~TForm_Lupa() override;
  void DeclareControls() override;
  // A map view going away: served by it, the magnifier hides and forgets it and its viewer.
  void Suelta_Mapa(TFrame* f);

  void Activa(bool mostrar, TVisor_Varnoxis* v, TFrame* frame, int num_vista);
  // Moves the magnified point; nothing while hidden or while the view shows nothing. Held, it
  // keeps the point it had; following, the window goes just below right of the pointer.
  void Actu_Form_Lupa2(const TPointIG& p, TVisor_Varnoxis* v);

  void MenuFollowMouseClick(TvclObject*);
  void MenuPixelsClick(TvclObject*);
  void MenuZoomInClick(TvclObject*);
  void MenuZoomOutClick(TvclObject*);
  void MenuSmallerClick(TvclObject*);
  void MenuBiggerClick(TvclObject*);
  void FormCreate(TvclObject*) {}
  void FormClose(TvclObject*) {}

  // The factor stops here: beyond it a screen pixel covers less than a pixel of the view.
  static constexpr int kFactorMaximo = 64;

  TPopupMenu* PopupMenuLupa = nullptr;
  TMenuItem* MenuPixels = nullptr;
  TMenuItem* MenuFollowMouse = nullptr;
  TFrame_Lupa* frame = nullptr;  // owned by the layout

  TFrame* frame_mapa = nullptr;  // not owned
  bool activada = false;
  TTempsUTC hora_activacion;
  bool sigue = false;      // the follow flag
  bool retenida = false;   // the hold flag

 private:
  void Guarda_Posicion();
  void AlMover(wxMoveEvent& e);
  void AlCerrar(wxCloseEvent& e);
  void AlMenu(wxContextMenuEvent& e);
};

// The single magnifier, null until the first magnifier command makes it.
extern TForm_Lupa* Form_Lupa;
