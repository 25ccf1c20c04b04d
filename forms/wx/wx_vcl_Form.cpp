/*
 * Gives layouts their two kinds of host window: the dialog TForm and the embeddable panel TFrame.
 * Both constructors fill the control factory before a derived constructor calls Create_wx;
 * Crea_Ventana_wx then makes the toolkit window, and Tras_Crear_wx does what needs that window to
 * exist. Size changes lead to a relayout behind a guard against re-entry. ShowModal runs the modal
 * loop, or answers from a queue shared by all dialogs when it holds something.
 */
#include "forms/wx/wx_vcl_Form.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/textentry.h>
#include <wx/frame.h>
#include <wx/module.h>

#include <clocale>
#include <deque>
#include <utility>

#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
// list view, tree view, page control, string grid
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_PageControl.h"
#include "forms/wx/wx_vcl_StringGrid.h"
#include "forms/wx/wx_vcl_TreeView.h"
#include "forms/wx/wx_vcl_BitBtn.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_DateTimePicker.h"

namespace {

// One prepared answer for ShowModal; rellena may be empty, and then just the result counts.
struct TRespuestaModal {
  int resultado;
  std::function<void(TForm&)> rellena;
};

// First in, first out. Being a local static, the queue is built at its first use, whatever the
// order in which other statics start.
std::deque<TRespuestaModal>& ColaModal() {
  static std::deque<TRespuestaModal> c;
  return c;
}

// Runs once the toolkit has started (and GTK has set the locale from the environment).
class TModuloLocaleVCL : public wxModule {
 public:
  bool OnInit() override {
    Locale_Numerico_C();
    return true;
  }
  void OnExit() override {}

 private:
  wxDECLARE_DYNAMIC_CLASS(TModuloLocaleVCL);
};
// The toolkit finds the module through this class information and creates it at startup; no code
// here calls it.
wxIMPLEMENT_DYNAMIC_CLASS(TModuloLocaleVCL, wxModule);

}  // namespace

void Registra_Clases_VCL() {
  static bool hecho = false;
  // Each form and frame constructor comes through here; the flag is set before the registrations,
  // so even a nested call returns at once.
  if (hecho) return;
  hecho = true;
  // The control classes join here, one Registra_Clase_VCL line (or one registering call) each.
  // Paint boxes, standard controls and windowless components
  Registra_PaintBox_VCL();
  Registra_Controles_Estandar();
  Registra_Componentes_VCL();
  // List view, tree view, page control, string grid
  Registra_ListView_VCL();
  Registra_TreeView_VCL();
  Registra_PageControl_VCL();
  Registra_StringGrid_VCL();
  // List controls, bit buttons and date-time pickers
  Registra_Controles_Listas();
  Registra_BitBtn_VCL();
  Registra_DateTimePicker_VCL();
}

// Under a locale with a decimal comma, strtod would read "1.5" as 1, stopping at the point. The
// setting holds for the whole process; the other locale categories stay as they are.
void Locale_Numerico_C() { std::setlocale(LC_NUMERIC, "C"); }

// ---------------------------------------------------------------------------------------
// TForm

TForm::TForm(TControl*) : wxDialog(), TwxVCLform(this) {
  Registra_Clases_VCL();
  Bind(wxEVT_SIZE, &TForm::OnSize, this);
  Bind(wxEVT_CHAR_HOOK, &TForm::OnCharHook, this);
}

namespace {
// The button of the layout that answers the result, shown and enabled; null when none.
wxButton* Boton_Resultado_Form(TControl& c, int resultado) {
  // Searches depth first in child order, testing a child before its own children, so the first
  // match wins when several buttons give the same result.
  for (int i = 0; i < c.children.Numero(); i++) {
    if (!c.children.Existe(i)) continue;
    TControl& h = c.children[i];
    if (auto* b = dynamic_cast<wxButton*>(&h))
      if (h.dfm.ModalResult == resultado && b->IsShown() && b->IsEnabled()) return b;
    if (wxButton* b = Boton_Resultado_Form(h, resultado)) return b;
  }
  return nullptr;
}
}  // namespace

void TForm::OnCharHook(wxKeyEvent& e) {
  // Escape closes the dialog as its Cancel button, or as its close box when it has none; an
  // in-place editor of a list or a grid (no control of the layout) takes it first.
  wxWindow* foco = wxWindow::FindFocus();
  if (e.GetKeyCode() != WXK_ESCAPE || !IsModal() || (dynamic_cast<wxTextEntry*>(foco) && !dynamic_cast<TControl*>(foco))) {
    e.Skip();
    return;
  }
  if (wxButton* b = Boton_Resultado_Form(*this, 2)) {
    // Sends the button the event of a real click, so its usual handler runs and decides what
    // happens.
    wxCommandEvent c(wxEVT_BUTTON, b->GetId());
    c.SetEventObject(b);
    b->ProcessWindowEvent(c);
    return;
  }
  // Set before Close, so the close handlers already see 2. Close(false) lets OnClose veto, and the
  // dialog then stays open.
  ModalResult = 2;
  Close(false);
}

TForm::~TForm() = default;

TForm::TClientSizeMng& TForm::TClientSizeMng::operator=(int v) {
  // Both sizes are read and one is replaced: ClientWidth = 300 on a 200 by 150 area gives 300 by
  // 150.
  wxSize s = w->GetClientSize();
  if (kind == 0) s.x = v;
  else s.y = v;
  w->SetClientSize(s);
  return *this;
}

TForm::TClientSizeMng::operator int() const {
  wxSize s = w->GetClientSize();
  return kind == 0 ? s.x : s.y;
}

bool TForm::Crea_Ventana_wx(wxWindow* parentWindow) {
  // Without a given parent the application's top window takes its place; with no application
  // object the dialog has no parent.
  wxWindow* padre = parentWindow ? parentWindow : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  long estilo = dfm.BorderStyle != 0
                    ? (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP | wxFRAME_FLOAT_ON_PARENT)
                    : (wxBORDER_NONE | wxSTAY_ON_TOP);
  return wxDialog::Create(padre, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, estilo, "dialog");
}

void TForm::Tras_Crear_wx(wxWindow* parentWindow) {
  if (!parentWindow) CentreOnParent(wxBOTH);
  // Every window has a title: the layout's caption until the dialog names itself.
  if (GetTitle().empty() && dfm.Caption.strlen()) SetTitle(wxString::FromUTF8(DString(dfm.Caption).Elimina_Umpersand().c_str()));
}

int TForm::ShowModal() {
  // A form whose window was not made answers its current result, without events and without using
  // up a queued answer.
  if (!created) return ModalResult;
  TwxvclEventParams p;
  DoEvent(evOnActivate, nullptr, &p);
  auto& cola = ColaModal();
  if (!cola.empty()) {
    // The answer leaves the queue before its hook runs, so a hook that opens another dialog gets
    // the next one. The result is stored after the hook and replaces one the hook may have set.
    TRespuestaModal r = std::move(cola.front());
    cola.pop_front();
    if (r.rellena) r.rellena(*this);
    ModalResult = r.resultado;
    return ModalResult;
  }
  wxDialog::ShowModal();
  return ModalResult;
}

void TForm::OnClose(wxCloseEvent& e) {
  TwxvclEventParams p;
  // Closing is allowed unless a handler says otherwise: without a query handler evOnClose follows
  // at once, and a handler that clears allow stops it.
  p.allow = true;
  bool corrio = DoEvent(evOnCloseQuery, nullptr, &p);
  if (!corrio || p.allow) {
    DoEvent(evOnClose, nullptr, &p);
    e.Skip();  // the dialog's own close ends a modal loop
  } else if (e.CanVeto()) {
    e.Veto();
  }
}

void TForm::OnSize(wxSizeEvent& e) {
  e.Skip();
  // Laying out can change sizes and bring a new size event while the first is still being handled;
  // the guard cuts that recursion.
  if (relayoutGuard) return;
  relayoutGuard = true;
  RelayoutVCL();
  relayoutGuard = false;
}

bool TForm::CreaEvento_WX(eTipoEventos k) {
  switch (k) {
    case evOnActivate:
    case evOnCreate:
    case evOnResize: return true;
    case evOnClose:
    case evOnCloseQuery:
      // Two event kinds share OnClose, which skips its event, so binding it twice would ask the
      // query twice for one close. Unbinding first leaves one binding, and does nothing when there
      // was none.
      Unbind(wxEVT_CLOSE_WINDOW, &TForm::OnClose, this);
      Bind(wxEVT_CLOSE_WINDOW, &TForm::OnClose, this);
      return true;
    default: return TControl::CreaEvento_WX(k);
  }
}

void TForm::Encola_Resultado_Modal(int resultado, std::function<void(TForm&)> rellena) {
  ColaModal().push_back({resultado, std::move(rellena)});
}

int TForm::Resultados_Modales_Pendientes() { return (int)ColaModal().size(); }

void TForm::Vacia_Resultados_Modales() { ColaModal().clear(); }

// ---------------------------------------------------------------------------------------
// TFrame

TFrame::TFrame(TControl*) : wxPanel(), TwxVCLform(this) {
  Registra_Clases_VCL();
  Bind(wxEVT_SIZE, &TFrame::OnSize, this);
}

TFrame::~TFrame() = default;

bool TFrame::Crea_Ventana_wx(wxWindow* parentWindow) {
  // Unlike a dialog, a panel cannot stand without a parent window.
  if (!parentWindow) return false;
  if (!wxPanel::Create(parentWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                       "panel"))
    return false;
  SetSize(0, 0, 200, 200);
  return true;
}

void TFrame::Tras_Crear_wx(wxWindow* parentWindow) {
  // A plain toolkit window as host is no TControl, and the frame then stays outside any layout.
  auto* c = dynamic_cast<TControl*>(parentWindow);
  if (!c) return;
  if (c->form) {
    // The frame joins its host and gets its parent before the form lays itself out, so that pass
    // can already count it in.
    c->items_Anyade(*this);
    parent = c;
    c->form->RelayoutVCL();
  }
  c->RelayoutVCL();
}

void TFrame::Create_wx(TControl* padre) {
  if (!padre) return;
  TwxVCLform::Create_wx(padre->window, true, nullptr);
  Raise();
}

void* TFrame::Creat(TControl* padre) {
  Create_wx(padre);
  return static_cast<TFrame*>(this);
}

bool TFrame::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnResize) return true;
  return TControl::CreaEvento_WX(k);
}

void TFrame::OnSize(wxSizeEvent& e) {
  e.Skip();
  if (relayoutGuard) return;
  relayoutGuard = true;
  wxSize s = GetClientSize();
  // The new size is stored before the event, so a handler can read it, and the children are laid
  // out after the handler has run.
  ultimoAncho = s.x;
  ultimoAlto = s.y;
  DoEvent(evOnResize);
  RelayoutVCL(GetClientRect());
  relayoutGuard = false;
}

void TFrame::InitWithData(TwxVCLform& f, int index) {
  if (index < 0 || index >= f.controls.Numero()) return;
  TwxVCLform::TvclControl& rec = f.controls[index];
  if (!rec.frameData) return;
  TDataDFM& d = *rec.frameData;
  SetSize(d.Left, d.Top, d.Width, d.Height);
  dfm << d;
  // Records after the frame's own with a deeper Level belong to it. With levels 1, 2, 3, 2, 1 and
  // index at the first, the next three are taken and the last 1 ends the loop.
  for (int i = index + 1; i < f.controls.Numero() && f.controls[i].Level > rec.Level; i++) {
    TwxVCLform::TvclControl& o = f.controls[i];
    if (!o.frameData) continue;
    SetControlInherited(*o.frameData);
    delete o.frameData;
    o.frameData = nullptr;
  }
  // The frame consumes the records' data: it is freed and set to null, so a second call for the
  // same index returns early. Events are linked last, once the overrides are in.
  delete rec.frameData;
  rec.frameData = nullptr;
  Link_Events();
}

void TFrame::SetControlInherited(TDataDFM& o) {
  for (int i = 0; i < controls.Numero(); i++) {
    TvclControl& r = controls[i];
    // The first control with the same name takes the event overrides, not the other properties;
    // the frame itself is passed over, and a name not found is ignored.
    if (r.control && r.control != this && r.Name == o.Name.c_str()) {
      r.control->dfm.ImportaEventos(o);
      return;
    }
  }
}
