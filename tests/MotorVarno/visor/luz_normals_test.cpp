// The light model of the 3D view shading vertex colours.
#include <gtest/gtest.h>

#include "MotorVarno/visor/luz_normals.h"

TEST(TLuzNormals, SombreaPorElAnguloConLaLuz) {
  TLuzNormals l;
  EXPECT_NEAR(l.direccion.y, -0.70711, 1e-5);
  EXPECT_NEAR(l.direccion.z, 0.70711, 1e-5);
  const struct {
    vector3D n;
    bool dosCaras;
    int rojo;  // of 200
  } casos[] = {
      // k = 0.2 + d x 1.2 x 0.8
      {vector3D(0, -0.70711, 0.70711), false, 232},  // facing: k = 1.16
      {vector3D(1, 0, 0), false, 40},                // across: k = 0.2
      {vector3D(0, 0.70711, -0.70711), false, 0},    // away: k < 0
      {vector3D(0, 0.70711, -0.70711), true, 232},   // two-sided: as facing
  };
  for (auto& c : casos) {
    const TColorIG r = l.Modifica_Color_Luz(TColorIG(0x80000000u | 200), c.n, c.dosCaras);
    EXPECT_NEAR(r.Rojo(), c.rojo, 1) << c.n.x << c.n.y << c.n.z;
    EXPECT_EQ(r.Alpha(), 0x80);
  }
  l.SetDireccion(vector3D(0, 0, 5));
  EXPECT_DOUBLE_EQ(l.Direccion().z, 1);
}

TEST(TLuzNormals, ElMotorUsaElModeloEnlazado) {
  IDCOpenGL sin;
  EXPECT_EQ(sin.Modifica_Color_Luz(TColorIG(100), vector3D(1, 0, 0), false).Rojo(), 100);
  Enlaza_Luz_Visor();
  IDCOpenGL con;
  EXPECT_NEAR(con.Modifica_Color_Luz(TColorIG(100), vector3D(1, 0, 0), false).Rojo(), 20, 1);
  Enlaza_Modelo_Luz(nullptr);
}
