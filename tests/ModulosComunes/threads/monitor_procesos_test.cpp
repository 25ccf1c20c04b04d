#include "ModulosComunes/threads/monitor_procesos.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

TEST(TMonitorProc, StepsAndPercent) {
  TMonitorProc m;
  EXPECT_EQ(m.pos.load(), -1);
  EXPECT_EQ(m.npasos.load(), 10);
  EXPECT_EQ(m.Porcentaje(), 0.0f);  // -1 of 10 is answered as 0
  EXPECT_TRUE(m.VersionFuncCancel());
  EXPECT_TRUE(m.t_inicio.Es_NULL());

  m.Start(4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.Incre(1));
  EXPECT_FLOAT_EQ(m.Porcentaje(), 100.0f);
  EXPECT_TRUE(m.Incre(1));
  EXPECT_FLOAT_EQ(m.Porcentaje(), 125.0f);  // no upper bound

  m.SetNpasos(1);
  EXPECT_FLOAT_EQ(m.Porcentaje(), 25.0f);
  m.Start(0);
  EXPECT_EQ(m.Porcentaje(), 0.0f);
  m.Start(-3);
  EXPECT_EQ(m.Porcentaje(), 0.0f);
}

// A display subclass: counts refreshes.
struct MonitorVisible : TMonitorProc {
  int refrescos = 0;
  void Actu() override { ++refrescos; }
};

TEST(TMonitorProc, NestedChildrenAddUpAndHandBackTheirSteps) {
  MonitorVisible padre;
  padre.Start(10);
  {
    TMonitorProcHijo hijo(&padre, 2);
    EXPECT_EQ(padre.hijo, &hijo);
    hijo.Start(50);
    hijo.Incre(25);
    EXPECT_FLOAT_EQ(padre.Porcentaje(), 10.0f);
    {
      // A grandchild standing for 10 of the child's 50 steps, half done.
      TMonitorProcHijo nieto(&hijo, 10);
      nieto.Start(4);
      nieto.Incre(2);
      EXPECT_FLOAT_EQ(hijo.Porcentaje(), 60.0f);
      EXPECT_FLOAT_EQ(padre.Porcentaje(), 12.0f);
      nieto.SetNpasos(3);  // refreshes reach the displayed monitor
      EXPECT_EQ(padre.refrescos, 1);
      // A running child never counts below zero.
      nieto.Reset();
      EXPECT_FLOAT_EQ(hijo.Porcentaje(), 50.0f);
      EXPECT_EQ(nieto.padre, &hijo);  // resetting keeps the child in the chain
    }
    EXPECT_EQ(hijo.pos.load(), 35);
    EXPECT_EQ(hijo.hijo, nullptr);
  }
  EXPECT_EQ(padre.hijo, nullptr);
  EXPECT_EQ(padre.pos.load(), 2);
  EXPECT_FLOAT_EQ(padre.Porcentaje(), 20.0f);

  // A child without parent is a plain monitor.
  TMonitorProcHijo suelto(nullptr, 5);
  suelto.Start(2);
  EXPECT_TRUE(suelto.Incre(1));
  EXPECT_FLOAT_EQ(suelto.Porcentaje(), 50.0f);
}

int llamadas_cancel = 0;
void CuentaCancel(void* datos) {
  ++llamadas_cancel;
  *static_cast<int*>(datos) = 7;
}

TEST(TMonitorProc, CancelReachesChildrenAndStaysWithTheParent) {
  TMonitorProc padre;
  padre.Start(10);
  {
    TMonitorProcHijo hijo(&padre, 5);
    hijo.Start(3);
    int marca = 0;
    hijo.datos_cancel = &marca;
    hijo.func_cancel = CuentaCancel;
    llamadas_cancel = 0;
    padre.Cancelar();
    EXPECT_EQ(llamadas_cancel, 1);
    EXPECT_EQ(marca, 7);
    EXPECT_TRUE(hijo.stop.load());
    EXPECT_FALSE(hijo.Incre(1));
    // The sub-operation restarting its monitor still sees the cancel above it.
    hijo.Start(3);
    EXPECT_FALSE(hijo.stop.load());
    EXPECT_FALSE(hijo.Incre(1));
  }
  // Destroying a child that restarted does not take the cancel away from its parent.
  EXPECT_TRUE(padre.stop.load());
  EXPECT_FALSE(padre.Incre(1));
  // A child made after the cancel starts stopped.
  TMonitorProcHijo tarde(&padre, 1);
  EXPECT_TRUE(tarde.stop.load());

  // A cancelled child hands its stop back to the parent.
  TMonitorProc otro;
  otro.Start(2);
  {
    TMonitorProcHijo hijo(&otro, 1);
    hijo.Cancelar();
    EXPECT_FALSE(otro.stop.load());
  }
  EXPECT_TRUE(otro.stop.load());
  EXPECT_FALSE(otro.Incre(1));
}

TEST(TMonitorProc, TextsOfTheChain) {
  TMonitorProc padre;
  padre.str_proceso = "Opening Files...";
  padre.str_paso = "a.trk";
  EXPECT_STREQ(padre.Texto_Proceso(true).c_str(), "Opening Files...  a.trk");
  TMonitorProcHijo hijo(&padre, 1);
  EXPECT_STREQ(padre.Texto_Proceso(true).c_str(), "Opening Files...  a.trk");  // empty child text
  hijo.str_proceso = "Reading";
  EXPECT_STREQ(padre.Texto_Proceso(true).c_str(), "Opening Files...  a.trk Reading");
  EXPECT_STREQ(padre.Texto_Proceso(false).c_str(), "Opening Files...  a.trk");
  hijo.str_paso = "b.gpx";
  EXPECT_STREQ(padre.Texto_Proceso(true).c_str(), "Opening Files...  a.trk Reading  b.gpx");
  padre.DeleteStr();
  EXPECT_STREQ(padre.Texto_Proceso(true).c_str(), " Reading  b.gpx");
  padre.Reset();
  EXPECT_STREQ(padre.Texto_Proceso(false).c_str(), "");
}

// A worker runs nested steps and changes their texts while the main thread watches and then
// cancels; the worker must notice the cancel from inside its innermost child.
TEST(TMonitorProc, CancelFromAnotherThread) {
  TMonitorProc raiz;
  raiz.Start(1000);
  std::atomic<bool> en_marcha{false};
  std::atomic<long> pasos{0};
  std::thread trabajador([&] {
    // Runs until cancelled (the bound only keeps a broken cancel from hanging the test).
    for (int i = 0; i < 100000; ++i) {
      TMonitorProcHijo hijo(&raiz, 1);
      hijo.Start(100);
      for (int j = 0; j < 100; ++j) {
        TMonitorProcHijo nieto(&hijo, 1);
        // The texts lock themselves: the worker takes no lock of its own, and a text that
        // grows and shrinks moves its buffer while the display copies it.
        nieto.str_paso = (j & 1) ? "x" : "a step text long enough to need a buffer of its own";
        raiz.str_paso = (j & 1) ? "b.gpx" : "a.gpx, the file of this turn, with its whole path";
        nieto.Start(1);
        en_marcha = true;
        ++pasos;
        std::this_thread::yield();
        if (!nieto.Incre(1)) return;
      }
    }
  });
  while (!en_marcha) std::this_thread::yield();
  // The display walks the chain while the worker builds and tears it down.
  float ultimo = 0;
  for (int i = 0; i < 2000; ++i) {
    float p = raiz.Porcentaje();
    EXPECT_GE(p + 0.01f, ultimo);
    ultimo = p;
    raiz.Texto_Proceso(true);
  }
  raiz.Cancelar();
  trabajador.join();
  EXPECT_TRUE(raiz.stop.load());
  EXPECT_LT(pasos.load(), 10000000L);
  EXPECT_EQ(raiz.hijo, nullptr);
}

}  // namespace
