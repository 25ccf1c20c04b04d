#pragma once
// TTransicionador3D: the camera glide of a map window. While a glide runs the viewer follows
// the animator as if it were an element: each timer step moves an interpolated position (and
// eye distance) from the view centre towards a point or a possibly moving element, and the
// viewer's follow step places the view there. The glide accelerates over the first half and
// brakes to land on the target in the second; a long glide rises over the middle.
// Time comes from the view's clock (IDCvar::relojes), so tests drive it with their own.
#include <cstdint>

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;

class TTransicionador3D : public TElementoGPS {
 public:
  TTransicionador3D();

  // Towards an element (its position and zoom as it reports them); false when it has none.
  bool Init(IDCcoord& vista, TElementoGPS* elemento, int duracion_ms);
  // From the view centre to a point. duracion_ms <= 0: by the distance on screen; zoom below
  // 1e-6 keeps the scale. elemento (may be null) becomes the target. The caller sets
  // tipo_vista before. False when the target is under 1 m or 3 pixels away, or the centre
  // is not a sane position.
  bool Init2(IDCcoord& vista, TElementoGPS* elemento, TPuntoCoord& destino, int duracion_ms, float zoom,
             float rumbo);
  // One step: 0 nothing to do, 1 running, 2 just finished.
  int EvTimer(IDCcoord& vista);
  // What the follow step reads while the glide runs.
  bool GetCoordsView(int peticion, TPuntoCoord& p, float& rumbo, bool& mantener_rumbo, float& velocidad,
                     int& tipo, int anticipo_ms, float& zoom) override;

  int duracion = 0;  // ms
  float distancia_total = 0;
  int tick_inicio = 0, tick_fin = 0, tick_ultimo = 0;
  TPuntoCoord posicion_actual;
  vector3D origen_proy{-1, -1, -1};
  vector3D destino_proy{-1, -1, -1};
  vector3D actual_proy{-1, -1, -1};
  float velocidad_actual = 0;  // projection units per second
  float aceleracion = 0;
  float rumbo_destino = 0;  // radians
  int modo_zoom = 0;        // 1 to a target scale, 2 the eye distance arcs
  float dist_ojo_inicio = 0, dist_ojo_fin = 0, dist_ojo_medio = 0;
  float pixels_metro = 0;
  TPuntoCoord coord_inicio, coord_destino;
  float escala_inicio = 0, pixels_metro_destino = 0;
  bool en_curso = false;
  int tipo_vista = 2;                        // 2 fixed point, 1 moving element
  TElementoGPS* elemento_destino = nullptr;  // not owned
  bool destino_del_documento = false;         // the target is one of the document's elements
};
