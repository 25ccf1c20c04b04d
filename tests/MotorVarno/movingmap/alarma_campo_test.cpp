// A field's pair of limits: its settings line read (short lines leave it alone, numbers with
// a point in any locale, the sound and its interval), a value range widened to the limits in
// force, a one-shot alarm armed again in range, and the alarm's property sheet.
#include "MotorVarno/movingmap/alarma_campo.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/elementos/campos.h"

namespace {

TEST(TAlarmaCampo, LineAndRange) {
  struct Caso {
    const char* linea;
    bool leida;
    double minimo, maximo;  // the range 200..1500 once widened
    bool sonido;
    int intervalo;
  };
  const Caso casos[] = {
      {"1,1,2000.50000000,0,100.00000000,0,,0", true, 200, 2000.5, false, 0},
      {"1,1,1000,1,-50.25", true, -50.25, 1500, false, 0},
      {"1,0,2000,1,300,1,/s/a.wav", true, 200, 1500, true, 5},
      {"1,1,1600,1,100,1,/s/a.wav,12", true, 100, 1600, true, 12},
      {"1,1,2000", false, 200, 1500, false, 0},
      {"", false, 200, 1500, false, 0},
  };
  for (const Caso& c : casos) {
    TAlarmaCampo a("Colorv");
    EXPECT_EQ(a.Lee_Linea(c.linea), c.leida) << c.linea;
    double minimo = 200, maximo = 1500;
    a.Corrige_Extremos(minimo, maximo);
    EXPECT_DOUBLE_EQ(minimo, c.minimo) << c.linea;
    EXPECT_DOUBLE_EQ(maximo, c.maximo) << c.linea;
    EXPECT_EQ(a.Con_Sonido, c.sonido) << c.linea;
    EXPECT_EQ(a.Intervalo, c.intervalo) << c.linea;
  }
}

TEST(TAlarmaCampo, SoundLineAndCheck) {
  TAlarmaCampo a("Alarms");
  a.Hay_Maximo = true;
  a.Maximo = 27.5;
  a.Con_Sonido = true;
  a.Fichero_Sonido = "/s/a,b.wav";  // a comma would split the line
  TAlarmaCampo b("Alarms");
  ASSERT_TRUE(b.Lee_Linea(a.Linea().c_str())) << a.Linea().c_str();
  EXPECT_TRUE(b.Hay_Maximo);
  EXPECT_FALSE(b.Hay_Minimo);
  EXPECT_DOUBLE_EQ(b.Maximo, 27.5);
  EXPECT_TRUE(b.Con_Sonido);
  EXPECT_STREQ(b.Fichero_Sonido.c_str(), "/s/a_b.wav");
  b.Hay_Minimo = true;
  b.Minimo = -3;
  const struct {
    double valor;
    bool dispara;
  } casos[] = {{27.5, false}, {27.6, true}, {-3, false}, {-3.1, true}, {0, false}};
  for (const auto& c : casos) EXPECT_EQ(b.Verifica(c.valor), c.dispara) << c.valor;
  // A one-shot alarm that has played is armed again by a value in range, not by one outside.
  b.Intervalo = -1;
  b.Verifica(30);
  EXPECT_EQ(b.Intervalo, -1);
  b.Verifica(20);
  EXPECT_EQ(b.Intervalo, 0);
}

TEST(TAlarmsManager, PropertiesFollowTheLimitsAndDepthFieldsAreFixed) {
  TAlarmaCampo a("Alarms");
  a.Campo = 21;
  TAlarmsManager m;
  m.Init(&a);
  auto lista = [&] {
    TCampos c;
    m.Obten_Campos_Props(c);
    std::string s;
    for (int i = 0; i < c.Numero(); i++) s += std::to_string(c[i].campo) + " ";
    return s;
  };
  EXPECT_EQ(lista(), "3101 3102 3104 ");
  DString error;
  TValCampo uno(1, "1");
  ASSERT_TRUE(m.Modifica_Campo_Global2(3102, uno, error));
  ASSERT_TRUE(m.Modifica_Campo_Global2(3106, uno, error));
  ASSERT_TRUE(m.Modifica_Campo_Global2(3108, uno, error));
  EXPECT_EQ(a.Intervalo, 5);
  EXPECT_EQ(lista(), "3101 3102 3103 3104 3106 3107 3108 3109 ");
  a.Campo = 386;
  EXPECT_FALSE(m.Campo_Global_Editable(3102)) << "a depth alarm follows the draught";
  EXPECT_TRUE(m.Campo_Global_Editable(3106));
}

}  // namespace
