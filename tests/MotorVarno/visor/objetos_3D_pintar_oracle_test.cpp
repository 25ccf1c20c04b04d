// The placement of a 3D object against numpy: the model-view matrix OpenGL holds while the
// elements are drawn equals the composition written independently.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/visor/objeto_3D_matrix.h"
#include "MotorVarno/visor/objetos_3D_pintar.h"
#include "support/ContextoGL.h"
#include "support/TestSupport.h"

using varno_test::ContextoGL;

namespace {

// Reads: px py pz heading scale pitch vertical roll objscale cx cy cz, then 16 icon values
// (column-major); writes the 16 column-major values of the product.
const char* kGuion = R"PY(
import sys, numpy as np
v = [float(x) for x in sys.stdin.read().split()]
px, py, pz, h, s, pitch, vert, roll, k, cx, cy, cz = v[:12]
M = np.array(v[12:28]).reshape(4, 4).T
def T(x, y, z):
    m = np.eye(4); m[:3, 3] = [x, y, z]; return m
def R(axis, a):
    c, s_ = np.cos(a), np.sin(a); m = np.eye(4)
    i, j = {'x': (1, 2), 'y': (2, 0), 'z': (0, 1)}[axis]
    m[i, i] = c; m[j, j] = c; m[i, j] = -s_; m[j, i] = s_; return m
t = s * k
S = np.diag([t, t, vert * t, 1.0])
p = np.clip(np.degrees(pitch), -60, 60)
A = T(px, py, pz) @ S @ R('z', h) @ R('y', -roll / 2) @ R('x', np.radians(p)) @ T(-cx, -cy, -cz) @ M
print(" ".join("%.17g" % x for x in A.T.reshape(16)))
)PY";

}  // namespace

// Each placement is computed three ways: by OpenGL, by Matriz_Colocacion_Objeto3D and by numpy,
// the last being the reference for the other two. Factor order matters because the turns and the
// uneven z scale do not commute.
TEST(Objeto3D_Colocacion, MatrizDeOpenGLComoNumpy) {
  ContextoGL gl(32, 32);
  VARNO_REQUIRE_GL(gl);
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("obj.3di.matrix"),
                        "Varnoxis 3D Icon matrix file\nversion=1\ntrans,0,0,5,0\nturn,1,1,0,0.7\nscale,0,0,0,2\n");
  TObjeto3Dmatrix m;
  ASSERT_TRUE(m.Lee(d.file("obj.3di").c_str()));
  varno_test::WriteFile(d.file("g.py"), kGuion);

  // In the first case x and y are scaled by 1.5 x 0.25 = 0.375 and z by twice that, 0.75; the roll
  // of 0.4 is applied halved, as -0.2 about y.
  const struct {
    TColocacion3D c;
  } casos[] = {
      {{vector3D(100, -20, 7), 0.8f, 1.5f, 1.2f, 2.0f, 0.4f}},   // pitch 1.2 rad drawn as 60 degrees
      {{vector3D(0, 0, 0), -2.0f, 0.5f, -1.2f, 1.0f, -0.3f}},    // and -1.2 as -60
      {{vector3D(3, 4, 5), 0.0f, 1.0f, 0.2f, 0.5f, 0.0f}},
  };
  const vector3D centro(1, 2, 3);
  const double escala = 0.25;
  for (const auto& k : casos) {
    const TColocacion3D& c = k.c;
    glMatrixMode(GL_MODELVIEW);
    // Starting from the identity leaves the placement alone in the matrix that is read back.
    glLoadIdentity();
    double leida[16] = {};
    // A null list in every pass makes the drawing callback run; an existing list would only be
    // replayed and leida would stay zero.
    TListaIG* l = nullptr;
    int pushes = 0;
    IDCOpenGL dc;
    // glGetDoublev is executed at once even while a display list is being recorded, so it sees the
    // matrix the elements are drawn with.
    Pinta_Objeto3D_GL(dc, c, escala, centro, m.matriz_gl16, l, pushes,
                      [&](IDCOpenGL&) { glGetDoublev(GL_MODELVIEW_MATRIX, leida); }, "obj.3di");
    delete l;
    char entrada[2048];
    int n = std::snprintf(entrada, sizeof entrada, "%.17g %.17g %.17g %.9g %.9g %.9g %.9g %.9g %.17g %.17g %.17g %.17g",
                          c.posicion.x, c.posicion.y, c.posicion.z, c.rumbo, c.escala, c.cabeceo, c.factor_z,
                          c.alabeo, escala, centro.x, centro.y, centro.z);
    // The sixteen icon values follow the twelve placement values, and n marks where the next one
    // is written.
    for (double v : m.matriz_gl16) n += std::snprintf(entrada + n, sizeof entrada - n, " %.17g", v);
    const auto r = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + d.file("g.py"), entrada);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].size(), 16u);
    double propia[16];
    Matriz_Colocacion_Objeto3D(c, escala, centro, m.matriz_gl16).llena16(propia);
    for (int i = 0; i < 16; i++) {
      // OpenGL may keep its matrices in single precision, hence the looser bound. The added 1
      // keeps a usable tolerance for elements near zero.
      EXPECT_NEAR(leida[i], r[0][i], 1e-6 * (1 + std::fabs(r[0][i]))) << i;
      EXPECT_NEAR(propia[i], r[0][i], 1e-9 * (1 + std::fabs(r[0][i]))) << i;
    }
  }
}
