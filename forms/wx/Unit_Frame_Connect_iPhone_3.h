#pragma once
// Last page of the connection of a handheld by address: what came of it.
#include "forms/wx/Unit_Form_PagesWizard.h"

class TLabel;
class TFrame_Connect_iPhone_2;

class TFrame_Connect_iPhone_3 : public TFrame_PaginaWizard {
 public:
  TFrame_Connect_iPhone_3(wxWindow* padre, TFrame_Connect_iPhone_2* entrada);
  void DeclareControls() override;
  void Activa() override;

  TLabel* LabelResultado = nullptr;
  TFrame_Connect_iPhone_2* entrada;  // the page of the typed address, may be null
};

class TListStorageElementsBase;
// The connection wizard over the device list: discovery, the typed address, the result.
// True when the user finished it.
bool Ejecuta_Wizard_Connect_iPhone(TListStorageElementsBase* lista);
