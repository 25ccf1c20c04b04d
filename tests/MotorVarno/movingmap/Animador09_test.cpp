// The time at which each track plays on the one playback clock: with "Play"/
// "Animation_Time_Mode" set every track plays as if it had departed with the one played.
#include "MotorVarno/movingmap/Animador09.h"

#include <gtest/gtest.h>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

void Sale(TVolGPS& t, double segundos) {
  for (double s : {segundos, segundos + 3600}) {
    TPuntVol p;
    p.tiempo = TTemps64_UTC(s);
    t.Anyade_Punto_cp(p, -1, false);
  }
}

TEST(TAnimador09, PlaybackTimeOfEachTrack) {
  const int modo = Config.Animation_Time_Mode.Get();
  const double salida = 1.6e9;
  TVolGPS referencia(nullptr), otro(nullptr);
  Sale(referencia, salida);
  Sale(otro, salida + 7200);
  TAnimador09 a;
  a.animado = &referencia;
  a.reloj = TTempsUTC(TTemps64_UTC(salida + 600));
  struct Caso {
    int modo;
    TVolGPS* track;
    double esperado;
  };
  const Caso casos[] = {
      {1, &otro, salida + 7200 + 600},
      {1, &referencia, salida + 600},
      {0, &otro, salida + 600},
  };
  for (const Caso& c : casos) {
    Config.Animation_Time_Mode = c.modo;
    EXPECT_DOUBLE_EQ(a.TempsVol(*c.track).Segs1970(), c.esperado) << c.modo;
  }
  // No track played: the clock.
  Config.Animation_Time_Mode = 1;
  a.animado = nullptr;
  EXPECT_DOUBLE_EQ(a.TempsVol(otro).Segs1970(), salida + 600);
  Config.Animation_Time_Mode = modo;
}

}  // namespace
