/*
 * Connects the map viewer to the window that shows it. What the view and the viewer have to tell
 * the interface goes either to the 2D panel in frame_2D or through the fn_ callbacks, which
 * receive ctx_GUI as their first argument. Both links are optional: each is tested before use, and
 * without it a notification is dropped, a question is answered with false or the base class does
 * the work. The constructor ties view and viewer together and the destructor unties them.
 */
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"

// ---- The view ----

void TInterfaceGraficoGPSwin::Invalidate(TTipoInvalidate* t) {
  if (visor_win) visor_win->Invalidate(t);
}

void TInterfaceGraficoGPSwin::InvalidateAll(TTipoInvalidate* t) {
  if (visor_win) visor_win->Invalidate(t);
}

void TInterfaceGraficoGPSwin::ActuEscala(double e) {
  // The base class takes the new scale first; the panel's scale box is then brought in line with
  // it.
  IDC_Varnoxis::ActuEscala(e);
  if (frame_2D) frame_2D->SetComboEscala((float)e);
}

void TInterfaceGraficoGPSwin::Realizando_Zoom_Window(const TRectIG&, bool) {
  // Goes straight to the callback instead of through Invalidate, so no flags can hold back this
  // repaint.
  if (visor_win && visor_win->fn_Invalidate) visor_win->fn_Invalidate(visor_win->ctx_GUI);
}

void TInterfaceGraficoGPSwin::Realizando_Select() {
  if (visor_win && visor_win->fn_Invalidate) visor_win->fn_Invalidate(visor_win->ctx_GUI);
}

void TInterfaceGraficoGPSwin::Realizado_Select(const TRectIG& r, const TPointIG& p) {
  if (frame_2D) frame_2D->Realizado_Select(r, p);
}

// ---- map view scroll bars (begin)
void TInterfaceGraficoGPSwin::ActuScrollV(double posicion, double tamanyo) {
  if (frame_2D) frame_2D->ActuScroll(true, posicion, tamanyo);
}

void TInterfaceGraficoGPSwin::ActuScrollH(double posicion, double tamanyo) {
  if (frame_2D) frame_2D->ActuScroll(false, posicion, tamanyo);
}
// ---- (end)

// ---- The viewer ----

TVisor_Varnoxis_Comun* Comun_Visor(TVisor_Varnoxiswx* visor) { return visor; }
// The conversion to a base needs the full class definition; these functions offer it to callers
// that know the viewer by name only.
TVisor_Escritorio* Escritorio_Visor(TVisor_Varnoxiswx* visor) { return visor; }
TVisor_Varnoxis* Visor_Varnoxis(TVisor_Varnoxiswx* visor) { return visor; }

TVisor_Varnoxiswx::TVisor_Varnoxiswx() {
  // The view is a member of the viewer, so both pointers stay valid for as long as the viewer
  // lives. The base class works through vista, while the view reaches the callbacks through
  // visor_win.
  vista = &vista_win;
  vista_win.visor_win = this;
}

TVisor_Varnoxiswx::~TVisor_Varnoxiswx() {
  if (TVentanaMapa2D* panel = vista_win.frame_2D) {
    // The link is cut before the panel is told, so anything that comes back to the viewer during
    // Suelta_Visor finds no panel.
    vista_win.frame_2D = nullptr;
    panel->Suelta_Visor();
  }
  vista = nullptr;
}

void TVisor_Varnoxiswx::Evento_Objeto_Seleccionado() {
  if (fn_Invalidate) fn_Invalidate(ctx_GUI);
  Cambia_Objeto_Seleccionado();
}

bool TVisor_Varnoxiswx::HayTimerPlayOn() { return fn_HayTimerPlayOn && fn_HayTimerPlayOn(ctx_GUI); }

bool TVisor_Varnoxiswx::PostMessage(unsigned id, uintptr_t codigo, uintptr_t carga) {
  // 5178: the real-time readers' repaint and serious-error messages.
  return id == 5178 && fn_PostMessage && fn_PostMessage(ctx_GUI, codigo, carga);
}

void TVisor_Varnoxiswx::SetTitulo() {
  if (fn_SetTitulo) fn_SetTitulo(ctx_GUI);
}

void TVisor_Varnoxiswx::Datos_Modificados(TElementoGPS* e) {
  if (fn_Datos_Modificados) fn_Datos_Modificados(ctx_GUI, e);
}

void TVisor_Varnoxiswx::Actu_Checks_Global() {
  if (fn_Actu_Checks_Global) fn_Actu_Checks_Global(ctx_GUI);
}

void TVisor_Varnoxiswx::Anula_ZoomPan() {
  if (vista_win.frame_2D) vista_win.frame_2D->Anula_ZoomPan();
}

void TVisor_Varnoxiswx::Actu_Cursor_Arrow() {
  if (vista_win.frame_2D) vista_win.frame_2D->Actu_Cursor_Arrow(false);
}

void TVisor_Varnoxiswx::Cambia_Objeto_Seleccionado() {
  if (fn_Cambia_Objeto_Seleccionado) fn_Cambia_Objeto_Seleccionado(ctx_GUI);
}

bool TVisor_Varnoxiswx::isFormMiniaturaOn() {
  // The panel is asked first; the callback decides only when there is no panel or its overview
  // window is off.
  if (vista_win.frame_2D && vista_win.frame_2D->isFormMiniaturaOn()) return true;
  return fn_isFormMiniaturaOn && fn_isFormMiniaturaOn(ctx_GUI);
}

// ---- overview window (begin)
void TVisor_Varnoxiswx::Repinta_Ventana_Miniatura() {
  if (vista_win.frame_2D) vista_win.frame_2D->Repinta_Ventana_Miniatura();
}

void TVisor_Varnoxiswx::Click_Command_Vistas_Ver_MapaTotal() {
  if (vista_win.frame_2D)
    vista_win.frame_2D->Click_Command_Vistas_Ver_MapaTotal();
  else
    TVisor_Varnoxis::Click_Command_Vistas_Ver_MapaTotal();
}

bool TVisor_Varnoxiswx::Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible,
                                             bool& enabled, const char* param) {
  if (TVentanaMapa2D* panel = vista_win.frame_2D) {
    // Sets neutral answers before asking the panel. If it does not know the command, the base
    // class is asked with the same variables and its answer counts.
    tipo = valor = 0;
    visible = enabled = true;
    if (panel->Obten_Estado_Boton_2D(id, tipo, valor, visible, enabled, param)) return true;
  }
  return TVisor_Varnoxis::Obten_Estado_Boton_2(id, tipo, valor, visible, enabled, param);
}
// ---- (end)

bool TVisor_Varnoxiswx::isFramePropsVisibible() {
  return fn_isFramePropsVisibible && fn_isFramePropsVisibible(ctx_GUI);
}

bool TVisor_Varnoxiswx::isFrameOn(TComandasVarnoxis comanda) {
  return fn_isFrameOn && fn_isFrameOn(ctx_GUI, comanda);
}

void TVisor_Varnoxiswx::Click_Command_Vistas_Ver_Lupa(const char* param) {
  if (vista_win.frame_2D) vista_win.frame_2D->Click_Command_Vistas_Ver_Lupa(param);
}

void TVisor_Varnoxiswx::Set_Boton_Play() {
  if (fn_Set_Boton_Play) fn_Set_Boton_Play(ctx_GUI);
}

void TVisor_Varnoxiswx::Set_Boton_Stop() {
  if (fn_Set_Boton_Stop) fn_Set_Boton_Stop(ctx_GUI);
}

void TVisor_Varnoxiswx::Set_Boton_Pause() {
  if (fn_Set_Boton_Pause) fn_Set_Boton_Pause(ctx_GUI);
}

void TVisor_Varnoxiswx::Invalidate(TTipoInvalidate* t) {
  // flag[2] holds back the repaint; a null t carries no flags and repaints.
  if (t && t->flag[2]) return;
  if (fn_Invalidate) fn_Invalidate(ctx_GUI);
}

void TVisor_Varnoxiswx::SetPixelPosMobile(TPointIG& normal, TPointIG& rumbo) {
  TVisor_Varnoxis::SetPixelPosMobile(normal, rumbo);
}

void TVisor_Varnoxiswx::FinMedirDistancia() {
  // The message box belongs to the document, so without one the measurement ends silently.
  if (!datos) return;
  DString texto;
  linea_medicion.Obten_Str(texto, true);
  datos->MessageBoxGPS(texto.c_str(), Texto_Idioma("DirizAVE", 7).c_str(), 0x40, 0, nullptr);
}
