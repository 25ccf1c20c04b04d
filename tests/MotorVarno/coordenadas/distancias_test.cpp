// Distances by every algorithm, the integer shortcut, altitudes and bearings.
#include "MotorVarno/coordenadas/distancias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MotorVarno/coordenadas/geodesica.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "tabla_datums_prueba.h"

namespace {
const double PI = 3.141592653589793;
TPuntoCoord De(double lon, double lat, float alt = 0) {
  TPuntoCoord p;
  p.Set_xy(vector2D(lon, lat));
  p.altura = alt;
  return p;
}
}  // namespace

TEST(Distancias, EveryAlgorithmOnKnownPairs) {
  Carga_Tabla_Datums();
  TPuntoGrados a(0, 0), b(1, 0);
  struct Caso {
    EAlgoritmoDistancia alg;
    double esperado, tolerancia;
  } casos[] = {
      {DIST_CIRCULO_MAXIMO, 111194.93, 0.01}, {DIST_CIRCULO_MAXIMO2, 111194.93, 0.01},
      {DIST_PLANA, 111194.93, 0.01},          {DIST_RAPIDA, 77836.445, 0.01},
      {DIST_ELIPSOIDE, 111319.49, 0.01},      {DIST_UTM, 0, 0},
      {(EAlgoritmoDistancia)9, 0, 0},
  };
  for (const Caso& c : casos) EXPECT_NEAR(Distancia_Grados(a, b, c.alg), c.esperado, c.tolerancia) << c.alg;
  // Through UTM the compact points measure the grid distance.
  EXPECT_NEAR(Distancia(De(2, 41), De(2.01, 41), DIST_UTM), 840.7, 1);
  EXPECT_EQ(Distancia_Grados(a, a, DIST_CIRCULO_MAXIMO), 0);
  // Below 10 m the great circle gives the flat value.
  TPuntoGrados c(2, 41), d(2 + 5 / 84000.0, 41);
  EXPECT_EQ(Distancia_Grados(c, d, DIST_CIRCULO_MAXIMO), Distancia_Grados(c, d, DIST_PLANA));
  EXPECT_EQ(DistanciaRomb(De(0, 0), De(1, 0)), 76403);
}

// The great circle, step by step as a track asks for it and out of order, gives the bits of
// its formula: the haversine, and the flat value below 10 m, each cosine taken afresh. Steps
// from 0 to 20 m in eight directions at several latitudes, a pole and the antimeridian.
TEST(Distancias, GreatCircleStepsGiveTheFormulasOwnBits) {
  const double rad = 0.017453292519943295, R = radio_tierra_distancias;
  auto formula = [&](const TPuntoGrados& a, const TPuntoGrados& b) {
    const double pa = a.y * rad, pb = b.y * rad;
    const double sf = std::sin((pb - pa) / 2), sl = std::sin((a.x - b.x) * rad / 2);
    const double h = std::min(1.0, sf * sf + std::cos(pa) * std::cos(pb) * sl * sl);
    if (h <= 0) return 0.0;
    const double d = 2 * std::asin(std::sqrt(h)) * R;
    if (d >= 10) return d;
    const double dx = (a.x - b.x) * std::cos(a.y * rad), dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy) * rad * R;
  };
  std::vector<std::pair<TPuntoGrados, TPuntoGrados>> pares;
  for (double lat : {0.0, 46.0, -60.5, 89.99995})
    for (int rumbo = 0; rumbo < 8; rumbo++) {
      TPuntoGrados a(7.25, lat);
      for (double m = 0; m <= 20; m += 0.37) {
        const double ang = rumbo * PI / 4, g = m / (R * rad);
        TPuntoGrados b(a.x + g * std::cos(ang) / std::cos(lat * rad), a.y + g * std::sin(ang));
        pares.push_back({a, b});
        a = b;
      }
    }
  pares.push_back({TPuntoGrados(179.99999, 10), TPuntoGrados(-179.99999, 10)});
  pares.push_back({TPuntoGrados(2, 41), TPuntoGrados(2, 41)});
  pares.push_back({TPuntoGrados(std::nan(""), 41), TPuntoGrados(2, 41)});
  auto igual = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
  for (size_t i = 0; i < pares.size(); i++)
    EXPECT_TRUE(igual(Distancia_Grados(pares[i].first, pares[i].second, DIST_CIRCULO_MAXIMO),
                      formula(pares[i].first, pares[i].second))) << i;
  // Backwards and reversed: no latitude is where the one before left it.
  for (size_t i = pares.size(); i-- > 0;)
    EXPECT_TRUE(igual(Distancia_Grados(pares[i].second, pares[i].first, DIST_CIRCULO_MAXIMO),
                      formula(pares[i].second, pares[i].first))) << i;
}

TEST(Distancias, IntegerShortcutAndAltitudes) {
  EXPECT_EQ(DistanciaRomb(De(0, 0), De(0, 3)), -1);
  EXPECT_EQ(DistanciaRomb(De(0, 0), De(5, 0)), -1);
  EXPECT_GT(DistanciaRomb(De(0, 0), De(4, 0)), 0);  // 11/16 of 4 degrees is under the limit
  EXPECT_EQ(DistanciaRomb(De(2, 41), De(2, 41)), 0);
  EXPECT_EQ(DistanciaRomb(De(2, 41), De(2.001, 41.001)), 186);  // ((4101 + 5965) >> 8) * 1221 >> 8

  TPuntoCoord a = De(2, 41, 100), b = De(2, 41, -9999);
  EXPECT_FLOAT_EQ(DistanciaAlts(a, b, DIST_CIRCULO_MAXIMO), 100);  // unknown altitude counts 0
  EXPECT_FLOAT_EQ(DistanciaAlts2(a, De(2, 41, 130), 40), 50);
}

TEST(Distancias, UtmDistancesAcrossZonesAndTheEquator) {
  Carga_Tabla_Datums();
  // Two points 100 m either side of the equator in one zone are 200 m apart, whatever their
  // bands say about the false northing.
  TPuntoUTM n, s;
  DString e;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(3, 0.0009), n, -1, -1, e));
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(3, -0.0009), s, -1, -1, e));
  ASSERT_EQ(n.zona.letra, 'N');
  ASSERT_EQ(s.zona.letra, 'M');
  EXPECT_NEAR(Distancia_UTM(n, s), 199.0, 0.5);
  vector2D d;
  ASSERT_TRUE(DistanciaXY(n, s, d));
  EXPECT_NEAR(d.y, -199.0, 0.5);
  EXPECT_NEAR(d.x, 0, 1e-6);
  EXPECT_NEAR(Distancia(De(3, 0.0009), De(3, -0.0009), DIST_UTM), 199.0, 0.5);
  ASSERT_TRUE(DistanciaXY(De(3, -0.0009), De(3.001, 0.0009), d));
  EXPECT_NEAR(d.y, 199.0, 0.5);

  struct Caso {
    double lon1, lat1, lon2, lat2;
  } casos[] = {{2.9, 41, 3.1, 41}, {2, 41, 9.5, 41.2}, {2, 41, 30, 42}, {-1, -0.1, 0.5, 0.1}};
  for (const Caso& c : casos) {
    TPuntoUTM a, b;
    ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(c.lon1, c.lat1), a, -1, -1, e));
    ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(c.lon2, c.lat2), b, -1, -1, e));
    double geo = Distancia_Grados(TPuntoGrados(c.lon1, c.lat1), TPuntoGrados(c.lon2, c.lat2), DIST_ELIPSOIDE);
    EXPECT_NEAR(Distancia_UTM(a, b) / geo, 1, 4e-3) << c.lon2;  // grid scale far from the meridian
  }
  TPuntoUTM lejos;
  lejos.zona = "31T";
  lejos.y = 9999999;
  TPuntoUTM otro;
  otro.zona = "40T";
  EXPECT_EQ(Distancia_UTM(otro, lejos), -1);
  EXPECT_FALSE(DistanciaXY(De(0, 0), De(1, 1), d));  // (0, 0) is not a plausible place
}

TEST(Distancias, BearingsAndDestination) {
  Carga_Tabla_Datums();
  struct Caso {
    double lon2, lat2, rumbo;
  } casos[] = {{2, 42, 2 * PI}, {2, 40, PI}, {3, 41, 1.5650}, {1, 41, 2 * PI - 1.5650}};
  for (const Caso& c : casos) {
    double dist, r;
    ASSERT_TRUE(Demora_Dist_Grados(TPuntoGrados(2, 41), TPuntoGrados(c.lon2, c.lat2), dist, r));
    EXPECT_NEAR(r, c.rumbo, 1e-4) << c.lon2 << " " << c.lat2;
  }
  double dist, r;
  ASSERT_TRUE(Demora_Dist_Grados(TPuntoGrados(0, 0), TPuntoGrados(1, 0), dist, r));
  EXPECT_NEAR(r, PI / 2, 1e-10);
  ASSERT_TRUE(Demora_Dist_Grados(TPuntoGrados(0, 0), TPuntoGrados(-1, 0), dist, r));
  EXPECT_NEAR(r, 3 * PI / 2, 1e-10);
  ASSERT_TRUE(Demora_Dist_Grados(TPuntoGrados(2, 41), TPuntoGrados(2, 41), dist, r));
  EXPECT_EQ(dist, 0);
  EXPECT_EQ(r, 0);
  // Nearly antipodal, where the series has no answer (S > 1): the exact geodesic (GeodSolve's
  // values).
  ASSERT_TRUE(Demora_Dist_Grados(TPuntoGrados(0, -89.85), TPuntoGrados(92.5, 89.3), dist, r));
  EXPECT_NEAR(dist, 19924688.892657410, 1e-5);
  EXPECT_NEAR(r * 180 / PI, 80.30790097404009, 1e-9);
  EXPECT_FLOAT_EQ(Demora_Grados(TPuntoGrados(0, -89.85), TPuntoGrados(92.5, 89.3), false), (float)(r));

  EXPECT_EQ(Demora_Grados(TPuntoGrados(2, 41), TPuntoGrados(2, 41), true), -1);
  EXPECT_FLOAT_EQ(Demora_Grados(TPuntoGrados(2, 41), TPuntoGrados(2, 42), true), 0);
  EXPECT_FLOAT_EQ(Demora_Grados(TPuntoGrados(2, 41), TPuntoGrados(1, 41), true), (float)(3 * PI / 2));
  EXPECT_FLOAT_EQ(Demora_Coords(De(2, 41), De(2, 40), true), (float)PI);
  EXPECT_EQ(Demora_Proys(vector3D(5, 5, 0), vector3D(5.05, 5.04, 0)), 0);
  EXPECT_FLOAT_EQ(Demora_Proys(vector3D(0, 0, 0), vector3D(-1, 0, 0)), (float)(3 * PI / 2));
  EXPECT_FLOAT_EQ(Demora_Proys(vector3D(0, 0, 0), vector3D(1, 1, 0)), (float)(PI / 4));
  EXPECT_DOUBLE_EQ(Normaliza_AnguloRad(-0.5), 2 * PI - 0.5);
  EXPECT_DOUBLE_EQ(Normaliza_AnguloRad(2 * PI), 2 * PI);

  vector3D o;
  Calcula_Punto_con_Rumbo_y_Dist(vector3D(10, 20, 3), o, PI / 2, 100);
  EXPECT_NEAR(o.x, 110, 1e-9);
  EXPECT_NEAR(o.y, 20, 1e-9);
  EXPECT_EQ(o.z, 3);
  TPuntoCoord p = De(2, 41, 50), q;
  q.SetDatoAux(2, 9);
  Calcula_Punto_con_Rumbo_y_Dist(p, q, 0, 1000);
  EXPECT_EQ(q.altura, 50);
  EXPECT_EQ(q.GetDatoAux(2), 9);
  EXPECT_NEAR(Distancia(p, q, DIST_CIRCULO_MAXIMO), 1000, 2);
}

// A short line's plane bearing against the exact geodesic and the ellipsoid's series (within a
// float's step), in every direction, from a metre (where the series itself is a few steps off) to
// the 2 km where it hands over and past them, south, near the pole and across the antimeridian.
TEST(Distancias, ShortLineBearingAsTheSeries) {
  const double sitios[][2] = {{-3.7, 40.4}, {149.1, -35.3}, {15.6, 78.2}, {179.9995, 65.0}, {27.0, 0.0}, {-70.6, -54.8}};
  for (const auto& s : sitios) {
    TPuntoCoord a;
    a.lon = TPuntoCoord::Codifica(s[0]);
    a.lat = TPuntoCoord::Codifica(s[1]);
    for (double rumbo = 0; rumbo < 360; rumbo += 7.5) {
      for (double d : {1.0, 37.0, 180.0, 900.0, 1999.0, 2500.0}) {
        TPuntoGrados g;
        a.A_Grados(g, -1);
        TPuntoCoord b;
        b.lon = TPuntoCoord::Codifica(g.x + d * std::sin(rumbo * M_PI / 180) / (111320 * std::cos(g.y * M_PI / 180)));
        b.lat = TPuntoCoord::Codifica(g.y + d * std::cos(rumbo * M_PI / 180) / 110574);
        const double r = Demora_Coords(a, b, false), c = Demora_Coords_Corta(a, b);
        TPuntoGrados h;
        b.A_Grados(h, -1);
        double s12, a1, a2;
        TGeodesica(6378137.0, 1 / 298.257223563).Inversa(g.y, g.x, h.y, h.x, s12, a1, a2);
        EXPECT_NEAR(std::remainder(c - a1 * M_PI / 180, 2 * M_PI), 0, 5e-7) << s[0] << " " << s[1] << " " << rumbo << " " << d;
        if (d > 1) EXPECT_NEAR(std::remainder(c - r, 2 * M_PI), 0, 5e-7) << s[0] << " " << s[1] << " " << rumbo << " " << d;
      }
    }
  }
  TPuntoCoord a;
  a.lon = TPuntoCoord::Codifica(2.5);
  a.lat = TPuntoCoord::Codifica(41.0);
  TPuntoCoord norte = a, sur = a;
  norte.lat += 100;
  sur.lat -= 100;
  EXPECT_FLOAT_EQ(Demora_Coords_Corta(a, norte), Demora_Coords(a, norte, false));
  EXPECT_FLOAT_EQ(Demora_Coords_Corta(a, sur), Demora_Coords(a, sur, false));
  EXPECT_EQ(Demora_Coords_Corta(a, a), 0);
}
