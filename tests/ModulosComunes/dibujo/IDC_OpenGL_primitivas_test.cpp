// The 3D shapes of the OpenGL back end, counted in OpenGL's feedback mode: what each call
// hands to OpenGL, primitive by primitive.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "support/ContextoGL.h"

using varno_test::ContextoGL;

namespace {

struct Cuenta {
  int puntos = 0, lineas = 0, poligonos = 0;
  std::vector<GLfloat> vertices;  // x, y of every vertex of every primitive
};

// Feedback hands every quadrilateral back as two triangles.
const int kTrianglesPorQuad = 2;

// Runs the drawing in feedback mode under an orthographic view of +-1000 units.
Cuenta Feedback(const std::function<void()>& dibujo) {
  std::vector<GLfloat> b(200000);
  glFeedbackBuffer((GLsizei)b.size(), GL_2D, b.data());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1000, 1000, -1000, 1000, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRenderMode(GL_FEEDBACK);
  dibujo();
  const int n = glRenderMode(GL_RENDER);
  Cuenta c;
  for (int i = 0; i < n;) {
    const int t = (int)b[i++];
    if (t == GL_POINT_TOKEN) {
      c.puntos++;
      i += 2;
    } else if (t == GL_LINE_TOKEN || t == GL_LINE_RESET_TOKEN) {
      c.lineas++;
      i += 4;
    } else if (t == GL_POLYGON_TOKEN) {
      const int k = (int)b[i++];
      c.poligonos++;
      for (int j = 0; j < k; j++, i += 2) {
        c.vertices.push_back(b[i]);
        c.vertices.push_back(b[i + 1]);
      }
    } else {
      i++;
    }
  }
  return c;
}

}  // namespace

TEST(IDCOpenGLPrimitivas, CuentasDeCadaForma) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  glDisable(GL_CULL_FACE);
  // 17 points, 16 segments, for n below 16; 21 points for n = 20.
  EXPECT_EQ(Feedback([&] { d.Circle(vector3D(0, 0, 0), vector3D(), 100, 5); }).lineas, 16);
  EXPECT_EQ(Feedback([&] { d.Circle(vector3D(0, 0, 0), vector3D(), 100, 20); }).lineas, 20);
  // n + 1 segments of a ring: the first one twice.
  EXPECT_EQ(Feedback([&] { d.SemiDisco(vector3D(0, 0, 0), vector3D(), 50, 100, 0, 0, 16); }).poligonos,
            17 * kTrianglesPorQuad);
  // An ellipsoid of n = 4: 8 bands of 16 segments; a range under half a step: nothing.
  const Cuenta e = Feedback([&] {
    d.Esfera3(vector3D(0, 0, 0), vector3D(), 300, vector3D(), 200, 100, TColorIG(0x808080), 2, nullptr, false, 4,
              nullptr);
  });
  EXPECT_EQ(e.poligonos, 128 * kTrianglesPorQuad);
  TRectIGd r;
  r.left = 0;
  r.right = 0.1;
  r.bottom = 0;
  r.top = 1;
  EXPECT_EQ(Feedback([&] {
              d.Esfera3(vector3D(0, 0, 0), vector3D(), 300, vector3D(), 200, 100, 0, 2, nullptr, false, 4, &r);
            }).poligonos,
            0);
  // A cylinder has 16 sides and no caps.
  EXPECT_EQ(Feedback([&] { d.Cilindro(vector3D(0, 0, 0), vector3D(100, 50, 300), 40, 20, 0, 2, nullptr); }).poligonos,
            16 * kTrianglesPorQuad);
  // Outlines in render mode 3.
  EXPECT_EQ(Feedback([&] { d.Esfera(vector3D(0, 0, 0), 300, 0, 3, 2); }).poligonos, 0);
}

TEST(IDCOpenGLPrimitivas, SenyalYPolilineaMedida) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  DString err;
  d.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 64, 64), 1024, err, "");
  TDibIG b;
  b.Crea(8, -8, 24, 0, nullptr, false);
  b.SetAllPixels(TColorIG(0x00FFFFFF));
  // Standing sign (tilt 1.0, flags 0): a pole of 10 and a 12 x 12 quad centred 16 up.
  glDisable(GL_CULL_FACE);
  const Cuenta s = Feedback([&] { d.PintaSenyal3D(vector3D(0, 0, 0), 0.1, 0, 1.0, 1.0, b, 0); });
  EXPECT_EQ(s.lineas, 1);
  EXPECT_EQ(s.poligonos, 2);
  float minx = 1e9, maxx = -1e9;
  for (size_t i = 0; i < s.vertices.size(); i += 2) {
    minx = std::min(minx, s.vertices[i]);
    maxx = std::max(maxx, s.vertices[i]);
  }
  // 12 units wide before the scale of 1 / 0.1, in a 64-pixel view of 2000 units.
  EXPECT_NEAR((maxx - minx) * 2000 / 64, 120, 1);

  TPolilinea3DEx l;
  for (int i = 0; i < 5; i++) l.Anyade(vector3Dex(vector3D(i * 10, 0, 0), TColorIG(i * 50), i * 100.0));
  EXPECT_EQ(Feedback([&] { d.PolylineEx(l, 450, 500); }).lineas, 0);
  // From 150 to 350: the interpolated ends and the vertices between them.
  EXPECT_EQ(Feedback([&] { d.PolylineEx(l, 150, 350); }).lineas, 3);
  vector3Dex q;
  ASSERT_TRUE(l.Interpola(1, 150, q));
  EXPECT_DOUBLE_EQ(q.x, 15);
  EXPECT_EQ(q.color.Rojo(), 75);
  l.Anyade(vector3Dex(vector3D(0, 0, 0), 0, 400.0000001));
  EXPECT_FALSE(l.Interpola(4, 400, q));
}
