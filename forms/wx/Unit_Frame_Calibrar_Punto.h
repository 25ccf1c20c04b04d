#pragma once
// One calibration point page: the picture position (typed, or picked on the map) and the
// coordinates (typed, taken from a waypoint or computed by the calibration at a pick).
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TEdit;
class TFrame_Coordenadas;
class TLabel;
class TPanel;

class TFrame_Calibrar_Punto : public TFrame, public TFrame_Calibrar_Punto_Base {
 public:
  explicit TFrame_Calibrar_Punto(TControl* padre);
  void DeclareControls() override;

  // TFrame_Calibrar_Punto_Base
  void Activa(TPuntoUnion* punto, TMapa* mapa, TVisor_Varnoxis* visor, TCFrame_Calibrar_Inferior* panel,
              TDatosCalibraDefecto* defecto) override;
  bool Lee(bool mensajes) override;
  bool Click_Punto(double x, double y, const TPuntoCoordE* coords) override;
  void Set_Focus() override { Actu_Coords(); }
  void Actu_Sistema_Coordenadas() override { Actu_Coords(); }
  void Set_Vertical(bool vertical) override;
  TPuntoUnion* Punto() const override { return punto; }

  void Actu_XY();
  bool Lee_XY();
  void Actu_Coords();
  // The 1-based place of the point in the map's list, -1 when not there.
  int Num_Punto_Frame() const;

  void BotUsarWaypointClick(TvclObject*);
  void BotVerPuntoClick(TvclObject*);
  // Deleting the point destroys this frame: the panel does it on a later turn.
  void BotEliminarPuntoClick(TvclObject*);

  TEdit* EditX = nullptr;
  TEdit* EditY = nullptr;
  TButton* BotUsarWaypoint = nullptr;
  TButton* BotVerPunto = nullptr;
  TButton* BotEliminarPunto = nullptr;
  TLabel* LabelCoordBitmap = nullptr;
  TFrame_Coordenadas* Frame_Coordenadas = nullptr;
  TPanel* PanelCoordenadas = nullptr;  // second group
  TPanel* PanelBotones = nullptr;      // third group

 private:
  TPuntoUnion* punto = nullptr;                // not owned
  TMapa* mapa = nullptr;                       // not owned
  TVisor_Varnoxis* visor = nullptr;            // not owned
  TCFrame_Calibrar_Inferior* panel = nullptr;  // not owned
  TDatosCalibraDefecto* defecto = nullptr;     // the panel's
  // The coordinates came from the user (typed or a waypoint), not from a pick: a pick then
  // leaves them alone, even while the point has no picture position yet.
  bool coords_usuario = false;
  wxString mostrado_x, mostrado_y;  // the editor's texts as last filled
};
