#pragma once
// Synthetic tracks for the track tests.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/tracks/volgps_miembros.h"

namespace tracks_prueba {

struct Punto {
  double lat, lon, alt, t;
};

// 2020-01-01 00:00 UTC and 1980-01-01 00:00 UTC.
constexpr double k2020 = 1577836800.0;
constexpr double k1980 = 315532800.0;

inline TPuntVol* Nuevo_Punto(const Punto& p) {
  auto* q = new TPuntVol;
  q->coord.lat = TPuntoCoord::Codifica(p.lat);
  q->coord.lon = TPuntoCoord::Codifica(p.lon);
  q->SetAltura((float)p.alt);
  q->tiempo.segs = p.t;
  return q;
}

// The points added without updates, then one recalculation (a fresh read does the same).
inline void Llena(TVolGPS& v, const std::vector<Punto>& puntos, bool recalcula = true) {
  for (const Punto& p : puntos) volgps_prueba::Anyade_Punto(v, *Nuevo_Punto(p), -1, false);
  if (recalcula) volgps_prueba::RecalculateTodo(v);
}

// Steps north along a meridian: metres per step and seconds per step, from (40, 2).
struct Tramo {
  int pasos;
  double metros, segundos, subida = 0;
};
inline std::vector<Punto> Camino(double t0, const std::vector<Tramo>& tramos) {
  const double m_por_grado = 6371000.0 * 3.141592653589793 / 180;
  std::vector<Punto> r{{40, 2, 100, t0}};
  for (const Tramo& s : tramos)
    for (int i = 0; i < s.pasos; i++) {
      Punto p = r.back();
      p.lat += s.metros / m_por_grado;
      p.alt += s.subida;
      p.t += s.segundos;
      r.push_back(p);
    }
  return r;
}

// The points as the track holds them, one "lat lon alt t" line each.
inline std::string Texto_Puntos(TVolGPS& v) {
  std::string s;
  char l[160];
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) {
    const TPuntVol& q = volgps_prueba::Punto(v, i);
    std::snprintf(l, sizeof l, "%.10f %.10f %.3f %.3f\n", q.coord.Lat(), q.coord.Lon(), q.Altura(),
                  q.tiempo.segs);
    s += l;
  }
  return s;
}

}  // namespace tracks_prueba
