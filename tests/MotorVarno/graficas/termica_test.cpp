#include "MotorVarno/graficas/termica.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/raster/quad_proy.h"
#include "MotorVarno/tracks/pistas_prueba.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "MotorVarno/config/modos_prueba.h"
#include "support/ContextoGL.h"
#include "MotorVarno/tracks/volgps_miembros.h"

using pistas_prueba::Trazo;

TEST(TTermica, TurnsAxisAndValues) {
  // 740 degrees to the left, then 390 to the right, climbing 2 m a second.
  auto sub_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& sub = *sub_propio;
  Trazo tr;
  tr.Inicia(sub);
  tr.Pasos(sub, 1, 0, 10, 2);
  tr.Pasos(sub, 74, 10, 10, 2);
  tr.Pasos(sub, 39, -10, 10, 2);
  tr.Pasos(sub, 3, 0, 10, 2);
  int n = volgps_prueba::NumeroPuntos(sub);
  TTermica th(&sub);
  volgps_prueba::Recalculate(sub, false);
  th.Calculate(sub, 100);
  EXPECT_EQ(th.TipoTramo, TRAMO_TERMICA);
  EXPECT_EQ(th.PuntoIni, 100);
  EXPECT_EQ(th.PuntoFin, 100 + n - 1);
  EXPECT_EQ(th.GirosIzquierda, 2);
  EXPECT_EQ(th.GirosDerecha, 1);
  EXPECT_EQ(th.NumGiros, 3);
  ASSERT_EQ(th.Eje.Numero(), 3);
  EXPECT_NEAR(th.Duracion.segs, n - 1, 1e-6);
  EXPECT_NEAR(th.FraccionIzquierda + th.FraccionDerecha, 1, 1e-9);
  EXPECT_NEAR(th.FraccionDerecha, 39.0 / (n - 1), 1e-9);  // the straight steps count as left
  EXPECT_NEAR(th.DifAltura, -2.0 * (n - 1), 1);
  EXPECT_NEAR(th.VelVertical, 2, 0.02);
  EXPECT_NEAR(th.VarioMax, 2, 1e-3);
  EXPECT_NEAR(th.DistRecorrida, volgps_prueba::Distancia_Total(sub), 0.01);
  EXPECT_NEAR(th.Velocidad, th.DistRecorrida / th.Duracion.segs, 1e-9);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(th.Eje[i].ascenso_max, 2, 0.01) << i;
    EXPECT_EQ(th.Eje[i].ascenso_max, th.Eje[i].ascenso_min);
    EXPECT_GT(th.Eje[i].radio, 0);
  }
  EXPECT_DOUBLE_EQ(th.Eje[0].radio, th.Eje[1].radio);  // the first copies the second
  EXPECT_NEAR(th.TiempoTotal(), th.Eje[2].hora.Segs1970() - th.Eje[0].hora.Segs1970(), 1e-9);
  EXPECT_NEAR(th.Inclinacion, std::atan2(th.DistRecta, -th.DifAltura), 1e-9);
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  EXPECT_FALSE(th.Retorna_Val_Campo_Global2(201, v, p));  // text only
  EXPECT_STREQ(v.texto.c_str(), "3");
  EXPECT_TRUE(th.Retorna_Val_Campo_Global2(204, v, p));
  EXPECT_DOUBLE_EQ(v.numero, th.RadioMedio);
  EXPECT_TRUE(th.Retorna_Val_Campo_Global2(215, v, p));  // answered by the segment
  EXPECT_DOUBLE_EQ(v.numero, th.VarioMax);

  TTermica copia(&sub);
  copia = th;
  ASSERT_EQ(copia.Eje.Numero(), 3);
  EXPECT_EQ(copia.Eje[2].radio, th.Eje[2].radio);
  EXPECT_EQ(copia.NumGiros, 0);
}

TEST(TTermica, RadiiClimbAndShortAxes) {
  struct Case {
    int giros;          // full left turns of 10 m steps
    double paso_ultimo;  // step of one more turn (0: none)
    double sube;
  } casos[] = {{1, 0, 1}, {2, 0, 1}, {3, 60, -2}};
  for (const Case& c : casos) {
    auto sub_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& sub = *sub_propio;
    Trazo tr;
    tr.Inicia(sub);
    tr.Pasos(sub, 1, 0, 10, c.sube);
    tr.Pasos(sub, 36 * c.giros + 1, 10, 10, c.sube);
    if (c.paso_ultimo > 0) tr.Pasos(sub, 38, 10, c.paso_ultimo, c.sube);
    tr.Pasos(sub, 3, 0, 10, c.sube);
    TTermica th(&sub);
    volgps_prueba::Recalculate(sub, false);
    th.Calculate(sub, 0);
    int m = th.Eje.Numero();
    SCOPED_TRACE(m);
    if (m == 1) EXPECT_EQ(th.RadioMedio, 0);
    if (m == 2) EXPECT_DOUBLE_EQ(th.RadioMedio, th.Eje[1].radio);
    if (m == 4) {
      // The wide turn strays from the others and takes their mean; sinking turns climb 0.01.
      double media = (th.Eje[0].radio + th.Eje[1].radio + th.Eje[2].radio) / 3;
      EXPECT_NEAR(th.Eje[3].radio, media, 1e-9);
      EXPECT_NEAR(th.RadioMedio, media, 1e-9);
      for (int i = 0; i < m; i++) EXPECT_EQ(th.Eje[i].ascenso_max, 0.01);
    }
    EXPECT_EQ(m, c.giros + (c.paso_ultimo > 0));
  }
  auto vacia_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vacia = *vacia_propio;
  TTermica th(&vacia);
  th.Calculate(vacia, 5);
  EXPECT_EQ(th.PuntoIni, -1);
  EXPECT_EQ(th.Eje.Numero(), 0);
}

// The column's walls: eight quads per pair of axis points that climbs and leans less than 12
// to 1, coloured by the climb on the vario scale, with unit normals across the wall.
TEST(TTermica, ColumnQuadsPerProjection) {
  vista_prueba::Coordenadas dc;
  dc.Set_Proyeccion(vista_prueba::Utm31());
  auto vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  TTermica th(&vol);
  struct Eje {
    double este, alt, radio, ascenso;
  } eje[] = {{0, 1000, 50, 1}, {0, 1100, 40, 3}, {10, 1200, 30, 2}, {60, 1204, 30, 2}};
  for (const Eje& e : eje) {
    TPuntTermica& p = th.Eje.Anyade();
    p.posicion = vista_prueba::Utm(400000 + e.este, 4540000);
    p.posicion.altura = (float)e.alt;
    p.radio = e.radio;
    p.ascenso_max = p.ascenso_min = e.ascenso;
  }
  // Off, or outside the OpenGL 3D view, Pinta builds nothing.
  th.Pinta(dc);
  EXPECT_EQ(th.Caras.Numero(), 0);

  th.Calcula_Caras(dc);
  ASSERT_EQ(th.Caras.Numero(), 16);  // the last pair, 50 m across for 4 m up, builds no ring
  EXPECT_EQ(th.ProyCaras, dc.Proyeccion());
  TColorVariableParams vario;
  vario.SetDegreadadoVario();
  vario.SetExtremos(-0.5, 3);
  vector3D centro0, centro1;
  ASSERT_TRUE(dc.Coord_a_Proy(th.Eje[0].posicion, centro0));
  for (int i = 0; i < 16; i++) {
    const TQuadProy& q = th.Caras[i];
    SCOPED_TRACE(i);
    const int ring = i / 8;
    EXPECT_EQ(q.color[0], vario.ColorParam(eje[ring].ascenso, 0));
    EXPECT_EQ(q.color[2], vario.ColorParam(eje[ring + 1].ascenso, 0));
    EXPECT_NEAR(q.v[0].z, eje[ring].alt, 1e-6);
    EXPECT_NEAR(q.v[3].z, eje[ring + 1].alt, 1e-6);
    EXPECT_NEAR(q.normal_central.norma(), 1, 1e-9);
    for (int k = 0; k < 4; k++) EXPECT_NEAR(q.normal[k].norma(), 1, 1e-9);
    if (ring == 0) {
      EXPECT_NEAR(std::hypot(q.v[0].x - centro0.x, q.v[0].y - centro0.y), 50, 0.5);
      // Across the wall: the normal lies along the radius of the sector's middle.
      vector3D medio = (q.v[0] + q.v[1]) * 0.5 - centro0;
      EXPECT_GT(std::fabs(medio.x * q.normal_central.x + medio.y * q.normal_central.y), 0.9 * medio.norma());
    }
  }
  EXPECT_EQ(th.Caras[8].color[0], vario.ColorParam(3, 0));
  th.Eje.Vacia();
  th.Eje.Anyade() = TPuntTermica();
  th.Calcula_Caras(dc);
  EXPECT_EQ(th.Caras.Numero(), 0);
}

namespace {
// Pixels of the back buffer in the vario scale's climbing colours, yellow to red, with red
// above `rojo` (translucent walls over black are darker).
int Coloreados_Termica(const varno_test::ContextoGL& gl, int rojo) {
  int n = 0;
  for (uint32_t c : gl.Lee()) {
    const int r = (c >> 16) & 0xFF, b = c & 0xFF;
    if (r > rojo && b < 60) n++;
  }
  return n;
}
}  // namespace

// On a real OpenGL context (Mesa under Xvfb), looking down on the column: it is drawn in the
// vario colours, a second frame keeps its quads, a new projection rebuilds them, and in the
// transparent mode a column whose first axis point is behind the eye draws nothing.
TEST(TTermica, ColumnOnAnOpenGLView) {
  varno_test::ContextoGL gl(200, 200);
  VARNO_REQUIRE_GL(gl);
  Modos modos(true, false);
  vista_prueba::Vista vista;
  vista.clientWidth = 200;
  vista.clientHeight = 200;
  vista.modo3D = 2;
  vista.Set_Proyeccion(vista_prueba::Utm31());
  vista.BeginPaintDBuffer(gl.Ventana(), gl.Ventana(), 3, false);
  DString error;
  ASSERT_TRUE(vista.BeginOpenGL("prueba", error)) << error.c_str();
  vista.SetOpenGLActivo(true);
  auto vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  TTermica th(&vol);
  for (int i = 0; i < 6; i++) {
    TPuntTermica& p = th.Eje.Anyade();
    p.posicion = vista_prueba::Utm(400000, 4540000);
    p.posicion.altura = (float)(1000 + 100 * i);
    p.radio = 50;
    p.ascenso_max = p.ascenso_min = 1 + 0.5 * i;
  }
  vector3D c;
  ASSERT_TRUE(vista.Coord_a_Proy(th.Eje[0].posicion, c));
  // An oblique look at the column's middle from `lejos` metres, tilted `giro` degrees about
  // the east axis (-50 looks down on it, 130 up from under it).
  auto frame = [&](double lejos, double giro) {
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-300, 300, -300, 300, 0, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -lejos);
    glRotated(giro, 1, 0, 0);
    glTranslated(-c.x, -c.y, -1250);
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    th.Pinta(vista);
    return Coloreados_Termica(gl, Config.vista3d.TransparentThermals.Get() ? 60 : 200);
  };
  const bool see = Config.vista3d.See_3d_Thermals.Get(), transparente = Config.vista3d.TransparentThermals.Get();
  Config.vista3d.See_3d_Thermals = false;
  EXPECT_EQ(frame(2000, -50), 0);
  EXPECT_EQ(th.Caras.Numero(), 0);
  Config.vista3d.See_3d_Thermals = true;
  EXPECT_GT(frame(2000, -50), 500);
  ASSERT_EQ(th.Caras.Numero(), 40);
  // A second frame keeps the quads: a mark on one survives it; a new projection rebuilds.
  th.Caras[0].color[0] = TColorIG(0x123456);
  frame(2000, -50);
  EXPECT_EQ(th.Caras[0].color[0], TColorIG(0x123456));
  TProyeccion otra;
  ASSERT_TRUE(otra.Set_Proyeccion("NUTM32"));
  vista.Set_Proyeccion(otra);
  vista.Set_Proyeccion(vista_prueba::Utm31());
  frame(2000, -50);
  EXPECT_NE(th.Caras[0].color[0], TColorIG(0x123456));
  // The eye above the first axis point, looking up: transparent, nothing; solid, the rings
  // in front of the eye.
  Config.vista3d.TransparentThermals = true;
  EXPECT_EQ(frame(100, 130), 0);
  EXPECT_GT(frame(2000, -50), 500);
  Config.vista3d.TransparentThermals = false;
  EXPECT_GT(frame(100, 130), 0);
  Config.vista3d.See_3d_Thermals = see;
  Config.vista3d.TransparentThermals = transparente;
  vista.Cerrar();
}
