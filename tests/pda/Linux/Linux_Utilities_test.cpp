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

#include <vector>

#include "pda/Linux/EntornoCarpetas.h"
#include "tests/support/TestSupport.h"

namespace {

std::string S(const std::string& s) { return s; }

int Modo_Utilities(const std::string& path) { return varno_test::ModoCarpeta(path); }
using varno_test::CarpetaExe;

using CarpetasLinux = varno_test::EntornoCarpetas;

TEST_F(CarpetasLinux, XdgVariablesAndHomeDefaults) {
  setenv("PATH", guardadas_["PATH"].c_str(), 1);
  std::string p;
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

  std::string p;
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
  std::string config = tmp_.path() + "/config";
  mkdir(config.c_str(), 0700);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The file as xdg-user-dirs-update writes it and as users edit it; no tool is started.
  setenv("PATH", "/nonexistent", 1);
  const struct {
    const char* contenido;
    std::string esperada;
  } casos[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n", home_ + "/Mis documentos"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n  XDG_DOCUMENTS_DIR = \"/srv/docs/\"\n", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"\n", home_ + "/a\"b"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/first\"\nXDG_DOCUMENTS_DIR=\"$HOME/last\"\n", home_ + "/last"},
      // The home itself, a relative value, an unclosed one or another key name none.
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", home_ + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"docs\"\n", home_ + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/open\n", home_ + "/Documents"},
      {"XDG_DOCUMENTS_DIRS=\"$HOME/x\"\n", home_ + "/Documents"},
  };
  for (const auto& c : casos) {
    varno_test::WriteFile(config + "/user-dirs.dirs", c.contenido);
    std::string p;
    Mac_GetPathDocs(p);
    EXPECT_EQ(S(p), c.esperada) << c.contenido;
  }

  // Without the file the usual folder is taken.
  unlink((config + "/user-dirs.dirs").c_str());
  std::string p;
  Mac_GetPathDocs(p);
  EXPECT_EQ(S(p), home_ + "/Documents");
}

TEST_F(CarpetasLinux, CreatingFolders) {
  std::string d = tmp_.path();
  VerificaCreaCarpeta((d + "/missing/child").c_str());
  EXPECT_EQ(Modo_Utilities(d + "/missing"), -1) << "parents are not made";

  VerificaCreaCarpeta((d + "/one").c_str());
  EXPECT_EQ(Modo_Utilities(d + "/one"), 0700);

  varno_test::WriteFile(d + "/file", "x");
  VerificaCreaCarpeta((d + "/file").c_str());
  EXPECT_EQ(varno_test::ReadFile(d + "/file"), "x");

  EXPECT_TRUE(Linux_CreaCarpetas((d + "/p/q//r/").c_str()));
  EXPECT_EQ(Modo_Utilities(d + "/p/q/r"), 0700);
  EXPECT_FALSE(Linux_CreaCarpetas((d + "/file/sub").c_str()));
}

TEST_F(CarpetasLinux, DataFolderOverride) {
  std::string p;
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
  EXPECT_EQ(p.substr(0, p.rfind('/')), CarpetaExe());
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

  std::vector<std::string> list{"old"};
  std::string text("old");
  Linux_ListaVolumenes(carpetas, list, text);

  ASSERT_EQ(list.size(), 3u);
  std::set<std::string> primeros = {S(list[0]), S(list[1])};
  EXPECT_EQ(primeros, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(S(list[2]), "USB STICK");
  EXPECT_EQ(S(text), S(list[0]) + "," + S(list[1]) + ",USB STICK");

  const char* vacias[] = {none.c_str(), nullptr};
  Linux_ListaVolumenes(vacias, list, text);
  EXPECT_EQ(list.size(), 0u);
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
  // Without a session bus the file manager's interface is not tried.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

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
    varno_test::Espera_Hasta([&] { return access(salida.c_str(), F_OK) == 0; });
    EXPECT_EQ(varno_test::ReadFile(salida), c.opened + "\n") << c.reveal;
  }
  EXPECT_NE(access((tmp.path() + "/pwned").c_str(), F_OK), 0);
  EXPECT_NE(access("pwned", F_OK), 0);
  setenv("PATH", path.c_str(), 1);
}

// On a session bus the file manager is asked to select the item; when it cannot, the folder
// opens as before.
TEST(RevelaLinux, AsksTheFileManagerOverDBusFirst) {
  varno_test::TempDir tmp;
  std::string bin = tmp.path() + "/bin";
  mkdir(bin.c_str(), 0700);
  std::string dbus = tmp.path() + "/dbus", abre = tmp.path() + "/abre", salida = tmp.path() + "/salida";
  auto Registra = [&](const std::string& destino, const std::string& extra) {
    return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + destino + "\"\n" + extra +
           "echo x > \"" + salida + "\"\n";
  };
  varno_test::WriteFile(bin + "/xdg-open", Registra(abre, ""));
  chmod((bin + "/xdg-open").c_str(), 0700);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);

  std::string carpeta = tmp.path() + "/a b'c";
  mkdir(carpeta.c_str(), 0700);
  varno_test::WriteFile(carpeta + "/f\xc3\xa9.gpx", "x");
  char* real = realpath(carpeta.c_str(), nullptr);
  std::string uri = std::string("file://") + real;
  std::free(real);
  for (size_t p = 0; (p = uri.find(' ', p)) != std::string::npos;) uri.replace(p, 1, "%20");
  for (size_t p = 0; (p = uri.find('\'', p)) != std::string::npos;) uri.replace(p, 1, "%27");
  uri += "/f%C3%A9.gpx";

  for (int estado : {0, 1}) {
    SCOPED_TRACE(estado);
    varno_test::WriteFile(bin + "/gdbus", Registra(dbus, estado ? "echo x > \"" + salida + "\"\nexit 1\n" : ""));
    chmod((bin + "/gdbus").c_str(), 0700);
    unlink(dbus.c_str());
    unlink(abre.c_str());
    unlink(salida.c_str());
    Mac_RevealInFinder((carpeta + "/f\xc3\xa9.gpx").c_str());
    // A failed call leaves two marks (gdbus, then the opener); a good one, one.
    varno_test::Espera_Hasta([&] { return access((estado ? abre : salida).c_str(), F_OK) == 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(varno_test::ReadFile(dbus),
              "call\n--session\n--timeout\n10\n--dest\norg.freedesktop.FileManager1\n--object-path\n"
              "/org/freedesktop/FileManager1\n--method\norg.freedesktop.FileManager1.ShowItems\n['" + uri +
                  "']\n''\n");
    EXPECT_EQ(access(abre.c_str(), F_OK) == 0, estado != 0);
    if (estado) EXPECT_EQ(varno_test::ReadFile(abre), carpeta + "\n");
  }
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("PATH", path.c_str(), 1);
}

TEST(PlataformaLinux, FixedAnswers) {
  EXPECT_FALSE(iPhone_IsIPad());
  Mac_WebBrowser("http://example.org");
}

}  // namespace
