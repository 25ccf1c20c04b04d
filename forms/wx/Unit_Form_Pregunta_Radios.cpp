#include "forms/wx/Unit_Form_Pregunta_Radios.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Pregunta_Radios::TForm_Pregunta_Radios(TControl* owner) : TForm(owner) { Create_wx(); }

void TForm_Pregunta_Radios::DeclareControls() {
  RadioGroup = Control<TGroupBox>("RadioGroup");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
  DECLARA_EVENTO_VCL(TForm_Pregunta_Radios, BotOkClick);
}

int TForm_Pregunta_Radios::Seleccion() const {
  for (size_t i = 0; i < radios.size(); i++)
    if (radios[i]->GetValue()) return (int)i;
  return -1;
}

bool TForm_Pregunta_Radios::Ejecuta(const Vector<DString>& opciones, int& elegido, const char* titulo,
                                    const char* texto) {
  wxWindow* padre = RadioGroup ? static_cast<wxWindow*>(RadioGroup) : static_cast<wxWindow*>(this);
  Freeze();
  for (wxRadioButton* r : radios) r->Destroy();
  if (ninguno) ninguno->Destroy();
  radios.clear();
  if (!sizer) {
    sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(18);  // the group's caption
    padre->SetSizer(sizer);
  }
  const int n = opciones.Numero();
  for (int i = 0; i <= n; i++) {
    // The first button opens the group, so the buttons exclude each other. GTK always keeps
    // one button of a group checked: a last, hidden one stands for "none".
    const bool oculto = i == n;
    auto* r = new wxRadioButton(padre, wxID_ANY, oculto ? wxString() : wxString::FromUTF8(opciones[i].c_str()),
                                wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    if (oculto) {
      ninguno = r;
    } else {
      sizer->Add(r, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
      radios.push_back(r);
    }
  }
  (elegido >= 0 && elegido < n ? radios[(size_t)elegido] : ninguno)->SetValue(true);
  ninguno->Hide();
  Thaw();
  SetTitle(wxString::FromUTF8(titulo ? titulo : ""));
  if (RadioGroup) RadioGroup->Caption = texto ? texto : "";
  padre->Layout();
  if (BotOk) BotOk->Caption = Texto_Idioma("Windows", 0, "&OK");
  if (BotCancel) BotCancel->Caption = Texto_Idioma("Windows", 1, "&Cancel");
  ModalResult = 0;
  if (ShowModal() != kAceptar) return false;
  const int s = Seleccion();
  if (s < 0) return false;
  elegido = s;
  return true;
}

void TForm_Pregunta_Radios::BotOkClick(TvclObject*) {
  if (Seleccion() < 0) return;
  ModalResult = kAceptar;
  if (IsModal()) EndModal(kAceptar);
}

bool Pregunta_Radios_Form(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto) {
  auto* f = new TForm_Pregunta_Radios(nullptr);
  const bool r = f->Ejecuta(opciones, elegido, titulo, texto);
  f->Destroy();
  return r;
}
