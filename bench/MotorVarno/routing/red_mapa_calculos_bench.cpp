// Route search: 1000 seeded pairs of nodes about 1, 10 and 50 km apart on a synthetic network
// of 200,000 nodes (a jittered grid, two-way roads of mixed speeds): p50 and p95 latency,
// settled nodes per second and failures per band, shortest mode, one attempt. Our search runs
// on the network read from a map file (cells loaded on demand through the cell cache as the
// program runs, held to 30 cells and within its memory budget) and with every cell in memory;
// beside it Boost Graph's dijkstra_shortest_paths on the same directed links in the same
// binary (stopping at the destination), and routino-router on the same network written as OSM
// XML and loaded with planetsplitter (Debian's routino; when installed), one process per route.
//
// usage: bench_red_mapa_calculos [pairs per band for routino (default all, 0 none)] [rows]
// rows: any of b (Boost), t (30-cell cache), f (budget cache), m (in memory); default all.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_arbol.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "mapfactory/red_creator.h"
#include "bench/MotorVarno/routing/red_sintetica_bench.h"

namespace {

using Reloj = std::chrono::steady_clock;

const int kNx = 500, kNy = 400;
const double kPaso = 0.005;

TRedCompilar Red_Sintetica() { return red_bench::Red_Rejilla(kNx, kNy, kPaso, 2024); }

struct Par {
  int a, b;
  int banda;
};

std::vector<Par> Pares(TRedMapa& red) {
  const double bandas[3][2] = {{500, 1500}, {5000, 15000}, {40000, 60000}};
  std::mt19937 g(1000);
  std::uniform_int_distribution<int> u(0, red.NumNodos() - 1);
  std::vector<Par> pares;
  for (int k = 0; k < 1000; k++) {
    const int banda = k % 3;
    for (;;) {
      const int a = u(g), b = u(g);
      const double d = Distancia(red.GetNodoCoords(a), red.GetNodoCoords(b), DIST_CIRCULO_MAXIMO);
      if (d >= bandas[banda][0] && d < bandas[banda][1]) {
        pares.push_back({a, b, banda});
        break;
      }
    }
  }
  return pares;
}

struct Resultado {
  std::vector<double> ms[3];
  double settled[3] = {0, 0, 0};
  double segundos[3] = {0, 0, 0};
  int fallos[3] = {0, 0, 0};
  int hechos[3] = {0, 0, 0};
  double coste_total[3] = {0, 0, 0};
  uint64_t huella[3] = {0, 0, 0};  // of every path's nodes and links, to see that a change keeps the routes
};

double Percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[(size_t)std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5))];
}

// One search of ours, shortest mode, one attempt; its seconds.
struct Nuestro {
  TRedMapaRedes vista{nullptr};
  std::unique_ptr<TRedMapaCalculos> calculos;
  explicit Nuestro(TRedMapa& red) {
    vista.Entra();
    vista.InitPreCalc(0, &red, &red);
    calculos.reset(new TRedMapaCalculos(vista));
    calculos->CalculaVMax();
  }
  ~Nuestro() {
    calculos.reset();
    vista.Sale();
  }
  double Busca(const Par& p, TRutaOnRoad& camino, float& coste, TDadesTempsCamiCurt& t, bool& ok) {
    DString error;
    int marca = 0;
    const auto t0 = Reloj::now();
    ok = false;
    try {
      ok = calculos->Calcula_Camino_Ints(p.a, p.b, -1, camino, coste, nullptr, error, nullptr, 1.39f, false, true, t,
                                         marca);
    } catch (const TXErrorLimitesCaminoCorto&) {
      ok = false;
    }
    return std::chrono::duration<double>(Reloj::now() - t0).count();
  }
};

Resultado Nuestra(TRedMapa& red, const std::vector<Par>& pares) {
  Resultado r;
  Nuestro n(red);
  for (const Par& p : pares) {
    TRutaOnRoad camino;
    float coste = 0;
    TDadesTempsCamiCurt t;
    bool ok = false;
    const double s = n.Busca(p, camino, coste, t, ok);
    r.hechos[p.banda]++;
    if (!ok) {
      r.fallos[p.banda]++;
      continue;
    }
    r.ms[p.banda].push_back(s * 1000);
    r.settled[p.banda] += t.cuentas[2];
    r.segundos[p.banda] += s;
    r.coste_total[p.banda] += coste;
    uint64_t& h = r.huella[p.banda];
    for (int i = 0; i < camino.Numero(); i++) {
      h = (h ^ (uint32_t)camino[i].node) * 1099511628211ULL;
      h = (h ^ (uint32_t)camino[i].link) * 1099511628211ULL;
    }
  }
  return r;
}

Resultado Boost(TRedMapa& red, const std::vector<Par>& pares) {
  const red_bench::Grafo g = red_bench::Grafo_De(red);
  Resultado r;
  std::vector<int> dist;
  std::vector<red_bench::Grafo::vertex_descriptor> pred;
  for (const Par& p : pares) {
    long examinados = 0;
    const auto t0 = Reloj::now();
    const bool ok = red_bench::Dijkstra_Hasta(g, p.a, p.b, dist, pred, &examinados);
    const double s = std::chrono::duration<double>(Reloj::now() - t0).count();
    r.hechos[p.banda]++;
    if (!ok) {
      r.fallos[p.banda]++;
      continue;
    }
    r.ms[p.banda].push_back(s * 1000);
    r.settled[p.banda] += (double)examinados;
    r.segundos[p.banda] += s;
    r.coste_total[p.banda] += dist[(size_t)p.b];
  }
  return r;
}

// ---- routino

bool Hay(const char* programa) {
  std::string c = std::string("command -v ") + programa + " > /dev/null 2>&1";
  return std::system(c.c_str()) == 0;
}

void Escribe_OSM(TRedMapa& red, const std::string& fichero) {
  std::FILE* f = std::fopen(fichero.c_str(), "w");
  if (!f) return;
  std::fprintf(f, "<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6' generator='varnoxis-bench'>\n");
  for (int n = 0; n < red.NumNodos(); n++) {
    const TPuntoCoord p = red.GetNodoCoords(n);
    std::fprintf(f, " <node id='%d' lat='%.7f' lon='%.7f' version='1'/>\n", n + 1, p.Lat(), p.Lon());
  }
  long way = 1;
  for (int n = 0; n < red.NumNodos(); n++) {
    TNodoMapa3 v;
    red.GetNodo3(n, v, -1);
    for (int i = 0; i < v.num_vecinos; i++) {
      const int m = v.vecinos_node(i);
      if (m < n) continue;
      // Each two-way road once, from its lower node.
      std::fprintf(f, " <way id='%ld' version='1'><nd ref='%d'/><nd ref='%d'/><tag k='highway' v='unclassified'/></way>\n",
                   way++, n + 1, m + 1);
    }
  }
  std::fprintf(f, "</osm>\n");
  std::fclose(f);
}

// One process per route; the time the router reports for routing, and its wall time.
// Ours on the map file (fichero) runs each routino pair just before routino does: the two
// side by side under the same load.
Resultado Routino(TRedMapa& red, TRedMapa& fichero, const std::vector<Par>& pares, int por_banda, const std::string& dir,
                  std::vector<double> (&pared)[3], Resultado& nuestra) {
  Resultado r;
  Nuestro n(fichero);
  int usados[3] = {0, 0, 0};
  // Our cells read once first: routino's routing step, too, starts with its files loaded.
  for (const Par& p : pares) {
    if (usados[p.banda] >= por_banda) continue;
    usados[p.banda]++;
    TRutaOnRoad camino;
    float coste = 0;
    TDadesTempsCamiCurt t;
    bool ok = false;
    n.Busca(p, camino, coste, t, ok);
  }
  std::fill(usados, usados + 3, 0);
  for (const Par& p : pares) {
    if (usados[p.banda] >= por_banda) continue;
    usados[p.banda]++;
    {
      TRutaOnRoad camino;
      float coste = 0;
      TDadesTempsCamiCurt t;
      bool ok = false;
      const double s = n.Busca(p, camino, coste, t, ok);
      nuestra.hechos[p.banda]++;
      if (ok) {
        nuestra.ms[p.banda].push_back(s * 1000);
        nuestra.settled[p.banda] += t.cuentas[2];
        nuestra.segundos[p.banda] += s;
      } else {
        nuestra.fallos[p.banda]++;
      }
    }
    const TPuntoCoord a = red.GetNodoCoords(p.a), b = red.GetNodoCoords(p.b);
    char c[512];
    std::snprintf(c, sizeof c,
                  "cd %s && routino-router --dir=%s --prefix=bench --exact-nodes-only --shortest --profile=motorcar "
                  "--output-none --loggable --logtime --lat1=%.7f --lon1=%.7f --lat2=%.7f --lon2=%.7f 2>&1",
                  dir.c_str(), dir.c_str(), a.Lat(), a.Lon(), b.Lat(), b.Lon());
    const auto t0 = Reloj::now();
    std::FILE* f = popen(c, "r");
    std::string salida;
    char linea[512];
    while (f && std::fgets(linea, sizeof linea, f)) salida += linea;
    const int st = f ? pclose(f) : -1;
    const double s = std::chrono::duration<double>(Reloj::now() - t0).count();
    r.hechos[p.banda]++;
    if (st != 0 || salida.find("Routed OK") == std::string::npos) {
      r.fallos[p.banda]++;
      continue;
    }
    // Each logged step gives its own time ("[  m:ss.micros] step"): the routing is every step
    // after loading the files up to the route found; each search stage counts its nodes.
    double ruta = 0;
    long nodos = 0;
    size_t k = 0;
    while (k < salida.size()) {
      size_t fin = salida.find('\n', k);
      if (fin == std::string::npos) fin = salida.size();
      const std::string l = salida.substr(k, fin - k);
      k = fin + 1;
      if (l.find("Routed OK") != std::string::npos) break;
      int mm = 0;
      double ss = 0;
      if (l.size() > 2 && l[0] == '[' && std::sscanf(l.c_str() + 1, "%d:%lf", &mm, &ss) == 2 &&
          l.find("Loaded Files") == std::string::npos)
        ruta += mm * 60 + ss;
      const size_t c = l.find("Nodes checked = ");
      if (c != std::string::npos) nodos += std::atol(l.c_str() + c + 16);
    }
    r.ms[p.banda].push_back(ruta * 1000);
    r.settled[p.banda] += (double)nodos;
    r.segundos[p.banda] += ruta;
    pared[p.banda].push_back(s * 1000);
  }
  return r;
}

void Tabla(const char* nombre, const Resultado& r, const Resultado* base) {
  const char* bandas[3] = {"1 km", "10 km", "50 km"};
  for (int b = 0; b < 3; b++) {
    const double p50 = Percentil(r.ms[b], 0.5), p95 = Percentil(r.ms[b], 0.95);
    const double nps = r.segundos[b] > 0 ? r.settled[b] / r.segundos[b] : 0;
    std::printf("%-34s %-6s p50 %9.3f ms  p95 %9.3f ms  settled/s %10.0f  failed %3d/%3d", nombre, bandas[b], p50, p95,
                nps, r.fallos[b], r.hechos[b]);
    if (base && !base->ms[b].empty() && !r.ms[b].empty())
      std::printf("  p50 x%.2f p95 x%.2f", p50 / Percentil(base->ms[b], 0.5), p95 / Percentil(base->ms[b], 0.95));
    if (r.huella[b]) std::printf("  cost %.0f paths %016llx", r.coste_total[b], (unsigned long long)r.huella[b]);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int por_banda_routino = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string filas = argc > 2 ? argv[2] : "btfm";
  auto Fila = [&](char c) { return filas.find(c) != std::string::npos; };
  Config.rutas.Params_Shortest_Route = 31;
  Config.rutas.Algorithm_Shortest_Route = 0;
  Config.tiempo_real.Vehicle_Type = 2;
  char dir[64];
  std::snprintf(dir, sizeof dir, "/tmp/varno_bench_rutas_%d", (int)getpid());
  std::system((std::string("mkdir -p ") + dir).c_str());
  const std::string fichero = std::string(dir) + "/red.dat";

  TRedesMapa hecha;
  hecha.redes[0] = new TRedMapa(true, &hecha.tmc);
  std::vector<int32_t> id;
  DString error;
  if (!Compila_Red_Celdas(Red_Sintetica(), *hecha.redes[0], &hecha.tmc, id, error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  TRedMapa& memoria = *hecha.redes[0];
  {
    TFicheroQRB w;
    w.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario, &error);
    Guarda_Bloque_Redes(w, &memoria, nullptr, 8, nullptr, nullptr, error);
    w.Cierra(&error);
  }
  TFicheroThreaded f;
  TRedesMapa leidas(new TRedMapa(true, nullptr), new TRedMapa(false, nullptr));
  if (!f.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario, &error) ||
      !leidas.Lee_Fitx(f, true, 0, nullptr, error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  TRedMapa& red = *leidas.redes[0];
  std::printf("network: %d nodes, %d cells\n", red.NumNodos(), red.NumCeldas());
  const std::vector<Par> pares = Pares(memoria);

  const Resultado boost = Fila('b') ? Boost(memoria, pares) : Resultado();
  // The cache held to 30 cells (no budget), then with its memory budget.
  const int64_t presupuesto = CacheCeldasRed.presupuesto;
  Resultado nuestra_treinta, nuestra_fichero, nuestra_memoria;
  if (Fila('t')) {
    CacheCeldasRed.presupuesto = 0;
    nuestra_treinta = Nuestra(red, pares);
    red.DescargaCeldas();
    CacheCeldasRed.presupuesto = presupuesto;
  }
  if (Fila('f')) {
    nuestra_fichero = Nuestra(red, pares);
    red.DescargaCeldas();
  }
  if (Fila('m')) nuestra_memoria = Nuestra(memoria, pares);
  if (Fila('b')) Tabla("Boost Graph dijkstra_shortest_paths", boost, nullptr);
  if (Fila('t')) Tabla("ours, map file (30-cell cache)", nuestra_treinta, &boost);
  if (Fila('f')) Tabla("ours, map file (budget cache)", nuestra_fichero, &boost);
  if (Fila('m')) Tabla("ours, cells in memory", nuestra_memoria, &boost);
  int64_t toda = 0;
  for (const auto& c : memoria.celdas)
    if (c->contenido) toda += c->contenido->MemoriaUsada();
  std::printf("cells: %d of %.2f MB on average, %.1f MB in all; the cache's budget %.0f MB\n", memoria.NumCeldas(),
              toda / 1048576.0 / std::max(1, memoria.NumCeldas()), toda / 1048576.0, presupuesto / 1048576.0);
  for (int b = 0; b < 3; b++)
    if (Fila('b') && Fila('m') && nuestra_memoria.hechos[b] - nuestra_memoria.fallos[b] == boost.hechos[b] - boost.fallos[b] &&
        std::fabs(nuestra_memoria.coste_total[b] - boost.coste_total[b]) > 0.5)
      std::printf("band %d: costs differ from Boost's (%.0f against %.0f)\n", b, nuestra_memoria.coste_total[b],
                  boost.coste_total[b]);

  if (Hay("planetsplitter") && Hay("routino-router") && por_banda_routino > 0) {
    Escribe_OSM(memoria, std::string(dir) + "/red.osm");
    const auto t0 = Reloj::now();
    const std::string c = std::string("cd ") + dir + " && planetsplitter --dir=" + dir +
                          " --prefix=bench --loggable red.osm > planetsplitter.log 2>&1";
    if (std::system(c.c_str()) == 0) {
      std::printf("planetsplitter: %.1f s\n", std::chrono::duration<double>(Reloj::now() - t0).count());
      std::vector<double> pared[3];
      Resultado nuestra_par;
      const Resultado routino = Routino(memoria, red, pares, por_banda_routino, dir, pared, nuestra_par);
      Tabla("routino-router (routing step)", routino, nullptr);
      Tabla("ours, map file, the same pairs beside it", nuestra_par, &routino);
      if (Fila('f')) Tabla("ours, map file, every pair", nuestra_fichero, &routino);
      for (int b = 0; b < 3; b++)
        std::printf("routino-router process wall time, band %d: p50 %.1f ms p95 %.1f ms\n", b, Percentil(pared[b], 0.5),
                    Percentil(pared[b], 0.95));
    } else {
      std::printf("planetsplitter failed: see %s/planetsplitter.log\n", dir);
    }
  } else {
    std::printf("no routino rows (not installed, or none asked for)\n");
  }
  std::system((std::string("rm -rf ") + dir).c_str());
  return 0;
}
