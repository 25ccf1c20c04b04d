#include "forms/wx/Unit_Form_PagesWizard.h"

#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_PagesWizard::TForm_PagesWizard() : TForm(nullptr) { Create_wx(); }

TForm_PagesWizard::~TForm_PagesWizard() = default;

void TForm_PagesWizard::DeclareControls() {
  PanelPaginas = Control<TPanel>("PanelPaginas");
  ButtonAnterior = Control<TButton>("ButtonAnterior");
  ButtonSiguiente = Control<TButton>("ButtonSiguiente");
  DECLARA_EVENTO_VCL(TForm_PagesWizard, ButtonAnteriorClick);
  DECLARA_EVENTO_VCL(TForm_PagesWizard, ButtonSiguienteClick);
}

wxWindow* TForm_PagesWizard::Area_Paginas() { return PanelPaginas ? static_cast<wxWindow*>(PanelPaginas) : this; }

void TForm_PagesWizard::Anyade_Pagina(TFrame_PaginaWizard* p) {
  if (!p) return;
  p->Hide();
  p->SetSize(Area_Paginas()->GetClientSize());
  paginas.push_back(p);
}

void TForm_PagesWizard::Muestra(int n) {
  if (paginas.empty()) return;
  if (n < 0) n = 0;
  if (n >= (int)paginas.size()) n = (int)paginas.size() - 1;
  for (size_t i = 0; i < paginas.size(); i++)
    if ((int)i != n) paginas[i]->Hide();
  actual = n;
  paginas[n]->Activa();
  paginas[n]->Show();
  if (ButtonAnterior) ButtonAnterior->Enable(n > 0);
  if (ButtonSiguiente) ButtonSiguiente->SetLabel(n + 1 < (int)paginas.size() ? "&Next >" : "&Finish");
}

void TForm_PagesWizard::ButtonSiguienteClick(TvclObject*) {
  if (actual + 1 < (int)paginas.size()) {
    Muestra(actual + 1);
    return;
  }
  ModalResult = 1;
  EndModal(1);
}

bool TForm_PagesWizard::Ejecuta(const char* titulo) {
  if (titulo) SetTitle(wxString::FromUTF8(titulo));
  Muestra(0);
  ModalResult = 0;
  const bool ok = ShowModal() == 1;
  if (ok)
    for (TFrame_PaginaWizard* p : paginas) p->Lee();
  for (TFrame_PaginaWizard* p : paginas) p->Destroy();
  paginas.clear();
  actual = 0;
  return ok;
}
