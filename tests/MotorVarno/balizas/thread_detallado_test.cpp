#include "MotorVarno/balizas/thread_detallado.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "../routing/red_rutas_prueba.h"

namespace {

// The staircase the routes of these tests follow, its networks the map set's.
red_rutas::Escalera& Red_Prueba() {
  static red_rutas::Escalera* e = new red_rutas::Escalera(400);
  return *e;
}

// A route of n waypoints 200 m apart, calculated on roads, nothing detailed yet.
TRuta* Ruta_OnRoad(int n) { return red_rutas::Ruta_Escalera(Red_Prueba(), 0, n - 1); }

// The record's next waypoint to detail, read as drawing would: under the route's read lock.
int Siguiente(TRuta& r) {
  TThreadBlockElem lectura(r, false, "test");
  return r.GetRutaOnRoad()->detailed_wpts;
}

bool Espera(const std::function<bool()>& hecho, int ms = 20000) {
  auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!hecho()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The map set's road networks as the viewer hands them to the thread.
struct ConRedes {
  ConRedes() {
    Enlaces_Detallado().redes = [](TVisor_Varnoxis_Comun*) { return &Red_Prueba().vista; };
  }
  ~ConRedes() { Enlaces_Detallado().redes = nullptr; }
};

}  // namespace

TEST(TThreadDetallado, DetailsEveryLegInBatches) {
  ConRedes con;
  red_rutas::Perfil perfil;
  TThreadDetallado t(nullptr);
  // Nothing to do: no route, no record, or every leg detailed. The thread is not started.
  t.Detalla_Ruta(nullptr);
  TRuta sin(nullptr);
  sin.Anyade(*new TBaliza());
  sin.Anyade(*new TBaliza());
  t.Detalla_Ruta(&sin);
  TRuta* hecha = Ruta_OnRoad(3);
  hecha->GetRutaOnRoad()->detailed_wpts = 3;
  t.Detalla_Ruta(hecha);
  EXPECT_FALSE(t.Iniciado());
  EXPECT_FALSE(t.Ocupado());
  delete hecha;
  t.Cancel();  // idle and never started: returns at once
  DString estado;
  t.GetStringState(estado);
  EXPECT_NE(estado.strstr("NoIniciado"), -1);

  TRuta* r = Ruta_OnRoad(25);  // 24 legs: three batches
  t.Detalla_Ruta(r);
  EXPECT_TRUE(t.Iniciado());
  ASSERT_TRUE(Espera([&] { return !t.Ocupado(); }));
  TRutaOnRoad& reg = *r->GetRutaOnRoad();
  EXPECT_EQ(reg.detailed_wpts, 25);
  ASSERT_EQ(r->Numero(), 25);
  EXPECT_EQ(r->momento_apoyo, 1u);  // draping asked for
  for (int i = 0; i < 24; i++) {
    SCOPED_TRACE(i);
    const TPolilineaCoords* l = (*r)[i].polilinea;
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Numero_Puntos(), 2);
    EXPECT_EQ(l->Punto(0).lat, (*r)[i].posicion.lat);
    EXPECT_EQ(l->Punto(1).lat, (*r)[i + 1].posicion.lat);
    EXPECT_NEAR(reg[i].length, 200, 1);
    // Every inner node turns, left and right in turn.
    if (i > 0) EXPECT_EQ((*r)[i].simbolo, i % 2 ? 302 : 201);
  }
  EXPECT_EQ((*r)[24].polilinea, nullptr);
  delete r;
}

TEST(TThreadDetallado, IgnoresARequestWhileBusy) {
  ConRedes con;
  TThreadDetallado t(nullptr);
  TRuta* a = Ruta_OnRoad(12);
  TRuta* b = Ruta_OnRoad(5);
  // A route search holds the networks: batches do nothing and the thread keeps trying.
  Red_Prueba().vista.Entra();
  t.Detalla_Ruta(a);
  EXPECT_TRUE(t.Ocupado());
  t.Detalla_Ruta(b);
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  EXPECT_EQ(Siguiente(*a), 0);
  DString estado;
  t.GetStringState(estado);
  EXPECT_NE(estado.strstr("Calculando"), -1);
  Red_Prueba().vista.Sale();
  ASSERT_TRUE(Espera([&] { return !t.Ocupado(); }));
  EXPECT_EQ(Siguiente(*a), 11);
  EXPECT_EQ(Siguiente(*b), 0);  // the request that came while busy was dropped
  EXPECT_EQ((*b)[0].polilinea, nullptr);
  // Idle again: a new request is taken.
  t.Detalla_Ruta(b);
  ASSERT_TRUE(Espera([&] { return !t.Ocupado(); }));
  EXPECT_EQ(Siguiente(*b), 5);
  delete a;
  delete b;
}

// Under ThreadSanitizer (./test.sh --tsan) and AddressSanitizer this is where a worker still
// touching a route its owner freed would show.
TEST(TThreadDetallado, CancelThenDeletingTheRouteIsClean) {
  ConRedes con;
  TThreadDetallado t(nullptr);
  // Cancelled in the middle of a long detailing.
  TRuta* r = Ruta_OnRoad(400);
  t.Detalla_Ruta(r);
  ASSERT_TRUE(Espera([&] { return Siguiente(*r) > 0; }));
  auto t0 = std::chrono::steady_clock::now();
  t.Cancel();
  EXPECT_FALSE(t.Ocupado());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  const int hasta = r->GetRutaOnRoad()->detailed_wpts;
  EXPECT_LT(hasta, 400);
  delete r;
  // Cancelled before the worker even woke up.
  for (int i = 0; i < 20; i++) {
    TRuta* q = Ruta_OnRoad(30);
    t.Detalla_Ruta(q);
    t.Cancel();
    EXPECT_FALSE(t.Ocupado());
    delete q;
  }
  // The thread still works afterwards.
  TRuta* s = Ruta_OnRoad(4);
  t.Detalla_Ruta(s);
  ASSERT_TRUE(Espera([&] { return !t.Ocupado(); }));
  EXPECT_EQ(s->GetRutaOnRoad()->detailed_wpts, 4);
  delete s;
}

// A cancel that gives up while the worker still holds the route would let its owner free it
// under the worker: the wait goes on past its ten seconds (shortened here to about 0.1 s)
// until the worker lets go.
TEST(TThreadDetallado, CancelOutwaitsAWorkerStuckOnTheRoute) {
  TThreadDetallado::SetDuerme([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  ConRedes con;
  TThreadDetallado t(nullptr);
  TRuta* r = Ruta_OnRoad(30);
  std::atomic<bool> leyendo{false};
  // Drawing holds the route: the worker waits at the route's lock, busy with it.
  std::thread dibujo([&] {
    TThreadBlockElem lectura(*r, false, "draw");
    leyendo = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  });
  ASSERT_TRUE(Espera([&] { return leyendo.load(); }));
  t.Detalla_Ruta(r);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto t0 = std::chrono::steady_clock::now();
  t.Cancel();
  const auto espera = std::chrono::steady_clock::now() - t0;
  EXPECT_FALSE(t.Ocupado());
  EXPECT_GT(espera, std::chrono::milliseconds(300));
  dibujo.join();
  TThreadDetallado::SetDuerme(nullptr);
  EXPECT_EQ(r->GetRutaOnRoad()->detailed_wpts, 0);  // cancelled before any leg
  delete r;
}

TEST(TThreadDetallado, DestroyedWhileBusyLetsTheRouteGo) {
  ConRedes con;
  TRuta* r = Ruta_OnRoad(8);
  Red_Prueba().vista.Entra();
  {
    TThreadDetallado t(nullptr);
    t.Detalla_Ruta(r);
    EXPECT_TRUE(t.Ocupado());
  }
  Red_Prueba().vista.Sale();
  EXPECT_EQ(r->GetRutaOnRoad()->detailed_wpts, 0);
  delete r;
}
