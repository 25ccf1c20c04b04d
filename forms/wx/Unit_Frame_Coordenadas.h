#pragma once
// The coordinate editor: one position typed in UTM (zone, easting, northing) or in decimal
// degrees (longitude, latitude), or shown as the plane position of a map projection.
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "forms/wx/wx_vcl_Form.h"

class TComboBox;
class TEdit;
class TLabel;

// 1 a coordinate, 3 a plane position of the map's projection (typed coordinates replace it).
typedef int EModoFrameCoords;

class TFrame_Coordenadas : public TFrame {
 public:
  explicit TFrame_Coordenadas(TControl* padre);
  void DeclareControls() override;

  // Shows c in the system (0 UTM, 1 degrees) with the datum and mode; an unset c shows empty
  // fields with the default zone.
  void Activa(const TPuntoCoordE& c, EProyeccion sistema, bool, int datum, EModoFrameCoords modo, TZona* zona,
              char hemisferio_lat, char hemisferio_lon);
  // False when the fields hold no coordinate (reported in a box when asked).
  bool LeeE(TPuntoCoordE& c, bool mensajes);
  // LeeE into a stored point; its auxiliary value is kept.
  bool Lee(TPuntoCoord& p, bool mensajes);
  // The system chosen in the combo.
  EProyeccion GetSistemaActual() const;
  void ComboBoxSistemaChange(TvclObject*);

  TComboBox* ComboBoxSistema = nullptr;
  TEdit* EditZona = nullptr;
  TEdit* EditX = nullptr;
  TEdit* EditY = nullptr;
  TLabel* LabelX = nullptr;
  TLabel* LabelY = nullptr;

 private:
  void Muestra();

  TPuntoCoordE punto;
  int datum = -1;
  EModoFrameCoords modo = 1;
  EProyeccion sistema = PROY_LATLON;
  TZona zona_defecto;
  int8_t tipo_plano = -1;  // the projection kind of a plane position shown
};
