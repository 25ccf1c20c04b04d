#include "Proyecciones/proy_ecef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"

TEST(ProyECEF, WorkedExamplesOnTheEllipsoidAndTheSphere) {
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  ASSERT_NEAR(Datums[0].e2, 0.0066943799901413165, 1e-15);
  const double a = 6378137;
  struct Caso {
    EProyeccion kind;
    double lon, lat;
    float alt;
    double x, y, z;
  };
  const double xy45 = (6388838.290121148 + 1000) * 0.5;  // N(45°) + h, times cos² 45°
  const Caso casos[] = {
      {PROY_ECEF, 0, 0, 0, a, 0, 0},
      {PROY_ECEF, 45, 45, 1000, xy45, xy45, std::nan("")},
      {PROY_ECEF, 90, 0, 0, 0, a, 0},
      {PROY_ECEF_ESFERA, 0, 90, 0, 0, 0, a},
      {PROY_ECEF_ESFERA, -90, 30, 500, 0, -(a + 500) * std::cos(M_PI / 6), (a + 500) / 2},
  };
  for (const Caso& c : casos) {
    TProyeccionECEF p(c.kind);
    vector3D v(0, 0, 0);
    // The datum given is ignored: datum 0 is always used.
    ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(c.lon, c.lat, c.alt), v, Datums.Numero() - 1));
    EXPECT_NEAR(v.x, c.x, 1e-6) << c.kind << " " << c.lat;
    EXPECT_NEAR(v.y, c.y, 1e-6) << c.kind << " " << c.lat;
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(v.z, c.z, 1e-6) << c.kind << " " << c.lat;
    }
    TPuntoGrados g;
    if (v.x == 0 && v.y == 0) continue;
    ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 3));
    EXPECT_NEAR(g.x, c.lon, 1e-10);
    EXPECT_NEAR(g.y, c.lat, 1e-10);
    EXPECT_NEAR(g.altura, c.alt, 1e-3);
  }
}

TEST(ProyECEF, PolarAxisFailsButThePolesRoundTrip) {
  Carga_Tabla_Datums();
  TProyeccionECEF p(PROY_ECEF);
  TPuntoGrados g(1, 2, 3);
  // The receivers' "no fix" report and any point on the axis: no longitude to give.
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(0, 0, 0), g, 0));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(0, 0, 6356752.314), g, 0));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(NAN, 1, 1), g, 0));
  // A pole computed forward lies a hair off the axis; its height must survive the way back,
  // where cos(latitude) has almost no significant digits.
  for (double lat : {90.0, -90.0, 89.99999999, -89.9999}) {
    vector3D v(0, 0, 0);
    ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(37, lat, 2500), v, 0));
    ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0)) << lat;
    EXPECT_NEAR(g.y, lat, 1e-9);
    EXPECT_NEAR(g.altura, 2500, 1e-3) << lat;
  }
  // Micrometres off the axis above either pole (semi-minor axis b plus 2500 m).
  const double b = 6356752.314245179;
  for (double signo : {1.0, -1.0}) {
    ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(1e-6, -2e-6, signo * (b + 2500)), g, 0));
    EXPECT_NEAR(g.y, signo * 90, 1e-9);
    EXPECT_NEAR(g.altura, 2500, 1e-3);
  }
}

TEST(ProyECEF, GeneralPointConversionsAndCopies) {
  Carga_Tabla_Datums();
  TProyeccionECEF p(PROY_ECEF_ESFERA);
  EXPECT_TRUE(p.esfera);
  EXPECT_FALSE(TProyeccionECEF(PROY_ECEF).esfera);
  EXPECT_TRUE(p.usa_metros);
  EXPECT_EQ(DString("ECEF"), p.Nombre_ID());
  EXPECT_EQ(DString("Earth Centered Proyection, XYZ"), p.Nombre_Trad());
  EXPECT_TRUE(p.Proyeccion_Publica(true));
  EXPECT_TRUE(p.Proyeccion_Con_Sistema_Publico());
  EXPECT_EQ(Crea_Proyeccion_Interna(PROY_ECEF), nullptr);
  p.datum_preferido = 2;
  std::unique_ptr<TProyeccionVirtual> copia(p.Crea_Copia());
  EXPECT_EQ(copia->tipo, PROY_ECEF_ESFERA);
  EXPECT_EQ(copia->datum_preferido, 2);
  EXPECT_TRUE(static_cast<TProyeccionECEF&>(*copia).esfera);
  EXPECT_TRUE(*copia == p);
  EXPECT_FALSE(TProyeccionECEF(PROY_ECEF) == p);
  // Through the base conversions of a point with its own type, altitude included.
  TPuntoCoordE e;
  ASSERT_TRUE(p.Proyeccion_a_Coords(vector3D(0, 6378137 + 100, 0), e, 0));
  TPuntoGrados g;
  ASSERT_TRUE(e.A_Grados(g, 0));
  EXPECT_NEAR(g.x, 90, 1e-9);
  EXPECT_NEAR(g.y, 0, 1e-9);
  EXPECT_NEAR(e.altura, 100, 1e-3);
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Coords_a_Proyeccion(e, v, 0));
  EXPECT_NEAR(v.y, 6378237, 1e-3);
}
