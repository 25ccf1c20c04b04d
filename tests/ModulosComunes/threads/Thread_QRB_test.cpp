#include "ModulosComunes/threads/Thread_QRB.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cerrno>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "support/TestSupport.h"

namespace {

// A worker whose body is a function; it waits for its thread in its own destructor.
class THiloPrueba : public TThreadQRB {
 public:
  explicit THiloPrueba(std::function<void()> cuerpo, const char* nombre = "prueba")
      : TThreadQRB(nombre), cuerpo(std::move(cuerpo)) {}
  ~THiloPrueba() override { Espera(); }
  int Run() override {
    cuerpo();
    return 0;
  }
  using TThreadQRB::Espera;

 private:
  std::function<void()> cuerpo;
};

// Waits for a flag another thread sets; a fault shows as a failure at the deadline, not a hang.
bool EsperaBandera(const std::atomic<bool>& b) {
  return varno_test::Espera_Hasta([&] { return b.load(); }, 120, 1);
}

TEST(TThreadQRB, RunsOnItsOwnThreadAndKnowsTheMainOne) {
  EXPECT_TRUE(TThreadQRB::InMainThreadNow());
  std::atomic<bool> enPrincipal{true};
  pthread_t visto{};
  {
    THiloPrueba h([&] {
      enPrincipal = TThreadQRB::InMainThreadNow();
      visto = pthread_self();
    });
    EXPECT_STREQ(h.Nombre().c_str(), "prueba");
    ASSERT_TRUE(h.Start());
    EXPECT_FALSE(h.Start());  // once only
  }
  EXPECT_FALSE(enPrincipal);
  EXPECT_FALSE(pthread_equal(visto, pthread_self()));

  // Execute runs the body here; another thread can be made the main one.
  THiloPrueba aqui([&] { visto = pthread_self(); });
  aqui.Execute();
  EXPECT_TRUE(pthread_equal(visto, pthread_self()));

  THiloPrueba cambia([&] {
    TThreadQRB::SetThisAsMainThread();
    enPrincipal = TThreadQRB::InMainThreadNow();
  });
  cambia.Start();
  cambia.Espera();
  EXPECT_TRUE(enPrincipal);
  EXPECT_FALSE(TThreadQRB::InMainThreadNow());
  TThreadQRB::SetThisAsMainThread();
  EXPECT_TRUE(TThreadQRB::InMainThreadNow());
}

TEST(TThreadQRB, DestructionJoinsAndKillOnlyProbes) {
  std::atomic<bool> acabado{false};
  {
    THiloPrueba h([&] {
      Sleep(30);
      acabado = true;
    });
    h.Start();
  }
  EXPECT_TRUE(acabado);

  TEventQRB sigue;
  std::atomic<bool> salir{false};
  THiloPrueba h([&] {
    while (!salir) sigue.WaitForSingleObject(0);
  });
  EXPECT_FALSE(h.Kill());  // not started
  h.Start();
  EXPECT_TRUE(h.Kill());
  EXPECT_TRUE(h.Kill());  // asking stops nothing
  salir = true;
  sigue.SetEvent();
  h.Espera();
  EXPECT_FALSE(h.Kill());

  THiloPrueba nunca([] {});  // never started: its destruction returns at once
}

TEST(TThreadQRB, PriorityBelowNormalStartsAndRunsNicer) {
  errno = 0;
  int base = getpriority(PRIO_PROCESS, (id_t)gettid());
  for (int p : {TThreadQRB::tpLowest, TThreadQRB::tpBelowNormal, TThreadQRB::tpHighest}) {
    int nice = -100;
    THiloPrueba h([&] { nice = getpriority(PRIO_PROCESS, (id_t)gettid()); });
    h.SetPriority(p);
    h.SetPriority_s(0);
    ASSERT_TRUE(h.Start()) << p;
    h.Espera();
    EXPECT_EQ(nice, base + 2 > 19 ? 19 : base + 2) << p;
  }
  int nice = -100;
  THiloPrueba normal([&] { nice = getpriority(PRIO_PROCESS, (id_t)gettid()); });
  normal.Start();
  normal.Espera();
  EXPECT_EQ(nice, base);
}

TEST(TCriticalSectionQRB, RecursiveEntriesLeaveItFree) {
  TCriticalSectionQRB cs;
  cs.Entra();
  EXPECT_TRUE(cs.TryEntra());
  cs.Sale();
  cs.Sale();
  std::atomic<bool> dentro{false};
  THiloPrueba h([&] {
    cs.Entra();
    dentro = true;
    cs.Sale();
  });
  h.Start();
  EXPECT_TRUE(EsperaBandera(dentro));
}

TEST(TCriticalSectionQRB, ExcludesOtherThreads) {
  TCriticalSectionQRB2 cs;
  long contador = 0;  // guarded by cs only: ThreadSanitizer sees any gap
  std::vector<std::unique_ptr<THiloPrueba>> hilos;
  for (int i = 0; i < 4; i++) {
    hilos.emplace_back(new THiloPrueba([&] {
      for (int k = 0; k < 5000; k++) {
        TCriticalSectionQRBEntra g(cs);
        TCriticalSectionQRBEntra otra(&cs, false);  // nested entry by the same thread
        otra.TryEntra();
        contador++;
      }
    }));
    hilos.back()->Start();
  }
  hilos.clear();
  EXPECT_EQ(contador, 4 * 5000);
}

TEST(TCriticalSectionQRBEntra, SaleDetachesTheGuard) {
  TCriticalSectionQRB cs;
  std::atomic<bool> dentro{false};
  cs.Entra();  // held by this thread once more than the guard
  {
    TCriticalSectionQRBEntra g(cs);
    g.Sale();
    g.Sale();   // detached: nothing
    g.Entra();  // detached: nothing
  }  // the destructor must not leave again
  THiloPrueba h([&] {
    TCriticalSectionQRBEntra g(cs);
    dentro = true;
  });
  h.Start();
  Sleep(50);
  EXPECT_FALSE(dentro) << "the section was left more often than entered";
  cs.Sale();
  EXPECT_TRUE(EsperaBandera(dentro));
}

TEST(TEventQRB, WaitIgnoresTimeOutAndWakesOnSignal) {
  TEventQRB ev;
  std::atomic<bool> despierto{false};
  THiloPrueba h([&] {
    ev.WaitForSingleObject(100);
    despierto = true;
  });
  h.Start();
  Sleep(200);
  EXPECT_FALSE(despierto);
  ev.SetEvent();
  EXPECT_TRUE(EsperaBandera(despierto));

  // A signal given before the wait is not lost; ResetEvent forgets it.
  ev.SetEvent();
  EXPECT_EQ(ev.WaitForSingleObject(0), 0);
  ev.SetEvent();
  ev.ResetEvent();
  despierto = false;
  THiloPrueba h2([&] {
    ev.WaitForSingleObject(0);
    despierto = true;
  });
  h2.Start();
  Sleep(50);
  EXPECT_FALSE(despierto);
  ev.SetEvent();
  h2.Espera();
  EXPECT_TRUE(despierto);
}

TEST(TEventQRB, QueueHandOffBetweenThreads) {
  // The pattern of the system's workers: a queue under a lock, an event to wake the consumer,
  // the condition tested before waiting and after waking.
  TCriticalSectionQRB cs;
  TEventQRB ev;
  std::deque<int> cola;
  bool fin = false;
  long suma = 0;
  THiloPrueba consumidor([&] {
    for (;;) {
      bool acabar = false;
      {
        TCriticalSectionQRBEntra g(cs);
        while (!cola.empty()) {
          suma += cola.front();
          cola.pop_front();
        }
        acabar = fin;
      }
      if (acabar) return;
      ev.WaitForSingleObject(1000);
    }
  });
  consumidor.Start();
  for (int i = 1; i <= 2000; i++) {
    {
      TCriticalSectionQRBEntra g(cs);
      cola.push_back(i);
    }
    ev.SetEvent();
  }
  {
    TCriticalSectionQRBEntra g(cs);
    fin = true;
  }
  ev.SetEvent();
  consumidor.Espera();
  EXPECT_EQ(suma, 2000L * 2001 / 2);
}

TEST(GetTickCount, StartsBelowASecondAndFollowsSleep) {
  // The first call of a fresh process (the threadsafe style runs the test anew).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(GetTickCount() < 1000u ? 0 : 1), ::testing::ExitedWithCode(0), "");

  uint32_t t0 = GetTickCount();
  Sleep(30);
  uint32_t t1 = GetTickCount_c();
  EXPECT_GE(t1 - t0, 30u);
}

}  // namespace
