/*
 * Turns presses, moves, timer steps, keys and scroll-bar positions into shifts and scalings of a
 * view, all sent out through the virtual hooks. A press fixes the mode and the start points, each
 * move applies the difference from the previous point, and the release closes the gesture or hands
 * the measured velocity to the inertia timer. A shift d moves the image by d, so topleft changes
 * by -d. The arithmetic relies on viewport and extension, which the Obten_ hooks must have filled
 * before they are used.
 */
#include "ModulosComunes/dibujo/zoom_scrolls.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/threads/adv_timers.h"

namespace {

const TColorIG kAzulClaro(0x00FFC080u);

}  // namespace

double TZoomScrolls::Ahora_ms() { return GetTickCountAdvD(); }

TTransformacionRects::TTransformacionRects(const TRectIG& o, const TRectIG& d) {
  tx.Init(o.left, o.right, d.left, d.right);
  ty.Init(o.top, o.bottom, d.top, d.bottom);
}

void TTransformacionRects::Trans(const TRectIG& r, TRectIG& out) const {
  // The casts drop the fraction towards zero: 10.9 becomes 10 and -0.5 becomes 0.
  out = TRectIG((int32_t)tx(r.left), (int32_t)ty(r.top), (int32_t)tx(r.right), (int32_t)ty(r.bottom));
}

void TTransformacionRects::Trans(const TPointIG& p, TPointIG& out) const {
  out = TPointIG((int32_t)tx(p.x), (int32_t)ty(p.y));
}

void TZoomScrolls::Realizando_Panning2(const vector2D& d, bool aMano, TTipoInvalidate* inv) {
  // A flat pan goes on as a shift without lift, so a context that overrides only
  // Realizando_Panning3 receives both kinds.
  Realizando_Panning3(vector3D(d.x, d.y, 0), aMano, inv);
}

// ---- Mouse and fingers ----

void TZoomScrolls::LButtonDown(int dedo, const TPointIG& p, double, TModoScrolls m) {
  modo = m ? m : modoDefecto;
  // A new press ends running inertia, forgets its velocity and lets inertia start again after a
  // reversal had cut it.
  PanningInercial = InerciaDetenida = false;
  velocidad = vector2D(0, 0);
  rapidez = 0;
  // A second finger turns the gesture into a two-finger one; the last recorded point stands for
  // the first finger.
  if (dedo == 1) {
    modo = 7;
    dedo1 = ultimoPunto;
    dedo2 = p.vec2D();
    return;
  }
  double ahora = Ahora_ms();
  // These modes work by differences from ultimoPunto, so it must hold the press point before the
  // first move arrives. tMedido and puntoMedido are the base from which the timer measures
  // velocity.
  if (modo == 2 || modo == 5 || modo == 6) {
    ultimoPunto = inicioArrastre = p.vec2D();
    tMuestra = ahora;
    numMuestras = 0;
    // Anything below -1 marks that no inertial step has been taken yet; the timer then replaces it
    // with the delay since tInicioInercia.
    retardoPrimerPaso = -11;
    tMedido = ahora;
    puntoMedido = p;
  } else if (modo == 1 || modo == 3) {
    puntoInicio = p;
    if (modoDefecto == 3) rectSeleccion = TRectIG(p.x, p.y, p.x, p.y);
  }
}

bool TZoomScrolls::MouseMove(int dedo, const TPointIG& p, bool pulsado, TModoScrolls m, bool soloMedir, double) {
  BotonPulsado = pulsado;
  // The mode is chosen again on each move, so a mode passed at the press must also be passed here
  // or the default returns. Mode 7 alone stays until the release.
  if (modo != 7) modo = m ? m : modoDefecto;
  vector2D punto = p.vec2D();
  // The second finger may first appear in a move, without a press of its own; this only records
  // both points.
  if (dedo == 1 && modo != 7) {
    modo = 7;
    dedo1 = ultimoPunto;
    dedo2 = punto;
    return true;
  }
  if (modo == 7) {
    if (dedo != 0 && dedo != 1) return false;
    // The segment between the fingers, before (A) and after (B), gives everything: the length
    // ratio is the scale, the angle difference the turn, and the shift of the midpoint the pan.
    // With fingers at (0,0) and (100,0), moving the second to (200,0) gives factor 2, pan (50,0)
    // and no turn.
    vector2D n1 = dedo == 0 ? punto : dedo1, n2 = dedo == 1 ? punto : dedo2;
    vector2D A = dedo2 - dedo1, B = n2 - n1;
    // The length of A is a divisor below, and so short a segment has no usable angle.
    if (A.norma() < 1) return false;
    vector2D traslacion = (n1 + n2) * 0.5 - (dedo1 + dedo2) * 0.5;
    vector2D giro(B.Angulo() - A.Angulo(), 0);
    Realizando_Multitouch((float)(B.norma() / A.norma()), traslacion, giro);
    Realizando_GirosA(giro, true);
    dedo1 = n1;
    dedo2 = n2;
    Actualiza_Scrolls();
    return true;
  }
  if (!pulsado) return false;
  double ahora = Ahora_ms();
  switch (modo) {
    case 2: {
      if (!ArrastreEnCurso()) return false;
      vector2D d = punto - ultimoPunto;
      ultimoPunto = punto;
      numMuestras++;
      if (soloMedir && !InerciaDetenida) {
        // The map does not move here: the timer moves it by the measured velocity.
        tMuestra = ahora;
        // Only the first measured move starts inertia; later ones just leave ultimoPunto and
        // tMuestra for the timer to read.
        if (PanningInercial) return false;
        tPasoAnterior = ahora;
        PanningInercial = true;
        retardoPrimerPaso = -11;
        tInicioInercia = ahora;
        return false;
      }
      // A drag of 30 to the right takes topleft.x from 100 to 70 and extension.left from -100 to
      // -70.
      topleft = topleft - d;
      extension.Offset((int32_t)d.x, (int32_t)d.y);
      Realizando_Panning2(d, true, nullptr);
      ultimoDesplazamiento = d;
      tMuestra = ahora;
      Actualiza_Scrolls();
      return true;
    }
    case 5:
      Realizando_GirosA(punto - ultimoPunto, false);
      ultimoPunto = punto;
      Actualiza_Scrolls();
      return false;
    case 6: {
      double dy = punto.y - ultimoPunto.y;
      ultimoPunto = punto;
      // Screen y grows downwards and z upwards, hence the sign: dragging up by 10 lifts by 10.
      Realizando_Panning3(vector3D(0, 0, -dy), true, nullptr);
      Actualiza_Scrolls();
      return false;
    }
    case 1:
      if (!idc) return false;
      rectZoom = TRectIG(puntoInicio, p);
      if (DibujarRectZoom) {
        idc->SetPen(TColorIG(0), 1, 0);
        idc->Rectangle_Vacio(rectZoom);
      }
      // More than 39 pixels on both sides is the 40-pixel minimum of ZoomWindow, so the hook knows
      // during the drag whether the release would zoom.
      Realizando_Zoom_Window(rectZoom, rectZoom.Width() > 39 && rectZoom.Height() > 39);
      return true;
    case 3:
      if (!idc) return false;
      rectSeleccion = TRectIG(puntoInicio, p);
      Realizando_Select();
      return true;
  }
  return false;
}

bool TZoomScrolls::LButtonUp(int dedo, const TPointIG& p, int tolerancia, bool inercia) {
  BotonPulsado = false;
  vector2D punto = p.vec2D();
  switch (modo) {
    case 2: {
      // Inertia fed by measured moves is already running: the timer still takes the last sample
      // and closes the pan itself when it stops.
      if (inercia && PanningInercial && !InerciaDetenida) return false;
      bool movido = false;
      if (ArrastreEnCurso()) {
        vector2D resto = punto - ultimoPunto;
        if (resto.x != 0 || resto.y != 0) {
          topleft = topleft - resto;
          Actualiza_Scrolls();
        }
        // Distance is taken from the press point on each axis, not along the path, so a drag out
        // and back counts as not moved.
        movido = std::abs((int)(punto.x - inicioArrastre.x)) > tolerancia ||
                 std::abs((int)(punto.y - inicioArrastre.y)) > tolerancia;
        // Below 0.1 pixels per ms (100 per second) the drag simply ends; otherwise
        // Realizado_Panning waits until the inertia stops.
        if (movido && inercia && !InerciaDetenida && !PanningInercial && rapidez > 0.1f) {
          tPasoAnterior = tInicioInercia = Ahora_ms();
          retardoPrimerPaso = -11;
          PanningInercial = true;
          Calcula_Deceleracion();
        } else {
          Realizado_Panning(movido);
        }
      }
      inicioArrastre.x = -10000;
      return movido;
    }
    case 7:
      // Lifting either finger ends the gesture, and leaving mode 7 lets the next move choose a
      // mode again.
      modo = 0;
      Realizado_Panning(true);
      return false;
    case 1: {
      bool hecho = ZoomWindow(TRectIG(puntoInicio, p), true, true, nullptr, true);
      Realizado_Zoom_Ventana(hecho);
      return hecho;
    }
    case 3:
      rectSeleccion = TRectIG(puntoInicio, p);
      Realizado_Select(rectSeleccion, p);
      return false;
  }
  return false;
}

// ---- Inertia ----

void TZoomScrolls::Calcula_Deceleracion() {
  // Without speed there is no direction, and the division below would be by zero.
  if (rapidez <= 0) {
    deceleracion = vector2D(0, 0);
    return;
  }
  vector2D u = velocidad / rapidez;
  // Speed is capped at 2 pixels per ms with the direction kept.
  if (rapidez > 2) {
    velocidad = u * 2;
    rapidez = 2;
  }
  // The deceleration points against the motion. With friction 12 it is (48 + 200) / 1000000 =
  // 0.000248 pixels per square ms, so a pan at the cap stops after about 8 seconds.
  deceleracion = -u * ((Friccion_Panning() * 4 + 200) * 0.001 * 0.001);
}

void TZoomScrolls::ActivaPanningInercial(double, double) {
  PanningInercial = true;
  Calcula_Deceleracion();
}

void TZoomScrolls::Detiene_Inercia() {
  PanningInercial = false;
  velocidad = vector2D(0, 0);
  rapidez = 0;
  Realizado_Panning(true);
}

void TZoomScrolls::TimerPanningInercia(double ahora, double minIntervalo) {
  if (retardoPrimerPaso < -1) retardoPrimerPaso = Ticks_TranscurridosD(tInicioInercia, ahora);
  // PulsadoMedido stays set for one step after the release, so the last sample of the drag still
  // counts in the velocity.
  if (BotonPulsado || PulsadoMedido) {
    TPointIG p(ultimoPunto);
    TPointIG diff = p - puntoMedido;
    double dt = Ticks_TranscurridosD(tMedido, tMuestra);
    puntoMedido = p;
    tMedido = tMuestra;
    PulsadoMedido = BotonPulsado;
    // Samples closer together than a frame would give an inflated velocity, so the interval is at
    // least the frame period.
    dt = std::max(dt, minIntervalo);
    if (dt > 1 && (diff.x != 0 || diff.y != 0)) {
      vector2D v = diff.vec2D() / dt;
      double s = v.norma();
      bool giro = false;
      if (rapidez > 0.001) {
        // The product of the unit vectors is the cosine of the angle between the new and the
        // current motion. Below 0, over 90 degrees, is a reversal and cuts inertia; below 0.5,
        // over 60 degrees, is a turn and takes the new velocity even if slower.
        double prod = Producto_Escalar(v / s, velocidad / velocidad.norma());
        if (prod < 0) {
          PanningInercial = false;
          InerciaDetenida = true;
          return;
        }
        giro = prod < 0.5;
      }
      // A slower sample in much the same direction is ignored: friction alone slows the pan.
      if (s > rapidez || giro) {
        velocidad = v;
        rapidez = (float)s;
        Calcula_Deceleracion();
      }
    }
  }
  // Across a wrap of the tick count the step stays small: inertia never stalls.
  double transcurrido = Ticks_TranscurridosD(tPasoAnterior, ahora);
  if (transcurrido > 1000) {
    Detiene_Inercia();
    return;
  }
  // tPasoAnterior is left as it is, so the short time adds to the next step.
  if (transcurrido < 1) return;
  double h = std::min(transcurrido, 300.0);
  vector2D antes = velocidad;
  velocidad = velocidad + deceleracion * h;
  rapidez = (float)velocidad.norma();
  vector2D d = velocidad * h;
  // Friction carried past zero would push the image backwards; the product of the old velocity and
  // the new shift then drops to zero or below, and the pan ends.
  if (Producto_Escalar(antes, d) < 0.00001) {
    Detiene_Inercia();
    return;
  }
  topleft = topleft - d;
  extension.Offset((int32_t)d.x, (int32_t)d.y);
  TTipoInvalidate inv(false, false, true);
  Realizando_Panning2(d, false, &inv);
  Actualiza_Scrolls();
  tPasoAnterior = ahora;
}

// ---- Keys and shifts ----

void TZoomScrolls::Pan_Tecla(const vector2D& d) {
  // extension is not shifted here; Actualiza_Scrolls asks for it again.
  topleft = topleft - d;
  Realizando_Panning2(d, true, nullptr);
  Realizado_Panning(true);
  Actualiza_Scrolls();
}

void TZoomScrolls::Tecla_Left(double f) {
  Obten_Tamanyo_Viewport();
  // Positive x moves the image right, so the view goes left: with 800 pixels and a negative f,
  // topleft.x falls by 200.
  Pan_Tecla(vector2D((int)(viewport.Width() * (f < 0 ? 0.25 : f)), 0));
}

void TZoomScrolls::Tecla_Right(double f) {
  Obten_Tamanyo_Viewport();
  Pan_Tecla(vector2D(-(int)(viewport.Width() * (f < 0 ? 0.25 : f)), 0));
}

void TZoomScrolls::Tecla_Up(double f) {
  Obten_Tamanyo_Viewport();
  Pan_Tecla(vector2D(0, (int)(viewport.Height() * (f < 0 ? 0.25 : f))));
}

void TZoomScrolls::Tecla_Down(double f) {
  Obten_Tamanyo_Viewport();
  Pan_Tecla(vector2D(0, -(int)(viewport.Height() * (f < 0 ? 0.25 : f))));
}

void TZoomScrolls::Desplaza(const TPointIG& d) { Pan_Tecla(d.vec2D()); }

void TZoomScrolls::Panning_a_Punt_Central(const TPointIG& p) {
  Obten_Tamanyo_Viewport();
  // In an 800 x 600 viewport a point at (500,300) gives c = (100,0): topleft.x grows by 100 and
  // the image moves 100 to the left.
  vector2D c = p.vec2D() - vector2D(viewport.Width() / 2.0, viewport.Height() / 2.0);
  topleft = topleft + c;
  Realizando_Panning2(-c, true, nullptr);
  Realizado_Panning(true);
  Actualiza_Scrolls();
}

void TZoomScrolls::Recalcula_Topleft() {
  vector2D pixel;
  zooms_cvar(centro, pixel);
  vector2D medio((viewport.left + viewport.right) / 2, (viewport.top + viewport.bottom) / 2);
  // If centro shows at x 450 and the middle is 400, topleft.x grows by 50. No hook is told of the
  // shift.
  topleft = topleft - (medio - pixel);
}

// ---- Zooms ----

bool TZoomScrolls::ZoomWindow(TRectIG r, bool rechazaPequenyo, bool anima, TTipoInvalidate* inv, bool guarda) {
  Obten_Tamanyo_Viewport();
  if (rechazaPequenyo && (r.Width() < 40 || r.Height() < 40)) return false;
  // Once r has the viewport's proportions, the ratio of widths alone is the scale factor.
  r.Crece_Copiando_Aspecto(viewport);
  if (r.Width() <= 1) return false;
  // The view is saved only after both refusals, so a rejected window leaves nothing behind.
  if (guarda) Empila_Vista_Previa();
  if (anima) Anima_ZoomWindow(r);
  // The centre must become a world point before Modifica_Escala, because pixels mean other places
  // once the scale has changed.
  zooms_cvar_inv(TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2), centro);
  // A window 200 wide in a viewport of 800 multiplies the scale by 4.
  Modifica_Escala((float)viewport.Width() / (float)r.Width(), inv);
  PosicionaP(vector3D(centro.x, centro.y, 0), nullptr, -1, inv);
  return true;
}

void TZoomScrolls::ZoomProp(float k, const TPointIG* p, bool guarda) {
  Obten_Tamanyo_Viewport();
  TPointIG c((viewport.left + viewport.right) / 2, (viewport.top + viewport.bottom) / 2);
  if (!p) {
    if (guarda) Empila_Vista_Previa();
    Modifica_Escala(1 / k, nullptr);
    return;
  }
  TRectIG r(p->x, p->y, p->x, p->y);
  r.Inflate((int32_t)(viewport.Width() / 2.0 * k), (int32_t)(viewport.Height() / 2.0 * k));
  // This offset is what keeps *p still. With a viewport 800 wide, p.x = 600 and k = 0.5, the
  // window 400..800 moves to 300..700; at double scale p lands on 400 + (600 - 500) * 2 = 600
  // again.
  r.Offset((int32_t)((c.x - p->x) * k), (int32_t)((c.y - p->y) * k));
  ZoomWindow(r, false, false, nullptr, guarda);
}

// ---- Scroll bars ----

void TZoomScrolls::Actualiza_Scrolls() {
  Obten_Extension_Imagen();
  Obten_Tamanyo_Viewport();
  if (extension.Height() <= 0) return;
  // Positions are the hidden part before the viewport over the whole hidden part: an image 2000
  // high with its top at -500 in a viewport 0..1000 gives 500 / 1000 = 0.5, and size 0.5.
  double posV = 0, posH = 0;
  if (extension.Height() > viewport.Height())
    posV = (double)(viewport.top - extension.top) / (extension.Height() - viewport.Height());
  if (extension.Width() > viewport.Width())
    posH = (double)(viewport.left - extension.left) / (extension.Width() - viewport.Width());
  // An image dragged past its edge would give a position outside 0..1.
  posV = std::clamp(posV, 0.0, 1.0);
  posH = std::clamp(posH, 0.0, 1.0);
  double tamV = (double)viewport.Height() / extension.Height();
  double tamH = (double)viewport.Width() / (extension.Width() > 0 ? extension.Width() : 0.000001);
  // Setting a bar can send its event back to MovidoScrollH or MovidoScrollV, which would pan
  // again.
  ActualizandoScrolls = true;
  ActuScrollV(posV, tamV);
  ActuScrollH(posH, tamH);
  ActualizandoScrolls = false;
}

void TZoomScrolls::DisableScrolls(int flags) {
  if (flags & 1) ActuScrollV(0, -1);
  if (flags & 2) ActuScrollH(0, -1);
}

void TZoomScrolls::MovidoScrollH(double f) {
  if (ActualizandoScrolls) return;
  int ancho = extension.Width();
  int rango = std::max(ancho - viewport.Width(), 0);
  // With 2000 pixels of image, 1000 of viewport, extension.left at -500 and f = 0.75, offset is
  // 750 and g is -250: the image moves 250 left and topleft.x grows by 250.
  int offset = (int)(f * rango);
  int g = -extension.left - offset;
  topleft.x -= g;
  extension.left = -offset;
  extension.right = -offset + ancho;
  Realizando_Panning2(vector2D(g, 0), true, nullptr);
  Realizado_Panning(true);
}

void TZoomScrolls::MovidoScrollV(double f) {
  if (ActualizandoScrolls) return;
  int rango = std::max(extension.Height() - viewport.Height(), 0);
  int offset = (int)(f * rango);
  // g is the shift that leaves the image's top offset pixels above the viewport's; an image that
  // fits has range 0 and goes back to the top.
  int g = viewport.top - extension.top - offset;
  topleft.y -= g;
  extension.top += g;
  extension.bottom += g;
  Realizando_Panning2(vector2D(0, g), true, nullptr);
  Realizado_Panning(true);
}

// ---- Miniature, mouse state, rubber band ----

void TZoomScrolls::Calcula_Rect_Minatura(const TRectIG& F, TRectIG& M, TRectIG& V, const TRectIG*) {
  M = F;
  int W = extension.Width(), H = extension.Height(), w = F.Width(), h = F.Height();
  // With an empty image or frame the miniature stays equal to the frame and V is not written.
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0) return;
  // The tighter side decides: a frame of 200 x 100 at the origin and an image of 1000 x 1000 give
  // 0.2 > 0.1, so the height rules and the miniature is 100 wide.
  if ((double)w / W > (double)h / H)
    M.right = (int32_t)((double)W * h / H);
  else
    M.bottom = (int32_t)((double)H * w / W);
  TTransformacionRects(extension, M).Trans(viewport, V);
}

void TZoomScrolls::GetMouseStateNOW(bool& pulsado, TPointIG& p, double& t) const {
  // These are the values of the last recorded sample, not a fresh query; the point follows only
  // pans, turns and lifts.
  pulsado = BotonPulsado;
  p = TPointIG(ultimoPunto);
  t = tMuestra;
}

void TZoomScrolls::Pinta_Elementos_ZoomScrooll(TColorIG color) {
  if (!idc || !BotonPulsado || modoDefecto != 1) return;
  const TRectIG& r = rectZoom;
  // A rectangle too small for ZoomWindow gets a thin outline and no fill, which tells the user
  // that releasing will not zoom.
  bool pequenyo = r.Width() < 40 || r.Height() < 40;
  if (idc->AdvRenderizer_Enabled()) {
    if (!pequenyo) {
      idc->SetBrush(kAzulClaro);
      idc->RectangleA(r, 51);
    }
  } else if (idc->AlphaBlend_Enabled() && !pequenyo) {
    TPointIG esquinas[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    idc->SetBrush(kAzulClaro);
    idc->AlphaBlend_Polygon_i(esquinas, 4, 51);
  }
  idc->SetPen(color, pequenyo ? 1 : 2, 0);
  idc->Rectangle_Vacio(r);
}
