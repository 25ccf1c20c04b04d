/*
 * Feeds mouse, touch, key, scroll-bar and timer input to a pan-and-zoom controller and checks what
 * its virtual hooks receive. Vista overrides those hooks with recorders and reads the time from
 * reloj_ms, which a test sets by hand before each event that samples the clock.
 * TimerPanningInercia gets its time as an argument instead, so both clocks must tell one
 * consistent story. The inertia tests begin with a measured drag, then run timer steps and compare
 * speed, topleft and recorded pans.
 */
#include "ModulosComunes/dibujo/zoom_scrolls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"

namespace {

// One clock for all views: the constructor of Vista puts it back to 0, so a second Vista in a test
// restarts the time for the first as well.
double reloj_ms = 0;

// A view of 800 x 600 whose world is its pixels; it records what the hooks receive.
struct Vista : TZoomScrolls {
  std::vector<vector3D> pans;
  std::vector<TTipoInvalidate> invalidaciones;
  std::vector<bool> finales;
  std::vector<float> escalas;
  std::vector<vector3D> posiciones;
  std::vector<vector2D> giros, traslaciones;
  std::vector<float> pellizcos;
  double scrollH = -1, tamH = -1, scrollV = -1, tamV = -1;
  bool moverDuranteActualizacion = false;

  Vista() { reloj_ms = 0; }
  double Ahora_ms() override { return reloj_ms; }
  void Realizando_Panning3(const vector3D& d, bool, TTipoInvalidate* inv) override {
    pans.push_back(d);
    // A null inv is stored as a default value, so pans and invalidaciones keep the same length and
    // can share an index.
    invalidaciones.push_back(inv ? *inv : TTipoInvalidate());
  }
  void Realizado_Panning(bool movido) override { finales.push_back(movido); }
  void Modifica_Escala(float f, TTipoInvalidate*) override { escalas.push_back(f); }
  void Obten_Tamanyo_Viewport() override { viewport = TRectIG(0, 0, 800, 600); }
  bool zooms_cvar_inv(const TPointIG& p, vector2D& v) override {
    v = p.vec2D();
    return true;
  }
  bool zooms_cvar(const vector2D& v, TPointIG& p) override {
    p = TPointIG(v);
    return true;
  }
  bool zooms_cvar(const vector2D& v, vector2D& p) override {
    p = v;
    return true;
  }
  void PosicionaP(const vector3D& v, const TPointIG*, float, TTipoInvalidate*) override { posiciones.push_back(v); }
  void Realizando_GirosA(const vector2D& d, bool) override { giros.push_back(d); }
  void Realizando_Multitouch(float f, const vector2D& t, const vector2D&) override {
    pellizcos.push_back(f);
    traslaciones.push_back(t);
  }
  void ActuScrollH(double p, double t) override {
    scrollH = p, tamH = t;
    if (moverDuranteActualizacion) MovidoScrollH(0.3);
  }
  void ActuScrollV(double p, double t) override { scrollV = p, tamV = t; }
};

// A pan measured by the timer: pressed at t = 0, moved 10 pixels right at t = 10.
void Arrastre_Medido(Vista& v) {
  v.LButtonDown(0, TPointIG(100, 100), 0, 2);
  reloj_ms = 10;
  // The final true asks for a measured pan. Without it, as in ReleaseEndsThePanOrStartsInertia,
  // the same kind of move returns true and pans at once.
  EXPECT_FALSE(v.MouseMove(0, TPointIG(110, 100), true, 2, true));
  EXPECT_TRUE(v.PanningInercial);
  EXPECT_TRUE(v.pans.empty());  // the timer moves the map, not the sample
}

}  // namespace

TEST(ZoomScrolls, InertiaLosesFrictionTimesStepAndStopsWhenItWouldReverse) {
  Vista v;
  Arrastre_Medido(v);
  // The speed starts at 10 / 16 = 0.625 px/ms. The step runs from 10 to 20 ms, loses 0.000248 * 10
  // = 0.00248 and so moves 0.62252 * 10 = 6.2252 px.
  v.TimerPanningInercia(20, 16);  // measured 10 px over max(10, 16) ms
  ASSERT_EQ(v.pans.size(), 1u);
  const double friccion = (12 * 4 + 200) * 1e-6;  // 0.000248 px/ms per ms
  EXPECT_NEAR(v.rapidez, 10.0 / 16 - friccion * 10, 1e-6);
  EXPECT_NEAR(v.pans[0].x, (10.0 / 16 - friccion * 10) * 10, 1e-6);
  EXPECT_EQ(v.invalidaciones[0].flag[2], 1);
  EXPECT_EQ(v.invalidaciones[0].flag[0], 0);
  reloj_ms = 20;
  EXPECT_FALSE(v.LButtonUp(0, TPointIG(110, 100), 4, true));  // inertia already runs on
  EXPECT_TRUE(v.PanningInercial);

  double t = 20, antes = v.velocidad.x, topleft = v.topleft.x;
  int pasos = 0;
  // The cap keeps the loop finite if inertia fails to end. About 102 steps are expected: 0.62252
  // divided by 0.000248 * 24.5, the mean frame.
  while (v.PanningInercial && pasos < 1000) {
    double h = pasos % 2 ? 16 : 33;  // uneven frames
    t += h;
    v.TimerPanningInercia(t, 16);
    pasos++;
    if (!v.PanningInercial) break;
    EXPECT_NEAR(antes - v.velocidad.x, friccion * h, 1e-12);
    // topleft moves against the map, by the speed already reduced by this step's friction.
    EXPECT_NEAR(topleft - v.topleft.x, v.velocidad.x * h, 1e-9);
    antes = v.velocidad.x;
    topleft = v.topleft.x;
  }
  // The step that would have reversed the velocity stops instead of moving.
  EXPECT_FALSE(v.PanningInercial);
  EXPECT_LT(antes, friccion * 33);
  EXPECT_EQ(v.rapidez, 0);
  ASSERT_FALSE(v.finales.empty());
  EXPECT_TRUE(v.finales.back());
  // The step before the loop panned once and the stopping step did not pan, so the two counts are
  // equal.
  EXPECT_EQ((int)v.pans.size(), pasos);
}

TEST(ZoomScrolls, InertiaStopsOnAReversedDragAndAfterALateStep) {
  Vista v;
  Arrastre_Medido(v);
  v.TimerPanningInercia(20, 16);
  reloj_ms = 30;
  // The pointer goes 6 px left against a speed to the right. It is still 4 px from the press
  // point, above the tolerance of 2 used at the release, so the release still reports a movement.
  v.MouseMove(0, TPointIG(104, 100), true, 2, true);  // dragged back
  v.TimerPanningInercia(36, 16);
  EXPECT_FALSE(v.PanningInercial);
  EXPECT_TRUE(v.InerciaDetenida);
  // Cut inertia does not come back on release; the pan just ends.
  EXPECT_TRUE(v.LButtonUp(0, TPointIG(104, 100), 2, true));
  EXPECT_FALSE(v.PanningInercial);

  Vista w;
  Arrastre_Medido(w);
  w.TimerPanningInercia(20, 16);
  size_t movidas = w.pans.size();
  // Friction alone would not end this step: 0.62252 - 0.000248 * 2000 = 0.12652 is still positive
  // and would move the map 253 px. A separate limit on the step length has to stop it.
  w.TimerPanningInercia(2020, 16);  // 2 s late: stop, do not jump
  EXPECT_FALSE(w.PanningInercial);
  EXPECT_EQ(w.pans.size(), movidas);
  EXPECT_EQ(w.velocidad.x, 0);
  ASSERT_EQ(w.finales.size(), 1u);
  // Under 1 ms nothing happens.
  Vista z;
  Arrastre_Medido(z);
  z.TimerPanningInercia(10.5, 16);
  EXPECT_TRUE(z.PanningInercial);
  EXPECT_TRUE(z.pans.empty());
}

TEST(ZoomScrolls, ReleaseEndsThePanOrStartsInertia) {
  struct Case {
    int dx;
    float rapidez;
    bool resultado, inercia;
    int finales;
  } cases[] = {
      {3, 0, false, false, 1},    // within the tolerance of 4
      {10, 0, true, false, 1},    // moved, too slow for inertia
      {10, 0.1f, true, false, 1}, // 0.1 px/ms is not enough
      {10, 0.5f, true, true, 0},  // inertia takes over the end of the pan
  };
  for (const Case& c : cases) {
    Vista v;
    v.LButtonDown(0, TPointIG(100, 100), 0, 2);
    EXPECT_TRUE(v.MouseMove(0, TPointIG(100 + c.dx, 100), true, 2));
    ASSERT_EQ(v.pans.size(), 1u);
    EXPECT_EQ(v.pans[0].x, c.dx);
    EXPECT_EQ(v.topleft.x, -c.dx);
    // Set between the move and the release, so the table decides the speed without any timing.
    v.rapidez = c.rapidez;
    v.velocidad = vector2D(c.rapidez, 0);
    EXPECT_EQ(v.LButtonUp(0, TPointIG(100 + c.dx, 100), 4, true), c.resultado) << c.dx << " " << c.rapidez;
    EXPECT_EQ(v.PanningInercial, c.inercia);
    EXPECT_EQ((int)v.finales.size(), c.finales);
    if (c.finales) {
      EXPECT_EQ(v.finales[0], c.resultado);
    }
    EXPECT_LE(v.inicioArrastre.x, -10000);
  }
}

TEST(ZoomScrolls, ZoomWindowRefusesSmallRectanglesAndKeepsThePointUnderTheCursor) {
  Vista v;
  // The width is only 39 pixels, though the height is 200: one short side is enough for a refusal.
  EXPECT_FALSE(v.ZoomWindow(TRectIG(10, 10, 49, 210), true, false, nullptr, false));
  EXPECT_TRUE(v.escalas.empty());
  // 400 x 300 fits the 800 x 600 view twice on both axes, and the centre of the rectangle is (300,
  // 250).
  EXPECT_TRUE(v.ZoomWindow(TRectIG(100, 100, 500, 400), true, false, nullptr, false));
  ASSERT_EQ(v.escalas.size(), 1u);
  EXPECT_FLOAT_EQ(v.escalas[0], 2);
  EXPECT_EQ(v.posiciones[0].x, 300);
  EXPECT_EQ(v.posiciones[0].y, 250);

  Vista w;
  w.ZoomDins(nullptr);
  ASSERT_EQ(w.escalas.size(), 1u);
  EXPECT_FLOAT_EQ(w.escalas[0], 1.25f);
  w.ZoomFora(nullptr);
  EXPECT_FLOAT_EQ(w.escalas[1], 0.8f);
  // About a point: the new centre and scale leave the point on the same pixel.
  const TPointIG cursor(200, 150);
  w.ZoomDins(&cursor);
  ASSERT_EQ(w.escalas.size(), 3u);
  double k = w.escalas[2];
  EXPECT_NEAR(k, 1.25, 0.01);
  const vector3D& c = w.posiciones.back();
  // A world point p lands at 400 + (p - c.x) * k. With k = 1.25, keeping 200 in place takes c.x =
  // 360, since 400 - 160 * 1.25 = 200; likewise c.y = 270.
  EXPECT_NEAR(400 + (cursor.x - c.x) * k, cursor.x, 1);
  EXPECT_NEAR(300 + (cursor.y - c.y) * k, cursor.y, 1);
}

TEST(ZoomScrolls, KeysAndScrollBarsPan) {
  Vista v;
  // The argument is a fraction of the view, 0.5 * 600 = 300, and -1 stands for a quarter of it,
  // 800 / 4 = 200.
  v.Tecla_Left(-1);
  v.Tecla_Up(0.5);
  v.Tecla_Right(0.1);
  v.Tecla_Down(-1);
  ASSERT_EQ(v.pans.size(), 4u);
  EXPECT_EQ(v.pans[0].x, 200);
  EXPECT_EQ(v.pans[1].y, 300);
  EXPECT_EQ(v.pans[2].x, -80);
  EXPECT_EQ(v.pans[3].y, -150);
  EXPECT_EQ(v.topleft.x, -120);
  EXPECT_EQ(v.finales.size(), 4u);

  Vista s;
  // The range is the extension less the view: 2000 - 800 = 1200 across and 1200 - 600 = 600 down.
  // With 600 and 200 pixels hidden before the view, the positions are 600 / 1200 and 200 / 600.
  s.extension = TRectIG(-600, -200, 1400, 1000);
  s.Actualiza_Scrolls();
  EXPECT_DOUBLE_EQ(s.scrollH, 0.5);
  EXPECT_DOUBLE_EQ(s.tamH, 0.4);
  EXPECT_NEAR(s.scrollV, 1.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(s.tamV, 0.5);
  // A bar moved while the bars are being set is the program's own echo: ignored.
  s.moverDuranteActualizacion = true;
  s.Actualiza_Scrolls();
  EXPECT_TRUE(s.pans.empty());
  s.MovidoScrollH(0.25);  // 300 of the 1200 pixels of range
  ASSERT_EQ(s.pans.size(), 1u);
  EXPECT_EQ(s.pans[0].x, 300);
  EXPECT_EQ(s.extension.left, -300);
  EXPECT_EQ(s.extension.right, 1700);
  // Position 1 hides all 600 pixels of range above the view instead of 200, hence a pan of -400.
  s.MovidoScrollV(1);
  EXPECT_EQ(s.pans[1].y, -400);
  EXPECT_EQ(s.extension.top, -600);
  s.moverDuranteActualizacion = false;
  s.DisableScrolls(3);
  EXPECT_EQ(s.tamH, -1);
  EXPECT_EQ(s.tamV, -1);

  s.Panning_a_Punt_Central(TPointIG(500, 200));
  EXPECT_EQ(s.pans.back().x, -100);
  EXPECT_EQ(s.pans.back().y, 100);
}

TEST(ZoomScrolls, TwoFingersPinchTurnAndIgnoreTouchingFingers) {
  Vista v;
  v.LButtonDown(0, TPointIG(100, 100), 0, 2);
  v.LButtonDown(1, TPointIG(200, 100));
  EXPECT_EQ(v.modo, 7);
  EXPECT_TRUE(v.MouseMove(1, TPointIG(300, 100), true));
  // The fingers go from 100 to 200 pixels apart, a factor of 2, and their midpoint from x = 150 to
  // 200. The line between them stays level, so the turn is 0.
  ASSERT_EQ(v.pellizcos.size(), 1u);
  EXPECT_FLOAT_EQ(v.pellizcos[0], 2);
  EXPECT_EQ(v.traslaciones[0].x, 50);
  EXPECT_EQ(v.giros[0].x, 0);
  EXPECT_TRUE(v.MouseMove(0, TPointIG(300, 0), true));  // now one above the other
  EXPECT_NEAR(v.giros[1].x, M_PI / 2, 1e-12);
  EXPECT_FALSE(v.MouseMove(2, TPointIG(0, 0), true));  // a third finger does nothing
  EXPECT_FALSE(v.LButtonUp(0, TPointIG(300, 0), 4, true));
  EXPECT_EQ(v.modo, 0);
  EXPECT_EQ(v.finales.size(), 1u);

  Vista w;
  w.LButtonDown(0, TPointIG(100, 100), 0, 2);
  // Both fingers start on one pixel, so the starting distance is 0 and no ratio can be formed from
  // it.
  w.LButtonDown(1, TPointIG(100, 100));
  w.MouseMove(1, TPointIG(300, 100), true);
  EXPECT_TRUE(w.pellizcos.empty());
}

TEST(ZoomScrolls, MiniatureKeepsTheImageProportions) {
  Vista v;
  v.extension = TRectIG(0, 0, 2000, 1000);
  v.Obten_Tamanyo_Viewport();
  TRectIG m, vista(-1, -1, -1, -1);
  // The 2:1 image fits 200 x 200 as 200 x 100, a scale of 0.1, which turns the 800 x 600 view into
  // 80 x 60.
  v.Calcula_Rect_Minatura(TRectIG(0, 0, 200, 200), m, vista);
  EXPECT_EQ(m, TRectIG(0, 0, 200, 100));
  EXPECT_EQ(vista, TRectIG(0, 0, 80, 60));
  v.extension = TRectIG();
  v.Calcula_Rect_Minatura(TRectIG(0, 0, 200, 200), m, vista);
  EXPECT_EQ(m, TRectIG(0, 0, 200, 200));
  EXPECT_EQ(vista, TRectIG(0, 0, 80, 60));

  TTransformacionRects t(TRectIG(0, 0, 100, 100), TRectIG(10, 20, 60, 220));
  TPointIG p;
  // x = 10 + 50 * 50 / 100 = 35 and y = 20 + 50 * 200 / 100 = 120.
  t.Trans(TPointIG(50, 50), p);
  EXPECT_EQ(p, TPointIG(35, 120));
}

TEST(ZoomScrolls, RubberBandIsTranslucentWithAnOutline) {
  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(200, -200));
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  IDC dc;
  dc.BeginPaint(bmp);
  Vista v;
  v.idc = &dc;
  v.modoDefecto = 1;
  v.LButtonDown(0, TPointIG(20, 20));
  EXPECT_TRUE(v.MouseMove(0, TPointIG(120, 100), true));
  v.Pinta_Elementos_ZoomScrooll(TColorIG(0x0000FF));
  auto rgb = [&](int x, int y) { return (uint32_t)bmp.GetPixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(rgb(20, 60), 0x0000FFu);
  // The second pixel of the outline may fall on either side of x = 20, so both are accepted.
  EXPECT_TRUE(rgb(19, 60) == 0x0000FFu || rgb(21, 60) == 0x0000FFu);  // 2 pixels wide
  uint32_t dentro = rgb(70, 60);
  EXPECT_NE(dentro, 0xFFFFFFu);
  EXPECT_NE(dentro, 0x0000FFu);
  EXPECT_EQ(rgb(150, 150), 0xFFFFFFu);
  dc.EndPaint();
}

// The tick count wraps every 49.7 days: a step across the wrap is a short one, and inertia
// goes on instead of waiting forever for the clock to pass its last reading.
TEST(ZoomScrolls, InertiaStepsOnAcrossAWrapOfTheTickCount) {
  Vista v;
  // 4294967296 is 2^32. The move comes 15 ms before the wrap and the timer step 1 ms after it.
  // Taken as 16 ms, the step moves (0.625 - 0.003968) * 16, about 9.9 px; a plain subtraction
  // would give a huge negative time.
  const double casi = 4294967296.0 - 15;
  reloj_ms = casi - 10;
  v.LButtonDown(0, TPointIG(100, 100), 0, 2);
  reloj_ms = casi;
  EXPECT_FALSE(v.MouseMove(0, TPointIG(110, 100), true, 2, true));
  ASSERT_TRUE(v.PanningInercial);
  v.TimerPanningInercia(1, 16);  // 16 ms later, past the wrap
  ASSERT_EQ(v.pans.size(), 1u);
  EXPECT_GT(v.pans[0].x, 5);
  EXPECT_TRUE(v.PanningInercial);
}
