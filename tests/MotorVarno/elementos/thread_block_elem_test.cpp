// The per-element reader/writer lock: own locks never block, writers exclude everyone,
// the table grows, and a stuck holder brings one warning while the waiter keeps waiting.
#include "MotorVarno/elementos/thread_block_elem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {
class Elem : public TElementoGPS {
 public:
  explicit Elem(int tipo = 7) : TElementoGPS(tipo, nullptr) {}
};

void Pausa() { std::this_thread::sleep_for(std::chrono::microseconds(200)); }

// A clock that only moves when a waiter sleeps, so ten seconds pass in a few real ones.
std::atomic<uint64_t> reloj_falso{0};
uint64_t AhoraFalso() { return reloj_falso.load(); }
void DuermeFalso(int ms) {
  reloj_falso += (uint64_t)ms;
  Pausa();
}
}  // namespace

TEST(TThreadBlockElem, OwnLocksNestAndTableEmpties) {
  Elem e;
  {
    TThreadBlockElem r(e, false, "test");
    TThreadBlockElem w(e, true, "test");  // own read lock: no wait
    TThreadBlockElem r2(&e, false, "test");
    EXPECT_EQ(e.bloqueos_escritura, 1);
    EXPECT_EQ(e.bloqueos_lectura, 2);
    EXPECT_EQ(TListBlockedElems::GetElemThreadId(&e), IdThreadBloqueos());
  }
  EXPECT_EQ(e.bloqueos_escritura, 0);
  EXPECT_EQ(e.bloqueos_lectura, 0);
  EXPECT_EQ(TListBlockedElems::GetElemThreadId(&e), 0u);
  EXPECT_EQ(TListBlockedElems::GetElemThreadId(nullptr), 0u);
  EXPECT_EQ(TListBlockedElems::Count(), 0);
  { TThreadBlockElem nada(nullptr, true, "test"); }
  EXPECT_EQ(TListBlockedElems::Count(), 0);
}

TEST(TThreadBlockElem, ReadersShareAndTableGrowsPastHundred) {
  std::vector<Elem> elems(150);
  std::vector<std::unique_ptr<TThreadBlockElem>> mios;
  for (auto& e : elems) mios.emplace_back(new TThreadBlockElem(e, false, "test"));
  EXPECT_EQ(TListBlockedElems::Count(), 150);
  // Another thread reads the last one at once, and its entry frees cleanly.
  std::thread otro([&] {
    TThreadBlockElem r(elems[149], false, "test");
    EXPECT_EQ(elems[149].bloqueos_lectura, 2);
  });
  otro.join();
  EXPECT_EQ(TListBlockedElems::Count(), 150);
  mios.clear();
  EXPECT_EQ(TListBlockedElems::Count(), 0);
}

// Eight threads, four elements, random read and write locks (writers sometimes reading again
// inside their own write lock): writers are alone and no increment is lost.
TEST(TThreadBlockElem, WritersExcludeEveryoneUnderStress) {
  const int kHilos = 8, kVueltas = 3000;
  Elem elems[4];
  long contador[4] = {0, 0, 0, 0};
  std::atomic<int> dentro_escritores[4] = {}, dentro_lectores[4] = {};
  std::atomic<long> escrituras[4] = {};
  std::atomic<int> fallos{0};
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; h++) {
    hilos.emplace_back([&, h] {
      std::mt19937 rnd(1234 + h);
      for (int v = 0; v < kVueltas; v++) {
        int i = rnd() % 4;
        if (rnd() % 3 == 0) {
          TThreadBlockElem w(elems[i], true, "test");
          if (dentro_escritores[i].fetch_add(1) != 0 || dentro_lectores[i].load() != 0) fallos++;
          long antes = contador[i];
          if (rnd() % 4 == 0) {
            TThreadBlockElem r(elems[i], false, "test");
            if (contador[i] != antes) fallos++;
          }
          contador[i] = antes + 1;
          escrituras[i]++;
          dentro_escritores[i]--;
        } else {
          TThreadBlockElem r(elems[i], false, "test");
          dentro_lectores[i]++;
          if (dentro_escritores[i].load() != 0) fallos++;
          long a = contador[i];
          std::this_thread::yield();
          if (contador[i] != a) fallos++;
          dentro_lectores[i]--;
        }
      }
    });
  }
  for (auto& t : hilos) t.join();
  EXPECT_EQ(fallos.load(), 0);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(contador[i], escrituras[i].load());
    EXPECT_EQ(elems[i].bloqueos_escritura, 0);
    EXPECT_EQ(elems[i].bloqueos_lectura, 0);
  }
  EXPECT_EQ(TListBlockedElems::Count(), 0);
}

// A writer that never lets go: the waiter warns once after ten seconds, keeps waiting without
// clearing the holder's count, and enters only after the release.
TEST(TThreadBlockElem, StuckWriterWarnsOnceAndWaitsForRelease) {
  struct Caso {
    bool escritura;
    int codigo;
    const char* texto;
  };
  const Caso casos[] = {
      {true, 13001, "Block error W in TThreadBlockElem nblw=1 nblr=0 typ=7"},
      {false, 13002, "Block R error in TThreadBlockElem nblw=1 nblr=0\r\n typ=7"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    Elem e;
    reloj_falso = 0;
    TThreadBlockElem::SetReloj(AhoraFalso, DuermeFalso);
    std::atomic<bool> tomado{false}, suelta{false}, entro{false};
    std::thread holder([&] {
      TThreadBlockElem w(e, true, "test");
      tomado = true;
      while (!suelta) Pausa();
    });
    while (!tomado) Pausa();
    int antes = Numero_Avisos_Varnoxis();
    std::thread waiter([&] {
      TThreadBlockElem l(e, c.escritura, "test");
      entro = true;
    });
    // Well past the warning, in fake time.
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (reloj_falso < 25000 && std::chrono::steady_clock::now() < limite) Pausa();
    EXPECT_GE(reloj_falso.load(), 25000u);
    EXPECT_FALSE(entro);
    EXPECT_EQ(Numero_Avisos_Varnoxis() - antes, 1);
    EXPECT_EQ(Ultimo_Aviso_Codigo(), c.codigo);
    EXPECT_STREQ(Ultimo_Aviso_Texto().c_str(), c.texto);
    suelta = true;
    holder.join();
    waiter.join();
    EXPECT_TRUE(entro);
    EXPECT_EQ(Numero_Avisos_Varnoxis() - antes, 1);
    EXPECT_EQ(e.bloqueos_escritura, 0);
    EXPECT_EQ(e.bloqueos_lectura, 0);
    TThreadBlockElem::SetReloj(nullptr, nullptr);
  }
}

TEST(TThreadBlockElem, TryLockNeverWaitsAndTakesOnlyWhenFree) {
  Elem e;
  {
    // Free, or held by this thread only: taken.
    TThreadBlockElem libre(e, false, "test", TThreadBlockElem::SinEspera());
    EXPECT_TRUE(libre.Tomado());
    TThreadBlockElem propio(e, true, "test", TThreadBlockElem::SinEspera());
    EXPECT_TRUE(propio.Tomado());
    EXPECT_EQ(e.bloqueos_lectura, 1);
    EXPECT_EQ(e.bloqueos_escritura, 1);
  }
  std::atomic<int> fase{0};
  std::thread escritor([&] {
    TThreadBlockElem w(e, true, "test");
    fase = 1;
    while (fase.load() != 2) Pausa();
  });
  while (fase.load() != 1) Pausa();
  {
    // Another thread's writer keeps a reader out at once, and nothing is left in the table.
    TThreadBlockElem r(e, false, "test", TThreadBlockElem::SinEspera());
    EXPECT_FALSE(r.Tomado());
    EXPECT_EQ(e.bloqueos_lectura, 0);
  }
  fase = 2;
  escritor.join();
  std::thread lector([&] {
    TThreadBlockElem r(e, false, "test");
    fase = 3;
    while (fase.load() != 4) Pausa();
  });
  while (fase.load() != 3) Pausa();
  {
    // Readers share; a writer is kept out by another thread's reader.
    TThreadBlockElem r(e, false, "test", TThreadBlockElem::SinEspera());
    EXPECT_TRUE(r.Tomado());
    TThreadBlockElem w(e, true, "test", TThreadBlockElem::SinEspera());
    EXPECT_FALSE(w.Tomado());
  }
  fase = 4;
  lector.join();
  EXPECT_EQ(e.bloqueos_lectura, 0);
  EXPECT_EQ(e.bloqueos_escritura, 0);
  EXPECT_EQ(TListBlockedElems::Count(), 0);
}

// A thread that takes the element again as soon as it lets it go leaves a waiting writer its
// turn; one that already holds a lock keeps taking what it needs without waiting in line, so
// a writer in line behind its nested lock never closes a cycle.
TEST(TThreadBlockElem, AWaitingWriterGetsItsTurnFromAThreadThatRetakesAtOnce) {
  Elem e, otro;
  std::atomic<bool> dentro{false}, fin{false};
  std::atomic<int> vueltas{0};
  std::thread ocupado([&] {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!dentro && std::chrono::steady_clock::now() < limite) {
      TThreadBlockElem w(e, true, "test");
      vueltas++;
      const auto t = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
      while (std::chrono::steady_clock::now() < t) {
      }
    }
    fin = true;
  });
  while (vueltas < 10) std::this_thread::yield();
  {
    TThreadBlockElem w(e, true, "test");
    dentro = !fin;
  }
  ocupado.join();
  EXPECT_TRUE(dentro) << "the writer waited the whole 20 s";

  // The holder of a read lock on `otro` takes it again for writing while a writer waits in
  // line for it: no wait, no cycle.
  auto r = std::make_unique<TThreadBlockElem>(otro, false, "test");
  std::thread espera([&] { TThreadBlockElem w(otro, true, "test"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  { TThreadBlockElem w(otro, true, "test"); }
  r.reset();
  espera.join();
  EXPECT_EQ(TListBlockedElems::Count(), 0);
}

// A painting loop takes its read lock without waiting, frame after frame: holding nothing else,
// it gives way to a writer waiting in line (else the writer would wait for good), while a thread
// that already holds a lock still takes what it needs.
TEST(TThreadBlockElem, ATryLockGivesWayToAWaitingWriter) {
  Elem e;
  std::atomic<int> fase{0};
  std::thread lector([&] {
    TThreadBlockElem r(e, false, "test");
    fase = 1;
    while (fase.load() != 2) Pausa();
  });
  while (fase.load() != 1) Pausa();
  std::atomic<bool> escrito{false};
  std::thread escritor([&] {
    TThreadBlockElem w(e, true, "test");
    escrito = true;
  });
  // Readers share until the writer is in line; from then on the try-lock is refused.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool cedido = false;
  while (!cedido && std::chrono::steady_clock::now() < limite) {
    TThreadBlockElem r(e, false, "test", TThreadBlockElem::SinEspera());
    cedido = !r.Tomado();
  }
  EXPECT_TRUE(cedido) << "the try-lock kept taking the element ahead of the waiting writer";
  {
    // Holding a lock already, a thread takes another without waiting in line.
    Elem otro;
    TThreadBlockElem propio(otro, false, "test");
    TThreadBlockElem r(e, false, "test", TThreadBlockElem::SinEspera());
    EXPECT_TRUE(r.Tomado());
  }
  fase = 2;
  lector.join();
  escritor.join();
  EXPECT_TRUE(escrito);
  TThreadBlockElem r(e, false, "test", TThreadBlockElem::SinEspera());
  EXPECT_TRUE(r.Tomado()) << "free again once the writer is done";
}
