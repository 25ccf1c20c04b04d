/*
 * Checks which folders Inicializa_Carpetas_Programa chooses from the environment and with what
 * permissions it creates them. Each test first sets environment variables inside the fixture's
 * temporary home, then runs the start-up call and reads the result through TStringNomFitx and the
 * file system. The chosen folders are process-wide, so the fixture forgets them after each test.
 */
#include "ModulosComunes/sistema/carpetas_programa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "pda/Linux/EntornoCarpetas.h"

namespace {

std::string S(const CDString& s) { return s.c_str(); }
int Modo(const std::string& path) { return varno_test::ModoCarpeta(path); }
using varno_test::CarpetaExe;

// The platform's folder environment, with the program folders forgotten afterwards.
class CarpetasArranque : public varno_test::EntornoCarpetas {
 protected:
  void TearDown() override {
    EntornoCarpetas::TearDown();
    TStringNomFitx::DeleteGlobals();
  }
};

TEST_F(CarpetasArranque, StartUpSetsAndCreatesTheFolders) {
  // PATH goes back to the value kept in guardadas_ before start-up runs.
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  std::string datos = tmp_.path() + "/datos";
  // Given with a final slash; Ret_Path_Exe is expected to return it without one.
  setenv("VARNOXIS_DATA_DIR", (datos + "/").c_str(), 1);

  Inicializa_Carpetas_Programa();

  EXPECT_EQ(S(TStringNomFitx::Ret_Path_Exe()), datos);
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_AppData()), home_ + "/.local/share/Varnoxis");
  DString docs, label;
  ASSERT_TRUE(TStringNomFitx::GetMyDocsPath(docs, label));
  EXPECT_EQ(S(docs), home_ + "/Documents/Varnoxis");

  // Per-user folders and the parents made for them are the owner's only.
  for (const char* sub : {"/.local", "/.local/share", "/.local/share/Varnoxis", "/Documents",
                          "/Documents/Varnoxis", "/.cache", "/.cache/Varnoxis"})
    EXPECT_EQ(Modo(home_ + sub), 0700) << sub;

  // Expanding the macro replaces only the leading name, so "/x" stays behind the executable's
  // folder.
  TStringNomFitx macro("$(VarnoxisApp)/x");
  macro.DescodificaNomFitx();
  EXPECT_EQ(S(macro), CarpetaExe() + "/x") << "the main-application folder holds the executable";
}

TEST_F(CarpetasArranque, StartUpWithXdgFoldersAndDefaultDataFolder) {
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  std::string data = tmp_.path() + "/xdg/data";
  std::string cache = tmp_.path() + "/xdg/cache";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);

  Inicializa_Carpetas_Programa();

  // With no data folder named in this test, the default is "data" beside the executable.
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_Exe()), CarpetaExe() + "/data");
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_AppData()), data + "/Varnoxis");
  EXPECT_EQ(Modo(data + "/Varnoxis"), 0700);
  EXPECT_EQ(Modo(cache + "/Varnoxis"), 0700);
  // Modo gives -1 here because the folder does not exist.
  EXPECT_EQ(Modo(home_ + "/.local"), -1) << "nothing made in the default places";
}

}  // namespace
