/*
 * Moves the map camera. Positioning, zooming, panning and turning change the centre, scale,
 * heading or tilt, rebuild the eye from them and ask for a repaint. Scale and eye distance
 * describe one quantity, so code that sets one converts it into the other. Geographic requests
 * pass through Posiciona, which projects the point and hands it to PosicionaP. The matrices are
 * mostly left to the next paint, and steps that must project sooner compute them first.
 */
#include "MotorVarno/vista/idc_gps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

// Radians, about 80 degrees. At a right angle the eye would be level with the centre, because its
// height goes with the cosine of the tilt.
const float kTiltMax = 1.39f;

TPointIG Medio(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
TPointIG Mas(const TPointIG& a, const TPointIG& b) { return TPointIG(a.x + b.x, a.y + b.y); }

}  // namespace

IDC_Varnoxis::IDC_Varnoxis() {
  modo3D = 0;
  distanciaOjo = 300;
  alturaSueloOjo = 0;
  centroVista = ojo = vector3D(0, 0, 0);
  puntoInferiorA = vector3D(0, 0, 0);
  coefEscala = 16;
  idc = this;
  matrizEspejo.m[1][1] = -1;
}

bool IDC_Varnoxis::IsPanning() { return Panning || PanningInercial || modo == 7; }

TRectIG IDC_Varnoxis::GetClientRect() { return RectFijo ? rectFijo : IDC::GetClientRect(); }

// Without a projection both outputs stay as the caller left them.
bool IDC_Varnoxis::Get_Centro_y_Escala(TPuntoCoord& c, float& s) {
  if (!Proyeccion()) return false;
  s = escala;
  c = GetCoordCenter();
  return true;
}

void IDC_Varnoxis::IncreAngloVista3Dx(float d) {
  anguloX += d;
  Revisa_Topes_angulo_X();
}

void IDC_Varnoxis::Revisa_Topes_angulo_X() { anguloX = std::clamp(anguloX, 0.0f, kTiltMax); }

// ---- Positioning ----

void IDC_Varnoxis::PosicionaP(const vector3D& v, const TPointIG* pixel, float s, TTipoInvalidate* inv) {
  // The centre is stored even with a zero scale, which skips all the rest.
  centroVista = v;
  if (Escala() == 0) return;
  // Zero or a negative s keeps the present scale.
  if (s > 0) escala = s;
  if (modo3D != 2) centroVista.z = 0;
  // The order matters: the distance comes from the scale and the eye from the distance. The first
  // step may also correct the scale, which is why ActuEscala reports it last.
  Calcula_Dist_Ojo();
  Calcula_Ojo();
  pixelCentro = pixel ? *pixel : Mas(Medio(GetClientRect()), desplazCentro);
  Obten_Extension_Imagen();
  Actualiza_Scrolls();
  Invalidate(inv);
  ActuEscala(escala);
}

void IDC_Varnoxis::Posiciona(const TPuntoCoord& c, const TPointIG& pixel, float s, TTipoInvalidate* inv) {
  vector3D v;
  // A point that cannot be projected leaves the view as it was, without a repaint.
  if (Proyeccion() && Coord_a_Proy(c, v)) PosicionaP(v, &pixel, s, inv);
}

void IDC_Varnoxis::Posiciona_Centro_y_Escala(const TPuntoCoord& c, float s) {
  Posiciona(c, Mas(Medio(GetClientRect()), desplazCentro), s, &InvTodo);
}

void IDC_Varnoxis::Posiciona_Coord_Visible(const TPuntoCoord& c) {
  TPointIG p;
  cvar(c, p);
  if (!Punto_Visible(p, 0)) Posiciona_Centro_y_Escala(c, Escala());
}

void IDC_Varnoxis::Set_Rect_Vista(const TRectCoord& r, bool margen) {
  TPuntoCoord c;
  double w, h;
  TProyeccion* p = Proyeccion();
  TRectIGd rp;
  // The size and centre are taken in the projection when the rectangle converts both ways, and
  // otherwise from the geographic rectangle itself.
  if (p && p->Coords_a_Proyeccion(r, rp, -1) &&
      p->Proyeccion_a_Coords(vector2D((rp.left + rp.right) / 2, (rp.top + rp.bottom) / 2), c, -1)) {
    w = rp.Width();
    h = rp.Height();
  } else {
    if (!r.PuntoCentral(c)) return;
    w = r.Ancho();
    h = r.Alto();
  }
  Obten_Tamanyo_Viewport();
  if (w < 1 && h < 1) return;
  double vw = std::max(viewport.Width(), 1), vh = std::max(viewport.Height(), 1);
  double s;
  // The tighter side decides. For 4000 x 2000 in a viewport of 800 x 600 the candidates are 0.2
  // and 0.3, so 0.2 shows it whole, or 0.18 with the margin. A side under 1 is left out of the
  // choice.
  if (w >= 1) {
    s = vw / w;
    if (h >= 1) s = std::min(s, vh / h);
  } else {
    s = vh / h;
  }
  if (margen) s *= 0.9;
  Posiciona_Centro_y_Escala(c, (float)s);
  Invalidate(nullptr);
  // Recorded after positioning, so that the copies hold the scale and centre really reached. Only
  // a 2D fit can be repeated.
  ajusteRect.vigente = modo3D == 0;
  ajusteRect.rect = r;
  ajusteRect.margen = margen;
  ajusteRect.escala = escala;
  ajusteRect.rumbo = rumbo;
  ajusteRect.centro = centroVista;
  ajusteRect.topleft = topleft;
}

bool IDC_Varnoxis::Reajusta_Rect_Vista() {
  TAjusteRect& a = ajusteRect;
  if (!a.vigente) return false;
  // Exact float comparison is right here: the record holds plain copies, so an untouched camera
  // matches bit for bit.
  const bool igual = modo3D == 0 && escala == a.escala && rumbo == a.rumbo && centroVista.x == a.centro.x &&
                     centroVista.y == a.centro.y && topleft.x == a.topleft.x && topleft.y == a.topleft.y;
  if (!igual) {
    a.vigente = false;
    return false;
  }
  const TRectIG cliente = GetClientRect();
  if (cliente.Width() < 2 || cliente.Height() < 2) return false;
  // Copied because Set_Rect_Vista receives it by reference and writes ajusteRect.rect itself.
  const TRectCoord r = a.rect;
  Set_Rect_Vista(r, a.margen);
  return true;
}

void IDC_Varnoxis::Modifica_Escala(float f, TTipoInvalidate* inv) {
  escala *= f;
  if (!LimitarZoom) {
    LimiteZoomOut = LimiteZoomIn = false;
  } else {
    float minimo = Config.vistas.Max_Zoom_Out.Get(), maximo = Config.vistas.Max_Zoom_In.Get();
    // The flags are set before the scale is held to the limit, and LimiteZoomIn must be known
    // before Calcula_Dist_Ojo, which reads it.
    LimiteZoomOut = escala < minimo;
    if (LimiteZoomOut) escala = minimo;
    LimiteZoomIn = escala > maximo;
    if (LimiteZoomIn) escala = maximo;
  }
  Calcula_Dist_Ojo();
  Calcula_Ojo();
  RepintarBase = true;
  Invalidate(inv);
  ActuEscala(escala);
}

void IDC_Varnoxis::Calcula_Dist_Ojo() {
  if (escala < 1e-8f) return;
  if (LimiteZoomIn && modo3D == 2) {
    // The eye goes down to the centre; Calcula_Ojo keeps it above the terrain.
    distanciaOjo = 0;
    Calcula_Ojo();
    return;
  }
  // The eye comes no nearer than distanciaOjoMin. When that limit acts, the scale is recomputed to
  // match the distance, unless the limit is 0.1 or less.
  float d = Pixelsmetro_to_DistOjo(escala);
  if (d < 1e-7f) return;
  distanciaOjo = d;
  if (d < distanciaOjoMin) {
    distanciaOjo = distanciaOjoMin;
    if (distanciaOjoMin > 0.1f) escala = DistOjo_to_Pixelsmetro(distanciaOjoMin);
  }
}

void IDC_Varnoxis::Calcula_Escala_de_Dist_Ojo() {
  if (distanciaOjo > 0.1f) escala = DistOjo_to_Pixelsmetro(distanciaOjo);
}

// ---- Hooks of the zoom-and-scroll state ----

void IDC_Varnoxis::Obten_Tamanyo_Viewport() {
  viewport = RectFijo ? rectFijo : GetClientRect();
  zooms_cvar_inv(Medio(viewport), centro);
}

void IDC_Varnoxis::Obten_Extension_Imagen() {
  if (!rectExtension.lleno) return;
  // Positioning and panning move the centre without touching the matrices, which the next
  // paint would only recompute: projected with stale ones the extent lands far off the window.
  Calcula_Matrices_new_3D();
  TPuntoCoord esquinas[4];
  rectExtension.Exporta_Perimetro(esquinas);
  for (int i = 0; i < 4; i++) {
    TPointIG p;
    cvar(esquinas[i], p);
    // The first corner starts the box and the others stretch it, so a turned view gets the upright
    // rectangle around all four.
    if (i == 0)
      extension = TRectIG(p.x, p.y, p.x, p.y);
    else
      extension.Crece_Incluyendo(p);
  }
}

void IDC_Varnoxis::Realizando_Panning3(const vector3D& d, bool aMano, TTipoInvalidate* inv) {
  if (std::fabs(escala) < 1e-6f) return;
  // Pixels become metres, with y changing sign because rows grow downwards, and are then turned to
  // map directions. Unrotated at scale 2, a drag of (10, 4) gives (5, -2). Subtracting it makes
  // the map follow the drag.
  vector3D w = TMatriz3Giro(giroVista) * vector3D(d.x / escala, -d.y / escala, 1);
  centroVista = centroVista - vector3D(w.x, w.y, d.z / escala);
  Calcula_Ojo();
  Panning = aMano;
  RepintarBase = true;
  Invalidate(inv);
  // Either this step or the whole drag must exceed 5 pixels, so a slight tremor does not pause the
  // moving map.
  TPointIG arrastre(ultimoPunto - inicioArrastre);
  if (std::abs((int)d.x) > 5 || std::abs((int)d.y) > 5 || std::abs((int)d.z) > 5 || std::abs(arrastre.x) > 5 ||
      std::abs(arrastre.y) > 5)
    DesactivaTemp_ModoDesplaza_MovingMap(1);
}

void IDC_Varnoxis::Realizado_Panning(bool invalidar) {
  Panning = false;
  RepintarBase = true;
  if (invalidar) Invalidate(nullptr);
  TPointIG arrastre(ultimoPunto - inicioArrastre);
  if (std::abs(arrastre.x) > 20 || std::abs(arrastre.y) > 20) DesactivaTemp_ModoDesplaza_MovingMap(1);
  if (modo3D != 2 || !altServer || !altServer->FillAltsHayDems() || !Proyeccion()) return;
  // The view stays anchored on the terrain drawn under the centre pixel.
  CalculaWH_Window();
  Calcula_Matrices_new_3D();
  TPuntoCoord c;
  vector3D v;
  if (!altServer->GetCoordsPantallaSuperf(pixelCentro, c) || !Coord_a_Proy(c, v)) return;
  centroVista = v;
  // Heights are stretched on both points because Calcula_Ojo divides the eye's height by the same
  // proportion; the distance must be measured in the stretched space.
  double zp = Config.vista3d.Z_Proportion.Get();
  distanciaOjo = (float)distancia(vector3D(ojo.x, ojo.y, ojo.z * zp), vector3D(v.x, v.y, v.z * zp));
  if (distanciaOjo > 0.1f) escala = DistOjo_to_Pixelsmetro(distanciaOjo);
  Calcula_Ojo();
  ActuEscala(escala);
}

void IDC_Varnoxis::Realizando_GirosA(const vector2D& d, bool crudo) {
  // With crudo, d is used as radians and a 2D view ignores it. Otherwise 300 units make one
  // radian, so 150 turns the view by 0.5.
  vector2D g = d;
  if (!crudo)
    g = d / 300;
  else if (modo3D == 0)
    return;
  rumbo += (float)g.x;
  if (modo3D != 0) IncreAngloVista3Dx((float)g.y);
  Calcula_Ojo();
  // A factor of 1 applies the zoom limits again, marks the base image and repaints.
  Modifica_Escala(1.0f, nullptr);
  DesactivaTemp_ModoDesplaza_MovingMap(8);
}

void IDC_Varnoxis::Realizando_Multitouch(float f, const vector2D&, const vector2D&) {
  Modifica_Escala(f, nullptr);
  DesactivaTemp_ModoDesplaza_MovingMap(2);
}

int IDC_Varnoxis::Friccion_Panning() { return Config.vistas.Friction_Inertial_Panning.Get(); }

// ---- Moving-map pause and leaving 3D ----

void IDC_Varnoxis::DesactivaTemp_ModoDesplaza_MovingMap(int motivo) {
  // Reasons accumulate as bits: a pan (1) sets 3, and a later rotation (8) makes 11. Each call
  // also restarts the wait.
  motivosPausa |= motivo == 1 ? 3 : motivo;
  // A negative setting becomes 100000 seconds, a little over a day.
  int segundos = Config.tiempo_real.Time_To_Recenter.GetValor();
  finPausa.SetSegs1970(relojes.utc() + (segundos < 0 ? 100000 : segundos));
}

void IDC_Varnoxis::Cancela_Vista_3D(bool a2D) {
  RegistraComun("---> Leaving the 3D view", true);
  modo3D = a2D ? 0 : 1;
  Config.vistas.Preferred_3Dmode = modo3D;
  // The eye drops by as much as the centre, keeping their separation: heights of 2000 and 800
  // become 1200 and 0.
  if (centroVista.z > 0) {
    ojo.z -= centroVista.z;
    centroVista.z = 0;
  }
  // The condemned OpenGL textures are freed by the OpenGL back end, which this build lacks.
}
