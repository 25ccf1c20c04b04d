#include "forms/wx/Unit_Form_Seleccion_Baliza.h"

#include <wx/checklst.h>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Seleccion_Baliza::TForm_Seleccion_Baliza() : TForm(nullptr) { Create_wx(); }

void TForm_Seleccion_Baliza::DeclareControls() {
  PanelLista = Control<TPanel>("PanelLista");
  wxWindow* padre = PanelLista ? static_cast<wxWindow*>(PanelLista) : static_cast<wxWindow*>(this);
  lista = new wxCheckListBox(padre, wxID_ANY, wxDefaultPosition, padre->GetClientSize(), 0, nullptr, 0,
                             wxDefaultValidator, "checkListBox");
  if (PanelLista) {
    TPanel* p = PanelLista;
    wxCheckListBox* l = lista;
    PanelLista->Bind(wxEVT_SIZE, [p, l](wxSizeEvent& e) {
      e.Skip();
      l->SetSize(p->GetClientRect());
    });
  }
}

bool TForm_Seleccion_Baliza::Ejecuta(VectorP<TBaliza>& elegidas, TBalizasBase& origen, bool todas) {
  elegidas.Vacia(false);
  lista->Clear();
  VectorP<TBaliza> filas(0, 20, false);
  for (int i = 0; i < origen.Numero(); i++) {
    if (!origen.Existe(i)) continue;
    lista->Append(wxString::FromUTF8(origen[i].Nombre()));
    lista->Check(lista->GetCount() - 1, todas);
    filas.Anyade(origen[i]);
  }
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  for (unsigned i = 0; i < lista->GetCount() && (int)i < filas.Numero(); i++)
    if (lista->IsChecked(i)) elegidas.Anyade(filas[(int)i]);
  return true;
}

TForm_Seleccion_Baliza& Form_Seleccion_Baliza() {
  static TForm_Seleccion_Baliza* f = new TForm_Seleccion_Baliza;
  return *f;
}
