#pragma once
// The waypoint projection dialog: a new waypoint at a bearing and distance from a waypoint,
// added to a waypoint file. It stays open beside the map, which draws an arrow from the
// waypoint to the projected point while it is shown.
#include <memory>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "forms/wx/wx_vcl_Form.h"

class TBaliza;
class TBalizas;
class TButton;
class TEdit;
class TLabel;
class TVisor_Varnoxis;

class TForm_Proyectar_Waypoint : public TForm {
 public:
  TForm_Proyectar_Waypoint();
  ~TForm_Proyectar_Waypoint() override;
  void DeclareControls() override;

  // Starts on waypoint w for the file destino and shows the dialog without blocking; the
  // boxes start empty (a projection of 0 m), the offered name is the waypoint's with " 2".
  void Inicia(TBaliza& w, TBalizas& destino, TVisor_Varnoxis* visor);
  // Bearing (degrees from true north) and distance (the user's short-distance unit, "," or "."
  // as decimal point; empty reads as 0) into the projected point. False, the point unchanged,
  // when a box holds no number or the distance is negative or past a quarter of the earth's
  // girth (where the series leaves its good range).
  bool Lee_Edits();
  // The arrow from the waypoint to the projected point, while shown, on the viewer's map.
  void Pinta_Proy();
  // The new waypoint's place: the geodesic on WGS84 from the waypoint's position.
  static void Proyecta(const TPuntoCoord& origen, double rumbo, double distancia, TPuntoCoord& destino);

  void EditDistanciaChange(TvclObject*);
  // Adds the waypoint to the file when the viewer still holds it, then hides; a box that does
  // not read keeps the dialog open.
  void BotOkClick(TvclObject*);
  void BotCancelClick(TvclObject*);
  TVisor_Varnoxis* Visor() const { return visor; }

  TEdit* EditRumbo = nullptr;
  TEdit* EditDistancia = nullptr;
  TEdit* EditNombre = nullptr;
  TLabel* LabelUnitDist = nullptr;
  TButton* BotOk = nullptr;
  TButton* BotCancel = nullptr;

  TPuntoCoord punto_origen, punto_proyectado;
  TBaliza* anyadida = nullptr;  // the waypoint the last OK added, null when none
  DString error;                // why the last OK added nothing

 private:
  std::unique_ptr<TBaliza> plantilla;  // the source's properties, kept past its file's closing
  TBalizas* destino = nullptr;         // not owned; checked against the viewer before use
  TVisor_Varnoxis* visor = nullptr;
  void Repinta();
};

// The one instance of the run, made on first use (main thread).
TForm_Proyectar_Waypoint& Form_Proyectar_Waypoint();
// The viewer's overlay hook: the run's dialog draws its arrow when it was started on visor.
void Pinta_Proyeccion_Visor(TVisor_Varnoxis& visor);
