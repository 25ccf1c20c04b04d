// The moving map's routing thread over a map set whose road network the test supplies: a
// network that answers at once, or one whose search runs until the test lets it go (and
// honours a cancel or not), to catch the hand-overs between the two threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/routing/geocode.h"
#include "../mapas/red_prueba.h"
#include "support/TestSupport.h"

using namespace red_prueba;

namespace {

// A search that runs until suelta is set, or until it is cancelled when it heeds cancels.
struct RedLenta : RedPrueba {
  std::atomic<bool> suelta{false};
  std::atomic<bool> dentro{false};
  std::atomic<int> busquedas{0};
  bool atiende_cancel = true;
  explicit RedLenta(std::vector<TPuntoCoord> n) : RedPrueba(std::move(n)) {}
  bool Calcula_Camino(TDadesCamiCurt& d, double tolerancia, TRutaRouting* corredor, int a, bool b,
                      TRedMapaRedes& redes) override {
    dentro.store(true);
    busquedas++;
    while (!suelta.load() && !(atiende_cancel && d.monitor && d.monitor->HayStop()))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    dentro.store(false);
    // What a search does at its end: it writes the route it was given.
    return RedPrueba::Calcula_Camino(d, tolerancia, corredor, a, b, redes);
  }
};

template <class F>
bool Espera_Hasta(F condicion) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condicion()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct Log {
  varno_test::TempDir dir;
  std::string nombre = dir.file("main.log");
  TRegistra log{nombre.c_str(), true, true};
  TRegistra* antes = TRegistra::Comun();
  Log() { TRegistra::SetComun(&log); }
  ~Log() { TRegistra::SetComun(antes); }
  int Cuenta(const std::string& texto) const {
    const std::string t = varno_test::ReadFile(nombre);
    int n = 0;
    for (size_t p = t.find(texto); p != std::string::npos; p = t.find(texto, p + 1)) n++;
    return n;
  }
};

struct ThreadRouting : ::testing::Test {
  EnlacesRutas enlaces;
  Log log;
  TCjtoCharts set{nullptr};
  RedLenta* red = new RedLenta({P(0.5, 40.5), P(0.5, 40.502), P(0.501, 40.5)});
  TRuta ruta{nullptr};

  void SetUp() override {
    charts_prueba::Anyade(set, new MapaRed("/m/a.mpvf", 10, red));
    ruta.Anyade_coord(P(0.5, 40.5), "salida");
    ruta.Anyade_coord(P(0.5, 40.502), "destino");
    ruta[1].simbolo = 1700;
    ruta.color = 0x123456;
  }
  void TearDown() override { TThreadRouting::SetDuerme(nullptr); }
};

void Corto(int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

TEST_F(ThreadRouting, RefusalsAreCountedAndLoggedEveryTenFromTwenty) {
  TThreadRouting t(nullptr, &set);
  TRuta sola(nullptr);
  sola.Anyade_coord(P(0.5, 40.5), "solo");
  for (int i = 0; i < 30; i++) t.Recalcula_Ruta(&sola, P(0.5, 40.5), 0);
  EXPECT_EQ(t.Rechazos(), 30);
  EXPECT_EQ(log.Cuenta("skip ThreadRouting "), 2);
  EXPECT_FALSE(t.Iniciado()) << "a refused request starts nothing";
  // An accepted request starts the count again.
  red->suelta = true;
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  EXPECT_EQ(t.Rechazos(), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return t.Actu_Ruta() != nullptr; }));
}

TEST_F(ThreadRouting, TheResultIsTheSameRouteObjectWithTheNewPathAndItsOwnColour) {
  TThreadRouting t(nullptr, &set);
  EXPECT_EQ(t.Actu_Ruta(), nullptr) << "nothing waits yet";
  red->suelta = true;
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 1.5f);
  TRuta* r = nullptr;
  ASSERT_TRUE(Espera_Hasta([&] { return (r = t.Actu_Ruta()) != nullptr; }));
  EXPECT_EQ(r, &ruta);
  EXPECT_EQ(ruta.color, 0x123456u);
  ASSERT_EQ(ruta.Numero(), 2);
  // From the position given to the route's last waypoint, whose symbol the search carried.
  EXPECT_EQ(ruta[0].posicion, P(0.501, 40.5));
  EXPECT_EQ(ruta[1].posicion, P(0.5, 40.502));
  EXPECT_NE(ruta.GetRutaOnRoad(), nullptr);
  ASSERT_EQ(red->llamadas.size(), 1u);
  EXPECT_EQ(red->llamadas[0].codigo_fin, 1700);
  EXPECT_EQ(t.Actu_Ruta(), nullptr) << "taken once";
  EXPECT_EQ(log.Cuenta("Start ThreadRouting Recalc (event)"), 1);
}

TEST_F(ThreadRouting, CancelWhileIdleKeepsTheWaitingResult) {
  TThreadRouting t(nullptr, &set);
  red->suelta = true;
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] {
    DString s;
    t.GetStringState(s);
    return std::string(s.c_str()).find("rutalista") != std::string::npos;
  }));
  // Waiting, it refuses another request.
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  EXPECT_EQ(t.Rechazos(), 1);
  t.Cancel();
  EXPECT_EQ(t.Actu_Ruta(), &ruta);
}

TEST_F(ThreadRouting, AResultForARouteThatWentIsDroppedAndTheSlotFreed) {
  TThreadRouting t(nullptr, &set);
  struct Caso {
    bool durante_el_trabajo;  // forgotten while the search runs, or once its result waits
  };
  for (const Caso c : {Caso{false}, Caso{true}}) {
    SCOPED_TRACE(c.durante_el_trabajo);
    red->suelta = !c.durante_el_trabajo;
    t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
    if (c.durante_el_trabajo) {
      ASSERT_TRUE(Espera_Hasta([&] { return red->dentro.load(); }));
      t.Olvida_Ruta();
      red->suelta = true;
    } else {
      ASSERT_TRUE(Espera_Hasta([&] { return !t.Ocupado(); }));
      t.Olvida_Ruta();
    }
    ASSERT_TRUE(Espera_Hasta([&] { return !t.Ocupado(); }));
    EXPECT_EQ(t.Actu_Ruta(), nullptr);
    EXPECT_EQ(ruta[0].posicion, P(0.5, 40.5)) << "nothing handed over";
  }
  // Free again: the next request is taken and handed over.
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  EXPECT_EQ(t.Rechazos(), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return t.Actu_Ruta() != nullptr; }));
}

TEST_F(ThreadRouting, ACancelledSearchLeavesNoResultAndTheNextRequestRuns) {
  TThreadRouting t(nullptr, &set);
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return red->dentro.load(); }));
  t.Cancel();
  EXPECT_FALSE(t.Calculando());
  EXPECT_EQ(t.Actu_Ruta(), nullptr);
  EXPECT_EQ(ruta[0].posicion, P(0.5, 40.5)) << "the navigation route is untouched";
  EXPECT_EQ(log.Cuenta("Fatal: Blocked"), 0);
  red->suelta = true;
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return t.Actu_Ruta() != nullptr; }));
  EXPECT_EQ(ruta[0].posicion, P(0.501, 40.5));
}

TEST_F(ThreadRouting, ASearchThatIgnoresTheCancelIsAbandonedAndItsResultDiscarded) {
  TThreadRouting::SetDuerme(Corto);
  red->atiende_cancel = false;
  TThreadRouting t(nullptr, &set);
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return red->dentro.load(); }));
  t.Cancel();
  EXPECT_EQ(log.Cuenta("Fatal: Blocked in TThreadRouting::Cancel"), 1);
  // The search still fills the route it was given, which only the worker may free.
  red->suelta = true;
  ASSERT_TRUE(Espera_Hasta([&] { return !t.Calculando() && !red->dentro.load(); }));
  EXPECT_EQ(t.Actu_Ruta(), nullptr);
  EXPECT_EQ(ruta[0].posicion, P(0.5, 40.5));
  // The slot is free again.
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return t.Actu_Ruta() != nullptr; }));
}

TEST_F(ThreadRouting, AnItineraryRequestDuringAJobIsRefusedAndCounted) {
  TThreadRouting t(nullptr, &set);
  t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return red->dentro.load(); }));
  TListaGeoCodes lista;
  TGeoCode* g = new TGeoCode();
  g->posicion = P(0.5, 40.502);
  lista.paradas.Anyade(*g);
  t.Calcula_Itinerario(&lista, P(0.5, 40.5), 0);
  EXPECT_EQ(t.Rechazos(), 1);
  EXPECT_EQ(log.Cuenta("Calcula_Itinerario"), 0);
  red->suelta = true;
  ASSERT_TRUE(Espera_Hasta([&] { return t.Actu_Ruta() != nullptr; }));
  EXPECT_EQ(red->busquedas.load(), 1);
  // Idle, the itinerary runs.
  t.Calcula_Itinerario(&lista, P(0.5, 40.5), 0);
  ASSERT_TRUE(Espera_Hasta([&] { return log.Cuenta("Thread End ThreadRouting Calcula_Itinerario") == 1; }));
  // The log is a file: the worker's last write to the list is ordered before the flag it
  // clears, not before what a file read sees.
  ASSERT_TRUE(Espera_Hasta([&] { return !t.Calculando(); }));
  EXPECT_EQ(red->busquedas.load(), 2);
}

TEST_F(ThreadRouting, DestructionDuringAJobWaitsForTheWorkerAndFreesItsRoute) {
  struct Caso {
    bool atiende_cancel;
  };
  for (const Caso c : {Caso{true}, Caso{false}}) {
    SCOPED_TRACE(c.atiende_cancel);
    red->suelta = false;
    red->atiende_cancel = c.atiende_cancel;
    TThreadRouting::SetDuerme(Corto);
    std::thread suelta;
    {
      TThreadRouting t(nullptr, &set);
      t.Recalcula_Ruta(&ruta, P(0.501, 40.5), 0);
      ASSERT_TRUE(Espera_Hasta([&] { return red->dentro.load(); }));
      if (!c.atiende_cancel)
        suelta = std::thread([this] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          red->suelta = true;
        });
    }
    EXPECT_FALSE(red->dentro.load()) << "the search ended before the thread object went";
    if (suelta.joinable()) suelta.join();
  }
  // Never started: nothing to wait for.
  TThreadRouting nunca(nullptr, &set);
}

}  // namespace
