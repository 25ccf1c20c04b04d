// A field's pair of limits: its settings line read (short lines leave it alone, numbers with
// a point in any locale) and a value range widened to the limits in force.
#include "MotorVarno/movingmap/alarma_campo.h"

#include <gtest/gtest.h>

namespace {

TEST(TAlarmaCampo, LineAndRange) {
  struct Caso {
    const char* linea;
    bool leida;
    double minimo, maximo;  // the range 200..1500 once widened
  };
  const Caso casos[] = {
      {"1,1,2000.50000000,0,100.00000000,0,,0", true, 200, 2000.5},
      {"1,1,1000,1,-50.25", true, -50.25, 1500},
      {"1,0,2000,1,300", true, 200, 1500},
      {"1,1,2000", false, 200, 1500},
      {"", false, 200, 1500},
  };
  for (const Caso& c : casos) {
    TAlarmaCampo a("Colorv");
    EXPECT_EQ(a.Lee_Linea(c.linea), c.leida) << c.linea;
    double minimo = 200, maximo = 1500;
    a.Corrige_Extremos(minimo, maximo);
    EXPECT_DOUBLE_EQ(minimo, c.minimo) << c.linea;
    EXPECT_DOUBLE_EQ(maximo, c.maximo) << c.linea;
  }
}

}  // namespace
