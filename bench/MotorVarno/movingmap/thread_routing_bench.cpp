// Off-route recalculation: 200 seeded positions beside a navigation route on a synthetic
// network of 40,000 nodes (a jittered grid, two-way roads of mixed speeds, a few links
// missing), each 2 to 10 km by road from the route's destination. Ours: the routing thread's
// request to the result taken on the calling thread (the map set's search on the network
// read from a map file, cells on demand, and the route built from the path), shortest mode.
// Beside it Boost Graph's dijkstra_shortest_paths on the same directed links and the same
// pairs, stopping at the destination, each pair's two runs one after the other; five rounds.
// Prints each round's p50 and p95, their medians and the speed ratio.
//
// usage: bench_thread_routing [cold]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "mapfactory/red_creator.h"
#include "bench/MotorVarno/routing/red_sintetica_bench.h"

namespace {

using Reloj = std::chrono::steady_clock;

const int kNx = 200, kNy = 200;
const double kPasoBench = 0.005;

TRedCompilar Red_Rejilla() { return red_bench::Red_Rejilla(kNx, kNy, kPasoBench, 2026); }

// A routable map whose vector data is the network read from its file.
struct VectorRedBench : TMapaVectorialBase {
  TRedesMapa redes{new TRedMapa(true, nullptr), new TRedMapa(false, nullptr)};
  VectorRedBench() : TMapaVectorialBase(nullptr) {}
  bool HayInfoRed() const override { return true; }
  bool EsVacia() const override { return false; }
  TRedesMapa* GetRedesMapa() override { return &redes; }
};

struct MapaRedBench : TMapa {
  MapaRedBench() : TMapa(nullptr) {
    nombre = "/bench/red.mpvf";
    Escala_pixM_Cache = 5;
    Type = 0x005;
    const double w = kNx * kPasoBench + 0.02, h = kNy * kPasoBench + 0.02;
    const double esquinas[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (const auto& c : esquinas) {
      TPuntoCoord p;
      p.lon = TPuntoCoord::Codifica(0.99 + c[0]);
      p.lat = TPuntoCoord::Codifica(40.99 + c[1]);
      ZonaUtil.Anyade_Punto(p);
    }
    ZonaUtil_Definida = 1;
  }
};

struct Par {
  int desde, hasta;  // the vehicle's node off the route, the route's destination
};

// FNV-1a over the route handed back: its waypoints' positions, manoeuvres, names and texts, so that a change
// to the search or to the route built from it shows as another digest.
void Huella_Ruta(TRuta& r, uint64_t& h) {
  auto Mezcla = [&h](const void* p, size_t n) {
    for (size_t i = 0; i < n; i++) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ULL;
  };
  const int n = r.Num_Wpts_Routing();
  Mezcla(&n, sizeof n);
  for (int i = 0; i < n; i++) {
    TDatosWptRouting w;
    if (!r.Lee_Wpt_Routing(i, w)) continue;
    Mezcla(&w.posicion.lon, 4);
    Mezcla(&w.posicion.lat, 4);
    Mezcla(&w.simbolo, sizeof w.simbolo);
    Mezcla(w.nombre.c_str(), std::strlen(w.nombre.c_str()));
    Mezcla(w.descripcion.c_str(), std::strlen(w.descripcion.c_str()));
  }
}

double Percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[(size_t)std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  // "cold": the routing cells are let go after each result, as after a detailing pass.
  const bool frio = argc > 1 && std::string(argv[1]) == "cold";
  Config.rutas.Params_Shortest_Route = 31;
  Config.rutas.Algorithm_Shortest_Route = 0;
  Config.tiempo_real.Vehicle_Type = 2;
  char dir[64];
  std::snprintf(dir, sizeof dir, "/tmp/varno_bench_recalc_%d", (int)getpid());
  std::system((std::string("mkdir -p ") + dir).c_str());
  const std::string fichero = std::string(dir) + "/red.dat";
  DString error;
  {
    TRedesMapa hecha;
    hecha.redes[0] = new TRedMapa(true, &hecha.tmc);
    std::vector<int32_t> id;
    TFicheroQRB w;
    if (!Compila_Red_Celdas(Red_Rejilla(), *hecha.redes[0], &hecha.tmc, id, error) ||
        !w.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario, &error) ||
        !Guarda_Bloque_Redes(w, hecha.redes[0], nullptr, 8, nullptr, nullptr, error) || !w.Cierra(&error)) {
      std::printf("%s\n", error.c_str());
      return 1;
    }
  }
  TFicheroThreaded f;
  MapaRedBench* mapa = new MapaRedBench();
  VectorRedBench* datos = new VectorRedBench();
  mapa->MapaVectorial = datos;
  if (!f.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario, &error) ||
      !datos->redes.Lee_Fitx(f, true, 0, nullptr, error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  TRedMapa& red = *datos->redes.redes[0];
  Enlaza_Ruta_a_Routing();
  TCjtoCharts set(nullptr);
  if (!set.Anyade_Chart(*mapa, error, nullptr, "")) {
    std::printf("%s\n", error.c_str());
    return 1;
  }

  // The same pairs for both: 2 to 10 km apart in a straight line.
  std::mt19937 g(200);
  std::uniform_int_distribution<int> u(0, red.NumNodos() - 1);
  std::vector<Par> pares;
  while (pares.size() < 200) {
    const int a = u(g), b = u(g);
    const double d = Distancia(red.GetNodoCoords(a), red.GetNodoCoords(b), DIST_CIRCULO_MAXIMO);
    if (d >= 2000 && d < 10000) pares.push_back({a, b});
  }

  // Five rounds over the same pairs, ours and the peer's interleaved pair by pair on the same
  // cores; each round's p50 and p95, and their medians.
  const int kRondas = 5;
  const red_bench::Grafo grafo = red_bench::Grafo_De(red);
  std::vector<int> dist;
  std::vector<red_bench::Grafo::vertex_descriptor> pred;
  std::vector<double> n50s, n95s, b50s, b95s;
  int fallos = 0;
  uint64_t huella = 1469598103934665603ULL;
  {
    TThreadRouting hilo(nullptr, &set);
    for (int ronda = 0; ronda < kRondas; ronda++) {
      std::vector<double> nuestros, boosts;
      for (const Par& p : pares) {
        // The navigation route ends at the destination; the vehicle is beside its node.
        TRuta ruta(nullptr);
        ruta.Anyade_coord(red.GetNodoCoords(p.hasta), "salida");
        ruta.Anyade_coord(red.GetNodoCoords(p.hasta), "destino");
        const auto t0 = Reloj::now();
        hilo.Recalcula_Ruta(&ruta, red.GetNodoCoords(p.desde), -1);
        TRuta* hecha = nullptr;
        while ((hecha = hilo.Actu_Ruta()) == nullptr && hilo.Ocupado()) std::this_thread::yield();
        if (!hecha) hecha = hilo.Actu_Ruta();
        const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
        if (!hecha) {
          fallos++;
          while (hilo.Calculando()) std::this_thread::yield();
          if (fallos <= 3) {
            DString estado;
            hilo.GetStringState(estado);
            std::printf("failed %d -> %d: %s\n", p.desde, p.hasta, estado.c_str());
          }
        } else {
          nuestros.push_back(ms);
          if (ronda == 0) Huella_Ruta(*hecha, huella);
        }
        if (frio) set.DescargaCeldasRouting();
        const auto t1 = Reloj::now();
        red_bench::Dijkstra_Hasta(grafo, p.desde, p.hasta, dist, pred);
        boosts.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t1).count());
      }
      n50s.push_back(Percentil(nuestros, 0.5));
      n95s.push_back(Percentil(nuestros, 0.95));
      b50s.push_back(Percentil(boosts, 0.5));
      b95s.push_back(Percentil(boosts, 0.95));
      std::printf("round %d: ours p50 %.3f p95 %.3f ms, boost p50 %.3f p95 %.3f ms\n", ronda + 1, n50s.back(),
                  n95s.back(), b50s.back(), b95s.back());
    }
  }

  const double n50 = Percentil(n50s, 0.5), n95 = Percentil(n95s, 0.5);
  const double b50 = Percentil(b50s, 0.5), b95 = Percentil(b95s, 0.5);
  std::printf("network %d nodes, %zu positions, 2-10 km, cells %s, median of %d interleaved rounds\n", red.NumNodos(),
              pares.size(), frio ? "let go after each" : "kept", kRondas);
  std::printf("routing thread, request to result  p50 %8.3f ms  p95 %8.3f ms  failed %d\n", n50, n95, fallos);
  std::printf("routes digest %016llx\n", (unsigned long long)huella);
  std::printf("boost dijkstra_shortest_paths      p50 %8.3f ms  p95 %8.3f ms\n", b50, b95);
  // What the network keeps in memory after the run (its cells' content), and the process's peak
  // (the compile of the network and the peer's graph included).
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("network cells held %.2f MB, process peak RSS %.1f MB\n", red.Memoria_Estimada(false) / 1e6,
              uso.ru_maxrss / 1024.0);
  if (n50 > 0 && n95 > 0)
    std::printf("speed ours/boost (above 1 ours is faster)  p50 %.2f  p95 %.2f\n", b50 / n50, b95 / n95);
  std::system((std::string("rm -rf ") + dir).c_str());
  return 0;
}
