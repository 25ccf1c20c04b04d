/*
 * Exercises TRuta through gtest cases that lay short routes near known coordinates and compare
 * what the route reports with lengths, indexes and times worked out by hand. Recta and
 * Pone_Polilinea build most of the inputs: waypoints 1000 m and 1000 s apart, so the nominal speed
 * is 1 m/s, and a leg's polyline is held by the waypoint that starts the leg. The later cases edit
 * a route and check which polylines survive, move or split. Two of them link a global function, a
 * clock or a text source, and unlink it at the end so that the other cases run without it.
 */
#include "MotorVarno/balizas/ruta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/alt_server.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord P_Ruta(double lat, double lon, float alt = 0) { return coords_prueba::Lat_Lon(lat, lon, alt); }

// The point d metres east of p on the distance sphere.
TPuntoCoord Este_Ruta(const TPuntoCoord& p, double d) {
  // One degree is about 111195 m on this sphere, and a degree of longitude shrinks with the cosine
  // of the latitude. At the equator 1000 m is about 0.00899 degrees. The division rules out the
  // poles.
  return P_Ruta(p.Lat(), p.Lon() + d / (radio_tierra_distancias * M_PI / 180 * std::cos(p.Lat() * M_PI / 180)),
           p.altura);
}

TBaliza& Wpt(TRuta& r, const TPuntoCoord& p, const char* nombre = "w", double t = 0) {
  r.Anyade_coord(p, nombre);
  // The route makes its own waypoint from the coordinate, so the new one is fetched back as the
  // last element. The reference stays tied to r.
  TBaliza& w = r[r.Numero() - 1];
  w.tiempo.segs = t;
  return w;
}

// A leg polyline from waypoint i through the given points to waypoint i+1.
TPolilineaCoords* Pone_Polilinea(TRuta& r, int i, const std::vector<TPuntoCoord>& medios) {
  // Both end waypoints are added as points, so n inner points give a polyline of n + 2. Waypoint i
  // + 1 must already exist. The tests never delete l once it is inserted, and keep the returned
  // pointer to check later that the same object was moved.
  TPolilineaCoords* l = new TPolilineaCoords(nullptr);
  l->Anyade_Punto(r[i].posicion);
  for (const TPuntoCoord& p : medios) l->Anyade_Punto(p);
  l->Anyade_Punto(r[i + 1].posicion);
  r.Inserta_Polilinea(l, i, false);
  return l;
}

// A route along the equator: waypoints every 1000 m east.
void Recta(TRuta& r, int n) {
  TPuntoCoord p = P_Ruta(0.0, 1.0);
  for (int i = 0; i < n; i++) {
    std::string nombre = "w" + std::to_string(i);
    Wpt(r, p, nombre.c_str(), 1000.0 * i);
    // Steps from the previous waypoint, so the longitudes accumulate; at the equator the cosine is
    // 1 and the spacing stays even.
    p = Este_Ruta(p, 1000);
  }
}

double Lon(const TBaliza& w) { return w.posicion.Lon(); }

}  // namespace

TEST(Ruta, EmptyRouteHasNoValues) {
  TRuta r(nullptr);
  EXPECT_EQ(r.Distancia_Total(), 0);
  EXPECT_EQ(r.Area(), 0);
  EXPECT_EQ(r.Altura_Max(), 0);
  EXPECT_EQ(r.Ascension_Acumulada(), 0);
  EXPECT_TRUE(r.Hora__Salida().Es_NULL());
  double a = 0, b = 0;
  // The range query has to report failure on an empty route, where there is no value to take a
  // minimum or maximum from.
  EXPECT_FALSE(r.Retorna_Extremos_Campo(6, a, b, false, 0, 0));
  EXPECT_EQ(r.NumeroPuntos(), 0);
  EXPECT_TRUE(r.EsRuta());
  EXPECT_TRUE(r.flags & FLAG_ELEM_GUARDAR_COMO);
}

TEST(Ruta, LegLengthIsTheLongerOfPolylineAndStraightLine) {
  TRuta r(nullptr);
  Recta(r, 3);
  double recta = r.Distancia_Total();
  EXPECT_NEAR(recta, 2000, 1);
  // Leg 0: a detour north (longer); leg 1: a polyline shorter than the leg (cut short).
  TPuntoCoord medio = P_Ruta(0.01, r[0].posicion.Lon() + 0.0045);
  // The middle point lies about 1112 m north and 500 m along, so the detour is two stretches of
  // some 1219 m, about 2438 m against 1000 m straight.
  Pone_Polilinea(r, 0, {medio});
  TPolilineaCoords* corta = new TPolilineaCoords(nullptr);
  corta->Anyade_Punto(r[1].posicion);
  corta->Anyade_Punto(Este_Ruta(r[1].posicion, 500));
  r.Inserta_Polilinea(corta, 1, false);
  double rodeo = Distancia(r[0].posicion, medio, DIST_CIRCULO_MAXIMO) +
                 Distancia(medio, r[1].posicion, DIST_CIRCULO_MAXIMO);
  EXPECT_NEAR(r.Distancia_entre_wpt(0, 1), rodeo, 0.5);
  // The 500 m polyline loses to the 1000 m between the waypoints, so a line that stops early
  // cannot shorten the route.
  EXPECT_NEAR(r.Distancia_entre_wpt(1, 2), 1000, 0.5);
  EXPECT_NEAR(r.Distancia_Total(), rodeo + 1000, 1);
  // Indexes in reverse order give 0, not a negative length, while indexes outside the route are
  // clamped to its ends, as the next check shows.
  EXPECT_EQ(r.Distancia_entre_wpt(2, 1), 0);
  EXPECT_NEAR(r.Distancia_entre_wpt(-5, 99), r.Distancia_Total(), 1e-3);
  // Points: 3 waypoints + 3 points of leg 0 + 2 of leg 1.
  EXPECT_EQ(r.NumeroPuntos(), 8);
  int w = -1, s = -1;
  // Points count in route order: 0 is w0, 1 to 3 are leg 0's, 4 is w1, so 5 is the first point of
  // leg 1's polyline and comes back as waypoint 1, step 1. Index 8 is one past the last.
  EXPECT_TRUE(r.BuscaTramoPunto(5, w, s));
  EXPECT_EQ(w, 1);
  EXPECT_EQ(s, 1);
  EXPECT_FALSE(r.BuscaTramoPunto(8, w, s));
  EXPECT_TRUE(r.RutaPolilinea());
  EXPECT_FALSE(r.HayPolilinea_Tras_wpt(2));
}

TEST(Ruta, PositionAtDistance) {
  TRuta r(nullptr);
  Recta(r, 3);
  // The numbering becomes 0 for w0, 1 for w1, 2 to 6 for the five polyline points and 7 for w2.
  Pone_Polilinea(r, 1, {Este_Ruta(r[1].posicion, 250), Este_Ruta(r[1].posicion, 500), Este_Ruta(r[1].posicion, 750)});
  // The answer is the last point at or before x. At 1001 that is 2 and not 1, because the
  // polyline's first point coincides with w1; 1300 lies past the point at 1250, so 3. Distances
  // outside the route stop at its first and last points.
  struct Case {
    double x;
    int punto;
  } const cases[] = {
      {-5, 0}, {0, 0}, {500, 0}, {1001, 2}, {1100, 2}, {1300, 3}, {1999, 5}, {5000, r.NumeroPuntos() - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Posicion_Distancia(c.x), c.punto) << c.x;
}

TEST(Ruta, AltitudesAndGlideRatio) {
  TRuta r(nullptr);
  TPuntoCoord a = P_Ruta(0, 1, 1000);
  Wpt(r, a);
  Wpt(r, P_Ruta(0, Este_Ruta(a, 5000).Lon(), 500));
  Wpt(r, P_Ruta(0, Este_Ruta(a, 10000).Lon(), 500.9f));
  Wpt(r, P_Ruta(0, Este_Ruta(a, 11000).Lon(), 501.9f));
  EXPECT_DOUBLE_EQ(r.Altura_Max(), 1000);
  EXPECT_DOUBLE_EQ(r.Altura_Min(), 500);
  // Only climbs add up: 0.9 from the second leg and 1.0 from the third, with the 500 m descent
  // left out. The tolerance absorbs the float altitudes.
  EXPECT_NEAR(r.Ascension_Acumulada(), 1.9, 1e-4);
  struct Case {
    int i;
    double valor;
  } const cases[] = {
      {0, 0},      // first waypoint: no leg
      {1, -10},    // 5 km down 500 m
      {2, 0},      // truncated difference 0
      {3, 0},      // truncated difference 1: not above 1
  };
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  for (const Case& c : cases) {
    TValCampo v;
    // The call succeeds even where there is no ratio to give; those waypoints report 0. For
    // waypoint 1 it is 5000 / (500 - 1000) = -10, so a descent is negative.
    EXPECT_TRUE(r.Retorna_Val_Campo_Baliza(c.i, 1307, v, p));
    EXPECT_NEAR(v.numero, c.valor, 0.01) << c.i;
  }
  TValCampo v;
  EXPECT_FALSE(r.Retorna_Val_Campo_Baliza(0, 1301, v, p));
  EXPECT_FALSE(r.Retorna_Val_Campo_Baliza(2, 1304, v, p));
  // Both calls above answer false, yet the number is still checked: callers may find a value even
  // when the answer is false.
  EXPECT_EQ(v.numero, 3);
}

TEST(Ruta, FaiModeSetsRadiiAndTriangleDistance) {
  TRuta r(nullptr);
  Recta(r, 4);
  TValCampo v(1, "");
  DString error;
  ASSERT_TRUE(r.Modifica_Campo_Global2(1207, v, error));
  const float radios[] = {2500, 400, 400, 2500};
  for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(r[i].radio.AsFloat(), radios[i]) << i;
  // Each end radius comes off once and each middle radius twice, in and out of the turn: 3000 -
  // 5000 - 1600 = -3600. The result is not held at zero on so short a route.
  EXPECT_NEAR(r.Distancia_Triangilo_Fai_Restando(), 3000 - 2500 * 2 - 400 * 4, 1);
  TValCampo t;
  TParamsRetValCampo p;
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(1207, t, p));
  EXPECT_STREQ(t.texto.c_str(), "FAI Triangle");
}

TEST(Ruta, StepsBackAndForwardInTime) {
  TRuta r(nullptr);
  Recta(r, 5);  // waypoint i at 1000 i seconds
  struct Case {
    double t, atras, adelante;
  } const cases[] = {
      {500, 500, 1000},     // first leg: back changes nothing
      {3500, 2990, 4000},   // leg 3: waypoint 3 minus 10 s
      {9000, 9000, 9000},   // after the route: nothing
  };
  for (const Case& c : cases) {
    TTempsUTC t;
    t.SetSegs1970(c.t);
    r.Rew_Previus(t);
    EXPECT_NEAR(t.Segs1970(), c.atras, 1e-3) << c.t;
    // Rew_Previus changes t in place, so the starting time is set again before stepping forward.
    t.SetSegs1970(c.t);
    r.FF_Next(t);
    EXPECT_NEAR(t.Segs1970(), c.adelante, 1e-3) << c.t;
  }
}

TEST(Ruta, DataAtTimeAndExtrapolationFollowTheLegPolyline) {
  TRuta r(nullptr);
  Recta(r, 3);
  // The lambda keeps its own d and t, so nothing from this failed query can leak into the
  // successful one below.
  EXPECT_FALSE([&] {
    TDatosPuntoTrack d;
    TTempsUTC t;
    t.SetSegs1970(500);
    return r.Datos_Por_Tiempo(t, d);  // no polyline on leg 0
  }());
  Pone_Polilinea(r, 0, {Este_Ruta(r[0].posicion, 500)});
  TDatosPuntoTrack d;
  TTempsUTC t;
  t.SetSegs1970(250);
  ASSERT_TRUE(r.Datos_Por_Tiempo(t, d));
  // Leg 0 lasts from 0 to 1000 s over 1000 m, so 250 s falls 250 m along it, heading east (pi / 2
  // radians) at 1 m/s.
  EXPECT_NEAR(Distancia(d.posicion, Este_Ruta(r[0].posicion, 250), DIST_CIRCULO_MAXIMO), 0, 0.5);
  EXPECT_NEAR(d.rumbo, M_PI / 2, 1e-3);
  EXPECT_NEAR(d.velocidad, 1.0, 1e-3);
  TPuntoCoord q;
  float rumbo = 0;
  // The result lies 750 m from waypoint 0. Had 750 been added to the starting position, 0.2 of the
  // leg, it would be at 950 m.
  ASSERT_TRUE(r.Extrapola_Posicion(0.2f, 750, q, rumbo));
  EXPECT_NEAR(Distancia(q, Este_Ruta(r[0].posicion, 750), DIST_CIRCULO_MAXIMO), 0, 0.5);
  EXPECT_FALSE(r.Extrapola_Posicion(0.2f, 1500, q, rumbo));  // leg 1 has no polyline
}

namespace {

// Terrain that is still loading everywhere.
struct TerrenoPendiente : TAltServer {
  int llamadas = 0;
  bool FillAltsHayDems() override { return true; }
  bool FillAltsProys(vector3D*, int, int&) override { return false; }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }
  bool FillAltsCoord(TPuntoCoord&, int& pendientes) override {
    // Counts points asked for, which lets the test tell a skipped pass from one that tried and
    // failed. Raising pendientes marks the failure as temporary.
    llamadas++;
    pendientes++;
    return false;
  }
};
// Lives outside the test because the linked clock is a plain function and cannot capture a local
// variable.
uint32_t reloj_prueba = 0;
uint32_t Reloj_Prueba() { return reloj_prueba; }

}  // namespace

TEST(Ruta, DrapingRetriesThreeSecondsLaterWhileTerrainLoads) {
  Enlaza_Reloj_Apoyo(Reloj_Prueba);
  TRuta r(nullptr);
  Recta(r, 2);
  Pone_Polilinea(r, 0, {Este_Ruta(r[0].posicion, 500)});
  TerrenoPendiente terreno;
  reloj_prueba = 5000;
  // A moment already behind the clock makes draping due at once. The failed pass then sets it to
  // 5000 + 3000 = 8000.
  r.momento_apoyo = 1;
  r.ApoyaSuelo(terreno, nullptr);
  EXPECT_EQ(r.momento_apoyo, 8000u);
  EXPECT_EQ(terreno.llamadas, 2 + 3);  // two waypoints, three polyline points
  reloj_prueba = 7000;  // not due yet
  r.ApoyaSuelo(terreno, nullptr);
  EXPECT_EQ(terreno.llamadas, 5);
  Enlaza_Reloj_Apoyo(nullptr);
}

// ---------------------------------------------------------------- editing

TEST(RutaEdicion, ReverseMovesLegPolylinesReversed) {
  TRuta r(nullptr);
  Recta(r, 4);
  TPolilineaCoords* l0 = Pone_Polilinea(r, 0, {Este_Ruta(r[0].posicion, 300)});
  TPolilineaCoords* l2 = Pone_Polilinea(r, 2, {Este_Ruta(r[2].posicion, 600), Este_Ruta(r[2].posicion, 700)});
  r.Inversion_Total();
  EXPECT_STREQ(r[0].Nombre(), "w3");
  // With n waypoints leg i becomes leg n - 2 - i: here 0 and 2 trade places and leg 1, which has
  // no polyline, stays empty. The last waypoint starts no leg, so it must end up without one.
  EXPECT_EQ(r[0].polilinea, l2);
  EXPECT_EQ(r[1].polilinea, nullptr);
  EXPECT_EQ(r[2].polilinea, l0);
  EXPECT_EQ(r[3].polilinea, nullptr);
  // Each now runs from its new start waypoint.
  EXPECT_EQ(l2->Punto(0), r[0].posicion);
  EXPECT_EQ(l0->Punto(0), r[2].posicion);
  // The parent has to follow the polyline to its new waypoint.
  EXPECT_EQ(l0->Padre(), &r[2]);
}

TEST(RutaEdicion, SwapKeepsTheSharedLegReversedAndDropsOthers) {
  struct Case {
    int a, b;
    bool quedan[5];  // which waypoints keep a leg polyline afterwards
  } const cases[] = {
      {1, 2, {false, true, false, true, false}},   // neighbours: leg 1 kept, legs 0 and 2 dropped
      {3, 1, {false, false, false, false, false}},  // apart: legs 0, 1, 2 and 3 dropped
  };
  for (const Case& c : cases) {
    TRuta r(nullptr);
    Recta(r, 5);
    for (int i = 0; i < 4; i++) Pone_Polilinea(r, i, {Este_Ruta(r[i].posicion, 500)});
    // Used only in the neighbours case, where this leg survives; in the other case it is dropped
    // and the pointer must not be followed.
    TPolilineaCoords* compartida = r[1].polilinea;
    r.Invierte_Balizas(c.a, c.b);
    for (int i = 0; i < 5; i++) EXPECT_EQ(r[i].polilinea != nullptr, c.quedan[i]) << c.a << " " << i;
    if (c.a == 1) {
      EXPECT_STREQ(r[1].Nombre(), "w2");
      EXPECT_EQ(r[1].polilinea, compartida);
      EXPECT_EQ(compartida->Punto(0), r[1].posicion);
    } else {
      EXPECT_STREQ(r[1].Nombre(), "w3");
      EXPECT_STREQ(r[3].Nombre(), "w1");
    }
  }
}

TEST(RutaEdicion, DeleteJoiningMergesLegsAndRefusesEnds) {
  TRuta r(nullptr);
  Recta(r, 3);
  Pone_Polilinea(r, 0, {Este_Ruta(r[0].posicion, 500)});
  Pone_Polilinea(r, 1, {Este_Ruta(r[1].posicion, 500)});
  auto* onroad = new TRutaOnRoad;
  // One step per leg. The merged time of 150 below is the sum of the third arguments, 100 + 50.
  onroad->Anyade_Paso(1000, 10, 100);
  onroad->Anyade_Paso(1000, 20, 50);
  r.Set_RutaOnRoad(onroad);
  EXPECT_FALSE(r.Elimina_Baliza_Fusionando(0));
  EXPECT_FALSE(r.Elimina_Baliza_Fusionando(2));
  ASSERT_TRUE(r.Elimina_Baliza_Fusionando(1));
  ASSERT_EQ(r.Numero(), 2);
  // Three points from each leg: the position of the removed waypoint appears twice, which adds no
  // length.
  EXPECT_EQ(r[0].polilinea->Numero_Puntos(), 6);
  EXPECT_EQ(onroad->Numero(), 1);
  EXPECT_FLOAT_EQ((*onroad)[0].length, 2000);
  EXPECT_FLOAT_EQ((*onroad)[0].time, 150);
  EXPECT_NEAR(r.Distancia_Total(), 2000, 1e-3);
}

TEST(RutaEdicion, DeleteDropsThePreviousLeg) {
  TRuta r(nullptr);
  Recta(r, 3);
  Pone_Polilinea(r, 0, {Este_Ruta(r[0].posicion, 500)});
  Pone_Polilinea(r, 1, {Este_Ruta(r[1].posicion, 500)});
  EXPECT_TRUE(r.Elimina_Baliza(1));
  EXPECT_EQ(r.Numero(), 2);
  EXPECT_EQ(r[0].polilinea, nullptr);
  // False here does not mean that nothing was deleted: the count still falls to 1.
  EXPECT_FALSE(r.Elimina_Baliza(0));  // no waypoint before it
  EXPECT_EQ(r.Numero(), 1);
}

TEST(RutaEdicion, InsertOnRouteSplitsTheLegPolylineAtTheNearestPoint) {
  TRuta r(nullptr);
  Recta(r, 2);
  TPuntoCoord a = Este_Ruta(r[0].posicion, 250), b = Este_Ruta(r[0].posicion, 500), c = Este_Ruta(r[0].posicion, 750);
  Pone_Polilinea(r, 0, {a, b, c});
  // The click is some 56 m north of the line and 1 m east of b, so the nearest segment is b to c.
  ASSERT_TRUE(r.Inserta_Waypoint_Coord(P_Ruta(0.0005, b.Lon() + 0.00001)));
  ASSERT_EQ(r.Numero(), 3);
  TPolilineaCoords* l0 = r[0].polilinea;
  TPolilineaCoords* l1 = r[1].polilinea;
  ASSERT_TRUE(l0 && l1);
  // The new waypoint sits on the polyline point that starts the matched segment.
  EXPECT_EQ(r[1].posicion, b);
  // The five points are shared out without repeats: start, a and b stay in leg 0, c and the end go
  // to leg 1. The stretch from b to c is left between the new waypoint and l1's first point.
  EXPECT_EQ(l0->Numero_Puntos(), 3);
  EXPECT_EQ(l0->Punto(2), b);
  EXPECT_EQ(l1->Numero_Puntos(), 2);
  EXPECT_EQ(l1->Punto(0), c);
  EXPECT_EQ(r[1].Nombre()[0], 'r');
  // A straight route: the new waypoint goes where it was clicked.
  TRuta s(nullptr);
  Recta(s, 3);
  TPuntoCoord q = P_Ruta(0.001, Este_Ruta(s[1].posicion, 400).Lon());
  ASSERT_TRUE(s.Inserta_Waypoint_Coord(q));
  EXPECT_EQ(s[2].posicion, q);
}

TEST(RutaEdicion, MoveBackAlongTheLeg) {
  struct Case {
    double x, queda;  // metres moved back, metres left from waypoint 0
  } const cases[] = {{250, 750}, {1000, 0}, {1500, 0}};
  for (const Case& c : cases) {
    TRuta r(nullptr);
    Recta(r, 2);
    // Moving further than the leg is long stops at waypoint 0 instead of passing it.
    r.Restrasa_Punto_Ruta(1, c.x, DIST_CIRCULO_MAXIMO);
    EXPECT_NEAR(Distancia(r[0].posicion, r[1].posicion, DIST_CIRCULO_MAXIMO), c.queda, 1) << c.x;
  }
}

TEST(RutaEdicion, ChildRouteIsMerged) {
  TRuta r(nullptr);
  Recta(r, 2);
  // On the heap because a successful insertion hands it to r, which is why nothing deletes it
  // here. A refused child stays with the caller, so otra can be a local.
  TRuta* hija = new TRuta(nullptr);
  Recta(*hija, 3);
  DString error;
  TPosInsertaHijo pos;
  ASSERT_TRUE(r.Inserta_Hijo(*hija, pos, error));  // takes the child over
  EXPECT_EQ(r.Numero(), 5);
  EXPECT_EQ(r[4].Padre(), &r);
  pos.rechazable = true;
  TRuta otra(nullptr);
  EXPECT_FALSE(r.Inserta_Hijo(otra, pos, error));
}

namespace {
bool Textos_Prueba(const char* seccion, int n, DString& texto) {
  if (std::string(seccion) == "Rutas" && n == 17) {
    texto = "Route";
    return true;
  }
  return false;
}
}  // namespace

TEST(RutaEdicion, ClickEditOnEmptyRouteAndAutomaticName) {
  Enlaza_Textos_Idioma(Textos_Prueba);
  TRuta r(nullptr);
  TPuntoCoord p = P_Ruta(41, 2);
  // A stale selection, beyond the end of an empty route. The click still adds a waypoint and
  // resets the selection to 0, although it answers false.
  long long sel = 5;
  DString error;
  EXPECT_FALSE(r.Click_Edit(p, sel, nullptr, error, 0));
  EXPECT_EQ(sel, 0);
  ASSERT_EQ(r.Numero(), 1);
  EXPECT_EQ(r[0].posicion, p);
  // The modification named the route: folder, "Route", a number and ".rte".
  std::string nombre = r.nombre.c_str();
  std::string dir = Config.GetDirRutas(false).c_str();
  EXPECT_EQ(nombre.rfind(".rte"), nombre.size() - 4) << nombre;
  EXPECT_NE(nombre.find("Route"), std::string::npos) << nombre;
  // Compares only the leading characters, to check that the name starts with the routes folder.
  EXPECT_EQ(nombre.compare(0, dir.size(), dir), 0) << nombre;
  // Appending after the last selected waypoint answers true.
  TPuntoCoord q = P_Ruta(41, 2.01);
  EXPECT_TRUE(r.Click_Edit(q, sel, nullptr, error, 0));
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(r[1].posicion, q);
  Enlaza_Textos_Idioma(nullptr);
}

TEST(RutaEdicion, ClosedTriangleFollowsTheMovedEnd) {
  TRuta r(nullptr);
  // Named beforehand, since modifying an unnamed route gives it an automatic name.
  r.nombre = "tri.rte";
  TPuntoCoord a = P_Ruta(45, 6), b = P_Ruta(45.1, 6.1), c = P_Ruta(45, 6.2);
  for (const TPuntoCoord& p : {a, b, c, a}) Wpt(r, p);
  r.modo_fai = TRuta::FAI_TRIANGULO;
  r.TeModifique(nullptr);  // remembers the start
  TPuntoCoord movido = P_Ruta(45.01, 6.01);
  r[0].posicion = movido;
  r.TeModifique(nullptr);
  EXPECT_EQ(r[3].posicion, movido);
  // Now the end moves: the start follows.
  TPuntoCoord fin = P_Ruta(44.99, 5.99);
  r[3].posicion = fin;
  // This needs the previous call to have remembered movido; against the first start, waypoint 0
  // would look like the end that moved.
  r.TeModifique(nullptr);
  EXPECT_EQ(r[0].posicion, fin);
}

TEST(RutaEdicion, GrowAndMoveByClicks) {
  TRuta r(nullptr);
  r.nombre = "c.rte";
  long long sel = -1;
  TPuntoCoord a = P_Ruta(10, 10), b = P_Ruta(10, 10.01), c = P_Ruta(10, 10.02);
  struct LienzoNulo : IDCcoord {
    float Escala() override { return 1; }
  } dc;
  r.Click_Crecer_Ruta(dc, sel, a, nullptr, false);
  EXPECT_EQ(sel, 0);
  // With a single waypoint, 0 is both first and last, and the route grows after it, not before.
  // The selection follows the new waypoint.
  r.Click_Crecer_Ruta(dc, sel, b, nullptr, false);
  EXPECT_EQ(sel, 1);
  r.Click_Crecer_Ruta(dc, sel, c, nullptr, false);
  EXPECT_EQ(sel, 2);
  ASSERT_EQ(r.Numero(), 3);
  EXPECT_EQ(r[2].posicion, c);
  // With waypoint 0 selected the route grows before it.
  sel = 0;
  TPuntoCoord d = P_Ruta(10, 9.99);
  r.Click_Crecer_Ruta(dc, sel, d, nullptr, false);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(r[0].posicion, d);
  // Moving takes the selected waypoint to the click and drops its legs.
  Pone_Polilinea(r, 0, {Este_Ruta(d, 100)});
  // Waypoint 1 is now a, pushed along by the insertion of d. Leg 0 ends there, so its polyline
  // would no longer reach the moved waypoint.
  sel = 1;
  r.Click_Crecer_Ruta(dc, sel, c, nullptr, true);
  EXPECT_EQ(r[1].posicion, c);
  EXPECT_EQ(r[0].polilinea, nullptr);
}
