#include "MotorVarno/vista/IDC_coord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/vista_prueba.h"

using vista_prueba::Coordenadas;
using vista_prueba::Grados;
using vista_prueba::Terreno;
using vista_prueba::Utm;
using vista_prueba::Utm31;

namespace {

// x = x0 + k (X - Xmin) over the projected eastings, y = 300: a flat view of a test's making.
void Vista_Horizontal(Coordenadas& c, double x0, double k, double xmin) {
  c.matriz = TMatriz3();
  c.matriz.m[0][0] = k;
  c.matriz.m[0][2] = x0 - k * xmin;
  c.matriz.m[1][1] = 0;
  c.matriz.m[1][2] = 300;
}

}  // namespace

TEST(IDCcoord, ProjectionsReplacedAreKeptTenAtMost) {
  Coordenadas c;
  EXPECT_EQ(c.Proyeccion(), nullptr);
  EXPECT_EQ(c.hProyeccion(), 0);
  TProyeccion utm = Utm31();
  c.Set_Proyeccion(utm);
  TProyeccion* actual = c.Proyeccion();
  ASSERT_NE(actual, nullptr);
  EXPECT_TRUE(actual->GetUsaMetros());
  c.Set_Proyeccion(utm);
  EXPECT_EQ(c.Proyeccion(), actual);  // equal: kept, address and all
  EXPECT_EQ(c.NumProyeccionesRetiradas(), 0);
  for (int zona = 1; zona <= 11; zona++) {
    TProyeccion p;
    ASSERT_TRUE(p.Set_Proyeccion(("NUTM" + std::to_string(zona)).c_str()));
    c.Set_Proyeccion(p);
  }
  EXPECT_EQ(c.NumProyeccionesRetiradas(), 10);
  EXPECT_EQ(c.Proyeccion()->Get_Zona_UTM().numero, 11);
  EXPECT_NE(c.hProyeccion(), 0);
  c.ProyeccionFija = true;
  EXPECT_EQ(c.hProyeccion(), 1);
  EXPECT_EQ(c.Proyeccion()->Get_Proyeccion(), PROY_LATLON);
  c.ProyeccionFija = false;
  c.Proyeccion_NULL();
  EXPECT_EQ(c.Proyeccion(), nullptr);
}

TEST(IDCcoord, WithoutProjectionEveryConversionFailsWithItsMarker) {
  Coordenadas c;
  vector2D v(5, 5);
  EXPECT_FALSE(c.cvar(Grados(2, 41), v));
  EXPECT_EQ(v.x, -10000);
  EXPECT_EQ(v.y, -10000);
  TPointIG p(7, 7);
  EXPECT_FALSE(c.cvar(Grados(2, 41), p));
  EXPECT_EQ(p, TPointIG(7, 7));
  EXPECT_FALSE(c.cvar2(vector2D(1, 1), p));
  EXPECT_EQ(p, TPointIG(-10000, -10000));
  vector3D w;
  EXPECT_FALSE(c.cvarw(Grados(2, 41), w));
  EXPECT_EQ(w.x, -10000);
  EXPECT_EQ(w.z, 1);
  TPuntoCoord g = Grados(1, 1);
  EXPECT_FALSE(c.cvar_inv(TPointIG(1, 1), g));
  EXPECT_FALSE(g.Rellenado());
  EXPECT_FALSE(c.GetCoordCenter().Rellenado());
  EXPECT_FALSE(c.CalculaZonaRect0());
  TPuntoCoordE e(Grados(2, 41));
  EXPECT_FALSE(c.cvar(e, v));
  TPuntoCoordE vacio;
  vacio.Vacia();
  v = vector2D(3, 3);
  EXPECT_FALSE(c.cvar(vacio, v));
  EXPECT_EQ(v.x, 3);  // an unset point leaves the output alone
}

// A perspective whose W is negative east of 500 km: points there lie behind the eye.
TEST(IDCcoord, PointsAndRectanglesBehindTheEyeAnswerFalse) {
  Coordenadas c;
  c.Set_Proyeccion(Utm31());
  c.modo3D = 1;
  c.matriz = TMatriz3();
  c.matriz.m[0][2] = -499000;
  c.matriz.m[1][2] = -4499000;
  c.matriz.m[2][0] = -0.001;
  c.matriz.m[2][2] = 501;  // W = 501 - X / 1000
  TPuntoCoord delante = Utm(499500, 4499500), detras = Utm(502000, 4499500);
  vector2D v;
  EXPECT_TRUE(c.cvar(TPuntoCoordE(delante), v));
  EXPECT_NEAR(v.x, 500 / 1.5, 0.1);
  EXPECT_FALSE(c.cvar(TPuntoCoordE(detras), v));  // not true whatever the transform said
  EXPECT_FALSE(c.cvar(detras, v));
  EXPECT_EQ(v.x, -10000);
  TRectIG r;
  EXPECT_TRUE(c.cvar(TRectCoord(delante, Utm(499800, 4499900)), r));
  EXPECT_FALSE(c.cvar(TRectCoord(delante, detras), r));  // a corner fails
  EXPECT_FALSE(c.cvar(TRectCoord(), r));
  TRectIGd rd;
  EXPECT_FALSE(c.cvar(TRectCoord(delante, detras), rd));
  // In perspective, one converted corner makes a rectangle visible.
  EXPECT_TRUE(c.Rect_Visible(TRectCoord(delante, detras)));
  EXPECT_FALSE(c.Rect_Visible(TRectCoord(detras, Utm(503000, 4499900))));
  EXPECT_FALSE(c.Rect_Visible(TRectCoord()));
}

TEST(IDCcoord, FlatRectangleOnTheRightEdgeIsNotVisible) {
  Coordenadas c;
  c.Set_Proyeccion(Utm31());
  TRectCoord r(Utm(499000, 4500000), Utm(500000, 4501000));
  TPuntoCoord esquinas[4];
  r.Exporta_Perimetro(esquinas);
  double xmin = 1e12, xmax = -1e12;
  for (const TPuntoCoord& e : esquinas) {
    vector3D v;
    ASSERT_TRUE(c.Coord_a_Proy(e, v));
    xmin = std::min(xmin, v.x), xmax = std::max(xmax, v.x);
  }
  struct Case {
    double x0, k;
    bool visible;
  } cases[] = {
      {800, 0, false},                     // every corner on the right edge itself
      {800.5, 1, false},                   // on it and beyond
      {750, 200 / (xmax - xmin), true},    // straddling it
      {-100, 100 / (xmax - xmin), false},  // wholly left, edge included
  };
  for (const Case& k : cases) {
    Vista_Horizontal(c, k.x0, k.k, xmin);
    EXPECT_EQ(c.Rect_Visible(r), k.visible) << k.x0;
  }
}

TEST(IDCcoord, ZoneStartsAboveTheBottomAndIsLimitedInDepth) {
  Coordenadas c;
  c.Set_Proyeccion(Utm31());
  c.modo3D = 1;
  // Rows from 590 down map onto the ground near (500 km, 4500 km); the rows above do not.
  c.matrizInv.m[0][1] = 500000;
  c.matrizInv.m[0][2] = -500000 * 589.5;
  c.matrizInv.m[1][1] = 4500000;
  c.matrizInv.m[1][2] = -4500000 * 589.5;
  c.matrizInv.m[2][1] = 1;
  c.matrizInv.m[2][2] = -589.5;
  for (int horizonte : {700, 100}) {
    c.filaHorizonte = horizonte;
    ASSERT_TRUE(c.CalculaZonaRect0()) << horizonte;
    EXPECT_NEAR(c.zona[1].x, 500000 + 800 / 0.5, 1e-6);  // the first row tried that converts: 590
    EXPECT_NEAR(c.zona[2].x, 500000 + 800 / 10.5, 1e-6);
    EXPECT_NEAR(c.puntoInferior.x, 500000 + 400 / 10.5, 1e-6);
    EXPECT_TRUE(c.rectCoordZona.Lleno());
    EXPECT_NEAR(c.rectCoordZona.extremo_sw.x, 3, 0.01);
  }
  EXPECT_EQ(c.planoCercano, 1);
  EXPECT_EQ(c.planoLejano, 1000);

  // An eye 50 m above the reference: its height counts as 100 m, the depth limit is 2000 m.
  Coordenadas d;
  d.modo3D = 2;
  d.ojo = vector3D(50, -500, 50);
  d.centroVista = vector3D(50, -200, 0);
  d.distanciaOjo = 30;
  d.zonaA[0] = vector2D(0, 5000);
  d.zonaA[1] = vector2D(100, 5000);
  d.zonaA[2] = vector2D(100, 0);
  d.zonaA[3] = vector2D(0, 0);
  d.puntoInferiorA = vector3D(50, 0, 0);
  d.CalculaZonaRectProfundidades(0);
  EXPECT_NEAR(d.zonaA[0].y, 2000, 1e-9);
  EXPECT_NEAR(d.zonaA[1].y, 2000, 1e-9);
  EXPECT_NEAR(d.rectZonaA.top, 2000, 1e-9);
  EXPECT_FLOAT_EQ(d.planoLejano, 2000);
  // Half the way to the bottom point, cut to 0.8 of the way to the centre.
  EXPECT_NEAR(d.planoCercano, 0.8 * std::hypot(300, 50), 1e-3);
}

TEST(IDCcoord, TerrainZoneMeetsTheAltitudePlanes) {
  Coordenadas c;
  c.Set_Proyeccion(Utm31());
  c.modo3D = 2;
  c.ojo = vector3D(500000, 4499000, 1000);
  c.alturaSueloOjo = 200;
  c.zona[0] = vector2D(499000, 4502000);
  c.zona[1] = vector2D(501000, 4502000);
  c.zona[2] = vector2D(500500, 4499500);
  c.zona[3] = vector2D(499500, 4499500);
  c.puntoInferior = vector2D(500000, 4499500);
  ASSERT_TRUE(c.CalculaZonaRectA(100, 600));
  EXPECT_EQ(c.zMax, 600);
  // Far corners on the 100 m plane, near ones on the average 350 m plane (600 is above the
  // ground under the eye).
  EXPECT_NEAR(c.zonaA[0].y, 4499000 + 3000 * 0.9, 1e-6);
  EXPECT_NEAR(c.puntoInferiorA.z, 350, 1e-9);
  EXPECT_NEAR(c.puntoInferiorA.y, 4499000 + 500 * 0.65, 1e-6);
}

TEST(IDCcoord, ScaleAtARowAndAtA3DPoint) {
  Coordenadas c;
  c.escala = 4;
  EXPECT_FLOAT_EQ(c.EscalaPuntY(100), 4);  // no row model yet: the scale
  EXPECT_EQ(c.EscalaPuntY16(100), 4 * 65536);
  EXPECT_EQ(c.EscalaPuntYi8(0), 64);
  EXPECT_FLOAT_EQ(c.EscalaMpix(), 0.25f);
  c.escala = 0;
  EXPECT_EQ(c.EscalaMpix(), 0);
  c.modo3D = 1;
  c.escalaA = -1;
  c.escalaB = 0.01f;
  c.escalaAInt = -(1 << 20);
  c.escalaBInt = (int)(0.01 * (1 << 20));
  EXPECT_FLOAT_EQ(c.EscalaPuntY(300), 2);
  EXPECT_FLOAT_EQ(c.EscalaPuntY(50), 1e-5f);
  EXPECT_EQ(c.EscalaPuntY16(50), 1);
  EXPECT_EQ(c.EscalaPuntY16(300), 300 * c.escalaBInt - (1 << 20));

  c.modo3D = 2;
  c.focal = -500;
  c.matriz4Profundidad.m[2][3] = -100;  // depth = z - 100
  struct Case {
    int z;
    float escala;
  } cases[] = {{0, 3.0f}, {-400, 1.0f}, {-900, 0.5f}, {200, 1e-6f}, {100, 1e-6f}};
  for (const Case& k : cases) EXPECT_FLOAT_EQ(c.EscalaPunt3Di(0, 0, k.z, 0), k.escala) << k.z;
  int shift = 0;
  EXPECT_EQ(c.EscalaPunt3Dii_mpix(0, 0, -400, 0, shift), 256);
  EXPECT_EQ(shift, 8);
  c.CalculaMatrixInts(false);
  c.focalInvInt = (int)(65536 / c.focal);
  EXPECT_EQ(c.profundidadInt[3], -25600);
  EXPECT_EQ(c.EscalaPunt3Dii_mpix(0, 0, -400, 0, shift), (int)(((int64_t)-128000 * -131) >> 16));
}

TEST(IDCcoord, EyeDistanceAndAutomaticZoom) {
  Coordenadas c;
  EXPECT_NEAR(c.DistOjo_to_Pixelsmetro(10), 300 / (std::tan(M_PI / 6) * 10), 1e-4);
  EXPECT_NEAR(c.Pixelsmetro_to_DistOjo(c.DistOjo_to_Pixelsmetro(10)), 10, 1e-4);
  EXPECT_EQ(c.DistOjo_to_Pixelsmetro(0), 0);

  bool vuelo = true;
  EXPECT_EQ(c.GetPixelsMetro_AutoZoom(27.7778f, vuelo, 0), -1);  // off by default
  EXPECT_FALSE(vuelo);
  Config.tiempo_real.XX_OffRoadOnRoadMode = 1;  // on-road, and its own profile
  Config.tiempo_real.Autozoom_MovingMap = 1;
  struct Case {
    int modo;
    float velocidad, distancia, pixelsMetro;
    bool vuelo;
  } cases[] = {
      {0, 27.7778f, 0, 1 / 2.77777f, false},  // 100 km/h
      {0, 2.7778f, 0, 1 / 1.0f, false},       // 10 km/h: the 0 km/h floor wins
      {1, 27.7778f, 0, 1 / 1.0f, false},
      {2, 0, 0, 1 / 0.5f, false},
      {0, 10, 20000, 100 / 20000.0f, true},  // beyond the flight-mode distance
      {0, -0.5f, 0, -1, false},
  };
  for (const Case& k : cases) {
    c.modo3D = k.modo;
    EXPECT_NEAR(c.GetPixelsMetro_AutoZoom(k.velocidad, vuelo, k.distancia), k.pixelsMetro, 1e-4) << k.velocidad;
    EXPECT_EQ(vuelo, k.vuelo);
  }
  Config.tiempo_real.Autozoom_MovingMap = 0;
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
}

TEST(IDCcoord, TerrainPixelsAskTheAltitudeServerIn3D) {
  Coordenadas c;
  c.Set_Proyeccion(Utm31());
  c.matriz = TMatriz3();
  c.matriz.m[0][2] = -500000;
  c.matriz.m[1][2] = -4500000;
  ASSERT_TRUE(c.matriz.Inversa(c.matrizInv));
  Terreno t;
  t.bajoPixel = Grados(3.5, 42.5);
  c.altServer = &t;
  TPuntoCoord p;
  ASSERT_TRUE(c.cvar_inv_superf(TPointIG(0, 0), p));
  EXPECT_NEAR(p.Lon(), 3, 1e-6);  // flat view: the transform
  c.modo3D = 2;
  ASSERT_TRUE(c.cvar_inv_superf(TPointIG(0, 0), p));
  EXPECT_EQ(p, t.bajoPixel);
  // Pixel rectangles come back as geographic ones, corners included.
  c.modo3D = 0;
  TRectCoord r;
  EXPECT_TRUE(c.cvar_inv(TRectIG(0, 0, 100, 200), r));
  EXPECT_TRUE(r.lleno);
  EXPECT_NEAR(r.Ancho(), 100, 1);
  EXPECT_NEAR(r.Alto(), 200, 1);
}

namespace {

// A grey canvas the context draws on; the box of the pixels that changed, and one pixel.
struct Lienzo {
  TDibIGrasterizable bmp;
  IDC& dc;
  explicit Lienzo(IDC& d) : dc(d) {
    bmp.Crea(100, -100);
    bmp.SetAllPixels(TColorIG(0x808080));
    dc.BeginPaint(bmp);
  }
  // The context outlives the canvas: it must not keep the canvas's rasterizer.
  ~Lienzo() { dc.EndPaint(); }
  uint32_t operator()(int x, int y) const { return bmp.rasterizer->bits[(size_t)y * 100 + x] & 0xFFFFFF; }
  TRectIG Pintado() const {
    TRectIG r(1000, 1000, -1, -1);
    for (int y = 0; y < 100; y++)
      for (int x = 0; x < 100; x++)
        if ((*this)(x, y) != 0x808080) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
  }
};

// An opaque red square icon, or one transparent but for its top-left pixel.
void Icono(TDibIGyMask& i, int lado, bool transparente = false) {
  ASSERT_TRUE(i.Crea(lado, -lado, 32, false));
  i.dib.SetAllPixels(TColorIG(0x0000FF));
  i.dib.SetAllAlphas(transparente ? 0 : 255);
  if (transparente) i.dib.GetBits()[3] = 255;
}

}  // namespace

TEST(IDCcoord, IconsAreDrawnCentredAtTheirCappedAndScaledSize) {
  struct Caso {
    int lado;
    bool limita32;
    int minimo, escalaFuente;
    float escalaIcono;
    int x, y, esperado;
  } casos[] = {
      {48, true, 0, 1, 1, 50, 50, 32},    // capped
      {48, false, 0, 1, 1, 50, 50, 48},
      {20, true, 0, 1, 1, 50, 50, 20},    // small icons keep their size
      {8, false, 20, 1, 1, 50, 50, 20},   // raised to the minimum
      {5, false, 0, 1, 1, 10, 10, 5},     // odd: the integer half left of the point
      {10, false, 0, 2, 1.5f, 50, 50, 30},
      {7, false, 0, 1, 1.3f, 50, 50, 9},  // truncated
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.lado << " limit32 " << k.limita32 << " min " << k.minimo << " x"
                                    << k.escalaFuente * k.escalaIcono);
    Coordenadas c;
    Lienzo l(c);
    c.fontScale = k.escalaFuente;
    Config.balizas.Wpt_Icon_Scale = k.escalaIcono;
    TDibIGyMask i;
    Icono(i, k.lado);
    c.Pinta_Icono_2D(TPointIG(k.x, k.y), i, k.limita32, k.minimo);
    TRectIG r = l.Pintado();
    int x0 = k.x - k.esperado / 2, y0 = k.y - k.esperado / 2;
    EXPECT_EQ(r.left, x0);
    EXPECT_EQ(r.top, y0);
    EXPECT_EQ(r.right, x0 + k.esperado);
    EXPECT_EQ(r.bottom, y0 + k.esperado);
    EXPECT_EQ(l(k.x, k.y), 0xFF0000u);
  }
  Config.balizas.Wpt_Icon_Scale = 1.0f;

  // The white-background flag fills the icon's square before the icon's transparency.
  for (bool blanco : {false, true}) {
    Coordenadas c;
    Lienzo l(c);
    TDibIGyMask i;
    Icono(i, 6, true);
    i.fondo_blanco = blanco;
    c.Pinta_Icono_2D(TPointIG(20, 20), i, true, 0);
    EXPECT_EQ(l(17, 17), 0xFF0000u);
    EXPECT_EQ(l(22, 22), blanco ? 0xFFFFFFu : 0x808080u);
    TRectIG r = l.Pintado();
    EXPECT_EQ(r.right - r.left, blanco ? 6 : 1);
    EXPECT_EQ(r.bottom - r.top, blanco ? 6 : 1);
  }
}
