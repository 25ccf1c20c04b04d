#include "MotorVarno/tracks/volgps_pintar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"

using vista_prueba::LienzoMapa;
using vista_prueba::Utm;

namespace {

const double X0_Volgps_pintar = 430000, Y0_Volgps_pintar = 4580000;

// A visible track of points (metres from the view centre), red, 2 pixels wide.
struct Track_Volgps_pintar {
  TVolGPS t{nullptr};
  explicit Track_Volgps_pintar(std::initializer_list<std::pair<double, double>> puntos, double t0 = 1.7e9) {
    t.flags |= FLAG_ELEM_VISIBLE;
    t.color_vol = TColorIG(0x0000FF);
    t.ancho_linea = 2;
    int i = 0;
    for (auto& p : puntos) Anyade(p.first, p.second, t0 + 10 * i++);
  }
  TPuntVol& Anyade(double dx, double dy, double segs) {
    TPuntVol* p = new TPuntVol(&t);
    p->coord = Utm(X0_Volgps_pintar + dx, Y0_Volgps_pintar + dy);
    p->tiempo.segs = segs;
    t.Anyade_Punto(*p);
    return *p;
  }
};

// Painted rows of column x.
int Grosor_Columna(LienzoMapa& l, int x) {
  int n = 0;
  for (int y = 0; y < l.bmp.AbsHeight(); y++) n += l(x, y) != 0xFFFFFF;
  return n;
}

}  // namespace

TEST(TVolGPSPintar, HiddenEmptyOrOutsideDrawNothing) {
  LienzoMapa l(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
  TDatosPintarTrack d;
  TVolGPS vacio(nullptr);
  vacio.flags |= FLAG_ELEM_VISIBLE;
  vacio.Pinta(l, d);
  Track_Volgps_pintar oculto({{-50, 0}, {50, 0}});
  oculto.t.flags &= ~FLAG_ELEM_VISIBLE;
  oculto.t.Pinta(l, d);
  EXPECT_EQ(l.Pintados(), 0);

  Track_Volgps_pintar fuera({{5000, 0}, {5100, 0}});
  fuera.t.Calcula_pant(l);
  EXPECT_NE(fuera.t[0].pos_pantalla.x, -10000);
  TDatosPintarTrack d2;
  fuera.t.Pinta(l, d2);
  EXPECT_EQ(l.Pintados(), 0);
  EXPECT_EQ(fuera.t[0].pos_pantalla.x, -10000);
  EXPECT_EQ(fuera.t[1].pos_pantalla.x, -10000);

  Track_Volgps_pintar dentro({{-50, 0}, {50, 0}});
  TDatosPintarTrack d3;
  dentro.t.Pinta(l, d3);
  EXPECT_GT(l.Pintados(), 0);
  EXPECT_EQ(dentro.t[1].pos_pantalla, TPointIG(150, 50));  // kept for hit tests
}

TEST(TVolGPSPintar, WidthInMetresOnlyAboveTwoPixels) {
  struct Caso {
    float metros, escala;
    int esperado;
  } casos[] = {{-1, 1, 3}, {1.5f, 1, 3}, {9, 1, 9}, {3, 3, 9}};
  for (const Caso& c : casos) {
    LienzoMapa l(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, c.escala);
    Track_Volgps_pintar k({{-30, 0}, {30, 0}});
    k.t.ancho_linea = 3;
    k.t.ancho_metros = c.metros;
    TDatosPintarTrack d;
    k.t.Pinta(l, d);
    EXPECT_EQ(Grosor_Columna(l, 100), c.esperado) << c.metros << " m at " << c.escala;
  }
}

TEST(TVolGPSPintar, OpacityOfTheRequest) {
  struct Caso {
    int alfa;
    uint32_t esperado;  // over white
  } casos[] = {{0, 0xFF0000}, {300, 0xFF0000}, {255, 0xFF0000}, {128, 0xFF7F7F}};
  for (const Caso& c : casos) {
    LienzoMapa l(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
    Track_Volgps_pintar k({{-30, 0}, {30, 0}});
    TDatosPintarTrack d;
    d.Alfa = c.alfa;
    k.t.Pinta(l, d);
    const uint32_t p = l(100, 50);
    EXPECT_NEAR((int)(p >> 16), (int)(c.esperado >> 16), 2) << c.alfa;
    EXPECT_NEAR((int)(p & 0xFF), (int)(c.esperado & 0xFF), 2) << c.alfa;
  }
}

TEST(TVolGPSPintar, SegmentOffScreenSkippedAndTheNextDrawn) {
  LienzoMapa l(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
  Track_Volgps_pintar k({{-80, 0}, {-20, 0}, {20, 0}, {80, 0}});
  // The first segment's extent says it lies far away: it is skipped, the second is drawn.
  TRectCoord lejos(Utm(X0_Volgps_pintar + 9000, Y0_Volgps_pintar), Utm(X0_Volgps_pintar + 9100, Y0_Volgps_pintar + 100));
  k.t[0].Tramo().Set_Extension(lejos);
  k.t[2].Tramo();
  if (k.t.Punto_Final_Tramo(0) != 1) GTEST_SKIP() << "segment ends are not computed by this build";
  TDatosPintarTrack d;
  k.t.Pinta(l, d);
  EXPECT_EQ(Grosor_Columna(l, 50), 0);
  EXPECT_GT(Grosor_Columna(l, 140), 0);
}

// A track drawn once and then in a view of another projection (another map made primary):
// the simplified line's boxes are made again in the new projection's metres, and the line shows.
TEST(TVolGPSPintar, AViewInAnotherProjectionDrawsTheLineThere) {
  Track_Volgps_pintar k({{-80, 0}, {-20, 10}, {20, -10}, {80, 0}});
  {
    LienzoMapa a(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
    TDatosPintarTrack d;
    k.t.Pinta(a, d);
    ASSERT_GT(a.Pintados(), 0);
  }
  LienzoMapa b(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
  TProyeccion zona30;
  ASSERT_TRUE(zona30.Set_Proyeccion("NUTM30"));
  b.Set_Proyeccion(zona30);
  vector3D c;
  ASSERT_TRUE(b.Coord_a_Proy(Utm(X0_Volgps_pintar, Y0_Volgps_pintar), c));
  b.matriz.m[0][2] = 100 - c.x;
  b.matriz.m[1][2] = 50 + c.y;
  b.matriz.Inversa(b.matrizInv);
  b.CalculaMatrixInts(false);
  TDatosPintarTrack d;
  k.t.Pinta(b, d);
  EXPECT_GT(Grosor_Columna(b, 100), 0);
}

TEST(TVolGPSPintar, PointsWithoutPositionAreBridged) {
  for (bool ignora : {true, false}) {
    Config.tracks.Ignore_Error_Points2 = ignora;
    LienzoMapa l(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
    Track_Volgps_pintar k({{-60, 0}, {-30, 0}, {0, 40}, {30, 0}, {60, 0}});
    k.t[2].flags_punt.flags &= ~TFlagsPunt::VALIDO;
    TDatosPintarTrack d;
    k.t.Pinta(l, d);
    // The spike up to the bad point (pixel 100, 10) shows only when bad points are drawn.
    int pico = 0;
    for (int y = 8; y <= 14; y++) pico += l(100, y) != 0xFFFFFF;
    EXPECT_EQ(pico > 0, !ignora) << ignora;
  }
  Config.tracks.Ignore_Error_Points2 = true;
}

TEST(TVolGPSPintar, LiveTrackModes) {
  const double ahora = (double)std::time(nullptr);
  Track_Volgps_pintar k({});
  for (int i = 0; i <= 10; i++) k.Anyade(-50 + 10 * i, 0, ahora - 10000 + 1000 * i);
  k.t.track_vivo = true;
  struct Caso {
    int modo;
    bool dibuja;
    int desde;
  } casos[] = {{0, true, -1}, {1, true, 3}, {2, true, 3}, {3, false, -1}};
  for (const Caso& c : casos) {
    Config.tiempo_real.Modo_Pintar_Track_MovingMap = c.modo;
    TDatosPintarTrack d;
    float ancho_m = 0;
    EXPECT_EQ(k.t.PreCalculosPintar(d, ancho_m), c.dibuja) << c.modo;
    if (!c.dibuja) continue;
    EXPECT_GE(d.Punto_Desde, c.desde) << c.modo;
    EXPECT_LE(d.Punto_Desde, c.desde < 0 ? -1 : c.desde + 1) << c.modo;  // 7200 s back
    EXPECT_FLOAT_EQ(ancho_m, 2.0f);  // the moving map's width in metres
  }
  Config.tiempo_real.Modo_Pintar_Track_MovingMap = 0;
}

TEST(TVolGPSPintar, ClimbingMarkersOnlyInPointsMode2) {
  Config.tracks.Modo_Pintar_Puntos_Track = 2;
  LienzoMapa l(200, 100, X0_Volgps_pintar, Y0_Volgps_pintar, 1);
  Track_Volgps_pintar k({{-60, 0}, {-20, 0}, {20, 0}, {60, 0}});
  k.t.espaciado_medio = 40;
  k.t[1].vario = 1.5f;
  k.t[2].vario = -1;
  TDatosPintarTrack d;
  k.t.Pinta(l, d);
  Config.tracks.Modo_Pintar_Puntos_Track = 0;
  // A 7 x 7 square at the climbing point only (no mark image in the tests' data).
  EXPECT_GE(Grosor_Columna(l, 80 + 3), 7);
  EXPECT_LT(Grosor_Columna(l, 120 + 3), 7);
}

namespace {

// Field 1 of point i is 10 i.
struct TrackValores : TVolGPS {
  TrackValores() : TVolGPS(nullptr) {}
  bool Retorna_Val_Campo_Punto(TEnumCampo campo, int punto, TValCampo& v, TParamsRetValCampo&) override {
    if (campo != 1) return false;
    v.numero = 10.0 * punto;
    return true;
  }
};

}  // namespace

TEST(TVolGPSPintar, ColoursByTheValueThatLedToEachPoint) {
  TrackValores t;
  t.color_vol = TColorIG(0x123456);
  for (int i = 0; i < 6; i++) {
    TPuntVol* p = new TPuntVol(&t);
    p->coord = Utm(X0_Volgps_pintar + 10 * i, Y0_Volgps_pintar);
    t.Anyade_Punto(*p);
  }
  TColorVariableParams params;
  params.SetDegradadoNormal();
  params.SetExtremos(0, 50);
  Config.campos.Campos_Colorear = 1;
  t.PreCalculaColorVariable(0);  // no parameters: nothing
  EXPECT_EQ(t[3].color_valor.color, 0u);
  t.color_variable = &params;
  t.PreCalculaColorVariable(0);
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(t[i].color_valor.color, params.ColorParam(10.0 * (i > 0 ? i - 1 : 0), t.color_vol).color) << i;
  // Only the last points of a growing track.
  for (int i = 0; i < 6; i++) t[i].color_valor = TColorIG(0);
  t.PreCalculaColorVariable(2);
  EXPECT_EQ(t[2].color_valor.color, 0u);
  EXPECT_NE(t[3].color_valor.color, 0u);
  EXPECT_NE(t[5].color_valor.color, 0u);
  t.color_variable = nullptr;
  Config.campos.Campos_Colorear = -1;
}

namespace {

// Pixels of a 1-pixel polyline through the points' pixels, as a mask of w x h.
std::vector<char> Linea_Exacta(const std::vector<TPointIG>& pts, int w, int h) {
  std::vector<char> m((size_t)w * h, 0);
  for (size_t i = 1; i < pts.size(); i++) {
    const TPointIG a = pts[i - 1], b = pts[i];
    const int pasos = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int k = 0; k <= pasos; k++) {
      const double u = pasos ? (double)k / pasos : 0;
      const int x = (int)std::lround(a.x + u * (b.x - a.x)), y = (int)std::lround(a.y + u * (b.y - a.y));
      if (x >= 0 && y >= 0 && x < w && y < h) m[(size_t)y * w + x] = 1;
    }
  }
  return m;
}

// Share of the set pixels of a that have a painted pixel of l within r pixels.
double Cubiertos(const std::vector<char>& a, LienzoMapa& l, int w, int h, int r) {
  int n = 0, bien = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      if (!a[(size_t)y * w + x]) continue;
      n++;
      bool hay = false;
      for (int dy = -r; dy <= r && !hay; dy++)
        for (int dx = -r; dx <= r && !hay; dx++) {
          const int u = x + dx, v = y + dy;
          hay = u >= 0 && v >= 0 && u < w && v < h && l(u, v) != 0xFFFFFF;
        }
      bien += hay;
    }
  return n ? (double)bien / n : 1;
}

}  // namespace

// A dense random walk (many points a pixel) drawn whole, zoomed in, and after points were
// appended to a track already drawn: the simplified line covers the true line within a pixel
// and draws nothing away from it.
TEST(TVolGPSPintar, TheSimplifiedLineKeepsTheTrueLineWithinAPixel) {
  const int W = 400, H = 300, N = 20000;
  struct Caso {
    float escala;
    double cx;
    bool en_dos_veces;
  } casos[] = {{1, 0, false}, {8, 20, false}, {1, 0, true}};
  for (const Caso& c : casos) {
    Track_Volgps_pintar k({});
    k.t.ancho_linea = 1;
    // A wave across the view with a spike of 3.5 m (pixels at scale 1) every 10 m, some
    // fifty points a metre, and a jitter of hundredths of a metre.
    std::mt19937 azar(5);
    std::normal_distribution<double> ruido(0, 0.03);
    auto anyade = [&](int desde, int hasta) {
      for (int i = desde; i < hasta; i++) {
        const double x = -190 + 380.0 * i / N, fase = std::fmod(x + 190, 10);
        const double y = 60 * std::sin(x / 40) + (fase < 2 ? 3.5 * (1 - std::fabs(fase - 1)) : 0) + ruido(azar);
        TPuntVol* p = new TPuntVol(&k.t);
        p->coord = Utm(X0_Volgps_pintar + x, Y0_Volgps_pintar + y);
        p->tiempo.segs = 1.7e9 + i;
        k.t.Anyade_Punto(*p, -1, false);
      }
      k.t.Calcula_Rect_Extremos();
    };
    anyade(0, c.en_dos_veces ? N / 2 : N);
    if (c.en_dos_veces) {
      LienzoMapa antes(W, H, X0_Volgps_pintar + c.cx, Y0_Volgps_pintar, c.escala);
      TDatosPintarTrack d;
      k.t.Pinta(antes, d);
      anyade(N / 2, N);
    }
    LienzoMapa l(W, H, X0_Volgps_pintar + c.cx, Y0_Volgps_pintar, c.escala);
    TDatosPintarTrack d;
    k.t.Pinta(l, d);
    std::vector<TPointIG> pts;
    for (int i = 0; i < k.t.NumeroPuntos(); i++) {
      TPointIG q;
      l.cvar_matrix(k.t.Pos_Proy(i), q);
      pts.push_back(q);
    }
    const std::vector<char> exacta = Linea_Exacta(pts, W, H);
    ASSERT_GT(std::count(exacta.begin(), exacta.end(), 1), W / 2) << c.escala;
    EXPECT_GE(Cubiertos(exacta, l, W, H, 1), 0.99) << c.escala << " " << c.en_dos_veces;
    // Nothing painted away from the true line (the pen is a few pixels wide).
    std::vector<char> nuestra((size_t)W * H, 0);
    for (int v = 0; v < H; v++)
      for (int u = 0; u < W; u++) nuestra[(size_t)v * W + u] = l(u, v) != 0xFFFFFF;
    int lejos = 0;
    for (int v = 0; v < H; v++)
      for (int u = 0; u < W; u++) {
        if (!nuestra[(size_t)v * W + u]) continue;
        bool cerca = false;
        for (int dy = -2; dy <= 2 && !cerca; dy++)
          for (int dx = -2; dx <= 2 && !cerca; dx++) {
            const int a = u + dx, b = v + dy;
            cerca = a >= 0 && b >= 0 && a < W && b < H && exacta[(size_t)b * W + a];
          }
        lejos += !cerca;
      }
    EXPECT_EQ(lejos, 0) << c.escala << " " << c.en_dos_veces;
  }
}
