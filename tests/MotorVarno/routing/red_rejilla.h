#pragma once
// The seeded grid the road-network tests build their networks from.
#include <cmath>
#include <cstdio>
#include <random>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"

// A grid of nx x ny nodes paso degrees apart, jittered; links to the east and north
// neighbours with seeded attributes, one-ways, turn bans, signposts and TMC codes.
inline TRedCompilar Rejilla(int nx, int ny, double paso, uint32_t semilla, int max_nodos, int version = 59) {
  std::mt19937 g(semilla);
  std::uniform_real_distribution<double> jitter(-paso / 5, paso / 5);
  std::uniform_int_distribution<int> u(0, 1 << 30);
  TRedCompilar f;
  f.version = version;
  f.max_nodos_celda = max_nodos;
  for (int i = 0; i < 50; i++) {
    char c[16];
    std::snprintf(c, sizeof c, "+%X%02d%c%05d%s", i % 16, i % 100, "-N+P"[i % 4], 10000 + i, i % 3 ? "" : " ;");
    f.codigos_tmc.push_back(DString(c));
  }
  for (int y = 0; y < ny; y++)
    for (int x = 0; x < nx; x++) f.nodos.push_back({1 + x * paso + jitter(g), 41 + y * paso + jitter(g)});
  auto Enlace = [&](int a, int b) {
    TEnlaceCompilar e;
    e.a = a, e.b = b;
    e.tramo = (int)f.enlaces.size() + 1;
    const double dx = f.nodos[(size_t)a].lon - f.nodos[(size_t)b].lon, dy = f.nodos[(size_t)a].lat - f.nodos[(size_t)b].lat;
    e.metros = std::hypot(dx * 84000, dy * 111000) * (u(g) % 3 == 0 ? 300 : 1);  // some too long to hold
    e.velocidad = u(g) % 32;
    e.categoria = u(g) % 8, e.cat_red = u(g) % 4, e.pj = u(g) % 4;
    e.peaje = u(g) % 9 == 0, e.levelup = u(g) % 2;
    if (u(g) % 7 == 0) e.ba = false;
    if (u(g) % 5 == 0) e.tmc = u(g) % 50;
    f.enlaces.push_back(e);
  };
  for (int y = 0; y < ny; y++)
    for (int x = 0; x < nx; x++) {
      const int i = y * nx + x;
      if (x + 1 < nx) Enlace(i, i + 1);
      if (y + 1 < ny) Enlace(i, i + nx);
      if (i % 11 == 3 && x > 0 && y + 1 < ny) f.giros.push_back({i, i - 1, i + nx});
      if (i % 13 == 5 && x + 1 < nx) {
        TSignpostCompilar s;
        s.nodo = i, s.vecino = i + 1;
        s.texto = "~BN-";
        s.texto << i % 200;
        s.texto += "@~0Town ";
        s.texto << i;
        f.signposts.push_back(s);
      }
    }
  return f;
}

// A network whose roads are the straight lines between their nodes.
struct RedTramosRectos : TRedMapa {
  bool LocalizaPuntoPolilinea(int&, const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& p, double& mejor,
                              float& posicion, TPuntoCoord& cercano) override {
    TPolilineaCoords l(nullptr);
    l.Anyade_Punto(a);
    l.Anyade_Punto(b);
    return DistanciaPolyGr(l, 0, 1, p, mejor, cercano, posicion);
  }
};
