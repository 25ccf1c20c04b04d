// The camera glide on a UTM view at 1 pixel per metre and a clock the test turns: its length
// from the distance on screen, the refusals, the rise over a long glide, a target that runs
// away and one that stops answering.
#include "MotorVarno/visor/Transicionador.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/vista/vista_prueba.h"

using vista_prueba::reloj_ms;
using vista_prueba::Utm;

namespace {

struct Vista : vista_prueba::Vista {
  Vista() {
    Set_Proyeccion(vista_prueba::Utm31());
    Posiciona_Centro_y_Escala(Utm(500000, 4500000), 1.0f);
    Calcula_Matrices();
  }
};

// An element that reports a position the test moves, until it is told to fall silent.
struct Objetivo : TElementoGPS {
  Objetivo() : TElementoGPS(1, nullptr) {}
  double x = 500000, y = 4500000;
  bool responde = true;
  bool GetCoordsView(int, TPuntoCoord& p, float&, bool&, float&, int&, int, float&) override {
    if (responde) p = Utm(x, y);
    return responde;
  }
};

// Steps every 10 ms until the glide ends; answers the last step's result.
int Hasta_El_Final(TTransicionador3D& t, Vista& v, int limite_ms = 20000) {
  int r = 1;
  for (int i = 0; i < limite_ms / 10 && r != 2; i++) {
    reloj_ms += 10;
    r = t.EvTimer(v);
  }
  return r;
}

}  // namespace

TEST(Transicionador3D, DurationFollowsTheDistanceOnScreen) {
  struct Caso {
    double dx;  // metres east, pixels at this scale
    int duracion;
  };
  const Caso casos[] = {{1000, 3333}, {3000, 7000}, {100000, 7000}};
  for (const Caso& c : casos) {
    Vista v;
    TTransicionador3D t;
    TPuntoCoord destino = Utm(500000 + c.dx, 4500000);
    ASSERT_TRUE(t.Init2(v, nullptr, destino, -1, -1, -100)) << c.dx;
    EXPECT_EQ(t.duracion, c.duracion) << c.dx;
    EXPECT_EQ(t.tick_fin - t.tick_inicio, c.duracion);
    EXPECT_TRUE(t.en_curso);
    // A given duration stands.
    ASSERT_TRUE(t.Init2(v, nullptr, destino, 1500, -1, -100));
    EXPECT_EQ(t.duracion, 1500);
  }
}

TEST(Transicionador3D, TooNearStartsNothing) {
  Vista v;
  TTransicionador3D t;
  TPuntoCoord dos_pixels = Utm(500002, 4500000);
  EXPECT_FALSE(t.Init2(v, nullptr, dos_pixels, -1, -1, -100));
  EXPECT_FALSE(t.en_curso);
  // Less than a metre, though 25 pixels away at 50 px/m.
  v.Posiciona_Centro_y_Escala(Utm(500000, 4500000), 50.0f);
  TPuntoCoord medio_metro = Utm(500000.5, 4500000);
  EXPECT_FALSE(t.Init2(v, nullptr, medio_metro, -1, -1, -100));
  EXPECT_FALSE(t.en_curso);
  EXPECT_EQ(t.EvTimer(v), 0);
  // A view without a projection has no sane centre.
  vista_prueba::Vista sin;
  TPuntoCoord lejos = Utm(510000, 4500000);
  EXPECT_FALSE(t.Init2(sin, nullptr, lejos, -1, -1, -100));
}

TEST(Transicionador3D, LongGlideIsHalfWayAtHalfTimeAndRisesOverIt) {
  Vista v;
  TTransicionador3D t;
  const double largo = 20000;  // far more than twice the eye distance of about 520 m
  TPuntoCoord destino = Utm(500000 + largo, 4500000);
  ASSERT_TRUE(t.Init2(v, nullptr, destino, -1, -1, -100));
  ASSERT_EQ(t.duracion, 7000);
  EXPECT_EQ(t.modo_zoom, 3);
  EXPECT_NEAR(t.dist_ojo_medio, largo / 2, 0.05);
  const float ojo = v.distanciaOjo;
  double antes = 0;
  for (int ms = 10; ms <= 3500; ms += 10) {
    reloj_ms = ms;
    ASSERT_EQ(t.EvTimer(v), 1);
    double hecho = t.actual_proy.x - 500000;
    EXPECT_GE(hecho, antes);
    antes = hecho;
  }
  EXPECT_NEAR(t.actual_proy.x - 500000, largo / 2, largo * 0.01);
  EXPECT_NEAR(v.Pixelsmetro_to_DistOjo(t.pixels_metro), largo / 2, 1);
  EXPECT_EQ(Hasta_El_Final(t, v), 2);
  EXPECT_EQ(reloj_ms, 7000);
  EXPECT_FALSE(t.en_curso);
  EXPECT_NEAR(t.actual_proy.x, 500000 + largo, 0.05);
  EXPECT_NEAR(v.Pixelsmetro_to_DistOjo(t.pixels_metro), ojo, 0.01);
  TPuntoCoord p;
  float rumbo, vel, zoom = -1;
  bool mantener;
  int tipo;
  EXPECT_FALSE(t.GetCoordsView(0, p, rumbo, mantener, vel, tipo, 0, zoom));
  vector3D w;
  ASSERT_TRUE(v.Coord_a_Proy(p, w));
  EXPECT_NEAR(w.x, 500000 + largo, 0.1);
  EXPECT_EQ(tipo, 2);
}

TEST(Transicionador3D, RunawayTargetIsChasedNeverBackwardsAndMetAtTheEnd) {
  Vista v;
  TTransicionador3D t;
  Objetivo o;
  o.x = 501000;
  ASSERT_TRUE(t.Init(v, &o, 2000));
  double antes = t.actual_proy.x;
  int r = 1;
  while (r == 1) {
    reloj_ms += 20;
    o.x += 40;  // 2 km/s, faster than the glide brakes
    r = t.EvTimer(v);
    EXPECT_GE(t.actual_proy.x, antes - 1e-6) << reloj_ms;
    antes = t.actual_proy.x;
  }
  EXPECT_EQ(r, 2);
  EXPECT_EQ(reloj_ms, 2000);
  EXPECT_NEAR(t.actual_proy.x, o.x, 0.05);
  vector3D w;
  ASSERT_TRUE(v.Coord_a_Proy(t.posicion_actual, w));
  EXPECT_NEAR(w.x, o.x, 0.1);
}

TEST(Transicionador3D, SilentTargetEndsOnItsLastPositionOnTime) {
  Vista v;
  TTransicionador3D t;
  Objetivo o;
  o.x = 502000;
  ASSERT_TRUE(t.Init(v, &o, 3000));
  reloj_ms = 500;
  ASSERT_EQ(t.EvTimer(v), 1);
  o.x = 503000;
  reloj_ms = 1000;
  ASSERT_EQ(t.EvTimer(v), 1);
  o.responde = false;
  o.x = 600000;
  EXPECT_EQ(Hasta_El_Final(t, v), 2);
  EXPECT_EQ(reloj_ms, 3000);
  EXPECT_NEAR(t.actual_proy.x, 503000, 0.05);
  // Nor does one without a position start a glide.
  EXPECT_FALSE(t.Init(v, &o, 1000));
  EXPECT_FALSE(t.Init(v, nullptr, 1000));
}
