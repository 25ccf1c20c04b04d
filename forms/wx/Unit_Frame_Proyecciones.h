#pragma once
// The projection editor: the projection kind of the program's list, the datum of the datum
// table and, for UTM, the zone. It edits the projection it was given in place when read.
#include <functional>

#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TProyeccion;

class TFrame_Proyecciones : public TFrame {
 public:
  explicit TFrame_Proyecciones(TControl* padre);
  void DeclareControls() override;

  // Shows the projection and the datum (an index of the datum table, -1 the user's). An
  // undefined projection starts from the default projection setting.
  void Init(TProyeccion& proyeccion, int datum, bool ofrecer);
  // The editor into the projection of Init and datum; on success the projection becomes the
  // default projection setting. A value refused shows its text in an error box: false.
  bool Lee(int& datum);
  void Set_Vertical(bool vertical);
  // A projection chosen in the combo: its preferred datum is shown.
  void ComboBoxProyeccionesChange(TvclObject*);
  void ComboBoxDatumsChange(TvclObject*) {}
  // The units and offsets of the projection, in their dialog.
  void BotUnidadesClick(TvclObject*);
  void Actu_BotonUnits();

  TComboBox* ComboBoxProyecciones = nullptr;
  TComboBox* ComboBoxDatums = nullptr;
  TEdit* EditZona = nullptr;
  TLabel* LabelProyeccion = nullptr;
  TLabel* LabelDatum = nullptr;
  TLabel* LabelZona = nullptr;
  TPanel* PanelDatum = nullptr;  // moved below the projection when tall
  TButton* BotUnidades = nullptr;  // shown when the frame offers every projection

 private:
  TProyeccion* proyeccion = nullptr;  // not owned
};
