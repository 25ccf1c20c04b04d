// The button-bar strips of the main window and of the map views.
#include "forms/wx/wx_toolbar_varno.h"

#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/time.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/wx_vcl_controls.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/frame_edit_search_button.h"
#include "forms/wx/wx_menu_varno.h"

namespace {
// The packed colour holds red in its low byte, then green, then blue: 0x00DE1721 gives red 0x21,
// green 0x17 and blue 0xDE.
wxColour Color_Toolbar_varno(TColorIG c) { return wxColour(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF); }
double Ahora_ms() { return (double)wxGetLocalTimeMillis().GetValue(); }

// Drags of the program's own over the paint box; the dragged text is only a placeholder, the
// source control tells the element.
class TDropFavoritos : public wxDropTarget {
 public:
  // The base class takes ownership of the data object and deletes it.
  explicit TDropFavoritos(TFrame_ToolBarVarno* f) : wxDropTarget(new wxTextDataObject), frame(f) {}
  // Asked again on each move of the pointer; wxDragNone shows the refusing cursor and stops the
  // drop from reaching OnData.
  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override {
    return frame->PaintBoxDragOver(Source_DnD) ? wxDragCopy : wxDragNone;
  }
  wxDragResult OnData(wxCoord, wxCoord, wxDragResult propuesto) override {
    // The toolkit wants the data fetched before the drop is answered, even though the text is not
    // used.
    GetData();
    if (!frame->PaintBoxDragOver(Source_DnD)) return wxDragNone;
    frame->PaintBoxDragDrop(Source_DnD);
    return propuesto;
  }

 private:
  // Not owned. The paint box owns this target and is itself a child of the frame, so the pointer
  // stays good while drags can arrive.
  TFrame_ToolBarVarno* frame;
};
}  // namespace

TFrame_ToolBarVarno::TFrame_ToolBarVarno() = default;

// The bars go before the toolkit's children: each tool destroys its embedded window itself.
TFrame_ToolBarVarno::~TFrame_ToolBarVarno() { TimerComandaPulsada.Stop(); }

void TFrame_ToolBarVarno::Create_WX(wxWindow* padre) {
  wxPanel::Create(padre, wxID_ANY);
  // The drawing depends on the whole width, so a resize repaints all of the box and not just the
  // uncovered part.
  PaintBox = new wxWindow(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxFULL_REPAINT_ON_RESIZE);
  // PaintBoxPaint covers the whole box through a buffered DC, which requires this style; the
  // system then erases no background first and the bars do not flicker.
  PaintBox->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // No sizer manages the paint box, so it follows the panel's size here.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    PaintBox->SetSize(GetClientSize());
    e.Skip();
  });
  PaintBox->Bind(wxEVT_PAINT, &TFrame_ToolBarVarno::PaintBoxPaint, this);
  PaintBox->Bind(wxEVT_LEFT_DOWN, &TFrame_ToolBarVarno::PaintBoxMouseDown, this);
  // The second press of a quick pair arrives as a double click and not as a press. Without this
  // binding every other fast click on a button would be lost.
  PaintBox->Bind(wxEVT_LEFT_DCLICK, &TFrame_ToolBarVarno::PaintBoxMouseDown, this);
  PaintBox->Bind(wxEVT_RIGHT_DOWN, &TFrame_ToolBarVarno::PaintBoxMouseDown, this);
  PaintBox->Bind(wxEVT_MIDDLE_DOWN, &TFrame_ToolBarVarno::PaintBoxMouseDown, this);
  PaintBox->Bind(wxEVT_LEFT_UP, &TFrame_ToolBarVarno::PaintBoxMouseUp, this);
  PaintBox->Bind(wxEVT_RIGHT_UP, &TFrame_ToolBarVarno::PaintBoxMouseUp, this);
  PaintBox->Bind(wxEVT_MIDDLE_UP, &TFrame_ToolBarVarno::PaintBoxMouseUp, this);
  PaintBox->Bind(wxEVT_MOTION, &TFrame_ToolBarVarno::PaintBoxMouseMove, this);
  PaintBox->Bind(wxEVT_LEAVE_WINDOW, &TFrame_ToolBarVarno::PaintBoxMouseLeave, this);
  PaintBox->Bind(wxEVT_CONTEXT_MENU, &TFrame_ToolBarVarno::PaintBoxContextPopup, this);
  TimerComandaPulsada.SetOwner(this);
  Bind(wxEVT_TIMER, &TFrame_ToolBarVarno::TimerComandaPulsadaTimer, this);
  // The choices of the popups come up here; they do not go on to the main window, which
  // would run them a second time.
  Bind(wxEVT_MENU, &TFrame_ToolBarVarno::OnMenu, this);
  // The window owns its drop target and deletes it.
  PaintBox->SetDropTarget(new TDropFavoritos(this));

  // These callbacks hold a bare this, which is fine because pila is a member and dies with the
  // frame.
  pila.fn_Ejecuta = [this](const char* c) { Ejecuta_Comanda(c); };
  pila.fn_Submenu = [this](TToolButtonQRB& t, const wxPoint& p) {
    int id;
    DString parametro;
    GetCommandButton(t.comanda.c_str(), id, parametro);
    TVectorComandas sub;
    ObtenSubMenu_Boton(id, parametro.c_str(), sub);
    Popup(sub, p);
  };
  pila.fn_Crea_Marco = [this](int comanda) { return Crea_Marco(comanda); };
}

// Builds the window a tool embeds, as a child of the paint box so that its coordinates are those
// of the drawn buttons. Commands other than the search box and the scale box get null.
wxWindow* TFrame_ToolBarVarno::Crea_Marco(int comanda) {
  if (comanda == Command_Vistas_Caja_Busqueda) {
    auto* busca = new TFrame_EditSearchButton(PaintBox);
    busca->visor = Visor_Varnoxis(visor);
    busca->color_resalte = pila.hover;
    return busca;
  }
  if (comanda != Command_Vistas_Combo_Escala) return nullptr;
  auto* combo = new TFrame_Combo_Escala(PaintBox);
  combo->SetSize(64, combo->GetBestSize().y);
  combo->color_resalte = pila.hover;
  // The box's own background is the 1-pixel border around its scale panel.
  combo->SetBackgroundColour(Color_Toolbar_varno(pila.outline));
  combo->Init();
  return combo;
}

// The width is left open (-1) and the height is that of the bars, so a sizer gives the strip just
// the rows it needs.
wxSize TFrame_ToolBarVarno::DoGetBestSize() const { return wxSize(-1, pila.Height()); }

// Replaces the whole content of one bar: forget the mouse state that refers to it, clear it, add
// the commands, then measure, place the embedded windows and repaint. The viewer given here also
// becomes the target of commands from the other bars.
void TFrame_ToolBarVarno::Crea_Botones(int barra, ETipoComandasVarnoxis tipo, const TVectorComandas* lista,
                                       TVisor_Varnoxiswx* v, int tamanyo, bool labels) {
  if (barra < 0 || barra >= NumBarras) return;
  visor = v;
  pila.visor = Visor_Varnoxis(v);
  // A press or hover in the bar being rebuilt points at tools about to go.
  if (pila.pulsado_barra == barra) pila.pulsado_tool = pila.pulsado_barra = -1;
  if (pila.encima_barra == barra) pila.encima_tool = pila.encima_barra = -1;
  TToolBarQRB& b = pila.Get(barra);
  b.Clear();
  // Two pixels above and two below would fill the margin of 4: icons of 24 make a bar 28 high.
  b.height = tamanyo + 4;
  b.labels = labels;
  b.tipo = tipo;
  if (!lista) lista = GetVectorComandas_porTipo(tipo);
  if (lista)
    for (int i = 0; i < lista->Numero(); i++)
      if (lista->Existe(i)) pila.AddToolCommand(b, (*lista)[i]);
  // Embedded windows are real children and not part of the drawing, so they must be hidden
  // explicitly when their bar is hidden.
  for (auto& t : b.tools)
    if (t->marco) t->marco->Show(b.visible);
  RevisaHeight();
  pila.Coloca_Marcos();
  PaintBox->Refresh(false);
}

void TFrame_ToolBarVarno::RevisaHeight() {
  const int h = pila.Height();
  // The toolkit caches the best size; without this a sizer would go on using the old height and
  // not ask DoGetBestSize again.
  InvalidateBestSize();
  if (fn_Cambia_Alto) {
    // The owner may not have placed the strip yet: the height last told is what counts.
    if (h == alto_avisado) return;
    // Stored before the call, so an owner whose layout leads back here finds the height unchanged
    // and the recursion ends.
    alto_avisado = h;
    fn_Cambia_Alto();
    return;
  }
  // An unchanged height stops here, which also keeps the size event sent below from starting
  // another round.
  if (h == GetSize().y) return;
  SetSize(GetSize().x, h);
  if (wxWindow* p = GetParent()) {
    p->Layout();
    p->SendSizeEvent();
  }
}

void TFrame_ToolBarVarno::SetBarVisible(int barra, bool visible) {
  TToolBarQRB* b = pila.Existe(barra);
  // A bar number that does not exist and a state already in force both end here, without a new
  // layout.
  if (!b || b->visible == visible) return;
  pila.SetBarVisible(barra, visible);
  RevisaHeight();
  pila.Coloca_Marcos();
  PaintBox->Refresh(false);
}

bool TFrame_ToolBarVarno::BarVisible(int barra) const {
  const TToolBarQRB* b = pila.Existe(barra);
  return b && b->visible;
}

void TFrame_ToolBarVarno::SetToolName(int barra, const char* titulo) {
  pila.SetToolName(barra, titulo);
  pila.Coloca_Marcos();
  PaintBox->Refresh(false);
}

void TFrame_ToolBarVarno::Actu_Botones() {
  // False means that no button changed, so frequent refreshes cost no repaint.
  if (!pila.Actu_Botones()) return;
  pila.Coloca_Marcos();
  PaintBox->Refresh(false);
}

void TFrame_ToolBarVarno::SetColors(TColorIG fondo, TColorIG texto) {
  pila.SetColors(fondo, texto);
  SetBackgroundColour(Color_Toolbar_varno(fondo));
  PaintBox->Refresh(false);
}

TFrame_Combo_Escala* TFrame_ToolBarVarno::ComboEscala() const {
  // The cast relies on Crea_Marco, which makes a TFrame_Combo_Escala for the scale command.
  return static_cast<TFrame_Combo_Escala*>(pila.combo_escala.get());
}

void TFrame_ToolBarVarno::SetComboEscala(double escala, double referencia, const char* nombre_mapa) {
  if (TFrame_Combo_Escala* c = ComboEscala()) c->Set_Escala(escala, referencia, nombre_mapa);
}

// Only arms the timer; the first step comes with the first tick, about 100 ms later. A negative
// command stops it.
void TFrame_ToolBarVarno::EjecutaComandaRep(int comanda) {
  comanda_rep = comanda;
  if (comanda < 0) {
    TimerComandaPulsada.Stop();
    return;
  }
  ultimo_paso = Ahora_ms();
  TimerComandaPulsada.Start(kIntervaloRepeticion);
}

// "12,a,b" gives 12 and "a,b", since only the first comma separates. "12" gives 12 and an empty
// argument; "0", "-3" and "abc" give -1, and a null string gives -1 with an empty argument.
void TFrame_ToolBarVarno::GetCommandButton(const char* comanda, int& id, DString& parametro) {
  id = -1;
  parametro = "";
  if (!comanda) return;
  const char* coma = std::strchr(comanda, ',');
  const std::string numero = coma ? std::string(comanda, coma - comanda) : std::string(comanda);
  char* fin = nullptr;
  const long n = std::strtol(numero.c_str(), &fin, 10);
  // fin still at the start means that no digit was read. The upper limit keeps the value within an
  // int before the cast.
  if (fin != numero.c_str() && n > 0 && n < 0x7fffffff) id = (int)n;
  if (coma) parametro = coma + 1;
}

void TFrame_ToolBarVarno::Ejecuta_Comanda(const char* comanda) {
  int id;
  DString parametro;
  GetCommandButton(comanda, id, parametro);
  if (id < 0) return;
  try {
    if (fn_Comanda)
      fn_Comanda(contexto, id, parametro.c_str(), nullptr, visor);
    else if (visor)
      Escritorio_Visor(visor)->Ejecuta_Comanda_ObjD(id, parametro.c_str(), false);
  } catch (...) {
    // A failing command leaves the bars as they were.
  }
}

void TFrame_ToolBarVarno::Popup(const TVectorComandas& menu, const wxPoint& p) {
  if (menu.Numero() == 0) return;
  if (fn_Popup)
    fn_Popup(menu, p);
  else
    ExecContextMenu(PaintBox, menu, TPointIG(p.x, p.y), Visor_Varnoxis(visor));
}

// ---- paint box

void TFrame_ToolBarVarno::PaintBoxPaint(wxPaintEvent&) {
  // A paint DC must be created inside the paint handler, even if nothing were drawn, or the system
  // keeps asking for the repaint.
  wxAutoBufferedPaintDC dc(PaintBox);
  pila.Pinta(dc, PaintBox->GetClientSize());
}

void TFrame_ToolBarVarno::PaintBoxMouseDown(wxMouseEvent& e) {
  const bool izquierdo = e.LeftDown() || e.LeftDClick();
  // This sets pulsado_tool and pulsado_barra, which the repeat check below reads, so it has to
  // come first.
  pila.MouseDown(e.GetPosition(), izquierdo);
  PaintBox->Refresh(false);
  // A drop-down arrow has already shown its submenu and ended the press.
  TToolButtonQRB* t = pila.Tool(pila.pulsado_tool, pila.pulsado_barra);
  if (izquierdo && t) {
    int id;
    DString parametro;
    GetCommandButton(t->comanda.c_str(), id, parametro);
    if (id >= 0 && ComandaRepetitiva(id)) EjecutaComandaRep(id);
  }
  e.Skip();
}

void TFrame_ToolBarVarno::PaintBoxMouseUp(wxMouseEvent& e) {
  // Letting go of any of the three buttons ends the repeat, and does so before the bars handle the
  // release, so no tick follows it.
  if (comanda_rep >= 0) EjecutaComandaRep(-1);
  pila.MouseUp(e.GetPosition(), e.LeftUp());
  PaintBox->Refresh(false);
  e.Skip();
}

void TFrame_ToolBarVarno::PaintBoxMouseMove(wxMouseEvent& e) {
  if (pila.MouseMove(e.GetPosition())) PaintBox->Refresh(false);
  // The tip names the button under the pointer; a greyed one says besides what it waits for.
  const TToolButtonQRB* t = pila.ToolEn(e.GetPosition());
  wxString tip = t && t->caption.strlen() ? wxString::FromUTF8(t->caption.c_str()) : wxString();
  DString motivo;
  // atoi stops at the comma, so "111,x" asks about command 111. The reason comes from the viewer
  // and goes on a second line when there is a caption.
  if (t && !t->enabled && visor &&
      Escritorio_Visor(visor)->Motivo_Desactivada((TComandasVarnoxis)std::atoi(t->comanda.c_str()), motivo) &&
      motivo.strlen())
    tip += (tip.empty() ? "" : "\n") + wxString::FromUTF8(motivo.c_str());
  // Set only when the text differs, since this runs on each movement and setting the tip again
  // would disturb the one on show.
  if (PaintBox->GetToolTipText() != tip) PaintBox->SetToolTip(tip);
  e.Skip();
}

void TFrame_ToolBarVarno::PaintBoxMouseLeave(wxMouseEvent& e) {
  if (pila.MouseLeave()) PaintBox->Refresh(false);
  e.Skip();
}

void TFrame_ToolBarVarno::PaintBoxContextPopup(wxContextMenuEvent& e) {
  wxPoint p = e.GetPosition();
  // A menu called from the keyboard brings no position and opens at the corner of the box; a mouse
  // position comes in screen coordinates.
  p = p == wxDefaultPosition ? wxPoint(0, 0) : PaintBox->ScreenToClient(p);
  int tool, barra;
  bool flecha;
  pila.BuscaToolBarXY(p, tool, barra, flecha, true);
  const TToolBarQRB* b = pila.Existe(barra);
  if (!b) return;
  int id = -1;
  DString parametro;
  // Over an empty part of a bar there is no tool: id stays -1 and the menu is made for the bar
  // alone.
  if (TToolButtonQRB* t = pila.Tool(tool, barra)) GetCommandButton(t->comanda.c_str(), id, parametro);
  TVectorComandas menu;
  CreaMenuContextualToolBar((ETipoComandasVarnoxis)b->tipo, menu, id, parametro.c_str());
  Popup(menu, p);
}

// Also refuses when there is no viewer, the source carries no element, or its file name has no
// folder or an unknown extension.
bool TFrame_ToolBarVarno::PaintBoxDragOver(TvclObject* origen) {
  TElementoGPS* e = visor && origen ? Escritorio_Visor(visor)->LeeElementoDrag_VCL(origen) : nullptr;
  if (!e) return false;
  const TStringNomFitx& nombre = e->nombre;
  return nombre.Obten_Carpeta().strlen() > 0 && TipoExtension(nombre) != -1;
}

// Looks the element up again but does not repeat the file tests; OnData makes them just before
// calling this.
void TFrame_ToolBarVarno::PaintBoxDragDrop(TvclObject* origen) {
  TElementoGPS* e = visor && origen ? Escritorio_Visor(visor)->LeeElementoDrag_VCL(origen) : nullptr;
  if (!e) return;
  // The list changes first, so that the viewer's refresh below already finds the new file.
  Config.files.Favorites_Files.Nuevo_Archivo(e->nombre.c_str());
  Escritorio_Visor(visor)->Actu_Favoritos(true);
}

void TFrame_ToolBarVarno::TimerComandaPulsadaTimer(wxTimerEvent&) {
  if (comanda_rep < 0 || !visor) return;
  const double ahora = Ahora_ms();
  // The command gets the time really elapsed, not the nominal interval: a tick that comes after
  // 130 ms passes 130, so movement keeps its speed when the main thread is busy.
  const int transcurrido = (int)(ahora - ultimo_paso);
  ultimo_paso = ahora;
  Escritorio_Visor(visor)->Ejecuta_Comanda(comanda_rep, false, nullptr, transcurrido);
}

void TFrame_ToolBarVarno::OnMenu(wxCommandEvent& e) {
  int comanda = e.GetId();
  DString parametro;
  // A menu event carries just a number, so the argument of the choice is fetched from MenuVarnoM.
  MenuVarnoM.GetCommandString(comanda, parametro);
  if (fn_Comanda)
    fn_Comanda(contexto, comanda, parametro.c_str(), nullptr, visor);
  else if (visor)
    Escritorio_Visor(visor)->Ejecuta_Comanda_ObjD(comanda, parametro.c_str(), false);
}
