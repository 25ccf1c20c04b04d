#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/internet/Internet_QRB.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::WriteFile;

TEST(TConfig, DeclaredSettingsAnswerTheirDefaultsBeforeAnyFile) {
  // The global object exists from the static initialisers on; nothing is read yet.
  EXPECT_FALSE(Config.Inicializado());
  EXPECT_EQ(Config.CodepageTexto, 65001);
  struct Case {
    const char *sec, *key, *value;
  } cases[] = {
      {"General", "UseProfiles", "1"},
      {"General", "ActivatedLanguages", "111111111111111111111"},
      {"TiempoReal", "Vehicle_Type", "2"},
      {"TiempoReal", "UseStaticNavigation_p", "-1"},
      {"3D", "Shading", "1"},
      {"Tracks", "Default_IGC_Name", "xYYY"},
      {"Tracks", "Filtro_Categoria_Idioma", "-2"},
      {"TiempoReal", "TimeZoneAutoSummer", "1"},
      {"Directorios", "Vuelos", "."},
      {"Colores", "Hypsometric_Colors", "default.hipcolrs"},
  };
  for (const Case& c : cases) {
    DString out;
    EXPECT_TRUE(Config.GetValorStr(c.sec, c.key, out)) << c.key;
    EXPECT_STREQ(out.c_str(), c.value) << c.key;
  }
  EXPECT_STREQ(Config.files.Recent_Datums[0].c_str(), "WGS 84");
  EXPECT_EQ(Config.files.Recent_Maps.Letra(), 'M');
}

TEST(TConfig, ProfilesFollowTheProgramsDecidingSettings) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[3D]\r\nShading=1,1,1,1,0,0,0,0,\r\n");
  TConfig c;
  c.Init();
  c.Init();  // a second call does nothing
  EXPECT_TRUE(c.Inicializado());
  EXPECT_EQ(c.vista3d.Shading.GetValor(), 1);
  c.SetValorStr("TiempoReal", "XX_OffRoadOnRoadMode", "1");
  EXPECT_EQ(c.vista3d.Shading.GetValor(), 0);
  c.general.UseProfiles = 0;
  EXPECT_EQ(c.vista3d.Shading.GetValor(), 0);  // slot 6
  c.general.UseProfiles = 1;
  c.tiempo_real.XX_OffRoadOnRoadMode = 0;
  c.tiempo_real.Vehicle_Type = 1;
  c.tiempo_real.Usar_Anillo_Variable2 = 3;
  DString out;
  c.GetPrivateProfileString2(out, "TiempoReal", "Usar_Anillo_Variable2");
  EXPECT_STREQ(out.c_str(), "0,3,0,0,0,0,0,0,");
  // A setting by road mode only ignores the vehicle type.
  c.tiempo_real.UseStaticNavigation_p = 3;
  c.GetPrivateProfileString2(out, "TiempoReal", "UseStaticNavigation_p");
  EXPECT_STREQ(out.c_str(), "3,-1,-1,-1,-1,-1,-1,-1,");
}

TEST(TConfig, PasswordsNeverReachTheFilesInClear) {
  EntornoConfig env;
  const std::string secreto = "correct-horse-battery";
  {
    TConfig c;
    c.Init();
    c.files.Recent_Tracks.Nuevo_Archivo("/t.trk");
    ASSERT_TRUE(c.Flush());
    c.internet.Proxy_Password = secreto.c_str();
    c.general.DropBoxPass = (secreto + "2").c_str();
    ASSERT_TRUE(c.Flush());
    c.general.Advanced_Level = 2;
    ASSERT_TRUE(c.Flush());  // the previous file, with the passwords, becomes ".BAK"
    DString porNombre;
    c.GetValorStr("Internet", "Proxy_Password", porNombre);
    EXPECT_EQ(std::string(porNombre.c_str()).find(secreto), std::string::npos);
    EXPECT_EQ(c.internet.Proxy_Password.cc_str(), secreto);
  }
  const char* ficheros[] = {"gps.ini", "gps.ini.BAK"};
  for (const char* f : ficheros) {
    std::string s = ReadFile(env.App(f));
    EXPECT_NE(s.find("Proxy_Password="), std::string::npos) << f;
    EXPECT_EQ(s.find("correct-horse"), std::string::npos) << f;
    EXPECT_EQ(EntornoConfig::Modo(env.App(f)), 0600) << f;
  }
  EXPECT_EQ(EntornoConfig::Modo(env.App("gps.key")), 0600);

  TConfig d;
  d.Init();
  EXPECT_EQ(d.internet.Proxy_Password.cc_str(), secreto);
  EXPECT_EQ(d.general.DropBoxPass.cc_str(), secreto + "2");
  EXPECT_STREQ(d.gprs.GPRS_User_Password.cc_str(), "");
}

TEST(TConfig, ClearRecentsEmptiesEveryList) {
  EntornoConfig env;
  TConfig c;
  c.Init();
  c.files.Recent_Datums.Nuevo_Archivo("ED50");
  c.files.RecentFiles.Nuevo_Archivo("/x/a.trk");
  c.files.Favorites_Files.Nuevo_Archivo("/x/b.wpt");
  c.ClearRecents();
  TConfigRecent* listas[] = {&c.files.Recent_Datums, &c.files.RecentFiles.recent, &c.files.Favorites_Files,
                             &c.files.Recent_Cities};
  for (TConfigRecent* l : listas)
    for (int i = 0; i < 10; i++) EXPECT_FALSE(l->ItemVisible(i));
  DString out;
  c.GetPrivateProfileString2(out, "Files", "Recent_Datums");
  EXPECT_STREQ(out.c_str(), ",,,,,,,,,");
}

TEST(TConfig, StartSetsTheTextDownloadLimit) {
  EntornoConfig env;
  struct Case {
    const char* ini;
    int64_t limite;
  } cases[] = {{"", TInternetQRB::MaxTextoDefecto}, {"[Internet]\r\nMax_Text_Download_MB=3\r\n", 3 << 20}};
  for (const Case& c : cases) {
    WriteFile(env.App("gps.ini"), c.ini);
    TInternetQRB::SetMaxTexto(1);
    TConfig cfg;
    cfg.Init();
    EXPECT_EQ(TInternetQRB::GetMaxTexto(), c.limite) << c.ini;
  }
  TInternetQRB::SetMaxTexto(TInternetQRB::MaxTextoDefecto);
}
