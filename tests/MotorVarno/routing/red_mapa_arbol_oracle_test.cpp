// The route search against networkx: on the seeded grid of 50,000 nodes, written to a map file
// and read back cell by cell, 500 seeded pairs of nodes less than 110 km apart cost what
// networkx's Dijkstra finds on the network's own directed links, in shortest mode (the
// stored lengths), in fastest mode with every network category 0 (trunc(length / (speed
// class + 18)), 0 counting 2), and with the grid's turn bans over the line graph. Pairs that a
// search limit ends are listed by distance band, not compared.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/routing/red_mapa_arbol.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "red_rejilla.h"
#include "red_rutas_prueba.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// The network as a map file holds it: written, then read lazily.
struct RedFichero {
  TFicheroThreaded f;
  TRedesMapa redes{new TRedMapa(true, nullptr), new TRedMapa(false, nullptr)};
  bool Crea(const TRedCompilar& fuente, const std::string& nombre, DString& error) {
    TRedesMapa hecha;
    hecha.redes[0] = new TRedMapa(true, &hecha.tmc);
    std::vector<int32_t> id;
    if (!Compila_Red_Celdas(fuente, *hecha.redes[0], &hecha.tmc, id, error)) return false;
    {
      TFicheroQRB w;
      if (!w.Abre(TStringNomFitx(nombre.c_str()), mfEscritura | mfBinario, &error)) return false;
      const bool ok = Guarda_Bloque_Redes(w, hecha.redes[0], nullptr, 8, nullptr, nullptr, error);
      if (!w.Cierra(&error) || !ok) return false;
    }
    return f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario, &error) &&
           redes.Lee_Fitx(f, true, 0, nullptr, error);
  }
  TRedMapa& Red() { return *redes.redes[0]; }
};

// The links the search may take with every road category allowed: passable, speed above 0.
// With bans, the turns the masks forbid ("b a c": at b, from a onto c).
void Exporta(TRedMapa& red, std::string& enlaces, std::string* prohibidos) {
  char b[96];
  for (int n = 0; n < red.NumNodos(); n++) {
    TNodoMapa3 v;
    red.GetNodo3(n, v, -1);
    for (int i = 0; i < v.num_vecinos; i++) {
      const int m = v.vecinos_node(i);
      if (v.vecinos_speed(i) > 0) {
        std::snprintf(b, sizeof b, "%d %d %d %d\n", n, m, (int)v.vecinos_dist(i), v.vecinos_speed(i));
        enlaces += b;
      }
      if (!prohibidos) continue;
      // From neighbour i (entry slot i) onto each other slot j.
      for (int j = 0; j < v.num_vecinos; j++) {
        if (j == i || v.num_vecinos > 8) continue;
        if ((v.nodo->Mascara(j) & (3u << (2 * i))) != 0) continue;
        std::snprintf(b, sizeof b, "%d %d %d\n", n, m, v.vecinos_node(j));
        *prohibidos += b;
      }
    }
  }
}

struct Par {
  int a, b, recta;
};

// 50 sources with 10 destinations each, less than 110 km apart by the search's own measure,
// as many under 10 km, from 10 to 50 km and from 50 to 110 km.
std::vector<Par> Pares(TRedMapa& red) {
  std::mt19937 g(500);
  std::uniform_int_distribution<int> u(0, red.NumNodos() - 1);
  const int bandas[4] = {0, 10000, 50000, 110000};
  std::vector<Par> pares;
  auto Coords = [&](int n, int32_t& x, int32_t& y) { red.GetNodoCoordsI(n, x, y, -1); };
  while (pares.size() < 500) {
    const int a = u(g);
    int32_t xa, ya;
    Coords(a, xa, ya);
    for (int hechos = 0; hechos < 10;) {
      const int banda = (int)(pares.size() % 3);
      const int b = u(g);
      int32_t xb, yb;
      Coords(b, xb, yb);
      const int d = TArbolCamino2::DistanciaAprox(xa, ya, xb, yb);
      if (b == a || d < bandas[banda] || d >= bandas[banda + 1]) continue;
      pares.push_back({a, b, d});
      hechos++;
    }
  }
  return pares;
}

const char* Banda(int metros) {
  return metros < 10000 ? "under 10 km" : metros < 50000 ? "10 to 50 km" : "50 to 110 km";
}

// Searches every pair; the pairs file for the checker, and the limits met by band.
std::string Busca_Pares(TRedMapa& red, const std::vector<Par>& pares, std::map<std::string, int>& limites) {
  red_rutas::Mapas* m = new red_rutas::Mapas();
  TRedMapaRedes vista(m);
  TBloqueoRedes bloqueo(vista);
  vista.InitPreCalc(0, &red, &red);
  TRedMapaCalculos calculos(vista);
  calculos.CalculaVMax();
  std::string salida;
  char b[96];
  for (const Par& p : pares) {
    TRutaOnRoad camino;
    float coste = 0;
    DString error;
    TDadesTempsCamiCurt tiempos;
    int marca = 0;
    bool ok;
    try {
      ok = calculos.Calcula_Camino_Ints(p.a, p.b, -1, camino, coste, nullptr, error, nullptr, 1.39f, false, true, tiempos,
                                        marca);
    } catch (const TXErrorLimitesCaminoCorto&) {
      limites[Banda(p.recta)]++;
      continue;
    }
    std::snprintf(b, sizeof b, "%d %d %.0f\n", p.a, p.b, ok ? (double)coste : -1.0);
    salida += b;
  }
  return salida;
}

}  // namespace

TEST(ArbolOracle, FiveHundredPairsCostWhatNetworkxFinds) {
  if (varno_test::Run(std::string(Python()) + " -c 'import networkx' 2>&1").status != 0)
    GTEST_SKIP() << "no python3-networkx";
  red_rutas::Perfil perfil(31, 0, 2);
  TempDir dir;
  DString error;
  // Without turn bans and with every network category 0; then the grid as it is.
  TRedCompilar libre = Rejilla(250, 200, 0.01, 98, 1000);
  libre.giros.clear();
  for (TEnlaceCompilar& e : libre.enlaces) e.cat_red = 0;
  RedFichero r1, r2;
  ASSERT_TRUE(r1.Crea(libre, dir.file("libre.mpvf"), error)) << error.c_str();
  ASSERT_TRUE(r2.Crea(Rejilla(250, 200, 0.01, 98, 1000), dir.file("giros.mpvf"), error)) << error.c_str();
  ASSERT_EQ(r1.Red().NumNodos(), 50000);

  std::string enlaces1, enlaces2, prohibidos;
  Exporta(r1.Red(), enlaces1, nullptr);
  Exporta(r2.Red(), enlaces2, &prohibidos);
  WriteFile(dir.file("enlaces1.txt"), enlaces1);
  WriteFile(dir.file("enlaces2.txt"), enlaces2);
  WriteFile(dir.file("prohibidos.txt"), prohibidos);
  const std::vector<Par> pares = Pares(r1.Red());

  struct Modo {
    const char* nombre;
    RedFichero* red;
    int algoritmo;
    const char* enlaces;
  };
  for (const Modo& m : {Modo{"shortest", &r1, 0, "enlaces1.txt"}, Modo{"fastest", &r1, 1, "enlaces1.txt"},
                        Modo{"turns", &r2, 0, "enlaces2.txt"}}) {
    SCOPED_TRACE(m.nombre);
    Config.rutas.Algorithm_Shortest_Route = m.algoritmo;
    std::map<std::string, int> limites;
    const auto t0 = std::chrono::steady_clock::now();
    WriteFile(dir.file("pares.txt"), Busca_Pares(m.red->Red(), pares, limites));
    std::cout << "search " << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() << " s\n";
    for (const auto& l : limites)
      std::cout << "[ " << m.nombre << " ] " << l.second << " pairs " << l.first << " ended by a search limit\n";
    int limitados = 0;
    for (const auto& l : limites) limitados += l.second;
    const RunResult r = varno_test::Run(std::string(Python()) + " " + SourceDir() +
                                        "/tests/MotorVarno/routing/red_dijkstra_networkx.py " + dir.file(m.enlaces) +
                                        " " + dir.file("pares.txt") + " " + m.nombre + " " + dir.file("prohibidos.txt") +
                                        " 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "ok " + std::to_string(500 - limitados) + "\n");
  }
}
