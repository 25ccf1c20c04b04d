// Joystick configurations: defaults, settings sections and the function lists.
#include "MotorVarno/movingmap/config_joystick.h"

#include <gtest/gtest.h>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/modo_desarrollador.h"

// Checks how joystick axes and buttons are mapped to numbered functions, and how that mapping is
// read, edited and stored. Four global configurations, each with its own settings section, start
// from the same built-in assignments; raw axis values and button masks then pass through such a
// mapping into a TDataJoystick. Editing goes through field codes that are letters. The
// configurations and the developer switch are global, so tests that change them put them back.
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
  // Emptied so that the second count holds only the second call's entries.
  ejes.Vacia();
  TConfigJoystick::GetListaComandas(ejes);
  // Switched off before the ASSERT, which would leave the test on failure with the mode still on
  // for later ones.
  Set_Modo_Desarrollador(false);
  ASSERT_EQ(ejes.Numero(), 11);
  EXPECT_STREQ(ejes[10].c_str(), "Joy_Pan_altitide");
  TConfigJoystick::GetListaComandasBots(botones);
  EXPECT_EQ(botones.Numero(), 7);
}

TEST(TConfigJoystick, AxisValuesAndButtonEdgesByFunction) {
  TConfigJoystick c(2);
  c.Ejes[2] = 9;  // axis 3 zooms
  const double ejes[6] = {0.1, -0.2, 0.3, 0.4, 0.5, 0.6};
  TDataJoystick d;
  // Values are multiplied by the factor 2.0, so the third axis gives 0.3 x 2 = 0.6 of zoom.
  c.TransfData(ejes, 6, 2.0, d);
  EXPECT_DOUBLE_EQ(d.zoom, 0.6);
  EXPECT_DOUBLE_EQ(d.giro, 0.2);          // axis 1 turns
  EXPECT_DOUBLE_EQ(d.inclinacion, -0.4);  // axis 2 tilts
  for (double v : {d.pan_x, d.pan_y, d.altitud}) EXPECT_EQ(v, 0) << "no axis has the function";
  // Only two axes are announced here, so the third, which has the function, counts as absent and
  // yields 0.
  EXPECT_EQ(c.Get(9, ejes, 2), 0) << "the zoom axis was not read";
  // Buttons 1 to 3 have functions 5, 3 and 6: held, pressed since the last read, released.
  c.TransfDataB(0b011, 0b110, 4, d);
  EXPECT_TRUE(d.pulsado[5] && d.pulsado[3] && !d.pulsado[6]);
  EXPECT_TRUE(d.pulsado_ahora[5] && !d.pulsado_ahora[3]);
  EXPECT_TRUE(d.soltado_ahora[6] && !d.soltado_ahora[5]);
  c.Botones[0] = 99;  // out of range from the settings: ignored
  c.TransfDataB(0b001, 0, 1, d);
  // The same d is used again, so this also shows that the flags of the previous call are cleared.
  for (int f = 0; f < TDataJoystick::NumFunciones; f++) EXPECT_FALSE(d.pulsado[f] || d.pulsado_ahora[f]) << f;
}

TEST(TConfigJoystick, WithoutAJoystickOnlyTheNoteShowsAndActivatedWritesAll) {
  varno_test::EntornoConfig entorno;
  Config.Init();
  for (int codigo = 'P'; codigo <= 'Z'; codigo++) {
    EXPECT_FALSE(EsVisible_Raro_Joystick(codigo, 3)) << (char)codigo;
    EXPECT_FALSE(Campo_Global_Editable_Raro_Joystick(codigo, 3)) << (char)codigo;
  }
  EXPECT_TRUE(EsVisible_Raro_Joystick('[', 3));
  TConfigJoystick& c = ConfigJoystickView2D;
  // A copy of the global configuration, put back in the last line.
  const TConfigJoystick antes = c;
  TValCampo v;
  v.numero = 9;
  // Codes count from 'P' for the first axis, so 'R' is the third, index 2.
  ASSERT_TRUE(Modifica_Campo_Global_Raro_Joystick('R', v, 3));
  EXPECT_EQ(c.Ejes[2], 9);
  DString t;
  EXPECT_FALSE(Config.GetPrivateProfileString2(t, "Joystick3", "Axis3")) << "an axis alone is not written";
  v.numero = 0;
  // 'Z' is the activated switch. Changing it writes the whole section, including the axis changed
  // earlier only in memory.
  ASSERT_TRUE(Modifica_Campo_Global_Raro_Joystick('Z', v, 3));
  ASSERT_TRUE(Config.GetPrivateProfileString2(t, "Joystick3", "Axis3"));
  EXPECT_STREQ(t.c_str(), "9");
  ASSERT_TRUE(Config.GetPrivateProfileString2(t, "Joystick3", "Button2"));
  EXPECT_STREQ(t.c_str(), "3");
  ASSERT_TRUE(Config.GetPrivateProfileString2(t, "Joystick3", "Activated"));
  EXPECT_STREQ(t.c_str(), "0");
  ASSERT_TRUE(Retorna_Val_Campo_Global0_Raro_Joystick('R', v, 3));
  EXPECT_EQ(v.numero, 9);
  c = antes;
}
