#pragma once
// The standard controls: each a toolkit widget married to the control mixin, made by the
// layout reader by class name (or in code, then placed through Parent). Creat converts the
// layout rectangle, takes the next window id and makes the widget with the class's style.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "forms/comun/wx_vcl_controls.h"

class TLabel : public wxStaticText, public TControl {
 public:
  // A colour and a text dialogs may set; the label shows only the layout's Font.Color.
  struct TFontLabel {
    uint32_t Color = 0;
    DString Text;
  };

  TLabel();
  ~TLabel() override;
  // OnClick rides on the release of the mouse button (the click detection of every control).
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;

  TFontLabel* Font;
};

class TEdit : public wxTextCtrl, public TControl {
 public:
  // A selection bound: assigning selects from SelStart to SelStart + SelLength; reads give 0.
  class TSelMng {
   public:
    TSelMng(TEdit* e, int k) : e(e), kind(k) {}
    TSelMng& operator=(int v);
    operator int() const { return 0; }

   private:
    TEdit* e;
    int kind;  // 0 start, 1 length
  };

  TEdit();
  ~TEdit() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;

  TTextMng Text{this};
  TSelMng SelStart{this, 0}, SelLength{this, 1};
  TOnEventMng OnExit{this, evOnExit};
  TOnEventMng OnKeyDown{this, evOnKeyDown};
  TOnEventMng OnTercero{this, evEditTercero};

 protected:
  virtual long Estilo() const { return 0; }
  virtual bool TamanyoMinimo() const { return true; }
  void OnChange(wxCommandEvent&) { DoEvent(evOnChange); }

 private:
  friend class TSelMng;
  int selStart = 0, selLength = 0;
  bool cambioConectado = false;
};

// A button's modal result given to the form it stands in: the top form takes it and closes.
void Termina_Form_Con(TwxVCLform* form, int resultado);

// A number typed into an edit, with a comma or a point as decimal separator and blanks
// after it; false for an empty text or anything else.
bool Numero_Edit(TEdit* e, double& x);

class TMemo : public TEdit {
 public:
  ~TMemo() override;
  void* Creat(TControl* parent) override { return TEdit::Creat(parent); }

 protected:
  long Estilo() const override { return wxTE_MULTILINE | wxTE_RICH; }
};

// One line in use, multi-line in kind: GTK draws the colours of SetStyle only in a multi-line
// control, so the owner keeps line ends out of the text.
class TRichEdit : public TEdit {
 public:
  ~TRichEdit() override;
  void* Creat(TControl* parent) override { return TEdit::Creat(parent); }

 protected:
  long Estilo() const override { return wxTE_MULTILINE | wxTE_RICH2 | wxTE_NO_VSCROLL; }
  bool TamanyoMinimo() const override { return false; }
};

// An edit with its caption in a label 20 pixels above it.
class TLabeledEdit : public TEdit {
 public:
  TLabeledEdit();
  ~TLabeledEdit() override;
  void* Creat(TControl* parent) override;

  TLabel* EditLabel;
};

class TButton : public wxButton, public TControl {
 public:
  class TModalResultMng {
   public:
    explicit TModalResultMng(TButton* b) : b(b) {}
    TModalResultMng& operator=(int v) {
      b->dfm.ModalResult = v;
      return *this;
    }
    operator int() const { return b->dfm.ModalResult; }

   private:
    TButton* b;
  };

  TButton();
  ~TButton() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  // OnClick, then the modal result (when set) closes the top form with it.
  void OnClickW(wxCommandEvent&);

  TModalResultMng ModalResult{this};
  TOnEventMng OnClick{this, evOnClick};

 private:
  bool clickConectado = false;
};

// Reading and assigning go to the widget's own value; an assignment fires nothing.
template <class W>
class TCheckedMng {
 public:
  explicit TCheckedMng(W* w) : w(w) {}
  TCheckedMng& operator=(bool v) {
    w->SetValue(v);
    return *this;
  }
  operator bool() const { return w->GetValue(); }

 private:
  W* w;
};

class TCheckBox : public wxCheckBox, public TControl {
 public:
  TCheckBox();
  ~TCheckBox() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  TCheckedMng<wxCheckBox> Checked{this};

 private:
  void OnClick(wxCommandEvent&) { DoEvent(evOnClick); }
  bool conectado = false;
};

class TRadioButton : public wxRadioButton, public TControl {
 public:
  TRadioButton();
  ~TRadioButton() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  TCheckedMng<wxRadioButton> Checked{this};

 private:
  void OnClick(wxCommandEvent&) { DoEvent(evOnClick); }
  bool conectado = false;
};

class TPanel : public wxPanel, public TwxVCLsize {
 public:
  // The bevel: non-zero paints the raised look (or the border colour).
  class TBevelMng {
   public:
    explicit TBevelMng(TPanel* p) : p(p) {}
    TBevelMng& operator=(int v);
    operator int() const { return valor; }

   private:
    friend class TPanel;
    int valor = 2;
    TPanel* p;
  };

  TPanel();
  ~TPanel() override;
  // OnResize is taken without a connection: the panel lays its children out on every size,
  // then runs the handler.
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  virtual void OnPaint();
  // The area the children are laid out in.
  virtual void AplyPadding(wxRect& r);

  TBevelMng Bevel{this};
  // -1: the raised border; any other colour a flat one-pixel frame.
  TColorIG BorderColor{0xFFFFFFFF};

 protected:
  void Conecta_Pintura();
  void OnSize(wxSizeEvent& e);
  void Crea_Panel(TControl* parent);

 private:
  void OnPaintW(wxPaintEvent&) { OnPaint(); }
  bool pinturaConectada = false;
  bool enRelayout = false;
};

class TGroupBox : public TPanel {
 public:
  TGroupBox() = default;
  ~TGroupBox() override;
  void* Creat(TControl* parent) override;
  void SetCaption(const char* t) override;
  void OnPaint() override;
  void AplyPadding(wxRect& r) override;

 private:
  wxStaticText* etiqueta = nullptr;
};

class TSplitter : public TPanel {
 public:
  ~TSplitter() override;
  void* Creat(TControl* parent) override { return TPanel::Creat(parent); }
};

class TStatusBar : public wxStatusBar, public TControl {
 public:
  // One field's text; the status bar hands out one shared item, to be used at once.
  struct TStatusPanel {
    struct TTextoMng {
      TStatusPanel* p;
      TTextoMng& operator=(const DString& t);
      TTextoMng& operator=(const char* t) { return *this = DString(t); }
    };
    TStatusBar* barra = nullptr;
    int indice = 0;
    TTextoMng Text{this};
  };
  class TPanelsMng {
   public:
    explicit TPanelsMng(TStatusBar* b) : b(b) {}
    TStatusPanel* operator[](int i);

   private:
    TStatusBar* b;
  };
  class TSimpleTextMng {
   public:
    explicit TSimpleTextMng(TStatusBar* b) : b(b) {}
    TSimpleTextMng& operator=(const DString& t);

   private:
    TStatusBar* b;
  };

  TStatusBar();
  ~TStatusBar() override;
  void* Creat(TControl* parent) override;
  // Shows a text in field i, growing the bar to have it.
  void Texto_Campo(int i, const DString& t);

  TPanelsMng Panels{this};
  TSimpleTextMng SimpleText{this};
  TOnEventMng OnDblClick{this, evOnDblClick};
  TOnEventMng OnResize{this, evOnResize};
  TOnEventMng OnContextPopup{this, evOnContextPopup};
};

class TTrackBar : public wxSlider, public TControl {
 public:
  TTrackBar();
  ~TTrackBar() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  void OnChangeW(wxScrollEvent&) { DoEvent(evOnChange); }

  int Max = 100;
  TOnEventMng OnChange{this, evOnChange};

 private:
  bool conectado = false;
};

class TScrollBar : public wxScrollBar, public TControl {
 public:
  TScrollBar();
  ~TScrollBar() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  bool AcceptsFocus() const override { return false; }
  void OnChange(wxScrollEvent&) { DoEvent(evOnChange); }

 private:
  bool conectado = false;
};

// The mixin first, then the gauge: it runs from 0 to 33 until code sets its range.
class TProgressBar : public TControl, public wxGauge {
 public:
  TProgressBar();
  ~TProgressBar() override;
  void* Creat(TControl* parent) override;
};

// The standard controls join the control factory.
void Registra_Controles_Estandar();
