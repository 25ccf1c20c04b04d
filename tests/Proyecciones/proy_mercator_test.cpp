/*
 * Checks the Mercator, equirectangular, latitude-longitude and default projections at their limits
 * and in their less usual modes. Mercator and latitude-longitude convert with row 0 of the datum
 * table, so their tests load it first. The equirectangular test passes datum -1 and needs no
 * table, and the default projection is checked through its zone, copy and visibility without
 * converting a point.
 */
#include "Proyecciones/proy_mercator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_latlon.h"

TEST(ProyeccionMercator, LimitsOfTheSphericalAndEllipticalForms) {
  Carga_Tabla_Datums();
  const double a = 6378137;
  ASSERT_DOUBLE_EQ(Datums[0].a, a);
  TProyeccionMercator m;
  vector3D v(0, 0, 0);
  ASSERT_TRUE(m.Grados_a_Proyeccion(TPuntoGrados(180, 0), v, 0));
  EXPECT_NEAR(v.x, M_PI * a, 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-9);
  // The spherical northing reaches pi times a near 85.051 degrees. At 85 it is about 0.9967 of
  // that, just inside the square map.
  ASSERT_TRUE(m.Grados_a_Proyeccion(TPuntoGrados(0, 85), v, 0));
  EXPECT_LT(v.y, M_PI * a);
  EXPECT_GT(v.y, 0.99 * M_PI * a);
  EXPECT_FALSE(m.Grados_a_Proyeccion(TPuntoGrados(0, -90), v, 0));
  TPuntoGrados g;
  // The northing grows without bound towards a pole, so the inverse must refuse a plane point 501
  // radii up instead of rounding it to latitude 90.
  EXPECT_FALSE(m.Proyeccion_a_Grados(vector3D(0, 501 * a, 0), g, 0));

  TProyeccionMercatorElliptical e;
  ASSERT_TRUE(e.Grados_a_Proyeccion(TPuntoGrados(10, 45), v, 0));
  ASSERT_TRUE(e.Proyeccion_a_Grados(v, g, 0));
  EXPECT_NEAR(g.y, 45, 1e-8);
  EXPECT_NEAR(g.x, 10, 1e-12);
  EXPECT_FALSE(e.Proyeccion_a_Grados(vector3D(0, -600 * a, 0), g, 0));
}

TEST(ProyeccionEquirectangular, RoundTripReturnsThePoint) {
  TProyeccionEquirectangular q;
  // Pi as a float, about 8.7e-8 above the double value. At latitude 90 that shifts the northing by
  // some 0.28 m, so M_PI would fail the 1e-6 check.
  const double pi_simple = (double)3.1415927410125732f;
  vector3D v(0, 0, 0);
  ASSERT_TRUE(q.Grados_a_Proyeccion(TPuntoGrados(180, 90), v, -1));
  EXPECT_NEAR(v.x, 180 * pi_simple * 6378137 * 0.6883545593117408 / 180, 1e-6);
  EXPECT_NEAR(v.y, pi_simple * 90 * 6378137.0 / 180, 1e-6);
  for (double lon : {-180.0, -33.3, 0.0, 180.0}) {
    for (double lat : {-90.0, 12.5, 90.0}) {
      TPuntoGrados g;
      ASSERT_TRUE(q.Grados_a_Proyeccion(TPuntoGrados(lon, lat), v, -1));
      ASSERT_TRUE(q.Proyeccion_a_Grados(v, g, -1));
      EXPECT_NEAR(g.x, lon, 1e-12);
      EXPECT_NEAR(g.y, lat, 1e-12);
    }
  }
  EXPECT_FALSE(q.Proyeccion_Publica(true));
}

TEST(ProyeccionLatLon, DegreesAndMetresModes) {
  Carga_Tabla_Datums();
  TProyeccionLatLon grados, metros;
  metros.SetUnidadMetros(true);
  vector3D v(0, 0, 0);
  ASSERT_TRUE(metros.Grados_a_Proyeccion(TPuntoGrados(1, 1, 7), v, 0));
  // One degree of the equator is 6378137 pi / 180 m. Metres mode uses this length on both axes and
  // passes the height through unchanged.
  EXPECT_NEAR(v.x, 111319.49079327358, 1e-7);
  EXPECT_NEAR(v.y, 111319.49079327358, 1e-7);
  EXPECT_EQ(v.z, 7);
  TPuntoGrados g;
  ASSERT_TRUE(metros.Proyeccion_a_Grados(v, g, 0));
  EXPECT_NEAR(g.x, 1, 1e-12);
  ASSERT_TRUE(grados.Grados_a_Proyeccion(TPuntoGrados(1, 1), v, 0));
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 1);
  EXPECT_FALSE(grados == metros);
  TParamsProy editar;
  metros.GetParams(editar, true);
  EXPECT_EQ(editar.Numero(), 0);

  TPuntoCoord p;
  p.Set_xy(vector2D(0, 60));
  double kx = 0, ky = 0;
  grados.Calcula_K(p, kx, ky);
  // A degree of longitude shrinks with the cosine of the latitude, and cos 60 is one half; ky
  // stays the full degree length.
  EXPECT_NEAR(kx, TProyeccionLatLon::metros_por_grado / 2, 1e-3);
  EXPECT_EQ(ky, TProyeccionLatLon::metros_por_grado);

  // The copy is made from a temporary and outlives it; the unique_ptr owns it.
  std::unique_ptr<TProyeccionVirtual> c(TProyeccionLatLonGrados().CreaCopia());
  EXPECT_EQ(c->tipo, 1);
}

TEST(ProyeccionDefault, CopyKeepsOnlyTheZoneNumber) {
  TProyeccionDefault d;
  TZona z;
  z.numero = 31;
  z.letra = 'G';
  d.Set_Zona_UTM(z);
  // Letters below N are southern bands, so G clears norte. The copy below has norte true again, as
  // it takes the number 31 but not the hemisphere.
  EXPECT_FALSE(d.norte);
  std::unique_ptr<TProyeccionVirtual> c(d.CreaCopia());
  auto* cd = static_cast<TProyeccionDefault*>(c.get());
  EXPECT_EQ(cd->tipo, 19);
  EXPECT_EQ(cd->zona.numero, 31);
  EXPECT_TRUE(cd->norte);
  EXPECT_TRUE(d.Proyeccion_Publica(false));
  EXPECT_FALSE(d.Proyeccion_Publica(true));
}
