/*
 * Builds toolkit widgets from layout records and passes their events on to the control mixin. A
 * control is made in two steps: the constructor leaves an empty widget, and Creat later reads dfm,
 * converts the rectangle and creates the window. CreaEvento_WX connects toolkit events on request,
 * with a flag per control against connecting twice, and hands the kinds it does not treat to
 * TControl. Panels also listen to their own size and lay out their children inside the area
 * AplyPadding leaves. A button ends in Termina_Form_Con, which stores the result in the top form
 * before closing it.
 */
#include "forms/wx/wx_vcl_StdCtrls.h"

#include <wx/dcclient.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "forms/wx/wx_PaintBox.h"

namespace {
wxWindow* Ventana_Padre(TControl* parent) { return parent ? parent->window : nullptr; }

// The layout rectangle in pixels for the parent.
wxRect Rect_Pixeles(const TDataDFM& d, TControl* parent) { return TRectwxDlg(d, parent).Rect(); }

// A layout made for smaller controls (13 pixels for a check box, a caption measured in a
// narrower font) gives the toolkit less room than the control's own least size: it reports that
// on every layout and cuts the caption. The control grows to that size about the same centre,
// and to the right as far as its parent reaches.
void Alto_Minimo_Gtk(wxWindow* w) {
  // For example, a box at (10, 20) of 60x13 with a best size of 120x21, in a parent 100 wide, has
  // 90 pixels to the parent's edge: it becomes 90x21 at y 16.
  const wxSize b = w->GetBestSize();
  wxRect r = w->GetRect();
  const int hasta = w->GetParent() ? w->GetParent()->GetClientSize().x - r.x : b.x;
  // Neither side ever shrinks. The inner max keeps the width from collapsing when the control
  // starts at or beyond the parent's right edge, where hasta is small or negative.
  const int alto = std::max(r.height, b.y), ancho = std::max(r.width, std::min(b.x, std::max(hasta, b.y)));
  if (alto == r.height && ancho == r.width) return;
  r.y -= (alto - r.height) / 2;
  r.height = alto;
  r.width = ancho;
  w->SetSize(r);
}

// The lowest byte is red, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
wxColour Colour(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The raised look: light at the left and top, grey at the right and bottom.
void DrawRectBorder_Raised(IDC& dc, const TRectIG& r) {
  dc.SetPen(TColorIG(0xFFFFFF), 1, 0);
  dc.MoveTo(r.left, r.bottom);
  dc.LineTo(r.left, r.top);
  dc.LineTo(r.right, r.top);
  // The path goes on from the top right corner after the change of pen, so the grey half ends
  // where the light half began.
  dc.SetPen(TColorIG(0xA0A0A0), 1, 0);
  dc.LineTo(r.right, r.bottom);
  dc.LineTo(r.left, r.bottom);
}

// The window's background colour as the fill of its own painting.
TColorIG Fondo(wxWindow* w) {
  // Packs the bytes in the order Colour unpacks them, red lowest.
  const wxColour c = w->GetBackgroundColour();
  return TColorIG((uint32_t)c.Red() | (uint32_t)c.Green() << 8 | (uint32_t)c.Blue() << 16);
}
}  // namespace

// ---- TLabel ----

TLabel::TLabel() : wxStaticText(), TControl(this), Font(new TFontLabel) {}
TLabel::~TLabel() { delete Font; }

bool TLabel::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnClick) return TControl::CreaEvento_WX(evOnMouseUp);
  return TControl::CreaEvento_WX(k);
}

void* TLabel::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  // 1 is right and 2 is centred; any other value keeps the toolkit's left alignment.
  long estilo = 0;
  if (dfm.Alignment == 1) estilo |= wxALIGN_RIGHT;
  if (dfm.Alignment == 2) estilo |= wxALIGN_CENTRE_HORIZONTAL;
  // Only a left-aligned label without wrapping fits itself to its text.
  if (dfm.Alignment == 1 || dfm.Alignment == 2 || dfm.WordWrap) estilo |= wxST_NO_AUTORESIZE;
  wxStaticText::Create(Ventana_Padre(parent), id, static_cast<wxString>(dfm.Caption), r.GetPosition(), r.GetSize(),
                       estilo, "staticText");
  // A window given a size keeps it as its minimum: the label that fits its text does so now.
  if (!(estilo & wxST_NO_AUTORESIZE)) {
    // The order matters: first the old minimum is lifted, then the cached best size is dropped,
    // and only then is the text measured afresh.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
    SetSize(GetBestSize());
  }
  // -1 stands for no colour in the layout and leaves the toolkit's own.
  if (dfm.FontColor != -1) SetForegroundColour(Colour((uint32_t)dfm.FontColor));
  // Underlined returns a changed copy, so the font has to be set again on the label.
  if (dfm.FontStyle == 3) SetFont(GetFont().Underlined());
  if (dfm.Cursor != 0) Cursor = dfm.Cursor;
  return this;
}

// ---- TEdit and its kin ----

TEdit::TSelMng& TEdit::TSelMng::operator=(int v) {
  // Both bounds are kept in the edit, so each assignment applies the pair. SelStart = 3 selects
  // from 3 to 3, then SelLength = 4 selects 3 to 7; a later SelStart = 10 keeps the length and
  // selects 10 to 14.
  if (kind == 0)
    e->selStart = v;
  else
    e->selLength = v;
  e->SetSelection(e->selStart, e->selStart + e->selLength);
  return *this;
}

TEdit::TEdit() : wxTextCtrl(), TControl(this) {}
TEdit::~TEdit() = default;
TMemo::~TMemo() = default;
TRichEdit::~TRichEdit() = default;

bool TEdit::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnChange) {
    // Bind adds an entry at each call and replaces none, hence the flag.
    if (!cambioConectado) Bind(wxEVT_TEXT, &TEdit::OnChange, this);
    cambioConectado = true;
    return true;
  }
  if (k == evOnSelectionChange) return true;
  return TControl::CreaEvento_WX(k);
}

// Serves the memo and the rich edit too: they differ only in what Estilo and TamanyoMinimo answer.
void* TEdit::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  wxTextCtrl::Create(Ventana_Padre(parent), id, static_cast<wxString>(dfm.Text), r.GetPosition(), r.GetSize(),
                     Estilo(), wxDefaultValidator, "text");
  // Replaces the minimum taken from the layout size, so that the edit can later be made smaller
  // than it was designed.
  if (TamanyoMinimo()) SetMinSize(wxSize(10, 10));
  return this;
}

TLabeledEdit::TLabeledEdit() : EditLabel(new TLabel) {}

// The label's window is a child of the edit's parent, not of the edit, so the end of the edit's
// window alone would leave it standing.
TLabeledEdit::~TLabeledEdit() {
  // The label is the edit's: it goes first.
  delete EditLabel;
  EditLabel = nullptr;
}

void* TLabeledEdit::Creat(TControl* parent) {
  TEdit::Creat(parent);
  // Read back from the finished widget, so the offset of 20 is in pixels: an edit at y 50 has its
  // label at y 30, with the same width and height.
  const wxRect r = GetRect();
  // Calls the toolkit's Create directly, past TLabel::Creat, so the label's own layout record and
  // alignment styles play no part.
  EditLabel->wxStaticText::Create(Ventana_Padre(parent), wxID_ANY, static_cast<wxString>(dfm.Caption),
                                  wxPoint(r.x, r.y - 20), r.GetSize(), 0, "staticText");
  return this;
}

// ---- TButton ----

TButton::TButton() : wxButton(), TControl(this) {}
TButton::~TButton() = default;

// Creat itself asks for evOnClick, so a later request finds the flag set and adds no second
// connection.
bool TButton::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  if (!clickConectado) Bind(wxEVT_BUTTON, &TButton::OnClickW, this);
  clickConectado = true;
  return true;
}

void* TButton::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  wxButton::Create(Ventana_Padre(parent), id, static_cast<wxString>(dfm.Caption), r.GetPosition(), r.GetSize(), 0,
                   wxDefaultValidator, "button");
  // The modal result works without any handler.
  CreaEvento_WX(evOnClick);
  return this;
}

void TButton::OnClickW(wxCommandEvent&) {
  // The handler runs first because it may change ModalResult, which is read only afterwards:
  // setting it to 0 there keeps the form open.
  DoEvent(evOnClick);
  Termina_Form_Con(form, ModalResult);
}

// ---- TCheckBox, TRadioButton ----

TCheckBox::TCheckBox() : wxCheckBox(), TControl(this) {}
TCheckBox::~TCheckBox() = default;

bool TCheckBox::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  // The toolkit sends this event after the box has changed, so the handler already reads the new
  // state in Checked.
  if (!conectado) Bind(wxEVT_CHECKBOX, &TCheckBox::OnClick, this);
  conectado = true;
  return true;
}

void* TCheckBox::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  wxCheckBox::Create(Ventana_Padre(parent), id, static_cast<wxString>(dfm.Caption), r.GetPosition(), r.GetSize(), 0,
                     wxDefaultValidator, "check");
  // The best size depends on the caption, so this has to wait until the widget exists.
  Alto_Minimo_Gtk(this);
  return this;
}

TRadioButton::TRadioButton() : wxRadioButton(), TControl(this) {}
TRadioButton::~TRadioButton() = default;

bool TRadioButton::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  if (!conectado) Bind(wxEVT_RADIOBUTTON, &TRadioButton::OnClick, this);
  conectado = true;
  return true;
}

void* TRadioButton::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  // Style 0 leaves out wxRB_GROUP, so the button joins the group of the radio buttons made before
  // it under the same parent.
  wxRadioButton::Create(Ventana_Padre(parent), id, static_cast<wxString>(dfm.Caption), r.GetPosition(),
                        r.GetSize(), 0, wxDefaultValidator, "radioButton");
  Alto_Minimo_Gtk(this);
  return this;
}

// ---- TPanel, TGroupBox, TSplitter ----

TPanel::TBevelMng& TPanel::TBevelMng::operator=(int v) {
  // Painting is connected at the first non-zero value. Going back to 0 leaves it connected, and
  // OnPaint then draws nothing. The starting value of 2 does not pass through here, so it connects
  // nothing by itself.
  valor = v;
  if (v) p->Conecta_Pintura();
  p->Refresh();
  return *this;
}

// Connected before the window exists, so a size event may come early; OnSize lays out nothing
// while form is null.
TPanel::TPanel() : wxPanel(), TwxVCLsize(this) { Bind(wxEVT_SIZE, &TPanel::OnSize, this); }
TPanel::~TPanel() = default;
TGroupBox::~TGroupBox() = default;
TSplitter::~TSplitter() = default;

// May be called any number of times. OnPaintW calls the virtual OnPaint, so this one connection
// also serves the group box.
void TPanel::Conecta_Pintura() {
  if (pinturaConectada) return;
  Bind(wxEVT_PAINT, &TPanel::OnPaintW, this);
  pinturaConectada = true;
}

bool TPanel::CreaEvento_WX(eTipoEventos k) {
  if (k == evOnResize) return true;
  // A click is a press and a release at the same place.
  if (k == evOnClick) return TControl::CreaEvento_WX(evOnMouseDown) && TControl::CreaEvento_WX(evOnMouseUp);
  return TControl::CreaEvento_WX(k);
}

void TPanel::Crea_Panel(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  // wxTAB_TRAVERSAL lets the Tab key walk through the children; wxNO_BORDER leaves the frame to
  // OnPaint.
  wxPanel::Create(Ventana_Padre(parent), id, r.GetPosition(), r.GetSize(), wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
}

void* TPanel::Creat(TControl* parent) {
  Crea_Panel(parent);
  // Goes through the manager, which connects the painting and refreshes the panel, so the window
  // has to be there first.
  Bevel = dfm.BevelOuter;
  return this;
}

void TPanel::OnPaint() {
  // A paint handler must create its wxPaintDC even when it draws nothing, or some platforms keep
  // sending the event; the test of Bevel therefore comes after it.
  wxPaintDC pdc(this);
  if (!Bevel) return;
  IDC_wx dc;
  if (!dc.Start(pdc, true, nullptr)) return;
  const wxRect c = GetClientRect();
  // The frame's corners are the last pixels inside: in a client area 100 wide the right side is
  // drawn at 99.
  const TRectIG r(c.x, c.y, c.x + c.width - 1, c.y + c.height - 1);
  dc.SetPen(Fondo(this), 1, 0);
  dc.SetBrush(Fondo(this));
  dc.Rectangle(TRectIG(c.x, c.y, c.x + c.width, c.y + c.height));
  if (BorderColor.color == 0xFFFFFFFF) {
    DrawRectBorder_Raised(dc, r);
  } else {
    dc.SetPen(BorderColor, 1, 0);
    dc.Rectangle_Vacio(r);
  }
  dc.End();
}

void TPanel::AplyPadding(wxRect& r) {
  // Keeps the children off the one-pixel frame: a 100x50 area becomes 98x48 at (1, 1). Without a
  // bevel they get all of it.
  if (Bevel) r = wxRect(r.x + 1, r.y + 1, r.width - 2, r.height - 2);
}

void TPanel::OnSize(wxSizeEvent& e) {
  // Lets the toolkit's own handling of the size run as well.
  e.Skip();
  // A child moved by the layout resizes this panel again only through the toolkit's own
  // sizing, never while the layout runs.
  if (enRelayout || !form) return;
  enRelayout = true;
  wxRect r = GetClientRect();
  AplyPadding(r);
  RelayoutVCL(r);
  // Cleared before the handler runs, so a handler that resizes the panel gets a new layout.
  enRelayout = false;
  // A layout's OnResize runs once the children have their new places.
  DoEvent(evOnResize);
}

void* TGroupBox::Creat(TControl* parent) {
  Crea_Panel(parent);
  // The frame of a group box does not depend on the bevel, so painting is connected in any case.
  Conecta_Pintura();
  // Sits at the top, across the border line that OnPaint draws 5 pixels down. As a child window it
  // is destroyed by the toolkit together with the box.
  etiqueta = new wxStaticText(this, 1, static_cast<wxString>(dfm.Caption), wxPoint(12, 0));
  return this;
}

void TGroupBox::SetCaption(const char* t) {
  TControl::SetCaption(t);
  // Before Creat there is no label, and only the base takes the text.
  if (etiqueta) etiqueta->SetLabel(static_cast<wxString>(DString(t)));
}

void TGroupBox::OnPaint() {
  wxPaintDC pdc(this);
  IDC_wx dc;
  if (!dc.Start(pdc, true, nullptr)) return;
  const wxRect c = GetClientRect();
  dc.SetPen(Fondo(this), 1, 0);
  dc.SetBrush(Fondo(this));
  dc.Rectangle(TRectIG(c.x, c.y, c.x + c.width, c.y + c.height));
  // In a client area of 100x60 this gives 90x52 at (5, 5), so the border runs to x 94 and y 56.
  wxRect b = c;
  b.Inflate(-5);
  b.height += 2;
  DrawRectBorder_Raised(dc, TRectIG(b.x, b.y, b.x + b.width - 1, b.y + b.height - 1));
  dc.End();
}

// A 100x60 area leaves 90x45 at (5, 5): the children end at y 50, above the bottom border. The
// bevel is not asked here.
void TGroupBox::AplyPadding(wxRect& r) { r = wxRect(r.x + 5, r.y + 5, r.width - 10, r.height - 15); }

// ---- TStatusBar ----

TStatusBar::TStatusBar() : wxStatusBar(), TControl(this) {}
TStatusBar::~TStatusBar() = default;

void* TStatusBar::Creat(TControl* parent) {
  // The frame places it: always at the bottom.
  wxStatusBar::Create(Ventana_Padre(parent), GetID(), wxSTB_SIZEGRIP, "statusBar");
  // Overrides any alignment the layout gave.
  dfm.Align = 2;
  return this;
}

void TStatusBar::Texto_Campo(int i, const DString& t) {
  if (i < 0 || i > 255) return;
  // Text for field 5 in a bar of three makes six fields. The bar never shrinks here, and an index
  // outside 0 to 255 is ignored.
  if (i >= GetFieldsCount()) SetFieldsCount(i + 1);
  SetStatusText(static_cast<wxString>(t), i);
}

TStatusBar::TStatusPanel* TStatusBar::TPanelsMng::operator[](int i) {
  // One item serves all the status bars of the program: a pointer kept from an earlier call
  // follows the latest request. The caller must not delete it.
  static TStatusPanel item;
  item.barra = b;
  item.indice = i;
  return &item;
}

TStatusBar::TStatusPanel::TTextoMng& TStatusBar::TStatusPanel::TTextoMng::operator=(const DString& t) {
  if (p->barra) p->barra->Texto_Campo(p->indice, t);
  return *this;
}

TStatusBar::TSimpleTextMng& TStatusBar::TSimpleTextMng::operator=(const DString& t) {
  // The simple text is field 0, the same one Panels[0] writes.
  b->Texto_Campo(0, t);
  return *this;
}

// ---- TTrackBar, TScrollBar, TProgressBar ----

TTrackBar::TTrackBar() : wxSlider(), TControl(this) {}
TTrackBar::~TTrackBar() = default;

bool TTrackBar::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnChange) return TControl::CreaEvento_WX(k);
  if (!conectado) {
    // THUMBTRACK comes repeatedly during a drag and CHANGED once the movement is over, so the
    // handler runs along the way and again at the end.
    Bind(wxEVT_SCROLL_CHANGED, &TTrackBar::OnChangeW, this);
    Bind(wxEVT_SCROLL_THUMBTRACK, &TTrackBar::OnChangeW, this);
  }
  conectado = true;
  return true;
}

void* TTrackBar::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  Max = dfm.Max;
  // The longer side of the layout decides: 20x100 is vertical, while a square counts as
  // horizontal.
  const long estilo = dfm.Width < dfm.Height ? wxSL_VERTICAL : wxSL_HORIZONTAL;
  wxSlider::Create(Ventana_Padre(parent), id, 0, 0, Max, r.GetPosition(), r.GetSize(), estilo, wxDefaultValidator,
                   "slider");
  // Across its run a slider takes at least its trough and thumb.
  const wxSize b = GetBestSize();
  // Grows about the same centre: a height of 20 with a best height of 30 moves up 5 and becomes
  // 30.
  if (estilo == wxSL_HORIZONTAL && r.height < b.y) SetSize(r.x, r.y - (b.y - r.height) / 2, r.width, b.y);
  if (estilo == wxSL_VERTICAL && r.width < b.x) SetSize(r.x - (b.x - r.width) / 2, r.y, b.x, r.height);
  return this;
}

TScrollBar::TScrollBar() : wxScrollBar(), TControl(this) {}
TScrollBar::~TScrollBar() = default;

bool TScrollBar::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnChange) return TControl::CreaEvento_WX(k);
  if (!conectado) {
    Bind(wxEVT_SCROLL_CHANGED, &TScrollBar::OnChange, this);
    Bind(wxEVT_SCROLL_THUMBTRACK, &TScrollBar::OnChange, this);
  }
  conectado = true;
  return true;
}

void* TScrollBar::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  const long estilo = dfm.Width < dfm.Height ? wxSB_VERTICAL : wxSB_HORIZONTAL;
  wxScrollBar::Create(Ventana_Padre(parent), id, r.GetPosition(), r.GetSize(), estilo, wxDefaultValidator,
                      "scrollBar");
  return this;
}

// Bases are built in declaration order, so the gauge is not yet constructed when the mixin gets
// its pointer; at that moment it is good only as an address.
TProgressBar::TProgressBar() : TControl(static_cast<wxGauge*>(this)), wxGauge() {}

// The gauge goes before the mixin here: the mixin's handler leaves the window while it is.
TProgressBar::~TProgressBar() { Libera_Ventana(); }

void* TProgressBar::Creat(TControl* parent) {
  const wxRect r = Rect_Pixeles(dfm, parent);
  const int id = GetID();
  wxGauge::Create(Ventana_Padre(parent), id, 33, r.GetPosition(), r.GetSize(), wxGA_HORIZONTAL, wxDefaultValidator,
                  "gauge");
  SetValue(0);
  return this;
}

// ---- Factory ----

void Registra_Controles_Estandar() {
  // The names are the keys a layout uses, so a new control class needs its own line here before it
  // can be made by name.
  Registra_Clase_VCL("TLabel", Crea_Control_VCL<TLabel>);
  Registra_Clase_VCL("TEdit", Crea_Control_VCL<TEdit>);
  Registra_Clase_VCL("TMemo", Crea_Control_VCL<TMemo>);
  Registra_Clase_VCL("TRichEdit", Crea_Control_VCL<TRichEdit>);
  Registra_Clase_VCL("TLabeledEdit", Crea_Control_VCL<TLabeledEdit>);
  Registra_Clase_VCL("TButton", Crea_Control_VCL<TButton>);
  Registra_Clase_VCL("TCheckBox", Crea_Control_VCL<TCheckBox>);
  Registra_Clase_VCL("TRadioButton", Crea_Control_VCL<TRadioButton>);
  Registra_Clase_VCL("TPanel", Crea_Control_VCL<TPanel>);
  Registra_Clase_VCL("TGroupBox", Crea_Control_VCL<TGroupBox>);
  Registra_Clase_VCL("TSplitter", Crea_Control_VCL<TSplitter>);
  Registra_Clase_VCL("TStatusBar", Crea_Control_VCL<TStatusBar>);
  Registra_Clase_VCL("TTrackBar", Crea_Control_VCL<TTrackBar>);
  Registra_Clase_VCL("TScrollBar", Crea_Control_VCL<TScrollBar>);
  Registra_Clase_VCL("TProgressBar", Crea_Control_VCL<TProgressBar>);
}

// With an edit given, x is overwritten even when the answer is false, so callers must test the
// result before using it.
bool Numero_Edit(TEdit* e, double& x) {
  if (!e) return false;
  DString t = e->Text;
  std::string s = t.c_str();
  for (char& c : s)
    if (c == ',') c = '.';
  char* fin = nullptr;
  // "3,5 " becomes "3.5 " and reading stops at the blank, which is then skipped: the result is
  // 3.5. "1,234.5" becomes "1.234.5" and stops at the second point, so it is refused.
  x = std::strtod(s.c_str(), &fin);
  while (fin && (*fin == ' ' || *fin == '\t')) fin++;
  // strtod also reads words such as "inf" and "nan" and returns infinity for 1e999; isfinite turns
  // these down.
  return fin && fin != s.c_str() && *fin == 0 && std::isfinite(x);
}

void Termina_Form_Con(TwxVCLform* form, int resultado) {
  // 0 and 333 close nothing: the button only runs its handler.
  if (resultado == 0 || resultado == 333 || !form) return;
  TwxVCLform* top = form->GetTopForm();
  if (!top) return;
  // Stored before the close, so that code answering the close already finds the result.
  top->ModalResult = resultado;
  // false leaves the window's close handler the right to refuse.
  if (top->formWindow) top->formWindow->Close(false);
}
