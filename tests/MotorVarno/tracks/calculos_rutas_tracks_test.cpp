// Track-to-route conversion and the contest routes on planted flights.
#include "MotorVarno/tracks/calculos_rutas_tracks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "rutas_prueba.h"

using rutas_prueba::Vuelo;

namespace {

// Every waypoint stands on the track point its index names.
void Verifica_Indices(const TVolGPS& v, const TRuta& r, const int* idx) {
  // The bounds are asserted before the index is used on the track. A failed assertion leaves only
  // this helper, and the calling test goes on.
  for (int i = 0; i < r.Numero(); i++) {
    ASSERT_GE(idx[i], 0);
    ASSERT_LT(idx[i], volgps_prueba::NumeroPuntos(v));
    EXPECT_TRUE(r[i].posicion == volgps_prueba::Punto(v, idx[i]).coord) << "waypoint " << i << " index " << idx[i];
  }
}

// Straight great-circle distance between two waypoints, in metres, whatever lies between them on
// the track.
double D(const TRuta& r, int a, int b) { return Distancia(r[a].posicion, r[b].posicion, DIST_CIRCULO_MAXIMO); }

}  // namespace

// Nine points are refused and ten accepted, for a triangle and for a free distance alike. A
// refusal must leave both outputs as they were: the waypoint named "keep" and the -7 in the
// indices.
TEST(CalculaRutaTrack, NeedsTenPoints) {
  TMonitorProc monitor;
  for (ETrackRutaOLC tipo : {OLC_TRIANGULO, OLC_LIBRE_2}) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    // 8000 m in steps of 1000 m make 8 intervals and so 9 points.
    Vuelo(v, {{0, 0}, {8000, 0}}, 1000);
    ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 9);
    TRuta r(nullptr);
    r.Anyade_coord(volgps_prueba::Punto(v, 0).coord, "keep");
    int idx[6] = {-7, -7, -7, -7, -7, -7};
    Calcula_Ruta_Track(v, r, tipo, monitor, idx);
    EXPECT_EQ(r.Numero(), 1);
    EXPECT_EQ(idx[0], -7);
  }
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  // The first leg is 5000 m and gives 5 steps, the second is about 4243 m and gives 4; with the
  // starting point that makes 10.
  Vuelo(v, {{0, 0}, {4000, 3000}, {7000, 0}}, 1000);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 10);
  TRuta r(nullptr);
  int idx[6] = {-1, -1, -1, -1, -1, -1};
  Calcula_Ruta_Track(v, r, OLC_LIBRE_2, monitor, idx);
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_LT(idx[0], idx[1]);
  // The ends are 7000 m apart, farther than any other pair, so the best two points are the first
  // and the last.
  EXPECT_EQ(idx[0], 0);
  EXPECT_EQ(idx[1], 9);
  Verifica_Indices(v, r, idx);
}

TEST(CalculaRutaTrack, FindsPlantedCoursesWithinOneGridStep) {
  struct Caso {
    const char* nombre;
    ETrackRutaOLC tipo;
    std::vector<vector2D> esquinas;
    std::vector<int> giros;  // which corners are the turnpoints, in order
  };
  // Each flight ends close to where it began, so the planted corners make a nearly closed course.
  // The FAI one is almost equilateral, with each side about a third of the perimeter. In the out
  // and return, the take-off itself is the first turnpoint.
  const Caso casos[] = {
      {"triangle", OLC_TRIANGULO,
       {{6000, 4000}, {0, 0}, {21000, 0}, {9000, 15000}, {6100, 4100}}, {1, 2, 3}},
      {"FAI triangle", OLC_TRIANGULO_FAI,
       {{9000, 5000}, {0, 0}, {20000, 0}, {10000, 17320}, {9100, 5100}}, {1, 2, 3}},
      {"out and return", OLC_IDA_VUELTA, {{0, 0}, {30000, 10000}, {2000, 500}}, {0, 1}},
      {"quadrilateral", OLC_CUADRILATERO,
       {{10000, 10000}, {0, 0}, {25000, 0}, {26000, 20000}, {0, 19000}, {10200, 10100}}, {1, 2, 3, 4}},
  };
  TMonitorProc monitor;
  for (const Caso& c : casos) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    std::vector<int> esquinas;
    // Also collects the track index of each corner, which the turnpoints found are compared with.
    Vuelo(v, c.esquinas, 60, &esquinas);
    const int n = volgps_prueba::NumeroPuntos(v);
    const int m = (int)c.giros.size();
    // The permitted error in track points, coarser for four turnpoints than for fewer. The first
    // triangle has about 980 points, which allows an error of 9.
    const int paso = m == 4 ? n / 50 : n / 100;
    TRuta r(nullptr);
    int idx[6] = {-1, -1, -1, -1, -1, -1};
    Calcula_Ruta_Track(v, r, c.tipo, monitor, idx);
    // The route holds the turnpoints plus a start and a finish, so turnpoint i stands at position
    // i + 1.
    ASSERT_EQ(r.Numero(), m + 2) << c.nombre;
    EXPECT_STREQ(r[0].Nombre(), "Start");
    EXPECT_STREQ(r[1].Nombre(), "Point 1");
    EXPECT_STREQ(r[m + 1].Nombre(), "Finish");
    for (int i = 0; i < m; i++)
      EXPECT_LE(std::abs(idx[i + 1] - esquinas[(size_t)c.giros[(size_t)i]]), paso)
          << c.nombre << " turnpoint " << i + 1;
    Verifica_Indices(v, r, idx);
  }
}

TEST(CalculaRutaTrack, FaiTrianglesKeepEverySideAtLeast28Percent) {
  TMonitorProc monitor;
  // A flat triangle (its short sides 16% of the perimeter) with a fat one to choose instead.
  const std::vector<std::vector<vector2D>> vuelos = {
      {{14000, 1000}, {0, 0}, {30000, 0}, {15000, 2500}, {14100, 1100}},
      {{5000, 1000}, {0, 0}, {30000, 0}, {15000, 2500}, {12000, 9000}, {5100, 1100}},
      {{0, 0}, {3000, 25000}, {-4000, 2000}, {20000, 1000}, {500, 300}},
  };
  for (size_t k = 0; k < vuelos.size(); k++) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    Vuelo(v, vuelos[k], 80);
    TRuta r(nullptr);
    int idx[6] = {-1, -1, -1, -1, -1, -1};
    Calcula_Ruta_Track(v, r, OLC_TRIANGULO_FAI, monitor, idx);
    ASSERT_EQ(r.Numero(), 5) << k;
    const double a = D(r, 1, 2), b = D(r, 2, 3), c = D(r, 3, 1), per = a + b + c;
    // With a perimeter of 60 km, for instance, the shortest side must measure at least 16.8 km.
    EXPECT_GE(std::min(a, std::min(b, c)), 0.28 * per) << k;
    Verifica_Indices(v, r, idx);
  }
  // Along a straight line no triangle qualifies: the caller's route stays.
  auto recta_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& recta = *recta_propio;
  // On a line the longest side equals the sum of the other two, half the perimeter. The shorter of
  // those two then has at most 25%, below the 28% required.
  Vuelo(recta, {{0, 0}, {30000, 0}, {1000, 0}}, 100);
  TRuta r(nullptr);
  r.Anyade_coord(volgps_prueba::Punto(recta, 0).coord, "keep");
  int idx[6] = {-7, -7, -7, -7, -7, -7};
  Calcula_Ruta_Track(recta, r, OLC_TRIANGULO_FAI, monitor, idx);
  EXPECT_EQ(r.Numero(), 1);
  EXPECT_EQ(idx[0], -7);
}

TEST(CalculaRutaTrack, QuadrilateralsNeverCross) {
  // Flown as a bow tie: the corners in flight order cross each other.
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  // Flown in this order, the first and third sides cross in the middle, so simply joining the
  // corners as flown would fail the checks below.
  Vuelo(v, {{10000, 10000}, {0, 0}, {25000, 20000}, {25000, 0}, {0, 20000}, {10000, 10100}}, 80);
  TMonitorProc monitor;
  TRuta r(nullptr);
  int idx[6] = {-1, -1, -1, -1, -1, -1};
  Calcula_Ruta_Track(v, r, OLC_CUADRILATERO, monitor, idx);
  ASSERT_EQ(r.Numero(), 6);
  double rumbo[4], lado[4], per = 0;
  for (int i = 0; i < 4; i++) {
    TPuntoGrados a, b;
    // The modulo closes the figure: the fourth side runs from the last turnpoint back to the
    // first.
    r[1 + i].posicion.A_Grados(a, -1);
    r[1 + (i + 1) % 4].posicion.A_Grados(b, -1);
    ASSERT_TRUE(Demora_Dist_Grados(a, b, lado[i], rumbo[i]));
    per += lado[i];
  }
  int derecha = 0;
  for (int i = 0; i < 4; i++) {
    // Counts the corners that turn to one side. A bow tie turns two each way and gives 2, while a
    // figure that never crosses itself and has no dent gives 0 or 4.
    derecha += Diferencia_Rumbos(rumbo[(i + 1) % 4], rumbo[i]) > 0;
    // For a perimeter of 80 km, no side may be under 12 km.
    EXPECT_GE(lado[i], 0.15 * per);
  }
  EXPECT_TRUE(derecha == 0 || derecha == 4) << derecha;
  Verifica_Indices(v, r, idx);
}

// A flight whose first grid attempt keeps a cut that does not start at the first point, and
// whose second attempt, on the cut alone, scores higher: the exact search does at least as well.
TEST(CalculaRutaTrack, TheExactTriangleBeatsTheGridAttemptsAndIndexesTheWholeTrack) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  // Take-off on the closing line, a loop to near the finish, then the triangle.
  Vuelo(v, {{3000, 0}, {1500, 2500}, {222, 333}, {20000, 0}, {10000, 15000}, {0, 0}}, 70);
  const int n = volgps_prueba::NumeroPuntos(v);
  std::vector<TPuntoCoord> pts;
  // The grid attempt takes a plain array and a count, so the positions are copied out of the track
  // first.
  for (int i = 0; i < n; i++) pts.push_back(volgps_prueba::Punto(v, i).coord);
  TMonitorProc monitor;
  // The two attempts on their own, as the search makes them.
  TRuta r1(nullptr), r2(nullptr);
  TIntentoTriangulo a1 = Calcula_Ruta_Triangulo(pts.data(), n, OLC_TRIANGULO, r1, monitor);
  ASSERT_GE(a1.M, 0);
  // The cut must start past the first point. With a cut at 0, positions relative to the cut and to
  // the whole track would be the same, and a forgotten offset would go unnoticed.
  ASSERT_GT(a1.corte[0], 0) << "the fixture must cut off its start";
  // Runs on the cut alone, from its first position up to, but not including, its second, so
  // whatever it finds is counted from the start of the cut.
  TIntentoTriangulo a2 = Calcula_Ruta_Triangulo(pts.data() + a1.corte[0], a1.corte[1] - a1.corte[0],
                                                OLC_TRIANGULO, r2, monitor);
  ASSERT_GE(a2.M, 0);
  auto puntua = [](const TRuta& r, double M) {
    return (double)(float)r.Distancia_Total() + D(r, 0, r.Numero() - 1) - M;
  };
  // Without this the second attempt would not matter, and the comparison further down would test
  // less than its name says.
  ASSERT_GT(puntua(r2, a2.M), puntua(r1, a1.M)) << "the fixture must let the second attempt win";

  TRuta r(nullptr);
  int idx[6] = {-1, -1, -1, -1, -1, -1};
  Calcula_Ruta_Track(v, r, OLC_TRIANGULO, monitor, idx);
  ASSERT_EQ(r.Numero(), 5);
  // Perimeter of the three turnpoints minus the gap between start and finish, measured the same
  // way for both routes.
  auto neto = [](const TRuta& r) { return D(r, 1, 2) + D(r, 2, 3) + D(r, 3, 1) - D(r, 0, 4); };
  // The centimetre absorbs rounding when both searches end on the same triangle.
  EXPECT_GE(neto(r), neto(r2) - 0.01);
  // The gap may be at most a fifth of the perimeter: 12 km for a triangle of 60 km.
  EXPECT_LE(D(r, 0, 4), 0.2 * (D(r, 1, 2) + D(r, 2, 3) + D(r, 3, 1)));
  Verifica_Indices(v, r, idx);
}

TEST(CalculaRutaTrack, ACancelledSearchLeavesTheRoute) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Vuelo(v, {{6000, 4000}, {0, 0}, {21000, 0}, {9000, 15000}, {6100, 4100}}, 100);
  for (ETrackRutaOLC tipo : {OLC_TRIANGULO, OLC_LIBRE_5}) {
    TMonitorProc monitor;
    // Cancelled before the search begins, so the result does not depend on timing. Each kind gets
    // its own monitor.
    monitor.Cancelar();
    TRuta r(nullptr);
    int idx[6] = {-7, -7, -7, -7, -7, -7};
    Calcula_Ruta_Track(v, r, tipo, monitor, idx);
    EXPECT_EQ(r.Numero(), 0);
    EXPECT_EQ(idx[0], -7);
  }
}

// ---------------------------------------------------------------- track to route

TEST(ConvierteTrackARuta, KeepsTheTrackAsLegsBetweenAttachments) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Vuelo(v, {{0, 0}, {1000, 0}, {1000, 1000}}, 100);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 21);
  // The title given with the file becomes the name of the waypoint. The logo below has an empty
  // title and must show up as the symbol of its waypoint instead.
  volgps_prueba::Punto(v, 7).CreateContenedor()->Anyade_Archivo("bridge.jpg", "Old bridge", TipoCont_Foto);
  volgps_prueba::Punto(v, 12).CreateContenedor()->Anyade_Archivo("flag.bmp", "", TipoCont_Logo);
  TMonitorProc monitor;
  TRuta r(nullptr);
  // A waypoint from before, on a track point without attachment. The conversion replaces the
  // route, so it must not be among the four.
  r.Anyade_coord(volgps_prueba::Punto(v, 3).coord, "old");
  Convierte_Track_a_Ruta(v, r, TRACK_RUTA_CON_TRAMOS, 0, monitor);
  // Start, the two points with attachments, and the end. The 0 in the call asks for no further
  // points.
  ASSERT_EQ(r.Numero(), 4);
  EXPECT_STREQ(r[0].Nombre(), "Start");
  EXPECT_STREQ(r[1].Nombre(), "Old bridge");
  EXPECT_STREQ(r[3].Nombre(), "End");
  EXPECT_TRUE(r[2].GetSubString(TBaliza::TXT_SIMBOLO) != nullptr);
  if (r[2].GetSubString(TBaliza::TXT_SIMBOLO)) EXPECT_NE(std::string(r[2].GetSubString(TBaliza::TXT_SIMBOLO)).find("flag.bmp"), std::string::npos);
  ASSERT_NE(r[1].GetContenedor(0), nullptr);
  EXPECT_EQ(r[1].GetContenedor(0)->Numero_Archivos(), 1);
  // Each leg holds the track points from its waypoint to the next, both included.
  const int desde[] = {0, 7, 12}, hasta[] = {7, 12, 20};
  for (int w = 0; w < 3; w++) {
    TPolilineaCoords* leg = r.Polilinea(w);
    ASSERT_NE(leg, nullptr) << w;
    ASSERT_EQ(leg->Numero_Puntos(), hasta[w] - desde[w] + 1) << w;
    for (int i = 0; i < leg->Numero_Puntos(); i++) EXPECT_TRUE(leg->Punto(i) == volgps_prueba::Punto(v, desde[w] + i).coord);
  }
  // Nothing follows the last waypoint, so it has no leg.
  EXPECT_EQ(r.Polilinea(3), nullptr);

  TRuta recta(nullptr);
  // The same waypoints, joined by straight lines: no waypoint carries a polyline.
  Convierte_Track_a_Ruta(v, recta, TRACK_RUTA_RECTA, 0, monitor);
  ASSERT_EQ(recta.Numero(), 4);
  for (int w = 0; w < 4; w++) EXPECT_EQ(recta.Polilinea(w), nullptr);
}

// Runs once with times and once with all of them at zero, where speed or elapsed time can say
// nothing and only the shape of the track is left to choose by.
TEST(ConvierteTrackARuta, PlacesSignificantPointsEvenWithoutDates) {
  for (bool fechado : {true, false}) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    Vuelo(v, {{0, 0}, {3000, 0}, {3000, 3000}, {6000, 3000}, {6000, 0}}, 50);
    if (!fechado)
      for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) volgps_prueba::Punto(v, i).tiempo.segs = 0;
    // Point 120 is also a corner: each leg of 3000 m has 60 steps of 50 m, so the corners fall at
    // 60, 120 and 180.
    volgps_prueba::Punto(v, 120).CreateContenedor()->Anyade_Archivo("hut.jpg", "Hut", TipoCont_Foto);
    TMonitorProc monitor;
    TRuta r(nullptr);
    Convierte_Track_a_Ruta(v, r, TRACK_RUTA_RECTA, 5, monitor);
    ASSERT_GE(r.Numero(), 5) << fechado;
    EXPECT_STREQ(r[0].Nombre(), "Start");
    EXPECT_STREQ(r[r.Numero() - 1].Nombre(), "End");
    // The significant points lie at the corners (the leg pass may keep a neighbour).
    int esquinas = 0;
    // A corner counts as found if an inner waypoint lies within three track points of it, 150 m
    // along the track.
    for (int c : {60, 120, 180}) {
      bool cerca = false;
      for (int i = 1; i + 1 < r.Numero(); i++)
        for (int j = c - 3; j <= c + 3; j++) cerca = cerca || r[i].posicion == volgps_prueba::Punto(v, j).coord;
      esquinas += cerca;
    }
    EXPECT_EQ(esquinas, 3) << fechado;
    EXPECT_STREQ(r[1].Nombre(), "1");
    // Attachments name their point before any number.
    int choza = 0;
    // Needs both the name and the exact position, and exactly one match, so the corner with the
    // attachment must not appear twice under that name.
    for (int i = 0; i < r.Numero(); i++) choza += std::string(r[i].Nombre()) == "Hut" && r[i].posicion == volgps_prueba::Punto(v, 120).coord;
    EXPECT_EQ(choza, 1) << fechado;
  }
}

TEST(NombreRutaOptimizada, NamesEveryKind) {
  // Values 0 to 8 each have a name; 9, the first one past them, gets the fallback text.
  for (int k = 0; k <= 8; k++) EXPECT_GT(Nombre_Ruta_Optimizada((ETrackRutaOLC)k).strlen(), 0) << k;
  EXPECT_STREQ(Nombre_Ruta_Optimizada((ETrackRutaOLC)9).c_str(), "_!!!!!!");
}
