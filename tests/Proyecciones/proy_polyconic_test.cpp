/*
 * Checks the spherical polyconic against known equator coordinates and against its own inverse,
 * then its refusals and the text forms that store it. The datum table is loaded first, and lon0 is
 * set before Calculos and before any conversion. The second test carries lon0 through writing,
 * reading, copying and the parameter list.
 */
#include "Proyecciones/proy_polyconic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"

TEST(ProyPolyconic, EquatorNorthingAndRoundTrips) {
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  TProyeccionPolyconic p;
  p.lon0 = -54;
  p.Calculos();
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(-53, 0), v, 0));
  // One degree of the equator is 6378137 * pi / 180 = 111319.49 m, and the equator itself sits at
  // pi * 6378137 = 20037508.34 m, not at 0.
  EXPECT_NEAR(v.x, 111319.49, 0.005);
  EXPECT_NEAR(v.y, 20037508.34, 0.005);
  TPuntoGrados g;
  for (double x : {-3e6, 0.0, 5e5}) {
    ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(x, 3.141592653589793 * 6378137, 0), g, 0));
    EXPECT_EQ(g.y, 0);
    EXPECT_NEAR(g.x, -54 + x / 6378137 * 180 / 3.141592653589793, 1e-9);
  }
  // Both hemispheres, the central meridian, a pole, and a point across the antimeridian.
  struct Caso {
    // Latitude 1e-7 is almost on the equator, where the cotangent in the polyconic formulas grows
    // without bound. Longitude 124 lies 178 degrees east of the central meridian.
    double lon, lat;
  } const casos[] = {{-54, 45}, {-10, 60}, {-120, -35}, {-54, -89.9}, {10, 1e-7}, {124, 30}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lon);
    ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(c.lon, c.lat), v, 0));
    ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0));
    EXPECT_NEAR(std::remainder(g.x - c.lon, 360.0), 0, 1e-8);
    EXPECT_NEAR(g.y, c.lat, 1e-8);
  }
  vector3D w(0, 0, 0);
  // -236 and 124 name the same meridian, so the difference from lon0 has to wrap: -236 + 54 = -182
  // must act as 178.
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(-236, 50), v, 0));
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(124, 50), w, 0));
  EXPECT_NEAR(v.x, w.x, 1e-6);
  EXPECT_NEAR(v.y, w.y, 1e-6);
}

TEST(ProyPolyconic, RefusalsAndTexts) {
  Carga_Tabla_Datums();
  TProyeccionPolyconic p;
  vector3D v(0, 0, 0);
  TPuntoGrados g;
  // A datum the table does not hold, and points off the projection's sheet.
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(1, 1), v, 100000));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(1000, 1000, 0), g, 100000));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(4e7, 3e7, 0), g, 0));
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(NAN, 3e7, 0), g, 0));

  p.lon0 = -96.5;
  DString texto = "Polyconic,";
  p.Guarda_IMP(texto);
  // Word 0 is the name and word 1 is lon0, so removing word 1 below leaves nothing to read and
  // Lee_IMP must fail.
  Vector<DString> w;
  texto.Separa_En_Palabras(",", w);
  ASSERT_EQ(w.Numero(), 2);
  TProyeccionPolyconic q;
  ASSERT_TRUE(q.Lee_IMP(w));
  EXPECT_TRUE(p == q);
  w.Elimina(1);
  EXPECT_FALSE(q.Lee_IMP(w));

  Vector<DString> ozi;
  for (const char* s : {"Projection Setup", "0", "-60.25", "1", "0", "0"}) ozi.Anyade(s);
  ASSERT_TRUE(q.Lee_OZI(ozi));
  EXPECT_DOUBLE_EQ(q.lon0, -60.25);
  // Each removal shifts the later words down, so four at index 2 leave two words and no longitude.
  ozi.Elimina(2);
  ozi.Elimina(2);
  ozi.Elimina(2);
  ozi.Elimina(2);
  EXPECT_FALSE(q.Lee_OZI(ozi));
  std::unique_ptr<TProyeccionVirtual> c(q.Crea_Copia());
  EXPECT_TRUE(*c == q);
  EXPECT_FALSE(*c == p);
  TParamsProy params;
  c->GetParams(params, true);
  ASSERT_EQ(params.Numero(), 1);
  EXPECT_EQ(DString("Lon Origin"), params[0].nombre);
  EXPECT_TRUE(c->Proyeccion_Publica(false));
  EXPECT_EQ(DString("Polyconic"), c->Nombre_ID());
}
