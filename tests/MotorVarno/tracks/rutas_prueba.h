#pragma once
// Synthetic flights for the track-to-route and contest-route tests: straight legs between
// corners given in metres east and north of (45 N, 6 E), sampled every `paso` metres.
#include <cmath>
#include <vector>

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"

namespace rutas_prueba {

constexpr double kLat0 = 45, kLon0 = 6;
constexpr double kMetrosGrado = 6371000.0 * 3.141592653589793 / 180;

inline TPuntoCoord Coord(const vector2D& m) {
  TPuntoCoord c;
  c.lat = TPuntoCoord::Codifica(kLat0 + m.y / kMetrosGrado);
  c.lon = TPuntoCoord::Codifica(kLon0 + m.x / (kMetrosGrado * std::cos(kLat0 * 3.141592653589793 / 180)));
  return c;
}

inline void Anyade(TVolGPS& v, const vector2D& m, double t) {
  auto* p = new TPuntVol;
  p->coord = Coord(m);
  p->SetAltura(1000);
  p->tiempo.segs = t;
  volgps_prueba::Anyade_Punto(v, *p, -1, false);
}

// The flight through the corners; esquinas_idx gets the point index of each corner.
inline void Vuelo(TVolGPS& v, const std::vector<vector2D>& esquinas, double paso,
                  std::vector<int>* esquinas_idx = nullptr) {
  double t = 1577836800.0;
  for (size_t k = 0; k < esquinas.size(); k++) {
    if (esquinas_idx) esquinas_idx->push_back(volgps_prueba::NumeroPuntos(v));
    if (k + 1 == esquinas.size()) {
      Anyade(v, esquinas[k], t);
      break;
    }
    const vector2D a = esquinas[k], b = esquinas[k + 1];
    const double largo = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, (int)(largo / paso));
    for (int i = 0; i < n; i++) {
      const double f = (double)i / n;
      Anyade(v, vector2D(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f), t);
      t += 5;
    }
  }
}

}  // namespace rutas_prueba
