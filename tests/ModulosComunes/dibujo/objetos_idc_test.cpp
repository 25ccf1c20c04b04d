/*
 * Checks the rectangle, point and interval helpers against exact values. Two conventions meet
 * here: TRectIG takes left, top, right, bottom with y growing downwards, while TRectIGd takes
 * left, right, top, bottom with top as the larger y. Several blocks change one object step by
 * step, so an expectation there rests on the calls before it. The later tests pin down rounding,
 * limits and the special return values of the point and interval functions.
 */
#include "ModulosComunes/dibujo/objetos_idc.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <climits>

#include "ModulosComunes/geometria/vectores.h"

TEST(TRectIG, IntersectionConversionAndTests) {
  TRectIG out(7, 7, 7, 7);
  EXPECT_TRUE(Interseccion_Rect(TRectIG(0, 0, 10, 10), TRectIG(10, 2, 20, 5), out));
  EXPECT_EQ(out, TRectIG(10, 2, 10, 5));  // sharing an edge: an empty meeting
  out = TRectIG(7, 7, 7, 7);
  // Left 11 lies past right 10, so there is no meeting. Top and bottom must still hold the 7 put
  // there beforehand; left and right are not checked.
  EXPECT_FALSE(Interseccion_Rect(TRectIG(0, 0, 10, 10), TRectIG(11, 2, 20, 5), out));
  EXPECT_EQ(out.top, 7);
  EXPECT_EQ(out.bottom, 7);
  EXPECT_FALSE(Interseccion_Rect(TRectIG(0, 0, 10, 10), TRectIG(2, 11, 5, 20), out));

  TRectIGd d;
  // The second rectangle is left 5, right 20, top 12, bottom 10. The overlap runs from bottom
  // max(0, 10) = 10 to top min(10, 12) = 10, and that zero height still counts as a meeting.
  EXPECT_TRUE(Interseccion_Rect(TRectIGd(0, 10, 10, 0), TRectIGd(5, 20, 12, 10), d));
  EXPECT_EQ(d.left, 5);
  EXPECT_EQ(d.bottom, 10);
  EXPECT_EQ(d.top, 10);
  EXPECT_FALSE(Interseccion_Rect(TRectIGd(0, 10, 10, 0), TRectIGd(5, 20, 30, 11), d));

  // Left and bottom are truncated (-0.7 to 0, 1.4 to 1), right and top go to the nearest integer
  // (2.5 to 3, 4.2 to 4). The real bottom becomes the integer top, because the y axes run opposite
  // ways.
  EXPECT_EQ(TRectIG(TRectIGd(-0.7, 2.5, 4.2, 1.4)), TRectIG(0, 1, 3, 4));
  EXPECT_EQ(TRectIG(TPointIG(5, 1), TPointIG(2, 8)), TRectIG(2, 1, 5, 8));
  TRectIG w;
  w = wxRect(3, 4, 10, 20);
  EXPECT_EQ(w, TRectIG(3, 4, 13, 24));

  // The aspect is height over width; a zero width yields 10000 instead of a division by zero.
  EXPECT_EQ(TRectIG(5, 0, 5, 10).Aspect(), 10000);
  EXPECT_EQ(TRectIG(0, 0, 4, 2).Aspect(), 0.5);
  EXPECT_TRUE(TRectIG(0, 0, 10, 10).Touches(TRectIG(10, 10, 20, 20)));
  EXPECT_TRUE(TRectIG(0, 0, 10, 10).Touches(TRectIG(12, 5, -3, 7)));  // not normalised
  EXPECT_FALSE(TRectIG(0, 0, 10, 10).Touches(TRectIG(11, 0, 20, 10)));
  const int16_t ps[4] = {-5, -5, -1, 3};
  EXPECT_FALSE(TRectIG(0, 0, 10, 10).TouchesPs(ps));
  EXPECT_TRUE(TRectIG(0, 0, 10, 10).Contains(TRectIG(0, 0, 10, 10)));
  EXPECT_FALSE(TRectIG(0, 0, 10, 10).Contains(TRectIG(0, 0, 11, 10)));

  TRectIG n(10, 8, 2, 3);
  n.Normalize();
  EXPECT_EQ(n, TRectIG(2, 3, 10, 8));
  // Each y becomes 20 - y and the two swap places, so top stays above bottom: 20 - 8 = 12 and 20 -
  // 3 = 17.
  n.FlipaY(20);
  EXPECT_EQ(n, TRectIG(2, 12, 10, 17));
  n.Crece_Incluyendo(TRectIG(-1, 15, 4, 30));
  EXPECT_EQ(n, TRectIG(-1, 12, 10, 30));
  n += TSizeIG(1, 2);
  EXPECT_EQ(n, TRectIG(0, 14, 11, 32));
  n.Desplaza(TPointIG(-1, -1));
  EXPECT_EQ(n, TRectIG(-1, 13, 10, 31));
}

TEST(TRectIG, AspectAndSizeChanges) {
  TRectIG a(0, 0, 100, 50);
  a.Crece_Copiando_Aspecto(TRectIG(0, 0, 10, 10));  // taller: grows in height about the centre
  EXPECT_EQ(a, TRectIG(0, -25, 100, 75));
  TRectIG b(0, 0, 100, 100);
  // The model's aspect is 0.5, so height 100 needs width 200, spread evenly about x = 50. The side
  // that already suffices is left alone.
  b.Crece_Copiando_Aspecto(TRectIG(0, 0, 20, 10));
  EXPECT_EQ(b, TRectIG(-50, 0, 150, 100));
  TRectIG c(0, 0, 100, 50);
  c.Reduce_Copiando_Aspecto(TRectIG(0, 0, 10, 10));
  EXPECT_EQ(c, TRectIG(25, 0, 75, 50));

  const struct {
    TRectIG r;
    int maxW, maxH;
    bool centro;
    TRectIG esperado;
  } casos[] = {
      {{0, 0, 150, 100}, 100, 100, false, {0, 0, 75, 50}},     // 1.5 times the limit is halved
      {{0, 0, 301, 100}, 100, 100, false, {0, 0, 75, 25}},     // just above three times: four
      {{0, 0, 100, 150}, 100, 100, false, {0, 0, 50, 75}},
      {{10, 10, 90, 90}, 100, 100, false, {10, 10, 90, 90}},   // fits
      {{0, 0, 100, 100}, 100, 100, false, {0, 0, 100, 100}},   // height equal to the limit: factor 1
      {{0, 0, 200, 100}, 100, 100, true, {50, 25, 150, 75}},   // about the centre
      {{0, 0, 200, 100}, 0, 100, false, {0, 0, 200, 100}},     // no limit
  };
  // Both sides are divided by one whole factor with truncation: 301 x 100 by 4 gives 75 x 25.
  // Without centro the top left corner stays where it was.
  for (const auto& k : casos) {
    TRectIG r = k.r;
    r.Reduce_A(k.maxW, k.maxH, k.centro);
    EXPECT_EQ(r, k.esperado) << k.r.right << "x" << k.r.bottom;
  }

  TRectIG r(0, 0, 10, 10);
  r.Resize_Center(20, 5);
  EXPECT_EQ(r, TRectIG(-5, 2, 15, 7));  // -5 / 2 rounds toward zero
  r.Set_Center(TPointIG(100, 100));
  EXPECT_EQ(r, TRectIG(90, 98, 110, 103));
  EXPECT_EQ(TRectIG(0, 0, 10, 6).RectCuadradoInscrito(), TRectIG(2, 0, 8, 6));
  TRectIG i, d;
  TRectIG(0, 0, 10, 6).Divide_Rect_V(i, d, 0.3);
  EXPECT_EQ(i, TRectIG(0, 0, 3, 6));
  EXPECT_EQ(d, TRectIG(3, 0, 10, 6));
}

TEST(TRectIGd, ContainmentTouchAndSideCrossings) {
  TRectIGd r(0, 10, 10, 0);
  // A double vector on the edge counts as inside, while a float vector on the edge does not.
  EXPECT_TRUE(r.Contains(vector2D(10, 5)));
  EXPECT_FALSE(r.Contains(vector2Df{10, 5}));
  EXPECT_TRUE(r.Contains(vector2Df{9.5f, 0.5f}));
  EXPECT_FALSE(TRectIGf(0, 10, 10, 0).Contains(vector2Df{0, 5}));
  EXPECT_TRUE(r.Touches(TRectIGd(10, 20, 20, 10)));
  EXPECT_FALSE(r.Touches(TRectIGd(0, 10, 30, 11)));
  EXPECT_TRUE(r.Touches(TRectIGf(5, 6, 5, 6)));

  TRectIGd a(vector2D(4, 1), vector2D(-2, 3));
  EXPECT_EQ(a.left, -2);
  EXPECT_EQ(a.top, 3);
  EXPECT_EQ(a.bottom, 1);
  TRectIGd b(vector2D(1, 2), TSizeIGd(3, 4));
  EXPECT_EQ(b.right, 4);
  EXPECT_EQ(b.top, 6);
  // The argument is left -1, right 0, top 8, bottom 7, so top rises from 6 to 8 and bottom stays
  // at 2.
  b.Crece_Incluyendo(TRectIGd(-1, 0, 8, 7));
  EXPECT_EQ(b.left, -1);
  EXPECT_EQ(b.top, 8);
  EXPECT_EQ(b.bottom, 2);

  vector2D p1(0, 0), p2(0, 0);
  EXPECT_EQ(r.CalcInterseccion(vector2D(-5, 5), vector2D(15, 5), p1, p2), 2);  // left, then right side
  EXPECT_EQ(p1.x, 0);
  EXPECT_EQ(p2.x, 10);
  EXPECT_EQ(r.CalcInterseccion(vector2D(5, 5), vector2D(5, 20), p1, p2), 1);  // the top side
  EXPECT_EQ(p1.y, 10);
  // The result counts crossed sides, so a segment wholly inside gives 0 just as one that misses
  // would.
  EXPECT_EQ(r.CalcInterseccion(vector2D(2, 2), vector2D(3, 3), p1, p2), 0);

  TRectIGd_ydown y(5, 5, 5, 5);
  y.Crece_Incluyendo(vector2D(2.4, 9.6));
  y.Crece_Incluyendo(vector2D(7.4, 1.6));
  TRectIG e;
  // Here all four sides go to the nearest integer: 2.4, 1.6, 7.4 and 9.6 give 2, 2, 7 and 10. The
  // result can therefore be slightly smaller than the real box.
  y.Rect_Excrito(e);
  EXPECT_EQ(e, TRectIG(2, 2, 7, 10));
}

TEST(TPointIG, DistancesAndProducts) {
  // This one adds the absolute differences, 3 + 4, where the next two add squares.
  EXPECT_EQ(Distancia2_64(TPointIG(0, 0), TPointIG(3, 4)), 7);
  EXPECT_EQ(Distancia2(TPointIG(0, 0), TPointIG(3, 4)), 25);
  EXPECT_EQ(Distancia2f(TPointIG(0, 0), TPointIG(3, 4)), 25.0);
  EXPECT_EQ(TPointIG(3, 4).norma(), 5);
  EXPECT_EQ(TPointIG(1, 1).norma(), 1);
  EXPECT_EQ(TPointIG(100000, 100000).norma(), 141421);  // past 32 bits
  EXPECT_DOUBLE_EQ(TPointIG(1, 1).Modulo(), std::sqrt(2.0));
  EXPECT_EQ(TPointIG(vector2D(-2.7, 3.9)), TPointIG(-2, 3));
  EXPECT_EQ(TPointIG(5, -3) * 0.5, TPointIG(2, -1));
  EXPECT_TRUE(TPointIG(32000, -32000).Escala16bits());
  EXPECT_FALSE(TPointIG(32001, 0).Escala16bits());
  EXPECT_EQ(Producto_Escalar_i(TPointIG(2, 3), TPointIG(4, -5)), -7);
  EXPECT_EQ(Producto_Vectorial_i(TPointIG(2, 3), TPointIG(4, -5)), -22);
}

TEST(TPointIG, PointToSegment) {
  const struct {
    TPointIG p, a, b;
    int esperado;
    TPointIG pie;
  } casos[] = {
      {{3, 4}, {0, 0}, {0, 0}, 5, {0, 0}},                       // a degenerate segment
      {{7, 7}, {0, 0}, {7, 7}, 0, {7, 7}},                       // p is the end
      {{2000, 100}, {0, 0}, {4000, 0}, 99, {2000, 0}},           // truncated distance
      {{750, 100}, {0, 0}, {1500, 0}, -1, {750, 0}},             // foot within 1000 of an end
      {{50000, 10}, {0, 0}, {100000, 0}, 0, {50000, 10}},        // nearly collinear
      {{-3000, 50}, {0, 0}, {4000, 0}, -1, {-3000, 0}},          // beyond the end
  };
  for (const auto& k : casos) {
    // No expected foot is (-1, -1), so a foot left unwritten would show. The foot is filled in
    // even when the distance comes back as -1.
    TPointIG pie(-1, -1);
    EXPECT_EQ(Distancia_Punto_Segmento_i(k.p, k.a, k.b, &pie), k.esperado) << k.p.x << "," << k.p.y;
    EXPECT_EQ(pie, k.pie) << k.p.x << "," << k.p.y;
  }
  EXPECT_EQ(Distancia_Punto_Segmento_X_i(TPointIG(-3000, 40), TPointIG(0, 0), TPointIG(4000, 0)),
            3000 * 3000 + 40 * 40);
  // The square of 300000 does not fit in an int, so the result is held at INT_MAX.
  EXPECT_EQ(Distancia_Punto_Segmento_X_i(TPointIG(-300000, 0), TPointIG(0, 0), TPointIG(4000, 0)), INT_MAX);

  // 0 means the foot falls between the ends and clear of them, 1 beyond an end, 2 too near one.
  // The last argument sets that margin: at 500 from an end, -1 gives 2 but 100 gives 0.
  EXPECT_EQ(Punto_Entre_Medio_i(TPointIG(-2000, 0), TPointIG(0, 0), TPointIG(3000, 0), -1), 1);
  EXPECT_EQ(Punto_Entre_Medio_i(TPointIG(2000, 0), TPointIG(0, 0), TPointIG(3000, 0), -1), 0);
  EXPECT_EQ(Punto_Entre_Medio_i(TPointIG(500, 0), TPointIG(0, 0), TPointIG(3000, 0), -1), 2);
  EXPECT_EQ(Punto_Entre_Medio_i(TPointIG(500, 0), TPointIG(0, 0), TPointIG(3000, 0), 100), 0);
  EXPECT_EQ(Punto_Entre_Medio_i(TPointIG(0, 2000), TPointIG(0, 0), TPointIG(3000, 0), -1), 2);
}

TEST(TTranformacionIntervals, LinearMaps) {
  TTranformacionIntervals t;
  // A source interval of no length maps everything to 0, not to the target's start.
  t.Init(0, 0, 5, 7);
  EXPECT_EQ(t(123), 0);
  t.Init(10, 20, 100, 50);
  EXPECT_DOUBLE_EQ(t(10), 100);
  EXPECT_DOUBLE_EQ(t(20), 50);
  EXPECT_DOUBLE_EQ(t(16), 70);

  TTranformacionIntervals_i ti;
  ti.Init(0, 3, 0, 1);
  EXPECT_EQ(ti.slope, 349525);  // 1048576 / 3 rounded
  // The slope has 20 fractional bits: 300 * 349525 / 1048576 is just under 100 and is cut to 99.
  EXPECT_EQ(ti(300), 99);
  ti.Init(10, 20, 100, 50);
  EXPECT_EQ(ti(10), 100);
  EXPECT_EQ(ti(20), 50);
  // Values outside the interval are extrapolated, not clamped: 100 + (-16) * (-5) = 180.
  EXPECT_EQ(ti(-6), 180);
  ti.Init(4, 4, 1, 9);
  EXPECT_EQ(ti.slope, 0);
  EXPECT_EQ(ti(77), 0);
}
