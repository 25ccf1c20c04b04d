// A route leg's stretches as the manoeuvre arrows take them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord Pto_Tramo(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

// About 110 m of uneven segments, one of them of no length.
void Pierna(TPolilineaCoords& l) {
  for (const TPuntoCoord& p : {Pto_Tramo(40, 3), Pto_Tramo(40.0001, 3), Pto_Tramo(40.0001, 3), Pto_Tramo(40.0003, 3.0001), Pto_Tramo(40.0005, 3.0004),
                               Pto_Tramo(40.0009, 3.0004)})
    l.Anyade_Punto(p);
}

void Espera_Tramos_Iguales(const TPolilineaCoords& a, const TPolilineaCoords& b) {
  ASSERT_EQ(a.Numero_Puntos(), b.Numero_Puntos());
  for (int i = 0; i < a.Numero_Puntos(); i++) EXPECT_TRUE(a.Punto(i) == b.Punto(i)) << i;
}

}  // namespace

TEST(TPolilineaCoords, LastMetresAsTheStretchBetweenDistances) {
  // The walk over the kept lengths gives the points and the length the two walks gave.
  for (float metros : {0.0f, 5.0f, 30.0f, 80.0f, 500.0f}) {
    SCOPED_TRACE(metros);
    TPolilineaCoords l(nullptr), m(nullptr);
    Pierna(l);
    Pierna(m);
    TPolilineaCoords a(nullptr), b(nullptr);
    m.CopiaFinalA(b, metros);
    const float largo = (float)l.Calcula_Longitud();
    l.CopiaTramoA(a, std::max(0.0f, largo - metros), largo);
    EXPECT_EQ(m.longitud, l.longitud);
    Espera_Tramos_Iguales(a, b);
  }
}

TEST(TPolilineaCoords, StretchWithoutRepeatsLeavesOutPointsEqualToTheLast) {
  // Straight into the arrow as through a line of its own and a copy that skips repeats: the
  // arrow's last point and the leg's zero-length segment.
  for (float hasta : {0.0f, 15.0f, 40.0f, 1000.0f}) {
    SCOPED_TRACE(hasta);
    TPolilineaCoords l(nullptr);
    Pierna(l);
    TPolilineaCoords a(nullptr), b(nullptr), tramo(nullptr);
    a.Anyade_Punto(Pto_Tramo(39.9999, 3));
    a.Anyade_Punto(Pto_Tramo(40, 3));
    b.Anyade_Punto(Pto_Tramo(39.9999, 3));
    b.Anyade_Punto(Pto_Tramo(40, 3));
    l.CopiaTramoA(tramo, 0, hasta);
    for (int i = 0; i < tramo.Numero_Puntos(); i++)
      if (tramo.Punto(i) != a.Punto(a.Numero_Puntos() - 1)) a.Anyade_Punto(tramo.Punto(i));
    l.CopiaTramoA(b, 0, hasta, true);
    Espera_Tramos_Iguales(a, b);
  }
}

TEST(TPolilineaCoords, ArrowsMergeWhenTheirKeptRectanglesTouch) {
  TPolilineaCoords lejos(nullptr);
  lejos.Anyade_Punto(Pto_Tramo(41, 4));
  lejos.Anyade_Punto(Pto_Tramo(41.001, 4));
  lejos.Crea_Rects();
  TPolilineaCoords cerca(nullptr);
  cerca.Anyade_Punto(Pto_Tramo(40.0009, 3.0004));
  cerca.Anyade_Punto(Pto_Tramo(40.002, 3.0004));
  cerca.Crea_Rects();
  TPolilineaCoords f(nullptr);
  Pierna(f);
  f.Crea_Rects();
  EXPECT_FALSE(f.Anyade_Flecha(&lejos, 2));
  EXPECT_EQ(f.Numero_Puntos(), 6);
  ASSERT_TRUE(f.Anyade_Flecha(&cerca, 2));
  ASSERT_EQ(f.Numero_Puntos(), 6);
  EXPECT_TRUE(f.Punto(5) == Pto_Tramo(40.002, 3.0004));
  // The rectangle is renewed: the far line touches it once the arrow reaches it.
  TPolilineaCoords junto(nullptr);
  junto.Anyade_Punto(Pto_Tramo(40.002, 3.0004));
  junto.Anyade_Punto(Pto_Tramo(40.003, 3.0004));
  junto.Crea_Rects();
  EXPECT_TRUE(f.Anyade_Flecha(&junto, 1));
}

namespace {

// Every field of a corner, bit for bit (a NaN altitude equals itself).
void Espera_Esquinas_Iguales(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  EXPECT_EQ(std::memcmp(&a.xy.x, &b.xy.x, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&a.xy.y, &b.xy.y, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&a.altura, &b.altura, sizeof(float)), 0);
  EXPECT_EQ(a.tipo, b.tipo);
  EXPECT_EQ(a.zona.numero, b.zona.numero);
  EXPECT_EQ(a.zona.letra, b.zona.letra);
}

}  // namespace

TEST(TPolilineaCoords, RectanglesAreThoseOfThePointsTakenOneByOne) {
  // Lines that grow each way, repeat their extremes, cross zero, carry unknown altitudes or
  // an unset point: the rectangle is the one the points give added one at a time.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Caso {
    const char* nombre;
    std::vector<std::array<double, 3>> puntos;  // lat, lon, altitude
  };
  const Caso casos[] = {
      {"one point", {{40, 3, 7}}},
      {"growing", {{40, 3, 1}, {40.001, 3.002, 2}, {40.002, 3.004, 3}}},
      {"shrinking", {{40.002, 3.004, 3}, {40.001, 3.002, 2}, {40, 3, 1}}},
      {"inside and repeats", {{40, 3, 5}, {40.003, 2.999, 5}, {40, 3, 5}, {40.001, 3.001, 4}, {40.003, 2.999, 6}}},
      {"across zero", {{0.0001, -0.0002, 0}, {-0.0001, 0, 0}, {0, 0.0002, 0}, {0, 0, 0}}},
      {"unknown altitudes", {{40, 3, nan}, {40.001, 3.001, 2}, {39.999, 3.002, nan}, {40.002, 2.998, -1}}},
      {"altitude first known", {{40, 3, 2}, {40.001, 3.001, nan}, {39.999, 3.002, 9}}},
  };
  for (const Caso& c : casos) {
    for (bool sin_fijar : {false, true}) {
      SCOPED_TRACE(std::string(c.nombre) + (sin_fijar ? ", an unset point" : ""));
      TPolilineaCoords l(nullptr);
      for (const auto& q : c.puntos) {
        TPuntoCoord p = Pto_Tramo(q[0], q[1]);
        p.altura = (float)q[2];
        l.Anyade_Punto(p);
      }
      if (sin_fijar) {
        TPuntoCoord p;
        p.lon = TPuntoCoord::Codifica(3.0005);
        l.Anyade_Punto(p);
      }
      TRectCoord uno_a_uno;
      for (int i = 0; i < l.Numero_Puntos(); i++) uno_a_uno.Incrementa(l.Punto(i), 0, false);
      l.Crea_Rects();
      EXPECT_EQ(l.rect.lleno, uno_a_uno.lleno);
      Espera_Esquinas_Iguales(l.rect.extremo_sw, uno_a_uno.extremo_sw);
      Espera_Esquinas_Iguales(l.rect.extremo_ne, uno_a_uno.extremo_ne);
    }
  }
}

TEST(TPolilineaCoords, KeptSegmentLengthsAreTheDistancesOfTheirEnds) {
  // Measured again, after many other segments took their places, or with the ends swapped
  // or nearly equal: always the great-circle distance of the two points.
  std::vector<TPuntoCoord> puntos;
  for (int i = 0; i < 600; i++) puntos.push_back(Pto_Tramo(40 + 0.00037 * (i % 41), 3 + 0.00053 * (i % 29)));
  for (int vuelta = 0; vuelta < 2; vuelta++)
    for (size_t i = 1; i < puntos.size(); i++) {
      const TPuntoCoord &a = puntos[i - 1], &b = puntos[i];
      EXPECT_EQ(TPolilineaCoords::Largo_Tramo(a, b), Distancia(a, b, DIST_CIRCULO_MAXIMO)) << i;
      EXPECT_EQ(TPolilineaCoords::Largo_Tramo(b, a), Distancia(b, a, DIST_CIRCULO_MAXIMO)) << i;
      TPuntoCoord c = b;
      c.lat += 1;
      EXPECT_EQ(TPolilineaCoords::Largo_Tramo(a, c), Distancia(a, c, DIST_CIRCULO_MAXIMO)) << i;
    }
}
