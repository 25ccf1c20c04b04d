// Road networks: cells loaded per second from a compiled block, bit-stream (version 59) and
// zlib (version 57) payloads, beside zlib's uncompress of the same node buffers; and snaps per
// second on a network held in memory beside a GEOS STRtree nearest query on the same
// segments (libgeos-dev; without it only our rows are built).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"

#ifdef VARNO_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// 50,000 nodes in a jittered grid 0.01 degrees apart, east and north links, cells of 1000.
TRedCompilar Rejilla(int nx, int ny, int max_nodos) {
  std::mt19937 g(98);
  std::uniform_real_distribution<double> j(-0.002, 0.002);
  TRedCompilar f;
  f.max_nodos_celda = max_nodos;
  for (int y = 0; y < ny; y++)
    for (int x = 0; x < nx; x++) f.nodos.push_back({1 + x * 0.01 + j(g), 41 + y * 0.01 + j(g)});
  for (int y = 0; y < ny; y++)
    for (int x = 0; x < nx; x++) {
      const int i = y * nx + x;
      for (int o : {1, nx}) {
        if ((o == 1 && x + 1 >= nx) || (o == nx && y + 1 >= ny)) continue;
        TEnlaceCompilar e;
        e.a = i, e.b = i + o, e.tramo = (int)f.enlaces.size() + 1, e.velocidad = (int)(g() % 32);
        e.metros = std::hypot(f.nodos[(size_t)i].lon - f.nodos[(size_t)(i + o)].lon,
                              f.nodos[(size_t)i].lat - f.nodos[(size_t)(i + o)].lat) / 9e-6;
        e.ba = g() % 7 != 0;
        f.enlaces.push_back(e);
      }
    }
  return f;
}

struct Bloque {
  std::string fichero;
  TFicheroThreaded f;
  std::unique_ptr<TRedesMapa> redes;
  Bloque(TRedMapa& red, int version, int codec) {
    char n[64];
    std::snprintf(n, sizeof n, "/tmp/varno_bench_red_%d_%d.dat", (int)getpid(), version);
    fichero = n;
    red.version = version;
    TFicheroQRB w;
    DString e;
    if (!w.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario) ||
        !Guarda_Bloque_Redes(w, &red, nullptr, codec, nullptr, nullptr, e)) {
      std::fprintf(stderr, "cannot write the block: %s\n", e.c_str());
      std::exit(1);
    }
    w.Cierra();
    f.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario);
    redes.reset(new TRedesMapa(new TRedMapa(true, nullptr), nullptr));
    redes->Lee_Fitx(f, true, 0, nullptr, e);
  }
  ~Bloque() { std::remove(fichero.c_str()); }
  TRedMapa& Red() { return *redes->redes[0]; }
};

struct Datos {
  TRedMapa construida;
  std::unique_ptr<Bloque> v59, v57;
  // The node buffers as the zlib payloads hold them.
  std::vector<std::string> comprimidos;
  std::vector<int> tamanos;
  Datos() {
    std::vector<int32_t> ids;
    DString e;
    Compila_Red_Celdas(Rejilla(250, 200, 1000), construida, nullptr, ids, e);
    v59.reset(new Bloque(construida, 59, 8));
    v57.reset(new Bloque(construida, 57, 1));
    for (int c = 0; c < construida.NumCeldas(); c++) {
      std::shared_ptr<TDataCeldaNodos> d = construida.Contenido(c);
      uLongf n = compressBound((uLong)d->unpacked);
      std::string z(n, '\0');
      compress(reinterpret_cast<Bytef*>(&z[0]), &n, reinterpret_cast<const Bytef*>(d->buffer.get()),
               (uLong)d->unpacked);
      z.resize(n);
      comprimidos.push_back(z);
      tamanos.push_back(d->unpacked);
    }
  }
};

Datos& D() {
  static Datos d;
  return d;
}

void Carga_Celdas(benchmark::State& s, TRedMapa& red) {
  int c = 0;
  for (auto _ : s) {
    red.celdas[(size_t)c]->Descarga();
    benchmark::DoNotOptimize(red.Carga_Contenido(c, false));
    c = (c + 1) % red.NumCeldas();
  }
  s.SetItemsProcessed(s.iterations());
  red.DescargaCeldas();
}

void BM_CeldasBitStream(benchmark::State& s) { Carga_Celdas(s, D().v59->Red()); }
void BM_CeldasZlib(benchmark::State& s) { Carga_Celdas(s, D().v57->Red()); }

void BM_ZlibUncompress(benchmark::State& s) {
  Datos& d = D();
  std::vector<char> salida(4 << 20);
  int c = 0;
  for (auto _ : s) {
    uLongf n = (uLongf)d.tamanos[(size_t)c];
    uncompress(reinterpret_cast<Bytef*>(salida.data()), &n,
               reinterpret_cast<const Bytef*>(d.comprimidos[(size_t)c].data()), (uLong)d.comprimidos[(size_t)c].size());
    benchmark::DoNotOptimize(salida.data());
    c = (c + 1) % (int)d.comprimidos.size();
  }
  s.SetItemsProcessed(s.iterations());
}

// ---- snapping

struct RedRecta : TRedMapa {
  bool LocalizaPuntoPolilinea(int&, const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& p, double& mejor,
                              float& pos, TPuntoCoord& cercano) override {
    TPolilineaCoords l(nullptr);
    l.Anyade_Punto(a);
    l.Anyade_Punto(b);
    return DistanciaPolyGr(l, 0, 1, p, mejor, cercano, pos);
  }
};

struct Snaps {
  RedRecta red;
  TRedCompilar f;
  std::vector<int32_t> ids;
  std::vector<TPuntoCoord> puntos;
  Snaps() : f(Rejilla(100, 100, 100)) {
    DString e;
    Compila_Red_Celdas(f, red, nullptr, ids, e);
    std::mt19937 g(1);
    std::uniform_real_distribution<double> lon(1.03, 1.96), lat(41.03, 41.96);
    for (int i = 0; i < 1000; i++) {
      TPuntoCoord p;
      p.lon = TPuntoCoord::Codifica(lon(g));
      p.lat = TPuntoCoord::Codifica(lat(g));
      puntos.push_back(p);
    }
  }
};

Snaps& S() {
  static Snaps s;
  return s;
}

void BM_SnapRed(benchmark::State& s) {
  Snaps& d = S();
  for (auto _ : s)
    for (const TPuntoCoord& p : d.puntos) {
      float lim = (float)(0.015 * 0.015);
      int nodo = -1;
      TCarretPunt c;
      benchmark::DoNotOptimize(d.red.Localiza_Nodo_o_Carretera(p, lim, false, nodo, c));
    }
  s.SetItemsProcessed(s.iterations() * (int64_t)d.puntos.size());
}

#ifdef VARNO_HAVE_GEOS
void BM_SnapGEOS(benchmark::State& s) {
  Snaps& d = S();
  GEOSContextHandle_t ctx = GEOS_init_r();
  GEOSSTRtree* arbol = GEOSSTRtree_create_r(ctx, 10);
  std::vector<GEOSGeometry*> segmentos;
  for (const TEnlaceCompilar& e : d.f.enlaces) {
    const TPuntoCoord a = d.red.GetNodoCoords(d.ids[(size_t)e.a]), b = d.red.GetNodoCoords(d.ids[(size_t)e.b]);
    GEOSCoordSequence* cs = GEOSCoordSeq_create_r(ctx, 2, 2);
    GEOSCoordSeq_setXY_r(ctx, cs, 0, a.Lon(), a.Lat());
    GEOSCoordSeq_setXY_r(ctx, cs, 1, b.Lon(), b.Lat());
    GEOSGeometry* g = GEOSGeom_createLineString_r(ctx, cs);
    segmentos.push_back(g);
    GEOSSTRtree_insert_r(ctx, arbol, g, g);
  }
  std::vector<GEOSGeometry*> puntos;
  for (const TPuntoCoord& p : d.puntos) puntos.push_back(GEOSGeom_createPointFromXY_r(ctx, p.Lon(), p.Lat()));
  for (auto _ : s)
    for (GEOSGeometry* p : puntos) benchmark::DoNotOptimize(GEOSSTRtree_nearest_r(ctx, arbol, p));
  s.SetItemsProcessed(s.iterations() * (int64_t)puntos.size());
  for (GEOSGeometry* p : puntos) GEOSGeom_destroy_r(ctx, p);
  GEOSSTRtree_destroy_r(ctx, arbol);
  for (GEOSGeometry* g : segmentos) GEOSGeom_destroy_r(ctx, g);
  GEOS_finish_r(ctx);
}
BENCHMARK(BM_SnapGEOS)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(BM_CeldasBitStream)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CeldasZlib)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapRed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
