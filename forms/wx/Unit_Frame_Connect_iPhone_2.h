#pragma once
// Second page of the connection of a handheld by address: the user name, the address and the
// password typed for it. The password is held only while the wizard runs, never stored.
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/Unit_Form_PagesWizard.h"

class TEdit;
class wxTextCtrl;
class TListStorageElementsBase;

class TFrame_Connect_iPhone_2 : public TFrame_PaginaWizard {
 public:
  TFrame_Connect_iPhone_2(wxWindow* padre, TListStorageElementsBase* lista);
  void DeclareControls() override;
  void Lee() override;

  TEdit* EditUsuario = nullptr;
  TEdit* EditDireccion = nullptr;
  TEdit* EditPassword = nullptr;
  wxTextCtrl* password = nullptr;  // masked, in EditPassword's place
  TListStorageElementsBase* lista;  // not owned, may be null
  DString usuario, direccion;       // as read on finishing
};
