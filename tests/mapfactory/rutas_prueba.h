#pragma once
// Route costs over a compiled network, for comparing the importers' networks with an oracle.
#include <cstdio>
#include <memory>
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

// The program's route search over one network with a profile of those modes (31: all).
struct Buscador {
  red_rutas::Perfil perfil;
  TRedMapaRedes vista;
  TBloqueoRedes bloqueo;
  std::unique_ptr<TRedMapaCalculos> calculos;
  Buscador(TRedMapa& red, int modos) : perfil(modos, 0, 2), vista(new red_rutas::Mapas()), bloqueo(vista) {
    vista.InitPreCalc(0, &red, &red);
    calculos = std::make_unique<TRedMapaCalculos>(vista);
    calculos->CalculaVMax();
  }
  // The cost of the route between those node ids of the view; -1 where it finds none.
  double Coste(int inicio, int fin) {
    TRutaOnRoad camino;
    float coste = 0;
    TDadesTempsCamiCurt tiempos;
    int marca = 0;
    DString error;
    vista.SetMaskNodosStartEnd(inicio, TCarretPunt(), fin, TCarretPunt());
    const bool ok = calculos->Calcula_Camino_Ints(inicio, fin, -1, camino, coste, nullptr, error, nullptr, 1.39f,
                                                  false, true, tiempos, marca);
    return ok ? (double)coste : -1.0;
  }
};

// The costs of the pairs of crossings by the program's route search, as "a b cost" lines (cost
// -1 where it found no route). nodo[c] is crossing c's id in the view: a network of a series
// carries its slot in them.
inline std::string Costes(TRedMapa& red, const std::vector<int>& nodo, const std::vector<std::pair<int, int>>& pares) {
  Buscador buscador(red, 31);
  std::string salida;
  for (const auto& [a, b] : pares) {
    char l[64];
    std::snprintf(l, sizeof l, "%d %d %.2f\n", a, b, buscador.Coste(nodo[(size_t)a], nodo[(size_t)b]));
    salida += l;
  }
  return salida;
}

// The end of a networkx oracle of those costs, given d (the folder of "pairs.txt"), pos(n)
// (crossing n's lon, lat), the directed links arcos and the banned turns ban (a, b, c): the
// shortest way over the links with no U-turn and no banned turn, on the line graph, in whole
// metres a link as the network keeps them. Prints the pairs that differ, then "ok n" or "bad n".
constexpr const char* kRutasNetworkx = R"(def hav(a, b):
    (x1, y1), (x2, y2) = pos(a), pos(b)
    p1, p2 = math.radians(y1), math.radians(y2)
    h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(math.radians(x2 - x1) / 2) ** 2
    return 2 * math.asin(math.sqrt(h)) * 6371000
L = nx.DiGraph()
for (a, b) in arcos:
    L.add_edge(("s", a), (a, b), weight=int(hav(a, b)))
    L.add_edge((a, b), ("t", b), weight=0)
    for (c, e) in arcos:
        if c == b and e != a and (a, b, e) not in ban:
            L.add_edge((a, b), (b, e), weight=int(hav(b, e)))
malos, lineas = 0, [l for l in open(d + "/pairs.txt").read().split("\n") if l]
for l in lineas:
    a, b, coste = int(l.split()[0]), int(l.split()[1]), float(l.split()[2])
    try:
        esperado = nx.dijkstra_path_length(L, ("s", a), ("t", b))
    except (nx.NetworkXNoPath, nx.NodeNotFound):
        esperado = -1
    if abs(esperado - coste) > 1.0:
        malos += 1
        print("pair", a, b, "program", coste, "networkx", esperado)
print("ok" if malos == 0 else "bad", len(lineas))
)";

}  // namespace rutas_prueba
