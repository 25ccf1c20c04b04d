#pragma once
// A wizard: pages shown one at a time in the dialog's page area, with back, next (finish on the
// last page) and cancel. On finish every page, in order, applies what it holds.
#include <memory>
#include <vector>

#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TPanel;

// One page of a wizard; it is made over the wizard's page area.
class TFrame_PaginaWizard : public TFrame {
 public:
  TFrame_PaginaWizard() : TFrame(nullptr) {}
  // The page is about to be shown.
  virtual void Activa() {}
  // The wizard finished: the page applies its values.
  virtual void Lee() {}
};

class TForm_PagesWizard : public TForm {
 public:
  TForm_PagesWizard();
  ~TForm_PagesWizard() override;
  void DeclareControls() override;

  // The window the pages are made in.
  wxWindow* Area_Paginas();
  // Adopts the page (made over Area_Paginas()).
  void Anyade_Pagina(TFrame_PaginaWizard* pagina);
  // True when the user finished; the pages are dropped afterwards either way.
  bool Ejecuta(const char* titulo);
  // Shows page n (clamped) and updates the buttons.
  void Muestra(int n);

  void ButtonAnteriorClick(TvclObject*) { Muestra(actual - 1); }
  void ButtonSiguienteClick(TvclObject*);

  TPanel* PanelPaginas = nullptr;
  TButton* ButtonAnterior = nullptr;
  TButton* ButtonSiguiente = nullptr;
  std::vector<TFrame_PaginaWizard*> paginas;  // owned by their window
  int actual = 0;
};
