// The 16-bit decimal float against a model in Python that rounds to single precision after
// every step, as the encoder does.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "MotorVarno/balizas/baliza.h"
#include "support/TestSupport.h"

TEST(short_float10, RandomValuesAgreeWithASinglePrecisionModel) {
  varno_test::TempDir dir;
  // The model scales the magnitude to between 204 and 2047, keeps the power of ten in the top four
  // bits and the signed mantissa in the low twelve. For 5: two steps up give 500, so (2 << 12) |
  // 500 = 8692.
  varno_test::WriteFile(dir.file("modelo.py"), R"(import sys, struct
def f32(x): return struct.unpack('f', struct.pack('f', x))[0]
for linea in sys.stdin:
    x = f32(float(linea))
    c = f32(abs(x))
    if c < f32(0.0000001):
        print(0); continue
    n = 0
    while c > 2047:
        c = f32(c / 10); n -= 1
    while c < 204:
        c = f32(c * 10); n += 1
    e = max(-7, min(7, n))
    m = int(c)
    if x < 0: m = -m
    print(((e & 0xF) << 12) | (m & 0xFFF))
)");
  std::mt19937 gen(34);
  // Magnitudes below about 2e-5 need more than seven steps up, so they reach the exponent clamp.
  std::uniform_real_distribution<double> expo(-6, 9.5), unif(0, 1);
  std::vector<float> xs;
  std::ostringstream in;
  // Nine significant digits carry a float through text unchanged.
  in.precision(9);
  for (int i = 0; i < 10000; i++) {
    float x = (float)std::pow(10.0, expo(gen));
    if (unif(gen) < 0.3) x = -x;
    // Small values round to zero, which covers the model's early exit.
    if (i % 50 == 0) x = std::round(x);  // whole numbers too
    xs.push_back(x);
    in << x << "\n";
  }
  auto filas = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("modelo.py"), in.str());
  ASSERT_EQ(filas.size(), xs.size());
  int fallos = 0;
  for (size_t i = 0; i < xs.size() && fallos < 10; i++) {
    short_float10 f;
    f.Set(xs[i]);
    if (f.w != (uint16_t)filas[i][0]) {
      fallos++;
      ADD_FAILURE() << xs[i] << ": " << f.w << " model " << filas[i][0];
    }
  }
}
