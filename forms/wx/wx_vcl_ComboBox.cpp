/*
 * Wraps four wxWidgets list controls so that layouts can create them by class name and the program
 * can reach their strings through one adaptor, Items. Creat reads position and options from dfm
 * and makes the window, so whatever shapes the window, such as the combo's Style, must be set
 * before it. CreaEvento_WX then binds a toolkit event when an event kind is first asked for, and
 * the bound handler passes it on to DoEvent. The combo can also hand the painting of its items to
 * a program handler, through Canvas.
 */
#include "forms/wx/wx_vcl_ComboBox.h"

#include <wx/textctrl.h>

#include "forms/wx/wx_vcl_PaintBox.h"

namespace {
wxWindow* Ventana_Padre(TControl* parent) { return parent ? parent->window : nullptr; }
wxRect Rect_Pixeles(const TDataDFM& d, TControl* parent) { return TRectwxDlg(d, parent).Rect(); }
}  // namespace

// ---- TComboBox ----

long TComboBox::TStyleMng::wxSyle() const {
  // wxODCB_STD_CONTROL_PAINT keeps the closed part of the combo painted by the toolkit. Style 2
  // goes without it, so OnDrawItem is called for the closed part as well as for the rows of the
  // popup.
  switch (valor) {
    case 0: return wxCB_DROPDOWN | wxODCB_STD_CONTROL_PAINT;
    case 2: return wxCB_READONLY;
    default: return wxCB_READONLY | wxODCB_STD_CONTROL_PAINT;
  }
}

TComboBox::TComboBox()
    : wxOwnerDrawnComboBox(), TControl(this), Canvas(new TCanvas), Items(new TwxvclItemsC(this, this)) {}

TComboBox::~TComboBox() {
  delete Canvas;
  Canvas = nullptr;
  delete Items;
  Items = nullptr;
}

bool TComboBox::CreaEvento_WX(eTipoEventos k) {
  switch (k) {
    case evOnChange:
      if (!cambioConectado) Bind(wxEVT_COMBOBOX, &TComboBox::OnChangeW, this);
      cambioConectado = true;
      return true;
    case evOnExit:
      // The focus lives in the combo's text part when it has one.
      if (!salidaConectada) {
        // OnKillFocusW skips its event, so a second binding would run the exit handler twice for
        // one loss of focus; the flag prevents that.
        Bind(wxEVT_KILL_FOCUS, &TComboBox::OnKillFocusW, this);
        // A read-only combo has no text control, and an editable one has it once the window is
        // made. Connect the exit event after Creat: the flag set below stops a later call from
        // reaching the text part.
        if (GetTextCtrl()) GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &TComboBox::OnKillFocusW, this);
      }
      salidaConectada = true;
      return true;
    case evOnDrawItem: return true;  // asked for at every item paint
    default: return TControl::CreaEvento_WX(k);
  }
}

void TComboBox::OnKillFocusW(wxFocusEvent& e) {
  // Skipping lets the toolkit go on with its own focus handling.
  e.Skip();
  DoOnExit(e);
}

void TComboBox::DoOnExit(wxFocusEvent& e) { TControl::DoOnExit(e); }

void* TComboBox::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  // The layout can force the editable style; with another text in EstiloCombo, Style keeps the
  // value it already had.
  if (dfm.EstiloCombo == "csDropDown") Style = 0;
  wxOwnerDrawnComboBox::Create(Ventana_Padre(parent), id, "", r.GetPosition(), r.GetSize(), wxArrayString(),
                               Style.wxSyle(), wxDefaultValidator, "comboBox");
  return this;
}

void TComboBox::SetFocus() { wxOwnerDrawnComboBox::SetFocus(); }

void TComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  auto* yo = const_cast<TComboBox*>(this);
  TwxvclEvent* e = yo->dfm.BuscaEvento(evOnDrawItem);
  // The program paints when it has a handler, the style is 2 and there is a real item. A negative
  // item is the closed combo with nothing selected, which no handler could look up in the list.
  if (!e || e->funcion.Vacio() || (int)Style != 2 || item < 0) {
    wxOwnerDrawnComboBox::OnDrawItem(dc, rect, item, flags);
    return;
  }
  TwxvclEventParams p;
  p.X = p.Y = -1;
  p.index = item;
  // The rectangle is given by its corners: x 10 and width 100 give a right edge of 110, one past
  // the last pixel.
  p.rect = TRectIG(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
  p.selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
  // The handler draws on Canvas, which is tied to dc just between Start and End. If Start fails
  // the event is not sent and End is not called.
  if (!yo->Canvas->Start(dc, true, &rect)) return;
  yo->DoEvent(evOnDrawItem, nullptr, &p);
  yo->Canvas->End();
}

wxCoord TComboBox::OnMeasureItem(size_t item) const {
  return ItemHeight > 0 ? ItemHeight : wxOwnerDrawnComboBox::OnMeasureItem(item);
}

wxCoord TComboBox::OnMeasureItemWidth(size_t) const { return GetSize().x; }

void TComboBox::Inicio_Lote() { Items->BeginUpdate(); }
void TComboBox::Fin_Lote() { Items->EndUpdate(); }
void TComboBox::Vacia_Lista() { Items->Clear(); }
void TComboBox::Anyade_Texto(const char* texto) { Items->Add(DString(texto)); }
int TComboBox::Numero_Textos() { return Items->GetCount(); }
DString TComboBox::Texto_Item(int i) {
  // An index outside the list answers an empty string, so callers may pass the -1 of an empty
  // selection.
  if (i < 0 || i >= Items->GetCount()) return DString("");
  return Items->GetString(i);
}
int TComboBox::Indice_Seleccionado() { return GetSelection(); }
void TComboBox::Selecciona(int i) {
  // -1 is accepted and clears the selection; other indexes outside the list leave it as it was.
  if (i >= -1 && i < (int)GetCount()) SetSelection(i);
}

// ---- TListBox, TCheckListBox ----

TListBox::TListBox() : wxListBox(), TControl(this), Items(new TwxvclItemsL(this, this)) {}

TListBox::~TListBox() {
  // The body runs before the wxListBox destructor, so the adaptor goes while the window it was
  // built on still exists.
  delete Items;
  Items = nullptr;
}

bool TListBox::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnClick) {
    if (!clickConectado) Bind(wxEVT_LISTBOX, &TListBox::OnClickW, this);
    clickConectado = true;
    return true;
  }
  if (k == evOnDblClick) {
    if (!dobleConectado) Bind(wxEVT_LISTBOX_DCLICK, &TListBox::OnDblClickW, this);
    dobleConectado = true;
    return true;
  }
  return TControl::CreaEvento_WX(k);
}

void* TListBox::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  // A layout's MultiSelect takes ranges and single additions as the user expects.
  wxListBox::Create(Ventana_Padre(parent), id, r.GetPosition(), r.GetSize(), 0, nullptr,
                    dfm.MultiSelect ? wxLB_EXTENDED : 0, wxDefaultValidator, "listBox");
  return this;
}

TCheckListBox::TCheckListBox() : wxCheckListBox(), TControl(this), Items(new TwxvclItemsL(this, this)) {}

TCheckListBox::~TCheckListBox() {
  delete Items;
  Items = nullptr;
}

bool TCheckListBox::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  // Only a change of a check mark counts as a click.
  if (!conectado) Bind(wxEVT_CHECKLISTBOX, &TCheckListBox::OnClickW, this);
  conectado = true;
  return true;
}

void* TCheckListBox::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  wxCheckListBox::Create(Ventana_Padre(parent), id, r.GetPosition(), r.GetSize(), 0, nullptr, 0,
                         wxDefaultValidator, "listBox");
  return this;
}

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup() : wxRadioBox(), TControl(this), Items(new TwxvclItemsR(this, this)) {}

TRadioGroup::~TRadioGroup() {
  delete Items;
  Items = nullptr;
}

bool TRadioGroup::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  if (!conectado) Bind(wxEVT_RADIOBOX, &TRadioGroup::OnClickW, this);
  conectado = true;
  return true;
}

void* TRadioGroup::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  // Long placeholder labels give the buttons room for the texts a dialog puts later.
  const wxString etiquetas[2] = {"option 1---------------------------Z", "option 2---------------------------Z"};
  // The number of buttons is fixed at creation, so later changes to the labels have these two to
  // work with.
  wxRadioBox::Create(Ventana_Padre(parent), id, static_cast<wxString>(dfm.Caption), r.GetPosition(), r.GetSize(), 2,
                     etiquetas, 0, wxRA_SPECIFY_ROWS, wxDefaultValidator, "radioBox");
  return this;
}

// ---- Factory ----

void Registra_Controles_Listas() {
  // The string is the key under which the factory finds the class, so it must match the class name
  // written in the layouts.
  Registra_Clase_VCL("TComboBox", Crea_Control_VCL<TComboBox>);
  Registra_Clase_VCL("TListBox", Crea_Control_VCL<TListBox>);
  Registra_Clase_VCL("TCheckListBox", Crea_Control_VCL<TCheckListBox>);
  Registra_Clase_VCL("TRadioGroup", Crea_Control_VCL<TRadioGroup>);
}
