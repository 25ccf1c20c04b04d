// Work a worker hands to the main thread: it runs there, in order, while the worker waits;
// a worker's message box is one such request.
#include "MotorVarno/programa/hilo_principal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/programa/procesos_lentos.h"

namespace {

struct Peticion {
  int n;
  std::vector<int>* orden;
  bool en_principal = false;
};

void Anota(void* d) {
  auto* p = static_cast<Peticion*>(d);
  p->en_principal = TThreadQRB::InMainThreadNow();
  p->orden->push_back(p->n);
}

std::atomic<int> despertares{0};

// Serves the queue on the main thread until the flag is set.
void Atiende_Hasta(const std::atomic<bool>& fin) {
  while (!fin.load()) {
    Atiende_Hilo_Principal();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

TEST(HiloPrincipal, WorkersRequestsRunOnTheMainThreadInOrderWhileTheyWait) {
  std::vector<int> orden;
  Peticion aqui{0, &orden};
  EXPECT_TRUE(Ejecuta_En_Hilo_Principal(Anota, &aqui));  // the main thread runs it at once
  EXPECT_TRUE(aqui.en_principal);

  Enlaza_Despierta_Hilo_Principal([] { despertares++; });
  Peticion a{1, &orden}, b{2, &orden};
  std::atomic<bool> fin{false};
  std::vector<int> visto_tras;  // what the worker saw right after each request returned
  std::thread hilo([&] {
    Ejecuta_En_Hilo_Principal(Anota, &a);
    visto_tras.push_back((int)orden.size());
    Ejecuta_En_Hilo_Principal(Anota, &b);
    visto_tras.push_back((int)orden.size());
    Atiende_Hilo_Principal();  // elsewhere it does nothing
    fin = true;
  });
  Atiende_Hasta(fin);
  hilo.join();
  Enlaza_Despierta_Hilo_Principal(nullptr);
  EXPECT_EQ(orden, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(a.en_principal && b.en_principal);
  EXPECT_EQ(visto_tras, (std::vector<int>{2, 3}));
  EXPECT_EQ(despertares.load(), 2);
}

TEST(HiloPrincipal, AWorkersMessageBoxIsShownOnTheMainThread) {
  static std::atomic<bool> en_principal{false};
  SetCallbackProcesosLentos(
      nullptr,
      [](void*, const char*, const char*, int, int, TCallbackVarno*) {
        en_principal = TThreadQRB::InMainThreadNow();
        return 6;
      },
      nullptr);
  std::atomic<bool> fin{false};
  int respuesta = 0;
  std::thread hilo([&] {
    respuesta = MessageBox_Procesos_Lentos("?", "t", 4);
    fin = true;
  });
  Atiende_Hasta(fin);
  hilo.join();
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EXPECT_EQ(respuesta, 6);
  EXPECT_TRUE(en_principal.load());
}
