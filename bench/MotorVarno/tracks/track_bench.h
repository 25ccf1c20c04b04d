#pragma once
// The large tracks the track-file benchmarks open and save.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

// A flight of n fixes one second apart from t0, wandering around 42 N 1 E. ondula adds a
// wave of 0.001 degree to the longitude; satelites above 0 gives each fix that count.
inline void Llena_Track_Bench(TVolGPS& v, int n, double t0, bool ondula, int satelites) {
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    double lat = 42 + 0.00002 * i * std::cos(i * 1e-4);
    double lon = 1 + 0.00002 * i * std::sin(i * 1e-4);
    if (ondula) lon += 0.001 * std::sin(i * 0.01);
    p->coord.lat = TPuntoCoord::Codifica(lat);
    p->coord.lon = TPuntoCoord::Codifica(lon);
    p->SetAlturaGPS((float)(1000 + 500 * std::sin(i * 1e-3)));
    if (satelites > 0) p->flags_punt.Set_Satelites(satelites);
    p->tiempo.segs = t0 + i;
    volgps_prueba::Anyade_Punto(v, *p, -1, false);
  }
}

// Saves v as nombre, the format by its extension; a failure stops the program.
inline void Guarda_Track_Bench(TVolGPS& v, const std::string& nombre) {
  DString error;
  if (!volgps_prueba::GravateComo(v, TStringNomFitx(nombre.c_str()), error, nullptr, nullptr)) {
    std::fprintf(stderr, "cannot write the track: %s\n", error.c_str());
    std::exit(1);
  }
}
