#pragma once
// The field viewer's frame: the tiles of the moving map's field list in a container, packed
// into a grid of the smallest tile's size, refreshed from the layout's timer.
#include "ModulosComunes/tiempo/tiempo.h"
#include "forms/comun/tcFrame_Visor_Campos.h"
#include "forms/wx/wx_vcl_Form.h"

class TFrame_Visor_Campo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TTimer;
class TVisor_Varnoxis;

class TFrame_Visor_Campos : public TFrame, public TFrame_Visor_Campos_Base {
 public:
  explicit TFrame_Visor_Campos(wxWindow* padre);
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  void Init(TVisor_Varnoxis* visor) override;
  void Actu_Paneles_Nocturno() override;
  void Actualiza();
  void Reubica();
  void Saca_Controles();
  void Posiciona_Paneles();
  // The tiles in creation order.
  int Numero_Tiles() const;
  TFrame_Visor_Campo* Tile(int i) const;

  void FrameResize(TvclObject*) { Reubica(); }
  void TimerActuTimer(TvclObject*);
  void PupupCamposSeleccionarClick(TvclObject*);
  void PopupCamposVerListaClick(TvclObject*) {}

  TPanel* PanelCampos = nullptr;
  TPanel* PanelFrame3D = nullptr;
  TControl* SplitterCampos = nullptr;
  TPopupMenu* PopupMenuCampos = nullptr;
  TMenuItem* PupupCamposSeleccionar = nullptr;
  TMenuItem* PopupCamposVerLista = nullptr;
  TTimer* TimerActu = nullptr;

  TVisor_Varnoxis* visor = nullptr;  // not owned
  TTempsUTC ultima_actualizacion;
  int actualizaciones = 0;  // refreshes of the tiles, for a look from outside
};

// Binds the panel's maker of this frame (start-up).
void Enlaza_Frame_Visor_Campos();
