#include "MotorVarno/balizas/track_ruta_base.h"

#include <gtest/gtest.h>

#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "ruta_prueba.h"

using namespace ruta_prueba;

namespace {

struct Avance {
  float pos = -1, dist = 0, rumbo = -1;
  bool en_polilinea = false;
  TPuntoCoord proyectado;
  bool r = false;
  bool Paso(Ruta& ruta, const TPuntoCoord& fix, int rango = 99, int avance = 0, float dmax = -1) {
    r = ruta.Avanza_Posicion(pos, dist, fix, en_polilinea, proyectado, 0, 0, rumbo, rango, dmax,
                             avance);
    return r;
  }
};

const TPuntoCoord origen = P(42.0, 1.0);

}  // namespace

TEST(TTrackRutaBase, OneWaypoint) {
  Ruta r;
  r.Anyade_Wpt(origen);
  segmento2D s;
  EXPECT_FALSE(r.Calcula_Bisectriz_UTM(0, s));
  Config.rutas.Algoritmo_Rutas = 0;
  Avance a;
  EXPECT_FALSE(a.Paso(r, Norte(origen, 500)));
  EXPECT_EQ(a.pos, -1);
  EXPECT_TRUE(a.Paso(r, Norte(origen, 10)));
  EXPECT_FLOAT_EQ(a.pos, 0.001f);
  EXPECT_FALSE(a.Paso(r, Norte(origen, 5)));
  EXPECT_FLOAT_EQ(a.pos, 0.001f);
}

TEST(TTrackRutaBase, BisectorOfAStraightThroughWaypointIsPerpendicular) {
  Ruta r;
  r.Anyade_Wpt(origen);
  r.Anyade_Wpt(Norte(origen, 1000));
  r.Anyade_Wpt(Norte(origen, 2000));
  segmento2D s;
  ASSERT_TRUE(r.Calcula_Bisectriz_UTM(1, s));
  TPuntoUTM a, b;
  r[0].posicion.A_UTM(a, -1);
  r[1].posicion.A_UTM(b, -1);
  double dx = b.x - a.x, dy = b.y - a.y;
  EXPECT_NEAR((s.dir.x * dx + s.dir.y * dy) / (s.dir.norma() * std::hypot(dx, dy)), 0, 1e-6);
}

TEST(TTrackRutaBase, StraightLegsArrivalByRadius) {
  struct Caso {
    int algoritmo;
    float radio_wpt, radio_defecto;
    double metros_antes;  // fix this far before waypoint 1
    float pos;            // expected (negative: proportional, checked apart)
    bool r;
  };
  const Caso casos[] = {
      {0, 0, 50, 10, 1.001f, true},     // default radius
      {0, 0, 0, 300, 1.001f, true},     // both radii below 0.01: 400 m
      {0, 0, 50, 300, -1, false},       // outside: proportional
      {0, 30, 50, 40, -1, false},       // the waypoint's own radius wins
      {4, 0, 50, 10, 1.001f, true},
  };
  for (const Caso& c : casos) {
    Ruta r;
    r.Anyade_Wpt(origen);
    r.Anyade_Wpt(Norte(origen, 1000)).radio.Set(c.radio_wpt);
    r.Anyade_Wpt(Norte(origen, 2000));
    Config.rutas.Algoritmo_Rutas = c.algoritmo;
    Config.rutas.Radio_Default_Balizas_Ruta = c.radio_defecto;
    Avance a;
    a.pos = 0.2f;
    a.Paso(r, Norte(origen, 1000 - c.metros_antes));
    EXPECT_EQ(a.r, c.r) << c.algoritmo << " " << c.metros_antes;
    if (c.pos >= 0) {
      EXPECT_FLOAT_EQ(a.pos, c.pos) << c.algoritmo << " " << c.metros_antes;
    } else {
      EXPECT_NEAR(a.pos, (1000 - c.metros_antes) / 1000 + 0.0001, 1e-3);
      EXPECT_NEAR(a.dist, 1000 - c.metros_antes, 0.5);
    }
    EXPECT_FALSE(a.en_polilinea);
  }
}

TEST(TTrackRutaBase, BisectorTestHoldsTheArrivalUntilTheWaypointIsPassed) {
  Ruta r;
  r.Anyade_Wpt(origen);
  TPuntoCoord w1 = Norte(origen, 1000);
  r.Anyade_Wpt(w1);
  r.Anyade_Wpt(Este(w1, 1000));  // a right turn at waypoint 1
  Config.rutas.Algoritmo_Rutas = 1;
  Config.rutas.Radio_Default_Balizas_Ruta = 50;
  Avance a;
  a.pos = 0.5f;
  // Inside the radius, before the bisector, 30 m off: proportional.
  a.Paso(r, Norte(origen, 970));
  EXPECT_FALSE(a.r);
  EXPECT_NEAR(a.pos, 0.97, 1e-3);
  // 30 m past the corner along the new leg: across the bisector.
  a.Paso(r, Este(w1, 30));
  EXPECT_TRUE(a.r);
  EXPECT_NEAR(a.pos, 1.0, 2e-3);
  EXPECT_NEAR(a.dist, 1000, 0.5);
}

namespace {

// Three legs north, 400 m each, each leg a polyline with a middle vertex.
void Tres_Tramos(Ruta& r) {
  TPuntoCoord p = origen;
  r.Anyade_Wpt(p);
  for (int i = 1; i <= 3; i++) {
    r.Anyade_Wpt(Norte(origen, 400.0 * i));
    r.Polilinea_Tramo(i, {Norte(origen, 400.0 * i - 200)});
  }
}

}  // namespace

TEST(TTrackRutaBase, PolylineRangeOfLegs) {
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  Config.tracks.MaximumAdvanceDistanceToChangeWPT2 = 50;
  Ruta r;
  Tres_Tramos(r);
  TPuntoCoord en_tramo2 = Este(Norte(origen, 1000), 5);
  Avance a;
  a.pos = 0.5f;
  // Only leg 0 is searched: its nearest point is its end, 600 m away, so it stays in leg 0.
  EXPECT_FALSE(a.Paso(r, en_tramo2, 0));
  EXPECT_LT(a.pos, 1.0f);
  a = Avance();
  a.pos = 0.5f;
  EXPECT_TRUE(a.Paso(r, en_tramo2, 2003));
  EXPECT_FLOAT_EQ(a.pos, 2.5f);
  EXPECT_NEAR(a.dist, 1000, 0.5);
  EXPECT_TRUE(a.en_polilinea);
  EXPECT_NEAR(Distancia(a.proyectado, Norte(origen, 1000), DIST_CIRCULO_MAXIMO), 0, 0.5);
  // 2002: legs up to leg 1 only.
  a = Avance();
  a.pos = 0.5f;
  a.Paso(r, en_tramo2, 2002);
  EXPECT_FLOAT_EQ(a.pos, 1.5f);
}

TEST(TTrackRutaBase, HoldBackNearTheStartOfALegIsKeptPerPath) {
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  Config.tracks.MaximumAdvanceDistanceToChangeWPT2 = 50;
  Ruta r1, r2;
  Tres_Tramos(r1);
  Tres_Tramos(r2);
  TPuntoCoord diez = Norte(origen, 410);  // 10 m into leg 1
  Avance a;
  a.pos = 0.5f;
  a.Paso(r1, diez);
  EXPECT_FLOAT_EQ(a.pos, 0.5f);  // held back in leg 0
  EXPECT_NEAR(a.dist, 410, 0.5);
  EXPECT_FALSE(a.r);

  // A jump ahead on the other path lets that path report the new leg at once...
  Avance b;
  b.pos = 0.5f;
  b.Paso(r2, Norte(origen, 210), 99, 1);
  EXPECT_TRUE(r2.FromDelta());
  b.pos = 1.0f;
  b.Paso(r2, diez);
  EXPECT_FLOAT_EQ(b.pos, 1.5f);
  // ...and leaves this one as it was.
  EXPECT_FALSE(r1.FromDelta());
  a.pos = 1.0f;
  a.Paso(r1, diez);
  EXPECT_FLOAT_EQ(a.pos, 0.5f);
  a.pos = 0.5f;

  // Past min(50 m, a quarter of the leg): the new leg.
  a.Paso(r1, Norte(origen, 460));
  EXPECT_FLOAT_EQ(a.pos, 1.5f);
  EXPECT_TRUE(a.r);
}

TEST(TTrackRutaBase, HeadingMinusTwoAsksForTheSegmentBearing) {
  Config.tiempo_real.XX_OffRoadOnRoadMode = 1;  // no hold-back
  Ruta r;
  r.Anyade_Wpt(origen);
  TPuntoCoord esquina = Norte(origen, 300);
  r.Anyade_Wpt(Este(esquina, 300));
  r.Polilinea_Tramo(1, {esquina});
  TPuntoCoord fix = Norte(origen, 250);
  Avance a;
  a.pos = 0.1f;
  a.rumbo = -2;
  a.Paso(r, fix);
  EXPECT_NEAR(a.rumbo, 0, 0.01);  // the matched segment heads north
  a.pos = 0.1f;
  a.rumbo = -1;
  a.Paso(r, fix);
  EXPECT_GT(a.rumbo, 0.3);  // 100 m ahead lies past the corner, to the north-east
}
