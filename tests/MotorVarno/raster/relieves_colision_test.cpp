// A line of sight meeting the terrain of a flat elevation grid at 100 m.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "support/TestSupport.h"

TEST(TRelieves_Colision, TheRayMeetsFlatGroundWhereItsHeightIsTheGround) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("llano"), 40, 30, std::vector<int16_t>(40 * 30, 100), 2.0, 41.5, 0.01);
  TRelieves relieves(nullptr);
  ASSERT_NE(Anyade_Relieve(relieves, dir.file("llano.hdr")), nullptr);
  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion("NUTM31"));

  // From 1100 m, towards a point of the sea-level plane 3 km ahead: the ground at 100 m is met
  // at ten elevenths of the way.
  const vector3D ojo(430000, 4577000, 1100), objetivo(430000, 4580000, 0);
  TPuntoCoord suelo;
  ASSERT_TRUE(relieves.Calcula_Punto_Colision(ojo, objetivo, utm, suelo));
  TPuntoUTM u;
  ASSERT_TRUE(suelo.A_UTM(u));
  EXPECT_NEAR(u.x, 430000, 1);
  EXPECT_NEAR(u.y, 4577000 + 3000 * 10.0 / 11, 5);
  EXPECT_NEAR(suelo.altura, 100, 0.5);

  // Looking up, or without any relief, nothing is met.
  EXPECT_FALSE(relieves.Calcula_Punto_Colision(ojo, vector3D(430000, 4580000, 5000), utm, suelo));
  TRelieves vacio(nullptr);
  EXPECT_FALSE(vacio.Calcula_Punto_Colision(ojo, objetivo, utm, suelo));
}
