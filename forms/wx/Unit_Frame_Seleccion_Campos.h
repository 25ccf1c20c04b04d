#pragma once
// The field chooser panel: the available fields beside the chosen ones in their display order,
// with buttons to add, remove and move entries. The edited list changes only in Lee.
#include "forms/comun/LisBox_Iconos.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TCampos;
class TLabel;
class TListBox;
class TPanel;

class TFrame_Seleccion_Campos : public TFrame {
 public:
  explicit TFrame_Seleccion_Campos(TControl* padre);
  void DeclareControls() override;

  // Fills both lists: the available fields in their order, the edited list's fields in its
  // order. comprobar_vacia with vacia_permitida off: Lee refuses an empty choice.
  void Activa(TCampos& editada, const TCampos& disponibles, bool comprobar_vacia, bool vacia_permitida);
  // The chosen list into the edited one; a field kept keeps its width, caption and the rest.
  // False, nothing changed, for an empty choice that is not allowed.
  bool Lee();
  // The selected available fields not yet chosen, at posicion (-1 appends), in their order.
  void Selecciona_Items(int posicion);
  // Swaps two chosen entries; the second becomes the current one.
  void Invierte(int i, int j);

  void BotSeleccionarClick(TvclObject*) { Selecciona_Items(-1); }
  void BotonDeseleccionarClick(TvclObject*);
  void BotArribaClick(TvclObject*);
  void BotAbajo2Click(TvclObject*);
  void ListBoxCamposClick(TvclObject*) {}
  void FrameResize(TvclObject*);

  // The field numbers of a list, in its order.
  std::vector<int> Campos_Disponibles() const;
  std::vector<int> Campos_Elegidos() const;

  TListBox* ListBoxCamposDisp = nullptr;
  TListBox* ListBoxCampos = nullptr;
  TButton* BotSeleccionar = nullptr;
  TButton* BotonDeseleccionar = nullptr;
  TButton* BotArriba = nullptr;
  TButton* BotAbajo2 = nullptr;
  TLabel* LabelDisponibles = nullptr;
  TLabel* LabelSeleccionados = nullptr;
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;

 private:
  TListBoxIconos iconos_disp, iconos_elegidos;
  TCampos* editada = nullptr;
  const TCampos* disponibles = nullptr;
  bool comprobar_vacia = true, vacia_permitida = false;
};
