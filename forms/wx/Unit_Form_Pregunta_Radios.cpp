#include "forms/wx/Unit_Form_Pregunta_Radios.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Pregunta_Radios::TForm_Pregunta_Radios() : TForm(nullptr) { Create_wx(); }

void TForm_Pregunta_Radios::DeclareControls() {
  LabelTexto = Control<TLabel>("LabelTexto");
  PanelOpciones = Control<TPanel>("PanelOpciones");
}

bool TForm_Pregunta_Radios::Ejecuta(const Vector<DString>& opciones, int& elegido, const char* titulo,
                                    const char* texto) {
  wxWindow* padre = PanelOpciones ? static_cast<wxWindow*>(PanelOpciones) : static_cast<wxWindow*>(this);
  for (wxRadioButton* r : radios) r->Destroy();
  radios.clear();
  if (!sizer) {
    sizer = new wxBoxSizer(wxVERTICAL);
    padre->SetSizer(sizer);
  }
  const int n = opciones.Numero();
  if (n <= 0) return false;
  const int inicial = elegido >= 0 && elegido < n ? elegido : 0;
  for (int i = 0; i < n; i++) {
    // The first button opens the group, so the buttons exclude each other.
    auto* r = new wxRadioButton(padre, wxID_ANY, wxString::FromUTF8(opciones[i].c_str()), wxDefaultPosition,
                                wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    r->SetValue(i == inicial);
    sizer->Add(r, 0, wxALL, 3);
    radios.push_back(r);
  }
  padre->Layout();
  SetTitle(wxString::FromUTF8(titulo ? titulo : ""));
  if (LabelTexto) LabelTexto->Caption = texto ? texto : "";
  ModalResult = 0;
  if (ShowModal() != kAceptar) return false;
  for (int i = 0; i < n; i++)
    if (radios[(size_t)i]->GetValue()) {
      elegido = i;
      return true;
    }
  return false;
}

TForm_Pregunta_Radios& Form_Pregunta_Radios() {
  static TForm_Pregunta_Radios* f = new TForm_Pregunta_Radios;
  return *f;
}

bool Pregunta_Radios_Form(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto) {
  return Form_Pregunta_Radios().Ejecuta(opciones, elegido, titulo, texto);
}
