#pragma once
// Route costs over a compiled network, for comparing the importers' networks with an oracle.
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/routing/red_mapa_calculos.h"
#include "tests/MotorVarno/routing/red_rutas_prueba.h"

namespace rutas_prueba {

// The pairs listed, then seeded pairs of distinct crossings below n up to total.
inline std::vector<std::pair<int, int>> Pares(std::vector<std::pair<int, int>> pares, size_t total, int n,
                                              unsigned semilla) {
  std::mt19937 g(semilla);
  std::uniform_int_distribution<int> u(0, n - 1);
  while (pares.size() < total) {
    const int a = u(g), b = u(g);
    if (a != b) pares.push_back({a, b});
  }
  return pares;
}

// The costs of the pairs of crossings by the program's route search, as "a b cost" lines (cost
// -1 where it found no route). nodo[c] is crossing c's id in the view: a network of a series
// carries its slot in them.
inline std::string Costes(TRedMapa& red, const std::vector<int>& nodo, const std::vector<std::pair<int, int>>& pares) {
  red_rutas::Perfil perfil(31, 0, 2);
  red_rutas::Mapas* mapas = new red_rutas::Mapas();
  TRedMapaRedes vista(mapas);
  TBloqueoRedes bloqueo(vista);
  vista.InitPreCalc(0, &red, &red);
  TRedMapaCalculos calculos(vista);
  calculos.CalculaVMax();
  std::string salida;
  for (const auto& [a, b] : pares) {
    TRutaOnRoad camino;
    float coste = 0;
    TDadesTempsCamiCurt tiempos;
    int marca = 0;
    DString error;
    int inicio = nodo[(size_t)a], fin = nodo[(size_t)b];
    vista.SetMaskNodosStartEnd(inicio, TCarretPunt(), fin, TCarretPunt());
    const bool ok = calculos.Calcula_Camino_Ints(inicio, fin, -1, camino, coste, nullptr, error, nullptr, 1.39f, false,
                                                 true, tiempos, marca);
    char l[64];
    std::snprintf(l, sizeof l, "%d %d %.2f\n", a, b, ok ? (double)coste : -1.0);
    salida += l;
  }
  return salida;
}

}  // namespace rutas_prueba
