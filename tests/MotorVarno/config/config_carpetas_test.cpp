// The settings object's folders, path macros and life cycle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"

using varno_test::EntornoConfig;
using varno_test::WriteFile;

namespace {
// Built first in each test, before the TConfig, because Init and Crea_Carpetas work out their
// folders from the paths set here. The destructor clears the documents path, which is global and
// would otherwise point to a removed folder in the next test.
struct Entorno {
  EntornoConfig env;
  std::string docs;
  Entorno() {
    // As on the real system, the documents folder is already the program's own.
    docs = env.App("Documents/Varnoxis");
    TStringNomFitx::Set_this_Path_MyDocuments(docs.c_str());
  }
  ~Entorno() { TStringNomFitx::Set_this_Path_MyDocuments(""); }
};
// The application-data folder with its final "/".
std::string App(const Entorno&) {
  // The Entorno parameter is not used; it makes sure that a caller has set up the test folders
  // before asking for this one.
  std::string a = TStringNomFitx::Ret_Path_AppData().c_str();
  if (a.empty() || a.back() != '/') a += "/";
  return a;
}
}  // namespace

TEST(TConfigCarpetas, UnsetFoldersGetDefaultsThatExist) {
  Entorno e;
  // Each line is one kind of value: a leading "." counts as unset, Vuelos is a list with blanks
  // and an empty entry, Balizas names a folder that does not exist, and POIs has blanks and a tab
  // around it.
  WriteFile(e.env.App("gps.ini"),
            "[Directorios]\r\nMapas=.old\r\nVuelos= /a/tracks ; ; /b \r\nBalizas=" + e.env.App("nohay") +
                "\r\ndir_maps_inst2=D:\\inst\r\nPOIs=  /p \t\r\n");
  TConfig c;
  c.Init();
  // A second Init must change nothing: the lists below would show an entry added twice.
  c.Init();
  ASSERT_TRUE(c.Crea_Carpetas());
  DString docs, et;
  TStringNomFitx::GetMyDocsPath(docs, et);
  std::string mapas = e.docs + "/maps/";
  EXPECT_STREQ(docs.c_str(), e.docs.c_str());
  EXPECT_EQ(std::string(c.directorios.Mapas.c_str()), mapas);
  EXPECT_TRUE(EntornoConfig::Existe(mapas));
  EXPECT_EQ(std::string(c.directorios.Balizas.texto.c_str()), e.env.App("nohay"));  // set: unchanged
  EXPECT_EQ(std::string(c.directorios.Sky3D.c_str()), App(e) + "symbols/sky/");
  EXPECT_TRUE(EntornoConfig::Existe(App(e) + "symbols/sky/"));
  EXPECT_EQ(std::string(c.directorios.CacheWebMaps.c_str()), App(e) + "temp/cache/");
  EXPECT_STREQ(c.directorios.POIs.c_str(), "/p");
  // The map list: "Mapas", then the installer's drive.
  EXPECT_EQ(std::string(c.GetDirMapas(true).c_str()), mapas + ";D:/maps");
  // The installer's folder is emptied once it has been added to the map list, so a later start
  // does not add it again.
  EXPECT_STREQ(c.directorios.dir_maps_inst2.c_str(), "");
  // Lists read without blanks; writing drops the empty entries.
  EXPECT_STREQ(c.GetDirVuelos(false).c_str(), "/a/tracks");
  // Until now only the first entry was asked for, with false; the full list, with true, comes back
  // without its blanks and empty entry after this call.
  c.directorios.Vuelos.Guarda();
  EXPECT_STREQ(c.GetDirVuelos(true).c_str(), "/a/tracks;/b");
  EXPECT_STREQ(c.GetDirMovingMap(true).c_str(), (e.docs + "/tracks/").c_str());
}

TEST(TConfigCarpetas, FoldersSetToTheOlderDoubledFolderKeepWorking) {
  Entorno e;
  // The documents path already ends in Varnoxis, so this is the doubled folder. It exists and is
  // set by name, and must be kept as it is.
  const std::string doble = e.docs + "/Varnoxis/maps/";
  ASSERT_TRUE(Crea_Carpeta(doble.c_str()));
  WriteFile(e.env.App("gps.ini"), "[Directorios]\r\nMapas=" + doble + "\r\nMaps2=" + doble + "\r\n");
  TConfig c;
  c.Init();
  ASSERT_TRUE(c.Crea_Carpetas());
  EXPECT_EQ(std::string(c.directorios.Mapas.c_str()), doble);
  EXPECT_EQ(std::string(c.GetDirMapas(false).c_str()), doble);
  // The unset ones land directly under the documents folder.
  EXPECT_EQ(std::string(c.directorios.Recorded_Tracks3.c_str()), e.docs + "/tracks/");
  // Only folders named in the settings may use the doubled path; creating a default there would
  // split the user's files between two places.
  EXPECT_FALSE(EntornoConfig::Existe(e.docs + "/Varnoxis/tracks"));
}

TEST(TConfigCarpetas, InstallerMapFolderKeepsALinuxPathWhole) {
  struct Caso {
    const char *inst2, *anyadida;
  } casos[] = {{"E:\\x\\y", "E:/maps"}, {"/media/usb", "/media/usb/maps"}, {"/media/usb/", "/media/usb/maps"}};
  // From a Windows path only the drive is kept, so E:\x\y gives E:/maps. A Linux path has no drive
  // and keeps all its parts, with or without a final "/".
  for (const Caso& k : casos) {
    Entorno e;
    WriteFile(e.env.App("gps.ini"), std::string("[Directorios]\r\nMaps2=/m\r\ndir_maps_inst2=") + k.inst2 + "\r\n");
    TConfig c;
    c.Init();
    ASSERT_TRUE(c.Crea_Carpetas());
    EXPECT_EQ(std::string(c.GetDirMapas(true).c_str()), std::string("/m;") + k.anyadida) << k.inst2;
    EXPECT_STREQ(c.directorios.dir_maps_inst2.c_str(), "") << k.inst2;
  }
}

TEST(TConfigCarpetas, PathMacros) {
  Entorno e;
  TConfig c;
  c.Init();
  c.directorios.Maps2.texto = "/m/maps/;/n";
  // Assigning texto alone is not enough; Init splits it into its entries. The macro takes the
  // first one, so /n plays no part here.
  c.directorios.Maps2.Init(true);
  c.directorios.Vuelos.texto = "";
  c.directorios.Vuelos.Init(true);
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  // The macro is followed by "/" in the names, so the folder is put in without its own final "/";
  // otherwise the expected path would have two.
  if (!exe.empty() && exe.back() == '/') exe.pop_back();
  std::string app = App(e);
  app.pop_back();
  // A macro is replaced only at the start of a name, as the last case shows, and only if its
  // folder is set. Otherwise the text stays whole, so a caller can still meet a "$(" afterwards.
  struct Case {
    const char* de;
    std::string a;
  } cases[] = {
      {"$(VarnoxisMaps)/x.map", "/m/maps/x.map"},
      {"$(VarnoxisData)/gps.ini", app + "/gps.ini"},
      {"$(Varnoxis)/data/a", exe + "/data/a"},
      {"$(VarnoxisTracks)/t.trk", "$(VarnoxisTracks)/t.trk"},  // no folder: left as it is
      {"a/$(VarnoxisMaps)", "a/$(VarnoxisMaps)"},
  };
  for (const Case& k : cases) {
    DString n(k.de);
    c.Sustituye_MacrosVarnoxis(n);
    EXPECT_EQ(std::string(n.c_str()), k.a) << k.de;
  }
}

TEST(TConfigCarpetas, ResetReturnsDefaultsAndRecreatesFolders) {
  Entorno e;
  TConfig c;
  c.Init();
  c.directorios.Mapas = "/elsewhere";
  ASSERT_TRUE(c.SetByDefault(""));
  EXPECT_EQ(std::string(c.directorios.Mapas.c_str()), e.docs + "/maps/");
  // 17 is the length of "symbols/IconsPlay", so only the end of the path is compared. A shorter
  // path would make substr throw, which also fails the test.
  EXPECT_EQ(std::string(c.PathIconsPlay.c_str()).substr(std::string(c.PathIconsPlay.c_str()).size() - 17),
            "symbols/IconsPlay");
  EXPECT_FALSE(Crea_Carpeta(""));
  // Neither x nor x/y exists yet, so the missing parents must be created too.
  EXPECT_TRUE(Crea_Carpeta((e.env.App("x") + "/y/z").c_str()));
}

TEST(TConfigCarpetas, StartReadsTheDefaultColours) {
  Entorno e;
  // The colours are read as hexadecimal, so 12 means 0x12 and not twelve. An index past the last
  // one gives 0 instead of reading outside the list.
  WriteFile(e.env.App("gps.ini"), "[Colores]\r\nBasic__Colors=0000FF,FFFFFF,12\r\n");
  TConfig c;
  c.Init();
  EXPECT_EQ(TColoresIG::Numero_Predeterminados(), 3);
  EXPECT_EQ((uint32_t)TColoresIG::Predeterminado(0), 0x0000FFu);
  EXPECT_EQ((uint32_t)TColoresIG::Predeterminado(2), 0x12u);
  EXPECT_EQ((uint32_t)TColoresIG::Predeterminado(3), 0u);
  EXPECT_FALSE(c.ServidorTracking.strlen() == 0);
}

TEST(TConfigCarpetas, NamesFromScriptsMustLieUnderTheUsersFolders) {
  Entorno e;
  varno_test::TempDir mapas_fuera;  // a map folder of the settings, outside the program's own
  WriteFile(e.env.App("gps.ini"), "[Directorios]\r\nMaps2=" + mapas_fuera.path() + "\r\nVuelos=.\r\n");
  TConfig c;
  c.Init();
  ASSERT_TRUE(c.Crea_Carpetas());
  // These files exist, so a refusal below comes from where the file lies and not from its absence.
  WriteFile(e.env.Prog("fuera.png"), "x");
  WriteFile(mapas_fuera.file("m.png"), "x");
  // Both links have names under the documents folder but lead outside it, so comparing the start
  // of the path would accept them; the links must be followed first.
  ASSERT_EQ(::symlink(e.env.Prog("fuera.png").c_str(), (e.docs + "/enlace.png").c_str()), 0);
  ASSERT_EQ(::symlink(e.env.Prog("").c_str(), (e.docs + "/carpeta").c_str()), 0);
  // A file need not exist yet, but its folder must, because a folder can be resolved and a missing
  // one cannot. The documents folder is two levels below the application-data folder, so three
  // ".." climb out of both.
  struct Caso {
    std::string fichero;
    bool dentro;
  } casos[] = {
      {e.docs + "/nuevo.png", true},                 // still to be written
      {e.docs + "/maps/../maps/x.png", true},        // "." and ".." resolved
      {mapas_fuera.file("m.png"), true},              // a configured map folder
      {mapas_fuera.file("nuevo.imp"), true},
      {e.env.App("gps.ini"), true},                   // the application-data folder
      {e.env.Prog("fuera.png"), false},
      {e.docs + "/../../../prog/fuera.png", false},  // climbs out
      {e.docs + "/enlace.png", false},               // a link leading out
      {e.docs + "/carpeta/nuevo.png", false},        // a new file in a linked folder outside
      {e.docs + "/no_hay/nuevo.png", false},         // a folder that does not exist
      {"/etc/passwd", false},
      {"fuera.png", false},                          // relative: the working folder is no user folder
      {"", false},
  };
  for (const Caso& k : casos) {
    // New for each case, since a message left from a refusal would spoil the check that an
    // accepted name gives none.
    DString error;
    EXPECT_EQ(Ruta_Bajo_Carpetas_Usuario(c, k.fichero.c_str(), error), k.dentro) << k.fichero;
    EXPECT_EQ(error.strlen() > 0, !k.dentro) << k.fichero;
  }
}
