// The exact contest-route search against every combination of fixes on small flights, and
// the flights that broke the grid search: a triangle from the first fix, an open flight.
#include "MotorVarno/tracks/optimiza_ruta_olc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "rutas_prueba.h"

using rutas_prueba::Coord;
using rutas_prueba::Vuelo;

namespace {

struct TTipoCaso {
  ETrackRutaOLC tipo;
  int puntos;  // waypoints of the route
  bool cerrado, fai;
};

const TTipoCaso kTipos[] = {
    {OLC_LIBRE_2, 2, false, false}, {OLC_LIBRE_3, 3, false, false}, {OLC_LIBRE_4, 4, false, false},
    {OLC_LIBRE_5, 5, false, false}, {OLC_LIBRE_6, 6, false, false}, {OLC_IDA_VUELTA, 4, true, false},
    {OLC_TRIANGULO, 5, true, false}, {OLC_TRIANGULO_FAI, 5, true, true},
};

TReglasCierre Relativas() { return TReglasCierre(); }
TReglasCierre Fijas() {
  TReglasCierre r;
  r.relativo = -1;
  r.fijo = 3000;
  r.resta_hueco = false;
  return r;
}

double Dm(const std::vector<TPuntoCoord>& p, int a, int b) {
  return Distancia(p[(size_t)a], p[(size_t)b], DIST_CIRCULO_MAXIMO);
}

// The scored distance of a route given by its fixes, -1 when the rules refuse it.
double Valor(const std::vector<TPuntoCoord>& p, const TTipoCaso& c, const TReglasCierre& r, const std::vector<int>& f) {
  for (size_t i = 1; i < f.size(); i++)
    if (f[i] < f[i - 1]) return -1;
  if (!c.cerrado) {
    double s = 0;
    for (size_t i = 1; i < f.size(); i++) s += Dm(p, f[i - 1], f[i]);
    return s;
  }
  const int k = (int)f.size() - 2;
  double T;
  if (k == 2) {
    T = 2 * Dm(p, f[1], f[2]);
  } else {
    const double l[3] = {Dm(p, f[1], f[2]), Dm(p, f[2], f[3]), Dm(p, f[3], f[1])};
    T = l[0] + l[1] + l[2];
    if (c.fai && std::min(l[0], std::min(l[1], l[2])) < 0.28 * T) return -1;
  }
  const double hueco = Dm(p, f.front(), f.back());
  if (!r.Cerrado(hueco, T)) return -1;
  return r.resta_hueco ? T - hueco : T;
}

// Every ordered choice of fixes (turn points strictly increasing, start and finish anywhere
// before and after them).
double Fuerza_Bruta(const std::vector<TPuntoCoord>& p, const TTipoCaso& c, const TReglasCierre& r) {
  const int n = (int)p.size();
  const int k = c.tipo == OLC_LIBRE_2 ? 2 : c.puntos - 2;
  const bool extremos = c.tipo != OLC_LIBRE_2;
  double mejor = -1;
  std::vector<int> tp((size_t)k);
  for (int i = 0; i < k; i++) tp[(size_t)i] = i;
  while (true) {
    const int a = tp.front(), b = tp.back();
    for (int s = extremos ? 0 : a; s <= a; s++)
      for (int e = b; e <= (extremos ? n - 1 : b); e++) {
        std::vector<int> f;
        if (extremos) f.push_back(s);
        f.insert(f.end(), tp.begin(), tp.end());
        if (extremos) f.push_back(e);
        mejor = std::max(mejor, Valor(p, c, r, f));
      }
    int i = k - 1;
    while (i >= 0 && tp[(size_t)i] == n - k + i) i--;
    if (i < 0) break;
    tp[(size_t)i]++;
    for (int j = i + 1; j < k; j++) tp[(size_t)j] = tp[(size_t)j - 1] + 1;
  }
  return mejor;
}

// Small flights: a wandering climb-and-glide walk that comes back near its start, and fixes
// strewn at random, both within about 20 km.
std::vector<TPuntoCoord> Vuelo_Azar(unsigned semilla, int n) {
  std::mt19937 g(semilla);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<TPuntoCoord> p;
  double x = 0, y = 0;
  for (int i = 0; i < n; i++) {
    if (semilla % 2) {
      x = 10000 * u(g), y = 10000 * u(g);
    } else {
      const double vuelta = (double)i / (n - 1);
      x = 9000 * std::sin(6.283 * vuelta) + 1500 * u(g);
      y = 7000 * (1 - std::cos(6.283 * vuelta)) + 1500 * u(g);
    }
    p.push_back(Coord(vector2D(x, y)));
  }
  return p;
}

TEST(OptimizaRutaOLC, EveryKindFindsTheOptimumOfEveryCombination) {
  for (unsigned semilla = 0; semilla < 12; semilla++) {
    const std::vector<TPuntoCoord> p = Vuelo_Azar(semilla, semilla < 6 ? 16 : 22);
    for (const TTipoCaso& c : kTipos)
      for (const TReglasCierre& r : {Relativas(), Fijas()}) {
        if (!c.cerrado && !r.resta_hueco) continue;
        SCOPED_TRACE(testing::Message() << "flight " << semilla << " kind " << c.tipo << " fixed " << r.fijo);
        const double oraculo = Fuerza_Bruta(p, c, r);
        for (double tol : {0.0, 2e-4}) {
          TMonitorProc monitor;
          std::vector<int> f;
          const double v = Optimiza_Ruta_OLC(p.data(), (int)p.size(), c.tipo, r, monitor, f, tol);
          if (oraculo < 0) {
            EXPECT_LT(v, 0);
            continue;
          }
          ASSERT_EQ((int)f.size(), c.puntos);
          // The route is what the answer says, the rules accept it, and it is never longer than
          // the optimum nor shorter than the tolerance.
          EXPECT_NEAR(Valor(p, c, r, f), v, 1e-3 + 1e-6 * v);
          EXPECT_LE(v, oraculo + 1e-3 + 1e-9 * oraculo);
          EXPECT_GE(v, oraculo * (1 - tol) - 1e-3 - 1e-9 * oraculo) << tol;
        }
      }
  }
}

TEST(OptimizaRutaOLC, ATriangleFromTheFirstFixClosesOnTheFixesNearIt) {
  // The flight starts on a turn point, closes 100 m from it and then glides 10 km away: the
  // gap is the 100 m, never first fix to last fix.
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Vuelo(v, {{0, 0}, {30000, 0}, {15000, 25000}, {70, 70}, {10000, -3000}}, 200);
  std::vector<TPuntoCoord> p;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) p.push_back(volgps_prueba::Punto(v, i).coord);
  TMonitorProc monitor;
  std::vector<int> f;
  const double valor = Optimiza_Ruta_OLC(p.data(), (int)p.size(), OLC_TRIANGULO, Relativas(), monitor, f);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[1], 0);
  EXPECT_LT(Dm(p, f[0], f[4]), 150);
  EXPECT_GT(valor, 30000 + 25000 + 29000);

  // The grid attempt of the quadrilateral's search closes the same way.
  TRuta r(nullptr);
  const TIntentoTriangulo t = Calcula_Ruta_Triangulo(p.data(), (int)p.size(), OLC_TRIANGULO, r, monitor);
  ASSERT_EQ(r.Numero(), 5);
  EXPECT_LT(Distancia(r[0].posicion, r[4].posicion, DIST_CIRCULO_MAXIMO), 1000);
  EXPECT_LT(t.M, 1000);
}

TEST(OptimizaRutaOLC, AnOpenFlightHasNoTriangleButTheLoopItFlew) {
  TMonitorProc monitor;
  std::vector<int> f;
  // A straight glide: nothing closes.
  auto recta_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& recta = *recta_propio;
  Vuelo(recta, {{0, 0}, {40000, 2000}, {80000, 0}}, 250);
  std::vector<TPuntoCoord> p;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(recta); i++) p.push_back(volgps_prueba::Punto(recta, i).coord);
  for (ETrackRutaOLC tipo : {OLC_TRIANGULO, OLC_TRIANGULO_FAI, OLC_IDA_VUELTA})
    EXPECT_LT(Optimiza_Ruta_OLC(p.data(), (int)p.size(), tipo, Relativas(), monitor, f), 0) << tipo;
  EXPECT_NEAR(Optimiza_Ruta_OLC(p.data(), (int)p.size(), OLC_LIBRE_5, Relativas(), monitor, f),
              Dm(p, 0, (int)p.size() - 1) + 2 * 0, 2 * 2000 * 2000 / 40000.0 + 10);

  // The same glide with a 16 km loop flown on the way: the triangle is built on the loop, closed.
  auto lazo_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& lazo = *lazo_propio;
  Vuelo(lazo, {{0, 0}, {20000, 0}, {23000, 4000}, {26000, 0}, {20100, 100}, {80000, 0}}, 100);
  p.clear();
  for (int i = 0; i < volgps_prueba::NumeroPuntos(lazo); i++) p.push_back(volgps_prueba::Punto(lazo, i).coord);
  const double valor = Optimiza_Ruta_OLC(p.data(), (int)p.size(), OLC_TRIANGULO, Relativas(), monitor, f);
  ASSERT_EQ(f.size(), 5u);
  const double T = Dm(p, f[1], f[2]) + Dm(p, f[2], f[3]) + Dm(p, f[3], f[1]);
  EXPECT_LE(Dm(p, f[0], f[4]), 0.2 * T);
  // At least the loop less its 141 m gap; more where a start earlier on the glide still closes.
  EXPECT_GT(valor, 15850);
  EXPECT_NEAR(valor, T - Dm(p, f[0], f[4]), 1);
  EXPECT_GT(std::min(Dm(p, f[1], f[2]), std::min(Dm(p, f[2], f[3]), Dm(p, f[3], f[1]))), 4000);
}

}  // namespace
