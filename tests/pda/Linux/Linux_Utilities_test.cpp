#include "pda/Linux/Linux_Utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <pwd.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "tests/support/TestSupport.h"

namespace {

std::string S(const CDString& s) { return s.c_str(); }

int Modo(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  return st.st_mode & 07777;
}

std::string CarpetaExe() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  buf[n > 0 ? n : 0] = 0;
  std::string s(buf);
  return s.substr(0, s.rfind('/'));
}

// Each test gets its own home and a clean set of the variables the folder search reads;
// the environment and the program folders are put back afterwards.
class CarpetasLinux : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* x = std::getenv(v);
      if (x) guardadas_[v] = x;
      unsetenv(v);
    }
    home_ = tmp_.path() + "/home";
    mkdir(home_.c_str(), 0755);
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : kVariables) unsetenv(v);
    for (auto& [k, v] : guardadas_) setenv(k.c_str(), v.c_str(), 1);
    TStringNomFitx::DeleteGlobals();
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME",
                                               "VARNOXIS_DATA_DIR", "PATH"};
  varno_test::TempDir tmp_;
  std::string home_;
  std::map<std::string, std::string> guardadas_;
};

TEST_F(CarpetasLinux, XdgVariablesAndHomeDefaults) {
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  DString p;
  Mac_GetPathAppData(p);
  EXPECT_EQ(S(p), home_ + "/.local/share");
  Mac_GetPathCache(p);
  EXPECT_EQ(S(p), home_ + "/.cache");
  Mac_GetPathDocs(p);
  EXPECT_EQ(S(p), home_ + "/Documents");

  setenv("XDG_DATA_HOME", "/srv/data/", 1);
  setenv("XDG_CACHE_HOME", "/srv/cache", 1);
  Mac_GetPathAppData(p);
  EXPECT_EQ(S(p), "/srv/data");
  Mac_GetPathCache(p);
  EXPECT_EQ(S(p), "/srv/cache");

  // Relative values are not valid base folders.
  setenv("XDG_DATA_HOME", "rel/data", 1);
  Mac_GetPathAppData(p);
  EXPECT_EQ(S(p), home_ + "/.local/share");
}

TEST_F(CarpetasLinux, EmptyHomeFallsBackToThePasswordEntry) {
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  setenv("HOME", "", 1);
  struct passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  std::string home = pw->pw_dir;
  while (home.size() > 1 && home.back() == '/') home.pop_back();

  DString p;
  Linux_GetPathHome(p);
  EXPECT_EQ(S(p), home);
  Mac_GetPathAppData(p);
  EXPECT_EQ(S(p), home + "/.local/share");
  Mac_GetPathCache(p);
  EXPECT_EQ(S(p), home + "/.cache");
  Mac_GetPathDocs(p);
  EXPECT_EQ(S(p).rfind(home + "/", 0), 0u) << S(p);
}

TEST_F(CarpetasLinux, DocumentsFolderFromUserDirs) {
  VARNO_REQUIRE_TOOL("xdg-user-dir");
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  std::string config = tmp_.path() + "/config";
  mkdir(config.c_str(), 0700);
  varno_test::WriteFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  DString p;
  Mac_GetPathDocs(p);
  EXPECT_EQ(S(p), home_ + "/Mis documentos");

  // Without the tool the usual folder is taken.
  setenv("PATH", "/nonexistent", 1);
  Mac_GetPathDocs(p);
  EXPECT_EQ(S(p), home_ + "/Documents");
}

TEST_F(CarpetasLinux, StartUpSetsAndCreatesTheFolders) {
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  std::string datos = tmp_.path() + "/datos";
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

  TStringNomFitx macro("$(VarnoxisApp)/x");
  macro.DescodificaNomFitx();
  EXPECT_EQ(S(macro), CarpetaExe() + "/x") << "the main-application folder holds the executable";
}

TEST_F(CarpetasLinux, StartUpWithXdgFoldersAndDefaultDataFolder) {
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  std::string data = tmp_.path() + "/xdg/data";
  std::string cache = tmp_.path() + "/xdg/cache";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);

  Inicializa_Carpetas_Programa();

  EXPECT_EQ(S(TStringNomFitx::Ret_Path_Exe()), CarpetaExe() + "/data");
  EXPECT_EQ(S(TStringNomFitx::Ret_Path_AppData()), data + "/Varnoxis");
  EXPECT_EQ(Modo(data + "/Varnoxis"), 0700);
  EXPECT_EQ(Modo(cache + "/Varnoxis"), 0700);
  EXPECT_EQ(Modo(home_ + "/.local"), -1) << "nothing made in the default places";
}

TEST_F(CarpetasLinux, CreatingFolders) {
  std::string d = tmp_.path();
  VerificaCreaCarpeta((d + "/missing/child").c_str());
  EXPECT_EQ(Modo(d + "/missing"), -1) << "parents are not made";

  VerificaCreaCarpeta((d + "/one").c_str());
  EXPECT_EQ(Modo(d + "/one"), 0700);

  varno_test::WriteFile(d + "/file", "x");
  VerificaCreaCarpeta((d + "/file").c_str());
  EXPECT_EQ(varno_test::ReadFile(d + "/file"), "x");

  EXPECT_TRUE(Linux_CreaCarpetas((d + "/p/q//r/").c_str()));
  EXPECT_EQ(Modo(d + "/p/q/r"), 0700);
  EXPECT_FALSE(Linux_CreaCarpetas((d + "/file/sub").c_str()));
}

TEST_F(CarpetasLinux, DataFolderOverride) {
  DString p;
  setenv("VARNOXIS_DATA_DIR", "/opt/vx/data//", 1);
  Linux_GetPathDatos(p);
  EXPECT_EQ(S(p), "/opt/vx/data");
  setenv("VARNOXIS_DATA_DIR", "rel", 1);
  Linux_GetPathDatos(p);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(S(p), std::string(cwd) + "/rel");
  unsetenv("VARNOXIS_DATA_DIR");
  Linux_GetPathDatos(p);
  EXPECT_EQ(S(p), CarpetaExe() + "/data");
  Mac_GetPathExe(p);
  EXPECT_EQ(S(TStringNomFitx(S(p).c_str()).npath()), CarpetaExe());
}

TEST(VolumenesLinux, ListsEntriesOfEachMediaFolder) {
  varno_test::TempDir tmp;
  std::string media = tmp.path() + "/media";
  std::string run = tmp.path() + "/run";
  mkdir(media.c_str(), 0700);
  mkdir(run.c_str(), 0700);
  mkdir((media + "/A").c_str(), 0700);
  mkdir((media + "/B").c_str(), 0700);
  mkdir((run + "/USB STICK").c_str(), 0700);
  std::string none = tmp.path() + "/none";
  const char* carpetas[] = {media.c_str(), none.c_str(), run.c_str(), nullptr};

  Vector<DString> list;
  list.Anyade(DString("old"));
  DString text("old");
  Linux_ListaVolumenes(carpetas, list, text);

  ASSERT_EQ(list.Numero(), 3);
  std::set<std::string> primeros = {S(list[0]), S(list[1])};
  EXPECT_EQ(primeros, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(S(list[2]), "USB STICK");
  EXPECT_EQ(S(text), S(list[0]) + "," + S(list[1]) + ",USB STICK");

  const char* vacias[] = {none.c_str(), nullptr};
  Linux_ListaVolumenes(vacias, list, text);
  EXPECT_EQ(list.Numero(), 0);
  EXPECT_EQ(S(text), "");
}

// A stand-in opener on PATH records the arguments it gets; a name full of shell syntax
// proves that no shell sits in between.
TEST(RevelaLinux, OpensTheFolderWithoutAShell) {
  varno_test::TempDir tmp;
  std::string bin = tmp.path() + "/bin";
  mkdir(bin.c_str(), 0700);
  std::string salida = tmp.path() + "/args";
  varno_test::WriteFile(bin + "/xdg-open",
                        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + salida + ".tmp\"\nmv \"" +
                            salida + ".tmp\" \"" + salida + "\"\n");
  chmod((bin + "/xdg-open").c_str(), 0700);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);

  std::string carpeta = tmp.path() + "/odd $(touch pwned); `x` 'q'";
  mkdir(carpeta.c_str(), 0700);
  varno_test::WriteFile(carpeta + "/f.txt", "x");

  struct Case {
    std::string reveal;
    std::string opened;
  };
  const Case cases[] = {
      {carpeta + "/f.txt", carpeta},
      {carpeta, carpeta},
      {"-rf", "."},
      {"-dir/x", "./-dir"},
  };
  for (const Case& c : cases) {
    unlink(salida.c_str());
    Mac_RevealInFinder(c.reveal.c_str());
    for (int i = 0; i < 1000 && access(salida.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(varno_test::ReadFile(salida), c.opened + "\n") << c.reveal;
  }
  EXPECT_NE(access((tmp.path() + "/pwned").c_str(), F_OK), 0);
  EXPECT_NE(access("pwned", F_OK), 0);
  setenv("PATH", path.c_str(), 1);
}

TEST(PlataformaLinux, FixedAnswers) {
  EXPECT_FALSE(iPhone_IsIPad());
  Mac_WebBrowser("http://example.org");
}

}  // namespace
