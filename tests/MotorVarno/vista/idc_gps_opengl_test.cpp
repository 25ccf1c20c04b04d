// The map view's 3D matrices pushed onto a real OpenGL back end (GLX window under xvfb-run):
// the model-view and projection OpenGL holds against the view's own transform, the depth
// offset of drawing layers, and the fog of a tilted view.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "support/ContextoGL.h"
#include "vista_prueba.h"
#include "pda/Linux/lsan_toolkit.h"

using varno_test::ContextoGL;
using vista_prueba::Vista;

namespace {

bool Activa(Vista& v, ContextoGL& gl, float inclinacion = 0.6f) {
  v.modo3D = 2;
  v.anguloX = inclinacion;
  v.SetRumboVista(0.3f);
  v.PosicionaP(vector3D(1000, 2000, 0), nullptr, 2, nullptr);
  if (!v.Calcula_Matrices()) return false;
  v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
  DString e;
  if (!v.BeginOpenGL("3D", e)) return false;
  return v.Activa_Matrix4x4_OpenGL(0);
}

}  // namespace

TEST(IDC_VarnoxisOpenGL, MatricesActivadasComoLasDeLaVista) {
  ContextoGL gl(800, 600);
  VARNO_REQUIRE_GL(gl);
  Vista v;
  ASSERT_TRUE(Activa(v, gl));
  EXPECT_TRUE(v.Usar4x4);
  EXPECT_TRUE(v.OpenGLActivado());
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      const double m = v.matriz4Modelo.m[i][j];
      EXPECT_NEAR(mv[j * 4 + i], m, 1e-6 * std::fabs(m) + 1e-6) << i << "," << j;
    }
  // 100 ground points around the centre project where the view's transform puts them.
  int comparados = 0;
  for (int i = 0; i < 10; i++)
    for (int j = 0; j < 10; j++) {
      const vector3D p(v.centroVista.x - 90 + i * 20, v.centroVista.y - 90 + j * 20, 0);
      vector2D q;
      ASSERT_TRUE(v.cvar_matrix(p, q));
      GLdouble wx, wy, wz;
      ASSERT_TRUE(gluProject(p.x, p.y, p.z, mv, pr, vp, &wx, &wy, &wz));
      EXPECT_NEAR(wx, q.x, 0.5);
      EXPECT_NEAR(600 - wy, q.y, 0.5);
      comparados++;
    }
  EXPECT_EQ(comparados, 100);
  // The horizon lies above the view: no fog.
  EXPECT_LT(v.filaHorizonteGL, -9);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST(IDC_VarnoxisOpenGL, NieblaConElHorizonteALaVista) {
  ContextoGL gl(800, 600);
  VARNO_REQUIRE_GL(gl);
  Vista v;
  ASSERT_TRUE(Activa(v, gl, 1.25f));
  ASSERT_GE(v.filaHorizonteGL, -9);
  // Fog from half the far plane to the far plane.
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  GLint modo;
  glGetIntegerv(GL_FOG_MODE, &modo);
  EXPECT_EQ(modo, GL_LINEAR);
  GLfloat fin;
  glGetFloatv(GL_FOG_END, &fin);
  EXPECT_FLOAT_EQ(fin, v.planoLejano);
}

TEST(IDC_VarnoxisOpenGL, DesplazamientoDeProfundidadYDesactivacion) {
  ContextoGL gl(800, 600);
  VARNO_REQUIRE_GL(gl);
  Vista v;
  ASSERT_TRUE(Activa(v, gl));
  GLdouble pr[16];
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  const double base = pr[10];
  EXPECT_NEAR(base, v.matriz4Perspectiva.m[2][2], 1e-6);
  // The same offset again changes nothing; level 2 adds 0.06 to [2][2].
  EXPECT_TRUE(v.Activa_Matrix4x4_OpenGL(0));
  v.Set_Z_Level_OpenGL(0, 2);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  EXPECT_NEAR(pr[10], base + 0.06, 1e-6);
  GLint prof = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &prof);
  EXPECT_EQ(prof, 2);
  v.Desactiva_Matrix4x4_OpenGL();
  EXPECT_FALSE(v.Usar4x4);
  EXPECT_FALSE(v.Matriz4x4Activa);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &prof);
  EXPECT_EQ(prof, 1);
  // Back to pixels: (800, 600) is the bottom-right corner.
  GLdouble mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  EXPECT_NEAR(mv[0] * 800 + mv[12], 1, 1e-6);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST(IDC_VarnoxisOpenGL, SinMotorNoSeActiva) {
  Vista v;
  EXPECT_FALSE(v.Activa_Matrix4x4_OpenGL(0));
  v.Desactiva_Matrix4x4_OpenGL();
  EXPECT_FALSE(v.Usar4x4);
}
