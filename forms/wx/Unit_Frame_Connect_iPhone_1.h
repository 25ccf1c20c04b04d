#pragma once
// First page of the connection of a handheld by address: whether handhelds on the network
// are discovered automatically ("Com"/"Conn_iPhone_Bonjour").
#include "forms/wx/Unit_Form_PagesWizard.h"

class TCheckBox;
class TListStorageElementsBase;

class TFrame_Connect_iPhone_1 : public TFrame_PaginaWizard {
 public:
  TFrame_Connect_iPhone_1(wxWindow* padre, TListStorageElementsBase* lista);
  void DeclareControls() override;
  void Activa() override;
  // Keeps the choice and gives the device list its discovery mode.
  void Lee() override;

  TCheckBox* CheckBoxAutomatico = nullptr;
  TListStorageElementsBase* lista;  // not owned, may be null
};
