// Protocol messages may be handled after the call that posted them, on another thread: their
// texts are copies the receiver owns, and their values hold a pointer whole.
#include "Protocolos_GPS/evento_gps.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "tests/MotorVarno/elementos/diccionario_prueba.h"

namespace {

struct Mensaje {
  unsigned n;
  uintptr_t a, b;
};

// A sink that only queues, as a window posting to its event loop does.
class ColaPrueba : public TEventoGPS {
 public:
  void Post_Message(unsigned n, uintptr_t a, uintptr_t b) override { cola.push_back({n, a, b}); }
  void Post_MessageNew(unsigned n, uintptr_t a, uintptr_t b) override { cola.push_back({n, a, b}); }
  ~ColaPrueba() override {
    for (const Mensaje& m : cola) Libera_Mensaje(m.n, m.a, m.b);
  }
  std::string Texto(size_t i) const {
    const DString* t = Texto_Mensaje(cola[i].n, cola[i].a, cola[i].b);
    return t ? t->c_str() : "(none)";
  }
  std::vector<Mensaje> cola;
};

TEST(EventoGPS, QueuedMessagesOwnTheirTexts) {
  ColaPrueba sink;
  TEventoGPSMonitor m(&sink, nullptr);
  {
    // Texts that die, or change, right after the call.
    DString t("link lost");
    m.Mensaje_Error(t.c_str());
    t = "reading waypoints";
    m.Mensaje_Usuario(t.c_str());
    m.Mensaje_Fin(true, std::string("done").c_str());
    m.PostSetErrMessage("failed");
    m.PostInitOkVersion("eTrex 10 v2.30");
    t = "overwritten";
  }
  m.Start(12);
  m.Progress2(3, 4);
  const struct {
    unsigned n;
    const char* texto;
  } esperado[] = {{5665, "link lost"}, {5673, "reading waypoints"}, {5662, "done"}, {5661, "failed"},
                  {5660, "eTrex 10 v2.30"}, {5663, "(none)"}, {5664, "(none)"}};
  ASSERT_EQ(sink.cola.size(), 7u);
  for (size_t i = 0; i < 7; i++) {
    EXPECT_EQ(sink.cola[i].n, esperado[i].n);
    EXPECT_EQ(sink.Texto(i), esperado[i].texto) << i;
  }
  EXPECT_EQ(sink.cola[2].a, 1u);  // the ok flag
  EXPECT_EQ(sink.cola[5].a, 12u);
  EXPECT_EQ(sink.cola[6].a, 3u);
  EXPECT_EQ(sink.cola[6].b, 4u);
  EXPECT_STREQ(m.texto_final.c_str(), "failed");

  // Handed to another thread after the caller is gone, the text is still whole.
  std::string leido;
  std::thread([&] { leido = sink.Texto(0); }).join();
  EXPECT_EQ(leido, "link lost");
}

TEST(EventoGPS, MonitorStepsAndStatusText) {
  DiccionarioPrueba dic;
  TMonitorProc mon;
  TEventoGPSMonitor m(nullptr, &mon);  // no sink: nothing posted, the monitor still follows
  m.Mensaje_Usuario("Connecting");
  EXPECT_STREQ(mon.str_paso.Texto().c_str(), "Connecting");
  mon.Start(0);
  mon.npasos = 0;
  m.Progress2(1, 5);
  EXPECT_EQ(mon.pos.load(), 5);
  EXPECT_STREQ(mon.str_paso.Texto().c_str(), "Paquete 5 ");
  m.Progress2(1, -1);
  EXPECT_EQ(mon.pos.load(), 6);
  m.Start(10);
  m.Progress2(0, 3);
  EXPECT_STREQ(mon.str_paso.Texto().c_str(), "Packet 3 of 10");

  EXPECT_FALSE(m.Cancelado());
  mon.Cancelar();
  EXPECT_TRUE(m.Cancelado());
  TEventoGPSMonitor sin_monitor;
  sin_monitor.cancelado = true;
  EXPECT_TRUE(sin_monitor.Cancelado());
}

}  // namespace
