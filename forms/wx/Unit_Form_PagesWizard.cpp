#include "forms/wx/Unit_Form_PagesWizard.h"

#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_PagesWizard::TForm_PagesWizard(TControl* parent) : TForm(parent) {
  Create_wx();
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    Set_Frame(-1);
    e.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    if (actual >= 0 && actual < (int)paginas.size()) paginas[actual]->SetSize(GetClientSize());
    e.Skip();
  });
}

TForm_PagesWizard::~TForm_PagesWizard() = default;

void TForm_PagesWizard::Anyade_Pagina(TFrame_PaginaWizard* p) {
  if (!p) return;
  p->Hide();
  paginas.push_back(p);
}

void TForm_PagesWizard::Set_Frame(int n) {
  for (TFrame_PaginaWizard* p : paginas) p->Hide();
  actual = n < (int)paginas.size() ? n : -1;
  if (actual < 0) return;
  TFrame_PaginaWizard* p = paginas[actual];
  p->SetSize(GetClientSize());
  p->Show();
  p->Activa();
}

void TForm_PagesWizard::Next() {
  if (actual + 1 < (int)paginas.size()) Set_Frame(actual + 1);
}

void TForm_PagesWizard::Back() {
  if (actual > 0) Set_Frame(actual - 1);
}

void TForm_PagesWizard::Finish() { Termina_Form_Con(this, 1); }

bool TForm_PagesWizard::Ejecuta() {
  actual = -1;
  Set_Frame(0);
  ModalResult = 0;
  return ShowModal() == 1;
}
