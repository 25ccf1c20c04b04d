#pragma once
// The viewer of the main window. It owns the view the map panel draws through and answers
// the engine's window hooks by calling the function pointers the main window registers, each
// with the main window's context first. It never includes the toolkit: the map panel is seen
// through TVentanaMapa2D, which the panel implements. A hook that is not set turns its operation
// into nothing (false for a query), and so does a forward to a panel not yet bound.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/visor/ventana_mapa_2d.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

class TVisor_Varnoxiswx : public TVisor_Varnoxis {
 public:
  typedef void (*TFnCtx)(void* ctx);
  typedef bool (*TFnCtxBool)(void* ctx);

  // Builds the desktop layer on the embedded view and clears the hook table.
  TVisor_Varnoxiswx();
  // A panel still bound lets go of the viewer.
  ~TVisor_Varnoxiswx() override;
  TVisor_Varnoxiswx(const TVisor_Varnoxiswx&) = delete;
  TVisor_Varnoxiswx& operator=(const TVisor_Varnoxiswx&) = delete;

  // ---- The window hooks of the engine ----
  void Evento_Objeto_Seleccionado() override;
  bool HayTimerPlayOn() override;
  void SetTitulo() override;
  void Datos_Modificados(TElementoGPS* e) override;
  void Actu_Checks_Global() override;
  void Anula_ZoomPan() override;
  void Actu_Cursor_Arrow() override;
  // The real-time messages (5178) go to the window, which hands them to MsgTiempoReal on the
  // main thread; the window owns the payload from then on. Others are not taken.
  bool PostMessage(unsigned id, uintptr_t codigo, uintptr_t carga) override;
  virtual void SetStatusBarMovingMap(const char*) {}
  void Cambia_Objeto_Seleccionado() override;
  void Cambia_Objeto_Senyalado() override {}
  void Repinta_Ventana_Miniatura() override;
  void ModificadoAreaSubtrack() override {}
  virtual void SetCursor(int) {}
  // The ruler's result in a message box.
  void FinMedirDistancia() override;
  bool isFormMiniaturaOn() override;
  bool isFramePropsVisibible() override;
  bool isFrameOn(TComandasVarnoxis comanda) override;
  virtual void Click_Command_Vistas_Ver_Lupa(const char* param);
  virtual void Set_Boton_Play();
  virtual void Set_Boton_Stop();
  virtual void Set_Boton_Pause();
  virtual void PostMsgQRB(int, void*) {}
  virtual void SetStatusBar1(TColorIG, const char*) {}
  virtual void SetStatusBarPlay(const char*) {}
  // Nothing when t is given with its third flag set (a step of inertial panning), else the
  // window repaints.
  void Invalidate(TTipoInvalidate* t) override;
  // The document's notices repaint the window through the one above.
  using TVisor_Varnoxis::Invalidate;
  using TVisor_Varnoxis::InvalidateAll;
  virtual void* Get_hWnd_Ppal() { return nullptr; }

  // ---- Pointer, wheel and keys: the desktop layer's handlers (TVisor_Varnoxis) ----
  // The panel was resized: the followed element's pixels, north-up and track-up.
  virtual void SetPixelPosMobile(TPointIG& normal, TPointIG& rumbo);

  TInterfaceGraficoGPSwin vista_win;  // the view of the map panel

  TFnCtx fn_SetTitulo = nullptr;
  TFnCtx fn_Actu_Checks_Global = nullptr;
  TFnCtxBool fn_HayTimerPlayOn = nullptr;
  void (*fn_Datos_Modificados)(void* ctx, TElementoGPS* e) = nullptr;
  TFnCtx fn_Cambia_Objeto_Seleccionado = nullptr;
  TFnCtx fn_Set_Boton_Play = nullptr;
  TFnCtx fn_Set_Boton_Stop = nullptr;
  TFnCtx fn_Set_Boton_Pause = nullptr;
  TFnCtx fn_Invalidate = nullptr;
  bool (*fn_isFrameOn)(void* ctx, TComandasVarnoxis comanda) = nullptr;
  // Called on any thread; queues the message for the main thread. True when queued.
  bool (*fn_PostMessage)(void* ctx, uintptr_t codigo, uintptr_t carga) = nullptr;
  TFnCtxBool fn_isFramePropsVisibible = nullptr;
  TFnCtxBool fn_isFormMiniaturaOn = nullptr;

  // ---- overview window (begin)
  // The bound panel answers the overview command, its shown state and the states of the view
  // commands it owns; without a panel the engine's own answers stand.
  void Click_Command_Vistas_Ver_MapaTotal() override;
  TRectIG Rect_Miniatura() override { return rect_miniatura; }
  bool Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                            const char* param) override;
  TRectIG rect_miniatura;  // the thumbnail in the overview window's client pixels
  // ---- (end)
};
