/*
 * Draws tool bars stacked from top to bottom and turns mouse events into commands. AddToolCommand
 * builds the tools from command items, and Actu_Botones later brings their state up to date.
 * Painting stores each tool's rectangle, and the hit tests read those rectangles, so a tool cannot
 * be found by the mouse before its first paint. Hosted windows are real windows, so they are
 * moved, shown and coloured separately from the drawn tools. Hover and press are kept as a pair of
 * tool and bar indices, with -1 for none.
 */
#include "forms/wx/barras_dibujadas.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Font_Render.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_menu_varno.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// The colour holds red in its lowest byte, then green, then blue: 0x0000FF is pure red.
wxColour Color(TColorIG c) { return wxColour(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF); }

wxString Texto_Dibujadas(const DString& d) { return wxString::FromUTF8(d.c_str()); }

}  // namespace

// ----------------------------------------------------------------------------- TToolButtonQRB

TToolButtonQRB::~TToolButtonQRB() {
  // The tool owns its hosted window, so clearing a bar also ends the windows in it.
  if (marco) marco->Destroy();
}

// The size of the content alone, without margins, label or arrow. A result of 0 by 0 is replaced
// by Tamanyo_Tool.
wxSize TToolButtonQRB::GetSize() const {
  if (tipo == Separador) return wxSize(8, 8);
  if (imagen.IsOk()) return wxSize(imagen.GetWidth(), std::abs(imagen.GetHeight()));
  if (marco) return marco->GetSize();
  return wxSize(0, 0);
}

// Made at the first need and then kept, so a later change of imagen would also have to reset
// imagen_disable. The copy is grey with half the opacity: an alpha of 255 becomes 127.
const wxBitmap& TToolButtonQRB::CreaDibDisable() {
  if (!imagen_disable.IsOk() && imagen.IsOk()) {
    wxImage im = imagen.ConvertToImage();
    // Without an alpha channel there would be nothing to halve below.
    if (!im.HasAlpha()) im.InitAlpha();
    im = im.ConvertToGreyscale();
    unsigned char* a = im.GetAlpha();
    for (int i = 0, n = im.GetWidth() * im.GetHeight(); a && i < n; i++) a[i] = (unsigned char)(a[i] / 2);
    imagen_disable = wxBitmap(im);
  }
  return imagen_disable;
}

// -------------------------------------------------------------------------------- TToolBarQRB

void TToolBarQRB::AddSeparator() {
  tools.emplace_back(new TToolButtonQRB);
  tools.back()->tipo = TToolButtonQRB::Separador;
}

// The returned reference stays valid while more tools are added, because the vector holds pointers
// to the tools and not the tools themselves.
TToolButtonQRB& TToolBarQRB::AddFrame(wxWindow* marco, const char* comanda) {
  tools.emplace_back(new TToolButtonQRB);
  TToolButtonQRB& t = *tools.back();
  t.tipo = TToolButtonQRB::Marco;
  t.marco = marco;
  t.comanda = comanda ? comanda : "";
  // The window is placed one pixel below the bar's top, so it may be at most height - 1 high to
  // stay inside the bar.
  if (marco && marco->GetSize().y > height - 1) marco->SetSize(marco->GetSize().x, height - 1);
  return t;
}

TToolButtonQRB& TToolBarQRB::AddControl(const char* caption, const wxBitmap& imagen, const char* comanda,
                                        bool desplegable) {
  tools.emplace_back(new TToolButtonQRB);
  TToolButtonQRB& t = *tools.back();
  t.caption = caption ? caption : "";
  t.imagen = imagen;
  t.comanda = comanda ? comanda : "";
  t.desplegable = desplegable;
  return t;
}

void TToolBarQRB::Clear() { tools.clear(); }

// Returns the index of the enabled tool under the point, or -1; a disabled tool gives -1 as well.
// Hidden tools are skipped because they may still hold the rectangle of an earlier paint.
int TToolBarQRB::BuscaToolXY(const wxPoint& p, bool& flecha) const {
  flecha = false;
  for (size_t i = 0; i < tools.size(); i++) {
    const TToolButtonQRB& t = *tools[i];
    const wxRect& r = t.rect;
    if (!t.visible || r.IsEmpty()) continue;
    if (p.x < r.GetLeft() || p.x >= r.GetRight() + 1 || p.y < r.GetTop() || p.y >= r.GetBottom() + 1) continue;
    if (!t.enabled) return -1;
    // GetRight is the last pixel inside, so + 1 gives the exclusive edge. For a tool from 10 with
    // a width of 40 the edge is 50, and the arrow zone covers 42 to 49.
    flecha = t.desplegable && p.x >= r.GetRight() + 1 - 8;
    return (int)i;
  }
  return -1;
}

int TToolBarQRB::Inicio(wxDC& dc) const {
  return titulo.strlen() ? dc.GetTextExtent(Texto_Dibujadas(titulo)).x + 12 : 2;
}

// Keeps a tool whose picture is missing at 24 by 24, so it still takes up space and can be
// clicked.
wxSize TToolBarQRB::Tamanyo_Tool(const TToolButtonQRB& t) const {
  const wxSize s = t.GetSize();
  return s.x <= 0 || s.y <= 0 ? wxSize(24, 24) : s;
}

// The single place for a tool's width, shared by painting and window placement so that both agree.
// From x = 2, a 24 pixel picture, a 30 pixel label and an arrow give 2 + 24 + 33 + 4 + 8 = 71; the
// next tool starts at 72.
int TToolBarQRB::Derecha_Tool(wxDC& dc, const TToolButtonQRB& t, int x) const {
  const int lw = labels ? dc.GetTextExtent(Texto_Dibujadas(t.caption)).x + 3 : 0;
  return x + Tamanyo_Tool(t).x + lw + 4 + (t.desplegable ? 8 : 0);
}

// Takes the same steps along the bar as Pinta, but only moves hosted windows, so they can be
// placed without a paint. A window already in place is not moved again.
void TToolBarQRB::Coloca_Marcos(wxDC& dc, int y) {
  int x = Inicio(dc);
  for (auto& t : tools) {
    if (!t->visible) continue;
    if (t->marco && t->marco->GetPosition() != wxPoint(x + 1, y + 1)) t->marco->Move(x + 1, y + 1);
    x = Derecha_Tool(dc, *t, x) + 1;
  }
}

// The indices encima and pulsado belong to this bar; -1 matches no tool.
void TToolBarQRB::Pinta(wxDC& dc, int y, int ancho, int encima, int pulsado) {
  int x = Inicio(dc);
  if (titulo.strlen()) {
    const wxString w = Texto_Dibujadas(titulo);
    const wxSize s = dc.GetTextExtent(w);
    dc.SetTextForeground(Color(owner->texto));
    dc.DrawText(w, 5, y + (height - s.y) / 2);
  }
  for (size_t i = 0; i < tools.size(); i++) {
    TToolButtonQRB& t = *tools[i];
    if (!t.visible) continue;
    x = Pinta_Tool(dc, t, x, y, (int)i == encima, (int)i == pulsado);
  }
  (void)ancho;
}

int TToolBarQRB::Pinta_Tool(wxDC& dc, TToolButtonQRB& t, int x, int top, bool encima, bool pulsado) {
  const wxSize s = Tamanyo_Tool(t);
  const wxString caption = Texto_Dibujadas(t.caption);
  const int derecha = Derecha_Tool(dc, t, x);
  // The picture's zone is 4 pixels wider than the picture, which leaves 2 on each side: with x = 2
  // and a width of 24 the zone ends at 30 and the picture starts at 4.
  const int fin_imagen = x + s.x + 4;
  // wxRect keeps width and height; right and bottom are exclusive here.
  const wxRect r(x, top, derecha - x, height);
  wxColour fondo_label = Color(owner->fondo), texto_label = Color(owner->texto);
  // Hosted windows get no highlight. For the others the pressed colour wins over the hover colour,
  // which also marks checked tools.
  if ((encima || pulsado || t.marcado) && t.tipo != TToolButtonQRB::Marco) {
    const wxColour relleno = Color(pulsado ? owner->pressed : owner->hover);
    dc.SetBrush(wxBrush(relleno));
    dc.SetPen(wxPen(Color(owner->outline), 1));
    dc.DrawRectangle(r);
    fondo_label = relleno;
    texto_label = *wxBLACK;
  }
  if (t.imagen.IsOk()) {
    const wxBitmap& b = t.enabled ? t.imagen : t.CreaDibDisable();
    dc.DrawBitmap(b, x + (fin_imagen - x) / 2 - b.GetWidth() / 2, top + height / 2 - b.GetHeight() / 2, true);
  } else if (t.tipo == TToolButtonQRB::Separador) {
    dc.SetPen(wxPen(Color(0x848484), 1));
    const int cx = x + (derecha - x) / 2;
    dc.DrawLine(cx, top + 2, cx, top + height - 2);
  }
  if (t.marco && (t.marco->GetPosition().y != top + 1 || t.marco->GetPosition().x != x + 1))
    t.marco->Move(x + 1, top + 1);
  if (t.desplegable) {
    const wxBitmap& f = owner->Flecha();
    if (f.IsOk())
      dc.DrawBitmap(f, fin_imagen + (derecha - fin_imagen) / 2 - f.GetWidth() / 2,
                    top + height / 2 - f.GetHeight() / 2, true);
  }
  if (labels) {
    dc.SetTextBackground(fondo_label);
    dc.SetTextForeground(texto_label);
    const wxSize ts = dc.GetTextExtent(caption);
    dc.DrawText(caption, fin_imagen, top + (height - ts.y) / 2);
  }
  // From here on the mouse can find the tool; this must match what was just drawn.
  t.rect = r;
  return derecha + 1;
}

// ------------------------------------------------------------------------------ TToolBarsVarno

TToolBarsVarno::TToolBarsVarno() : font(Fuente_Por_Alto("Tahoma", false, 15)) {}

// Makes the bar when it does not exist yet, and takes a negative index as 0. Asking for bar 3
// first leaves bars 0 to 2 null, which is why the loops over barras test each pointer. Existe
// looks a bar up without making it.
TToolBarQRB& TToolBarsVarno::Get(int i) {
  if (i < 0) i = 0;
  if ((int)barras.size() <= i) barras.resize(i + 1);
  if (!barras[i]) barras[i].reset(new TToolBarQRB(this));
  return *barras[i];
}

TToolBarQRB* TToolBarsVarno::Existe(int i) const {
  return i >= 0 && i < (int)barras.size() ? barras[i].get() : nullptr;
}

// Hidden bars take no space. Two visible bars of 26 give 53 with the extra pixel; with none
// visible the result is 0.
int TToolBarsVarno::Height() const {
  int h = 0;
  for (const auto& b : barras)
    if (b && b->visible) h += b->height;
  return h > 0 ? h + 1 : 0;
}

bool TToolBarsVarno::SetBarVisible(int i, bool visible) {
  TToolBarQRB* b = Existe(i);
  if (!b) return false;
  b->visible = visible;
  // The drawn tools vanish with their bar at the next paint, but hosted windows have to be hidden
  // or shown themselves.
  for (auto& t : b->tools)
    if (t->marco) t->marco->Show(visible);
  return true;
}

void TToolBarsVarno::SetToolName(int i, const char* titulo) {
  if (TToolBarQRB* b = Existe(i)) b->titulo = titulo ? titulo : "";
}

// Hosted windows take the background at once; the drawn parts use the new colours at the next
// Pinta.
void TToolBarsVarno::SetColors(TColorIG f, TColorIG t) {
  fondo = f;
  texto = t;
  for (auto& b : barras) {
    if (!b) continue;
    for (auto& tool : b->tools)
      if (tool->marco) tool->marco->SetBackgroundColour(Color(f));
  }
}

// Walks down the visible bars by adding up their heights. When a bar is hit but no tool is, barra
// keeps the bar only if mantener is set; otherwise both indices are -1.
void TToolBarsVarno::BuscaToolBarXY(const wxPoint& p, int& tool, int& barra, bool& flecha, bool mantener) const {
  tool = barra = -1;
  flecha = false;
  int y = 0;
  for (size_t i = 0; i < barras.size(); i++) {
    const TToolBarQRB* b = barras[i].get();
    if (!b || !b->visible) continue;
    if (p.y >= y && p.y <= y + b->height) {
      barra = (int)i;
      tool = b->BuscaToolXY(p, flecha);
      if (tool < 0 && !mantener) barra = -1;
      return;
    }
    y += b->height;
  }
}

// Accepts any indices, the -1 of a failed search included, and returns null for those that match
// nothing.
TToolButtonQRB* TToolBarsVarno::Tool(int tool, int barra) const {
  TToolBarQRB* b = Existe(barra);
  return b && tool >= 0 && tool < (int)b->tools.size() ? b->tools[tool].get() : nullptr;
}

// Unlike BuscaToolBarXY, this also finds disabled buttons, and it leaves out separators and hosted
// windows.
TToolButtonQRB* TToolBarsVarno::ToolEn(const wxPoint& p) const {
  int y = 0;
  for (const auto& b : barras) {
    if (!b || !b->visible) continue;
    if (p.y >= y && p.y <= y + b->height)
      for (const auto& t : b->tools)
        if (t->tipo == TToolButtonQRB::Boton && t->visible && !t->rect.IsEmpty() && t->rect.Contains(p)) return t.get();
    y += b->height;
  }
  return nullptr;
}

// True only when the tool under the mouse has changed, which tells the caller whether the
// highlight differs. Empty space and disabled tools both count as none.
bool TToolBarsVarno::MouseMove(const wxPoint& p) {
  int t, b;
  bool f;
  BuscaToolBarXY(p, t, b, f, false);
  if (t == encima_tool && b == encima_barra) return false;
  encima_tool = t;
  encima_barra = b;
  return true;
}

bool TToolBarsVarno::MouseLeave() {
  if (encima_tool < 0 && encima_barra < 0) return false;
  encima_tool = encima_barra = -1;
  return true;
}

bool TToolBarsVarno::MouseDown(const wxPoint& p, bool izquierdo) {
  bool flecha;
  // The press is stored before the submenu opens, because GetCoordsBotMenu takes the menu's
  // position from the pressed tool.
  BuscaToolBarXY(p, pulsado_tool, pulsado_barra, flecha, false);
  TToolButtonQRB* t = Tool(pulsado_tool, pulsado_barra);
  if (izquierdo && t && flecha) {
    if (fn_Submenu) fn_Submenu(*t, GetCoordsBotMenu());
    // The popup has ended: the press goes as a release would, without the command.
    pulsado_tool = pulsado_barra = -1;
  }
  return true;
}

// A command runs only when the left button is released on the tool where it was pressed; moving
// off the tool before the release cancels it.
bool TToolBarsVarno::MouseUp(const wxPoint& p, bool izquierdo) {
  int t, b;
  bool f;
  BuscaToolBarXY(p, t, b, f, false);
  DString comanda;
  // This is a copy, so the text stays valid even if the command rebuilds the bars. The press is
  // also cleared before the command runs.
  if (t >= 0 && t == pulsado_tool && b == pulsado_barra) comanda = Tool(t, b)->comanda;
  pulsado_tool = pulsado_barra = -1;
  if (izquierdo && comanda.strlen() && fn_Ejecuta) fn_Ejecuta(comanda.c_str());
  return true;
}

// The point just below the pressed tool's left corner, or 0, 0 with no tool pressed.
wxPoint TToolBarsVarno::GetCoordsBotMenu() const {
  TToolButtonQRB* t = Tool(pulsado_tool, pulsado_barra);
  return t ? wxPoint(t->rect.GetLeft(), t->rect.GetBottom() + 1) : wxPoint(0, 0);
}

// Measures on a screen DC with the same font as Pinta, since label widths decide where the windows
// go.
void TToolBarsVarno::Coloca_Marcos() {
  wxScreenDC dc;
  dc.SetFont(font);
  int y = 0;
  for (auto& b : barras) {
    if (!b || !b->visible) continue;
    b->Coloca_Marcos(dc, y);
    y += b->height;
  }
}

void TToolBarsVarno::Pinta(wxDC& dc, const wxSize& cliente) {
  dc.SetBrush(wxBrush(Color(fondo)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, cliente.x, cliente.y);
  dc.SetFont(font);
  int y = 0;
  for (size_t i = 0; i < barras.size(); i++) {
    TToolBarQRB* b = barras[i].get();
    if (!b || !b->visible) continue;
    b->Pinta(dc, y, cliente.x, encima_barra == (int)i ? encima_tool : -1, pulsado_barra == (int)i ? pulsado_tool : -1);
    y += b->height;
  }
}

const wxBitmap& TToolBarsVarno::Flecha() {
  if (flecha_leida) return flecha;
  // Set before the attempt, so a failed read is not repeated at every paint. The bitmap then stays
  // invalid, and Pinta_Tool leaves the arrow out.
  flecha_leida = true;
  // The skin's own copy when it has read its pictures; otherwise the file is read here, so that
  // the bars never start the loading of the other skin pictures.
  TDibIG propia;
  const TDibIG* tira = &SkinVarnoxis.updown_arrow;
  if (!tira->GetBits()) {
    if (!TSkinVarnoxis::CargaImagenSkin(propia, "updown_arrow.png")) return flecha;
    tira = &propia;
  }
  const TRectIG r = TSkinVarnoxis::Celda(*tira, 1);  // the down arrow
  std::unique_ptr<wxBitmap> w(tira->Exporta_a_WX(false, nullptr));
  const wxRect celda(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // The cell has to lie wholly inside the strip, as GetSubBitmap demands; a smaller picture gives
  // no arrow.
  if (w && w->IsOk() && !celda.IsEmpty() && wxRect(0, 0, w->GetWidth(), w->GetHeight()).Contains(celda))
    flecha = w->GetSubBitmap(celda);
  return flecha;
}

// ------------------------------------------------------------------------- from command items

void TToolBarsVarno::AddToolCommand(TToolBarQRB& barra, const TItemComanda& item) {
  DString comanda;
  // The number comes first, so that Actu_Tool can read it back with atoi, which stops at the
  // comma: "120,5" gives 120.
  comanda << item.comanda << "," << item.parametro.c_str();
  if (item.comanda == Command_Separador) {
    barra.AddSeparator();
    return;
  }
  // These two commands are shown as hosted windows. Without a maker, or when it returns null, no
  // tool is added.
  if (item.comanda == Command_Vistas_Combo_Escala || item.comanda == Command_Vistas_Caja_Busqueda) {
    wxWindow* w = fn_Crea_Marco ? fn_Crea_Marco(item.comanda) : nullptr;
    if (!w) return;
    barra.AddFrame(w, comanda.c_str());
    if (item.comanda == Command_Vistas_Combo_Escala) combo_escala = w;
    return;
  }
  int tipo = 0, valor = 0;
  bool visible = true, enabled = true;
  // Asked before the picture is chosen, because the icon depends on whether the command is on.
  // Without a visor the tool starts visible, enabled and unchecked.
  if (visor) Comun_Visor(visor)->Obten_Estado_Boton_2(item.comanda, tipo, valor, visible, enabled, nullptr);
  wxBitmap imagen;
  const int icono = IDiconComanda(item.comanda, valor != 0, false);
  if (item.icono.strlen()) {
    // The item's own picture (a file, a field icon's cell, "0" for none) through the skin.
    TDibIG dib;
    if (SkinVarnoxis.GetCommandImage(icono, item.icono.c_str(), dib)) {
      std::unique_ptr<wxBitmap> w(dib.Exporta_a_WX(false, nullptr));
      if (w && w->IsOk()) imagen = *w;
    }
  } else {
    imagen = Imagen_Comanda(item.comanda, valor != 0);
  }
  TVectorComandas sub;
  ObtenSubMenu_Boton(item.comanda, item.parametro.c_str(), sub);
  // The arrow is given only to commands with submenu entries. Actu_Tool then applies the state, as
  // AddControl does not set it.
  Actu_Tool(barra.AddControl(item.Nombre().c_str(), imagen, comanda.c_str(), sub.Numero() > 0));
}

// Returns whether visibility, enabling or the check changed. A separator has no command to ask
// about and keeps its state.
bool TToolBarsVarno::Actu_Tool(TToolButtonQRB& t) {
  if (t.tipo == TToolButtonQRB::Separador) return false;
  int tipo = 0, valor = 0;
  bool visible = true, enabled = true;
  if (visor) Comun_Visor(visor)->Obten_Estado_Boton_2(std::atoi(t.comanda.c_str()), tipo, valor, visible, enabled, nullptr);
  const bool cambia = t.visible != visible || t.enabled != enabled || t.marcado != (valor != 0);
  t.visible = visible;
  t.enabled = enabled;
  t.marcado = valor != 0;
  if (t.marco && t.marco->IsEnabled() != enabled) t.marco->Enable(enabled);
  return cambia;
}

// The |= calls Actu_Tool for each tool even after a change was found; a short-circuit || would
// leave the later tools out of date.
bool TToolBarsVarno::Actu_Botones() {
  bool cambia = false;
  for (auto& b : barras)
    if (b)
      for (auto& t : b->tools) cambia |= Actu_Tool(*t);
  return cambia;
}
