#include "MotorVarno/visor/Visor_Varnoxis_WX.h"

#include "MotorVarno/config/config_gps.h"

// ---- The view ----

void TInterfaceGraficoGPSwin::Invalidate(TTipoInvalidate* t) {
  if (visor_win) visor_win->Invalidate(t);
}

void TInterfaceGraficoGPSwin::InvalidateAll(TTipoInvalidate* t) {
  if (visor_win) visor_win->Invalidate(t);
}

void TInterfaceGraficoGPSwin::ActuEscala(double e) {
  IDC_Varnoxis::ActuEscala(e);
  if (frame_2D) frame_2D->SetComboEscala((float)e);
}

void TInterfaceGraficoGPSwin::Realizando_Zoom_Window(const TRectIG&, bool) {
  if (visor_win && visor_win->fn_Invalidate) visor_win->fn_Invalidate(visor_win->ctx_GUI);
}

void TInterfaceGraficoGPSwin::Realizando_Select() {
  if (visor_win && visor_win->fn_Invalidate) visor_win->fn_Invalidate(visor_win->ctx_GUI);
}

void TInterfaceGraficoGPSwin::Realizado_Select(const TRectIG& r, const TPointIG& p) {
  if (frame_2D) frame_2D->Realizado_Select(r, p);
}

// ---- The viewer ----

TVisor_Varnoxiswx::TVisor_Varnoxiswx() {
  vista = &vista_win;
  vista_win.visor_win = this;
}

TVisor_Varnoxiswx::~TVisor_Varnoxiswx() {
  if (TCFrame_2D* panel = vista_win.frame_2D) {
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

bool TVisor_Varnoxiswx::isFormMiniaturaOn() { return fn_isFormMiniaturaOn && fn_isFormMiniaturaOn(ctx_GUI); }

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
  if (t && t->flag[2]) return;
  if (fn_Invalidate) fn_Invalidate(ctx_GUI);
}

// ---- Pointer, wheel and keys ----

void TVisor_Varnoxiswx::LButtonDown(const TPointIG& p) { vista_win.LButtonDown(0, p); }

void TVisor_Varnoxiswx::CntrButtonDown(TPointIG& p) { LButtonDown(p); }

void TVisor_Varnoxiswx::ShiftButtonDown(TPointIG& p) { LButtonDown(p); }

void TVisor_Varnoxiswx::AltButtonDown(TPointIG& p) { LButtonDown(p); }

void TVisor_Varnoxiswx::LButtonUp(const TPointIG& p) {
  if (vista_win.LButtonUp(0, p, 4, Config.Use_Inertial_Panning_p2.Get()) && vista_win.PanningInercial)
    StartTimerPlay(true);
}

void TVisor_Varnoxiswx::ShiftButtonUp(TPointIG& p) { LButtonUp(p); }

void TVisor_Varnoxiswx::CntrButtonUp(const TPointIG& p) { LButtonUp(p); }

void TVisor_Varnoxiswx::MouseMove(const TPointIG& p, int botones, bool, int&) {
  vista_win.MouseMove(0, p, (botones & 1) != 0);
}

bool TVisor_Varnoxiswx::CursorFlechas_KeyUp(int tecla, int t) {
  const double f = t < 0 ? -1 : t * 0.25 / 300;
  switch (tecla) {
    case 37: vista_win.Tecla_Left(f); break;
    case 38: vista_win.Tecla_Up(f); break;
    case 39: vista_win.Tecla_Right(f); break;
    case 40: vista_win.Tecla_Down(f); break;
    default: return false;
  }
  Invalidate(nullptr);
  return true;
}

void TVisor_Varnoxiswx::ZoomDins(const TPointIG* p, bool empila, float factor, int) {
  if (vista_win.modo3D) p = nullptr;
  if (factor < 0)
    vista_win.TZoomScrolls::ZoomDins(p);
  else
    vista_win.ZoomProp(factor, p, false);
}

void TVisor_Varnoxiswx::ZoomFora(const TPointIG* p, bool empila, float factor, int) {
  if (vista_win.modo3D) p = nullptr;
  if (factor < 0.000001f)
    vista_win.TZoomScrolls::ZoomFora(p);
  else
    vista_win.ZoomProp(1 / factor, p, false);
}

void TVisor_Varnoxiswx::ZoomWheel(int pasos, const TPointIG& p, float factor) {
  const int d = (int)(pasos * Config.Wheel_Scale.Get());
  const float k = factor >= 0 ? factor : 0.8f;
  if (d > 0)
    ZoomDins(&p, false, k, -1);
  else
    ZoomFora(&p, false, k, -1);
}

void TVisor_Varnoxiswx::SetPixelPosMobile(TPointIG& normal, TPointIG& rumbo) {
  TVisor_Varnoxis::SetPixelPosMobile(normal, rumbo);
}
