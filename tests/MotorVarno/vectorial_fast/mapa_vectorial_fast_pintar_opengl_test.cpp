// Compiled maps drawn through OpenGL (GLX window under xvfb-run, Mesa's software renderer):
// the flat view and the perspective view draw filled polygons and road ribbons without an
// OpenGL error.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MotorVarno/vista/vista_prueba.h"
#include "mpvf_pintar_support.h"
#include "support/ContextoGL.h"

using varno_test::ContextoGL;

namespace {

// Pixels of a colour (within 3 a channel), 0xRRGGBB as the frame is read.
int Cuenta(const std::vector<uint32_t>& px, uint32_t c) {
  int n = 0;
  for (uint32_t p : px) {
    bool igual = true;
    for (int s : {0, 8, 16}) igual = igual && std::abs((int)((p >> s) & 0xff) - (int)((c >> s) & 0xff)) <= 3;
    n += igual;
  }
  return n;
}

}  // namespace

TEST(MapaVectorialFastPintarOpenGL, FlatAndPerspectiveViewsDrawWithoutError) {
  for (int modo : {0, 2}) {
    SCOPED_TRACE(modo);
    ContextoGL gl(400, 300);
    VARNO_REQUIRE_GL(gl);
    mpvf_pintar::MapaAbierto a;
    mpvf_pintar::NivelMapa n(2, 2, 1000);
    const float x = 440000, y = 4575000;
    n.polis.push_back(mpvf_pintar::Pol(2, TPolilineaFast::POLIGONO,
                                       {{x - 150, y + 20}, {x - 20, y + 20}, {x - 20, y + 140}, {x - 100, y + 50}}));
    n.polis.push_back(mpvf_pintar::Pol(1, TPolilineaFast::LINEA, {{x + 10, y + 10}, {x + 100, y + 80}, {x + 180, y + 10}}));
    mpvf_test::Mapa d;
    // Cells of 1000 m: a cell unit is a quarter of a metre.
    d.xy[0] = x - 1000, d.xy[1] = y - 1000, d.xy[2] = x + 1000, d.xy[3] = y + 1000;
    d.capas[0].color1 = 0x2020c0;
    d.capas[0].color2 = 0x20c0c0;
    d.capas[0].ancho_m = 12;
    d.capas[0].estilo16 = 6;
    d.capas[1].color1 = d.capas[1].color2 = 0x208020;
    d.capas[1].estilo8 = 1;  // filled in OpenGL
    ASSERT_TRUE(a.Abre(d, {n})) << a.error.c_str();

    vista_prueba::Vista v;
    v.clientWidth = 400;
    v.clientHeight = 300;
    v.Set_Proyeccion(vista_prueba::Utm31());
    v.modo3D = modo;
    v.anguloX = modo == 2 ? 0.4f : 0;
    // Near enough for the flat view's fixed depth range (1 to 1000 m from the eye).
    v.PosicionaP(vector3D(x, y + 50, 0), nullptr, 1.0f, nullptr);
    ASSERT_TRUE(v.Calcula_Matrices());
    v.CalculaZonaRect0();
    DString e;
    v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
    ASSERT_TRUE(v.BeginOpenGL(modo == 2 ? "3D" : "2D", e)) << e.c_str();
    v.SetOpenGLActivo(true);
    if (modo == 2) ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_TRUE(a.m->Pinta(v, 0));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const std::vector<uint32_t> px = gl.Lee();
    EXPECT_GT(Cuenta(px, 0x208020), 4000);  // the polygon
    EXPECT_GT(Cuenta(px, 0xc0c020), 800);   // the inside of the road's ribbon
    if (modo == 2) v.Desactiva_Matrix4x4_OpenGL();
  }
}
