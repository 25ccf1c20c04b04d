#pragma once
// Dialogs (TForm) and embeddable panels (TFrame) built from their layouts in "dfm.zip": a
// derived class names no layout, its class name selects it ("TForm_X" reads Unit_Form_X.dfm).
// Derived constructors end with Create_wx(); DeclareControls() fetches the controls and binds
// the handlers by name.
#include <wx/dialog.h>
#include <wx/panel.h>

#include <functional>

#include "forms/comun/wx_vcl_controls.h"

// Every control class of the toolkit side joins the factory here, once (the forms' constructors
// call it).
void Registra_Clases_VCL();
// GTK sets the locale from the environment when it starts; numbers in files and settings are
// read and written with a "." whatever the user's locale.
void Locale_Numerico_C();

class TForm : public wxDialog, public TwxVCLform {
 public:
  class TClientSizeMng {
   public:
    TClientSizeMng(wxWindow* w, int k) : w(w), kind(k) {}
    TClientSizeMng& operator=(int v);
    operator int() const;
   private:
    wxWindow* w;
    int kind;  // 0 width, 1 height
  };

  explicit TForm(TControl* owner = nullptr);
  ~TForm() override;

  TClientSizeMng ClientWidth{this, 0}, ClientHeight{this, 1};

  // A dialog owned by the application's top window, centred over it.
  void Create_wx() { TwxVCLform::Create_wx(nullptr, true, nullptr); }
  // OnActivate, then the modal loop; answers ModalResult. A queued result (tests) answers at
  // once, without a loop.
  int ShowModal() override;
  void OnClose(wxCloseEvent& e);
  void OnSize(wxSizeEvent& e);
  void OnCharHook(wxKeyEvent& e);
  bool CreaEvento_WX(eTipoEventos k) override;

  // Test seam: the next ShowModal calls run no loop; each takes the first queued answer, after
  // its hook (which may fill the dialog's controls) has run.
  static void Encola_Resultado_Modal(int resultado, std::function<void(TForm&)> rellena = {});
  static int Resultados_Modales_Pendientes();
  static void Vacia_Resultados_Modales();

 protected:
  bool Crea_Ventana_wx(wxWindow* parentWindow) override;
  void Tras_Crear_wx(wxWindow* parentWindow) override;
};

class TFrame : public wxPanel, public TwxVCLform {
 public:
  explicit TFrame(TControl* parent = nullptr);
  ~TFrame() override;

  TOnEventMng OnExit{this, evOnExit};
  TOnEventMng OnResize{this, evOnResize};
  int ultimoAncho = 0, ultimoAlto = 0;

  void Create_wx(TControl* parent);
  // For frames hosted by plain toolkit windows.
  void Create_WX(wxWindow* w) { TwxVCLform::Create_wx(w, true, nullptr); }
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void OnSize(wxSizeEvent& e);

  // Completes a frame embedded in form's layout at record index: place, merged data and the
  // event overrides of its "inherited" objects.
  void InitWithData(TwxVCLform& form, int index);
  void SetControlInherited(TDataDFM& overrides);

 protected:
  bool Crea_Ventana_wx(wxWindow* parentWindow) override;
  void Tras_Crear_wx(wxWindow* parentWindow) override;
};
