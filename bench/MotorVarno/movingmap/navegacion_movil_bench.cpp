// Navigation of a mobile along a 10,000-point route: fixes per second through the mobile's
// intake (which matches each fix to the route and updates the distances along it), beside
// GEOS linear referencing (GEOSProject then GEOSInterpolate) of the same positions on the
// same line (libgeos-dev; without it only our row is built).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/movingmap/MovingMap.h"

#ifdef VARNO_HAVE_GEOS
#include <geos_c.h>
#endif
#include "tests/MotorVarno/coordenadas/punto_prueba.h"

namespace {

const int kPuntos = 10000;
const double kT0 = 1709640000;

TPuntoCoord Punto(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon, 100); }

// A winding route 50 m a point, heading roughly north-east, and the positions of a mobile
// driving it at 10 m/s, 4 m to the side, one fix a second.
struct Recorrido {
  std::vector<double> lat, lon;
  std::vector<TPuntoCoord> fixes;
  std::vector<float> rumbos;
  Recorrido() {
    const double m = radio_tierra_distancias * M_PI / 180;
    double la = 41.0, lo = 2.0;
    for (int i = 0; i < kPuntos; i++) {
      lat.push_back(la);
      lon.push_back(lo);
      const double a = 0.8 + 0.6 * std::sin(i * 0.05);
      la += 50 * std::cos(a) / m;
      lo += 50 * std::sin(a) / (m * std::cos(la * M_PI / 180));
    }
    for (int i = 0; i + 1 < kPuntos; i++) {
      const double dla = lat[i + 1] - lat[i], dlo = lon[i + 1] - lon[i];
      const float rumbo = (float)std::atan2(dlo * std::cos(lat[i] * M_PI / 180), dla);
      for (int k = 0; k < 5; k++) {
        const double f = k / 5.0;
        const double off = 4 / m;
        fixes.push_back(Punto(lat[i] + f * dla - off * std::sin(rumbo), lon[i] + f * dlo + off * std::cos(rumbo)));
        rumbos.push_back(rumbo);
      }
    }
  }
};

const Recorrido& Datos() {
  static Recorrido r;
  return r;
}

void BM_Navegacion_Movil(benchmark::State& state) {
  const Recorrido& d = Datos();
  Config.tiempo_real.Proteccion_Aberrantes = false;
  Config.tiempo_real.Use_GPS_bearing = true;
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  Config.tiempo_real.Dist_To_Recalc_OnRoad = 50;
  TDatosMovilMovingMap::firstpoint = false;
  TDatosMovilMovingMap::Ploteo = false;
  TRuta ruta(nullptr);
  for (int i = 0; i < kPuntos; i++) ruta.Anyade_coord(Punto(d.lat[i], d.lon[i]), "");
  auto movil = std::make_unique<TDatosMovilMovingMap>(nullptr, nullptr);
  movil->Activate(-1, nullptr);
  movil->Ini_Navegacion(&ruta, 0);
  size_t i = 0;
  int segundos = 0;
  for (auto _ : state) {
    if (i == d.fixes.size()) {
      state.PauseTiming();
      movil = std::make_unique<TDatosMovilMovingMap>(nullptr, nullptr);
      movil->Activate(-1, nullptr);
      movil->Ini_Navegacion(&ruta, 0);
      i = 0;
      state.ResumeTiming();
    }
    TDatosGPSActual f;
    f.posicion = d.fixes[i];
    f.tiene_posicion = true;
    f.estado = 1;
    f.tiempo.SetSegs1970(kT0 + segundos++);
    f.velocidad = 10;
    f.rumbo = d.rumbos[i];
    benchmark::DoNotOptimize(movil->Anyade(true, f));
    i++;
  }
  state.SetItemsProcessed(state.iterations());
  for (TvarConfig* a : std::initializer_list<TvarConfig*>{&Config.tiempo_real.Proteccion_Aberrantes, &Config.tiempo_real.Use_GPS_bearing,
                                                         &Config.tiempo_real.XX_OffRoadOnRoadMode, &Config.tiempo_real.Dist_To_Recalc_OnRoad})
    a->ResetValor();
}
BENCHMARK(BM_Navegacion_Movil)->Unit(benchmark::kMicrosecond);

#ifdef VARNO_HAVE_GEOS
// The same positions projected on the same line in degrees (planar), then the point at that
// distance: the plain linear-referencing step with no memory of the last match.
void BM_GEOS_Project_Interpolate(benchmark::State& state) {
  const Recorrido& d = Datos();
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, kPuntos, 2);
  for (int i = 0; i < kPuntos; i++) GEOSCoordSeq_setXY_r(h, s, i, d.lon[i], d.lat[i]);
  GEOSGeometry* linea = GEOSGeom_createLineString_r(h, s);
  std::vector<GEOSGeometry*> puntos;
  for (const TPuntoCoord& p : d.fixes) puntos.push_back(GEOSGeom_createPointFromXY_r(h, p.Lon(), p.Lat()));
  size_t i = 0;
  for (auto _ : state) {
    if (i == puntos.size()) i = 0;
    const double at = GEOSProject_r(h, linea, puntos[i]);
    GEOSGeometry* q = GEOSInterpolate_r(h, linea, at);
    benchmark::DoNotOptimize(q);
    GEOSGeom_destroy_r(h, q);
    i++;
  }
  state.SetItemsProcessed(state.iterations());
  for (GEOSGeometry* g : puntos) GEOSGeom_destroy_r(h, g);
  GEOSGeom_destroy_r(h, linea);
  GEOS_finish_r(h);
}
BENCHMARK(BM_GEOS_Project_Interpolate)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
