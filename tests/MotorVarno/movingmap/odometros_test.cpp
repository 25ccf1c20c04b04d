// The seven odometers of a mobile: what each kind counts, ascent and descent with their
// threshold, counting down, the run odometer's single reset, the average speed across a
// restart and the saving to the settings once 5001 m away from the stored value.
#include "MotorVarno/movingmap/odometros.h"

#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"

namespace {

// Feeds steps of distance, height and speed to odometers of several kinds and checks the running
// value, the value shown and the copy in the settings. Init picks the kind and reads the stored
// value, so settings must be prepared before it. Those settings and the mark of the run odometer's
// reset are shared by the process, which is why they are cleared before each test.
class Odometros : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TfloatConfig* a : {&Config.tiempo_real.Append_Odometro_Parcial, &Config.tiempo_real.Total_Odometer, &Config.tiempo_real.Total_Odometro_B,
                            &Config.tiempo_real.Append_Odometro_Ascenso, &Config.tiempo_real.Append_Odometro_Descenso,
                            &Config.tiempo_real.Append_Odometro_VelocidadMedia_dist})
      *a = 0.0f;
    Config.tiempo_real.Append_Odometro_VelocidadMedia_start = TDifTemps(0);
    Olvida_Reinicio_Odometro_Sesion();
  }
};

TEST_F(Odometros, AscentCountsOncePastTheThresholdAndADescentDropsThePendingClimb) {
  TOdometro sube, baja;
  sube.Init(ODOMETRO_ASCENSO, false);
  baja.Init(ODOMETRO_DESCENSO, false);
  sube.Incre(0, 3, 0);
  // GetValue already shows the pending 3 m, while Valor waits for the threshold. The next 3 m take
  // the climb past it, and all 6 m are counted, once.
  EXPECT_FLOAT_EQ(sube.GetValue(), 3);
  EXPECT_FLOAT_EQ(sube.Valor, 0);
  sube.Incre(0, 3, 0);
  EXPECT_FLOAT_EQ(sube.Valor, 6);
  EXPECT_FLOAT_EQ(sube.GetValue(), 6);

  TOdometro otro;
  otro.Init(ODOMETRO_ASCENSO, false);
  otro.Incre(0, 3, 0);
  // Going down throws away the pending 3 m instead of subtracting from Valor, so the result is 0
  // and not -3.
  otro.Incre(0, -6, 0);
  EXPECT_FLOAT_EQ(otro.GetValue(), 0) << "the pending climb is discarded";
  for (float paso : {-3.0f, -3.0f}) baja.Incre(0, paso, 0);
  EXPECT_FLOAT_EQ(baja.Valor, 6);
}

TEST_F(Odometros, DistanceKindsCountFromTheMovingSpeedUp) {
  struct Caso {
    ETiposOdometro tipo;
    float distancia, paso, velocidad, valor;
  };
  const Caso casos[] = {
      {ODOMETRO_PARCIAL, 10, 0, 0.3f, 0},  // walking slower than "MinSpeed_Moving"
      {ODOMETRO_PARCIAL, 10, 0, 0.4f, 10},
      {ODOMETRO_TOTAL, 150, 0, 5, 150},
      {ODOMETRO_SESION, 20, 0, 5, 20},
      {ODOMETRO_ASCENSO, 10, 6, 0.3f, 6},  // height counts whatever the speed
  };
  for (const Caso& c : casos) {
    TOdometro o;
    o.Init(c.tipo, true);
    o.Incre(c.distancia, c.paso, c.velocidad);
    EXPECT_FLOAT_EQ(o.GetValue(), c.valor) << c.tipo << " " << c.velocidad;
  }
  TOdometro abajo;
  abajo.Init(ODOMETRO_PARCIAL, false);
  abajo.Valor = 100;
  abajo.Descontando = true;
  // Counting down subtracts the distance and does not stop at zero: 100 - 150 = -50.
  abajo.Incre(150, 0, 5);
  EXPECT_FLOAT_EQ(abajo.Valor, -50);
}

TEST_F(Odometros, SavedOnce5001mFromTheStoredValue) {
  TOdometro t;
  t.Init(ODOMETRO_TOTAL, true);
  t.Incre(5000.9f, 0, 10);
  EXPECT_FLOAT_EQ(Config.tiempo_real.Total_Odometer.Get(), 0) << "5000.9 m: not saved yet";
  // This brings the value to 5001 m, exactly the distance from the stored 0 that triggers saving.
  // Valor_Guardado then becomes the new reference.
  t.Incre(0.1f, 0, 10);
  EXPECT_FLOAT_EQ(Config.tiempo_real.Total_Odometer.Get(), 5001);
  EXPECT_FLOAT_EQ(t.Valor_Guardado, 5001);
  // The totals come back whatever the restore flag; the trip only with it.
  TOdometro otro, parcial;
  otro.Init(ODOMETRO_TOTAL, false);
  EXPECT_FLOAT_EQ(otro.Valor, 5001);
  Config.tiempo_real.Append_Odometro_Parcial = 12.0f;
  parcial.Init(ODOMETRO_PARCIAL, false);
  EXPECT_FLOAT_EQ(parcial.Valor, 0);
  // Starting the trip without restoring also clears its stored copy, so the old 12 m cannot return
  // later.
  EXPECT_FLOAT_EQ(Config.tiempo_real.Append_Odometro_Parcial.Get(), 0);
}

TEST_F(Odometros, TheRunOdometerResetsOnceARunAndTheAverageSpeedSurvivesARestart) {
  TOdometro sesion;
  sesion.Init(ODOMETRO_SESION, true);
  sesion.Incre(30, 0, 5);
  sesion.Reset();
  EXPECT_FLOAT_EQ(sesion.Valor, 0);
  sesion.Incre(30, 0, 5);
  sesion.Reset();
  EXPECT_FLOAT_EQ(sesion.Valor, 30) << "a second reset in the same run does nothing";

  Config.tiempo_real.Append_Odometro_VelocidadMedia_dist = 1000.0f;
  Config.tiempo_real.Append_Odometro_VelocidadMedia_start = TDifTemps(100);
  TOdometro media;
  media.Init(ODOMETRO_VELOCIDAD_MEDIA, true);
  EXPECT_FLOAT_EQ(media.Valor, 1000);
  media.Incre(0, 0, 5);
  // 1000 / 100 = 10 m/s; the tolerance leaves room for a little more time being counted.
  EXPECT_NEAR(media.Speed(), 10, 0.5) << "1000 m over the 100 s stored";
  media.Reset();
  EXPECT_FLOAT_EQ(media.Valor, 0);
  // With no distance left the speed is a plain 0, and the stored distance and time are cleared
  // too, so a restart begins from nothing.
  EXPECT_EQ(media.Speed(), 0);
  EXPECT_FLOAT_EQ(Config.tiempo_real.Append_Odometro_VelocidadMedia_dist.Get(), 0);
  EXPECT_DOUBLE_EQ(Config.tiempo_real.Append_Odometro_VelocidadMedia_start.ReadValT().segs, 0);
}

}  // namespace
