// The aberration test between two points and the live cache of the last ten accepted
// samples, which filters the speeds of a live track point by point.
#include <cmath>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
const double kSaltoAberrante = 100000;      // m
const double kVelocidadAberrante = 500;     // m/s
const double kAceleracionAberrante = 11.11;  // m/s²
}  // namespace

void TVolGPS::Init_Cache_Aberracion() { aberracion.Inicia(); }

// Acceleration is reported only through tipo: the function still answers false for it, so a caller
// that cares has to read tipo. The jump test comes first because it needs no times, and so it
// covers a replay too. A step of 6000 m in 10 s is 600 m/s and gives ABERRACION_VELOCIDAD, which
// replaces an acceleration verdict.
bool TVolGPS::Aberracion_2_Puntos(const TPuntVol& a, const TPuntVol& b, TTipoAberracion& tipo,
                                  TTipoMovingMap movil_tipo) {
  tipo = ABERRACION_NINGUNA;
  double d = Distancia(a.coord, b.coord, DIST_CIRCULO_MAXIMO);
  if (d > kSaltoAberrante) {
    tipo = ABERRACION_SALTO;
    return true;
  }
  if (movil_tipo == MOVINGMAP_REPLAY_TRACK) return false;
  double dt = b.tiempo.segs - a.tiempo.segs;
  if (dt <= 0) return false;
  if (aberracion.lista) tipo = Cache_Aberracion_Check_Aceleracion((float)(d / dt), movil_tipo);
  if (d / dt > kVelocidadAberrante) {
    tipo = ABERRACION_VELOCIDAD;
    return true;
  }
  return false;
}

TTipoAberracion TVolGPS::Cache_Aberracion_Check_Aceleracion(float v, TTipoMovingMap movil_tipo) {
  if (movil_tipo == MOVINGMAP_REPLAY_TRACK) return ABERRACION_NINGUNA;
  int k = aberracion.indice_nuevo;
  if (aberracion.velocidad_actual == -1 || k < 0 || aberracion.velocidad[k] == -1)
    return ABERRACION_NINGUNA;
  int n = puntos.Numero();
  if (n == 0 || !puntos.Existe(n - 1)) return ABERRACION_NINGUNA;
  double dt = Segs_Punt(n - 1) - aberracion.tiempo[k];
  // Braking counts as much as speeding up. From 10 m/s to 25 m/s in one second is 15 m/s², over
  // the limit; the same change in two seconds is 7.5 and passes.
  if (dt > 0 && std::fabs((v - aberracion.velocidad[k]) / dt) > kAceleracionAberrante)
    return ABERRACION_ACELERACION;
  return ABERRACION_NINGUNA;
}

void TVolGPS::Cache_Aberracion_Calcula_Velocidad(float& v, int p, TTipoAberracion& tipo,
                                                 TTipoMovingMap movil_tipo) {
  if (p <= 0) return;
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Cache_Aberracion_Calcula_Velocidad ");
  if (!puntos.Existe(p) || !puntos.Existe(p - 1)) return;
  // Until the ring is full nothing is tested and tipo keeps the value the caller passed in, so it
  // must arrive as ABERRACION_NINGUNA for the sample to be stored.
  if (aberracion.lista) {
    Aberracion_2_Puntos(puntos[p - 1], puntos[p], tipo, movil_tipo);
    if (tipo != ABERRACION_NINGUNA) v = aberracion.velocidad_actual;
  }
  if (tipo == ABERRACION_NINGUNA) Cache_Aberracion_Guarda_Ultimo_Punto(v);
  if (!aberracion.lista) v = 0;
}

void TVolGPS::Cache_Aberracion_Guarda_Ultimo_Punto(float v) {
  int n = puntos.Numero();
  if (n < 2 || !puntos.Existe(n - 1) || !puntos.Existe(n - 2)) return;
  const TPuntVol& L = puntos[n - 1];
  tagABERRACION& c = aberracion;
  double acel = 0;
  // With no earlier sample in the ring, the speed over the last two points stands in for the
  // previous one.
  if (c.indice_nuevo < 0) {
    double dt = L.tiempo.segs - puntos[n - 2].tiempo.segs;
    if (dt > 0) acel = (v - Distancia(L.coord, puntos[n - 2].coord, DIST_CIRCULO_MAXIMO) / dt) / dt;
  } else {
    double dt = L.tiempo.segs - c.tiempo[c.indice_nuevo];
    if (dt > 0) acel = (v - c.velocidad[c.indice_nuevo]) / dt;
  }
  int k = (c.indice_nuevo + 1) % tagABERRACION::NUM;
  c.aceleracion[k] = (float)acel;
  c.velocidad[k] = v;
  c.tiempo[k] = L.tiempo.segs;
  c.posicion[k] = L.coord;
  c.indice_nuevo = k;
  if (!c.lista) {
    Cache_Aberracion_Check_Aceleracion_Al_Iniciar();
    // The start-up check can drop samples and move indice_nuevo back, so the ring is full only if
    // the index still stands on the last slot afterwards.
    if (c.indice_nuevo == tagABERRACION::NUM - 1) c.lista = true;
  }
  if (c.lista) {
    c.indice_antiguo = (c.indice_nuevo + 1) % tagABERRACION::NUM;
    if (v > c.velocidad_maxima) c.velocidad_maxima = v;
  }
}

void TVolGPS::Cache_Aberracion_Check_Aceleracion_Al_Iniciar() {
  tagABERRACION& c = aberracion;
  if (c.lista || c.indice_nuevo != tagABERRACION::NUM - 1) return;
  // Going down from the top, whatever is shifted into slot i has been checked already. With bad
  // samples in slots 4 and 7 of ten, both go, indice_nuevo falls from 9 to 7 and two more samples
  // are needed to fill the ring.
  for (int i = tagABERRACION::NUM - 1; i >= 0; i--) {
    if (std::fabs(c.aceleracion[i]) <= kAceleracionAberrante) continue;
    for (int j = i; j < tagABERRACION::NUM - 1; j++) {
      c.aceleracion[j] = c.aceleracion[j + 1];
      c.velocidad[j] = c.velocidad[j + 1];
      c.tiempo[j] = c.tiempo[j + 1];
      c.posicion[j] = c.posicion[j + 1];
    }
    c.Limpia(tagABERRACION::NUM - 1);
    if (c.indice_nuevo > -1) c.indice_nuevo--;
  }
}
