/*
 * Reads a form layout in text form and turns it into live toolkit controls whose events reach the
 * form's handlers. Create_wx drives the order: window, controls from the layout, declared
 * handlers, toolkit connections, then OnCreate. Lee_Object walks the nested objects, hands
 * property lines to Parse_DFM_Line and has controls made by class name through NewControl. At run
 * time a toolkit event goes through TVCLEvtH to DoEvent, which looks the handler up in the
 * control's dfm. RelayoutVCL places children by anchors and alignment. Source_DnD, capControl,
 * Screen and Application are shared by all forms.
 */
#include "forms/comun/wx_vcl_controls.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/comun/wx_vcl_dnd.h"

#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/Callback_Warnings.h"

wxDEFINE_EVENT(eventPostExecute, TEventoPostExecute);

namespace {

// The control given to SetCaptureControl, not owned; it is cleared when that control dies or the
// toolkit reports the capture lost.
TControl* capControl = nullptr;
// GetID adds one before it answers, so the first id given out is 2.
int contadorID = 1;

// The position in this table is the eTipoEventos value: OnClick is 1, OnCompare 40. Kinds with no
// layout name hold null. A name inserted in the middle would shift the kinds after it.
const char* const clavesEventos[] = {
    nullptr,          "OnClick",        "OnDblClick",    "OnChanging",       "OnChange",
    "OnActivate",     "OnCreate",       "OnSelectionChange", "OnEnter",      "OnExit",
    "OnResize",       "OnClose",        "OnStartDrag",   "OnEndDrag",        "OnDragOver",
    "OnDragDrop",     "OnContextPopup", "OnPaint",       "OnMouseEnter",     "OnMouseLeave",
    "OnTimer",        "OnCloseQuery",   "OnExpanding",   "OnMouseMove",      "OnMouseDown",
    "OnMouseUp",      "OnMouseWheel",   "OnExpanded",    "OnCollapsed",      "OnEdited",
    "OnEditing",      "OnKeyDown",      "OnKeyUp",       nullptr,            nullptr,
    "OnDrawCell",     "OnSetEditText",  "OnColumnMoved", "OnTopLeftChanged", "OnColumnClick",
    "OnCompare"};

// The map is made on first use, so classes may register from static initialisers in whatever order
// those run.
std::map<std::string, TCreaControlVCL>& Registro() {
  static std::map<std::string, TCreaControlVCL> r;
  return r;
}

// A handler runs as the class that declared it.
bool Invoca(TControl* o, const UEventFuncts& h, TvclObject* s, TwxvclEventParams* p) {
  // A handler with no invoker counts as not run.
  return h.invocador && h.invocador(o, h, s, p);
}

bool Empieza_Controls(const DString& s, const char* p) { return s.strncmp(p, (int)std::strlen(p)) == 0; }

bool Es_Linea_Objeto(const DString& l) {
  return Empieza_Controls(l, "object") || Empieza_Controls(l, "inline") || Empieza_Controls(l, "inherited") || Empieza_Controls(l, "item");
}

// Gives 0 for an empty text, so callers can compare without testing the length.
char Ultimo(const DString& s) { return s.strlen() > 0 ? s[s.strlen() - 1] : 0; }

DString Recorta(const DString& s) {
  // Works on a copy; the caller's line stays as read.
  DString r(s);
  r.Saca_EspaciosTabs_AntesDespues();
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Small value types

void TShiftState::LeeMouseEvent(wxMouseEvent& e) {
  // Only a press event sets a button bit. A move or a release would give modifiers alone, which is
  // why DoOnMouseMove and DoOnMouseUp use the shift kept from the press.
  bits = 0;
  wxEventType t = e.GetEventType();
  if (t == wxEVT_LEFT_DOWN) bits |= ssLeft;
  else if (t == wxEVT_RIGHT_DOWN) bits |= ssRight;
  else if (t == wxEVT_MIDDLE_DOWN) bits |= ssMiddle;
  if (e.ControlDown()) bits |= ssCtrl;
  if (e.AltDown()) bits |= ssAlt;
  if (e.ShiftDown()) bits |= ssShift;
}

void TShiftState::LeeKeyEvent(wxKeyEvent& e) {
  bits = 0;
  if (e.ControlDown()) bits |= ssCtrl;
  if (e.AltDown()) bits |= ssAlt;
  if (e.ShiftDown()) bits |= ssShift;
}

int TShiftState::Get_TMouseButton() const {
  if (bits & ssLeft) return 0;
  if (bits & ssRight) return 2;
  if (bits & ssMiddle) return 1;
  return 0;
}

const char* Nombre_Evento_DFM(eTipoEventos k) {
  // Outside 1 to 40 there is no table entry to read. Null is also the answer for a kind without a
  // name.
  if (k < 1 || k > 40) return nullptr;
  return clavesEventos[k];
}

int Tipo_Evento_DFM(const char* key) {
  // The answer 0 means that the key is no event, which Parse_DFM_Line relies on to ignore unknown
  // properties.
  for (int k = 1; k <= 40; k++)
    if (clavesEventos[k] && std::strcmp(clavesEventos[k], key) == 0) return k;
  return 0;
}

// ---------------------------------------------------------------------------------------
// TDataDFM

TDataDFM& TDataDFM::operator=(const TDataDFM& o) {
  // Without this test the event list would be emptied below before it was copied from.
  if (this == &o) return *this;
  // Copied field by field: a field added to the class must be added here too, or controls lose it,
  // since Crea_WXControl hands them their data by this assignment.
  ParentData = o.ParentData;
  Level = o.Level;
  LayoutIndex = o.LayoutIndex;
  ClassName = o.ClassName;
  Name = o.Name;
  Keyword = o.Keyword;
  Caption = o.Caption;
  Text = o.Text;
  Visible = o.Visible;
  Enabled = o.Enabled;
  Color = o.Color;
  Kind = o.Kind;
  ModalResult = o.ModalResult;
  Left = o.Left;
  Top = o.Top;
  Width = o.Width;
  Height = o.Height;
  ClientHeight = o.ClientHeight;
  ClientWidth = o.ClientWidth;
  AnchorDistances = o.AnchorDistances;
  WordWrap = o.WordWrap;
  Align = o.Align;
  Alignment = o.Alignment;
  PopupMenu = o.PopupMenu;
  Interval = o.Interval;
  Max = o.Max;
  ViewStyle = o.ViewStyle;
  EstiloCombo = o.EstiloCombo;
  GlyphData = o.GlyphData;
  NumGlyphs = o.NumGlyphs;
  DragMode = o.DragMode;
  ReadOnly = o.ReadOnly;
  MultiSelect = o.MultiSelect;
  FontColor = o.FontColor;
  FontStyle = o.FontStyle;
  Cursor = o.Cursor;
  DateKind = o.DateKind;
  Columns = o.Columns;
  ColCount = o.ColCount;
  DefaultRowHeight = o.DefaultRowHeight;
  FixedCols = o.FixedCols;
  FixedRows = o.FixedRows;
  BevelOuter = o.BevelOuter;
  BorderStyle = o.BorderStyle;
  Events.Vacia(true);
  // Each event is copied into a new object, so that binding a handler in one copy leaves the other
  // as it is.
  for (int i = 0; i < o.Events.Numero(); i++) Events.Anyade(*new TwxvclEvent(o.Events[i]));
  return *this;
}

TDataDFM& TDataDFM::operator<<(const TDataDFM& o) {
  // Only caption, place, size, anchors and alignment are taken over; events, colours and the rest
  // of this side stay. An empty caption does not replace the one here.
  if (o.Caption.strlen() > 0) Caption = o.Caption;
  Left = o.Left;
  Top = o.Top;
  Width = o.Width;
  Height = o.Height;
  ClientHeight = o.ClientHeight;
  ClientWidth = o.ClientWidth;
  AnchorDistances = o.AnchorDistances;
  Align = o.Align;
  return *this;
}

void TDataDFM::AddEvent(eTipoEventos k, const DString& nombre) {
  auto* e = new TwxvclEvent;
  e->tipo = k;
  e->nombre = nombre;
  Events.Anyade(*e);
}

TwxvclEvent* TDataDFM::BuscaEvento(eTipoEventos k) const {
  // The cast only serves to reach the elements, nothing is changed. With several events of one
  // kind the first is answered.
  auto& v = const_cast<VectorP<TwxvclEvent>&>(Events);
  for (int i = 0; i < v.Numero(); i++)
    if (v.Existe(i) && v[i].tipo == k) return &v[i];
  return nullptr;
}

void TDataDFM::Elimina_Evento(eTipoEventos k) {
  // Backwards, since a removal moves the later ones down.
  for (int i = Events.Numero() - 1; i >= 0; i--)
    if (Events[i].tipo == k) Events.Elimina(i);
}

void TDataDFM::ImportaEventos(const TDataDFM& o) {
  for (int i = 0; i < o.Events.Numero(); i++) {
    // An imported event replaces those of its kind here, so an imported kind ends up with one
    // event.
    Elimina_Evento(o.Events[i].tipo);
    Events.Anyade(*new TwxvclEvent(o.Events[i]));
  }
}

int TDataDFM::DeclareEventVCL_2(TControl* receptor, const UEventFuncts& f, const char* nombre) {
  int n = 0;
  for (int i = 0; i < Events.Numero(); i++) {
    TwxvclEvent& e = Events[i];
    // The layout gives only the handler's name; this puts the function behind it. One handler may
    // serve several events, so the search goes on after a hit, and the count tells DeclareEventVCL
    // whether the name was used at all.
    if (e.nombre == nombre) {
      e.funcion = f;
      e.owner = receptor;
      n++;
    }
  }
  return n;
}

int Lee_Color_DFM(const DString& v) {
  // Colours are 0xBBGGRR, as wxColour::SetRGB takes them: 0x770000 is a dark blue. A name not
  // listed here gives 0x0000FF, which is red.
  if (v == "clBlue") return 0x770000;
  if (v == "clGreen") return 0x007700;
  if (v == "clWhite") return 0xFFFFFF;
  return 0x0000FF;
}

// ---------------------------------------------------------------------------------------
// Property managers

TCaptionMng& TCaptionMng::operator=(const char* t) {
  c->SetCaption(t);
  return *this;
}

TCaptionMng::operator DString() const {
  // Before the window exists, the layout's caption is the answer.
  if (!c->window) return c->dfm.Caption;
  return DString(c->window->GetLabel());
}

TVisibleMng& TVisibleMng::operator=(bool v) {
  valor = v;
  // The parent is laid out again only on a real change. RelayoutVCL skips hidden children, so the
  // siblings have to take the room or give it back.
  if (c->window && c->window->IsShown() != v) {
    c->window->Show(v);
    if (c->parent) c->parent->RelayoutVCL();
  }
  return *this;
}

// The window, when there is one, is asked directly, so a change made straight on it is seen too.
TVisibleMng::operator bool() const { return c->window ? c->window->IsShown() : valor; }

TEnableMng& TEnableMng::operator=(bool v) {
  valor = v;
  if (w) w->Enable(v);
  return *this;
}

TEnableMng::operator bool() const { return w ? w->IsEnabled() : valor; }

TColorMng& TColorMng::operator=(TColorIG col) {
  if (c->window) {
    wxColour w;
    // The mask drops whatever lies above the 24 colour bits.
    w.SetRGB(col.color & 0xFFFFFF);
    c->window->SetBackgroundColour(w);
  }
  return *this;
}

TColorMng::operator TColorIG() const {
  if (!c->window) return TColorIG(0);
  return TColorIG(c->window->GetBackgroundColour().GetRGB() & 0xFFFFFF);
}

TTextMng& TTextMng::operator=(const DString& t) {
  // Works on controls that derive from wxTextEntry; on others nothing is set and the text reads as
  // empty. SetValue also raises the toolkit's text-changed event.
  if (auto* e = dynamic_cast<wxTextEntry*>(c->window)) e->SetValue(wxString(t));
  return *this;
}

TTextMng& TTextMng::operator=(double v) {
  DString t;
  t << v;
  return *this = t;
}

TTextMng& TTextMng::operator=(int v) {
  DString t;
  t << v;
  return *this = t;
}

TTextMng::operator DString() const {
  if (auto* e = dynamic_cast<wxTextEntry*>(c->window)) return DString(e->GetValue());
  return DString("");
}

bool TOnEventMng::AddEvent_RunTime(const UEventFuncts& f) {
  // With no receiver named, the control's form is the owner that runs the handler.
  TControl* owner = f.receptor ? f.receptor : c->form;
  return c->AddEvent_RunTime(owner, f, tipo);
}

TControl::THintMng& TControl::THintMng::operator=(const char* t) {
  if (c->window) c->window->SetToolTip(wxString(DString(t)));
  return *this;
}

TControl::TParentMng& TControl::TParentMng::operator=(TControl* p) {
  // Meant for a control made in code whose window has no parent yet; once it has one, the
  // assignment does nothing.
  if (!p || !c->window || c->window->GetParent()) return *this;
  // Creat makes the toolkit window under p. Unlike in Crea_WXControl, form and parent are set from
  // p only afterwards, so a Creat has to rely on its argument.
  c->Creat(p);
  c->form = p->form;
  c->parent = p;
  p->items_Anyade(*c);
  p->RelayoutVCL();
  return *this;
}

TControl::TParentMng::operator TControl*() const { return c->parent; }

TControl::TwxvclRectV& TControl::TwxvclRectV::operator=(int v) {
  wxWindow* w = c->window;
  if (!w) return *this;
  // The whole rectangle is read first, so that the three values not named by kind are kept.
  wxRect r = w->GetRect();
  switch (kind) {
    case 0: r.x = v; break;
    case 1: r.y = v; break;
    case 2: r.width = v; break;
    default: r.height = v; break;
  }
  w->SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO);
  if (w->GetSize().x != r.width) {
    // A minimum size got in the way.
    w->SetMinSize(wxSize(1, 1));
    w->SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO);
  }
  if (c->parent) c->parent->RelayoutVCL();
  return *this;
}

TControl::TwxvclRectV::operator int() const {
  if (!c->window) return 0;
  wxRect r = c->window->GetRect();
  switch (kind) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.width;
    default: return r.height;
  }
}

TControl::TCursorMng& TControl::TCursorMng::operator=(TCursor v) {
  valor = v;
  // Values above 0 are stored but leave the window's pointer as it is; among the others, those the
  // switch does not list give the arrow.
  if (v > 0 || !c->window) return *this;
  wxStockCursor s = wxCURSOR_ARROW;
  switch (v) {
    case -3: s = wxCURSOR_CROSS; break;
    case -4: s = wxCURSOR_SIZEWE; break;
    case -5: s = wxCURSOR_SIZENS; break;
    case -7: s = wxCURSOR_HAND; break;
    case -19: s = wxCURSOR_ARROWWAIT; break;
    default: break;
  }
  c->window->SetCursor(wxCursor(s));
  return *this;
}

// ---------------------------------------------------------------------------------------
// TControl

TControl::TControl(wxWindow* w) : Enabled(w), window(w) {}

TControl::~TControl() {
  // The globals must not keep a pointer to a dead control.
  if (capControl == this) capControl = nullptr;
  if (Source_DnD == this) Source_DnD = nullptr;
  // The window may outlive this part by a moment: its drop target must not call back.
  if (dropTarget) static_cast<TDropTargetVCL*>(dropTarget)->Suelta_Control();
  // Taken out of the parent's list first, or the parent would later delete it a second time.
  if (parent) parent->children.EliminaP_sinDelete(this);
  parent = nullptr;
  // The handler must come off while the window still stands. In a class such as TToolButton the
  // window base is declared first and is therefore destroyed after this part.
  Libera_Ventana();
  // A parent owns its children: last first.
  while (children.Numero() > 0) {
    TControl* h = &children[children.Numero() - 1];
    // Removed and detached before the delete, so that the child's destructor finds no parent and
    // does not touch this list.
    children.EliminaP_sinDelete(h);
    h->parent = nullptr;
    delete h;
  }
}

void TControl::Libera_Ventana() {
  if (eventHandler) {
    // The toolkit expects a window to lose its pushed handlers before it is destroyed, and this
    // handler is owned here.
    if (window) window->RemoveEventHandler(eventHandler);
    delete eventHandler;
    eventHandler = nullptr;
  }
  window = nullptr;
}

bool TControl::AddEvent_RunTime(TControl* owner, UEventFuncts f, eTipoEventos k) {
  auto* e = new TwxvclEvent;
  e->tipo = k;
  e->funcion = f;
  e->owner = owner;
  // The event joins those of the layout in dfm, where DoEvent finds it by kind.
  dfm.Events.Anyade(*e);
  // Through the variant that also gives a drop target to the drag-and-drop kinds.
  return CreaEvento_WX_2(k);
}

// Gives the window once it carries this control's handler, which is made on first need. Being
// pushed on top, the handler sees events before the window itself does.
wxWindow* TControl::cevh() {
  if (!window) return nullptr;
  if (!eventHandler) {
    eventHandler = new TVCLEvtH(this);
    window->PushEventHandler(eventHandler);
  }
  return window;
}

// Connections are made once however often a control is linked.
#define VCL_CONECTA(tipo, metodo)                 \
  do {                                            \
    h->Unbind(tipo, &TVCLEvtH::metodo, h);        \
    h->Bind(tipo, &TVCLEvtH::metodo, h);          \
  } while (0)

bool TControl::CreaEvento_WX(eTipoEventos k) {
  // These two have no toolkit event to connect; BeginDrag fires the end of a drag itself.
  if (k == evOnStartDrag || k == evOnEndDrag) return true;
  // A control without a window cannot take toolkit events.
  if (!cevh()) return false;
  TVCLEvtH* h = eventHandler;
  switch (k) {
    case evOnDblClick: VCL_CONECTA(wxEVT_LEFT_DCLICK, OnDblClick); return true;
    case evOnEnter: VCL_CONECTA(wxEVT_SET_FOCUS, OnEnter); return true;
    case evOnExit: VCL_CONECTA(wxEVT_KILL_FOCUS, OnExit); return true;
    case evOnResize: VCL_CONECTA(wxEVT_SIZE, OnResize); return true;
    case evOnContextPopup: VCL_CONECTA(wxEVT_CONTEXT_MENU, OnContextMenu); return true;
    case evOnMouseEnter: VCL_CONECTA(wxEVT_ENTER_WINDOW, OnMouseEnter); return true;
    case evOnMouseLeave: VCL_CONECTA(wxEVT_LEAVE_WINDOW, OnMouseLeave); return true;
    case evOnMouseMove: VCL_CONECTA(wxEVT_MOTION, OnMouseMove); return true;
    // The presses of all three buttons arrive at one method, and LeeMouseEvent tells them apart.
    // Lost capture is watched as well, so that capControl does not stay set.
    case evOnMouseDown:
      VCL_CONECTA(wxEVT_LEFT_DOWN, OnMouseDown);
      VCL_CONECTA(wxEVT_RIGHT_DOWN, OnMouseDown);
      VCL_CONECTA(wxEVT_MIDDLE_DOWN, OnMouseDown);
      VCL_CONECTA(wxEVT_MOUSE_CAPTURE_LOST, OnMouseCaptureLost);
      return true;
    case evOnMouseUp:
      VCL_CONECTA(wxEVT_RIGHT_UP, OnMouseUp);
      VCL_CONECTA(wxEVT_LEFT_UP, OnMouseUp);
      VCL_CONECTA(wxEVT_MIDDLE_UP, OnMouseUp);
      return true;
    case evOnMouseWheel: VCL_CONECTA(wxEVT_MOUSEWHEEL, OnMouseWheel); return true;
    case evOnKeyDown: VCL_CONECTA(wxEVT_KEY_DOWN, OnKeyDown); return true;
    case evOnKeyUp: VCL_CONECTA(wxEVT_KEY_UP, OnKeyUp); return true;
    // OnClick and other kinds missing above are left to overriding classes, and the drop kinds to
    // CreaEvento_WX_2. For a bound event, a final false makes Link_Events warn.
    default: return false;
  }
}
#undef VCL_CONECTA

bool TControl::CreaEvento_WX_2(eTipoEventos k) {
  if (CreaEvento_WX(k)) return true;
  if (k != evOnDragOver && k != evOnDragDrop) return false;
  if (!window) return false;
  // One target per control, made on the first binding; the window owns it from then on.
  if (!dropTarget) {
    auto* t = new TDropTargetVCL(this);
    window->SetDropTarget(t);
    dropTarget = t;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// drag and drop

TControl* Source_DnD = nullptr;

wxDataObjectComposite2::wxDataObjectComposite2()
    : ficheros(new wxFileDataObject), texto(new wxTextDataObject("No se para que sirve esto.")) {
  // Files are marked as the preferred format; the text part is what the drags started by BeginDrag
  // match.
  Add(ficheros, true);
  Add(texto);
}

TDropTargetVCL::TDropTargetVCL(TControl* c) : wxDropTarget(new wxDataObjectComposite2), control(c) {
  // The base owns the data object. This is the same one under its real type, kept to tell files
  // from text.
  composite = static_cast<wxDataObjectComposite2*>(GetDataObject());
}

TDropTargetVCL::~TDropTargetVCL() {
  // The window may destroy its target before the control dies; the control must then not call
  // Suelta_Control on it.
  if (control && control->dropTarget == this) control->dropTarget = nullptr;
}

wxDragResult TDropTargetVCL::OnDragOver(wxCoord x, wxCoord y, wxDragResult propuesto) {
  // From outside the program the toolkit's proposal stands; the program's own drags ask.
  if (!Source_DnD || !control) return propuesto;
  return (wxDragResult)control->OnDragOverW(x, y, propuesto);
}

bool TDropTargetVCL::OnDrop(wxCoord, wxCoord) { return true; }

wxDragResult TDropTargetVCL::OnData(wxCoord x, wxCoord y, wxDragResult propuesto) {
  // GetData must run first: it fills the composite, which only then knows which of its parts was
  // received.
  const bool leido = GetData();
  if (leido && composite->GetReceivedObject() == composite->ficheros) {
    const wxArrayString& nombres = composite->ficheros->GetFilenames();
    Vector<TStringNomFitx> v(nombres.size() + 1, 5);
    for (const wxString& n : nombres) v.Anyade(TStringNomFitx(DString(n).c_str()));
    // Dropped files go to the application's one handler and not to the control under the pointer.
    if (Application && Application->OnDropFiles) Application->OnDropFiles(Application->contexto, v, TPointIG(x, y));
  } else if (control) {
    control->OnDragDropW(x, y);
  }
  return propuesto;
}

void TControl::BeginDrag(bool, int) {
  if (!window) return;
  wxTextDataObject datos("This text will be dragged.");
  wxDropSource fuente(datos, window);
  // The source is set only while the drag runs, as DoDragDrop returns when it is over. In between,
  // OnDragOver recognises the program's own drag by it, and the handlers get it as the source.
  Source_DnD = this;
  fuente.DoDragDrop(wxDrag_AllowMove);
  Source_DnD = nullptr;
  TwxvclEventParams p;
  // The end event carries no target and no real position: source is null and both coordinates are
  // -10000.
  p.source = nullptr;
  p.X = p.Y = -10000;
  p.allow = true;
  DoEvent(evOnEndDrag, nullptr, &p);
}

int TControl::OnDragOverW(int x, int y, int) {
  TwxvclEventParams p;
  p.source = Source_DnD;
  p.X = x;
  p.Y = y;
  // Allowed unless the handler says no, so a control that has a target but no OnDragOver handler
  // accepts the drag.
  p.allow = true;
  DoEvent(evOnDragOver, nullptr, &p);
  return p.allow ? wxDragCopy : wxDragNone;
}

int TControl::OnDragDropW(int x, int y) {
  TwxvclEventParams p;
  p.source = Source_DnD;
  p.X = x;
  p.Y = y;
  p.allow = true;
  DoEvent(evOnDragDrop, nullptr, &p);
  return 0;
}

bool TControl::DoEvent(eTipoEventos k, TvclObject* sender, TwxvclEventParams* p) {
  TwxvclEvent* e = dfm.BuscaEvento(k);
  // False means that nothing ran: no such event, no function bound to it, or no owner to run it
  // on.
  if (!e || e->funcion.Vacio() || !e->owner) return false;
  UEventFuncts f = e->funcion;  // the handler may change this control's bindings
  // The handler sees this control as the sender unless the caller names another.
  return Invoca(e->owner, f, sender ? sender : this, p);
}

void TControl::DoOnMouseDown(wxMouseEvent& e) {
  TwxvclEventParams p;
  p.X = e.GetX();
  p.Y = e.GetY();
  p.shift.LeeMouseEvent(e);
  p.allow = true;
  // Kept before the handler runs, for the moves and the release that follow.
  lastShift = p.shift;
  TPointIG donde(e.GetX(), e.GetY());
  DoEvent(evOnMouseDown, nullptr, &p);
  downPoint = donde;
}

void TControl::DoOnMouseMove(wxMouseEvent& e) {
  TwxvclEventParams p;
  p.X = e.GetX();
  p.Y = e.GetY();
  p.shift = lastShift;
  DoEvent(evOnMouseMove, nullptr, &p);
}

void TControl::DoOnMouseUp(wxMouseEvent& e) {
  TwxvclEventParams p;
  p.X = e.GetX();
  p.Y = e.GetY();
  p.shift = lastShift;
  DoEvent(evOnMouseUp, nullptr, &p);
  // A release counts as a click up to one pixel away along one axis: a move of (1, 0) gives 1 and
  // passes, (1, 1) gives 2 and does not.
  int dx = p.X - downPoint.x, dy = p.Y - downPoint.y;
  if (dx * dx + dy * dy < 2) {
    // A right click becomes a context-menu request at that point, in screen coordinates as the
    // toolkit sends them; otherwise OnClick fires.
    if (lastShift.bits & TShiftState::ssRight) {
      wxPoint pantalla = window ? window->ClientToScreen(wxPoint(p.X, p.Y)) : wxPoint(p.X, p.Y);
      wxContextMenuEvent cm(wxEVT_CONTEXT_MENU, window ? window->GetId() : -1, pantalla);
      DoOnContextMenu(cm);
    } else {
      DoEvent(evOnClick);
    }
  }
  // The button is dropped and only the modifiers held now are kept, so later moves no longer
  // report it as pressed.
  TShiftState s;
  if (e.ControlDown()) s.bits |= TShiftState::ssCtrl;
  if (e.AltDown()) s.bits |= TShiftState::ssAlt;
  if (e.ShiftDown()) s.bits |= TShiftState::ssShift;
  lastShift = s;
}

void TControl::DoOnExit(wxFocusEvent&) { DoEvent(evOnExit); }

void TControl::SetCaption(const char* t) {
  // Stored in dfm too, so that a caption set before the window exists is not lost.
  dfm.Caption = t;
  if (window) window->SetLabel(wxString(DString(t)));
}

void TControl::DoOnContextMenu(wxContextMenuEvent& e) {
  wxPoint pantalla = e.GetPosition();
  // A request from the keyboard has no position, and the mouse's takes its place.
  if (pantalla == wxDefaultPosition) pantalla = wxGetMousePosition();
  wxPoint cliente = window ? window->ScreenToClient(pantalla) : pantalla;
  TwxvclEventParams p;
  p.mousePos = TPointIG(cliente.x, cliente.y);
  p.handled = false;
  bool corrio = DoEvent(evOnContextPopup, nullptr, &p);
  // A handler stops the layout's own popup menu by setting handled.
  if (corrio && p.handled) return;
  if (dfm.PopupMenu.strlen() == 0 || !form || !window) return;
  Muestra_PopupMenu_VCL(form->BuscaPopupMenu(dfm.PopupMenu), window, cliente);
}

void TControl::DoOnMouseWheel(wxMouseEvent& e) {
  TwxvclEventParams p;
  // Wheel handlers get screen coordinates, whereas those of press, move and release get the
  // window's own.
  wxPoint pantalla = window ? window->ClientToScreen(e.GetPosition()) : e.GetPosition();
  p.X = pantalla.x;
  p.Y = pantalla.y;
  p.wheelRotation = e.GetWheelRotation();
  p.allow = true;
  DoEvent(evOnMouseWheel, nullptr, &p);
}

int TControl::Tecla_VK(const wxKeyEvent& e) {
  // Arrow, paging, Home and End keys, from the numeric pad or not, become Windows virtual-key
  // numbers: Left gives 37 either way. Other keys keep the toolkit's code.
  int k = e.GetKeyCode();
  switch (k) {
    case WXK_END: case WXK_NUMPAD_END: return 35;
    case WXK_HOME: case WXK_NUMPAD_HOME: return 36;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return 37;
    case WXK_UP: case WXK_NUMPAD_UP: return 38;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return 39;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return 40;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return 33;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return 34;
    default: return k;
  }
}

void TControl::DoOnKeyDown(wxKeyEvent& e) {
  TwxvclEventParams p;
  p.shift.LeeKeyEvent(e);
  p.key = Tecla_VK(e);
  DoEvent(evOnKeyDown, nullptr, &p);
  // A handler that set the key to 0 consumed it.
  if (p.key != 0) e.Skip();
}

void TControl::DoOnKeyUp(wxKeyEvent& e) {
  // The platform's raw code of a release is no virtual-key code (GTK gives its own key
  // values): releases take the same translation as presses, so handlers see one code.
  TwxvclEventParams p;
  p.shift.LeeKeyEvent(e);
  p.key = Tecla_VK(e) & 0xFFFF;
  DoEvent(evOnKeyUp, nullptr, &p);
}

void TControl::items_Anyade(TControl& child) {
  // Compared by address, so adding a child twice leaves one entry and the destructor meets it
  // once.
  for (int i = 0; i < children.Numero(); i++)
    if (&children[i] == &child) return;
  children.Anyade(child);
}

TwxVCLform* TControl::GetForm() const { return form ? form->GetTopForm() : nullptr; }

TPointIG TControl::ClientToScreenV(const TPointIG& p) const {
  // Without a window there is nothing to convert by, and the point comes back unchanged.
  if (!window) return p;
  wxPoint r = window->ClientToScreen(wxPoint(p.x, p.y));
  return TPointIG(r.x, r.y);
}

TPointIG TControl::ScreenToClientV(const TPointIG& p) const {
  if (!window) return p;
  wxPoint r = window->ScreenToClient(wxPoint(p.x, p.y));
  return TPointIG(r.x, r.y);
}

int TControl::GetID() { return ++contadorID; }

void TControl::WarningWXVCL(const char* texto) { Warning_Varnoxis(31001, texto, 1); }

void TControl::RelayoutVCL() {
  // Nothing is laid out before the window exists.
  if (window) RelayoutVCL(window->GetClientRect());
}

void TControl::RelayoutVCL(const wxRect& area) {
  std::vector<TControl*> orden;
  for (int i = 0; i < children.Numero(); i++) {
    if (!children.Existe(i)) continue;
    // The creation order is noted because std::sort may reorder equal elements; the index breaks
    // the ties.
    children[i].dfm.LayoutIndex = i;
    orden.push_back(&children[i]);
  }
  std::sort(orden.begin(), orden.end(), [](TControl* a, TControl* b) {
    // The Align numbers set the order in which the edges are taken: top 1, bottom 2, left 3, right
    // 4, and then the client control, 5, which gets what is left.
    if (a->dfm.Align != b->dfm.Align) return a->dfm.Align < b->dfm.Align;
    if (a->dfm.Align == 2) {
      // The status bar ends below every other bottom-aligned control.
      bool ea = a->dfm.ClassName == "TStatusBar", eb = b->dfm.ClassName == "TStatusBar";
      if (ea != eb) return ea;
    }
    return a->dfm.LayoutIndex < b->dfm.LayoutIndex;
  });
  // libre shrinks as each edge is taken. In 400 x 300, a top bar of 30, a bottom bar of 20 and a
  // left panel of 100 leave the client control at (100, 30) with 300 x 250.
  wxRect libre = area;
  for (TControl* c : orden) {
    wxWindow* w = c->window;
    // Hidden controls take no room, so their neighbours close the gap.
    if (!w || !w->IsShown()) continue;
    wxRect r = w->GetRect();
    const TRectIG& a = c->dfm.AnchorDistances;
    // A right or bottom anchor wins over Align, and a control placed by it takes nothing from
    // libre.
    if (a.right != TDataDFM::SinAncla || a.bottom != TDataDFM::SinAncla) {
      // Anchors measure from the whole area's size, never from its origin or the free area.
      TRectwxDlg d(a.right, a.bottom, this);
      // d holds the gaps in pixels. Without a left anchor the control moves with the right edge:
      // area 500, gap 20 and width 80 give x = 400. With one it stretches: x = 10 gives a width of
      // 470. The vertical axis works alike.
      if (a.right != TDataDFM::SinAncla) {
        if (a.left == TDataDFM::SinAncla) r.x = area.width - d.width - r.width;
        else r.width = area.width - d.width - r.x;
      }
      if (a.bottom != TDataDFM::SinAncla) {
        if (a.top == TDataDFM::SinAncla) r.y = area.height - d.height - r.height;
        else r.height = area.height - d.height - r.y;
      }
    } else {
      switch (c->dfm.Align) {
        case 1:
          r = wxRect(libre.x, libre.y, libre.width, r.height);
          libre.y += r.height;
          libre.height -= r.height;
          break;
        case 2:
          r = wxRect(libre.x, libre.y + libre.height - r.height, libre.width, r.height);
          libre.height -= r.height;
          break;
        case 3:
          r = wxRect(libre.x, libre.y, r.width, libre.height);
          libre.x += r.width;
          libre.width -= r.width;
          break;
        case 4:
          r = wxRect(libre.x + libre.width - r.width, libre.y, r.width, libre.height);
          libre.width -= r.width;
          break;
        case 5: r = libre; break;
        default: break;
      }
    }
    // A parent smaller than its aligned bars leaves no room: nothing below zero.
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    w->SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO);
    // Tried once more when the toolkit did not take the width.
    if (w->GetSize().x != r.width) w->SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO);
  }
}

void TControl::TVCLEvtH::OnMouseDown(wxMouseEvent& e) { c->DoOnMouseDown(e); }
void TControl::TVCLEvtH::OnMouseUp(wxMouseEvent& e) { c->DoOnMouseUp(e); }
void TControl::TVCLEvtH::OnMouseMove(wxMouseEvent& e) { c->DoOnMouseMove(e); }
void TControl::TVCLEvtH::OnExit(wxFocusEvent& e) { c->DoOnExit(e); }
void TControl::TVCLEvtH::OnEnter(wxFocusEvent&) { c->DoEvent(evOnEnter); }
void TControl::TVCLEvtH::OnResize(wxSizeEvent&) { c->DoEvent(evOnResize); }
void TControl::TVCLEvtH::OnMouseEnter(wxMouseEvent&) { c->DoEvent(evOnMouseEnter); }
void TControl::TVCLEvtH::OnMouseLeave(wxMouseEvent&) { c->DoEvent(evOnMouseLeave); }
void TControl::TVCLEvtH::OnDblClick(wxMouseEvent&) { c->DoEvent(evOnDblClick); }
void TControl::TVCLEvtH::OnContextMenu(wxContextMenuEvent& e) { c->DoOnContextMenu(e); }
void TControl::TVCLEvtH::OnMouseWheel(wxMouseEvent& e) { c->DoOnMouseWheel(e); }
void TControl::TVCLEvtH::OnKeyDown(wxKeyEvent& e) { c->DoOnKeyDown(e); }
void TControl::TVCLEvtH::OnKeyUp(wxKeyEvent& e) { c->DoOnKeyUp(e); }
// The toolkit has already taken the mouse away, so there is nothing to release.
void TControl::TVCLEvtH::OnMouseCaptureLost(wxMouseCaptureLostEvent&) { capControl = nullptr; }

void SetCaptureControl(TControl* c) {
  // Null ends the capture. The mouse is released only if the window still has it, since the
  // toolkit treats a release without a capture as an error.
  if (c) {
    if (c->window) c->window->CaptureMouse();
  } else if (capControl && capControl->window && capControl->window->HasCapture()) {
    capControl->window->ReleaseMouse();
  }
  capControl = c;
}

TControl* GetCaptureControl() { return capControl; }

// ---------------------------------------------------------------------------------------
// Item adaptors

TwxvclItemsA::~TwxvclItemsA() { delete pendientes; }

void TwxvclItemsA::BeginUpdate() {
  // A second call while an update is open keeps the texts already gathered.
  if (!pendientes) pendientes = new wxArrayString;
}

void TwxvclItemsA::EndUpdate() {
  if (!pendientes) return;
  // The pointer is cleared before the append, so collecting is over by the time the control is
  // filled.
  wxArrayString* v = pendientes;
  pendientes = nullptr;
  AppendVecString(*v);
  delete v;
}

int TwxvclItemsA::InsertObject(int index, const DString& texto, void* objeto) {
  // Only plain appends can wait. A text with an object or with a given index goes to the control
  // at once, ahead of those still waiting.
  if (pendientes && index < 0 && !objeto) {
    pendientes->Add(wxString(texto));
    // This is the index after those already in the control and those waiting: with 3 texts in the
    // control, the first one to wait gets 3 + 1 - 1 = 3.
    return GetCount() + (int)pendientes->size() - 1;
  }
  return InsertObjectV(index, texto, objeto);
}

void TwxvclItemsC::Clear() { w->Clear(); }
int TwxvclItemsC::InsertObjectV(int index, const DString& texto, void* objeto) {
  if (index < 0) {
    int n = w->Append(wxString(texto));
    // The object is attached at the index the control answers, which in a sorted control need not
    // be the last.
    w->SetClientData(n, objeto);
    return n;
  }
  return w->Insert(wxString(texto), index, objeto);
}
void TwxvclItemsC::AppendVecString(wxArrayString& v) { w->Append(v); }
void TwxvclItemsC::Delete(int i) { w->Delete(i); }
int TwxvclItemsC::GetCount() { return (int)w->GetCount(); }
// The control must hold untyped data before it can be asked for it; otherwise the answer is null.
void* TwxvclItemsC::GetClientData(int i) { return w->HasClientUntypedData() ? w->GetClientData(i) : nullptr; }
DString TwxvclItemsC::GetString(int i) { return DString(w->GetString(i)); }

void TwxvclItemsL::Clear() { w->Clear(); }
int TwxvclItemsL::InsertObjectV(int index, const DString& texto, void* objeto) {
  // The object is passed only when there is one, so a list of plain texts holds no client data.
  if (index < 0) return objeto ? w->Append(wxString(texto), objeto) : w->Append(wxString(texto));
  return objeto ? w->Insert(wxString(texto), index, objeto) : w->Insert(wxString(texto), index);
}
void TwxvclItemsL::AppendVecString(wxArrayString& v) { w->Append(v); }
void TwxvclItemsL::Delete(int i) { w->Delete(i); }
int TwxvclItemsL::GetCount() { return (int)w->GetCount(); }
void* TwxvclItemsL::GetClientData(int i) { return w->HasClientUntypedData() ? w->GetClientData(i) : nullptr; }
DString TwxvclItemsL::GetString(int i) { return DString(w->GetString(i)); }

void TwxvclItemsR::AppendVecString(wxArrayString& v) {
  // A radio box has a fixed number of buttons: the texts relabel the first ones, extra texts are
  // dropped, and buttons beyond the texts keep their label.
  int n = std::min((int)v.size(), (int)w->GetCount());
  for (int i = 0; i < n; i++) w->SetString(i, v[i]);
}
int TwxvclItemsR::GetCount() { return (int)w->GetCount(); }
DString TwxvclItemsR::GetString(int i) { return DString(w->GetString(i)); }

// ---------------------------------------------------------------------------------------
// Globals

TScreenVCL* Screen = new TScreenVCL;
TApplicationVCL* Application = new TApplicationVCL;

void Delete_Globals_VCLwx() {
  // Both pointers are set to null after the delete, because TDropTargetVCL::OnData tests
  // Application before it uses it.
  delete Screen;
  Screen = nullptr;
  delete Application;
  Application = nullptr;
}

// ---------------------------------------------------------------------------------------
// Factory

void Registra_Clase_VCL(const char* clase, TCreaControlVCL crea) { Registro()[clase] = crea; }

bool Clase_VCL_Registrada(const char* clase) { return Registro().count(clase) > 0; }

TControl* NewControl(TDataDFM& data) {
  auto it = Registro().find(data.ClassName.c_str());
  // An unknown class gives null; Crea_WXControl then leaves the record without a control and the
  // reading goes on.
  if (it == Registro().end() || !it->second) return nullptr;
  return it->second();
}

// ---------------------------------------------------------------------------------------
// Layout units

TRectwxDlg::TRectwxDlg(int w, int h, TControl* rel) : width(w), height(h) { ConvertDialogToPixels(rel); }

TRectwxDlg::TRectwxDlg(const TDataDFM& d, TControl* rel) : x(d.Left), y(d.Top), width(d.Width), height(d.Height) {
  ConvertDialogToPixels(rel);
}

void TRectwxDlg::ConvertDialogToPixels(TControl* rel) {
  // Without a reference control the numbers stay as they are.
  if (!rel) return;
  if (rel->form) {
    float s = rel->form->scale;
    // A form scale near 0 takes the layout's numbers as pixels.
    if (std::fabs(s) < 0.1f) return;
    // A negative scale is a direct factor: -1.5 turns a width of 100 into 150. A positive one goes
    // on to the toolkit's dialog units below, where its value plays no part.
    if (s < 0) {
      x = (int)(x * -s);
      y = (int)(y * -s);
      width = (int)(width * -s);
      height = (int)(height * -s);
      return;
    }
  }
  if (!rel->window) return;
  // Dialog units depend on the window's font. The pixels are then reduced by fixed factors and the
  // fraction is cut: 31 across become 20.
  wxPoint p = rel->window->ConvertDialogToPixels(wxPoint(x, y));
  wxSize t = rel->window->ConvertDialogToPixels(wxSize(width, height));
  x = (int)(p.x * 0.6666667f);
  width = (int)(t.x * 0.6666667f);
  y = (int)(p.y * 0.61538464f);
  height = (int)(t.y * 0.61538464f);
}

wxRect TRectwxDlg::Rect() const { return wxRect(x, y, width, height); }

// ---------------------------------------------------------------------------------------
// TwxVCLform

TwxVCLform::TwxVCLform(wxWindow* w) : TwxVCLsize(w), formWindow(w) { form = this; }

TwxVCLform::~TwxVCLform() = default;

DString TwxVCLform::Nombre_Layout() const {
  // typeid sees the derived form only once that form's own constructor is running or done; called
  // from a base constructor it would name the base.
  const char* crudo = typeid(*this).name();
  std::string n;
  int st = 0;
  char* d = abi::__cxa_demangle(crudo, nullptr, nullptr, &st);
  if (d && st == 0) {
    n = d;
    // Only the last part of a qualified name counts.
    size_t k = n.rfind("::");
    if (k != std::string::npos) n = n.substr(k + 2);
  } else {
    n = crudo;
    // The raw name starts with its length, as in 6TfrmAB, and those digits are skipped.
    size_t k = 0;
    while (k < n.size() && n[k] >= '0' && n[k] <= '9') k++;
    n = n.substr(k);
  }
  // __cxa_demangle allocates with malloc, so the text is freed the same way; free accepts null
  // when it failed.
  std::free(d);
  if (n.compare(0, 6, "class ") == 0) n = n.substr(6);
  DString r("Unit_");
  // The first letter of the class is dropped: TfrmMap looks for the layout Unit_frmMap.
  if (!n.empty()) r << (n.c_str() + 1);
  return r;
}

void TwxVCLform::Create_wx(wxWindow* parentWindow, bool create, const char* layoutName) {
  // A form asked to make its own window is built once. With create false no window is made here
  // and this test does not apply.
  if (create && created) return;
  DString nombre = layoutName ? DString(layoutName) : Nombre_Layout();
  if (create && !Crea_Ventana_wx(parentWindow)) return;
  // The layout is read before handlers are declared, since DeclareEventVCL searches the controls
  // it made. Link_Events comes after both, because it warns of events that still have no function.
  CreaControlesVCL(nombre.c_str());
  DeclareControls();
  Link_Events();
  Tras_Crear_wx(parentWindow);
  // By now the controls and their connections are ready for the OnCreate handler.
  DoEvent(evOnCreate);
  created = true;
}

void TwxVCLform::CreaControlesVCL(const char* nombre) {
  DString ruta = TStringNomFitx::Ret_Path_Exe();
  if (ruta.strlen() > 0 && Ultimo(ruta) != '/') ruta << "/";
  ruta << "dfm.zip!/" << nombre << ".dfm";
  // The path leads inside an archive, so the zip reader has to be registered before the file is
  // opened.
  if (!Get_Zip_Backend()) Registra_Zip_Backend();
  TFicheroQRB f;
  // A layout that cannot be opened leaves the form without layout controls, and nothing is
  // reported here.
  if (!f.Abre(TStringNomFitx(ruta.c_str()), 9, nullptr)) return;
  Lee_Object(f, 0, DString("object"), nullptr);
  f.Cierra();
}

void TwxVCLform::Parse_Object_Line(const DString& linea, int level, TDataDFM& data, const DString& keyword) {
  // A collection entry has no name or class of its own and gets no record in controls.
  if (linea == "item") {
    data.Keyword = "item";
    data.ClassName = "item";
    data.Name = "";
    data.Level = level;
    return;
  }
  // From "object Button1: TButton" come the name Button1 and the class TButton; the first word is
  // passed in as keyword.
  int blanco = linea.strchrs(0, " \t");
  if (blanco < 0) return;
  DString resto(linea.c_str() + blanco + 1);
  DString nombre, clase;
  // A head without a colon fills nothing in and adds no record.
  if (!resto.Separa_en_Dos_Por(nombre, clase, ':')) return;
  nombre.Saca_EspaciosTabs_AntesDespues();
  clase.Saca_EspaciosTabs_AntesDespues();
  // The record is appended at once, so controls follows the order of the layout. The form itself,
  // at level 0, adds its own at the end of Lee_Object.
  if (level > 0) Crea_Control(nombre);
  data.Keyword = keyword;
  data.ClassName = clase;
  data.Name = nombre;
  data.Level = level;
}

void TwxVCLform::Lee_Object(TFicheroQRB& f, int level, const DString& keyword, TDataDFM* parentData) {
  DString linea;
  // The flag is shared by the whole recursion, and only the outermost call resets it.
  if (level == 0) lecturaTerminada = false;
  if (!f.get_linea_CR(linea) || linea.strlen() == 0) {
    lecturaTerminada = true;
    return;
  }
  // Lives on the stack while this object's lines are read. Nested objects point to it as
  // ParentData, so that pointer has to be cleared in data that is kept longer.
  TDataDFM data;
  data.Level = level;
  data.ParentData = parentData;
  Parse_Object_Line(linea, level, data, keyword);
  bool creado = false;
  for (;;) {
    // An empty line ends the reading as the end of the file does: open objects stay open.
    if (!f.get_linea_CR(linea) || linea.strlen() == 0) {
      lecturaTerminada = true;
      return;
    }
    if (Es_Linea_Objeto(linea)) {
      // A container exists before its children.
      if (level > 0 && !creado) {
        // Crea_WXControl works on the last record in controls, which after the first child would
        // no longer be this object's.
        Crea_WXControl(data);
        creado = true;
      }
      DString kw = linea;
      int b = kw.strchrs(0, " \t");
      if (b > 0) kw = kw.Mid(0, b);
      DString vuelta(linea);
      vuelta << "\r\n";
      // The head line is put back, with its line end, because the nested call reads it again as
      // its own first line.
      f.Unget(vuelta.c_str());
      Lee_Object(f, level + 1, kw, &data);
      if (lecturaTerminada) return;
      continue;
    }
    if (linea == "end") break;
    Parse_DFM_Line(linea, data, f);
  }
  if (level > 0) {
    // An object without children is made at its end line, when all its properties have been read.
    if (!creado) Crea_WXControl(data);
    return;
  }
  if (window) {
    // The client size wins when the layout gives one. Otherwise the outer size is set, and the
    // client size that results is written back to data.
    if (data.ClientWidth >= 2) {
      TRectwxDlg r(data.ClientWidth, data.ClientHeight, this);
      window->SetClientSize(r.width, r.height);
    } else if (data.Width > 1 && data.Height > 1) {
      TRectwxDlg r(data.Width, data.Height, this);
      window->SetSize(r.width, r.height);
      wxSize c = window->GetClientSize();
      data.ClientWidth = c.x;
      data.ClientHeight = c.y;
    }
  }
  data.ParentData = nullptr;
  dfm = data;
  auto* r = new TvclControl;
  r->Level = 0;
  r->window = window;
  r->control = this;
  // The form's own record comes last in the list and is given no name.
  controls.Anyade(*r);
}

void TwxVCLform::Parse_DFM_Line(const DString& linea, TDataDFM& d, TFicheroQRB& f) {
  DString clave, valor;
  // A line that does not split at an equals sign is passed over.
  if (!linea.Separa_en_Dos_Por(clave, valor, '=')) return;
  clave.Saca_EspaciosTabs_AntesDespues();
  valor.Saca_EspaciosTabs_AntesDespues();
  const char* k = clave.c_str();
  auto es = [&](const char* s) { return std::strcmp(k, s) == 0; };
  auto entero = [&]() { return valor.atoi(); };
  if (es("Caption") || es("Text")) {
    DString t(valor);
    t.Saca_Espacios_AntesDespues();
    // Only the outer quotes go: 'Open' becomes Open. The opening quote is looked at only when
    // there is a closing one.
    if (Ultimo(t) == '\'') {
      t.Elimina_Ultimo();
      if (t[0] == '\'') t.SkipFirsts(1);
    }
    t.Saca_EspaciosTabs_AntesDespues();
    (es("Caption") ? d.Caption : d.Text) = t;
  } else if (es("Visible")) {
    // Only the word False switches this off, whereas WordWrap, ReadOnly and MultiSelect need the
    // word True to be on.
    d.Visible = valor != "False";
  } else if (es("Enabled")) {
    d.Enabled = valor != "False";
  } else if (es("Color")) {
    // clBtnFace leaves the field alone; Crea_WXControl sets a background only when the colour is
    // not -1.
    if (valor != "clBtnFace") d.Color = Lee_Color_DFM(valor);
  } else if (es("Left")) {
    d.Left = entero();
  } else if (es("Top")) {
    d.Top = entero();
  } else if (es("Width")) {
    d.Width = entero();
  } else if (es("Height")) {
    d.Height = entero();
  } else if (es("ClientHeight")) {
    // A client size also counts as the outer size, which the anchors of the children are measured
    // against.
    d.ClientHeight = d.Height = entero();
  } else if (es("ClientWidth")) {
    d.ClientWidth = d.Width = entero();
  } else if (es("ModalResult")) {
    d.ModalResult = entero();
  } else if (es("Interval")) {
    d.Interval = entero();
  } else if (es("Max")) {
    d.Max = entero();
  } else if (es("NumGlyphs")) {
    d.NumGlyphs = entero();
  } else if (es("ColCount")) {
    d.ColCount = entero();
  } else if (es("DefaultRowHeight")) {
    d.DefaultRowHeight = entero();
  } else if (es("FixedCols")) {
    d.FixedCols = entero();
  } else if (es("FixedRows")) {
    d.FixedRows = entero();
  } else if (es("BorderStyle")) {
    if (valor == "bsNone") d.BorderStyle = 0;
  } else if (es("Kind")) {
    // Buttons and date pickers share this key, and the value tells which field is meant.
    if (valor == "bkOK") d.Kind = 1;
    else if (valor == "bkCancel") d.Kind = 2;
    else if (valor == "bkClose") d.Kind = 6;
    else if (valor == "dtkTime") d.DateKind = 1;
    else if (valor == "dtkDate") d.DateKind = 0;
  } else if (es("Alignment")) {
    if (valor == "taRightJustify") d.Alignment = 1;
    else if (valor == "taCenter") d.Alignment = 2;
  } else if (es("WordWrap")) {
    d.WordWrap = valor == "True";
  } else if (es("ReadOnly")) {
    d.ReadOnly = valor == "True";
  } else if (es("Align")) {
    static const char* const aligns[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
    for (int i = 0; i < 7; i++)
      if (valor == aligns[i]) d.Align = i;
  } else if (es("Anchors")) {
    // The gaps come from the values read so far, so the position and size lines of this object and
    // the size of its parent must come first. In a parent 400 wide, left 300 and width 80 give a
    // right gap of 20.
    if (!d.ParentData) return;
    if (valor.strstr("akLeft") >= 0) d.AnchorDistances.left = d.Left;
    if (valor.strstr("akRight") >= 0) d.AnchorDistances.right = d.ParentData->Width - d.Left - d.Width;
    if (valor.strstr("akTop") >= 0) d.AnchorDistances.top = d.Top;
    if (valor.strstr("akBottom") >= 0) d.AnchorDistances.bottom = d.ParentData->Height - d.Top - d.Height;
  } else if (es("PopupMenu")) {
    d.PopupMenu = valor;
  } else if (es("ViewStyle")) {
    d.ViewStyle = valor;
  } else if (es("Style")) {
    d.EstiloCombo = valor;
  } else if (es("MultiSelect")) {
    d.MultiSelect = valor == "True";
  } else if (es("MultiSelectStyle")) {
    // Only this exact text turns multiple selection on.
    d.MultiSelect = valor == "[msControlSelect, msShiftSelect]";
  } else if (es("DragMode")) {
    if (valor == "dmManual") d.DragMode = false;
    else if (valor == "dmAutomatic") d.DragMode = true;
  } else if (es("Glyph.Data")) {
    DString datos(valor);
    // After a lone opening brace the data follows on the next lines, gathered until one ends in a
    // closing brace. Braces and line ends are then removed, which leaves one unbroken text.
    if (valor == "{") {
      DString l;
      while (f.get_linea_CR(l)) {
        l.Saca_EspaciosTabs_AntesDespues();
        datos << l;
        if (Ultimo(l) == '}') break;
      }
    }
    datos.Elimina_Caracteres_Todos("{}\r\n");
    d.GlyphData = datos;
  } else if (es("BevelOuter")) {
    if (valor == "bvNone") d.BevelOuter = 0;
    else if (valor == "bvRaised") d.BevelOuter = 2;
  } else if (es("Font.Color")) {
    d.FontColor = Lee_Color_DFM(valor);
  } else if (es("Font.Style")) {
    if (valor == "[fsUnderline]") d.FontStyle = 3;
  } else if (es("Cursor")) {
    if (valor == "crHandPoint") d.Cursor = -7;
  } else if (es("Columns") && valor == "<") {
    DString col("<");
    DString l;
    // The column block is kept as raw text up to end>. Its inner lines must be used up here, or
    // Lee_Object would take them for objects or for the end of this one.
    while (f.get_linea_CR(l)) {
      if (Recorta(l) == "end>") break;
      col << "\r\n" << l;
    }
    d.Columns = col;
  } else if (int t = Tipo_Evento_DFM(k)) {
    // An event line keeps only the handler's name; DeclareEventVCL supplies the function later. A
    // key that is no event is ignored.
    d.AddEvent((eTipoEventos)t, valor);
  }
}

void TwxVCLform::Crea_Control(const DString& nombre) {
  auto* r = new TvclControl;
  r->Name = nombre;
  controls.Anyade(*r);
}

void TwxVCLform::Crea_WXControl(TDataDFM& data) {
  int n = controls.Numero();
  if (n == 0 || data.Keyword == "item") return;
  TvclControl& rec = controls[n - 1];
  // The record is this object's own (a head line without ":" appended none).
  if (rec.Name != data.Name || rec.control || rec.frameData) return;
  // The parent is the nearest earlier record one level up that holds a control. Level 1 objects,
  // and those for which none is found, go into the form.
  TControl* padre = this;
  if (data.Level > 1)
    for (int i = n - 2; i >= 0; i--)
      if (controls[i].Level == data.Level - 1 && controls[i].control) {
        padre = controls[i].control;
        break;
      }
  if (data.Keyword == "object") {
    if (TControl* c = NewControl(data)) {
      c->parent = padre;
      c->form = this;
      // The data must be in place before Creat, which takes caption, size and the like from dfm.
      c->dfm = data;
      // The parent's data lives only while Lee_Object reads it, so the kept copy must not point to
      // it.
      c->dfm.ParentData = nullptr;
      padre->items_Anyade(*c);
      // The answer of Creat is kept untyped and GetVCL_control gives it out so; it has to be cast
      // back to the type that Creat returned, which need not be TControl.
      rec.object = c->Creat(padre);
      rec.control = c;
      rec.window = c->window;
      if (wxWindow* w = c->window) {
        // Visibility, enabling and background are applied here for whatever class was made, so a
        // Creat need not do it.
        if (!data.Visible) w->Hide();
        w->Enable(data.Enabled);
        if (data.Color != -1) {
          wxColour col;
          col.SetRGB((unsigned)data.Color & 0xFFFFFF);
          w->SetBackgroundColour(col);
        }
      }
    }
  } else if (data.Keyword == "inline" || data.Keyword == "inherited") {
    // No control is made for an embedded frame. Its data waits in the record, where
    // DeclareEventVCL can already bind handlers to it.
    rec.frameData = new TDataDFM(data);
    rec.frameData->ParentData = nullptr;
  }
  // Written even when there is no control, as BuscaDatosFrame needs the level of a frame to find
  // its parent.
  rec.Level = data.Level;
}

void* TwxVCLform::GetVCL_control(const char* nombre) {
  for (int i = 0; i < controls.Numero(); i++) {
    TvclControl& r = controls[i];
    if (r.Name != nombre) continue;
    // The name exists but nothing was made for it, for instance because its class is not
    // registered. A name not in the list gives null without a warning.
    if (!r.object) {
      DString t("Control con p-void = NULL  ");
      t << "  " << nombre;
      WarningWXVCL(t.c_str());
    }
    return r.object;
  }
  return nullptr;
}

wxWindow* TwxVCLform::Busca_Control(const char* nombre) {
  for (int i = 0; i < controls.Numero(); i++)
    if (controls[i].Name == nombre) return controls[i].window;
  return nullptr;
}

// When the name is not found, padre and index are left as the caller set them.
void TwxVCLform::BuscaDatosFrame(const char* nombre, TControl*& padre, int& index) {
  for (int i = 0; i < controls.Numero(); i++) {
    if (controls[i].Name != nombre) continue;
    index = i;
    padre = this;
    for (int j = i - 1; j >= 0; j--)
      if (controls[j].Level == controls[i].Level - 1 && controls[j].control) {
        padre = controls[j].control;
        break;
      }
    return;
  }
}

TControl* TwxVCLform::BuscaPopupMenu(const DString& nombre) {
  for (int i = 0; i < controls.Numero(); i++) {
    TvclControl& r = controls[i];
    if (r.Name != nombre.c_str()) continue;
    // The first record with the name decides: if it is of another class the answer is null, and
    // Muestra_PopupMenu_VCL then shows nothing.
    if (r.control && r.control->dfm.ClassName == "TPopupMenu") return r.control;
    return nullptr;
  }
  return nullptr;
}

TControl* TwxVCLform::Busca_Control_xy(const wxPoint& pantalla) {
  TControl* mejor = nullptr;
  int nivel = -1;
  for (int i = 0; i < controls.Numero(); i++) {
    TvclControl& r = controls[i];
    if (!r.window) continue;
    wxPoint p = r.window->ScreenToClient(pantalla);
    wxSize s = r.window->GetSize();
    // The deepest level wins, and at equal level the first in the list. Points at 0, on the left
    // or top edge, do not count.
    if (p.x > 0 && p.y > 0 && p.x < s.x && p.y < s.y && r.Level > nivel) {
      nivel = r.Level;
      mejor = r.control;
    }
  }
  return mejor;
}

void TwxVCLform::AddDynamicControl(TControl* padre, TControl* hijo) {
  if (!padre || !hijo) return;
  // The new control joins the parent's children but gets no record in controls, so the lookups by
  // name do not find it.
  padre->items_Anyade(*hijo);
  hijo->parent = padre;
  RelayoutVCL();
}

TwxVCLform* TwxVCLform::GetFormParent() {
  wxWindow* p = formWindow ? formWindow->GetParent() : nullptr;
  auto* c = dynamic_cast<TControl*>(p);
  // A form that no other form contains answers itself, which GetTopForm takes as the end of the
  // climb.
  if (!c || !c->form || c->form == this) return this;
  return c->form->GetTopForm();
}

TwxVCLform* TwxVCLform::GetTopForm() {
  TwxVCLform* f = this;
  // A dialog ends the climb even when its parent window belongs to another form.
  while (!dynamic_cast<wxDialog*>(f->formWindow)) {
    TwxVCLform* p = f->GetFormParent();
    if (!p || p == f) break;
    f = p;
  }
  return f;
}

void TwxVCLform::DeclareEventVCL(UEventFuncts h, const char* nombre) {
  const char* corto = nombre;
  // Layouts store the bare handler name, so for TForm1::Button1Click the search uses Button1Click.
  if (const char* s = std::strstr(nombre + (nombre[0] ? 1 : 0), "::")) corto = s + 2;
  int n = 0;
  for (int i = 0; i < controls.Numero(); i++) {
    TvclControl& r = controls[i];
    if (r.control) n += r.control->dfm.DeclareEventVCL_2(this, h, corto);
    else if (r.frameData) n += r.frameData->DeclareEventVCL_2(this, h, corto);
  }
  // No event of a control or frame in this layout names the handler, so it would never run.
  if (n == 0) {
    DString t("Event Not Found in WX-VCL ");
    t << nombre;
    WarningWXVCL(t.c_str());
  }
}

void TwxVCLform::Link_Events() {
  for (int i = 0; i < controls.Numero(); i++) {
    TvclControl& r = controls[i];
    // Components without a window, such as timers and menu items, need no connection: their own
    // code calls DoEvent.
    if (!r.control || !r.window) continue;
    TControl* c = r.control;
    DString nombre = r.Name.strlen() > 0 ? r.Name : c->dfm.Name;
    for (int j = 0; j < c->dfm.Events.Numero(); j++) {
      TwxvclEvent& e = c->dfm.Events[j];
      bool creado = false;
      if (!e.funcion.Vacio()) creado = c->CreaEvento_WX_2(e.tipo);
      Verifica_Eventos_Ok(e, creado, nombre);
    }
    // A control with a popup menu needs the context event even if no handler is bound to it,
    // because DoOnContextMenu shows the menu.
    if (c->dfm.PopupMenu.strlen() > 0 && !c->CreaEvento_WX(evOnContextPopup)) {
      DString t("Evento ContextMenu no creado en ");
      t << nombre;
      WarningWXVCL(t.c_str());
    }
  }
}

void TwxVCLform::Verifica_Eventos_Ok(TwxvclEvent& e, bool creado, const DString& control) {
  // This test goes first: Link_Events tries no connection for an event without a function, so
  // creado is false there as well.
  if (e.funcion.Vacio()) {
    DString t("Event not linked ");
    t << e.nombre << " en: " << control << " en: " << dfm.Name;
    WarningWXVCL(t.c_str());
  } else if (!creado) {
    DString t("Event not created in WX ");
    t << e.nombre << " en: " << control;
    WarningWXVCL(t.c_str());
  }
}

void TwxVCLform::Crea_Event_PostExecute() {
  // Bound once: a second Bind would run each posted call twice.
  if (postExecuteConnected || !formWindow) return;
  formWindow->Bind(eventPostExecute, &TwxVCLform::OnPostExecuteW, this);
  postExecuteConnected = true;
}

void TwxVCLform::PostExecuteF(UEventFuncts f) {
  // f runs later, from the event loop, and not inside this call; with no window it is dropped.
  Crea_Event_PostExecute();
  // The call travels inside the event, in the window's own queue: a window destroyed first
  // drops its queue, and the call with it.
  if (formWindow) static_cast<wxEvtHandler*>(formWindow)->QueueEvent(new TEventoPostExecute(eventPostExecute, f));
}

void TwxVCLform::OnPostExecuteW(wxCommandEvent& e) {
  auto* ev = dynamic_cast<TEventoPostExecute*>(&e);
  if (!ev || ev->funcion.Vacio()) return;
  // Runs on the receiver named in the call, or on this form when it names none.
  UEventFuncts f = ev->funcion;
  Invoca(f.receptor ? f.receptor : this, f, this, nullptr);
}
