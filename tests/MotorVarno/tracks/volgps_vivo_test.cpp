#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/volgps.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

// The fix thread appends 10^5 live points while the main thread recalculates and reads:
// Recalculate rewrites the points under the writer's lock, so neither side sees the other's
// work half done (run under ThreadSanitizer too).
TEST(TVolGPSVivo, LiveAppendsBesideRecalculationsAndReads) {
  const int kPuntos = 100000;
  TVolGPS v(nullptr);
  v.track_vivo = true;
  std::atomic<bool> fin{false};
  std::thread fijos([&] {
    Punto p{40, 2, 100, k2020};
    for (int i = 0; i < kPuntos; i++) {
      p.lat += 2e-5;
      p.t += 1;
      v.Anyade_Punt(*Nuevo_Punto(p), false, false);
    }
    fin = true;
  });
  int vueltas = 0;
  double ultima = 0;
  while (!fin || vueltas == 0) {
    v.RecalculateTodo();
    TDatosPuntoTrack d;
    d.quiere = TDatosPuntoTrack::POSICION | TDatosPuntoTrack::VELOCIDAD | TDatosPuntoTrack::RUMBO;
    v.Datos_Por_Tiempo(TTempsUTC(TTemps64_UTC(k2020 + 10)), d);
    {
      TThreadBlockElem lectura(v, false, "test");
      int n = v.NumeroPuntos();
      if (n > 2) {
        // Points appended since the last pass have no distance yet (-1); the others grow.
        double a = v.Distancia_Total_Hasta(n / 2), b = v.Distancia_Total_Hasta(n / 2 + 1);
        if (a >= 0 && b >= 0) EXPECT_LE(a, b);
        ultima = v.Distancia_Total();
        EXPECT_GE(ultima, 0);
      }
    }
    vueltas++;
    // The main thread redraws now and then, not in a tight loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  fijos.join();
  EXPECT_EQ(v.NumeroPuntos(), kPuntos);
  v.RecalculateTodo();
  EXPECT_NEAR(v.Distancia_Total(), (kPuntos - 1) * 2e-5 * 111194.93, 50);
  EXPECT_GT(vueltas, 0);
}

// Recalculate rewrites points: it waits for a reader of another thread to finish.
TEST(TVolGPSVivo, RecalculateWaitsForOtherThreadsReaders) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{20, 10, 1}}));
  std::atomic<bool> leyendo{false}, soltado{false};
  std::thread lector([&] {
    TThreadBlockElem lectura(v, false, "test");
    leyendo = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    soltado = true;
  });
  while (!leyendo) std::this_thread::yield();
  v.RecalculateTodo();
  EXPECT_TRUE(soltado);
  lector.join();
}
