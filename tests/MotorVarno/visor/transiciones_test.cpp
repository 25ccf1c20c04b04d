// One glide of a flight: its figures from the two end points, the level and same-time
// cases, its fields and property list, and the measuring triangle drawn only in the OpenGL
// 3D view with "3D"/"See_3d_Distances" on.
#include "MotorVarno/visor/transiciones.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/ContextoGL.h"
#include "support/TestSupport.h"

namespace {

// One sample of a made-up track. Position and distance flown are given separately, so a case can
// fly 3000 m along the track while its end points lie 2900 m apart.
struct Punto {
  double norte_m;  // metres north of the first point
  double segundos;
  float altura;
  float distancia;  // along the track
  float vario;
};

// Points straight north of (2, 41): the straight distance is the northing, the distance
// along the track whatever the case says.
void Rellena(TVolGPS& t, std::initializer_list<Punto> puntos) {
  const TPuntoCoord origen = vista_prueba::Grados(2, 41);
  // The length of a degree comes from the program's own great circle distance between latitudes 41
  // and 42, so a northing of 2900 turned into degrees measures 2900 m again to within the 0.5 m
  // the test allows.
  const double metros_por_grado = Distancia(origen, vista_prueba::Grados(2, 42), DIST_CIRCULO_MAXIMO);
  for (const Punto& p : puntos) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(2, 41 + p.norte_m / metros_por_grado, p.altura);
    q.tiempo = TTemps64_UTC(1.6e9 + p.segundos);
    q.distancia = p.distancia;
    q.vario = p.vario;
    volgps_prueba::Anyade_Punto_cp(t, q, -1, false);
  }
}

// Reads one numeric field through the glide's general field query. A refused field fails the test
// with its number but still returns a value, because a gtest ASSERT cannot be used in a function
// that returns one.
double Campo(TTransicion& g, TEnumCampo c) {
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_TRUE(g.Retorna_Val_Campo_Global2(c, v, p)) << c;
  return v.numero;
}

TEST(TTransicion, FiguresOfAGlide) {
  struct Caso {
    const char* nombre;
    Punto a, b;
    double velocidad, vertical, planeo_vel, planeo_dist;
  };
  // First case: 3000 m in 120 s is 25 m/s, -300 m in 120 s is -2.5 m/s, so the ratio by speeds is
  // 25 / 2.5 = 10, while the ratio by distances uses the straight line, 2900 / 300 = 9.67. The
  // level case ends 5 mm higher and must give ratios of 0, not huge ones. With equal times there
  // is no speed to divide, so speeds and their ratio are 0, yet the ratio by distances remains.
  const Caso casos[] = {
      {"120 s, 1500 to 1200 m, 3 km along, 2.9 km straight", {0, 0, 1500, 0, -2}, {2900, 120, 1200, 3000, -3},
       25, -2.5, 10, 2900.0 / 300},
      {"level", {0, 0, 1000, 0, 0}, {2900, 120, 1000.005f, 3000, 0}, 25, 0, 0, 0},
      {"same time", {0, 50, 1500, 0, 0}, {2900, 50, 1200, 3000, 0}, 0, 0, 0, 2900.0 / 300},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto t_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& t = *t_propio;
    Rellena(t, {c.a, c.b});
    TTransicion g(t, 0, 1);
    EXPECT_EQ(g.TipoTramo, TRAMO_PLANEO);
    EXPECT_NEAR(g.Velocidad, c.velocidad, 1e-6);
    EXPECT_NEAR(g.VelVertical, c.vertical, 1e-3);
    EXPECT_NEAR(g.DistRecta, 2900, 0.5);
    EXPECT_NEAR(Campo(g, 208), c.planeo_vel, 1e-3);
    EXPECT_NEAR(Campo(g, 209), c.planeo_dist, 0.01);
    EXPECT_NEAR(Campo(g, 127), c.velocidad, 1e-6);
  }
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  // A middle point with the weakest sink, -1, shows that the vario extremes are taken over the
  // points between the ends too: from the ends alone the maximum would be -2. Height difference
  // and duration still come from the first and last points.
  Rellena(t, {casos[0].a, {1000, 60, 1400, 1500, -1}, casos[0].b});
  TTransicion g(t, 0, 2);
  EXPECT_NEAR(g.DifAltura, -300, 1e-3);
  EXPECT_NEAR(g.PosIni.altura, 1500, 1e-3);
  EXPECT_NEAR(g.PosFin.altura, 1200, 1e-3);
  EXPECT_DOUBLE_EQ(g.Duracion.segs, 120);
  EXPECT_EQ(g.VarioMax, -1);
  EXPECT_EQ(g.VarioMin, -3);
}

TEST(TTransicion, PropertiesMenuAndIcon) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  Rellena(t, {{0, 0, 1500, 0, -2}, {2900, 120, 1200, 3000, -3}});
  TTransicion g(t, 0, 1);
  TCampos campos;
  g.Obten_Campos_Props(campos);
  const TEnumCampo esperados[] = {210, 200, 209, 108, 112, 127, 123, 212, 215, 216};
  // Stops here on a wrong count, so that the loop below does not index past the list.
  ASSERT_EQ(campos.Numero(), 10);
  for (int i = 0; i < 10; i++) EXPECT_EQ(campos[i].campo, esperados[i]) << i;
  TVectorComandas menu;
  EXPECT_TRUE(g.SetMenuPopup(menu, (EFlagsContextMenuElemGPS)0, 0));
  ASSERT_EQ(menu.Numero(), 2);
  EXPECT_EQ(menu[0].comanda, 151);
  EXPECT_EQ(menu[1].comanda, 123);
  int icono = -1;
  TStringNomFitx f;
  // The answer is false although an icon number is written: icono starts at -1 and must come back
  // as 17.
  EXPECT_FALSE(g.GetIcon(icono, f));
  EXPECT_EQ(icono, 17);
  TValCampo v;
  TParamsRetValCampo p;
  DString nombre;
  g.Nom__Elemento(nombre);
  EXPECT_TRUE(g.Retorna_Val_Campo_Global2(210, v, p));
  EXPECT_STREQ(v.texto.c_str(), nombre.c_str());
  // 211 carries the glide's picture from the program's internal symbols.
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TValCampo con_icono;
  EXPECT_TRUE(g.Retorna_Val_Campo_Global2(211, con_icono, p));
  EXPECT_STREQ(con_icono.texto.c_str(), nombre.c_str());
  EXPECT_NE(con_icono.icono, nullptr);
  // The setter takes the path of a program, not of its folder, so a dummy file name is added to
  // the saved folder; an empty path goes back as empty.
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
}

// Counts the triangles it would draw.
struct Contada : TTransicion {
  using TTransicion::TTransicion;
  int triangulos = 0;
  // Replaces the drawing, so the count shows whether Pinta decided to draw, without looking at
  // pixels.
  void Dibuja_Triangulo(IDCcoord&, const TColorIG&, const TColorIG&, bool) override { triangulos++; }
};

TEST(TTransicion, TriangleOnlyInTheOpenGL3DViewWithTheSettingOn) {
  const bool antes = Config.vista3d.See_3d_Distances.Get();
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  Rellena(t, {{0, 0, 1500, 0, -2}, {2900, 120, 1200, 3000, -3}});
  Contada g(t, 0, 1);
  vista_prueba::Vista sin_gl;
  // Without OpenGL neither the flat nor the 3D mode may draw, even with the setting on. The count
  // is not reset between the two, so one check after the loop covers both.
  for (int modo : {0, 2}) {
    sin_gl.modo3D = modo;
    Config.vista3d.See_3d_Distances = true;
    g.Pinta(sin_gl);
  }
  EXPECT_EQ(g.triangulos, 0);
  varno_test::ContextoGL gl(160, 120);
  if (gl.Ok()) {
    vista_prueba::Vista vista;
    vista.clientWidth = 160;
    vista.clientHeight = 120;
    vista.modo3D = 2;
    vista.BeginPaintDBuffer(gl.Ventana(), gl.Ventana(), 3, false);
    DString error;
    ASSERT_TRUE(vista.BeginOpenGL("prueba", error)) << error.c_str();
    vista.SetOpenGLActivo(true);
    struct Caso {
      bool ajuste;
      int modo3d;
      int dibujados;
    };
    // Setting off in 3D, setting on in the flat view, then both on: each condition is missing
    // once, and one triangle is expected only when both hold.
    for (const Caso& c : {Caso{false, 2, 0}, Caso{true, 0, 0}, Caso{true, 2, 1}}) {
      g.triangulos = 0;
      Config.vista3d.See_3d_Distances = c.ajuste;
      vista.modo3D = c.modo3d;
      g.Pinta(vista);
      EXPECT_EQ(g.triangulos, c.dibujados) << c.ajuste << " " << c.modo3d;
    }
    vista.modo3D = 2;
    vista.Cerrar();
  }
  // Restored before the skip below, since GTEST_SKIP returns from the test and would leave the
  // shared setting changed.
  Config.vista3d.See_3d_Distances = antes;
  if (!gl.Ok()) GTEST_SKIP() << "no OpenGL context";
}

}  // namespace
