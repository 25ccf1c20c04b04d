// A raster map drawn by OpenGL in the flat and the 3D view (GLX window under xvfb-run, Mesa's software
// renderer): each screen pixel shows the picture pixel the view's inverse transform and the
// calibration find under it, give or take one for the texture's filtering.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "MotorVarno/mapas/pintar_prueba.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/ContextoGL.h"

using varno_test::ContextoGL;

namespace {

// The map, a view of the mode over it drawn by OpenGL, and the share of sampled pixels that
// show (within one) the picture pixel under them.
void Comprueba(int modo) {
  SCOPED_TRACE(modo);
  ContextoGL gl(400, 300);
  VARNO_REQUIRE_GL(gl);
  Registro_Iniciado();
  // 256 x 256 pixels of 2 m, all different: red the column, green the row.
  TMapa m(nullptr);
  pintar_prueba::Mapa_Memoria(m, "/tmp/gl.imp");
  m.BitmapWidth = m.BitmapHeight = 256;
  m.Puntos[1].x = 256;
  m.Puntos[1].coordenadas = pintar_prueba::Punto_Utm("31T", 500000 + 512, 4600000);
  m.Puntos[2].y = 256;
  m.Puntos[2].coordenadas = pintar_prueba::Punto_Utm("31T", 500000, 4600000 - 512);
  DString e;
  ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e));
  ASSERT_TRUE(m.Crea_Matriz());
  ASSERT_TRUE(m.Dib->Crea(256, -256, 24, 0, nullptr, false));
  for (int y = 0; y < 256; y++)
    for (int x = 0; x < 256; x++) {
      uint8_t* d = m.Dib->GetBits() + (size_t)y * m.Dib->LineSizeBytes() + x * 3;
      d[0] = 0x80;
      d[1] = (uint8_t)y;
      d[2] = (uint8_t)x;
    }

  vista_prueba::Vista v;
  v.clientWidth = 400;
  v.clientHeight = 300;
  v.Set_Proyeccion(vista_prueba::Utm31());
  v.modo3D = modo;
  v.anguloX = modo == 2 ? 0.5f : 0;
  v.SetRumboVista(0.3f);
  v.PosicionaP(vector3D(500256, 4599744, 0), nullptr, 0.6f, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  v.CalculaZonaRect0();
  v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
  ASSERT_TRUE(v.BeginOpenGL(modo == 2 ? "3D" : "2D", e)) << e.c_str();
  v.SetOpenGLActivo(true);
  if (modo == 2) ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0));
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_TRUE(m.Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255));

  const std::vector<uint32_t> px = gl.Lee();
  int probados = 0, cerca = 0;
  for (int y = 1; y < 300; y += 5)
    for (int x = 2; x < 400; x += 5) {
      vector2D b;
      if (!m.CVar_WIN_a_BMP(v, vector2D(x + 0.5, y + 0.5), b)) continue;
      if (b.x < 2 || b.y < 2 || b.x > 254 || b.y > 254) continue;
      probados++;
      const uint32_t c = px[(size_t)y * 400 + x];
      if (std::abs((int)(c >> 16) - (int)b.x) <= 1 && std::abs((int)((c >> 8) & 0xFF) - (int)b.y) <= 1) cerca++;
    }
  EXPECT_GT(probados, 300);
  EXPECT_GT(cerca, probados * 9 / 10) << cerca << " of " << probados;
}

}  // namespace

TEST(ChartPintarOpenGL, PictureInTheFlatView) { Comprueba(0); }

TEST(ChartPintarOpenGL, PictureOnTheGroundOfThe3DView) { Comprueba(2); }
