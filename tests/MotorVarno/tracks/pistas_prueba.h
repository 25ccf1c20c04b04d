#pragma once
// Synthetic tracks for the segment and flight-value tests: points on a local plane around
// 45 N 6 E (on a UTM zone boundary), given in metres east and north, with time, altitude and distance from the start.
#include <cmath>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/tracks/volgps_miembros.h"

namespace pistas_prueba {

constexpr double kLat0 = 45, kLon0 = 6, kMetrosGrado = 6371000 * M_PI / 180;

inline TPuntVol& Pon_Punto(TVolGPS& t, double este, double norte, double altura, double segundos,
                       double distancia = -1) {
  auto* p = new TPuntVol(nullptr);
  p->coord.lat = TPuntoCoord::Codifica(kLat0 + norte / kMetrosGrado);
  p->coord.lon = TPuntoCoord::Codifica(kLon0 + este / (kMetrosGrado * std::cos(kLat0 * M_PI / 180)));
  p->SetAlturaGPS((float)altura);
  p->tiempo = TTemps64_UTC(1.6e9 + segundos);
  p->distancia = (float)distancia;
  volgps_prueba::Anyade_Punto(t, *p, -1, false);
  return *p;
}

// A path flown at 1 point a second: each step `paso` metres along the math angle (counter-
// clockwise from east) that turns by the given degrees per step; altitude changes by `sube`
// per step. Distances from the start are filled.
struct Trazo {
  double x = 0, y = 0, angulo = 0, altura = 1000, t = 0, d = 0;
  void Inicia(TVolGPS& v) { Pon_Punto(v, x, y, altura, t, d); }
  void Pasos(TVolGPS& v, int n, double giro_grados, double paso = 10, double sube = 0) {
    for (int i = 0; i < n; i++) {
      angulo += giro_grados * M_PI / 180;
      x += paso * std::cos(angulo);
      y += paso * std::sin(angulo);
      altura += sube;
      t += 1;
      d += paso;
      Pon_Punto(v, x, y, altura, t, d);
    }
  }
};

}  // namespace pistas_prueba
