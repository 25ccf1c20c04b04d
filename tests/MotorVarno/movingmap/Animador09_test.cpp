// The time at which each track plays on the one playback clock: with "Play"/
// "Animation_Time_Mode" set every track plays as if it had departed with the one played.
#include "MotorVarno/movingmap/Animador09.h"

#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// Two points an hour apart give a track a departure time, taken from the first point, and a length
// of 3600 s.
void Sale(TVolGPS& t, double segundos) {
  for (double s : {segundos, segundos + 3600}) {
    TPuntVol p;
    p.tiempo = TTemps64_UTC(s);
    t.Anyade_Punto_cp(p, -1, false);
  }
}

TEST(TAnimador09, PlaybackTimeOfEachTrack) {
  // The mode belongs to the global configuration that other tests share. The checks below are
  // EXPECT, which carries on after a failure, so the last line still puts the value back.
  const int modo = Config.play.Animation_Time_Mode.Get();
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
  // The clock stands 600 s after the played track's departure. In mode 1 the other track, which
  // left 7200 s later, is shown 600 s after its own departure; in mode 0 it gets the clock as it
  // is.
  const Caso casos[] = {
      {1, &otro, salida + 7200 + 600},
      {1, &referencia, salida + 600},
      {0, &otro, salida + 600},
  };
  for (const Caso& c : casos) {
    Config.play.Animation_Time_Mode = c.modo;
    EXPECT_DOUBLE_EQ(a.TempsVol(*c.track).Segs1970(), c.esperado) << c.modo;
  }
  // No track played: the clock.
  Config.play.Animation_Time_Mode = 1;
  a.animado = nullptr;
  EXPECT_DOUBLE_EQ(a.TempsVol(otro).Segs1970(), salida + 600);
  Config.play.Animation_Time_Mode = modo;
}

TEST(TAnimador09, PlaybackSpeedPausedWindingAndPeriod) {
  const float velocidad = Config.play.Velocidad.Get();
  Config.play.Velocidad = 10.0f;
  // From a speed of 10, rewinding gives 10 * -20 = -200, fast forward with period 2 gives 10 * 20
  // / 2 = 100, and period 4 alone gives 10 / 4 = 2.5.
  const struct {
    bool pausado, rebobinando, avance;
    double periodo, esperado;
  } casos[] = {{false, false, false, 1, 10}, {true, false, false, 1, 0}, {false, true, false, 1, -200},
               {false, false, true, 2, 100}, {false, false, false, 4, 2.5}};
  for (const auto& c : casos) {
    TAnimador09 a;
    a.pausado = c.pausado;
    a.rebobinando = c.rebobinando;
    a.avance_rapido = c.avance;
    a.periodo = c.periodo;
    EXPECT_DOUBLE_EQ(a.Get_Velocidad_Anim(), c.esperado) << c.pausado << c.rebobinando << c.avance << c.periodo;
  }
  Config.play.Velocidad = velocidad;
}

}  // namespace
