#include "Proyecciones/proy_suiza.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"

TEST(ProySuiza, OriginAndWorkedExampleBothWays) {
  struct Caso {
    double lon, lat, este, norte, tol_plano, tol_grados;
  };
  // Bern is the origin; the second point is the published example on CH-1903, which the
  // series return to within their truncation (a faulty inverse series is 2e-7 degree off).
  const Caso casos[] = {
      {7.439583333333333, 46.95240555555556, 600000, 200000, 1e-6, 1e-12},
      {8.730497222222223, 46.044130555555554, 699914.74, 99864.92, 0.005, 2e-8},
  };
  TProyeccionSuiza p;
  for (const Caso& c : casos) {
    vector3D v(0, 0, 123.5);
    ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(c.lon, c.lat), v, 0));
    EXPECT_NEAR(v.x, c.este, c.tol_plano);
    EXPECT_NEAR(v.y, c.norte, c.tol_plano);
    EXPECT_EQ(v.z, 123.5);  // the third coordinate is left alone
    TPuntoGrados g;
    ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, -1));
    EXPECT_NEAR(g.x, c.lon, c.tol_grados);
    EXPECT_NEAR(g.y, c.lat, c.tol_grados);
  }
  // Not a number in, nothing out.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  vector3D v(1, 2, 3);
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(nan, 46), v, 0));
  EXPECT_EQ(v.x, 1);
  TPuntoGrados g(5, 6);
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(600000, nan, 0), g, 0));
  EXPECT_EQ(g.x, 5);
}

// The published example point is given on WGS 84: moved to CH-1903 through the datum table
// it lands on the grid's round numbers, within what a three-parameter shift achieves.
TEST(ProySuiza, PublishedWgs84ExampleThroughTheDatumTable) {
  Carga_Tabla_Datums();
  TProyeccionSuiza p;
  if (p.datum_preferido < 0) GTEST_SKIP() << "no CH-1903 datum";
  EXPECT_EQ(p.datum_preferido, Datums.Obten_Datum_Str("CH-1903"));
  TPuntoGrados g(8 + 43 / 60.0 + 49.79 / 3600, 46 + 2 / 60.0 + 38.87 / 3600);
  DString error;
  ASSERT_TRUE(Transforma_Grados_Datum(g, 0, p.datum_preferido, error)) << error.c_str();
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, p.datum_preferido));
  EXPECT_NEAR(v.x, 700000, 1);
  EXPECT_NEAR(v.y, 100000, 1);
}

TEST(ProySuiza, BuiltInWithNoParametersOrCheckPoints) {
  Carga_Tabla_Datums();
  std::unique_ptr<TProyeccionVirtual> p(Crea_Proyeccion_Interna(PROY_SUIZA));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->tipo, PROY_SUIZA);
  EXPECT_EQ(DString("Swiss Grid"), p->Nombre_ID());
  EXPECT_EQ(DString("Swiss Grid"), p->Nombre_Trad());
  EXPECT_TRUE(p->Proyeccion_Publica(false));
  EXPECT_TRUE(p->Proyeccion_Con_Sistema_Publico());
  TParamsProy params;
  p->GetParams(params, true);
  EXPECT_EQ(params.Numero(), 0);
  DString texto;
  EXPECT_FALSE(p->Verifica(texto));
  EXPECT_EQ(DString("Projection has no test points"), texto);
  // Calibration texts carry nothing for it.
  DString imp;
  p->Guarda_IMP(imp);
  EXPECT_EQ(imp.strlen(), 0);
  std::unique_ptr<TProyeccionVirtual> copia(p->CreaCopia());
  EXPECT_EQ(copia->tipo, PROY_SUIZA);
  EXPECT_TRUE(*copia == *p);
}

TEST(ProySuiza, GridRectangleIsCutToTheRegion) {
  Carga_Tabla_Datums();
  struct Caso {
    double w, s, e, n;      // rectangle given
    double rw, rs, re, rn;  // rectangle left
  };
  const Caso casos[] = {
      {-180, -90, 180, 90, -38, 35, 53, 90},
      {5, 45, 11, 48, 5, 45, 11, 48},
      {-60, 10, 0, 40, -38, 35, 0, 40},
  };
  TProyeccionSuiza p;
  for (const Caso& c : casos) {
    TRectCoord r;
    r.extremo_sw = TPuntoGrados(c.w, c.s);
    r.extremo_ne = TPuntoGrados(c.e, c.n);
    r.lleno = true;
    p.Corta_Rect_Rejilla(r);
    TPuntoGrados sw, ne;
    ASSERT_TRUE(r.extremo_sw.A_Grados(sw, -1));
    ASSERT_TRUE(r.extremo_ne.A_Grados(ne, -1));
    EXPECT_NEAR(sw.x, c.rw, 1e-9);
    EXPECT_NEAR(sw.y, c.rs, 1e-9);
    EXPECT_NEAR(ne.x, c.re, 1e-9);
    EXPECT_NEAR(ne.y, c.rn, 1e-9);
  }
}
