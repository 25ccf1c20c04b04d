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

TEST(TAlarmaCampo, SoundLineAndCheck) {
  TAlarmaCampo a("Alarms");
  a.Hay_Maximo = true;
  a.Maximo = 27.5;
  a.Sonido = true;
  a.Fichero_Sonido = "/s/a,b.wav";  // a comma would split the line
  TAlarmaCampo b("Alarms");
  ASSERT_TRUE(b.Lee_Linea(a.Linea().c_str())) << a.Linea().c_str();
  EXPECT_TRUE(b.Hay_Maximo);
  EXPECT_FALSE(b.Hay_Minimo);
  EXPECT_DOUBLE_EQ(b.Maximo, 27.5);
  EXPECT_TRUE(b.Sonido);
  EXPECT_STREQ(b.Fichero_Sonido.c_str(), "/s/a_b.wav");
  b.Hay_Minimo = true;
  b.Minimo = -3;
  const struct {
    double valor;
    bool dispara;
  } casos[] = {{27.5, false}, {27.6, true}, {-3, false}, {-3.1, true}, {0, false}};
  for (const auto& c : casos) EXPECT_EQ(b.Verifica(c.valor), c.dispara) << c.valor;
}

}  // namespace
