/*
 * Checks a point that carries its own coordinate type beside its values, so the same fields hold
 * degrees, UTM or a projection's plane values. Set_Tipo_Coords and Convierte_Datum rewrite the
 * values in place. The conversion tests load the datum table first, and the projection binding
 * above them runs before main, since type 2 needs a projector.
 */
#include "MotorVarno/coordenadas/punto_coorde.h"

#include <gtest/gtest.h>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proyeccion_virtual.h"

namespace {
// Projected kinds come from the projection layer, as the start-up binds it.
[[maybe_unused]] const bool proyecciones_enlazadas_Coorde = (Enlaza_Proyector_Coordenadas(), true);
}  // namespace

TEST(PuntoCoordE, FilledStateLimitsAndEquality) {
  TPuntoCoordE p;
  EXPECT_FALSE(p.Rellenado());
  p.Vacia();
  EXPECT_FALSE(p.Rellenado());
  TPuntoUTM u;
  // Filled state follows the values: an assigned point with both this near zero still reads as
  // unset.
  u.x = 0.0005;
  u.y = 0.0005;
  p = u;
  EXPECT_FALSE(p.Rellenado());
  p.xy.y = -9999999;
  p.Asegura_LimitesY();
  // The clamp stops one metre inside the 9886785 that UTM_a_Grados accepts.
  EXPECT_EQ(p.xy.y, -9886784);
  p.zona.numero = 61;
  p.Asegura_LimitesX();
  EXPECT_EQ(p.zona.numero, 60);
  EXPECT_EQ(p.xy.x, 750000);
  TPuntoCoordE a, b;
  a = TPuntoGrados(3, 4);
  b = a;
  EXPECT_TRUE(a == b);
  // Equality covers the type too, so the same numbers under another type differ.
  b.tipo = 0;
  EXPECT_FALSE(a == b);
}

TEST(PuntoCoordE, TypeChangesAndExtremesAcrossTypes) {
  Carga_Tabla_Datums();
  TPuntoCoordE p;
  p = TPuntoGrados(2.175, 41.4);
  ASSERT_TRUE(p.Set_Tipo_Coords(0, true, -1));
  EXPECT_EQ(p.tipo, 0);
  EXPECT_STREQ(p.zona.Str().c_str(), "31T");
  TPuntoUTM u;
  DString e;
  Grados_a_UTM(TPuntoGrados(2.175, 41.4), u, -1, -1, e);
  EXPECT_DOUBLE_EQ(p.xy.x, u.x);
  EXPECT_DOUBLE_EQ(p.xy.y, u.y);
  ASSERT_TRUE(p.Set_Tipo_Coords(1, true, -1));
  EXPECT_NEAR(p.xy.x, 2.175, 1e-8);
  EXPECT_NEAR(p.xy.y, 41.4, 1e-8);

  // Plane points of a projection kind go through that projection and back.
  ASSERT_TRUE(p.Set_Tipo_Coords(2, true, -1));
  EXPECT_EQ(p.tipo, 2);
  TPuntoGrados g;
  ASSERT_TRUE(p.A_Grados(g, -1));
  EXPECT_NEAR(g.y, 41.4, 1e-9);
  // A kind nobody knows: the type changes with zero values.
  TPuntoCoordE q;
  q = TPuntoGrados(1, 1);
  // The call still returns true, so its result does not tell a known kind from an unknown one.
  EXPECT_TRUE(q.Set_Tipo_Coords(88, true, -1));
  EXPECT_EQ(q.xy.x, 0);

  TPuntoCoordE utm, grados;
  utm = u;
  grados = TPuntoGrados(2.5, 41.4);
  TPuntoCoordE m = TPuntoCoordE::maximo_CoordX(utm, grados);
  // The larger longitude is the degrees point's, 2.5 against 2.175, yet it comes back as UTM, the
  // type of the first argument.
  EXPECT_EQ(m.tipo, 0);
  EXPECT_GT(m.xy.x, u.x);
  EXPECT_EQ(Compara_CoordX(grados, utm), 1);
  TPuntoCoordE norte;
  norte = TPuntoGrados(2.175, 41.5);
  EXPECT_EQ(Compara_CoordY(utm, norte), -1);
}

TEST(PuntoCoordE, DatumChangeKeepsTheType) {
  Carga_Tabla_Datums();
  int ed50 = Datums.Obten_Datum_Str("ED50");
  ASSERT_GE(ed50, 0);
  TPuntoCoordE p;
  p = TPuntoGrados(2.175, 41.4);
  p.Set_Tipo_Coords(0, true, -1);
  TPuntoCoordE q(p);
  q.Convierte_Datum(0, ed50);
  EXPECT_EQ(q.tipo, 0);
  EXPECT_GT(std::fabs(q.xy.y - p.xy.y), 50);  // ED50 northings lie some 200 m off
  q.Convierte_Datum(ed50, 0);
  EXPECT_NEAR(q.xy.x, p.xy.x, 0.5);
  EXPECT_NEAR(q.xy.y, p.xy.y, 0.5);
}
