// Joystick configurations: defaults, settings sections and the function lists.
#include "MotorVarno/movingmap/config_joystick.h"

#include <gtest/gtest.h>

#include "MotorVarno/visor/visor_varnoxis.h"

TEST(TConfigJoystick, DefaultsSectionsAndFunctionLookup) {
  struct Case {
    TConfigJoystick* c;
    const char* seccion;
  } cases[] = {{&ConfigJoystickSiml3D, "Joystick"},
               {&ConfigJoystickPlay3D, "Joystick1"},
               {&ConfigJoystickView3D, "Joystick2"},
               {&ConfigJoystickView2D, "Joystick3"}};
  for (const Case& k : cases) {
    EXPECT_STREQ(k.c->Seccion().c_str(), k.seccion);
    // Nothing stored: the built-in assignments stay.
    EXPECT_TRUE(k.c->Activado());
    EXPECT_EQ(k.c->Ejes[1], 4);
    EXPECT_EQ(k.c->Botones[2], 6);
    EXPECT_EQ(k.c->Busca(2), 2);
    EXPECT_EQ(k.c->Busca(9), -1);
    EXPECT_FALSE(k.c->ComandaActivada(9));
  }
}

TEST(TConfigJoystick, DeveloperAxisFunctionsOnlyInDeveloperMode) {
  Vector<DString> ejes{12, 4}, botones{8, 4};
  TConfigJoystick::GetListaComandas(ejes);
  EXPECT_EQ(ejes.Numero(), 5);
  Set_Modo_Desarrollador(true);
  ejes.Vacia();
  TConfigJoystick::GetListaComandas(ejes);
  Set_Modo_Desarrollador(false);
  ASSERT_EQ(ejes.Numero(), 11);
  EXPECT_STREQ(ejes[10].c_str(), "Joy_Pan_altitide");
  TConfigJoystick::GetListaComandasBots(botones);
  EXPECT_EQ(botones.Numero(), 7);
}
