/*
 * Checks which picture and voice files the navigation codes and distances lead to, by comparing
 * names alone: the /prog paths are invented and no archive is opened. Each test first creates an
 * Ajustes_Navegacion, which fixes language, voice, day vision and folders, and puts the former
 * values back when it goes out of scope. Announcements are lists of files, which Voces turns into
 * one line of words so that order and pack are compared together. The last test also binds the
 * picture refresh into the shared route hooks and must unbind it afterwards.
 */
#include "MotorVarno/visor/simbolos_navegacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"

namespace {

// Settings the tests change, put back afterwards.
struct Ajustes_Navegacion {
  // These initialisers run before the constructor body, so they hold the values from before the
  // changes.
  int noche = Config.windows.Vision_Nocturna.Get();
  int idioma = Config.general.num_idioma.Get();
  int voz = Config.general.voice.Get();
  DString carpeta = Config.directorios.IconosBalizas_Tot_2.Get();
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  Ajustes_Navegacion() {
    Config.general.num_idioma = 1;  // Spanish
    Config.general.voice = 1;
    Config.windows.Vision_Nocturna = 0;
    Config.directorios.IconosBalizas_Tot_2 = "/prog/symbols";
    TStringNomFitx::Set_this_Path_Exe("/prog/varnoxis");
  }
  // Runs also when an ASSERT leaves the test early, so later tests find the settings as they were.
  ~Ajustes_Navegacion() {
    Config.windows.Vision_Nocturna = noche;
    Config.general.num_idioma = idioma;
    Config.general.voice = voz;
    Config.directorios.IconosBalizas_Tot_2 = carpeta.c_str();
    TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
  }
};

const std::string kPack = "/prog/symbols/sounds/store/es1.tar/";

// The voice names of the files, in order.
std::string Voces(const Vector<TStringNomFitx>& v) {
  // Strips the pack and ".mp3" from each name: the files after.mp3, 50.mp3 and meters.mp3 give
  // "after 50 meters". A file that breaks the pattern makes the result an explanation, which then
  // fails the caller's comparison.
  std::string s;
  for (int i = 0; i < v.Numero(); i++) {
    std::string f = v[i].c_str();
    if (f.compare(0, kPack.size(), kPack) != 0) return "outside the pack: " + f;
    f = f.substr(kPack.size());
    if (f.size() < 4 || f.substr(f.size() - 4) != ".mp3") return "not an mp3: " + f;
    s += (s.empty() ? "" : " ") + f.substr(0, f.size() - 4);
  }
  return s;
}

TEST(SimbolosNavegacion, CodesGiveTheirPictureAndVoice) {
  Ajustes_Navegacion ajustes;
  struct Caso {
    int code;
    const char* simbolo;  // "" none
    const char* voz;      // "" none
  };
  // Picture and voice are independent: 401 has only a picture, 600 only a voice, 513 neither.
  // Roundabout exits come in two ranges, where 505 and 512 are exits 1 and 8, and 553 is exit 3.
  const Caso casos[] = {
      {100, "strait", "straight"},        {203, "right_lane", "lnright"}, {304, "left_lane", "lnright"},
      {401, "start", ""},                 {402, "end", "arrive"},        {600, "", "then"},
      {505, "Roundpoint_1", "rbexit1"},   {512, "Roundpoint_8", "rbexit8"}, {553, "Roundpoint_3", "rbexit3"},
      {566, "Roundpoint_Uturn_L", ""},    {704, "follow_hw_right", "bearright"},
      {1700, "waypoint_default", "arrivalwpt"}, {2001, "Roundpoint2_L", ""}, {513, "", ""}, {0, "", ""},
  };
  for (const Caso& c : casos) {
    // The starting text shows that a code without a file leaves the argument untouched.
    TStringNomFitx f("sin cambio");
    bool hay = GetNavigateSymbol((TEnumSymbolsNav)c.code, f);
    EXPECT_EQ(hay, *c.simbolo != 0) << c.code;
    EXPECT_EQ(std::string(f.c_str()), hay ? "/prog/symbols/navigation.zip/" + std::string(c.simbolo) : "sin cambio")
        << c.code;
    TStringNomFitx v("sin cambio");
    hay = GetNavigateSound((TEnumSymbolsNav)c.code, v);
    EXPECT_EQ(hay, *c.voz != 0) << c.code;
    EXPECT_EQ(std::string(v.c_str()), hay ? kPack + c.voz + ".mp3" : "sin cambio") << c.code;
  }
}

TEST(SimbolosNavegacion, ManoeuvreAndDistanceAnnouncements) {
  Ajustes_Navegacion ajustes;
  struct Caso {
    int code, direccion;
    bool resultado;
    const char* voces;
  };
  // For a roundabout the direction goes between "rbcross" and the exit: 561 says turnleft, 563
  // straight, 566 takethe, and 0 adds nothing. For the plain turn 201 the direction is ignored.
  const Caso casos[] = {
      {553, 561, true, "rbcross turnleft rbexit3"}, {507, 0, true, "rbcross rbexit3"},
      {551, 566, true, "rbcross takethe rbexit1"},  {505, 563, true, "rbcross straight rbexit1"},
      {201, 561, true, "turnright"},                {401, 0, false, ""},
  };
  for (const Caso& c : casos) {
    Vector<TStringNomFitx> v;
    EXPECT_EQ(GetNavigateSounds((TEnumSymbolsNav)c.code, v, (TEnumSymbolsNav)c.direccion), c.resultado) << c.code;
    EXPECT_EQ(Voces(v), c.voces) << c.code;
  }
  struct Distancia {
    float metros;
    const char* voces;
  };
  // The values sit near the edges of the bands: 65 still says 50 metres while 70 says 80, and 950
  // still says 800 while 1200 says 1Km.
  const Distancia distancias[] = {
      {40, "after 50 meters"},   {65, "after 50 meters"},   {70, "after 80 meters"}, {99, "after 100 meters"},
      {450, "after 400 meters"}, {950, "after 800 meters"}, {1200, "after 1Km"},     {1500, "after 1Km"},
      {2000, "after 3Km"},
  };
  for (const Distancia& d : distancias) {
    Vector<TStringNomFitx> v;
    EXPECT_TRUE(GetDistanceSounds(d.metros, v));
    EXPECT_EQ(Voces(v), d.voces) << d.metros;
  }
  // The pack follows the language and voice settings.
  Config.general.num_idioma = 0;
  // Language 0 gives the "en" prefix and the voice number follows it, hence en2.tar.
  Config.general.voice = 2;
  TStringNomFitx f;
  Set_Voice_Sound_Path("300", f);
  EXPECT_STREQ(f.c_str(), "/prog/symbols/sounds/store/en2.tar/300.mp3");
}

TEST(SimbolosNavegacion, NightVisionAndRoundaboutEntries) {
  Ajustes_Navegacion ajustes;
  Config.windows.Vision_Nocturna = 1;
  TStringNomFitx f;
  ASSERT_TRUE(GetNavigateSymbol((TEnumSymbolsNav)201, f));
  EXPECT_STREQ(f.c_str(), "/prog/symbols/navigation_night.zip/right");

  TStringNomFitx dia("/a/navigation.zip/left");
  // The name is changed in place, and only its archive part; the folder and the picture stay.
  RefreshNavigateSymbol(dia);
  EXPECT_STREQ(dia.c_str(), "/a/navigation_night.zip/left");
  RefreshNavigateSymbol(dia);  // already night: unchanged
  EXPECT_STREQ(dia.c_str(), "/a/navigation_night.zip/left");
  Config.windows.Vision_Nocturna = 0;
  RefreshNavigateSymbol(dia);
  EXPECT_STREQ(dia.c_str(), "/a/navigation.zip/left");
  TStringNomFitx mayusculas("/a/NAVIGATION_NIGHT.zip/left");  // exact case only
  RefreshNavigateSymbol(mayusculas);
  EXPECT_STREQ(mayusculas.c_str(), "/a/NAVIGATION_NIGHT.zip/left");

  // The route list refreshes its turn pictures through the same rule once bound.
  Enlaza_Simbolos_Navegacion();
  DString s("/a/navigation_night.zip/end");
  // The hook returns true only when it changed the name, so the second call on the same text
  // returns false.
  EXPECT_TRUE(Enlaces_Rutas().refresca_simbolo_navegacion(s));
  EXPECT_STREQ(s.c_str(), "/a/navigation.zip/end");
  EXPECT_FALSE(Enlaces_Rutas().refresca_simbolo_navegacion(s));
  // The hooks outlive this test, so the binding is removed here.
  Enlaces_Rutas().refresca_simbolo_navegacion = nullptr;

  struct Caso {
    int code;
    bool flag, entra;
  };
  // 507 counts as an entry only with the flag off, while 553 counts even with it on. 504, 513 and
  // 559 lie just outside the two exit ranges.
  const Caso casos[] = {{507, true, false}, {507, false, true}, {553, true, true}, {558, false, true},
                        {559, false, false}, {504, false, false}, {513, false, false}};
  for (const Caso& c : casos) EXPECT_EQ(EsSimboloEntraRotonda((TEnumSymbolsNav)c.code, c.flag), c.entra) << c.code;
}

}  // namespace
