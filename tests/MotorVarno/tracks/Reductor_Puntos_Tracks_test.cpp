// Douglas-Peucker on tracks and the ordered reduction of tracks and polylines.
#include "MotorVarno/tracks/Reductor_Puntos_Tracks.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "tracks_prueba.h"

namespace {

// A track of points given in integer units (x longitude, y latitude), one second apart.
void Llena_Unidades(TVolGPS& v, const std::vector<std::pair<int32_t, int32_t>>& xy) {
  // Times start at a fixed instant and grow by one second per point, so the points are in strict
  // time order whatever their coordinates.
  double t = tracks_prueba::k2020;
  for (auto& p : xy) {
    auto* q = new TPuntVol;
    q->coord.lon = p.first;
    q->coord.lat = p.second;
    q->tiempo.segs = t;
    t += 1;
    volgps_prueba::Anyade_Punto(v, *q, -1, false);
  }
}

// Points in degrees, one second apart (x east, y north in metres from (lat0, lon0)).
void Llena_Metros(TVolGPS& v, const std::vector<vector2D>& m, double lat0 = 40, double lon0 = 2) {
  // Metres per degree of latitude on a 6371 km sphere, about 111195. A y of 100 m becomes about
  // 0.0009 degrees.
  const double mg = 6371000.0 * 3.141592653589793 / 180;
  std::vector<tracks_prueba::Punto> p;
  // Longitude is also divided by the cosine of lat0, because a degree of longitude shrinks away
  // from the equator. Without it, an x step at latitude 40 would cover only about 77% of the
  // metres asked for.
  for (size_t i = 0; i < m.size(); i++)
    p.push_back({lat0 + m[i].y / mg, lon0 + m[i].x / (mg * std::cos(lat0 * 3.141592653589793 / 180)), 100,
                 tracks_prueba::k2020 + (double)i});
  tracks_prueba::Llena(v, p, false);
}

}  // namespace

// With both limits at -1 the whole track is reduced. The 100 points lie exactly on one line, so
// nothing between the two ends is off the chord and only those ends stay.
TEST(ReductorTrackDP, KeepsOnlyTheEndsOfAStraightLineAndNothingOfTwoPoints) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  std::vector<std::pair<int32_t, int32_t>> recta;
  for (int i = 0; i < 100; i++) recta.push_back({1000 * i, 700 * i});
  Llena_Unidades(v, recta);
  // Starts at a value no reduction can give, so the check below proves that the call wrote it.
  int quedan = -1;
  EXPECT_EQ(ReductorTrack_DP(v, -1, -1, quedan), 2);
  EXPECT_EQ(quedan, 2);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 2);
  // The second point left must be the old last one: 1000 * 99 = 99000.
  EXPECT_EQ(volgps_prueba::Punto(v, 1).coord.lon, 99000);

  auto dos_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& dos = *dos_propio;
  // Two points are the smallest stretch with a chord. There is nothing between them to drop, and
  // both must survive.
  Llena_Unidades(dos, {{0, 0}, {5000, 9000}});
  EXPECT_EQ(ReductorTrack_DP(dos, 0, -1, quedan), 2);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(dos), 2);
}

// Exact distances matter here. The inner point projects inside the chord and stands 3800 units
// from it, more than three times the tolerance of 1105, so all three points must stay.
TEST(ReductorTrackDP, MeasuresExactlyNearlyOnTheLineOfALongChord) {
  // About 18.7 km of chord and a point 71 m off it, near the start: the integer shortcut of
  // the drawing kernel takes it as lying on the line.
  const TPointIG a(0, 0), b(1000000, 0), p(10000, 3800);
  // Guards the fixture: the case tells exact from approximate distances only while the integer
  // kernel puts this point below the tolerance. If that kernel changes, this line fails first and
  // another point has to be chosen.
  ASSERT_LT(Distancia_Punto_Segmento_X_i(p, a, b), 1105);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Unidades(v, {{a.x, a.y}, {p.x, p.y}, {b.x, b.y}});
  int quedan = 0;
  EXPECT_EQ(ReductorTrack_DP(v, -1, -1, quedan), 3);
  // Within the tolerance (1104 units off) it goes.
  auto w_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& w = *w_propio;
  // One unit inside the tolerance at mid-chord. With the 3800 case above, it shows that the
  // reduction neither keeps everything nor drops too much.
  Llena_Unidades(w, {{a.x, a.y}, {500000, 1104}, {b.x, b.y}});
  EXPECT_EQ(ReductorTrack_DP(w, -1, -1, quedan), 2);
}

// The limits 10 and 19 are both included and act as the fixed ends of the stretch. All 30 points
// are in line, so any change outside the stretch would show in the count or in the shifted
// indices.
TEST(ReductorTrackDP, OnlyTheStretchIsReduced) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  std::vector<std::pair<int32_t, int32_t>> recta;
  for (int i = 0; i < 30; i++) recta.push_back({1000 * i, 0});
  Llena_Unidades(v, recta);
  int quedan = 0;
  // The return value counts what is left of the stretch, not of the track: of its ten points the
  // eight inner ones go and two remain.
  EXPECT_EQ(ReductorTrack_DP(v, 10, 19, quedan), 2);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(v), 30 - 8);
  EXPECT_EQ(volgps_prueba::Punto(v, 10).coord.lon, 10000);
  // Old point 19 moves down to index 11, right after old point 10, and old point 20 follows it at
  // 12.
  EXPECT_EQ(volgps_prueba::Punto(v, 11).coord.lon, 19000);
  EXPECT_EQ(volgps_prueba::Punto(v, 12).coord.lon, 20000);
}

namespace {
// Carries the results out of the thread, whose start routine takes a single pointer. The checks
// run in the test body after the join.
struct TrabajoEspiral {
  int quedan = -1;
  int resultado = -1;
};
// Builds and reduces the track inside the thread, so that the reduction itself runs on the small
// stack. The vector keeps its 30000 pairs off that stack.
void* Reduce_Espiral(void* arg) {
  auto* t = static_cast<TrabajoEspiral*>(arg);
  // An inward spiral of many turns: every split peels off only a short piece, so the
  // pending stretches nest thousands deep.
  std::vector<std::pair<int32_t, int32_t>> xy;
  const int n = 30000;
  for (int i = 0; i < n; i++) {
    // The radius shrinks evenly from about 4 million units. The extra 2000 keeps the last points
    // from collapsing onto the centre.
    const double r = 4.0e6 * (1.0 - (double)i / n) + 2000;
    // At 0.15 radians a step, a turn takes about 42 points, so the 30000 points make some 716
    // turns.
    const double a = i * 0.15;
    xy.push_back({(int32_t)(r * std::cos(a)), (int32_t)(r * std::sin(a))});
  }
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Unidades(v, xy);
  t->resultado = ReductorTrack_DP(v, -1, -1, t->quedan);
  return nullptr;
}
}  // namespace

TEST(ReductorTrackDP, ALongSpiralRunsOnASmallStack) {
  // A recursive step would need far more than this thread's stack.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 64 KiB in all. Spread over 5000 nested levels it would leave about 13 bytes a level, less than
  // any call frame needs, so the pending stretches have to live elsewhere.
  pthread_attr_setstacksize(&attr, 64 * 1024);
  TrabajoEspiral t;
  pthread_t hilo;
  ASSERT_EQ(pthread_create(&hilo, &attr, Reduce_Espiral, &t), 0);
  // The thread writes into t, which lives in this function, so the join must come before t is read
  // and before the function returns.
  pthread_join(hilo, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(t.resultado, t.quedan);
  // Also rules out a thread that did nothing: the two untouched -1 values would be equal and pass
  // the check above. The upper bound shows that some points were dropped.
  EXPECT_GT(t.quedan, 1000);
  EXPECT_LT(t.quedan, 30000);
}

// ---------------------------------------------------------------- ordered reduction

namespace {
// A zigzag east with turns growing and shrinking, so turns and legs repeat (ties).
std::vector<vector2D> Zigzag(int n) {
  std::vector<vector2D> m;
  // The height runs -10, 20, -30, 40, -50, 10 and so on. The size repeats every 5 points and the
  // side every 2, so the whole pattern repeats every 10.
  for (int i = 0; i < n; i++) m.push_back(vector2D(100.0 * i, (i % 2 ? 1 : -1) * (10.0 + 10 * (i % 5))));
  return m;
}
}  // namespace

// The order among equal values is part of what is checked, since it decides which of several equal
// points is taken first. Entries are compared by address, because equal values could not show a
// swapped tie.
TEST(ReductorPuntosTrack, SortsAsASelectionSortTakingTheFirstExtreme) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Metros(v, Zigzag(400));
  TVolPolilinea vista(v);
  TReductorPuntosTrack r(vista);
  for (int campo = 0; campo < 2; campo++) {
    // Refilled in each round: the second sort must start from index order again, not from the
    // order the first one left, or its ties would fall differently.
    r.Rellena_Data();
    // Reference: the plain selection sort over the entries in index order.
    std::vector<const TPuntReduce*> ref;
    // Pointers taken before sorting stay meaningful only if the reducer reorders its entries
    // without moving them in memory.
    for (int i = 0; i < r.Numero(); i++) ref.push_back(&r[i]);
    auto valor = [&](const TPuntReduce* p) { return campo == 0 ? p->giro : p->tramo; };
    for (size_t p = 0; p + 1 < ref.size(); p++) {
      size_t m = p;
      for (size_t j = p + 1; j < ref.size(); j++)
        if (valor(ref[j]) > valor(ref[m])) m = j;
      // The swap sends the displaced entry to the place of the chosen one, so this order is not a
      // stable sort. Values 5a, 5b, 9 become 9, 5b, 5a.
      std::swap(ref[p], ref[m]);
    }
    if (campo == 0)
      r.Reordena_Por_Rumbo();
    else
      r.Reordena_Por_Distancia();
    // Two fewer than the 400 points: the ends have no turn to measure.
    ASSERT_EQ(r.Numero(), 398);
    int distintos = 0;
    for (int i = 0; i < r.Numero(); i++) distintos += &r[i] != ref[(size_t)i];
    EXPECT_EQ(distintos, 0) << "campo " << campo;
  }
}

// A turn depends on the points at both sides, so removing a point makes the measure of its
// neighbours stale. At most one of two adjacent points may therefore go in a pass.
TEST(ReductorPuntosTrack, NeverMarksTwoNeighboursInOnePass) {
  // Points 3 and 4 lie on a straight stretch: the two smallest turns.
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Metros(v, {{0, 0}, {100, 50}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {600, 80}, {700, 0},
                   {800, 90}, {900, 0}, {1000, 70}, {1100, 0}});
  TVolPolilinea vista(v);
  TReductorPuntosTrack r(vista);
  r.Rellena_Data();
  r.Reordena_Por_Rumbo();
  EXPECT_EQ(r.Elimina_Puntos(3), 3);  // a quarter of 12
  std::vector<int> marcados;
  for (int i = 0; i < r.Numero(); i++)
    if (r[i].marcado) marcados.push_back(r[i].indice);
  // The entries are in order of turn, so the marked indices must be sorted before track neighbours
  // stand side by side.
  std::sort(marcados.begin(), marcados.end());
  for (size_t i = 1; i < marcados.size(); i++) EXPECT_GT(marcados[i] - marcados[i - 1], 1);
  // Both turns are practically zero, so either point may be chosen, but one of them has to be.
  EXPECT_TRUE(std::find(marcados.begin(), marcados.end(), 3) != marcados.end() ||
              std::find(marcados.begin(), marcados.end(), 4) != marcados.end());
}

TEST(ReductorPuntosTrack, AnswersFalseForTooFewPointsOrTargets) {
  struct Caso {
    int puntos, objetivo;
    bool esperado;
    int quedan;
  };
  // In order: fewer points than wanted, a target below three, a track already at its target, which
  // counts as success, and a track of two points.
  const Caso casos[] = {{10, 20, false, 10}, {10, 2, false, 10}, {3, 3, true, 3}, {2, 3, false, 2}};
  for (const Caso& c : casos) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    std::vector<vector2D> m;
    // Points 50 m apart, far enough that the pass over near duplicates removes none and the count
    // can be compared exactly.
    for (int i = 0; i < c.puntos; i++) m.push_back(vector2D(50.0 * i, 0));
    Llena_Metros(v, m);
    TVolPolilinea vista(v);
    TReductorPuntosTrack r(vista);
    EXPECT_EQ(r.Reduce(c.objetivo), c.esperado) << c.puntos << " -> " << c.objetivo;
    EXPECT_EQ(volgps_prueba::NumeroPuntos(v), c.quedan);
  }
}

TEST(ReductorPuntosTrack, DropsNearDuplicatesUnlessProtected) {
  for (bool protegido : {false, true}) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    Llena_Metros(v, {{0, 0}, {100, 0}, {100.1, 0}, {200, 50}, {300, 0}});
    if (protegido) volgps_prueba::Punto(v, 2).CreateContenedor()->Anyade_Archivo("foto.jpg", "", TipoCont_Foto);
    TVolPolilinea vista(v);
    TReductorPuntosTrack r(vista);
    EXPECT_FALSE(r.Reduce(20));  // fewer points than wanted: only the first pass ran
    // A false answer does not mean an untouched track: the 10 cm duplicate is gone. With the
    // attachment all five stay, so its unprotected twin is not dropped in its place.
    EXPECT_EQ(volgps_prueba::NumeroPuntos(v), protegido ? 5 : 4);
  }
}

TEST(ReductorPuntosTrack, ProtectedPointsGoWhenMoreThanTheTarget) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Metros(v, Zigzag(20));
  // Five inner points carry a photo, one more than the target of 4, so the target cannot be met
  // while all of them are respected.
  for (int i : {2, 5, 8, 11, 14}) volgps_prueba::Punto(v, i).CreateContenedor()->Anyade_Archivo("a.jpg", "", TipoCont_Foto);
  TVolPolilinea vista(v);
  TReductorPuntosTrack r(vista);
  EXPECT_TRUE(r.Reduce(4));
  // The switch lives in the view, not in the reducer, and stays off after the call.
  EXPECT_FALSE(vista.respeta_protegidos);
  EXPECT_LE(volgps_prueba::NumeroPuntos(v), 5);

  // Fewer protected points than the target: they all stay.
  auto w_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& w = *w_propio;
  Llena_Metros(w, Zigzag(60));
  for (int i : {7, 30}) volgps_prueba::Punto(w, i).CreateContenedor()->Anyade_Archivo("a.jpg", "", TipoCont_Foto);
  TVolPolilinea vw(w);
  TReductorPuntosTrack rw(vw);
  EXPECT_TRUE(rw.Reduce(10));
  int con_adjuntos = 0;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(w); i++) con_adjuntos += volgps_prueba::Punto(w, i).EsProtected();
  EXPECT_EQ(con_adjuntos, 2);
  // Leaves room for the target of 10 plus the two protected points.
  EXPECT_LE(volgps_prueba::NumeroPuntos(w), 12);
}

TEST(ReductorPuntosTrack, ReducesTracksAndPolylinesTowardsTheTarget) {
  const std::vector<vector2D> m = Zigzag(1000);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Metros(v, m);
  // Copies, taken before the reduction shifts the indices and removes points.
  const TPuntoCoord primero = volgps_prueba::Punto(v, 0).coord, ultimo = volgps_prueba::Punto(v, 999).coord;
  TVolPolilinea vista(v);
  TReductorPuntosTrack r(vista);
  EXPECT_TRUE(r.Reduce(100));
  EXPECT_LE(volgps_prueba::NumeroPuntos(v), 100);
  // A pass may take a quarter of the points, so the last one can undershoot: from 101 points,
  // taking 25 leaves 76.
  EXPECT_GE(volgps_prueba::NumeroPuntos(v), 75);
  EXPECT_TRUE(volgps_prueba::Punto(v, 0).coord == primero);
  EXPECT_TRUE(volgps_prueba::Punto(v, volgps_prueba::NumeroPuntos(v) - 1).coord == ultimo);
  // Strictly rising times show that the survivors kept their order and that none was repeated.
  for (int i = 1; i < volgps_prueba::NumeroPuntos(v); i++) EXPECT_LT(volgps_prueba::Punto(v, i - 1).tiempo.segs, volgps_prueba::Punto(v, i).tiempo.segs);

  // The same line as a polyline thins the same way.
  TPolilineaCoords linea(nullptr);
  // A fresh track with the same points, because v is already reduced.
  auto fuente_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& fuente = *fuente_propio;
  Llena_Metros(fuente, m);
  for (int i = 0; i < volgps_prueba::NumeroPuntos(fuente); i++) linea.Anyade_Punto(volgps_prueba::Punto(fuente, i).coord);
  TVolPolilinea vl(linea);
  TReductorPuntosTrack rl(vl);
  EXPECT_TRUE(rl.Reduce(100));
  // Must hold before the loop below, which uses one index on both lines.
  ASSERT_EQ(linea.Numero_Puntos(), volgps_prueba::NumeroPuntos(v));
  for (int i = 0; i < linea.Numero_Puntos(); i++) EXPECT_TRUE(linea.Punto(i) == volgps_prueba::Punto(v, i).coord) << i;
}
