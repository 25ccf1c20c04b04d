// Numbered warnings: the throttle, the ignored and debugged codes, and reports from many
// threads at once.
#include "MotorVarno/avisos/Callback_Warnings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The throttle's clock, moved by the tests.
double segundos = 0;
TTempsUTC Reloj() {
  TTempsUTC t(2026, 1, 1);
  t += TDifTemps(segundos);
  return t;
}

struct Recibido {
  int codigo;
  int nivel;
};
std::vector<Recibido> recibidos;
void Espia(void* ctx, int codigo, const char*, int nivel) {
  EXPECT_EQ(ctx, &recibidos);
  recibidos.push_back({codigo, nivel});
}

class Avisos : public ::testing::Test {
 protected:
  void SetUp() override { Limpia(); }
  void TearDown() override { Limpia(); }
  static void Limpia() {
    TCallbackWarningsVarnoxis& c = CallbackWarningsVarnoxis;
    c.Instala(nullptr, nullptr);
    c.ignorados.Vacia(true);
    c.debugados.Vacia(true);
    c.Reinicia();
    c.reloj = nullptr;
    recibidos.clear();
    segundos = 0;
  }
  static void Instala() {
    CallbackWarningsVarnoxis.reloj = Reloj;
    CallbackWarningsVarnoxis.Instala(Espia, &recibidos);
  }
};

TEST_F(Avisos, ThrottleComparesWithTheLastReportOnly) {
  struct Paso {
    double t;     // seconds on the clock
    int codigo;
    int nivel;
    int llega;    // level the callback gets, -1 when dropped
  };
  struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
  };
  const Caso casos[] = {
      {"level 4 repeat 3 s later dropped, 12 s after the first passes",
       {{0, 7, 4, 1}, {3, 7, 4, -1}, {12, 7, 4, 1}}},
      {"level 1 repeats are never throttled", {{0, 7, 1, 1}, {1, 7, 1, 1}}},
      {"alternating codes are never throttled", {{0, 5, 3, 0}, {0.5, 6, 3, 0}, {0.9, 5, 3, 0}}},
      {"a dropped repeat does not move the time", {{0, 7, 3, 0}, {9, 7, 3, -1}, {10, 7, 3, 0}}},
      {"a plain report sets the last code too", {{0, 7, 1, 1}, {2, 7, 4, -1}}},
      {"levels 0 and 2 pass unchanged", {{0, 8, 0, 0}, {0, 8, 2, 2}, {0, 8, 2, 2}}},
  };
  for (const Caso& caso : casos) {
    Limpia();
    Instala();
    for (const Paso& p : caso.pasos) {
      segundos = p.t;
      recibidos.clear();
      Warning_Varnoxis(p.codigo, "texto", p.nivel);
      if (p.llega < 0) {
        EXPECT_TRUE(recibidos.empty()) << caso.nombre << " at " << p.t;
      } else {
        ASSERT_EQ(recibidos.size(), 1u) << caso.nombre << " at " << p.t;
        EXPECT_EQ(recibidos[0].codigo, p.codigo) << caso.nombre;
        EXPECT_EQ(recibidos[0].nivel, p.llega) << caso.nombre;
      }
    }
  }
}

TEST_F(Avisos, WithoutCallbackWarningsVanishAndLeaveTheThrottleAlone) {
  CallbackWarningsVarnoxis.reloj = Reloj;
  const int antes = Numero_Avisos_Varnoxis();
  Warning_Varnoxis(9, "gone", 4);
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 9);
  EXPECT_STREQ(Ultimo_Aviso_Texto().c_str(), "gone");
  EXPECT_EQ(CallbackWarningsVarnoxis.ultimo_codigo, -1);
  Instala();
  Warning_Varnoxis(9, "now", 4);
  ASSERT_EQ(recibidos.size(), 1u);
  EXPECT_EQ(recibidos[0].nivel, 1);
}

TEST_F(Avisos, IgnoredAndDebuggedCodes) {
  Instala();
  TCallbackWarningsVarnoxis& c = CallbackWarningsVarnoxis;
  c.Ignora(100);
  c.Ignora(100);
  EXPECT_EQ(c.ignorados.Numero(), 1);
  Warning_Varnoxis(100, "ignored", 1);
  EXPECT_TRUE(recibidos.empty());
  Warning_Varnoxis(101, "other", 1);
  EXPECT_EQ(recibidos.size(), 1u);

  // A debugged code gets through even when ignored; Debuga toggles.
  c.Debuga(100);
  Warning_Varnoxis(100, "debugged", 1);
  ASSERT_EQ(recibidos.size(), 2u);
  EXPECT_EQ(recibidos[1].codigo, 100);
  c.Debuga(100);
  EXPECT_EQ(c.debugados.Numero(), 0);
  Warning_Varnoxis(100, "ignored again", 1);
  EXPECT_EQ(recibidos.size(), 2u);
}

// Reports, list changes and the throttle from eight threads at once: no race (the ThreadSanitizer
// build checks it) and no report lost.
std::atomic<int> entregados{0};
void Cuenta(void*, int, const char*, int) { entregados++; }

TEST_F(Avisos, EightThreadsReportAtOnce) {
  entregados = 0;
  CallbackWarningsVarnoxis.Instala(Cuenta, nullptr);
  const int antes = Numero_Avisos_Varnoxis();
  const int hilos = 8, n = 2000;
  std::vector<std::thread> v;
  for (int h = 0; h < hilos; h++)
    v.emplace_back([h] {
      for (int i = 0; i < n; i++) {
        // Level 1 with a code of its own per thread always arrives; the throttled level-4
        // reports and the list changes race with them.
        Warning_Varnoxis(1000 + h, "plain", 1);
        Warning_Varnoxis(5, "throttled", 4);
        if (i % 100 == 0) CallbackWarningsVarnoxis.Ignora(900 + h);
        if (i % 50 == 0) CallbackWarningsVarnoxis.Debuga(800 + h);
      }
    });
  for (auto& t : v) t.join();
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + hilos * n * 2);
  EXPECT_GE(entregados.load(), hilos * n);
  EXPECT_LE(entregados.load(), hilos * n * 2);
  EXPECT_EQ(CallbackWarningsVarnoxis.ignorados.Numero(), hilos);
  EXPECT_EQ(CallbackWarningsVarnoxis.debugados.Numero(), 0);  // each code toggled 40 times
}

}  // namespace
