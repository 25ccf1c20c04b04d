// Hover picking: the track point nearest the pointer (Localiza_Punto_Track_Proximo) as every
// pointer move asks it, over 10 visible tracks of 10,000 points each (100,000 points) spread
// over 40 x 40 km near 46 N 3 E, in a 1920 x 1080 UTM zone 31 view; each call points near a
// random track point. The 2D rows use the pixels of the last paint; the 3D rows project the
// points through the terrain view's camera. Beside them, a shapely STRtree (GEOS) nearest
// query for the same pointers over the same points in UTM metres, run by Debian's python3;
// the script times the queries alone, not the tree build.
//   build/bench/bench_visor_posiciones
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/shapely_bench.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

constexpr int kTracks = 10;
constexpr int kPuntos = 10000;
constexpr int kConsultas = 1000;

struct Escena {
  IDC_Varnoxis vista;
  TVisor_Escritorio* visor = nullptr;
  TDatos_Varnoxis* datos = nullptr;
  std::vector<double> este, norte;
  std::vector<TPuntoCoord> punteros;
  std::vector<TPointIG> pixeles, pixeles3d;
  std::vector<int> elegidos;  // the track point each call points near
  TPuntoCoord centro, ojo, mira;

  void Pon_Vista(bool tres_d) {
    if (tres_d) {
      vista.Set_Vista_3D(2, ojo, mira, 0, 1.0f);
    } else {
      vista.modo3D = 0;
      vista.Posiciona_Centro_y_Escala(centro, 0.025f);
    }
    vista.Calcula_Matrices();
  }
  bool ok = false;

  Escena() {
    if (!Carga_Datos_Bench()) return;
    vista.clientWidth = 1920;
    vista.clientHeight = 1080;
    TProyeccion utm;
    utm.Set_Proyeccion("NUTM31");
    vista.Set_Proyeccion(utm);
    visor = Escritorio_Visor(visor_prueba::Crea_Visor(&vista));
    datos = new TDatos_Varnoxis(visor);
    visor->SetDatos(datos);
    centro = TPuntoGrados(3, 46, 0);
    vista.Posiciona_Centro_y_Escala(centro, 0.025f);
    vista.Calcula_Matrices();
    TPuntoUTM uc;
    centro.A_UTM(uc);
    std::mt19937 azar(108);
    std::uniform_real_distribution<double> lado(-20000, 20000), paso(-30, 30);
    for (int k = 0; k < kTracks; k++) {
      TVolGPS* t = volgps_prueba::Crea(nullptr);
      double e = uc.x + lado(azar), n = uc.y + lado(azar);
      for (int i = 0; i < kPuntos; i++) {
        e += paso(azar);
        n += paso(azar);
        TPuntVol q;
        q.coord.Set_UTM("31T", e, n);
        q.coord.altura = 500;
        const int j = volgps_prueba::Anyade_Punto_cp(*t, q, -1, false);
        TPuntVol& p =volgps_prueba::Punto((*t), j);
        TPointIG px;
        vista.cvar(p.coord, px);
        volgps_prueba::Set_Pos_Pantalla(*t, j, px);
        vector3D v;
        vista.Coord_a_Proy(p.coord, v);
        volgps_prueba::Set_Pos_Proy(*t, j, vector2D(v.x, v.y));
        p.altura_terreno = 400;
        este.push_back(e);
        norte.push_back(n);
      }
      datos->Anyade_Objeto(volgps_prueba::Elem(*t));
    }
    std::uniform_int_distribution<int> cual(0, (int)este.size() - 1);
    std::uniform_real_distribution<double> cerca(-40, 40);
    for (int k = 0; k < kConsultas; k++) {
      const int i = cual(azar);
      elegidos.push_back(i);
      TPuntoCoord p;
      p.Set_UTM("31T", este[i] + cerca(azar), norte[i] + cerca(azar));
      TPointIG q;
      vista.cvar(p, q);
      punteros.push_back(p);
      pixeles.push_back(q);
    }
    // The terrain view: the eye 3 km south of the centre and 2 km up, looking north.
    ojo.Set_UTM("31T", uc.x, uc.y - 3000);
    ojo.altura = 2000;
    mira.Set_UTM("31T", uc.x, uc.y);
    ok = true;
  }
};

Escena& La_Escena() {
  static Escena e;
  return e;
}

void Busca(benchmark::State& st, bool tres_d) {
  Escena& e = La_Escena();
  if (!e.ok) {
    st.SkipWithError("no data folder");
    return;
  }
  e.Pon_Vista(tres_d);
  if (tres_d && e.pixeles3d.empty()) {
    // A few pixels beside the point as the terrain view draws it.
    for (int i : e.elegidos) {
      TPuntVol& q = volgps_prueba::Punto(e.datos->vuelos.vuelos[i / kPuntos], i % kPuntos);
      TPointIG s;
      const float h = q.coord.altura < q.altura_terreno ? q.altura_terreno : q.coord.altura;
      e.vista.cvar_matrix(vector3D(q.pos_proy.x, q.pos_proy.y, h), s);
      e.pixeles3d.push_back(TPointIG(s.x + 2, s.y - 2));
    }
  }
  const std::vector<TPointIG>& pixeles = tres_d ? e.pixeles3d : e.pixeles;
  int k = 0, hallados = 0;
  for (auto _ : st) {
    float d = -1;
    int punto = -1, segmento = -1;
    TVolGPS* t = e.visor->Localiza_Punto_Track_Proximo(e.punteros[k], pixeles[k], d, punto, segmento);
    hallados += t != nullptr && d <= 10;
    benchmark::DoNotOptimize(t);
    k = (k + 1) % kConsultas;
  }
  e.Pon_Vista(false);
  st.counters["near%"] = 100.0 * hallados / st.iterations();
}

void BM_Localiza_Punto_Track_Proximo_2D(benchmark::State& st) { Busca(st, false); }
void BM_Localiza_Punto_Track_Proximo_3D(benchmark::State& st) { Busca(st, true); }

// shapely's STRtree nearest query for the same pointers; the script reports the seconds of
// the queries alone.
void BM_Shapely_STRtree(benchmark::State& st) {
  Escena& e = La_Escena();
  if (!e.ok) {
    st.SkipWithError("no data folder");
    return;
  }
  Shapely_STRtree_Nearest(st, e.este, e.norte, e.punteros);
}

}  // namespace

BENCHMARK(BM_Localiza_Punto_Track_Proximo_2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Localiza_Punto_Track_Proximo_3D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shapely_STRtree)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
