// The OpenGL back end in a real context (GLX window under xvfb-run, Mesa's software
// renderer): the 2D drawing of the device context against the software rasterizer's, state,
// matrices, clipping, textures and their deferred deletion, lights, fog and display lists.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/ContextoGL.h"

using varno_test::ContextoGL;

namespace {

const int W = 128, H = 96;
const TColorIG kFondo(0x00D0E0F0), kRelleno(0x00205080), kTranslucido(0x00FF3010), kAgujereado(0x0030A040);

// A 24-bit tile with a colour per pixel and a 32-bit icon whose left half is transparent.
void Bitmaps(TDibIG& tile, TDibIG& icono) {
  tile.Crea(16, -16, 24, 0, nullptr, false);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) tile.SetPixel(x, y, TColorIG((uint32_t)(x * 16 | y * 16 << 8 | 0x40 << 16)), -1);
  icono.Crea(16, -16, 32, 0, nullptr, false);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      icono.SetPixel(x, y, TColorIG(0x000000FF), -1);
      icono.GetBits()[y * icono.LineSizeBytes() + x * 4 + 3] = x < 8 ? 0 : 255;
    }
}

// The same scene through any back end of the context.
void Escena(IDC& dc, TDibIG& tile, TDibIG& icono) {
  dc.SetPen(kFondo, 1, 0);
  dc.SetBrush(kFondo);
  dc.Rectangle(TRectIG(0, 0, W, H));
  dc.SetPen(kRelleno, 1, 0);
  dc.SetBrush(kRelleno);
  dc.Rectangle(TRectIG(4, 4, 40, 30));
  dc.SetBrush(kTranslucido);
  dc.RectangleA(TRectIG(20, 14, 56, 44), 128);
  dc.SetBrush(kAgujereado);
  const TPointIG anillo[8] = {{64, 6}, {120, 6}, {120, 50}, {64, 50}, {80, 18}, {104, 18}, {104, 38}, {80, 38}};
  const int cuentas[2] = {4, 4};
  dc.PolyPolygon(anillo, cuentas, 2);
  // The brush is still the ring's afterwards.
  dc.Rectangle(TRectIG(64, 56, 80, 64));
  dc.StretchDIBits(TRectIG(8, 60, 24, 76), TRectIG(0, 0, 16, 16), tile);
  dc.StretchDIBits_Transparent(TRectIG(32, 60, 48, 76), TRectIG(0, 0, 16, 16), icono, nullptr);
}

int Canal(uint32_t p, int k) { return (p >> (k * 8)) & 0xFF; }

bool Cerca(uint32_t a, uint32_t b, int tol) {
  for (int k = 0; k < 3; k++)
    if (std::abs(Canal(a, k) - Canal(b, k)) > tol) return false;
  return true;
}

// A device context drawing through a fresh OpenGL driver attached to the test window.
struct ContextoDibujo {
  IDC dc;
  bool ok = false;
  explicit ContextoDibujo(ContextoGL& gl) {
    dc.clientWidth = (float)gl.Ancho();
    dc.clientHeight = (float)gl.Alto();
    dc.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
    DString error;
    ok = dc.BeginOpenGL("test", error);
    dc.SetOpenGLActivo(true);
  }
};

}  // namespace

TEST(IDCOpenGL, EscenaIgualQueElRasterizador) {
  ContextoGL gl(W, H);
  VARNO_REQUIRE_GL(gl);
  TDibIG tile, icono, tile2, icono2;
  Bitmaps(tile, icono);
  Bitmaps(tile2, icono2);

  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(W, -H));
  IDC sw;
  sw.BeginPaint(bmp);
  Escena(sw, tile, icono);
  sw.EndPaint();

  ContextoDibujo c(gl);
  ASSERT_TRUE(c.ok);
  Escena(c.dc, tile2, icono2);
  const std::vector<uint32_t> g = gl.Lee();

  auto S = [&](int x, int y) { return ((const uint32_t*)bmp.GetBits())[y * W + x] & 0xFFFFFF; };
  auto G = [&](int x, int y) { return g[(size_t)y * W + x]; };
  // Interiors: wherever the software picture is uniform around a pixel, both agree within 2.
  int comparados = 0, malos = 0;
  for (int y = 1; y < H - 1; y++)
    for (int x = 1; x < W - 1; x++) {
      const uint32_t s = S(x, y);
      bool uniforme = true;
      for (int dy = -1; dy <= 1 && uniforme; dy++)
        for (int dx = -1; dx <= 1; dx++) uniforme = uniforme && S(x + dx, y + dy) == s;
      if (!uniforme) continue;
      comparados++;
      if (!Cerca(s, G(x, y), 2)) malos++;
    }
  EXPECT_GT(comparados, W * H / 2);
  EXPECT_EQ(malos, 0);
  // The hole shows the background; the rectangle after the ring keeps the ring's brush.
  const uint32_t fondo = (uint32_t)kFondo.Rojo() << 16 | kFondo.Verde() << 8 | kFondo.Azul();
  EXPECT_TRUE(Cerca(G(92, 28), fondo, 2)) << std::hex << G(92, 28);
  const uint32_t anillo = (uint32_t)kAgujereado.Rojo() << 16 | kAgujereado.Verde() << 8 | kAgujereado.Azul();
  EXPECT_TRUE(Cerca(G(70, 30), anillo, 2));
  EXPECT_TRUE(Cerca(G(72, 60), anillo, 2));
  // The tile pixel for pixel (texel centres meet pixel centres), and the icon's halves.
  for (int y = 1; y < 15; y++)
    for (int x = 1; x < 15; x++) EXPECT_TRUE(Cerca(G(8 + x, 60 + y), S(8 + x, 60 + y), 2)) << x << "," << y;
  // The icon's left half shows the background, its right half is red.
  EXPECT_TRUE(Cerca(G(34, 68), fondo, 2)) << std::hex << G(34, 68);
  EXPECT_TRUE(Cerca(G(44, 68), 0xFF0000, 2)) << std::hex << G(44, 68);
  EXPECT_TRUE(Cerca(G(44, 68), S(44, 68), 2)) << std::hex << G(44, 68) << " " << S(44, 68);
}

TEST(IDCOpenGL, EstadoYMatrices) {
  ContextoGL gl(640, 480);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  DString e;
  ASSERT_TRUE(d.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 640, 480), 1024, e, ""));
  EXPECT_TRUE(d.Iniciado());
  EXPECT_GE(d.bitsColor, 24);
  // Off-screen surfaces and reading the picture back are not offered.
  EXPECT_FALSE(d.SetDC(16, 0, TColoresIG::Black, TRectIG(0, 0, 8, 8), 1024, e, 2, 2, ""));
  TDibIG b;
  EXPECT_FALSE(d.Exporta_Dib(b));

  d.SetColor(TColorIG(0xFF0000FFu));
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 0.99609375f);
  EXPECT_FLOAT_EQ(c[1], 0.0f);
  EXPECT_FLOAT_EQ(c[3], 0.99609375f);

  const struct {
    int modo;
    bool on;
    GLint cara;
  } culls[] = {{2, true, GL_FRONT}, {-1, true, GL_BACK}, {0, false, 0}};
  for (auto& k : culls) {
    d.CullFace(k.modo);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE) != 0, k.on) << k.modo;
    GLint cara = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cara);
    if (k.on) EXPECT_EQ(cara, k.cara);
  }

  // (0, 0) is the top-left pixel and (640, 480) the bottom-right.
  d.SetMatrix_IdentityPant(false);
  vector3D w;
  bool vis;
  d.cvar_a2D(vector3D(0, 0, 0), w, vis, true);
  EXPECT_NEAR(w.x, 0, 1e-6);
  EXPECT_NEAR(w.y, 0, 1e-6);
  d.cvar_a2D(vector3D(640, 480, 0), w, vis, true);
  EXPECT_NEAR(w.x, 640, 1e-3);
  EXPECT_NEAR(w.y, 480, 1e-3);
  EXPECT_DOUBLE_EQ(d.factorTamanyo, 1.0);
  // A point left of the window is not visible whatever its depth.
  d.cvar_a2D(vector3D(-5, 10, 0), w, vis, true);
  EXPECT_FALSE(vis);

  // Push2MatrixMult multiplies the model-view; Pop2Matrix restores both matrices.
  TMatriz4 m;
  m.m[0][3] = 7;
  d.Push2MatrixMult(m);
  TMatriz4 mv, pr;
  d.GetMatrizOpenGL(mv, pr);
  EXPECT_NEAR(mv.m[0][3], -1 + 7.0 * 2 / 640, 1e-6);
  d.Pop2Matrix();
  d.GetMatrizOpenGL(mv, pr);
  EXPECT_NEAR(mv.m[0][3], -1, 1e-6);

  // With the perspective flag clear the projection matrix stays the current one.
  d.perspectiva = false;
  d.SetMatrizOpenGL(TMatriz4(), TMatriz4(), false, false);
  GLint modo = 0;
  glGetIntegerv(GL_MATRIX_MODE, &modo);
  EXPECT_EQ(modo, GL_PROJECTION);

  // Without the glyph font every text measures 100 x 16.
  IDCOpenGL sinFuente;
  EXPECT_EQ(sinFuente.GetTextExtent("anything", 8).cx, 100);
  EXPECT_EQ(sinFuente.GetTextExtent("", 0).cy, 16);
}

TEST(IDCOpenGL, RecorteConPlanos) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  DString e;
  d.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 64, 64), 1024, e, "");
  d.SetMatrix_IdentityPant(false);
  d.SetClearColor(TColoresIG::Black);
  d.IniPaint();
  TRectIGd r;
  r.left = 10;
  r.right = 20;
  r.top = 50;
  r.bottom = 30;
  d.SetClipRectXY(r);
  d.SetColor(TColorIG(0xFFFFFFFFu));
  const int16_t v[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
  d.DrawElements_sh(v, 4, GL_TRIANGLE_FAN);
  d.CancelClipRectXY();
  const std::vector<uint32_t> px = gl.Lee();
  int pintados = 0;
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++)
      if (px[(size_t)y * 64 + x]) {
        pintados++;
        EXPECT_TRUE(x >= 10 && x < 20 && y >= 30 && y < 50) << x << "," << y;
      }
  EXPECT_EQ(pintados, 10 * 20);
}

TEST(IDCOpenGL, TexturasYBorradoAplazado) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  DString e;
  d.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 64, 64), 1024, e, "");
  d.SetMatrix_IdentityPant(false);
  d.IniPaint();
  TDibIG* b = new TDibIG;
  b->Crea(16, -16, 24, 0, nullptr, false);
  b->SetAllPixels(TColorIG(0x00336699));
  ASSERT_TRUE(d.BindTexture(*b, false, true));
  const unsigned nombre = b->textura;
  ASSERT_NE(nombre, 0u);
  // A second bind of the same bitmap binds nothing: with texture 0 bound meanwhile by hand,
  // it stays 0.
  glBindTexture(GL_TEXTURE_2D, 0);
  ASSERT_TRUE(d.BindTexture(*b, false, true));
  GLint ligada = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &ligada);
  EXPECT_EQ(ligada, 0);
  d.UnBindTexture();
  // A texture of an older context generation is made again under a new name.
  IDCOpenGL::Incrementa_idgl();
  IDCOpenGL d2;
  d2.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 64, 64), 1024, e, "");
  ASSERT_TRUE(d2.BindTexture(*b, false, true));
  EXPECT_NE(b->textura, nombre);
  EXPECT_EQ((unsigned)b->textura_contexto, IDCOpenGL::auto_idgl);
  const unsigned nuevo = b->textura;
  // Deleting the bitmap queues its texture; the next frame deletes it.
  delete b;
  EXPECT_TRUE(glIsTexture(nuevo));
  EXPECT_EQ(TexturasCondenadas->Numero(), 1);
  d2.IniPaint();
  EXPECT_FALSE(glIsTexture(nuevo));
  EXPECT_EQ(TexturasCondenadas->Numero(), 0);
}

TEST(IDCOpenGL, MascaraSoloAlpha) {
  ContextoGL gl(32, 16);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  DString e;
  d.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 32, 16), 1024, e, "");
  d.SetMatrix_IdentityPant(false);
  d.SetClearColor(TColorIG(0x000000FF));
  d.IniPaint();
  TDibIG m;
  m.Crea(2, -1, 8, 256, nullptr, false);
  m.Crea_Paleta_Grises();
  m.SetPixel(0, 0, 0);
  m.SetPixel(1, 0, 255);
  m.solo_alpha = true;
  // Mask 0 draws the tint fully; 255 leaves the background.
  TColorIG tinte(0x00FF0000);
  ASSERT_TRUE(d.StretchDIBits(TRectIG(0, 0, 32, 16), TRectIG(0, 0, 2, 1), m, &tinte));
  const std::vector<uint32_t> px = gl.Lee();
  EXPECT_TRUE(Cerca(px[8 * 32 + 2], 0x0000FE, 3)) << std::hex << px[8 * 32 + 2];
  EXPECT_TRUE(Cerca(px[8 * 32 + 29], 0xFF0000, 3)) << std::hex << px[8 * 32 + 29];
}

TEST(IDCOpenGL, MatrizDeTexturaYTamanyos) {
  ContextoGL gl(16, 16);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  ASSERT_TRUE(d.SetMatrixTextureCyCx(2, 1, 1, 2));
  GLdouble t[16];
  glGetDoublev(GL_TEXTURE_MATRIX, t);
  // (0, 0) -> (0.5, 0.25) and (1, 1) -> (0.75, 0.5).
  EXPECT_NEAR(t[12], 0.5, 1e-12);
  EXPECT_NEAR(t[13], 0.25, 1e-12);
  EXPECT_NEAR(t[0] + t[12], 0.75, 1e-12);
  EXPECT_NEAR(t[5] + t[13], 0.5, 1e-12);
  EXPECT_FALSE(d.SetMatrixTextureCyCx(21, 1, 0, 0));
  EXPECT_FALSE(d.SetMatrixTextureCyCx(0, 1, 0, 0));
  GLint modo = 0;
  glGetIntegerv(GL_MATRIX_MODE, &modo);
  EXPECT_EQ(modo, GL_MODELVIEW);
  EXPECT_TRUE(Es2n2n(TRectIG(0, 0, 64, 64), 256));
  EXPECT_FALSE(Es2n2n(TRectIG(0, 0, 48, 48), 256));
  EXPECT_FALSE(Es2n2n(TRectIG(0, 0, 8, 8), 256));
  EXPECT_TRUE(Es2n2m(TRectIG(0, 0, 64, 128), 256));
  EXPECT_FALSE(Es2n2m(TRectIG(0, 0, 64, 8), 256));
}

TEST(IDCOpenGL, CreaTexturaSubeLaImagen) {
  ContextoGL gl(32, 32);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  DString e;
  d.SetWindow(gl.Ventana(), 0, TColoresIG::Black, TRectIG(0, 0, 32, 32), 1024, e, "");
  d.SetMatrix_IdentityPant(false);
  d.IniPaint();
  TDibIG b;
  b.Crea(16, 16, 24, 0, nullptr, false);
  b.SetAllPixels(TColorIG(0x0000FF00));
  TTexturaIG t;
  ASSERT_TRUE(d.CreaTextura(b, TRectIG(0, 0, 16, 16), t, 24, e, 0));
  EXPECT_NE(t.nombre, 0u);
  EXPECT_EQ(t.width, 16);
  EXPECT_EQ(t.height, 16);
  EXPECT_GT(t.clave, 0);
  b.Deletea();
  // Drawn with the record alone, the released bitmap's green fills the square.
  const vector3D v[4] = {vector3D(0, 0, 0), vector3D(32, 0, 0), vector3D(32, 32, 0), vector3D(0, 32, 0)};
  const vector2D p[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};
  d.Polygon_Textura(v, p, 4, t, false);
  const std::vector<uint32_t> px = gl.Lee();
  EXPECT_TRUE(Cerca(px[16 * 32 + 16], 0x00FF00, 2)) << std::hex << px[16 * 32 + 16];
  // A surface of 15 colour bits refuses.
  d.bitsColor = 15;
  EXPECT_FALSE(d.CreaTextura(b, TRectIG(), t, 24, e, 0));
  EXPECT_STREQ(e.c_str(), "Error: Textures need 16 color bits or more!");
}

TEST(IDCOpenGL, LucesNieblaYListas) {
  ContextoGL gl(16, 16);
  VARNO_REQUIRE_GL(gl);
  IDCOpenGL d;
  TLucesOpenGL luces;
  luces.Anyade(GL_SPOT_CUTOFF, GL_LIGHT2, 45, 9, 9, 9);
  d.Situa_Luz(luces);
  GLfloat v[4];
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[0], 1);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[0], 0.5f);
  glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, v);
  EXPECT_FLOAT_EQ(v[0], 45);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  d.Cancela_Luces();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

  TFogOpenGL f;
  f.inicio = 5;
  f.fin = 5;
  d.SetFog(true, f);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  f.inicio = 1;
  f.color = TColorIG(0x00800000);
  d.SetFog(true, f);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  GLint modo = 0;
  glGetIntegerv(GL_FOG_MODE, &modo);
  EXPECT_EQ(modo, GL_LINEAR);
  GLfloat cc[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, cc);
  EXPECT_FLOAT_EQ(cc[2], 0.5f);
  d.SetFog(false, f);
  EXPECT_FALSE(glIsEnabled(GL_FOG));

  TListaIG l;
  d.StartRecLista(l, false);
  d.EndRecLista(l);
  const unsigned n = l.nombre;
  EXPECT_TRUE(glIsList(n));
  d.StartRecLista(l, false);
  d.EndRecLista(l);
  EXPECT_EQ(l.nombre, n);
}
