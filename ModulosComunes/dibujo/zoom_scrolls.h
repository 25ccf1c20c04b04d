#pragma once
// The interaction state of a view in screen pixels: what the mouse or a finger is doing, the
// zoom-window and selection rectangles being dragged, inertial panning after a fast drag, the
// scroll bars and the zoom steps. It does not know the map: every effect on the view goes out
// through the hooks that the map view's context overrides.
#include <cstdint>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/vectores.h"

class IDC;

// What must be redrawn after a view change. The first flag asks for everything; a request
// with the third set (a step of inertial panning) is not passed on to the window.
struct TTipoInvalidate {
  uint8_t flag[3] = {0, 0, 0};

  TTipoInvalidate() = default;
  TTipoInvalidate(bool a, bool b, bool c) : flag{(uint8_t)a, (uint8_t)b, (uint8_t)c} {}
};

// A linear mapping of one pixel rectangle onto another; results truncated.
class TTransformacionRects {
 public:
  TTransformacionRects(const TRectIG& origen, const TRectIG& destino);
  void Trans(const TRectIG& r, TRectIG& out) const;
  void Trans(const TPointIG& p, TPointIG& out) const;

 private:
  TTranformacionIntervals tx, ty;
};

class TZoomScrolls {
 public:
  // 0 none, 1 zoom window, 2 pan (with inertia), 3 select, 5 rotate, 6 lift, 7 two fingers.
  typedef int32_t TModoScrolls;

  TRectIG extension;         // the whole image in viewport pixels, moved by every pan
  vector2D centro{0, 0};     // working world point: ZoomWindow puts the new centre here
  TRectIG rectSeleccion;
  TRectIG rectZoom;
  vector2D velocidad{0, 0};  // inertial velocity, pixels per ms
  float rapidez = 0;         // its length
  IDC* idc = nullptr;        // where the rubber band is drawn
  double retardoPrimerPaso = 0;
  vector2D topleft{0, 0};  // the viewport's top-left in image pixels
  TModoScrolls modoDefecto = 0;
  TModoScrolls modo = 0;
  bool DibujarRectZoom = false;
  bool BotonPulsado = false;
  // The owner's timer calls TimerPanningInercia while it is set.
  bool PanningInercial = false;
  // The press point of a drag; an x of -10000 or below: no drag.
  vector2D inicioArrastre{-10000, -1};
  vector2D ultimoPunto{-1, -1};
  vector2D dedo1{-1, -1}, dedo2{-1, -1};
  TRectIG viewport;
  TPointIG puntoInicio;
  // Scroll-bar events are ignored while the bars are being updated.
  bool ActualizandoScrolls = false;
  vector2D ultimoDesplazamiento{-1, -1};
  double tPasoAnterior = 0;
  double tMuestra = 0;
  double tInicioInercia = 0;
  int32_t numMuestras = 0;
  vector2D deceleracion{-1, -1};  // pixels per square ms
  // A reversal of the drag cut inertia: none until the next press.
  bool InerciaDetenida = false;
  TPointIG puntoMedido;
  double tMedido = 0;
  bool PulsadoMedido = false;

  TZoomScrolls() = default;
  virtual ~TZoomScrolls() = default;
  TZoomScrolls(const TZoomScrolls&) = delete;
  TZoomScrolls& operator=(const TZoomScrolls&) = delete;

  // ---- Hooks: the base does nothing; the map view supplies them ----
  virtual void Empila_Vista_Previa() {}
  virtual void Realizando_Zoom_Window(const TRectIG& r, bool grande) {}
  virtual void Realizado_Zoom_Ventana(bool hecho) {}
  virtual void Realizando_Panning2(const vector2D& d, bool aMano, TTipoInvalidate* inv);
  // d in pixels: x right, y down, z up.
  virtual void Realizando_Panning3(const vector3D& d, bool aMano, TTipoInvalidate* inv) {}
  virtual void Realizando_GirosA(const vector2D& d, bool aMano) {}
  virtual void Realizado_Panning(bool movido) {}
  virtual void Realizando_Multitouch(float factor, const vector2D& traslacion, const vector2D& giro) {}
  // Must fill viewport.
  virtual void Obten_Tamanyo_Viewport() {}
  // Must fill extension.
  virtual void Obten_Extension_Imagen() {}
  virtual void Realizando_Select() {}
  virtual void Realizado_Select(const TRectIG& r, const TPointIG& p) {}
  // Multiplies the view's pixels per metre by the factor.
  virtual void Modifica_Escala(float factor, TTipoInvalidate* inv) {}
  virtual void ActuScrollV(double posicion, double tamanyo) {}
  virtual void ActuScrollH(double posicion, double tamanyo) {}
  virtual bool zooms_cvar_inv(const TPointIG& p, vector2D& v) = 0;
  virtual bool zooms_cvar(const vector2D& v, TPointIG& p) = 0;
  virtual bool zooms_cvar(const vector2D& v, vector2D& p) = 0;
  virtual void Anima_ZoomWindow(const TRectIG& r) {}
  // Centres the view on a world point (at a pixel when given).
  virtual void PosicionaP(const vector3D& v, const TPointIG* pixel, float escala, TTipoInvalidate* inv) {}
  // The friction of inertial panning; the map view reads its setting.
  virtual int Friccion_Panning() { return 12; }
  // The time of mouse samples in milliseconds; the map view answers with its own clock.
  virtual double Ahora_ms();

  // ---- Mouse and fingers ----
  void LButtonDown(int dedo, const TPointIG& p, double = 0, TModoScrolls m = 0);
  // True when it started or continued a two-finger gesture, panned by hand, or updated a
  // zoom-window or selection rectangle.
  bool MouseMove(int dedo, const TPointIG& p, bool pulsado, TModoScrolls m = 0, bool soloMedir = false,
                 double = 0);
  // A pan: whether it moved beyond the tolerance; a zoom window: whether it zoomed.
  bool LButtonUp(int dedo, const TPointIG& p, int tolerancia, bool inercia);

  // ---- Inertia ----
  // One step; minIntervalo is the owner's frame period in ms.
  void TimerPanningInercia(double ahora, double minIntervalo);
  void ActivaPanningInercial(double = 0, double = 0);
  void Calcula_Deceleracion();

  // ---- Keys and shifts: a fraction of the viewport, negative meaning 0.25 ----
  void Tecla_Left(double f);
  void Tecla_Right(double f);
  void Tecla_Up(double f);
  void Tecla_Down(double f);
  void Desplaza(const TPointIG& d);
  // Brings p to the middle of the viewport.
  void Panning_a_Punt_Central(const TPointIG& p);
  void Recalcula_Topleft();

  // ---- Zooms ----
  bool ZoomWindow(TRectIG r, bool rechazaPequenyo, bool anima, TTipoInvalidate* inv, bool guarda);
  // Scales by 1 / k, keeping *p under the cursor when given.
  void ZoomProp(float k, const TPointIG* p, bool guarda);
  void ZoomFora(const TPointIG* p) { ZoomProp(1.25f, p, true); }
  void ZoomDins(const TPointIG* p) { ZoomProp(0.8f, p, true); }

  // ---- Scroll bars ----
  void Actualiza_Scrolls();
  // Bit 0 the vertical bar, bit 1 the horizontal one.
  void DisableScrolls(int flags);
  void MovidoScrollH(double f);
  void MovidoScrollV(double f);

  // The miniature of the whole image inside marco, and the viewport inside it.
  void Calcula_Rect_Minatura(const TRectIG& marco, TRectIG& miniatura, TRectIG& vista, const TRectIG* = nullptr);
  void GetMouseStateNOW(bool& pulsado, TPointIG& p, double& t) const;
  // The zoom rectangle while it is dragged.
  void Pinta_Elementos_ZoomScrooll(TColorIG color);

 private:
  bool ArrastreEnCurso() const { return inicioArrastre.x > -10000; }
  void Pan_Tecla(const vector2D& d);
  void Detiene_Inercia();
};
