// Icon matrix files: the chain of transformations beside an object file.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/visor/objeto_3D_matrix.h"
#include "support/TestSupport.h"

using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

vector3D Aplica(const TObjeto3Dmatrix& m, const vector3D& p) { return m.matriz_total * p; }

}  // namespace

TEST(TObjeto3Dmatrix, ComponeEnOrdenDeFichero) {
  TempDir d;
  const std::string obj = d.file("plane.3di");
  const std::string cab = "Varnoxis 3D Icon matrix file\nversion=1\n";
  const struct {
    const char* lineas;
    vector3D p, esperado;
    int transformaciones;
  } casos[] = {
      {"", {1, 2, 3}, {1, 2, 3}, 0},
      // The last line is applied first: scaled, then moved up.
      {"trans,0,0,5,0\nscale,0,0,0,2\n", {1, 2, 3}, {2, 4, 11}, 2},
      {"turn,0,0,1,1.5707963267948966\n", {1, 0, 0}, {0, 1, 0}, 1},
      // Radians, not degrees.
      {"turn,0,0,1,90\n", {1, 0, 0}, {std::cos(90.0), std::sin(90.0), 0}, 1},
      // Too few values and unknown (case-sensitive) kinds count but change nothing.
      {"scale,2\nScale,0,0,0,2\n; a comment\n", {1, 2, 3}, {1, 2, 3}, 2},
  };
  for (const auto& c : casos) {
    WriteFile(obj + ".matrix", cab + c.lineas);
    TObjeto3Dmatrix m;
    ASSERT_TRUE(m.Lee(obj.c_str()));
    EXPECT_STREQ(m.nom_matrix.c_str(), (obj + ".matrix").c_str());
    EXPECT_EQ(m.transformaciones.Numero(), c.transformaciones) << c.lineas;
    const vector3D r = Aplica(m, c.p);
    EXPECT_NEAR(r.x, c.esperado.x, 1e-9) << c.lineas;
    EXPECT_NEAR(r.y, c.esperado.y, 1e-9) << c.lineas;
    EXPECT_NEAR(r.z, c.esperado.z, 1e-9) << c.lineas;
    // OpenGL's column-major copy: the translation sits in 12..14.
    if (c.transformaciones == 2 && c.esperado.z == 11) EXPECT_DOUBLE_EQ(m.matriz_gl16[14], 5);
  }
  TObjeto3Dmatrix sin;
  EXPECT_FALSE(sin.Lee(d.file("otro.3di").c_str()));
  EXPECT_DOUBLE_EQ(sin.matriz_gl16[0], 1);
}

TEST(TTransformacionMat3D, NombresDeCadaClase) {
  TTransformacionMat3D t;
  EXPECT_STREQ(t.nom(), "");
  t.Lee("trans,1,2,3,0");
  EXPECT_STREQ(t.nom(), "Desplazamiento");
  t.Lee("scale,0,0,0,2");
  EXPECT_STREQ(t.nom(), "Escalado");
  t.Lee("turn,0,0,1,1");
  EXPECT_STREQ(t.nom(), "Giro");
}
