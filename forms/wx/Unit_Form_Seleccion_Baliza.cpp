#include "forms/wx/Unit_Form_Seleccion_Baliza.h"

#include <wx/checklst.h>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "ModulosComunes/texto/DGstring.h"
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

void TForm_Seleccion_Baliza::Llena(TBalizasBase& origen, bool todas) {
  // Every window has a title.
  if (GetTitle().empty()) SetTitle(wxString::FromUTF8(Texto_Idioma("Menu", 17, "Waypoints").c_str()));
  lista->Clear();
  slots.clear();
  for (int i = 0; i < origen.Numero(); i++) {
    if (!origen.Existe(i)) continue;
    DString texto = origen[i].Nombre();
    const char* desc = origen[i].GetSubString(TBaliza::TXT_DESCRIPCION);
    if (desc && *desc) texto << "\t" << desc;
    lista->Append(wxString::FromUTF8(texto.c_str() ? texto.c_str() : ""));
    lista->Check(lista->GetCount() - 1, todas);
    slots.push_back(i);
  }
}

bool TForm_Seleccion_Baliza::Ejecuta(VectorP<TBaliza>& elegidas, TBalizasBase& origen, bool todas) {
  elegidas.Vacia(false);
  Llena(origen, todas);
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  for (unsigned i = 0; i < lista->GetCount() && i < slots.size(); i++)
    if (lista->IsChecked(i) && origen.Existe(slots[i])) elegidas.Anyade(origen[slots[i]]);
  return true;
}

bool TForm_Seleccion_Baliza::Ejecuta(TBalizasBase& destino, TBalizasBase& origen, bool) {
  VectorP<TBaliza> elegidas(0, 20, false);
  if (!Ejecuta(elegidas, origen, false)) return false;
  for (int i = 0; i < elegidas.Numero(); i++) {
    // A copy of its own: the offered list keeps its waypoints as they were.
    TBaliza* copia = new TBaliza(nullptr);
    *copia = elegidas[i];
    destino.Anyade(*copia, -1, true);
  }
  return true;
}

bool TForm_Seleccion_Baliza::Ejecuta(int& indice, TBalizasBase& origen, bool) {
  Llena(origen, false);
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  // The current entry, else the first checked one.
  int n = lista->GetSelection();
  for (unsigned i = 0; n < 0 && i < lista->GetCount(); i++)
    if (lista->IsChecked(i)) n = (int)i;
  if (n < 0 || n >= (int)slots.size()) return false;
  indice = slots[n];
  return true;
}

TForm_Seleccion_Baliza& Form_Seleccion_Baliza() {
  static TForm_Seleccion_Baliza* f = new TForm_Seleccion_Baliza;
  return *f;
}
