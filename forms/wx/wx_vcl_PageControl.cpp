/*
 * Wraps the toolkit's notebook so that a form gets OnChanging and OnChange both when the user
 * picks a tab and when code sets the page. The toolkit's page events are bound only when the form
 * asks for them, and the flags recording that also decide whether changes from code reach the
 * form. Sheets store no page number: it is looked up by window pointer at each use, so it stays
 * right as pages come and go.
 */
#include "forms/wx/wx_vcl_PageControl.h"

// ---- TPageControl ----

TPageControl::TPageControl() : wxNotebook(), TControl(this) { Bind(wxEVT_SIZE, &TPageControl::OnSizeW, this); }

TPageControl::~TPageControl() {
  // The form is already half gone: taking the pages out must not reach its handlers.
  if (cambioConectado) Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TPageControl::OnChangeW, this);
  if (cambiandoConectado) Unbind(wxEVT_NOTEBOOK_PAGE_CHANGING, &TPageControl::OnChangingW, this);
  cambioConectado = cambiandoConectado = false;
  // The sheets are this control's children and go with it; the notebook must not keep them.
  while (GetPageCount() > 0) wxNotebook::RemovePage(GetPageCount() - 1);
}

void* TPageControl::Creat(TControl* parent) {
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  const int id = GetID();
  wxNotebook::Create(parent ? parent->window : nullptr, id, r.GetPosition(), r.GetSize(), 0, "notebook");
  return static_cast<TPageControl*>(this);
}

bool TPageControl::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnChange) {
    // The flag keeps a repeated request from binding twice, which would run the form's handler
    // twice per change.
    if (!cambioConectado) Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TPageControl::OnChangeW, this);
    cambioConectado = true;
    return true;
  }
  if (k == evOnChanging) {
    if (!cambiandoConectado) Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &TPageControl::OnChangingW, this);
    cambiandoConectado = true;
    return true;
  }
  return TControl::CreaEvento_WX(k);
}

void TPageControl::OnChangeW(wxBookCtrlEvent& e) {
  e.Skip();
  DoEvent(evOnChange);
}

void TPageControl::OnChangingW(wxBookCtrlEvent& e) {
  TwxvclEventParams p;
  // Starts as true, so a form handler that leaves it alone lets the change through.
  p.allow = true;
  DoEvent(evOnChanging, nullptr, &p);
  if (!p.allow) e.Veto();
}

void TPageControl::OnSizeW(wxSizeEvent& e) {
  e.Skip();  // the notebook still resizes its pages
  TTabSheet* s = ActivePage;
  // Only the selected page is laid out here; the others do it in their own size handler.
  if (s && s->form) s->RelayoutVCL();
}

void TPageControl::SetActivePageIndex(int i) {
  // Also drops the -1 of a failed page lookup, and reselecting the current page fires nothing.
  if (i < 0 || i >= (int)GetPageCount() || i == GetSelection()) return;
  // The toolkit's own change from code does not honour a veto: the form is asked here and
  // the page changes without the toolkit's notifications.
  if (cambiandoConectado) {
    TwxvclEventParams p;
    p.allow = true;
    DoEvent(evOnChanging, nullptr, &p);
    if (!p.allow) return;
  }
  ChangeSelection(i);
  // ChangeSelection sends no page events, so OnChange is fired by hand.
  if (cambioConectado) DoEvent(evOnChange);
}

int TPageControl::GetPageIndex(const TTabSheet* sheet) const {
  if (!sheet) return -1;
  for (size_t i = 0; i < GetPageCount(); i++)
    if (GetPage(i) == static_cast<const wxWindow*>(sheet)) return (int)i;
  return -1;
}

int TPageControl::RemovePage(TTabSheet* sheet) {
  const int i = GetPageIndex(sheet);
  if (i < 0) return i;
  // The selection moves left first, through the form's events: taking out selected page 2 makes
  // page 1 active. Page 0 has no left neighbour and skips this.
  if (i == GetSelection() && i > 0) SetActivePageIndex(i - 1);
  InvalidateBestSize();
  wxNotebook::RemovePage(i);
  return i;
}

TPageControl::TwxvclActivePage::operator TTabSheet*() const {
  const int i = pc->GetSelection();
  return i < 0 ? nullptr : pc->Pages[i];
}

TPageControl::TwxvclActivePage& TPageControl::TwxvclActivePage::operator=(TTabSheet* s) {
  // A null or foreign sheet looks up as -1, which leaves the selection as it is.
  pc->SetActivePageIndex(pc->GetPageIndex(s));
  return *this;
}

TTabSheet* TPageControl::TPagesMng::operator[](int i) const {
  if (i < 0 || i >= (int)pc->GetPageCount()) return nullptr;
  return dynamic_cast<TTabSheet*>(pc->GetPage(i));
}

// ---- TTabSheet ----

TTabSheet::TTabSheet() : wxWindow(), TwxVCLsize(this) { Bind(wxEVT_SIZE, &TTabSheet::OnSizeW, this); }

TTabSheet::~TTabSheet() {
  // A sheet destroyed while still a page leaves its notebook first.
  if (TPageControl* pc = Get_PageControl()) {
    const int i = pc->GetPageIndex(this);
    // The qualified call skips this class's RemovePage, which could change the selection and call
    // the form's handlers during destruction.
    if (i >= 0) pc->wxNotebook::RemovePage(i);
  }
}

void* TTabSheet::Creat(TControl* parent) {
  auto* pc = dynamic_cast<TPageControl*>(parent);
  // Layouts nest tab sheets directly in page controls; anything else makes no page.
  if (!pc) {
    window = nullptr;
    return nullptr;
  }
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  wxWindow::Create(pc, GetID(), r.GetPosition(), r.GetSize(), 0, "panel");
  pc->AddPage(this, wxString(dfm.Name), false);
  return static_cast<TTabSheet*>(this);
}

TPageControl* TTabSheet::Get_PageControl() const { return dynamic_cast<TPageControl*>(GetParent()); }

void TTabSheet::SetCaption(const char* t) {
  // Stored before the page lookup, so a sheet with no page still keeps its caption.
  dfm.Caption = t;
  TPageControl* pc = Get_PageControl();
  if (!pc) return;
  const int i = pc->GetPageIndex(this);
  if (i >= 0) pc->SetPageText(i, wxString(DString(t)));
}

void TTabSheet::OnSizeW(wxSizeEvent& e) {
  e.Skip();
  if (form) RelayoutVCL();
}

TTabSheet::TPageControlMng& TTabSheet::TPageControlMng::operator=(TPageControl* pc) {
  // A sheet attaches once: with a parent already set, the assignment does nothing.
  if (!pc || s->GetParent()) return *this;
  s->wxWindow::Create(pc, TControl::GetID(), wxDefaultPosition, wxDefaultSize, 0, "panel");
  pc->AddPage(s, "!!!!", false);
  s->form = pc->form;
  if (s->form)
    s->form->AddDynamicControl(pc, s);
  else {
    // With no form to register the sheet, it is linked to the page control directly.
    s->parent = pc;
    pc->items_Anyade(*s);
  }
  return *this;
}

void Registra_PageControl_VCL() {
  Registra_Clase_VCL("TPageControl", Crea_Control_VCL<TPageControl>);
  Registra_Clase_VCL("TTabSheet", Crea_Control_VCL<TTabSheet>);
}
