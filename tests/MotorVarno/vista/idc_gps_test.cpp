#include "MotorVarno/vista/idc_gps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/Oracle.h"

using vista_prueba::Grados;
using vista_prueba::reloj_ms;
using vista_prueba::reloj_utc;
using vista_prueba::Terreno;
using vista_prueba::Utm;
using vista_prueba::Utm31;
using vista_prueba::Vista;

namespace {

// A UTM zone 31 view centred on (500 km, 4500 km) at a scale, heading and mode.
void Prepara(Vista& v, float escala, float rumbo = 0, int modo = 0, float tilt = 0) {
  v.Set_Proyeccion(Utm31());
  v.modo3D = modo;
  v.anguloX = tilt;
  v.SetRumboVista(rumbo);
  v.Posiciona_Centro_y_Escala(Utm(500000, 4500000), escala);
  ASSERT_TRUE(v.Calcula_Matrices());
}

}  // namespace

TEST(IDC_Varnoxis, RectangleViewsFitTheViewport) {
  Vista v;
  v.Set_Proyeccion(Utm31());
  TRectCoord r(Utm(499500, 4500000), Utm(500500, 4500500));  // 1000 m x 500 m
  v.Set_Rect_Vista(r, false);
  EXPECT_NEAR(v.Escala(), 0.8, 1e-4);
  EXPECT_EQ(v.pixelCentro, TPointIG(400, 300));
  EXPECT_NEAR(v.centroVista.x, 500000, 0.05);
  EXPECT_NEAR(v.centroVista.y, 4500250, 0.05);
  v.Set_Rect_Vista(r, true);
  EXPECT_NEAR(v.Escala(), 0.72, 1e-4);
  // Taller than wide: the height decides.
  v.Set_Rect_Vista(TRectCoord(Utm(499900, 4500000), Utm(500100, 4501200)), false);
  EXPECT_NEAR(v.Escala(), 0.5, 1e-4);
  // Below a metre both ways nothing changes.
  v.Set_Rect_Vista(TRectCoord(Utm(500000, 4500000), Utm(500000.5, 4500000.5)), false);
  EXPECT_NEAR(v.Escala(), 0.5, 1e-4);
}

TEST(IDC_Varnoxis, EyeDistanceLimitsTheLargestScale) {
  Vista v;
  v.PosicionaP(vector3D(10, 20, 30), nullptr, 100, nullptr);
  // 600 rows and 60 degrees: 100 px/m would need the eye 5.2 m away; 10 m is the least.
  EXPECT_FLOAT_EQ(v.distanciaOjo, 10);
  EXPECT_NEAR(v.Escala(), 300 / (std::tan(M_PI / 6) * 10), 1e-3);
  EXPECT_NEAR(v.Escala(), 51.96, 0.01);
  EXPECT_EQ(v.centroVista.z, 0);  // heights only in the OpenGL view
  EXPECT_EQ(v.pixelCentro, TPointIG(400, 300));
  EXPECT_FLOAT_EQ(v.escalaComunicada, v.Escala());
  v.RectFijo = true;
  v.rectFijo = TRectIG(0, 0, 200, 100);
  v.PosicionaP(vector3D(0, 0, 0), nullptr, 1, nullptr);
  EXPECT_EQ(v.pixelCentro, TPointIG(100, 50));
  const TPointIG p(7, 9);
  v.PosicionaP(vector3D(0, 0, 0), &p, -1, nullptr);
  EXPECT_EQ(v.pixelCentro, p);
}

TEST(IDC_Varnoxis, ZoomLimits) {
  Vista v;
  struct Case {
    float inicial, factor;
    bool limitar;
    float esperada;
    bool fuera, dentro;
  } cases[] = {
      {0.00003f, 0.5f, true, 0.00002f, true, false},
      {40, 2, true, 50, false, true},
      {40, 1.1f, true, 44, false, false},
      {0.00003f, 0.5f, false, 0.000015f, false, false},
      {40, 2, false, 80, false, false},
  };
  for (const Case& c : cases) {
    v.escala = c.inicial;
    v.LimitarZoom = c.limitar;
    v.RepintarBase = false;
    v.Modifica_Escala(c.factor, nullptr);
    if (c.esperada <= 50) {
      EXPECT_FLOAT_EQ(v.Escala(), c.esperada) << c.inicial << " x " << c.factor;
    } else {
      EXPECT_GT(v.Escala(), 50);  // free, up to the eye distance limit
    }
    EXPECT_EQ(v.LimiteZoomOut, c.fuera);
    EXPECT_EQ(v.LimiteZoomIn, c.dentro);
    EXPECT_EQ(v.Is_Zoom_In_Enabled(), !c.dentro);
    EXPECT_TRUE(v.RepintarBase);
  }
}

TEST(IDC_Varnoxis, PansPauseTheMovingMapAndMoveTheMapUnderTheCursor) {
  Vista v;
  Prepara(v, 2, 0.5f);
  v.LButtonDown(0, TPointIG(100, 100), 0, 2);
  v.Realizando_Panning3(vector3D(3, 4, 0), true, nullptr);
  EXPECT_EQ(v.motivosPausa, 0);
  EXPECT_TRUE(v.IsPanning());
  const vector2D mundo(500100, 4500050);
  vector2D antes, despues;
  ASSERT_TRUE(v.Calcula_Matrices());
  v.cvar_matrix(mundo, antes);
  v.Realizando_Panning3(vector3D(6, -2, 0), true, nullptr);
  EXPECT_EQ(v.motivosPausa, 3);
  TTempsUTC fin;
  fin.SetSegs1970(reloj_utc + 10);
  EXPECT_EQ(v.finPausa, fin);
  ASSERT_TRUE(v.Calcula_Matrices());
  v.cvar_matrix(mundo, despues);
  EXPECT_NEAR(despues.x - antes.x, 6, 1e-6);
  EXPECT_NEAR(despues.y - antes.y, -2, 1e-6);
  v.Realizado_Panning(true);
  EXPECT_FALSE(v.IsPanning());

  // A negative pause means "as good as for ever"; rotations and pinches give their reasons.
  Config.tiempo_real.Time_To_Recenter = -1;
  Vista w;
  w.Realizando_GirosA(vector2D(300, 0), false);
  Config.tiempo_real.Time_To_Recenter = 10;
  EXPECT_EQ(w.motivosPausa, 8);
  fin.SetSegs1970(reloj_utc + 100000);
  EXPECT_EQ(w.finPausa, fin);
  w.Realizando_Multitouch(2, vector2D(0, 0), vector2D(0, 0));
  EXPECT_EQ(w.motivosPausa, 10);
}

TEST(IDC_Varnoxis, TurnsAndTilts) {
  Vista v;
  v.Realizando_GirosA(vector2D(300, 0), false);
  EXPECT_FLOAT_EQ(v.Rumbo(), 1);
  v.Realizando_GirosA(vector2D(0.5, 0.5), true);  // radians act only outside 2D
  EXPECT_FLOAT_EQ(v.Rumbo(), 1);
  EXPECT_EQ(v.AnguloX(), 0);
  v.modo3D = 1;
  v.Realizando_GirosA(vector2D(0, 3000), false);
  EXPECT_FLOAT_EQ(v.AnguloX(), 1.39f);
  v.IncreAngloVista3Dx(-5);
  EXPECT_EQ(v.AnguloX(), 0);
  v.IncreAngloVista(0.25f);
  EXPECT_FLOAT_EQ(v.Rumbo(), 1.25f);
}

TEST(IDC_Varnoxis, LeavingThe3DViewDropsTheCentreHeight) {
  Vista v;
  v.modo3D = 2;
  v.centroVista = vector3D(1, 2, 300);
  v.ojo = vector3D(1, 2, 900);
  v.Cancela_Vista_3D(false);
  EXPECT_EQ(v.modo3D, 1);
  EXPECT_EQ(Config.vistas.Preferred_3Dmode.GetValor(), 1);
  EXPECT_EQ(v.centroVista.z, 0);
  EXPECT_EQ(v.ojo.z, 600);
  v.Cancela_Vista_3D(true);
  EXPECT_EQ(v.modo3D, 0);
  EXPECT_EQ(Config.vistas.Preferred_3Dmode.GetValor(), 0);
}

TEST(IDC_Varnoxis, CentreIsDrawnAtTheCentrePixelInEveryMode) {
  for (int modo = 0; modo <= 2; modo++) {
    Vista v;
    v.Set_Proyeccion(Utm31());
    v.modo3D = modo;
    v.anguloX = modo ? 0.6f : 0;
    v.SetRumboVista(0.3f);
    v.Posiciona(Utm(500000, 4500000), TPointIG(500, 400), 2, nullptr);
    ASSERT_TRUE(v.Calcula_Matrices());
    vector2D p;
    EXPECT_TRUE(v.cvar_matrix(vector3D(v.centroVista.x, v.centroVista.y, 0), p)) << modo;
    EXPECT_NEAR(p.x, 500, 1e-4) << modo;
    EXPECT_NEAR(p.y, 400, 1e-4) << modo;
    vector2D inv;
    v.cvar_inv_matrix(TPointIG(500, 400), inv);
    EXPECT_NEAR(inv.x, v.centroVista.x, 1e-4);
    EXPECT_NEAR(inv.y, v.centroVista.y, 1e-4);
  }
  // Flat and straight up: 10 m east and 5 m north go 20 pixels right and 10 up.
  Vista v;
  v.PosicionaP(vector3D(1000, 2000, 0), nullptr, 2, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  vector2D p;
  v.cvar_matrix(vector2D(1010, 2005), p);
  EXPECT_NEAR(p.x, 420, 1e-5);
  EXPECT_NEAR(p.y, 290, 1e-5);
  EXPECT_NEAR(v.matriz.m[2][2], 1, 1e-15);
  EXPECT_EQ(v.coefEscala, 24);
}

TEST(IDC_Varnoxis, MatricesNeedASurface) {
  Vista v;
  v.clientWidth = 0;
  v.matriz.m[0][1] = 7;
  EXPECT_FALSE(v.Calcula_Matrices());
  EXPECT_EQ(v.matriz.m[0][1], 7);
  EXPECT_EQ(v.matriz4.m[0][0], 1);
}

TEST(IDC_Varnoxis, PerspectiveRowsAndScaleModel) {
  Vista v;
  Prepara(v, 1, 0, 1, 0);
  EXPECT_EQ(v.filaHorizonteGL, -100);
  EXPECT_EQ(v.filaHorizonte, 0);
  EXPECT_EQ(v.coefEscala, 24);  // no slope

  Prepara(v, 1, 0.2f, 1, 1.2f);
  ASSERT_GT(v.filaHorizonte, 0);
  EXPECT_LT(v.filaHorizonte, 300);
  EXPECT_EQ(v.filaCielo1, (int)(v.filaHorizonteGL - 150.0));
  EXPECT_EQ(v.filaCielo2, (int)(v.filaHorizonteGL - 450.0));
  EXPECT_EQ(v.filaLejana, v.filaHorizonteGL - 10);
  EXPECT_EQ(v.coefEscala, 20);
  EXPECT_GT(v.escalaB, 0.001f);
  // Rows above the horizon do not reach the ground; rows below do.
  vector2D suelo;
  EXPECT_FALSE(v.cvar_inv_matrix(TPointIG(400, v.filaHorizonte - 20), suelo));
  EXPECT_TRUE(v.cvar_inv_matrix(TPointIG(400, v.filaHorizonte + 5), suelo));
  // The row model against the ground: 100 pixels at the bottom row cover 100 / scale metres.
  TPuntoCoord a, b;
  ASSERT_TRUE(v.cvar_inv(TPointIG(400, 600), a));
  ASSERT_TRUE(v.cvar_inv(TPointIG(500, 600), b));
  EXPECT_NEAR(v.EscalaPuntY(600), 100 / Distancia(a, b, DIST_CIRCULO_MAXIMO), 1e-4);
  EXPECT_NEAR(v.EscalaPuntY16(600) / 1048576.0, v.EscalaPuntY(600), 1e-3);
  // The zone: the ground seen from the horizon down, limited to 20 eye heights.
  ASSERT_TRUE(v.CalculaZonaRect0());
  EXPECT_LE(distancia(v.zona[3], v.zona[0]), std::max(v.ojo.z, 100.0) * 20 + 1e-6);
  EXPECT_GT(v.zona[0].y, v.zona[3].y);
  EXPECT_TRUE(v.rectCoordZona.Lleno());
}

TEST(IDC_Varnoxis, TheEyeStaysAboveTheTerrain) {
  Vista v;
  Terreno t;
  t.altura = 800;
  v.altServer = &t;
  v.modo3D = 2;
  v.centroVista = vector3D(500000, 4500000, 0);
  v.distanciaOjo = 780;
  v.Calcula_Ojo();
  EXPECT_DOUBLE_EQ(v.ojo.z, 805);
  EXPECT_FLOAT_EQ(v.alturaSueloOjo, 800);
  t.hay = false;
  v.distanciaOjo = 2;
  v.Calcula_Ojo();
  EXPECT_DOUBLE_EQ(v.ojo.z, 5);
  EXPECT_EQ(v.alturaSueloOjo, 0);
  // Tilted, the eye stands back against the heading.
  v.modo3D = 0;
  v.distanciaOjo = 100;
  v.anguloX = (float)(M_PI / 6);
  v.SetRumboVista((float)(M_PI / 2));
  v.Calcula_Ojo();
  EXPECT_NEAR(v.ojo.x, 500000 + 50, 1e-3);
  EXPECT_NEAR(v.ojo.y, 4500000, 1e-3);
  EXPECT_NEAR(v.ojo.z, 100 * std::cos(M_PI / 6), 1e-3);

  // A pan released in 3D anchors the view on the terrain under the centre pixel.
  Vista w;
  Prepara(w, 1, 0, 2, 0.5f);
  Terreno suelo;
  suelo.bajoPixel = Utm(500200, 4500300);
  suelo.bajoPixel.altura = 400;
  w.altServer = &suelo;
  w.Realizado_Panning(false);
  EXPECT_NEAR(w.centroVista.x, 500200, 0.05);
  EXPECT_NEAR(w.centroVista.z, 400, 1e-3);
  EXPECT_NEAR(w.Escala(), w.DistOjo_to_Pixelsmetro(w.distanciaOjo), 1e-6);
}

TEST(IDC_Varnoxis, PerspectiveFromAnEyeAndACentre) {
  Vista v;
  v.Set_Proyeccion(Utm31());
  TPuntoCoord ojo = Utm(500000, 4499000), centro = Utm(500000, 4500000);
  ojo.altura = 1000;
  v.Set_Vista_3D(1, ojo, centro, 0, 0.785f);
  EXPECT_EQ(v.modo3D, 1);
  const double d = std::hypot(1000, 1000);
  EXPECT_NEAR(v.distanciaOjo, d, 0.05);
  EXPECT_NEAR(v.Escala(), v.DistOjo_to_Pixelsmetro(v.distanciaOjo), 1e-6);
  // The eye is placed again from the centre, heading, tilt and distance.
  EXPECT_NEAR(v.ojo.y, v.centroVista.y - d * std::sin(0.785), 0.05);
  EXPECT_NEAR(v.ojo.z, d * std::cos(0.785), 0.05);
  EXPECT_LT(v.filaHorizonteGL, 0);  // tilted less than half the field of view: above the top
  EXPECT_EQ(v.filaHorizonte, 0);
  // The frame's start tick comes from the view's clock.
  reloj_ms = 1234;
  v.ResetCountsTimers();
  EXPECT_EQ(v.tickInicioPintado, 1234);
}

TEST(IDC_Varnoxis, CentrePixelGlidesToItsTarget) {
  Vista v;
  Prepara(v, 1);
  const TPuntoCoord c = Utm(500000, 4500000);
  const TPointIG destino(700, 300);  // 300 pixels to the right: 0.1 pixel per ms
  v.Posiciona_Anim(c, destino, -1, nullptr, 1);
  EXPECT_TRUE(v.EvTimer_IsOn());
  EXPECT_EQ(v.pixelCentro, TPointIG(400, 300));
  // The viewer's timer step: one animation step, then the same request again.
  auto paso = [&](double t) {
    reloj_ms = t;
    if (v.EvTimer_IsOn()) {
      v.EvTimer_Posiciona_Anim();
      v.Posiciona_Anim(c, destino, -1, nullptr, 1);
    }
  };
  for (double t = 100; t <= 1500; t += 100) paso(t);
  EXPECT_EQ(v.pixelCentro, TPointIG(550, 300));
  EXPECT_TRUE(v.EvTimer_IsOn());
  paso(2990);
  EXPECT_EQ(v.pixelCentro.x, 699);
  paso(3000);
  EXPECT_EQ(v.pixelCentro, destino);
  EXPECT_DOUBLE_EQ(v.pixelAnim.x, 700);
  EXPECT_FALSE(v.EvTimer_IsOn());
  paso(3100);
  EXPECT_EQ(v.pixelCentro, destino);

  // A new target restarts from the pixel reached.
  reloj_ms = 5000;
  v.Posiciona_Anim(c, TPointIG(400, 600), -1, nullptr, 1);
  EXPECT_DOUBLE_EQ(v.velocidadAnim.x, -0.1);
  EXPECT_DOUBLE_EQ(v.velocidadAnim.y, 0.1);
  // Without smooth pannings the pixel jumps.
  Config.vistas.Smooth_Camera_Pannings = false;
  Vista w;
  Prepara(w, 1);
  w.Posiciona_Anim(c, destino, -1, nullptr, 1);
  Config.vistas.Smooth_Camera_Pannings = true;
  EXPECT_EQ(w.pixelCentro, destino);
  EXPECT_FALSE(w.EvTimer_IsOn());
}

TEST(IDC_Varnoxis, ScaleAnimationIsGeometric) {
  Vista v;
  Prepara(v, 1);
  const TPuntoCoord c = Utm(500000, 4500000);
  v.Posiciona_Anim(c, v.pixelCentro, 2, nullptr, 2);
  EXPECT_EQ(v.animEscala, 1);
  float esperada = 1;
  for (int paso = 1; paso < 20 && v.EvTimer_IsOn(); paso++) {
    reloj_ms = paso * 100;
    v.EvTimer_Posiciona_Anim();
    v.Posiciona_Anim(c, v.pixelCentro, 2, nullptr, 2);
    esperada = std::min(esperada * 1.1f, 2.0f);
    EXPECT_FLOAT_EQ(v.Escala(), esperada) << paso;
  }
  EXPECT_EQ(v.Escala(), 2.0f);
  EXPECT_FALSE(v.EvTimer_IsOn());
  // Shrinking stops on its target too.
  v.Posiciona_Anim(c, v.pixelCentro, 1, nullptr, 2);
  EXPECT_EQ(v.animEscala, -1);
  reloj_ms += 5000;
  v.EvTimer_Posiciona_Anim();
  EXPECT_EQ(v.escalaAnim, 1.0f);
  EXPECT_EQ(v.animEscala, 0);
}

TEST(IDC_Varnoxis, SavedViewsRestoreTheCamera) {
  Vista v;
  Prepara(v, 3, 0.4f, 1, 0.7f);
  v.topleft = vector2D(12, 34);
  v.rectExtension = TRectCoord(Utm(499000, 4499000), Utm(501000, 4501000));
  TVistaIDCgps guardada;
  v.Guarda_Vista(guardada);
  TVistaIDC simple;
  v.Guarda_Vista(simple);
  const TMatriz3 matriz = v.matriz;

  TProyeccion otra;
  ASSERT_TRUE(otra.Set_Proyeccion("NUTM30"));
  v.Set_Proyeccion(otra);
  v.modo3D = 0;
  v.escala = 9;
  v.rumbo = 0;
  v.anguloX = 0;
  v.centroVista = vector3D(1, 1, 1);
  v.topleft = vector2D(0, 0);
  v.matriz = TMatriz3();
  v.Restaura_Vista(simple);  // the matrices only
  EXPECT_EQ(v.matriz.m[0][1], matriz.m[0][1]);
  EXPECT_EQ(v.escala, 9);
  v.Restaura_Vista(guardada);
  EXPECT_EQ(v.modo3D, 1);
  EXPECT_FLOAT_EQ(v.Escala(), 3);
  EXPECT_FLOAT_EQ(v.Rumbo(), 0.4f);
  EXPECT_FLOAT_EQ(v.AnguloX(), 0.7f);
  EXPECT_EQ(v.topleft.x, 12);
  EXPECT_NEAR(v.centroVista.x, 500000, 0.05);
  EXPECT_EQ(v.Proyeccion()->Get_Zona_UTM().numero, 31);
  EXPECT_TRUE(v.rectExtension.lleno);
}

TEST(IDC_Varnoxis, TwoFingersPinchTheMapView) {
  Vista v;
  Prepara(v, 1);
  v.LButtonDown(0, TPointIG(300, 300), 0, 2);
  v.LButtonDown(1, TPointIG(500, 300));
  EXPECT_TRUE(v.IsPanning());
  EXPECT_TRUE(v.MouseMove(1, TPointIG(700, 300), true));
  EXPECT_FLOAT_EQ(v.Escala(), 2);
  EXPECT_EQ(v.motivosPausa & 2, 2);
  EXPECT_TRUE(v.MouseMove(0, TPointIG(700, 100), true));  // a quarter turn: not in 2D
  EXPECT_FLOAT_EQ(v.Rumbo(), 0);
  v.LButtonUp(0, TPointIG(700, 100), 4, true);
  EXPECT_FALSE(v.IsPanning());
}

TEST(IDC_Varnoxis, IntegerPathStaysWithinAPixelOfTheFloatingPath) {
  for (int modo : {0, 1}) {
    Vista v;
    Prepara(v, 0.5f, 0.3f, modo, modo ? 0.8f : 0);
    // A cell of 4080 units of 0.2 m around the centre, as bulk drawing pushes it; on the
    // screen, where pixels are not negative.
    TMatriz3 celda = TMatriz3Desp(vector2D(500000 - 408, 4500000 - 408)) * TMatrizEscala(0.2);
    v.Empila_Transformacion(celda, false, true, 1);
    v.CalculaMatrixInts(false);
    ASSERT_EQ(v.matrizIntValida, 1) << modo;
    varno_test::Azar azar{11u + modo};
    int comparados = 0;
    for (int i = 0; i < 100000; i++) {
      TPointIG p((int)azar(4, 4080), (int)azar(4, 4080)), a, b;
      bool okInt = v.cvar_matrixInt(p, a, 4080);
      bool okFlot = v.cvar_matrix(vector2D(p.x, p.y), b);
      ASSERT_EQ(okInt, okFlot) << p.x << " " << p.y;
      ASSERT_GE(std::min(b.x, b.y), 0);
      ASSERT_LE(std::abs(a.x - b.x), 1) << modo << ": " << p.x << " " << p.y;
      ASSERT_LE(std::abs(a.y - b.y), 1) << modo << ": " << p.x << " " << p.y;
      comparados++;
    }
    EXPECT_EQ(comparados, 100000);
    v.Desempila_Transformacion();
  }
}

// ---- refit on resize (begin)
// A fitted view the user has not moved fits its rectangle again to a new window size; a pan,
// a zoom or a turn since the fit ends that, and a window without area keeps it for later.
TEST(IDC_Varnoxis, AnUntouchedFitIsFittedAgainToANewWindowSize) {
  const TRectCoord r(Utm(499500, 4500000), Utm(500500, 4500500));  // 1000 m x 500 m
  struct Caso {
    const char* cambio;
    bool reajusta;
  } casos[] = {{"", true}, {"pan", false}, {"zoom", false}, {"giro", false}, {"sin area", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cambio);
    Vista v;
    v.Set_Proyeccion(Utm31());
    v.Set_Rect_Vista(r, true);
    const std::string cambio = c.cambio;
    if (cambio == "pan") v.Realizando_Panning3(vector3D(6, -2, 0), true, nullptr);
    if (cambio == "zoom") v.Modifica_Escala(2, nullptr);
    if (cambio == "giro") v.SetRumboVista(0.3f);
    if (cambio == "sin area") {
      v.clientWidth = v.clientHeight = 0;
      EXPECT_FALSE(v.Reajusta_Rect_Vista());
    }
    const float escala = v.Escala();
    v.clientWidth = 400;
    v.clientHeight = 300;
    EXPECT_EQ(v.Reajusta_Rect_Vista(), c.reajusta);
    if (c.reajusta) {
      EXPECT_NEAR(v.Escala(), 0.36, 1e-4);
      EXPECT_EQ(v.pixelCentro, TPointIG(200, 150));
    } else {
      EXPECT_FLOAT_EQ(v.Escala(), escala);
    }
  }
}
// ---- (end)
