// The 3D compass on a real OpenGL context (Mesa under Xvfb), with the program's own model:
// drawn in the lower left corner only while the view looks away from north, leaving the
// matrix stacks as it found them.
#include "MotorVarno/visor/Brujula_3D.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/ContextoGL.h"
#include "support/TestSupport.h"

namespace {

// Reddish pixels of the back buffer: in the lower left quarter, and elsewhere.
void Rojos(const varno_test::ContextoGL& gl, int& abajo_izquierda, int& resto) {
  abajo_izquierda = resto = 0;
  const std::vector<uint32_t> px = gl.Lee();
  for (int y = 0; y < gl.Alto(); y++)
    for (int x = 0; x < gl.Ancho(); x++) {
      const uint32_t c = px[(size_t)y * gl.Ancho() + x];
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF;
      if (r < 100 || r < g + 60) continue;
      (x < gl.Ancho() / 2 && y > gl.Alto() / 2 ? abajo_izquierda : resto)++;
    }
}

GLint Pila(GLenum cual) {
  GLint d = 0;
  glGetIntegerv(cual, &d);
  return d;
}

}  // namespace

TEST(TBrujula3D, DrawnInTheCornerWhileTurned) {
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const int modo = Config.mapa.PintarBrujula.Get();
  varno_test::ContextoGL gl(320, 240);
  if (gl.Ok()) {
    vista_prueba::Vista vista;
    vista.clientWidth = 320;
    vista.clientHeight = 240;
    vista.modo3D = 2;
    vista.BeginPaintDBuffer(gl.Ventana(), gl.Ventana(), 3, false);
    DString error;
    ASSERT_TRUE(vista.BeginOpenGL("prueba", error)) << error.c_str();
    vista.SetOpenGLActivo(true);
    TBrujula3D b;
    struct Caso {
      int modo;
      float rumbo;
      bool se_ve;
    };
    const Caso casos[] = {{1, 0.0f, false}, {1, 0.05f, false}, {1, 0.8f, true}, {2, 0.0f, true}, {0, 0.8f, false}};
    for (const Caso& c : casos) {
      Config.mapa.PintarBrujula = c.modo;
      vista.rumbo = c.rumbo;
      vista.anguloX = 0.5f;
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      const GLint modelo = Pila(GL_MODELVIEW_STACK_DEPTH), proyeccion = Pila(GL_PROJECTION_STACK_DEPTH);
      b.Pinta(vista);
      EXPECT_EQ(Pila(GL_MODELVIEW_STACK_DEPTH), modelo);
      EXPECT_EQ(Pila(GL_PROJECTION_STACK_DEPTH), proyeccion);
      int esquina, resto;
      Rojos(gl, esquina, resto);
      EXPECT_EQ(esquina > 20, c.se_ve) << c.modo << " " << c.rumbo << ": " << esquina;
      EXPECT_EQ(resto, 0) << c.modo << " " << c.rumbo;
    }
    EXPECT_TRUE(b.iniciada);
    EXPECT_GT(b.Numero(), 0);
    vista.Cerrar();
  }
  Config.mapa.PintarBrujula = modo;
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
  if (!gl.Ok()) GTEST_SKIP() << "no OpenGL context";
}
