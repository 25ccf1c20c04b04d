// Painting a map: visibility by scale and heading, the picture's scale, painting a small map
// into software views (place, cover, compass letter, frame, extent), turned, reprojected,
// other-datum, perspective and 3D views pixel by pixel, and the calibration-point marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/mapas/pintar_prueba.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"

namespace {

using pintar_prueba::Mapa_Memoria;
using pintar_prueba::Punto_Utm;
using pintar_prueba::VistaUtm;

TEST(ChartPintar, VisibleByScaleAndHeading) {
  struct Caso {
    float max, min, orientacion, rango, mpp, rumbo;
    bool visible;
  };
  const Caso casos[] = {
      {10, -1, -1, -1, 10, 0, true},      {10, -1, -1, -1, 10.5f, 0, false}, {-1, 2, -1, -1, 1.9f, 0, false},
      {-1, 2, -1, -1, 2, 0, true},        {-1, -1, 0, 0.5f, 1, 0.4f, true},  {-1, -1, 0, 0.5f, 1, 0.6f, false},
      {-1, -1, 0, 0.5f, 1, -0.4f, true},  {-1, -1, -1, -1, 1e6f, 3, true},
  };
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    m.MaxZoomLevel = c.max;
    m.MinZoomLevel = c.min;
    m.Orientation = c.orientacion;
    m.OrientationRange = c.rango;
    EXPECT_EQ(m.Visible(c.mpp, c.rumbo), c.visible) << c.max << " " << c.min << " " << c.mpp << " " << c.rumbo;
  }
  TMapa oculto(nullptr);
  oculto.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  EXPECT_FALSE(oculto.Visible(1, 0));
}

TEST(ChartPintar, PictureScaleFromTheFirstTwoPoints) {
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/escala.imp");
  // 1 m a pixel; the UTM scale factor near the central meridian lowers it a little.
  double s = m.Escala_Dib_pixM(0);
  EXPECT_NEAR(s, 1 / 0.9996, 0.001);
  EXPECT_NEAR(m.Escala_Mpix(), 0.9996, 0.001);
  EXPECT_FLOAT_EQ(m.Escala_pixM_Cache, (float)s);
  // Points that coincide in projected coordinates: picture distance over 1.
  TMapa c(nullptr);
  Mapa_Memoria(c, "/tmp/escala2.imp");
  c.Escala_pixM_Cache = -1;
  c.Puntos[1].proyectado = c.Puntos[0].proyectado;
  EXPECT_DOUBLE_EQ(c.Escala_Dib_pixM(0), 100);
  c.Calibrando = 1;
  c.Escala_pixM_Cache = -1;
  EXPECT_EQ(c.Escala_Dib_pixM(0), 1);
}

TEST(ChartPintar, PaintsThePictureWhereTheCalibrationPutsIt) {
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/pinta.imp");
  // 2 pixels a metre: the 100 x 50 m picture covers the view exactly.
  VistaUtm v(500050, 4599975, 2);
  DString e;
  ASSERT_TRUE(m.Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255));
  EXPECT_EQ(v.Cambiados(), 200 * 100);
  EXPECT_EQ(v.Pixel(0, 0), 0xC04020u);
  EXPECT_EQ(v.Pixel(199, 99), 0xC04020u);
  EXPECT_NE(m.Tick_Ultimo_Pintado, 0);
  // Smaller: a quarter of the view, centred.
  VistaUtm w(500050, 4599975, 1);
  ASSERT_TRUE(m.Pinta(w, e, false, false, nullptr, false, nullptr, 0, 255));
  EXPECT_EQ(w.Cambiados(), 100 * 50);
  EXPECT_EQ(w.Pixel(50, 25), 0xC04020u);
  EXPECT_EQ(w.Pixel(49, 25), 0xFFFFFFu);
  EXPECT_EQ(w.Pixel(150, 75), 0xFFFFFFu);
  // Outside the view: nothing.
  VistaUtm lejos(600000, 4599975, 1);
  EXPECT_FALSE(m.Pinta(lejos, e, false, false, nullptr, false, nullptr, 0, 255));
  EXPECT_EQ(lejos.Cambiados(), 0);
  // Bit 1 of the mode off: the picture is left out but counts as drawn.
  VistaUtm sin(500050, 4599975, 1);
  EXPECT_TRUE(m.Pinta(sin, e, false, false, nullptr, false, nullptr, 0, 254));
  EXPECT_EQ(sin.Cambiados(), 0);
  // Half opacity mixes with the white beneath.
  m.Opacidad = 128;
  VistaUtm medio(500050, 4599975, 2);
  ASSERT_TRUE(m.Pinta(medio, e, false, false, nullptr, false, nullptr, 0, 255));
  uint32_t p = medio.Pixel(100, 50);
  EXPECT_NE(p, 0xC04020u);
  EXPECT_NE(p, 0xFFFFFFu);
}

TEST(ChartPintar, CoverOfTheWholeViewAndCompassLetter) {
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/carta.cbir");
  m.CreaPoligonoZonaUtil();
  VistaUtm cubre(500050, 4599975, 4);
  EXPECT_TRUE(m.Pintaria_Toda_Pantalla(cubre));
  VistaUtm grande(500050, 4599975, 1);
  EXPECT_FALSE(m.Pintaria_Toda_Pantalla(grande));
  m.Opacidad = 200;
  m.RecalcTransparente();
  EXPECT_FALSE(m.Pintaria_Toda_Pantalla(cubre));
  m.Opacidad = 255;
  m.RecalcTransparente();

  TParamsSubTDib params;
  DString e;
  ASSERT_TRUE(m.Pinta(cubre, e, false, false, nullptr, false, &params, 0, 255));
  EXPECT_EQ(params.orientacion, 'N');
  TMapa otro(nullptr);
  Mapa_Memoria(otro, "/tmp/carta.imp");
  TParamsSubTDib p2;
  ASSERT_TRUE(otro.Pinta(cubre, e, false, false, nullptr, false, &p2, 0, 255));
  EXPECT_EQ(p2.orientacion, '*');
}

TEST(ChartPintar, FrameAndExtent) {
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/marco.imp");
  VistaUtm v(500050, 4599975, 1);
  m.Pinta_Marcos(v, 2);
  // The outline of the picture (100 x 50 pixels at the centre) in red.
  EXPECT_GT(v.Cambiados(), 250);
  EXPECT_EQ(v.Pixel(100, 50), 0xFFFFFFu) << std::hex << v.Pixel(100, 50);
  EXPECT_NE(v.Pixel(50, 50), 0xFFFFFFu);
  TRectCoord r;
  ASSERT_TRUE(m.Incre_Extremos(r));
  EXPECT_TRUE(r.lleno);
  TRectIG pantalla;
  ASSERT_TRUE(m.Incre_Extremos(pantalla, v));
  EXPECT_NEAR(pantalla.left, 50, 1);
  EXPECT_NEAR(pantalla.right, 150, 1);
  EXPECT_NEAR(pantalla.top, 25, 1);
  EXPECT_NEAR(pantalla.bottom, 75, 1);
  TRectIGd proy;
  ASSERT_TRUE(m.Get_Extension_Proy(proy));
  EXPECT_NEAR(std::min(proy.left, proy.right), 500000, 0.05);
  EXPECT_NEAR(std::max(proy.top, proy.bottom), 4600000, 0.05);
  EXPECT_TRUE(m.Verifica_Proyeccion_Charts(v));
}

// Drawn as a tree element, the map shows the frame its selection state asks for, and its
// picture when the state says so; the selection comes through the bound hook.
TEST(ChartPintar, ElementDrawingFollowsTheSelection) {
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/elemento.imp");
  Enlaza_Mascara_Seleccion_Mapas([](TTElementoGPS_Sels& s, const TElementoGPS&) { return s.flags; });
  struct Caso {
    int flags;
    bool marco, imagen;
  };
  const Caso casos[] = {{0, false, false}, {2, true, false}, {4 | 1, true, true}};
  for (const Caso& c : casos) {
    VistaUtm v(500050, 4599975, 1);
    TTElementoGPS_Sels sels;
    sels.flags = c.flags;
    m.Pinta_Elemento(v, nullptr, &sels);
    EXPECT_EQ(v.Pixel(50, 40) != 0xFFFFFFu, c.marco) << c.flags;
    EXPECT_EQ(v.Pixel(100, 50) == 0xC04020u, c.imagen) << c.flags;
  }
  Enlaza_Mascara_Seleccion_Mapas(nullptr);
  VistaUtm v(500050, 4599975, 1);
  TTElementoGPS_Sels sels;
  sels.flags = 2;
  m.Pinta_Elemento(v, nullptr, &sels);
  EXPECT_EQ(v.Cambiados(), 0);
}

// Turned, reprojected and perspective views: each screen pixel shows the picture pixel under
// its centre, as the view's own inverse transform and the calibration find it.
TEST(ChartPintar, EveryViewTakesEachPixelFromThePictureUnderIt) {
  Registro_Iniciado();
  // A 256 x 256 picture whose pixels all differ: blue the column, green the row.
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/rejilla.imp");
  m.BitmapWidth = m.BitmapHeight = 256;
  m.Puntos[1].x = 256;
  m.Puntos[1].coordenadas = Punto_Utm("31T", 500000 + 512, 4600000);
  m.Puntos[2].y = 256;
  m.Puntos[2].coordenadas = Punto_Utm("31T", 500000, 4600000 - 512);
  DString e;
  ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e));
  ASSERT_TRUE(m.Crea_Matriz());
  m.Escala_pixM_Cache = -1;
  ASSERT_TRUE(m.Dib->Crea(256, -256, 24, 0, nullptr, false));
  for (int y = 0; y < 256; y++)
    for (int x = 0; x < 256; x++) {
      uint8_t* d = m.Dib->GetBits() + (size_t)y * m.Dib->LineSizeBytes() + x * 3;
      d[0] = 0x80;  // blue, green, red
      d[1] = (uint8_t)y;
      d[2] = (uint8_t)x;
    }
  struct Caso {
    const char* nombre;
    int modo;
    float tilt, rumbo;
    EProyeccion proyeccion;
    bool otroDatum;  // the map on the International ellipsoid's datum, the view on WGS 84
  };
  const Caso casos[] = {
      {"girada", 0, 0, 0.5f, PROY_UTM, false},
      {"mercator", 0, 0, 0, PROY_MERCATOR, false},
      {"latlon girada", 0, 0, -0.3f, PROY_LATLON, false},
      {"otro datum", 0, 0, 0.2f, PROY_MERCATOR, true},
      {"perspectiva", 1, 0.7f, 0.3f, PROY_UTM, false},
      {"3D", 2, 0.5f, 0.3f, PROY_UTM, false},
  };
  const int internacional = Datum_Con_Semieje(6378388);
  ASSERT_GT(internacional, 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m.Datum = c.otroDatum ? internacional : 0;
    ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e));
    ASSERT_TRUE(m.Crea_Matriz());
    vista_prueba::Vista v;
    TProyeccion p;
    if (c.proyeccion == PROY_UTM)
      p = vista_prueba::Utm31();
    else
      ASSERT_TRUE(p.Set_Proyeccion(c.proyeccion));
    v.Set_Proyeccion(p);
    v.modo3D = c.modo;
    v.anguloX = c.tilt;
    v.SetRumboVista(c.rumbo);
    v.Posiciona(vista_prueba::Utm(500256, 4599744), TPointIG(400, 300), 1.0f, nullptr);
    ASSERT_TRUE(v.Calcula_Matrices());
    TDibIGrasterizable bmp;
    ASSERT_TRUE(bmp.Crea(800, -600));
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    v.BeginPaint(bmp);
    // The viewer finds the ground the 3D view shows before it draws.
    if (c.modo == 2) v.CalculaZonaRect0();
    EXPECT_TRUE(m.Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255));
    int probados = 0, iguales = 0;
    for (int y = 2; y < 600; y += 7)
      for (int x = 3; x < 800; x += 7) {
        vector2D b;
        if (!m.CVar_WIN_a_BMP(v, vector2D(x + 0.5, y + 0.5), b)) continue;
        // Pixels within a pixel of the picture's edge may fall either way.
        if (b.x < 1 || b.y < 1 || b.x > 255 || b.y > 255) continue;
        probados++;
        uint32_t esperado = ((uint32_t)b.x << 16) | ((int)b.y << 8) | 0x80;
        if ((bmp.rasterizer->bits[(size_t)y * 800 + x] & 0xFFFFFF) == esperado) iguales++;

      }
    v.EndPaint();
    EXPECT_GT(probados, 500);
    // Sampling points near a pixel's border may land in the neighbour.
    EXPECT_GT(iguales, probados * 9 / 10) << iguales << " of " << probados;
  }
}

// Calibration points are marked by the program's own bitmaps, centred on the point; the
// mark's background stays transparent.
TEST(ChartPintar, CalibrationPointMarks) {
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/puntos.imp");
  m.Punto_Seleccionado = 1;
  vista_prueba::Vista v;
  v.Set_Proyeccion(vista_prueba::Utm31());
  v.Posiciona(vista_prueba::Utm(500050, 4599975), TPointIG(400, 300), 1.0f, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(800, -600));
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  v.BeginPaint(bmp);
  for (int i = 0; i < 2; i++) m.Pinta_Punto_Chart_Ex(v, i, true);
  auto pixel = [&](int x, int y) { return bmp.rasterizer->bits[(size_t)y * 800 + x] & 0xFFFFFF; };
  // Point 0 at the picture's upper-left corner: (350, 275); point 1, selected, at (450, 275).
  EXPECT_EQ(pixel(350, 275), 0xFF0000u);
  EXPECT_EQ(pixel(354, 279), 0xFFFFFFu);
  EXPECT_EQ(pixel(450, 275), 0xFFFF00u);
  EXPECT_EQ(m.Localiza_Punto_Calibracion(v, 5, TPointIG(452, 276)), 1);
  EXPECT_EQ(m.Localiza_Punto_Calibracion(v, 5, TPointIG(400, 300)), -1);
  v.EndPaint();
}

}  // namespace
