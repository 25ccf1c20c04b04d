// The analogue dial: the scale's angles and the needle drawn at the value's angle.
#include "MotorVarno/visor/reloj_display_analogico.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/LienzoRaster.h"

namespace {

// A dial from 0 to 50 whose scale runs clockwise from 250 degrees (lower left) to 0 (right).
TRelojAnalogico Dial() {
  TRelojAnalogico r;
  r.valor_min = 0;
  r.valor_max = 50;
  r.paso_marcas = 10;
  r.paso_submarcas = 2;
  r.factor_angulo = -1;
  r.angulo_min = 4.3633;
  r.angulo_max = 0;
  return r;
}

uint32_t En(const varno_test::LienzoIDC& l, double angulo, double radio) {
  const TPointIG p = TRelojAnalogico::AngToPoint(TPointIG(100, 100), angulo, radio);
  return l(p.x, p.y);
}

}  // namespace

TEST(TRelojAnalogico, ScaleAngles) {
  const TRelojAnalogico r = Dial();
  EXPECT_NEAR(r.ValToAng(0), 4.3633, 1e-9);
  EXPECT_NEAR(r.ValToAng(50), 0, 1e-9);
  EXPECT_NEAR(r.ValToAng(25), 2.18, 0.005);
  const TPointIG p = TRelojAnalogico::AngToPoint(TPointIG(100, 100), r.ValToAng(25), 80);
  // Up and to the left, truncated.
  EXPECT_EQ(p.x, (int)(100 + 80 * std::cos(r.ValToAng(25))));
  EXPECT_EQ(p.y, (int)(100 - 80 * std::sin(r.ValToAng(25))));
  EXPECT_LT(p.x, 100);
  EXPECT_LT(p.y, 100);
}

TEST(TRelojAnalogico, NeedlePointsAtTheValue) {
  struct Caso {
    bool por_signo;
    double valor;
    uint32_t aguja;  // 0x00RRGGBB
  };
  const Caso casos[] = {{false, 25, 0x000000}, {true, 25, 0x0000FF}, {true, -5, 0xFF0000}};
  for (const Caso& c : casos) {
    TRelojAnalogico r = Dial();
    r.color_por_signo = c.por_signo;
    varno_test::LienzoIDC l(200, 200);
    r.Pinta(l.dc, TRectIG(0, 0, 200, 200), c.valor);
    const double a = r.ValToAng(c.valor);
    for (double radio : {40.0, 55.0, 70.0}) EXPECT_EQ(En(l, a, radio), c.aguja) << c.valor << " at " << radio;
    // Nothing of the needle on the other side or towards the other end of the scale.
    EXPECT_EQ(En(l, a + M_PI, 50), 0xFFFFFFu) << c.valor;
    EXPECT_EQ(En(l, r.ValToAng(50), 50), 0xFFFFFFu) << c.valor;
    // A small tick at the top (32 lies at pi / 2) and a labelled one at the minimum.
    EXPECT_EQ(l(100, 1), 0u);
    EXPECT_EQ(En(l, r.ValToAng(0), 90), 0u);
  }
}

// Ranges and steps a settings file may hold: no endless tick loop, no angle out of nothing.
TEST(TRelojAnalogico, DegenerateScalesStillDraw) {
  struct Caso {
    double min, max, paso, subpaso;
  };
  const Caso casos[] = {{0, 50, 0, 0}, {0, 50, -10, -1}, {10, 10, 1, 1}, {50, 0, 10, 2}, {0, 1e12, 1e-6, 1e-6}};
  for (const Caso& c : casos) {
    TRelojAnalogico r = Dial();
    r.valor_min = c.min;
    r.valor_max = c.max;
    r.paso_marcas = c.paso;
    r.paso_submarcas = c.subpaso;
    EXPECT_TRUE(std::isfinite(r.ValToAng(25))) << c.min << " " << c.max;
    varno_test::LienzoIDC l(200, 200);
    r.Pinta(l.dc, TRectIG(0, 0, 200, 200), 25);
    EXPECT_GT(l.Pintados(), 600) << c.min << " " << c.max;  // the circle is there all the same
  }
}
