/*
 * Checks which waypoints a proximity table reports for each track and the index of the nearest
 * track point. The tests build a straight diagonal track, place waypoints at known distances
 * across it, and recalculate the table before querying it. Because the geometry is exact, the
 * expected index is simply the point from which the waypoint was offset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "documento_prueba.h"

using namespace tracks_prueba;

namespace {

const double kMetrosPorGrado = 6371000.0 * 3.141592653589793 / 180;

// 201 points north-east from (40, 2), 10 m apart: the extent is a square of about 1.4 km.
std::vector<Punto> Diagonal() {
  std::vector<Punto> p;
  // A degree of longitude shrinks with the cosine of the latitude; without this factor the track
  // would not run at 45 degrees and Al_Lado would not be perpendicular to it.
  const double c = std::cos(40 * 3.141592653589793 / 180);
  for (int i = 0; i <= 200; i++)
    p.push_back({40 + i * 7.0710678 / kMetrosPorGrado, 2 + i * 7.0710678 / (kMetrosPorGrado * c), 100,
                 k2020 + i});
  return p;
}

// A position d metres north-west of point k of the diagonal, across the track.
void Al_Lado(const std::vector<Punto>& p, int k, double d, double& lat, double& lon) {
  const double c = std::cos(40 * 3.141592653589793 / 180);
  // Moving north and west by d / √2 each is at right angles to the track, so point k stays the
  // nearest one and d is the true distance.
  lat = p[(size_t)k].lat + d * 0.70710678 / kMetrosPorGrado;
  lon = p[(size_t)k].lon - d * 0.70710678 / (kMetrosPorGrado * c);
}

// The two vectors run in parallel: indices[k] is the nearest track point to balizas[k].
struct Fila {
  std::vector<TBaliza*> balizas;
  std::vector<int> indices;
};
Fila Cerca(const TTablaProximidades& t, const TVolGPS& v) {
  VectorP<TBaliza> b(0, 10, false);
  Vector<int> i(0, 10);
  t.GetWptsTrack(v, b, i);
  Fila f;
  for (int k = 0; k < b.Numero(); k++) {
    f.balizas.push_back(&b[k]);
    f.indices.push_back(i[k]);
  }
  return f;
}

}  // namespace

// A proximity of 0 or 1 m means 400 m; others are the radius itself.
TEST(TTablaProximidades, RadiusOfEachWaypoint) {
  struct Caso {
    double metros;
    float radio;
    bool cerca;
  } casos[] = {{300, 0, true}, {390, 1, true}, {410, 0, false}, {45, 50, true},
               {55, 50, false}, {300, 50, false}, {450, 500, true}};
  for (const Caso& c : casos) {
    DocumentoPrueba d;
    std::vector<Punto> p = Diagonal();
    TVolGPS& v = d.Track(p);
    double lat, lon;
    // Point 100 is the middle of the diagonal, so even the 450 m offset, about 318 m along each
    // axis, stays inside the extent of roughly 1414 m.
    Al_Lado(p, 100, c.metros, lat, lon);
    TBaliza& w = d.Baliza(lat, lon, c.radio);
    TTablaProximidades t;
    t.documento = &d.doc;
    t.Recalculate();
    Fila f = Cerca(t, v);
    ASSERT_EQ(f.balizas.size(), c.cerca ? 1u : 0u) << c.metros << " " << c.radio;
    // Numero counts tracks with some waypoint nearby, so a track with none adds no row.
    EXPECT_EQ(t.Numero(), c.cerca ? 1 : 0);
    if (c.cerca) {
      EXPECT_EQ(f.balizas[0], &w);
      EXPECT_EQ(f.indices[0], 100);
    }
  }
}

TEST(TTablaProximidades, RowsPerTrackAndDeletedWaypointsLeftOut) {
  DocumentoPrueba d;
  std::vector<Punto> p = Diagonal();
  TVolGPS& ida = d.Track(p);
  // The same points backwards: index i becomes 200 - i, which turns 60 and 150 into 140 and 50
  // below.
  std::vector<Punto> r(p.rbegin(), p.rend());
  TVolGPS& vuelta = d.Track(r);
  std::vector<Punto> lejos = p;
  // Five degrees of latitude puts this track hundreds of kilometres from the waypoints, so it must
  // get no row.
  for (Punto& q : lejos) q.lat += 5;
  TVolGPS& otro = d.Track(lejos);
  double lat, lon;
  Al_Lado(p, 60, 200, lat, lon);
  TBaliza& a = d.Baliza(lat, lon, 0);
  Al_Lado(p, 150, 100, lat, lon);
  TBaliza& b = d.Baliza(lat, lon, 0);
  // Outside the track's extent: never near it, whatever the radius.
  TBaliza& fuera = d.Baliza(p[0].lat - 0.001, p[0].lon, 5000);

  TTablaProximidades t;
  t.documento = &d.doc;
  t.Recalculate();
  EXPECT_EQ(t.Numero(), 2);
  Fila f1 = Cerca(t, ida), f2 = Cerca(t, vuelta);
  EXPECT_EQ(f1.balizas, (std::vector<TBaliza*>{&a, &b}));
  EXPECT_EQ(f1.indices, (std::vector<int>{60, 150}));
  EXPECT_EQ(f2.balizas, (std::vector<TBaliza*>{&a, &b}));
  EXPECT_EQ(f2.indices, (std::vector<int>{140, 50}));
  EXPECT_TRUE(Cerca(t, otro).balizas.empty());
  (void)fuera;

  // Deleted before the next recalculation: left out.
  d.fichero->balizas.EliminaEx(0, true, true);
  // No Recalculate has run since the removal, so the query itself has to skip the deleted waypoint
  // while keeping b paired with its index 150.
  Fila f3 = Cerca(t, ida);
  EXPECT_EQ(f3.balizas, (std::vector<TBaliza*>{&b}));
  EXPECT_EQ(f3.indices, (std::vector<int>{150}));
}
