#include "Proyecciones/proy_albers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"

namespace {

// The ellipsoidal worked example of the USGS manual: Clarke 1866, parallels 29.5 and 45.5.
void Ejemplo_USGS(TProyeccionAlbers& p) {
  p.lat1 = 29.5;
  p.lat2 = 45.5;
  p.lat0 = 23;
  p.lon0 = -96;
  p.Calculos();
}

}  // namespace

TEST(ProyAlbers, WorkedExampleOriginAndSelfTest) {
  Carga_Tabla_Datums();
  int clarke66 = Datum_Con_Semieje(6378206.4);
  if (clarke66 < 0) GTEST_SKIP() << "no Clarke 1866 datum";
  TProyeccionAlbers p;
  Ejemplo_USGS(p);
  // Published 1885472.7 and 1535925.0; the digits below are those of the formulas.
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(-75, 35), v, clarke66));
  EXPECT_NEAR(v.x, 1885472.7258, 0.005);
  EXPECT_NEAR(v.y, 1535925.0050, 0.005);
  TPuntoGrados g;
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, clarke66));
  EXPECT_NEAR(g.x, -75, 1e-9);
  EXPECT_NEAR(g.y, 35, 1e-9);

  // The origin is the false origin, and back.
  p.falso_este = 400000;
  p.falso_norte = -250000;
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(-96, 23), v, clarke66));
  EXPECT_NEAR(v.x, 400000, 1e-6);
  EXPECT_NEAR(v.y, -250000, 1e-6);
  ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(400000, -250000, 0), g, clarke66));
  EXPECT_NEAR(g.x, -96, 1e-9);
  EXPECT_NEAR(g.y, 23, 1e-9);

  // Check points of a definition, on their own datum; a copy keeps them.
  DString texto;
  EXPECT_FALSE(p.Verifica(texto));
  p.falso_este = p.falso_norte = 0;
  p.datum_preferido = clarke66;
  p.puntos_verif = "N35,W75,1885472.726,1535925.005;";
  EXPECT_TRUE(p.Verifica(texto)) << texto.c_str();
  std::unique_ptr<TProyeccionVirtual> copia(p.CreaCopia());
  EXPECT_TRUE(copia->Verifica(texto)) << texto.c_str();
  EXPECT_TRUE(*copia == p);
}

TEST(ProyAlbers, FarFromTheMeridianOnNorthernAndSouthernCones) {
  Carga_Tabla_Datums();
  struct Caso {
    double lat1, lat2, lat0, lon0, lat;
  };
  // n is about 0.6 and -0.6: 170 degrees off the meridian puts theta beyond a quarter turn.
  const Caso casos[] = {{29.5, 45.5, 23, -96, 40}, {-29.5, -45.5, -23, 135, -40}, {60, 75, 70, 0, 80}};
  for (const Caso& c : casos) {
    TProyeccionAlbers p;
    p.lat1 = c.lat1;
    p.lat2 = c.lat2;
    p.lat0 = c.lat0;
    p.lon0 = c.lon0;
    ASSERT_TRUE(p.Calculos());
    for (double d : {-179.0, -170.0, -100.0, 0.0, 60.0, 120.0, 170.0, 179.0}) {
      vector3D v(0, 0, 0);
      ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(c.lon0 + d, c.lat), v, 0));
      TPuntoGrados g;
      ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0));
      EXPECT_NEAR(std::remainder(g.x - (c.lon0 + d), 360.0), 0, 1e-9) << c.lat1 << " " << d;
      EXPECT_NEAR(g.y, c.lat, 1e-9) << c.lat1 << " " << d;
    }
  }
  // The pole the cone closes at is a point on the plane, and comes back as the pole.
  TProyeccionAlbers p;
  Ejemplo_USGS(p);
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(10, 90), v, 0));
  TPuntoGrados g;
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0));
  EXPECT_NEAR(g.y, 90, 1e-9);
}

TEST(ProyAlbers, ConstantsFollowTheDatumIncludingAChangedInternalOne) {
  Carga_Tabla_Datums();
  int clarke66 = Datum_Con_Semieje(6378206.4);
  if (clarke66 < 0) GTEST_SKIP() << "no Clarke 1866 datum";
  TProyeccionAlbers p;
  Ejemplo_USGS(p);
  TPuntoGrados g(-75, 35);
  vector3D wgs(0, 0, 0), clk(0, 0, 0), interno(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, wgs, 0));
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, interno, -1));
  EXPECT_EQ(interno.x, wgs.x);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, clk, clarke66));
  EXPECT_GT(std::hypot(wgs.x - clk.x, wgs.y - clk.y), 1);
  // The internal datum is looked up at each conversion, not kept from an earlier one.
  Ajuste_Set_Int("Coordenadas", "Datum", clarke66);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, interno, -1));
  Ajustes_Vacia_Memoria();
  EXPECT_EQ(interno.x, clk.x);
  EXPECT_EQ(interno.y, clk.y);
}

TEST(ProyAlbers, CalibrationTextParametersGridAndBadParallels) {
  Carga_Tabla_Datums();
  TProyeccionAlbers p;
  Ejemplo_USGS(p);
  p.falso_este = 1000000.5;
  p.falso_norte = -20;
  DString texto = "Albers,";
  p.Guarda_IMP(texto);
  EXPECT_STREQ(texto.c_str(),
               "Albers,29.50000000,45.50000000,23.00000000,-96.00000000,1000000.50000000,-20.00000000,");
  Vector<DString> palabras;
  texto.Separa_En_Palabras(",", palabras);
  TProyeccionAlbers q;
  EXPECT_FALSE(q == p);
  ASSERT_TRUE(q.Lee_IMP(palabras));
  EXPECT_TRUE(q == p);
  Vector<DString> pocas;
  for (int i = 0; i < 6; i++) pocas.Anyade("1");
  EXPECT_FALSE(q.Lee_IMP(pocas));
  TParamsProy editar;
  q.GetParams(editar, true);
  ASSERT_EQ(editar.Numero(), 6);
  EXPECT_STREQ(editar[2].nombre.c_str(), "Origin Lat:");

  // The grid is cut to 45 degrees either side of the mean parallel.
  TProyeccionAlbers sur;
  sur.lat1 = -60;
  sur.lat2 = -50;
  TRectCoord r;
  r.extremo_sw = TPuntoGrados(10, -89);
  r.extremo_ne = TPuntoGrados(20, 5);
  r.lleno = true;
  sur.Corta_Rect_Rejilla(r);
  TPuntoGrados sw, ne;
  ASSERT_TRUE(r.extremo_sw.A_Grados(sw, 0));
  ASSERT_TRUE(r.extremo_ne.A_Grados(ne, 0));
  EXPECT_NEAR(sw.y, -89, 1e-6);
  EXPECT_NEAR(ne.y, -10, 1e-6);

  // Parallels symmetric about the equator give no cone: conversions fail, never NaN.
  TProyeccionAlbers plano;
  plano.lat1 = -30;
  plano.lat2 = 30;
  EXPECT_FALSE(plano.Calculos());
  vector3D v(0, 0, 0);
  EXPECT_FALSE(plano.Grados_a_Proyeccion(TPuntoGrados(0, 10), v, 0));
  TPuntoGrados g;
  EXPECT_FALSE(plano.Proyeccion_a_Grados(vector3D(1000, 1000, 0), g, 0));
  // A plane point beyond the outer rim of the cone has no latitude.
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(0, 3e7, 0), g, 0));
}
