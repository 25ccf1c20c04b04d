// A track drawn in the OpenGL 3D view (GLX window under xvfb-run, Mesa's software renderer):
// the vertex buffer holds the projected points at the heights the settings ask for, the
// picture shows the line where the view projects it, within a few pixels, and a dense line
// drawn from its simplification covers the line drawn from every point.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/ContextoGL.h"

using varno_test::ContextoGL;

namespace {

const double X0 = 430000, Y0 = 4580000;

struct TerrenoPlano : vista_prueba::Terreno {
  bool FillAltsCoord(TPuntoCoord& p, int&) override {
    p.altura = (float)altura;
    return true;
  }
};

// A 400 x 300 view in 3D over flat ground 2 m high, at the track's start, its OpenGL frame begun.
::testing::AssertionResult Empieza_3D(ContextoGL& gl, vista_prueba::Vista& v, TerrenoPlano& suelo) {
  v.clientWidth = 400;
  v.clientHeight = 300;
  v.Set_Proyeccion(vista_prueba::Utm31());
  suelo.altura = 2;
  v.altServer = &suelo;
  v.modo3D = 2;
  v.PosicionaP(vector3D(X0, Y0, 0), nullptr, 0.5f, nullptr);
  if (!v.Calcula_Matrices()) return ::testing::AssertionFailure() << "no matrices";
  v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
  DString e;
  if (!v.BeginOpenGL("3D", e)) return ::testing::AssertionFailure() << e.c_str();
  if (!v.Activa_Matrix4x4_OpenGL(0)) return ::testing::AssertionFailure() << "no 4x4 matrix";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TVolGPSPintarOpenGL, VertexArrayAndPicture) {
  ContextoGL gl(400, 300);
  VARNO_REQUIRE_GL(gl);
  vista_prueba::Vista v;
  TerrenoPlano suelo;
  v.anguloX = 0.5f;
  ASSERT_TRUE(Empieza_3D(gl, v, suelo));
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  TVolGPS t(nullptr);
  t.flags |= FLAG_ELEM_VISIBLE;
  t.color_vol = TColorIG(0x0000FF);
  t.ancho_linea = 4;
  for (int i = 0; i <= 8; i++) {
    TPuntVol* p = new TPuntVol(&t);
    p->coord = vista_prueba::Utm(X0 - 80 + 20 * i, Y0 + 10 * std::sin(i));
    p->SetAltura(10);
    p->tiempo.segs = 1.7e9 + 10 * i;
    t.Anyade_Punto(*p);
  }

  struct Caso {
    int modo;
    float z;
  } casos[] = {{2, 2}, {3, 10}};  // on the ground; own heights always
  for (const Caso& c : casos) {
    Config.vista3d.Modo_Pintar_Track_Suelo_3D = c.modo;
    for (int i = 0; i < t.NumeroPuntos(); i++) t[i].altura_terreno = -1;
    TDatosPintarTrack d;
    t.Pinta(v, d);
    const std::vector<float>& vs = t.Cache_Pintar().Vertices_3D();
    ASSERT_EQ(vs.size(), 3u * t.NumeroPuntos()) << c.modo;
    for (int i = 0; i < t.NumeroPuntos(); i++) {
      // Single-precision vertices: half a metre at northings of millions of metres.
      EXPECT_NEAR(vs[3 * i], t[i].pos_proy.x, 0.5) << i;
      EXPECT_NEAR(vs[3 * i + 1], t[i].pos_proy.y, 0.5) << i;
      EXPECT_FLOAT_EQ(vs[3 * i + 2], c.z) << c.modo;
    }
  }
  Config.vista3d.Modo_Pintar_Track_Suelo_3D = 0;
  EXPECT_EQ(t.momento_alturas_terreno, 0);  // nothing missing: no retry pending

  // Points marked as errors are left out of the line when errors are ignored: one, then all.
  {
    const bool antes = Config.tracks.Ignore_Error_Points2.Get();
    TDatosPintarTrack d;
    Config.tracks.Ignore_Error_Points2 = false;
    t[4].flags_punt.flags &= ~TFlagsPunt::VALIDO;
    t.Pinta(v, d);
    const int todos = t.Cache_Pintar().Indices_3D();
    EXPECT_EQ(todos, t.NumeroPuntos());
    Config.tracks.Ignore_Error_Points2 = true;
    t.Pinta(v, d);
    EXPECT_EQ(t.Cache_Pintar().Indices_3D(), todos - 1);
    for (int i = 0; i < t.NumeroPuntos(); i++) t[i].flags_punt.flags &= ~TFlagsPunt::VALIDO;
    t.Pinta(v, d);
    EXPECT_EQ(t.Cache_Pintar().Indices_3D(), 0);
    for (int i = 0; i < t.NumeroPuntos(); i++) t[i].flags_punt.flags |= TFlagsPunt::VALIDO;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    t.Pinta(v, d);
    Config.tracks.Ignore_Error_Points2 = antes;
  }

  // The middle of the line shows within 3 pixels of where the view projects it.
  const std::vector<uint32_t> px = gl.Lee();
  TPointIG q;
  ASSERT_TRUE(v.cvar_matrix(vector3D(t[4].pos_proy.x, t[4].pos_proy.y, 10), q));
  int rojos = 0, cerca = 0;
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 400; x++) {
      const uint32_t c = px[(size_t)y * 400 + x];
      const bool rojo = (c >> 16) > 200 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
      rojos += rojo;
      cerca += rojo && std::abs(x - q.x) <= 3 && std::abs(y - q.y) <= 3;
    }
  EXPECT_GT(rojos, 100);
  EXPECT_GT(cerca, 0);
}

// 4,000 points over 700 m, wavy in plan and in height (runs of some 20 pixels): a frame sends
// only part of them, and
// the picture keeps at least 99% of the pixels the line of every point draws within a pixel
// and nothing further than 2 pixels from them; the second frame draws the same.
TEST(TVolGPSPintarOpenGL, SimplifiedLineCoversTheLineOfEveryPoint) {
  const int W = 400, H = 300;
  ContextoGL gl(W, H);
  VARNO_REQUIRE_GL(gl);
  vista_prueba::Vista v;
  v.clientWidth = W;
  v.clientHeight = H;
  v.Set_Proyeccion(vista_prueba::Utm31());
  TerrenoPlano suelo;
  suelo.altura = 0;
  v.altServer = &suelo;
  v.modo3D = 2;
  v.anguloX = 0.5f;
  v.PosicionaP(vector3D(X0, Y0, 0), nullptr, 0.5f, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
  DString e;
  ASSERT_TRUE(v.BeginOpenGL("3D", e)) << e.c_str();
  ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0));

  TVolGPS t(nullptr);
  t.flags |= FLAG_ELEM_VISIBLE;
  t.color_vol = TColorIG(0);
  t.ancho_linea = 1;
  const int n = 4000;
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(&t);
    p->coord = vista_prueba::Utm(X0 - 350 + 700.0 * i / n, Y0 + 60 * std::sin(i * 0.0035) + 8 * std::sin(i * 0.04));
    p->SetAltura((float)(10 + 30 * std::sin(i * 0.0065)));
    p->tiempo.segs = 1.7e9 + i;
    t.Anyade_Punto(*p, -1, false);
  }
  t.Recalculate(false);
  t.Calcula_Rect_Extremos();
  Config.vista3d.Modo_Pintar_Track_Suelo_3D = 0;  // the points' own heights, no shadow
  auto negros = [&](const std::vector<uint32_t>& px) {
    std::vector<char> m(px.size());
    for (size_t i = 0; i < px.size(); i++) m[i] = (px[i] & 0xFF) < 128 && ((px[i] >> 16) & 0xFF) < 128;
    return m;
  };
  auto cerca = [&](const std::vector<char>& m, int x, int y, int r) {
    for (int dy = -r; dy <= r; dy++)
      for (int dx = -r; dx <= r; dx++) {
        const int xx = x + dx, yy = y + dy;
        if (xx >= 0 && yy >= 0 && xx < W && yy < H && m[(size_t)yy * W + xx]) return true;
      }
    return false;
  };
  for (int frame = 0; frame < 2; frame++) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TDatosPintarTrack d;
    t.Pinta(v, d);
    const std::vector<char> lod = negros(gl.Lee());
    // The same line from every vertex, with the state the drawing left.
    const std::vector<float>& vs = t.Cache_Pintar().Vertices_3D();
    ASSERT_EQ(vs.size(), 3u * n);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    v.OpenGL()->SetColor(TColorIG(0));
    v.OpenGL()->DrawElementsV_c(vs.data(), GL_FLOAT, nullptr, n, GL_LINE_STRIP);
    const std::vector<char> todos = negros(gl.Lee());
    int verdad = 0, cubiertos = 0, dibujados = 0, lejos = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        if (todos[(size_t)y * W + x]) verdad++, cubiertos += cerca(lod, x, y, 1);
        if (lod[(size_t)y * W + x]) dibujados++, lejos += !cerca(todos, x, y, 2);
      }
    ASSERT_GT(verdad, 200) << frame;
    EXPECT_GE(cubiertos, 0.99 * verdad) << frame << ": " << cubiertos << " of " << verdad;
    EXPECT_EQ(lejos, 0) << frame << " of " << dibujados;
    EXPECT_LT(t.Cache_Pintar().Indices_3D(), n / 4) << frame;
  }
}

// The 3D frame leaves out the points marked as errors by a copy of their bits: every way a
// point's flag can be written, to an error and back, shows at the next frame.
TEST(TVolGPSPintarOpenGL, ErrorPointsFollowEveryWriteOfTheFlag) {
  ContextoGL gl(400, 300);
  VARNO_REQUIRE_GL(gl);
  vista_prueba::Vista v;
  TerrenoPlano suelo;
  ASSERT_TRUE(Empieza_3D(gl, v, suelo));

  TVolGPS t(nullptr);
  t.flags |= FLAG_ELEM_VISIBLE;
  t.ancho_linea = 2;
  for (int i = 0; i <= 8; i++) {
    TPuntVol* p = new TPuntVol(&t);
    p->coord = vista_prueba::Utm(X0 - 80 + 20 * i, Y0 + 10 * std::sin(i));
    p->SetAltura(10);
    t.Anyade_Punto(*p);
  }
  const bool antes = Config.tracks.Ignore_Error_Points2.Get();
  Config.tracks.Ignore_Error_Points2 = true;
  auto Enviados = [&]() {
    TDatosPintarTrack d;
    t.Pinta(v, d);
    return t.Cache_Pintar().Indices_3D();
  };
  const int n = t.NumeroPuntos();
  // The copies to write over the points, made before the first frame.
  struct Copias {
    TPuntVol erroneo{nullptr}, valido{nullptr};
  } copias[2];
  const int marcados[2] = {4, 0};
  for (int k = 0; k < 2; k++) {
    copias[k].erroneo = t[marcados[k]];
    copias[k].erroneo.flags_punt.flags &= ~TFlagsPunt::VALIDO;
    copias[k].valido = t[marcados[k]];
  }
  ASSERT_EQ(Enviados(), n);

  struct Caso {
    const char* escritura;
    std::function<void(TPuntVol&, const Copias&)> marca, quita;
  } casos[] = {
      {"&= and |=", [](TPuntVol& p, const Copias&) { p.flags_punt.flags &= ~TFlagsPunt::VALIDO; },
       [](TPuntVol& p, const Copias&) { p.flags_punt.flags |= TFlagsPunt::VALIDO; }},
      {"^=", [](TPuntVol& p, const Copias&) { p.flags_punt.flags ^= TFlagsPunt::VALIDO; },
       [](TPuntVol& p, const Copias&) { p.flags_punt.flags ^= TFlagsPunt::VALIDO; }},
      {"the whole word", [](TPuntVol& p, const Copias&) { p.flags_punt.flags = TFlagsPunt::UNIDO; },
       [](TPuntVol& p, const Copias&) { p.flags_punt.flags = TFlagsPunt::VALIDO | TFlagsPunt::UNIDO; }},
      {"the flags copied", [](TPuntVol& p, const Copias& c) { p.flags_punt = c.erroneo.flags_punt; },
       [](TPuntVol& p, const Copias& c) { p.flags_punt = c.valido.flags_punt; }},
      {"the point copied", [](TPuntVol& p, const Copias& c) { p = c.erroneo; },
       [](TPuntVol& p, const Copias& c) { p = c.valido; }},
      {"the satellites, then the bit",
       [](TPuntVol& p, const Copias&) {
         p.flags_punt.Set_Satelites(7);
         p.flags_punt.flags &= ~TFlagsPunt::VALIDO;
       },
       [](TPuntVol& p, const Copias&) { p.flags_punt.flags |= TFlagsPunt::VALIDO; }},
  };
  for (const Caso& c : casos) {
    c.marca(t[4], copias[0]);
    EXPECT_EQ(Enviados(), n - 1) << c.escritura;
    c.marca(t[0], copias[1]);
    EXPECT_EQ(Enviados(), n - 2) << c.escritura;
    c.quita(t[4], copias[0]);
    EXPECT_EQ(Enviados(), n - 1) << c.escritura;
    c.quita(t[0], copias[1]);
    EXPECT_EQ(Enviados(), n) << c.escritura;
  }
  // A point appended after the bits were made brings its own.
  TPuntVol* p = new TPuntVol(&t);
  p->coord = vista_prueba::Utm(X0 + 100, Y0);
  p->SetAltura(10);
  p->flags_punt.flags &= ~TFlagsPunt::VALIDO;
  t.Anyade_Punto(*p);
  EXPECT_EQ(Enviados(), n);
  t[n].flags_punt.flags |= TFlagsPunt::VALIDO;
  EXPECT_EQ(Enviados(), n + 1);
  Config.tracks.Ignore_Error_Points2 = antes;
}
