#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/config/configuracion.h"

using varno_test::EntornoConfig;
using varno_test::WriteFile;

namespace {

struct TPerfiles : TConfiguracion {
  TPerfiles() : TConfiguracion("gps.ini", 0) {
    Set_Usa_Perfiles(&usa);
    Init();
  }
  TintConfig usa{"General", "UseProfiles", this, 1};
  TintConfig modo{"TiempoReal", "XX_OffRoadOnRoadMode", this, 0};
  TintConfigRtngMode vehiculo{modo, "TiempoReal", "Vehicle_Type", this, "2,2,2,2,2,2,2,2"};
  TintConfigRtng entero{vehiculo, modo, "P", "Entero", this, "2000"};
  TintConfigRtng solo{vehiculo, modo, "P", "Solo", this, "1,1,1,1,0,0,0,0", true};
  TfloatConfigRtng real{vehiculo, modo, "P", "Real", this, "0.83,4.16,22.22,5.55,0.83,4.16,22.22,5.55"};
  TstringConfigRtng texto{vehiculo, modo, "P", "Texto", this, "a|b"};

  // Puts the profile in force at a slot: road mode and its vehicle type.
  void Perfil(int road, int vehicle) {
    modo = road;
    vehiculo = vehicle;
  }
  std::string Guardado(const char* key) {
    DString out;
    GetPrivateProfileString2(out, "P", key);
    return out.c_str();
  }
};

}  // namespace

TEST(ConfigPerfiles, SlotOfTheProfileInForce) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[P]\r\nEntero=1,1,1,1,5,6,7,9,\r\nSolo=1,1,1,1,5,6,7,9,\r\n");
  TPerfiles p;
  struct Case {
    int usa, road, vehicle;
    int entero, solo;
  } cases[] = {
      {1, 1, 2, 7, 5},  // slot 6, road mode only: slot 4
      {1, 0, 3, 1, 1},  // slot 3 / slot 0
      {1, 1, 3, 9, 5},  // slot 7
      {0, 0, 0, 7, 7},  // profiles off: slot 6 for every setting
      {1, 5, 9, 9, 5},  // out of range: clamped to the nearest slot
  };
  for (const Case& c : cases) {
    p.usa = 1;
    p.Perfil(c.road, c.vehicle);
    p.usa = c.usa;
    EXPECT_EQ(p.entero.GetValor(), c.entero) << c.usa << c.road << c.vehicle;
    EXPECT_EQ(p.solo.GetValor(), c.solo) << c.usa << c.road << c.vehicle;
  }
  p.usa = 1;
  EXPECT_EQ(p.entero.GetValor(1, 1), 6);
  EXPECT_EQ(p.entero.GetValor(0), 1);
}

TEST(ConfigPerfiles, VehicleTypeWithProfilesOff) {
  EntornoConfig env;
  TPerfiles p;
  p.usa = 0;
  p.modo = 1;
  p.vehiculo = 0;
  DString out;
  p.GetPrivateProfileString2(out, "TiempoReal", "Vehicle_Type");
  EXPECT_EQ(std::string(out.c_str()), "2,2,2,2,2,2,0,2,");
  EXPECT_EQ(p.vehiculo.GetValor(), 0);
  EXPECT_EQ(p.vehiculo.GetValor(0), 0);  // with profiles off every road mode is slot 6
}

TEST(ConfigPerfiles, WritingOneProfileKeepsTheOthersExactly) {
  EntornoConfig env;
  TPerfiles p;
  p.Perfil(0, 1);
  EXPECT_EQ(p.entero.GetValor(), 2000);
  EXPECT_FLOAT_EQ(p.real.GetValor(), 4.16f);

  p.Perfil(1, 1);
  p.entero = 1500;
  EXPECT_EQ(p.Guardado("Entero"), "2000,2000,2000,2000,2000,1500,2000,2000,");

  p.Perfil(1, 2);
  p.real = 3.3f;
  // The seven values not written keep their digits: no rounding to one decimal.
  EXPECT_EQ(p.Guardado("Real"), "0.83,4.16,22.22,5.55,0.83,4.16,3.3,5.55,");
  p.real = 0.123456f;
  EXPECT_EQ(p.Guardado("Real"), "0.83,4.16,22.22,5.55,0.83,4.16,0.123456,5.55,");
  EXPECT_FLOAT_EQ(p.real.GetValor(0, 1), 4.16f);

  // Writing the value held writes nothing.
  p.GetIni()->Flush();
  p.entero = p.entero.GetValor();
  EXPECT_FALSE(p.GetIni()->Modificado());
}

TEST(ConfigPerfiles, TextProfiles) {
  EntornoConfig env;
  TPerfiles p;
  const char* t = nullptr;
  for (int slot = 2; slot < 8; slot++) {
    p.texto.GetValor(t, slot / 4, slot % 4);
    EXPECT_STREQ(t, "a") << slot;
  }
  p.texto.GetValor(t, 0, 1);
  EXPECT_STREQ(t, "b");

  // An empty text keeps its place: the other profiles do not move.
  p.Perfil(1, 1);
  p.texto = "";
  p.Perfil(1, 3);
  p.texto = "x|y";  // the separator cannot enter a value
  EXPECT_EQ(p.Guardado("Texto"), "a|b|a|a|a||a|x y|");
  p.Flush();
  TPerfiles q;
  q.texto.GetValor(t, 1, 1);
  EXPECT_STREQ(t, "");
  q.texto.GetValor(t, 1, 2);
  EXPECT_STREQ(t, "a");

  // Copying a profile setting copies all eight profiles.
  TstringConfigRtng otro{q.vehiculo, q.modo, "P", "Otro", &q, "z"};
  otro = q.texto;
  otro.GetValor(t, 1, 3);
  EXPECT_STREQ(t, "x y");
  otro.GetValor(t, 0, 1);
  EXPECT_STREQ(t, "b");
}

TEST(ConfigPerfiles, EmptyTextParsesAgainAndResetRewritesTheDefault) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[P]\r\nEntero=\r\nTexto=\r\n");
  TPerfiles p;
  EXPECT_EQ(p.entero.GetValor(), 0);
  EXPECT_STREQ(p.texto.Get().c_str(), "");
  p.entero.Inner() = "4,";
  EXPECT_EQ(p.entero.GetValor(), 4);  // parsed again at the next access

  p.entero.ResetValor();
  EXPECT_EQ(p.Guardado("Entero"), "2000");
  EXPECT_EQ(p.entero.GetValor(), 2000);
}

TEST(ConfigPerfiles, BySectionAndKeyReachesTheProfile) {
  EntornoConfig env;
  TPerfiles p;
  p.Perfil(0, 3);
  EXPECT_TRUE(p.SetValorStr("P", "Entero", "77"));
  EXPECT_EQ(p.Guardado("Entero"), "2000,2000,2000,77,2000,2000,2000,2000,");
  DString out;
  EXPECT_TRUE(p.GetValorStr("P", "Entero", out));
  EXPECT_STREQ(out.c_str(), "77");
  EXPECT_TRUE(p.GetValorStr("P", "Texto", out));
  EXPECT_STREQ(out.c_str(), "a");
  EXPECT_TRUE(p.SetValorDefault("P", "Entero"));
  EXPECT_EQ(p.entero.GetValor(), 2000);
}

TEST(ConfigPerfiles, ConcurrentProfileReadsAndWrites) {
  EntornoConfig env;
  TPerfiles p;
  std::vector<std::thread> hilos;
  for (int t = 0; t < 8; t++) {
    hilos.emplace_back([&p, t] {
      for (int i = 0; i < 100; i++) {
        (void)p.entero.GetValor();
        p.entero = i;
        (void)p.real.GetValor();
        p.real = (float)t;
        DString s = p.texto.Get();
        p.texto = (t % 2) ? "odd" : "even";
        if (t == 0) p.vehiculo = i % 4;
      }
    });
  }
  for (auto& h : hilos) h.join();
  // Whatever the interleaving, the stored text holds eight values.
  std::string g = p.Guardado("Entero");
  int comas = 0;
  for (char c : g) comas += c == ',';
  EXPECT_EQ(comas, 8) << g;
}
