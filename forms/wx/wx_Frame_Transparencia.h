#pragma once
// The layout form of the map transparency panel: a slider for the map, one for the tracks and
// a grey scale beside them. The map and the viewer stay the panel's.
#include "forms/comun/tcFrame_Transparencia.h"
#include "forms/wx/wx_vcl_Form.h"

class TCheckBox;
class TLabel;
class TPaintBox;
class TPanel;
class TTrackBar;
class TvclObject;

class TFrame_Transparencia : public TFrame, public TFrame_Transparencia_Base {
 public:
  explicit TFrame_Transparencia(wxWindow* padre);
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  // Puts the sliders where the map and the settings stand.
  void Init(TVisor_Varnoxis* visor, TMapa* mapa) override;
  void Suelta_Mapa() override { mapa = nullptr; }

  void TrackBarTranspMapaChange(TvclObject*);
  void TrackBarTranspTrackChange(TvclObject*);
  void PaintBoxGraduadoPaint(TvclObject*);

  TPanel* PanelAlpha = nullptr;
  TPaintBox* PaintBoxGraduado = nullptr;
  TTrackBar* TrackBarTranspMapa = nullptr;
  TTrackBar* TrackBarTranspTrack = nullptr;
  TPanel* PanelTransVect = nullptr;
  TCheckBox* CheckBoxMult = nullptr;
  TLabel* LabelMap = nullptr;
  TLabel* LabelTrack = nullptr;

  // The map's drawing mode of its own, set by the multiply box.
  static const int kTransparenciaMultiplica = 257;

 private:
  void Repinta();

  TMapa* mapa = nullptr;             // not owned
  TVisor_Varnoxis* visor = nullptr;  // not owned
};

// Binds the maker of the layout form into the panel (start-up).
void Enlaza_Frame_Transparencia();
