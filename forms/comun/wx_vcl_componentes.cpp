/*
 * Builds from layout data the popup menus, timers, image lists, hot keys and tool bars, and enters
 * their classes in the control factory so that a layout can name them. A popup menu fills itself
 * from its child items on each showing, keeps the choice in elegido while the toolkit is busy, and
 * fires the handlers once it is empty again. A tool button inside a bar is handed to the toolkit's
 * bar, so TToolBar takes it out of its children before it dies.
 */
#include "forms/comun/wx_vcl_componentes.h"

#include <wx/window.h>

#include <vector>

// ---- Popup menu ----

void* TMenuItem::Creat(TControl*) {
  caption = dfm.Caption;
  Visible = dfm.Visible;
  return this;
}

void TPopupMenu::Popup(int x, int y) {
  wxWindow* w = ventana;
  if (!w) {
    w = form ? form->formWindow : nullptr;
    if (!w) return;
    const wxPoint c = w->ScreenToClient(wxPoint(x, y));
    x = c.x;
    y = c.y;
  }
  // Captions, checks and visibility are read now: changes since the last popup show.
  std::vector<wxMenuItem*> hechos;
  int id = kPrimerId;
  for (int i = 0; i < children.Numero(); i++) {
    auto* item = dynamic_cast<TMenuItem*>(&children[i]);
    if (!item) continue;
    // An item left out of this showing must not keep an id from an earlier one, or Dispara would
    // fire it too.
    item->menuId = -1;
    if (!item->Visible) continue;
    if (item->caption == "-") {
      hechos.push_back(AppendSeparator());
      continue;
    }
    // Ids run without gaps over the visible entries that are not separators: with A, a separator
    // and B, A gets 113 and B 114.
    item->menuId = id++;
    auto* m = new wxMenuItem(this, item->menuId, static_cast<wxString>(item->caption), wxEmptyString,
                             item->Checked ? wxITEM_CHECK : wxITEM_NORMAL);
    Append(m);
    if (item->Checked) m->Check(true);
    if (!item->Enabled) m->Enable(false);
    hechos.push_back(m);
  }
  if (id > kPrimerId) Bind(wxEVT_MENU, &TPopupMenu::OnItemClick, this, kPrimerId, id - 1);
  ventana = w;
  elegido = -1;
  if (fn_Muestra) {
    const int id_muestra = fn_Muestra(*this, wxPoint(x, y));
    // An answer outside the ids given out counts as no choice.
    if (id_muestra >= kPrimerId && id_muestra < id) elegido = id_muestra;
  } else {
    w->PopupMenu(this, x, y);
  }
  if (id > kPrimerId) Unbind(wxEVT_MENU, &TPopupMenu::OnItemClick, this, kPrimerId, id - 1);
  // Empty again, separators too, so that the next popup shows exactly the items of then.
  for (wxMenuItem* m : hechos) Destroy(m);
  ventana = nullptr;
  // The chosen item fires once the toolkit is done with the menu: its handler may delete the
  // menu, or the form with it.
  const int id_elegido = elegido;
  elegido = -1;
  // This must stay the last statement: the object may be gone when it returns.
  if (id_elegido >= kPrimerId) Dispara(id_elegido);
}

void TPopupMenu::OnItemClick(wxCommandEvent& e) {
  // While the popup is up the choice is only noted; an event that comes at another time fires at
  // once.
  if (ventana)
    elegido = e.GetId();
  else
    Dispara(e.GetId());
}

void TPopupMenu::Dispara(int id) {
  // Handlers may change the items, or delete the menu: the ones to fire are found first.
  std::vector<TMenuItem*> elegidos;
  for (int i = 0; i < children.Numero(); i++) {
    auto* item = dynamic_cast<TMenuItem*>(&children[i]);
    if (item && item->menuId == id) elegidos.push_back(item);
  }
  // This copy of the shared flag outlives the menu, whose destructor sets it to false; the loop
  // then stops before it touches items that may have gone too.
  const std::shared_ptr<bool> sigue = vivo;
  for (TMenuItem* item : elegidos) {
    item->DoEvent(evOnClick);
    if (!*sigue) return;
  }
}

bool Muestra_PopupMenu_VCL(TControl* menu, wxWindow* ventana, const wxPoint& cliente) {
  auto* m = dynamic_cast<TPopupMenu*>(menu);
  // A menu already up is refused, since a second Popup would overwrite ventana and elegido.
  if (!m || !ventana || m->ventana) return false;
  m->ventana = ventana;
  m->Popup(cliente.x, cliente.y);
  return true;
}

// ---- Timer ----

TTimer::TEnabledMng& TTimer::TEnabledMng::operator=(bool v) {
  valor = v;
  // An interval of 0 or less becomes 1 ms. Changing Interval alone does not reach a running timer;
  // Enabled has to be assigned again.
  if (v)
    t->Start(t->Interval > 0 ? t->Interval : 1, wxTIMER_CONTINUOUS);
  else
    t->Stop();
  return *this;
}

TTimer::~TTimer() { Stop(); }

void* TTimer::Creat(TControl*) {
  // Interval goes first, because assigning Enabled starts the timer with it.
  Interval = dfm.Interval;
  Enabled = dfm.Enabled;
  return this;
}

// ---- Image list ----

TImageList::TImageList(int w, int h) : wxImageList(w, h, true, 1), TControl(nullptr), width(w), height(h) {}

void* TImageList::Creat(TControl*) {
  width = dfm.Width > 0 ? dfm.Width : 16;
  height = dfm.Height > 0 ? dfm.Height : 16;
  Create(width, height, true, 1);
  return this;
}

// ---- Tool bar and tool buttons ----

TToolButton::TDownMng& TToolButton::TDownMng::operator=(bool v) {
  // Without a toolkit button yet the value is dropped, and Down reads false.
  if (b->GetHandle()) b->SetValue(v);
  return *this;
}

TToolButton::TDownMng::operator bool() const { return b->GetHandle() && b->GetValue(); }

TToolButton::~TToolButton() = default;

bool TToolButton::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  // Bound once only; a second Bind would run OnClick twice for each click.
  if (!conectado) Bind(wxEVT_TOGGLEBUTTON, &TToolButton::OnToggle, this);
  conectado = true;
  return true;
}

void* TToolButton::Creat(TControl* parent) {
  auto* barra = dynamic_cast<TToolBar*>(parent);
  wxWindow* padre = parent ? parent->window : nullptr;
  const TRectwxDlg r(dfm, parent);
  // In a bar the position is the bar's to decide, so the layout's rectangle is left aside.
  const wxRect rect = barra ? wxRect(wxDefaultPosition, wxDefaultSize) : r.Rect();
  wxToggleButton::Create(padre, GetID(), static_cast<wxString>(dfm.Caption), rect.GetPosition(), rect.GetSize(),
                         wxBU_EXACTFIT, wxDefaultValidator, "toolButton");
  if (barra) {
    barra->AddControl(this);
    // Realize must follow AddControl: it is what makes the bar lay out the new tool.
    barra->Realize();
  }
  return this;
}

TToolBar::~TToolBar() {
  // The bar's tools own their buttons and destroy them with the bar: the buttons leave the
  // children, which a control would delete itself.
  for (int i = children.Numero() - 1; i >= 0; i--) {
    if (!children.Existe(i) || !dynamic_cast<TToolButton*>(&children[i])) continue;
    TControl* h = &children[i];
    children.EliminaP_sinDelete(h);
    h->parent = nullptr;
  }
}

void* TToolBar::Creat(TControl* parent) {
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  wxToolBar::Create(parent ? parent->window : nullptr, GetID(), r.GetPosition(), r.GetSize(),
                    wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, "toolBar");
  return this;
}

// ---- Factory ----

void Registra_Componentes_VCL() {
  Registra_Clase_VCL("TPopupMenu", Crea_Control_VCL<TPopupMenu>);
  Registra_Clase_VCL("TMenuItem", Crea_Control_VCL<TMenuItem>);
  Registra_Clase_VCL("TTimer", Crea_Control_VCL<TTimer>);
  Registra_Clase_VCL("TImageList", Crea_Control_VCL<TImageList>);
  Registra_Clase_VCL("THotKey", Crea_Control_VCL<THotKey>);
  Registra_Clase_VCL("TToolButton", Crea_Control_VCL<TToolButton>);
  Registra_Clase_VCL("TToolBar", Crea_Control_VCL<TToolBar>);
}
