/*
 * Draws an enlarged piece of the map in a small window and keeps that window's place, size and
 * menu state. The map frame passes pointer moves to Actu_Form_Lupa2, which hands the point and
 * viewer to the inner frame and asks for a repaint; the paint then runs Actu_Imagen, where the
 * viewer does the drawing. The menu handlers change the inner frame's settings and repaint, so the
 * next paint uses them.
 */
#include "forms/wx/form_lupa.h"

#include <wx/display.h>
#include <wx/event.h>

#include <string>

#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"

TForm_Lupa* Form_Lupa = nullptr;

// ---------------------------------------------------------------------------------------
// TFrame_Lupa

TFrame_Lupa::TFrame_Lupa(TControl* padre) : TFrame(padre) {
  pixels = Modo_Desarrollador();
  factor = Modo_Desarrollador() ? 4 : 2;
  Create_wx(padre);
}

void TFrame_Lupa::DeclareControls() {
  PaintBoxLupa = Control<TPaintBox>("PaintBoxLupa");
  DECLARA_EVENTO_VCL(TFrame_Lupa, PaintBoxLupaPaint);
}

void TFrame_Lupa::Activa(bool mostrar, TVisor_Varnoxis* v) {
  visor = v;
  Show(mostrar);
  const wxSize s = GetSize();
  rect = TRectIG(0, 0, s.x, s.y);
}

void TFrame_Lupa::Actu_Vistas(const TPointIG& p, TVisor_Varnoxis* v) {
  punto = p;
  visor = v;
  // Only queues a paint, so a burst of pointer moves can end in one drawing, with the last point
  // stored.
  if (PaintBoxLupa) PaintBoxLupa->Refresh(false);
}

void TFrame_Lupa::Actu_Imagen() {
  // Measured again at each paint, because the window may have been resized since Activa set rect.
  const wxSize s = GetSize();
  rect = TRectIG(0, 0, s.x, s.y);
  if (!visor || !PaintBoxLupa || !PaintBoxLupa->Canvas.dc) return;
  IDC& dc = *PaintBoxLupa->Canvas.dc;
  dc.clientWidth = (float)s.x;
  dc.clientHeight = (float)s.y;
  Escritorio_Visor(visor)->Crea_Vista_Lupa(punto, rect, dc, pixels, factor);
}

// ---------------------------------------------------------------------------------------
// TForm_Lupa

TForm_Lupa::TForm_Lupa(TControl*) : TForm(nullptr) {
  Create_wx();
  ClientHeight = (int)ClientWidth;
  Bind(wxEVT_MOVE, &TForm_Lupa::AlMover, this);
  Bind(wxEVT_CLOSE_WINDOW, &TForm_Lupa::AlCerrar, this);
}

TForm_Lupa::~TForm_Lupa() {
  // Another instance going away must not clear the pointer to the one in use.
  if (Form_Lupa == this) Form_Lupa = nullptr;
}

void TForm_Lupa::Suelta_Mapa(TFrame* f) {
  // Runs from the map frame's destructor. Hide raises no close event, so AlCerrar does not call
  // back into the frame being destroyed; with the viewer null, a late paint draws nothing.
  if (frame_mapa != f) return;
  frame_mapa = nullptr;
  Hide();
  if (frame) frame->visor = nullptr;
}

void TForm_Lupa::DeclareControls() {
  PopupMenuLupa = Control<TPopupMenu>("PopupMenuLupa");
  MenuPixels = Control<TMenuItem>("MenuPixels");
  MenuFollowMouse = Control<TMenuItem>("MenuFollowMouse");
  DECLARA_EVENTO_VCL(TForm_Lupa, MenuFollowMouseClick);
  DECLARA_EVENTO_VCL(TForm_Lupa, MenuPixelsClick);
  DECLARA_EVENTO_VCL(TForm_Lupa, MenuZoomInClick);
  DECLARA_EVENTO_VCL(TForm_Lupa, MenuZoomOutClick);
  DECLARA_EVENTO_VCL(TForm_Lupa, MenuSmallerClick);
  DECLARA_EVENTO_VCL(TForm_Lupa, MenuBiggerClick);
  DECLARA_EVENTO_VCL(TForm_Lupa, FormCreate);
  DECLARA_EVENTO_VCL(TForm_Lupa, FormClose);
  TControl* padre = nullptr;
  int indice = -1;
  BuscaDatosFrame("Frame_Lupa", padre, indice);
  // Without its place in the layout the inner frame stays null, which is why the other methods
  // test it.
  if (indice < 0) return;
  frame = new TFrame_Lupa(padre);
  frame->InitWithData(*this, indice);
  if (frame->PaintBoxLupa) frame->PaintBoxLupa->Bind(wxEVT_CONTEXT_MENU, &TForm_Lupa::AlMenu, this);
}

void TForm_Lupa::Activa(bool mostrar, TVisor_Varnoxis* v, TFrame* f, int num_vista) {
  frame_mapa = f;
  // A place on a screen no longer there is not taken: the window would open out of sight.
  const wxPoint guardado(Config.vistas.Pos_X_Lupa, Config.vistas.Pos_Y_Lupa);
  // Placed before Show, so that it appears there directly.
  if (wxDisplay::GetFromPoint(guardado) != wxNOT_FOUND) Move(guardado);
  Show(mostrar);
  if (frame) frame->Activa(mostrar, v);
  activada = true;
  hora_activacion.Set_Ahora();
  if (num_vista > 1) SetTitle(wxString::FromUTF8(("#" + std::to_string(num_vista)).c_str()));
  if (MenuPixels && frame) MenuPixels->Checked = frame->pixels;
}

void TForm_Lupa::Actu_Form_Lupa2(const TPointIG& p, TVisor_Varnoxis* v) {
  if (!IsShown() || !v || Escritorio_Visor(v)->EstaVacio() || !frame) return;
  // While held, the frame gets its own point back: the spot stays, but the viewer is updated and
  // the picture redrawn.
  frame->Actu_Vistas(retenida ? frame->punto : p, v);
  if (!sigue) return;
  auto* mapa = dynamic_cast<TFrame_2D*>(frame_mapa);
  // The point is in the map box's coordinates, so that box must convert it to the screen; the
  // frame itself serves when there is no box.
  wxWindow* caja = mapa && mapa->Caja() ? (wxWindow*)mapa->Caja() : (wxWindow*)frame_mapa;
  if (!caja) return;
  const wxPoint s = caja->ClientToScreen(wxPoint(p.x, p.y));
  Move(wxPoint(s.x + 10, s.y + 10));
}

void TForm_Lupa::MenuFollowMouseClick(TvclObject*) {
  sigue = !sigue;
  if (MenuFollowMouse) MenuFollowMouse->Checked = sigue;
}

void TForm_Lupa::MenuPixelsClick(TvclObject*) {
  if (!frame) return;
  frame->pixels = !frame->pixels;
  if (MenuPixels) MenuPixels->Checked = frame->pixels;
  frame->Refresh(false);
}

void TForm_Lupa::MenuZoomInClick(TvclObject*) {
  // Doubling stops at the limit: 32 becomes 64, but 64 would give 128 and is refused.
  if (!frame || frame->factor * 2 > kFactorMaximo) return;
  frame->factor *= 2;
  frame->Refresh(false);
}

void TForm_Lupa::MenuZoomOutClick(TvclObject*) {
  // Halving ends at 2: 4 becomes 2, and 2 stays.
  if (!frame || frame->factor < 3) return;
  frame->factor /= 2;
  frame->Refresh(false);
}

void TForm_Lupa::MenuSmallerClick(TvclObject*) {
  const int alto = ClientHeight;
  // A height of 50 becomes 25, which is then too small to halve again. Both sides come from the
  // height, keeping the window square.
  if (alto < 50) return;
  ClientWidth = alto / 2;
  ClientHeight = alto / 2;
}

void TForm_Lupa::MenuBiggerClick(TvclObject*) {
  const int alto = ClientHeight;
  ClientWidth = alto * 2;
  ClientHeight = alto * 2;
}

void TForm_Lupa::Guarda_Posicion() {
  const wxPoint p = GetPosition();
  Config.vistas.Pos_X_Lupa = p.x;
  Config.vistas.Pos_Y_Lupa = p.y;
}

void TForm_Lupa::AlMover(wxMoveEvent& e) {
  // Moves made while hidden, such as the initial placement, must not replace the saved position.
  if (IsShown()) Guarda_Posicion();
  e.Skip();
}

void TForm_Lupa::AlCerrar(wxCloseEvent&) {
  // Hidden, never destroyed: the one magnifier lives until the program ends.
  Guarda_Posicion();
  // Hidden before the map is told, since isFormLupaOn goes by whether the window is shown.
  Hide();
  if (auto* mapa = dynamic_cast<TFrame_2D*>(frame_mapa)) {
    TMessage m{};
    mapa->MsgLupaCerrar(m);
  }
}

void TForm_Lupa::AlMenu(wxContextMenuEvent&) {
  if (!PopupMenuLupa || !frame || !frame->PaintBoxLupa) return;
  const wxPoint p = frame->PaintBoxLupa->ScreenToClient(wxGetMousePosition());
  Muestra_PopupMenu_VCL(PopupMenuLupa, frame->PaintBoxLupa, p);
}
