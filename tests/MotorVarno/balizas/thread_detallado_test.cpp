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

namespace {

TPuntoCoord P_Detallado(double lat, double lon) {
  TPuntoCoord p;
  p.lat = TPuntoCoord::Codifica(lat);
  p.lon = TPuntoCoord::Codifica(lon);
  return p;
}

// A route of n waypoints about 110 m apart, calculated on roads, nothing detailed yet.
TRuta* Ruta_OnRoad(int n) {
  TRuta* r = new TRuta(nullptr);
  for (int i = 0; i < n; i++) {
    TBaliza* w = new TBaliza();
    w->posicion = P_Detallado(41 + i * 0.001, 2 + (i % 2) * 0.0005);
    r->Anyade(*w);
  }
  r->Set_RutaOnRoad(new TRutaOnRoad);
  r->momento_apoyo = 0;
  return r;
}

// The record's next leg, read as drawing would: under the route's read lock.
int Siguiente(TRuta& r) {
  TThreadBlockElem lectura(r, false, "test");
  return r.GetRutaOnRoad()->siguiente_tramo;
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
TRedMapaRedes redes_prueba;
struct ConRedes {
  ConRedes() {
    Enlaces_Detallado().redes = [](TVisor_Varnoxis_Comun*) { return &redes_prueba; };
  }
  ~ConRedes() { Enlaces_Detallado().redes = nullptr; }
};

}  // namespace

TEST(TThreadDetallado, DetailsEveryLegInBatches) {
  TThreadDetallado t(nullptr);
  // Nothing to do: no route, no record, or every leg detailed. The thread is not started.
  t.Detalla_Ruta(nullptr);
  TRuta sin(nullptr);
  sin.Anyade(*new TBaliza());
  sin.Anyade(*new TBaliza());
  t.Detalla_Ruta(&sin);
  TRuta* hecha = Ruta_OnRoad(3);
  hecha->GetRutaOnRoad()->siguiente_tramo = 3;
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
  EXPECT_EQ(reg.siguiente_tramo, 24);
  ASSERT_EQ(reg.Numero(), 24);
  EXPECT_EQ(r->momento_apoyo, 1u);  // draping asked for
  for (int i = 0; i < 24; i++) {
    SCOPED_TRACE(i);
    const TPolilineaCoords* l = (*r)[i].polilinea;
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Numero_Puntos(), 2);
    EXPECT_EQ(l->Punto(0).lat, (*r)[i].posicion.lat);
    EXPECT_EQ(l->Punto(1).lat, (*r)[i + 1].posicion.lat);
    const double d = Distancia((*r)[i].posicion, (*r)[i + 1].posicion, DIST_CIRCULO_MAXIMO);
    EXPECT_NEAR(reg[i].longitud, d, 0.01);
    EXPECT_NEAR(reg[i].tiempo, d / TRedMapaRutas::kVelocidadTramoRecto, 0.01);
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
  redes_prueba.Entra();
  t.Detalla_Ruta(a);
  EXPECT_TRUE(t.Ocupado());
  t.Detalla_Ruta(b);
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  EXPECT_EQ(Siguiente(*a), 0);
  DString estado;
  t.GetStringState(estado);
  EXPECT_NE(estado.strstr("Calculando"), -1);
  redes_prueba.Sale();
  ASSERT_TRUE(Espera([&] { return !t.Ocupado(); }));
  EXPECT_EQ(Siguiente(*a), 11);
  EXPECT_EQ(Siguiente(*b), 0);  // the request that came while busy was dropped
  EXPECT_EQ(b->GetRutaOnRoad()->Numero(), 0);
  // Idle again: a new request is taken.
  t.Detalla_Ruta(b);
  ASSERT_TRUE(Espera([&] { return !t.Ocupado(); }));
  EXPECT_EQ(Siguiente(*b), 4);
  delete a;
  delete b;
}

// Under ThreadSanitizer (./test.sh --tsan) and AddressSanitizer this is where a worker still
// touching a route its owner freed would show.
TEST(TThreadDetallado, CancelThenDeletingTheRouteIsClean) {
  TThreadDetallado t(nullptr);
  // Cancelled in the middle of a long detailing.
  TRuta* r = Ruta_OnRoad(400);
  t.Detalla_Ruta(r);
  ASSERT_TRUE(Espera([&] { return Siguiente(*r) > 0; }));
  auto t0 = std::chrono::steady_clock::now();
  t.Cancel();
  EXPECT_FALSE(t.Ocupado());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  const int hasta = r->GetRutaOnRoad()->siguiente_tramo;
  EXPECT_LT(hasta, 399);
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
  EXPECT_EQ(s->GetRutaOnRoad()->siguiente_tramo, 3);
  delete s;
}

// A cancel that gives up while the worker still holds the route would let its owner free it
// under the worker: the wait goes on past its ten seconds (shortened here to about 0.1 s)
// until the worker lets go.
TEST(TThreadDetallado, CancelOutwaitsAWorkerStuckOnTheRoute) {
  TThreadDetallado::SetDuerme([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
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
  EXPECT_EQ(r->GetRutaOnRoad()->siguiente_tramo, 0);  // cancelled before any leg
  delete r;
}

TEST(TThreadDetallado, DestroyedWhileBusyLetsTheRouteGo) {
  ConRedes con;
  TRuta* r = Ruta_OnRoad(8);
  redes_prueba.Entra();
  {
    TThreadDetallado t(nullptr);
    t.Detalla_Ruta(r);
    EXPECT_TRUE(t.Ocupado());
  }
  redes_prueba.Sale();
  EXPECT_EQ(r->GetRutaOnRoad()->siguiente_tramo, 0);
  delete r;
}
