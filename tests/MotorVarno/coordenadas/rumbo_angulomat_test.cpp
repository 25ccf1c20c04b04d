/*
 * Runs one table of angles through the bearing conversion, the bearing differences in double,
 * float and whole degrees, and the normalisation to one turn. The tag in each row picks the call
 * in the switch, and the result is compared with the expected value. Inputs that are huge or not a
 * number are checked after the loop.
 */
#include "MotorVarno/coordenadas/rumbo_angulomat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double PI_Angulomat = 3.141592653589793;
}

TEST(RumboAnguloMat, EdgeCases) {
  enum Funcion { Mat, Dif, DifF, Grados, Norm };
  // Differences are a - b brought within half a turn: 10 - 350 = -340 becomes 20. Mat and Norm
  // ignore b.
  struct Caso {
    Funcion f;
    double a, b, esperado;
  } casos[] = {
      {Mat, 0, 0, PI_Angulomat / 2},              // east
      {Mat, PI_Angulomat / 2, 0, 0},              // north
      {Mat, PI_Angulomat, 0, -PI_Angulomat / 2},            // not normalised
      {Dif, 0.1, 6.2, 0.1 - 6.2 + 2 * PI_Angulomat},
      {Dif, 6.2, 0.1, 6.1 - 2 * PI_Angulomat},
      {Dif, PI_Angulomat, 0, PI_Angulomat},                 // both bounds kept
      {Dif, 0, PI_Angulomat, -PI_Angulomat},
      {Dif, 7 * PI_Angulomat, 0, PI_Angulomat},
      {Dif, -5 * PI_Angulomat, 0, -PI_Angulomat},
      {DifF, 0.1, 6.2, 0.1832},
      {DifF, 3.1415927, 0, 3.1415927},
      {DifF, 0, 3.1415927, -3.1415927 + 6.2831855},  // below the double -pi: wraps
      {Grados, 10, 350, 20},
      {Grados, 350, 10, -20},
      {Grados, 0, 180, -180},
      {Grados, 180, 0, 180},
      {Grados, -181, 0, 179},
      {Grados, -540, 0, -180},
      {Grados, 541, 0, -179},
      {Grados, 2000000000, -2000000000, 40},  // 4e9 without overflow: whole turns and 40
      {Norm, -0.5, 0, 2 * PI_Angulomat - 0.5},
      {Norm, 7, 0, 7 - 2 * PI_Angulomat},
      {Norm, 2 * PI_Angulomat, 0, 2 * PI_Angulomat},
      {Norm, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    double r = 0;
    switch (c.f) {
      case Mat: r = AnguloMat_a_Rumbo(c.a); break;
      case Dif: r = Diferencia_Rumbos(c.a, c.b); break;
      case DifF: r = Diferencia_Rumbos((float)c.a, (float)c.b); break;
      // Each operand fits an int but their difference, 4000000000, does not; 11111111 turns take
      // away 3999999960 and leave 40.
      case Grados: r = Diferencia_Rumbos_Grados((int)c.a, (int)c.b); break;
      case Norm: r = Normaliza_AnguloRad(c.a); break;
    }
    if (c.f == DifF)
      EXPECT_NEAR(r, c.esperado, 1e-4) << c.f << " " << c.a << " " << c.b;
    else
      EXPECT_NEAR(r, c.esperado, 1e-12) << c.f << " " << c.a << " " << c.b;
  }
  // Values far off or not finite end at once.
  EXPECT_TRUE(std::isnan(Diferencia_Rumbos(std::numeric_limits<double>::quiet_NaN(), 0.0)));
  // At 1e300 neighbouring doubles lie far more than a turn apart, so subtracting one turn at a
  // time would never change the value; just the range can be checked.
  double lejos = Normaliza_AnguloRad(1e300);
  EXPECT_TRUE(lejos >= 0 && lejos <= 2 * PI_Angulomat);
}
