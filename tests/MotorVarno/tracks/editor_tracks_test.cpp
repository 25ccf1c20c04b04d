#include "MotorVarno/tracks/editor_tracks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

namespace {
TPuntoCoord Entre(const TPuntoCoord& a, const TPuntoCoord& b, double f) {
  TPuntoCoord p = a;
  p.lat = (int32_t)std::lround(a.lat + (double)(b.lat - a.lat) * f);
  p.lon = (int32_t)std::lround(a.lon + (double)(b.lon - a.lon) * f);
  p.altura = 0;
  return p;
}

void Firma_Ajena(TVolGPS& v) {
  v.vuelo_firmado = true;
  v.firma_propia = false;
  v.firma_ajena = "GLOGGER";
}

// Five points 100 m and 10 s apart, each with its own heart rate; signed by another logger.
struct Editando {
  TVolGPS v{nullptr};
  TEditTrack e;
  Editando(int n = 5) {
    Llena(v, Camino(k2020, {{n - 1, 100, 10}}));
    for (int i = 0; i < n; i++) v[i].pulso = (int16_t)(100 + i);
    Firma_Ajena(v);
    e.Inicia(&v);
  }
  TCjtoPolilineasCoords& set() { return e.Polilineas(); }
  TPolilineaCoords& linea() { return *e.Polilinea(); }
};
}  // namespace

TEST(TEditTrack, UnchangedPolylineLeavesTheTrackAndItsSignature) {
  Editando d;
  ASSERT_EQ(d.linea().Numero_Vertices(), 5);
  std::string antes = Texto_Puntos(d.v);
  EXPECT_TRUE(d.e.Convierte_Polilinea_Track());
  EXPECT_EQ(Texto_Puntos(d.v), antes);
  EXPECT_TRUE(d.v.Vuelo_Firmado());
  EXPECT_TRUE(d.e.Aborta());
  EXPECT_EQ(d.e.Track(), nullptr);
  EXPECT_FALSE(d.e.Convierte_Polilinea_Track());
}

TEST(TEditTrack, MovingAVertexMovesOnlyItsPoint) {
  Editando d;
  d.v[2].flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
  TPuntoCoord nuevo = d.v[2].coord;
  nuevo.lon += 20000;
  const double t = d.v[2].tiempo.segs;
  const float alt = d.v[2].altura_gps;
  EXPECT_TRUE(d.set().Mueve_Vertice(0, 2, nuevo));
  ASSERT_EQ(d.v.NumeroPuntos(), 5);
  EXPECT_EQ(d.v[2].coord, nuevo);
  EXPECT_NE(d.v[2].flags_punt.flags & TFlagsPunt::VALIDO, 0);
  EXPECT_DOUBLE_EQ(d.v[2].tiempo.segs, t);
  EXPECT_FLOAT_EQ(d.v[2].altura_gps, alt);
  EXPECT_EQ(d.v[2].pulso, 102);
  EXPECT_FALSE(d.v.Vuelo_Firmado());
  EXPECT_TRUE(d.v.Modificado());
}

TEST(TEditTrack, DeletedVerticesTakeTheirPoints) {
  Editando d;
  d.set().Selecciona_Vertices(0, 3, 1);
  EXPECT_EQ(d.set().Primer_Vertice_Select(), 1);
  EXPECT_EQ(d.set().Ultimo_Vertice_Select(), 3);
  EXPECT_TRUE(d.set().Elimina_Vertices_Select());
  ASSERT_EQ(d.v.NumeroPuntos(), 2);
  EXPECT_EQ(d.v[0].pulso, 100);
  EXPECT_EQ(d.v[1].pulso, 104);
  EXPECT_FALSE(d.v.Vuelo_Firmado());
  EXPECT_TRUE(d.set().Elimina_Vertices(0, 0, 10));
  EXPECT_EQ(d.v.NumeroPuntos(), 0);
}

// Two vertices a third and two thirds of the way from the point at 100 s to the one at
// 200 s: 133.3 s and 166.7 s. Their altitudes are interpolated only in air mode; on land
// they keep those they got when inserted.
TEST(TEditTrack, InsertedVerticesGetInterpolatedTimes) {
  struct Caso {
    bool aire;
    double alt_b;            // altitude of the second point (the first is at 100 m)
    bool mira_tiempos;       // on land a climb makes the 3D thirds differ from the plane ones
    float alt1, alt2;        // expected altitudes of the new points
  };
  const Caso casos[] = {
      {false, 100, true, 100, 100},
      {true, 100, true, 100, 100},
      {true, 400, true, 200, 300},
      {false, 400, false, 400, 400},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.aire ? "air" : "land") << ", climb to " << c.alt_b);
    Modos modos(c.aire, false);
    TVolGPS v(nullptr);
    Llena(v, {{40, 2, 100, k2020 + 100}, {40.003, 2, c.alt_b, k2020 + 200}});
    TEditTrack e;
    e.Inicia(&v);
    TPuntoCoord a = v[0].coord, b = v[1].coord;
    e.Polilineas().Inserta_Vertice(0, 1, Entre(a, b, 1.0 / 3));
    e.Polilineas().Inserta_Vertice(0, 2, Entre(a, b, 2.0 / 3));
    ASSERT_EQ(v.NumeroPuntos(), 4);
    if (c.mira_tiempos) {
      EXPECT_NEAR(v[1].tiempo.segs - k2020, 133.333, 0.01);
      EXPECT_NEAR(v[2].tiempo.segs - k2020, 166.667, 0.01);
    }
    EXPECT_DOUBLE_EQ(v[3].tiempo.segs, k2020 + 200);
    EXPECT_NEAR(v[1].altura_gps, c.alt1, 0.5);
    EXPECT_NEAR(v[2].altura_gps, c.alt2, 0.5);
    // The new vertices now stand for their points: converting again changes nothing.
    std::string antes = Texto_Puntos(v);
    e.Convierte_Polilinea_Track();
    EXPECT_EQ(Texto_Puntos(v), antes);
  }
}

TEST(TEditTrack, VerticesBeforeTheFirstPointGoInAtTheStart) {
  Editando d(3);
  TPuntoCoord p0 = d.v[0].coord;
  TPuntoCoord x = p0, y = p0;
  x.lat -= 20000;
  y.lat -= 10000;
  d.set().Inserta_Vertice(0, 0, x);
  d.set().Inserta_Vertice(0, 1, y);
  ASSERT_EQ(d.v.NumeroPuntos(), 5);
  EXPECT_EQ(d.v[0].coord, x);
  EXPECT_EQ(d.v[1].coord, y);
  EXPECT_EQ(d.v[2].coord, p0);
  EXPECT_EQ(d.v[2].pulso, 100);
}

// Two points at one place leave the points inserted between them with their own times.
TEST(TEditTrack, NoInterpolationBetweenPointsAtTheSameDistance) {
  TVolGPS v(nullptr);
  Llena(v, {{40, 2, 100, k2020}, {40, 2, 100, k2020 + 100}});
  TEditTrack e;
  e.Inicia(&v);
  TPuntoCoord c = v[0].coord;
  c.altura = 100;
  e.Polilineas().Inserta_Vertice(0, 1, c);
  ASSERT_EQ(v.NumeroPuntos(), 3);
  EXPECT_DOUBLE_EQ(v[1].tiempo.segs, k2020 + 100);  // the time it got when inserted
}

TEST(TEditTrack, CutAtTheSelectedVertexAndFollowChanges) {
  Editando d(6);
  d.set().Selecciona_Vertices(0, 2);
  TVolGPS otro(nullptr);
  EXPECT_TRUE(d.e.Cortar_Aqui(otro));
  EXPECT_EQ(d.v.NumeroPuntos(), 3);
  EXPECT_EQ(otro.NumeroPuntos(), 4);
  EXPECT_EQ(d.linea().Numero_Vertices(), 3);
  // The track changed elsewhere: the polyline follows it.
  d.v.Elimina_Punto(0, true);
  d.e.TrackModified(&d.v);
  EXPECT_EQ(d.linea().Numero_Vertices(), 2);
  EXPECT_FALSE(d.e.CancelaTrackEditando(&otro));
  EXPECT_TRUE(d.e.CancelaTrackEditando(&d.v));
  EXPECT_EQ(d.e.Track(), nullptr);
}

// The position thread appends live fixes while the user edits: converting back holds the
// track's writer's lock, so no fix is lost or half appended, and fixes the polyline had not
// seen are kept (run under ThreadSanitizer too).
TEST(TEditTrack, ConvertingBackBesideALiveAppender) {
  const int kFijos = 3000;
  TVolGPS v(nullptr);
  v.track_vivo = true;
  Llena(v, Camino(k2020, {{9, 100, 1}}));
  TEditTrack e;
  e.Inicia(&v);
  std::atomic<bool> fin{false};
  std::thread fijos([&] {
    Punto p{40.5, 2, 100, k2020 + 1000};
    for (int i = 0; i < kFijos; i++) {
      p.lat += 1e-5;
      p.t += 1;
      v.Anyade_Punt(*Nuevo_Punto(p), false, false);
    }
    fin = true;
  });
  int ediciones = 0;
  while (!fin || ediciones < 20) {
    TPuntoCoord c = e.Polilinea()->Punto(3);
    c.lon += ediciones % 2 ? 100 : -100;
    e.Polilineas().Mueve_Vertice(0, 3, c);
    ediciones++;
  }
  fijos.join();
  e.Aborta();
  ASSERT_EQ(v.NumeroPuntos(), 10 + kFijos);
  for (int i = 1; i < v.NumeroPuntos(); i++)
    ASSERT_GT(v[i].tiempo.segs, v[i - 1].tiempo.segs) << i;
  EXPECT_DOUBLE_EQ(v[v.NumeroPuntos() - 1].tiempo.segs, k2020 + 1000 + kFijos);
}
