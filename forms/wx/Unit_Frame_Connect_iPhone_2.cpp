#include "forms/wx/Unit_Frame_Connect_iPhone_2.h"

#include <wx/textctrl.h>

#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Connect_iPhone_2::TFrame_Connect_iPhone_2(wxWindow* padre, TListStorageElementsBase* l) : lista(l) {
  Create_WX(padre);
}

void TFrame_Connect_iPhone_2::DeclareControls() {
  EditUsuario = Control<TEdit>("EditUsuario");
  EditDireccion = Control<TEdit>("EditDireccion");
  EditPassword = Control<TEdit>("EditPassword");
  // A toolkit text takes masking only when made, so a masked one stands in the layout's place.
  if (EditPassword) {
    password = new wxTextCtrl(EditPassword->GetParent(), wxID_ANY, "", EditPassword->GetPosition(),
                              EditPassword->GetSize(), wxTE_PASSWORD);
    EditPassword->Hide();
  }
}

void TFrame_Connect_iPhone_2::Lee() {
  // No handheld is reached by address on this platform: the entry is only kept for the
  // result page.
  if (EditUsuario) usuario = EditUsuario->Text;
  if (EditDireccion) direccion = EditDireccion->Text;
  if (password) password->Clear();
}
