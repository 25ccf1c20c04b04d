#pragma once
// A wizard host: an ordered list of pages shown one at a time over the whole dialog. The
// pages carry their own buttons and move the host with Next, Back and Finish; a button of a
// page with a modal result ends the wizard with it.
#include <vector>

#include "forms/wx/wx_vcl_Form.h"

// One page; it is made over the host's page area.
class TFrame_PaginaWizard : public TFrame {
 public:
  TFrame_PaginaWizard() : TFrame(nullptr) {}
  // The page is entered (every time it is shown).
  virtual void Activa() {}
};

class TForm_PagesWizard : public TForm {
 public:
  explicit TForm_PagesWizard(TControl* parent = nullptr);
  ~TForm_PagesWizard() override;
  void DeclareControls() override {}

  // The window the pages are made in.
  wxWindow* Area_Paginas() { return this; }
  // Adopts the page (made over Area_Paginas()); it is destroyed with the host.
  void Anyade_Pagina(TFrame_PaginaWizard* pagina);
  // Hides every page and shows page n, which is entered; a negative n leaves all hidden.
  void Set_Frame(int n);
  void Next();
  void Back();
  // Ends the wizard as done.
  void Finish();
  // From the first page; true when the wizard was finished.
  bool Ejecuta();

  std::vector<TFrame_PaginaWizard*> paginas;  // owned by their window
  int actual = -1;
};
