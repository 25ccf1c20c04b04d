/*
 * Moves a position from the view centre to a target in timed steps, with an optional change of eye
 * distance. Init asks an element for its position and hands over to Init2, which fixes the
 * duration, acceleration and zoom mode and starts the glide. Each EvTimer call then advances the
 * projected position, speed and scale from the view's clock, and GetCoordsView hands the latest
 * values to whoever follows. The steps build on the state the previous one left, so Init2 must
 * have succeeded before EvTimer has anything to do.
 */
#include "MotorVarno/visor/Transicionador.h"

#include <algorithm>
#include <cmath>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// A glide covers this many pixels of the screen per millisecond.
constexpr float kPixelsPorMs = 0.3f;
constexpr int kDuracionMaxima = 7000;

int Ahora(IDCcoord& vista) { return (int)(int64_t)vista.relojes.ticks(); }

bool A_Coord(IDCcoord& vista, const vector3D& v, TPuntoCoord& c) {
  TProyeccion* p = vista.Proyeccion();
  return p && p->Proyeccion_a_Coords(v, c, -1);
}

}  // namespace

TTransicionador3D::TTransicionador3D() : TElementoGPS(255, nullptr) {}

bool TTransicionador3D::Init(IDCcoord& vista, TElementoGPS* elemento, int duracion_ms) {
  if (!elemento) return false;
  tipo_vista = 2;
  float zoom = -1, rumbo = -10, velocidad = -1;
  bool mantener = true;
  TPuntoCoord posicion;
  // Where the element will be after a glide as long as the last one.
  if (!elemento->GetCoordsView(2, posicion, rumbo, mantener, velocidad, tipo_vista, duracion, zoom)) return false;
  // An element that reports a speed but no zoom gets a scale worked out from that speed; -1 stands
  // for not reported in both.
  if (velocidad > -0.5f && zoom < 0) zoom = vista.GetPixelsMetro_AutoZoom(velocidad, mantener, -1);
  return Init2(vista, elemento, posicion, duracion_ms, zoom, rumbo);
}

bool TTransicionador3D::Init2(IDCcoord& vista, TElementoGPS* elemento, TPuntoCoord& destino, int duracion_ms,
                              float zoom, float rumbo) {
  TPuntoCoord centro = vista.GetCoordCenter();
  if (!centro.Rellenado() || !centro.Verifica_NoAberrante()) return false;
  vector3D a, b;
  if (!vista.Coord_a_Proy(centro, a) || !vista.Coord_a_Proy(destino, b)) return false;
  distancia_total = (float)distancia2D(a, b);
  if (distancia_total < 1) return false;
  duracion = duracion_ms;
  vector2D pa, pb;
  // Stands in for the distance when either end has no pixel; at 0.3 pixels per millisecond it
  // exceeds the maximum, so such a glide gets 7000 ms.
  double s = 10000;
  if (vista.cvar(centro, pa) && vista.cvar(destino, pb)) s = distancia2D(pa, pb);
  // From here on s is milliseconds, not pixels: 600 pixels become 2000 ms, and the limit of 10
  // below means 3 pixels.
  s /= kPixelsPorMs;
  if (s < 10) return false;
  if (duracion < 1) duracion = (int)std::min(s, (double)kDuracionMaxima);

  const int ahora = Ahora(vista);
  tick_inicio = tick_ultimo = ahora;
  tick_fin = ahora + duracion;
  en_curso = true;
  posicion_actual = centro;
  origen_proy = actual_proy = a;
  destino_proy = b;
  // For 100 units in 2 s the rate is 100, and 1 s of it covers 50, half the way.
  const float segundos = duracion / 1000.0f;
  // Accelerating at this rate over half the time covers half the distance.
  aceleracion = 4 * distancia_total / (segundos * segundos);
  velocidad_actual = 0;
  rumbo_destino = rumbo;

  dist_ojo_inicio = dist_ojo_fin = vista.distanciaOjo;
  modo_zoom = 0;
  if (zoom >= 1e-6f) {
    modo_zoom = 1;
    dist_ojo_fin = vista.Pixelsmetro_to_DistOjo(zoom);
  }
  // Over a long glide the camera rises, so that the way shows.
  if (distancia_total / 2 > (dist_ojo_inicio + dist_ojo_fin) / 2) {
    // 3 sets both bits; EvTimer tests bit 2 to choose the arc through dist_ojo_medio over the
    // straight change.
    modo_zoom = 3;
    dist_ojo_medio = distancia_total / 2;
  }
  pixels_metro = vista.DistOjo_to_Pixelsmetro(dist_ojo_inicio);
  if (IDC_Varnoxis* v = dynamic_cast<IDC_Varnoxis*>(&vista)) v->tickSeguimiento = ahora;

  elemento_destino = elemento;
  coord_inicio = centro;
  coord_destino = destino;
  escala_inicio = vista.Escala();
  pixels_metro_destino = zoom;
  return true;
}

int TTransicionador3D::EvTimer(IDCcoord& vista) {
  if (!en_curso || !vista.Proyeccion()) return 0;
  const int ahora = Ahora(vista);
  const int restante = std::max(0, tick_fin - ahora);

  // A moving target is tracked at every step. One that stops answering is met where it was
  // last seen, still at the planned time: the glide never hangs waiting for it.
  float zoom_elemento = -1;
  if (elemento_destino) {
    TPuntoCoord p;
    float h = -1, velocidad = -1;
    bool mantener = false;
    int tipo = 1;
    vector3D v;
    if (elemento_destino->GetCoordsView(2, p, h, mantener, velocidad, tipo, restante, zoom_elemento) &&
        vista.Coord_a_Proy(p, v)) {
      destino_proy = v;
      // A heading of -1 means the element gave none, and the last one is kept.
      if (h > -0.5f) rumbo_destino = h;
    } else {
      zoom_elemento = -1;
    }
  }
  const vector3D destino = destino_proy;

  // Lands exactly on the target, whatever the last step left over. A zoom reported by the element
  // wins over the planned final eye distance.
  auto termina = [&]() {
    en_curso = false;
    actual_proy = destino;
    TPuntoCoord c;
    if (A_Coord(vista, destino, c)) posicion_actual = c;
    if (modo_zoom != 0) pixels_metro = vista.DistOjo_to_Pixelsmetro(dist_ojo_fin);
    if (zoom_elemento > 0) pixels_metro = zoom_elemento;
    return 2;
  };
  if (tick_fin - ahora <= 0) return termina();

  const double d = distancia2D(actual_proy, destino);
  const float dt = (ahora - tick_ultimo) / 1000.0f;
  float v;
  if (restante > duracion / 2) {
    v = velocidad_actual + aceleracion * dt;
  } else {
    // Never shorter than the step itself, so that the brake is not worked out for less time than
    // it will act.
    const float tau = std::max(dt, restante / 1000.0f);
    float frenada = -aceleracion;
    // The brake that stops on the target in tau; never a push backwards, so a target that
    // runs away is chased at the speed reached rather than overshot in reverse.
    if (tau > 0.001f) frenada = std::min(0.0f, (float)(2 * (d - velocidad_actual * tau) / (tau * tau)));
    v = velocidad_actual + frenada * dt;
  }
  if (v < 0) return termina();

  // Capped at the remaining distance, so a late timer call cannot carry the position past the
  // target.
  const double paso = std::min(d, (double)(v * dt));
  vector3D nuevo;
  Calcula_Punto_con_Rumbo_y_Dist(actual_proy, nuevo, Demora_Proys(actual_proy, destino), paso);
  // The height closes the same share of its gap as the step does of the distance; the test avoids
  // dividing by almost zero.
  nuevo.z = d > 0.001 ? actual_proy.z - paso * (actual_proy.z - destino.z) / d : actual_proy.z;
  actual_proy = nuevo;
  TPuntoCoord c;
  if (A_Coord(vista, nuevo, c)) posicion_actual = c;
  tick_ultimo = ahora;
  velocidad_actual = v;

  if (modo_zoom != 0 && duracion > 0) {
    const int e = duracion - restante;
    float ojo;
    // With 2000 ms and eye distances 100, 500 and 200, the arc gives 300 at 500 ms, 500 at 1000 ms
    // and 350 at 1500 ms.
    if (modo_zoom & 2) {
      const int mitad = duracion / 2;
      if (mitad <= 0)
        ojo = dist_ojo_fin;
      else if (e <= mitad)
        ojo = ((mitad - e) * dist_ojo_inicio + e * dist_ojo_medio) / mitad;
      else
        ojo = ((mitad - (e - mitad)) * dist_ojo_medio + (e - mitad) * dist_ojo_fin) / mitad;
    } else {
      ojo = ((duracion - e) * dist_ojo_inicio + e * dist_ojo_fin) / duracion;
    }
    pixels_metro = vista.DistOjo_to_Pixelsmetro(ojo);
  }
  return 1;
}

bool TTransicionador3D::GetCoordsView(int, TPuntoCoord& p, float& rumbo, bool& mantener_rumbo, float& velocidad,
                                      int& tipo, int, float& zoom) {
  p = posicion_actual;
  rumbo = rumbo_destino;
  mantener_rumbo = false;
  tipo = tipo_vista;
  velocidad = -1;
  // Without a zoom mode the caller's value is left untouched, so the scale does not change.
  if (modo_zoom != 0) zoom = pixels_metro;
  return en_curso;
}
