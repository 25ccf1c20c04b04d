#pragma once
// The map panel as the viewer of the main window sees it, and the view of that panel: apart
// from the viewer's header, so that the panels that only implement or hold them do not rebuild
// with every change to the viewer.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/vista/idc_gps.h"

class TVisor_Varnoxiswx;

// The map panel as the viewer sees it.
class TVentanaMapa2D {
 public:
  virtual ~TVentanaMapa2D() = default;
  // The scale box shows the scale.
  virtual void SetComboEscala(float escala) = 0;
  // Leaves the zoom-window and panning pointer modes.
  virtual void Anula_ZoomPan() = 0;
  virtual void Actu_Cursor_Arrow(bool b) = 0;
  virtual void Click_Command_Vistas_Ver_Lupa(const char* param) = 0;
  // A selection rectangle was dragged: the panel offers its popup.
  virtual void Realizado_Select(const TRectIG& r, const TPointIG& p) = 0;
  // One timer step of the panel: the viewer's step; true while the animation must go on.
  virtual bool EvTimer() = 0;
  // The viewer is being destroyed: the panel must not reach it any more.
  virtual void Suelta_Visor() = 0;
  // ---- map view scroll bars (begin)
  // The view moved or zoomed: a bar's thumb at a position and of a size, both fractions of
  // the whole image; a size below 0 disables the bar.
  virtual void ActuScroll(bool vertical, double posicion, double tamanyo) {}
  // ---- (end)
  // ---- overview window (begin)
  // The overview command (a toggle); the thumbnail and its frame recomputed from the view;
  // whether the overview window is shown. A panel without one does nothing and answers false.
  virtual void Click_Command_Vistas_Ver_MapaTotal() {}
  virtual void Repinta_Ventana_Miniatura() {}
  virtual bool isFormMiniaturaOn() { return false; }
  // The states of the panel's own view commands; false leaves the command to the viewer.
  virtual bool Obten_Estado_Boton_2D(TComandasVarnoxis, int&, int&, bool&, bool&, const char*) { return false; }
  // ---- (end)
};

// The view of the main window's map panel.
class TInterfaceGraficoGPSwin : public IDC_Varnoxis {
 public:
  TVentanaMapa2D* frame_2D = nullptr;          // the bound panel, null until it binds
  TVisor_Varnoxiswx* visor_win = nullptr;  // set by the viewer's constructor

  float Escala() override { return escala; }
  void Invalidate(TTipoInvalidate* t) override;
  void InvalidateAll(TTipoInvalidate* t) override;
  void ActuEscala(double e) override;
  void Realizando_Zoom_Window(const TRectIG& r, bool grande) override;
  void Realizando_Select() override;
  void Realizado_Select(const TRectIG& r, const TPointIG& p) override;
  // ---- map view scroll bars (begin)
  void ActuScrollV(double posicion, double tamanyo) override;
  void ActuScrollH(double posicion, double tamanyo) override;
  // ---- (end)
};
