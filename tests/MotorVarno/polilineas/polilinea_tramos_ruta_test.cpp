// A route leg's stretches as the manoeuvre arrows take them.
#include <gtest/gtest.h>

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
