#include "forms/wx/Unit_Form_Lista_Datums.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "MotorVarno/coordenadas/datums.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
wxString Numero(const char* formato, double x) {
  DString t;
  t.Dsprintf(formato, x);
  return wxString::FromUTF8(t.c_str());
}
}  // namespace

TForm_Lista_Datums::TForm_Lista_Datums() : TForm(nullptr) { Create_wx(); }

void TForm_Lista_Datums::DeclareControls() {
  PanelLista = Control<TPanel>("PanelLista");
  wxWindow* padre = PanelLista ? static_cast<wxWindow*>(PanelLista) : static_cast<wxWindow*>(this);
  lista = new wxListCtrl(padre, wxID_ANY, wxDefaultPosition, padre->GetClientSize(), wxLC_REPORT | wxLC_SINGLE_SEL);
  const char* columnas[] = {"Datum", "a", "1/f", "dx", "dy", "dz"};
  const int anchos[] = {150, 90, 90, 50, 50, 50};
  for (int i = 0; i < 6; i++) lista->InsertColumn(i, columnas[i], wxLIST_FORMAT_LEFT, anchos[i]);
  if (PanelLista) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lista, 1, wxEXPAND);
    PanelLista->SetSizer(sizer);
    PanelLista->Layout();
  }
}

void TForm_Lista_Datums::Rellena(const TListaDatums& datums) {
  lista->DeleteAllItems();
  for (int i = 0; i < datums.Numero(); i++) {
    if (!datums.Existe(i)) continue;
    const TDatum& d = datums[i];
    const long fila = lista->InsertItem(lista->GetItemCount(), wxString::FromUTF8(d.nombre.c_str()));
    lista->SetItem(fila, 1, Numero("%.3f", d.a));
    lista->SetItem(fila, 2, Numero("%.9f", d.inv_f));
    lista->SetItem(fila, 3, Numero("%.1f", d.dx));
    lista->SetItem(fila, 4, Numero("%.1f", d.dy));
    lista->SetItem(fila, 5, Numero("%.1f", d.dz));
  }
}

int Ejecuta_Lista_Datums() {
  auto* f = new TForm_Lista_Datums;
  f->Rellena(Datums);
  f->ModalResult = 0;
  const int r = f->ShowModal();
  delete f;
  return r;
}
