/*
 * Provides the window side of the lists panel: a custom-painted element table with two scroll
 * bars, a button bar that gives way to a search bar, a column of command buttons and an in-place
 * cell editor. Input on the table goes to the panel, whose data holds the rows, the first row
 * shown and the sideways offset; the frame then measures, lays out and repaints. Frame and table
 * each keep a pointer to the panel, and Suelta_Panel clears both, so the input handlers test it
 * before use. Enlaza_Frame_Listas hands the panel code the function that makes the frame.
 */
#include "forms/wx/wx_Frame_Listas.h"

#include <wx/cursor.h>
#include <wx/weakref.h>

#include "MotorVarno/comandas/vector_comandas.h"
#include "forms/comun/property_controls.h"
#include "forms/wx/Unit_Form_Seleccion_Campos.h"
#include "forms/wx/Unit_Frame_Buscar_String.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/property_controls_wx.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
const int kAltoBarra = 26;
const int kAltoTitulo = 20;
const int kAnchoBotones = 130;
const int kMargenBotones = 5;  // left and right of each button in its column

TFrame_Listas_Base* Crea_Listas(wxWindow* padre, TCFrame_Listas* panel) { return new TFrame_Listas(padre, panel); }
}  // namespace

void Enlaza_Frame_Listas() {
  Enlaza_Crea_Frame_Listas(Crea_Listas);
  // The in-place editor of the cells needs its toolkit controls.
  Enlaza_Controles_Editor_Wx();
}

// ---------------------------------------------------------------------------------------------

namespace {
void Arrastre_Toolkit(TControl& origen) { origen.BeginDrag(false, -1); }
}  // namespace

void (*TFrame_Lista_Elementos::fn_Inicia_Arrastre)(TControl&) = Arrastre_Toolkit;

TFrame_Lista_Elementos::TFrame_Lista_Elementos(wxWindow* padre, TCFrame_Listas* panel)
    : TwxPaintBoxC(padre), panel(panel), arrastre(new TArrastreElemento) {
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    int tecla = TControl::Tecla_VK(e);
    // Shift travels inside the key code as an extra bit, so the panel gets key and modifier in one
    // number.
    if (e.ShiftDown()) tecla |= TPropertyTable2D_QRB::kShift;
    // A key the panel does not take is skipped, which lets the toolkit go on with its own
    // handling; the same happens once the panel is detached.
    if (!this->panel || !this->panel->ExecKeyDownUp(tecla, true)) e.Skip();
  });
  // Bound after the paint box's own, so it runs in its place: the held button comes from the
  // event itself, never from a press whose release a drag swallowed.
  Bind(wxEVT_MOTION, &TFrame_Lista_Elementos::Mueve, this);
}

TFrame_Lista_Elementos::~TFrame_Lista_Elementos() {
  // A drop that closes the list runs inside the drag: the drag's end frees its source.
  if (!en_arrastre) delete arrastre;
}

void TFrame_Lista_Elementos::OnPaintIDC(IDC& dc) {
  if (!panel) return;
  TPropertyTable2D_QRB& t = panel->datos.tabla;
  t.Paint(dc);
  // A paint that widened columns to their texts changes what the sideways bar spans: it is
  // set after the paint, whose window may not be resized meanwhile.
  if (t.AnchoContenido() == ancho_pintado) return;
  // The new span is stored before the update is queued, so the chain of paint, scroll update and
  // paint stops as soon as the width stays the same. The initial -1 lets the first paint queue
  // one.
  ancho_pintado = t.AnchoContenido();
  // The queued call runs later from the event loop. If the frame is destroyed first the weak
  // reference turns null, the cast yields null and nothing is touched.
  wxWeakRef<wxWindow> marco(GetParent());
  CallAfter([marco]() {
    if (auto* f = dynamic_cast<TFrame_Listas*>(marco.get())) f->Actu_Scroll();
  });
}

void TFrame_Lista_Elementos::OnMouseDown(const TPointIG& p, int boton) {
  SetFocus();
  // A new press may start one drag of its own; Mueve sets the flag again when it does.
  arrastrado = false;
  // The button value is read as a bit mask, each flag tested apart from the others: 257 (256 + 1)
  // passes true, false, true.
  if (panel) panel->PaintBoxTablaMouseDown(p, (boton & 1) != 0, (boton & 1024) != 0, (boton & 256) != 0);
}

void TFrame_Lista_Elementos::OnMouseUp(const TPointIG& p, int boton) {
  if (panel && boton == 1) panel->PaintBoxTablaMouseUp(p);
}

void TFrame_Lista_Elementos::OnMouseLeave() {
  if (panel) panel->PaintBoxTablaMouseLeave();
}

void TFrame_Lista_Elementos::Mueve(wxMouseEvent& e) {
  if (!panel) return;
  bool arrastrar = false;
  // The panel answers with the cursor to show and sets arrastrar when this move should turn into a
  // drag.
  Pon_Cursor(panel->PaintBoxTablaMouseMove(TPointIG(e.GetX(), e.GetY()), e.LeftIsDown(), arrastrar));
  if (!arrastrar || arrastrado) return;
  // Set before the element is looked up: a press with nothing to drag is not asked again on later
  // moves, only after the next press.
  arrastrado = true;
  TElementoGPS* el = panel->Elemento_Arrastre();
  if (!el) return;
  // A local copy of the pointer, because this object may be destroyed during the drag and its
  // members are then out of reach.
  TControl* origen = arrastre;
  static_cast<TArrastreElemento*>(origen)->elemento = el;
  if (HasCapture()) ReleaseMouse();
  // The drag source's window is lent for the drag only: the paint box owns its window.
  origen->window = this;
  wxWeakRef<wxWindow> vivo(this);
  // From here until the flag is cleared the destructor leaves the drag source alone, since the
  // drag is still using it.
  en_arrastre = true;
  fn_Inicia_Arrastre(*origen);
  origen->window = nullptr;
  static_cast<TArrastreElemento*>(origen)->elemento = nullptr;
  // The drop destroyed this window: free the source the destructor left behind and return without
  // touching any member.
  if (!vivo) {
    delete origen;
    return;
  }
  en_arrastre = false;
  // The release went to the drop: the press ends here.
  if (panel) {
    panel->datos.tabla.modo_raton = TPropertyTable2D_QRB::modoNada;
    panel->datos.tabla.columna_modo = -1;
  }
}

void TFrame_Lista_Elementos::Pon_Cursor(int c) {
  // The last cursor is remembered, so the toolkit is called only on a change and not at each mouse
  // move. wxNullCursor gives the window its default cursor back.
  if (c == cursor) return;
  cursor = c;
  SetCursor(c == TCFrame_Listas::cursorBordeFila      ? wxCursor(wxCURSOR_SIZENS)
            : c == TCFrame_Listas::cursorBordeColumna ? wxCursor(wxCURSOR_SIZEWE)
                                                      : wxNullCursor);
}

void TFrame_Lista_Elementos::OnMouseDblClk(const TPointIG&, int) {
  if (panel) panel->Edita_Celda_Foco();
}

int TFrame_Lista_Elementos::OnMouseWheel(const TPointIG&, int muescas) {
  if (panel) panel->FrameMouseWheel(muescas);
  return 1;
}

void TFrame_Lista_Elementos::OnContextMenu(const TPointIG& p) {
  if (panel) panel->OnContextMenu(p);
}

// ---------------------------------------------------------------------------------------------

TFrame_Listas::TFrame_Listas(wxWindow* padre, TCFrame_Listas* panel)
    : TFrame(nullptr), panel(panel), ancho_botones(kAnchoBotones) {
  scale = 0;
  // The window must exist before the table and the scroll bars are made, as they are its children.
  Create_WX(padre);
  tabla = new TFrame_Lista_Elementos(this, panel);
  ScrollBarVert = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  // Hidden until Actu_Scroll finds that the rows do not fit.
  ScrollBarVert->Hide();
  ScrollBarVert->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) {
    if (this->panel) this->panel->datos.tabla.primera = e.GetPosition();
    if (tabla) tabla->Refresh();
  });
  ScrollBarVert->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
    if (this->panel) this->panel->datos.tabla.primera = e.GetPosition();
    if (tabla) tabla->Refresh();
  });
  ScrollBarHorz = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  ScrollBarHorz->Hide();
  // The sideways position is an offset into the columns' width, where the vertical one is a row
  // index. One handler serves all these events; storing the same position twice does no harm.
  for (const wxEventTypeTag<wxScrollEvent>& tipo : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                 wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
    ScrollBarHorz->Bind(tipo, [this](wxScrollEvent& e) {
      if (this->panel) this->panel->datos.tabla.scroll_x = e.GetPosition();
      if (tabla) tabla->Refresh();
    });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    // Layout comes first, because Actu_Scroll measures the table's client area.
    Coloca();
    // A wider window may fit the columns, a narrower one not.
    Actu_Scroll();
  });
  SetSize(padre->GetClientSize());
  Coloca();
  Actu_Paneles_Nocturno();
}

// Only the editor needs deleting: the table and the scroll bars are child windows, which wxWidgets
// destroys with their parent.
TFrame_Listas::~TFrame_Listas() { delete editor; }

void TFrame_Listas::DeclareControls() {
  PanelBotones = Control<TPanel>("PanelBotones");
  ButtonSubir = Control<TButton>("ButtonSubir");
  ButtonBajar = Control<TButton>("ButtonBajar");
  ButtonBuscar = Control<TButton>("ButtonBuscar");
  PanelSup = Control<TPanel>("PanelSup");
  LabelSup = Control<TLabel>("LabelSup");
  PanelBots1 = Control<TPanel>("PanelBots1");
  PanelBots2 = Control<TPanel>("PanelBots2");
  StatusBarListas = Control<TStatusBar>("StatusBarListas");
  DECLARA_EVENTO_VCL(TFrame_Listas, ButtonSubirClick);
  DECLARA_EVENTO_VCL(TFrame_Listas, ButtonBajarClick);
  DECLARA_EVENTO_VCL(TFrame_Listas, ButtonBuscarClick);
}

int TFrame_Listas::Ancho_Columna_Botones() const {
  // The 130 minimum wins over the third. With 300 wanted, a frame 900 wide gives 300, one 600 wide
  // gives 200, and one 300 wide gives 130 although its third is 100.
  return std::max(kAnchoBotones, std::min(ancho_botones, GetClientSize().x / 3));
}

// Takes the title off the top, the status bar off the bottom and the button column off the right,
// then gives the table what remains under the bar. For 800 x 600 with title, status bar, a 130
// column, a bar and no scroll bars, the table gets y = 20 + 26 = 46, width 670 and height 600 - 46
// - 20 = 534. Differences are held at zero for very small windows.
void TFrame_Listas::Coloca() {
  const wxSize s = GetClientSize();
  const bool con_buscar = buscar && buscar->IsShown();
  const bool con_barra = con_buscar || (PanelBotones && PanelBotones->IsShown());
  const int arriba = PanelSup ? kAltoTitulo : 0;
  const int abajo = StatusBarListas ? kAltoTitulo : 0;
  const int columna = Ancho_Columna_Botones();
  const int derecha = PanelBots1 && PanelBots1->IsShown() ? columna : 0;
  const int alto = std::max(0, s.y - arriba - abajo);
  const int ancho = std::max(0, s.x - derecha);
  if (PanelSup) PanelSup->SetSize(0, 0, s.x, kAltoTitulo);
  if (LabelSup) LabelSup->SetSize(4, 2, std::max(0, s.x - 8), kAltoTitulo - 4);
  if (PanelBots1) PanelBots1->SetSize(ancho, arriba, columna, alto);
  if (PanelBots2) PanelBots2->SetSize(0, 0, columna, alto);
  for (TButtonGlobs* b : botones)
    b->SetSize(b->GetPosition().x, b->GetPosition().y, columna - 2 * kMargenBotones, b->GetSize().y);
  if (StatusBarListas) StatusBarListas->SetSize(0, s.y - abajo, s.x, abajo);
  const int y = arriba + (con_barra ? kAltoBarra : 0);
  // The button bar and the search bar get the same rectangle; Muestra_Buscar shows one and hides
  // the other.
  if (PanelBotones) PanelBotones->SetSize(0, arriba, ancho, kAltoBarra);
  if (buscar) buscar->SetSize(0, arriba, ancho, kAltoBarra);
  // A hidden scroll bar takes no room, so Coloca must run again whenever one is shown or hidden.
  const int barra = ScrollBarVert && ScrollBarVert->IsShown() ? ScrollBarVert->GetBestSize().x : 0;
  const int barra_h = ScrollBarHorz && ScrollBarHorz->IsShown() ? ScrollBarHorz->GetBestSize().y : 0;
  const int alto_tabla = std::max(0, s.y - y - abajo - barra_h);
  if (tabla) tabla->SetSize(0, y, std::max(0, ancho - barra), alto_tabla);
  if (barra) ScrollBarVert->SetSize(ancho - barra, y, barra, alto_tabla);
  if (barra_h) ScrollBarHorz->SetSize(0, y + alto_tabla, std::max(0, ancho - barra), barra_h);
}

void TFrame_Listas::Invalidate2() {
  // Goes before the repaint because it also corrects the first row and the sideways offset the
  // table paints with.
  Actu_Scroll();
  if (tabla) tabla->Refresh();
}

void TFrame_Listas::Muestra_Buscar(bool mostrar, const DString& titulo, const std::vector<DString>& columnas) {
  if (mostrar && !buscar) {
    buscar = new TFrame_Buscar_String(this);
    // The search bar works on the panel's data through plain function pointers, so its first
    // showing needs an attached panel.
    buscar->datos = &panel->datos;
    buscar->fn_texto = TFrameListasDatos::onTextoModif;
    buscar->fn_siguiente = TFrameListasDatos::onBuscarSiguiente;
    buscar->fn_cerrar = TFrameListasDatos::onBuscarCerrar;
  }
  if (mostrar) buscar->Init(titulo, columnas);
  if (buscar) buscar->Show(mostrar);
  if (PanelBotones) PanelBotones->Show(!mostrar);
  // Runs after the Show calls, since the layout depends on which bar is visible.
  Coloca();
  if (mostrar && buscar->EditTexto) buscar->EditTexto->SetFocus();
}

void TFrame_Listas::Muestra_Botones_Orden(bool mostrar) {
  if (ButtonSubir) ButtonSubir->Show(mostrar);
  if (ButtonBajar) ButtonBajar->Show(mostrar);
}

bool TFrame_Listas::Selecciona_Campos(TCampos& actual, const TCampos& disponibles) {
  Verif_Form_Seleccion_Campos();
  return Form_Seleccion_Campos->Ejecuta(actual, disponibles, true, false);
}

void TFrame_Listas::Muestra_Menu(TVectorComandas& menu, const TPointIG& p) {
  if (menu.Numero() == 0 || !tabla) return;
  ExecContextMenu(tabla, menu, p, panel ? panel->datos.visor : nullptr);
}

void TFrame_Listas::Edita_Celda(const TRectIG& r, TElementoGPS* e, TEnumCampo campo) {
  if (!e || !tabla || !panel) return;
  if (!editor) editor = new TPropertyEditorQRB;
  // The cell comes in table coordinates but the editor is placed in the frame. With the table at
  // (0, 46), a cell from (10, 40) to (110, 60) becomes (10, 86) to (110, 106).
  const wxPoint o = tabla->GetPosition();
  TRectIG rr(r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y);
  editor->Activate(rr, *e, campo, this, panel->datos.visor, 0);
}

bool TFrame_Listas::Editor_Activo() { return editor && editor->IsActive(); }

void TFrame_Listas::SetFocus() {
  if (tabla) tabla->SetFocus();
}

// Cuts the frame off from a panel that goes away while the windows still exist. The search bar's
// callbacks are cleared too, because they work on data inside that panel.
void TFrame_Listas::Suelta_Panel() {
  panel = nullptr;
  if (tabla) tabla->panel = nullptr;
  if (buscar) buscar->fn_texto = nullptr, buscar->fn_siguiente = nullptr, buscar->fn_cerrar = nullptr;
}

void TFrame_Listas::ButtonSubirClick(TvclObject*) {
  if (panel) panel->datos.BotSubirClick();
}

void TFrame_Listas::ButtonBajarClick(TvclObject*) {
  if (panel) panel->datos.BotBajarClick();
}

void TFrame_Listas::ButtonBuscarClick(TvclObject*) {
  if (panel) panel->datos.Click_Command_EditPol_Buscar_DBF();
}
