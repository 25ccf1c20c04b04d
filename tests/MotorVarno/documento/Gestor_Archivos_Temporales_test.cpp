/*
 * Checks a manager that makes empty files in a private folder under the configured temporary
 * directory, and deletes them on request. The fixture points that setting at a scratch directory
 * and restores it afterwards, since the settings and one manager are shared by the whole process.
 * The tests follow a file from its naming, through renaming and release, to the removal of the
 * whole folder. The last one forks, because removal at program exit can be seen only from another
 * process.
 */
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "support/TestSupport.h"

namespace {

// Uses lstat, so a link counts as existing even when its target does not.
bool Existe(const std::string& f) {
  struct stat st;
  return ::lstat(f.c_str(), &st) == 0;
}

// The temporary folder setting pointed at a folder of the test's, put back at the end.
class Temporales : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both values are saved because a test redirects the folder and numbered names advance
    // num_temp.
    antes_temporal = Config.directorios.Temporal.Get();
    antes_num = Config.directorios.num_temp.Get();
    Config.directorios.Temporal = dir.path().c_str();
  }
  void TearDown() override {
    Config.directorios.Temporal = antes_temporal.c_str();
    Config.directorios.num_temp = antes_num;
  }
  // Built before SetUp and destroyed after TearDown, so the setting has stopped naming this folder
  // by the time it goes.
  varno_test::TempDir dir;
  DString antes_temporal;
  int antes_num = 1;
};

}  // namespace

TEST_F(Temporales, PrivateFolderSafeNamesAndCleanUp) {
  TGestorArchivosTemporales g;
  Config.directorios.num_temp = 3;
  // Directory parts are dropped, a space or semicolon becomes an underscore, and ".." and the
  // empty name are given "tmp".
  struct Caso {
    const char* nombre;
    const char* esperado;
  } casos[] = {{"tile.png", "tile.png"}, {"../../etc/passwd", "passwd"}, {"a b;c.png", "a_b_c.png"},
               {"..", "tmp.."}, {"", "tmp"}};
  // Rises once per case, as the own-name form uses no number while the name is free: five cases
  // take 3 to 7 and leave the setting at 8.
  int n = 3;
  for (const Caso& c : casos) {
    // The numbered form, then the file's own name.
    TStringNomFitx f = g.Nuevo(c.nombre);
    EXPECT_EQ(std::string(f.nom_fitx_ext().c_str()), "TEMP" + std::to_string(n++) + "." + c.esperado) << c.nombre;
    EXPECT_STREQ(f.npath().c_str(), g.Carpeta().c_str());
    // The argument's type picks the form: a TStringNomFitx asks for the file's own name, plain
    // text for a numbered one.
    TStringNomFitx b = g.Nuevo(TStringNomFitx(c.nombre));
    EXPECT_STREQ(b.nom_fitx_ext().c_str(), c.esperado) << c.nombre;
    EXPECT_STREQ(b.npath().c_str(), g.Carpeta().c_str());
    // Each name is taken by its file, made empty and private.
    struct stat st;
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
  EXPECT_EQ(Config.directorios.num_temp.Get(), n);
  struct stat st;
  // A copy, because the path is still needed after Borra_Todos has removed the folder.
  std::string carpeta = g.Carpeta();
  // rfind from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(carpeta.rfind(dir.path() + "/varnoxis-", 0), 0u);
  ASSERT_EQ(::stat(carpeta.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Not created through the manager, yet it must not keep the folder from being removed.
  varno_test::WriteFile(carpeta + "/left_by_someone", "x");
  g.Borra_Todos();
  EXPECT_FALSE(Existe(carpeta));
  EXPECT_TRUE(g.Registrados().empty());
}

TEST_F(Temporales, CounterSkipsTakenNumbersAndIsKept) {
  Config.directorios.num_temp = 7;
  TGestorArchivosTemporales g;
  // With the counter at 7 and TEMP7.x taken, Nuevo moves on to 8 and leaves 9 as the next number.
  varno_test::WriteFile(g.Carpeta() + "/TEMP7.x", "someone's");
  TStringNomFitx f = g.Nuevo("x");
  EXPECT_STREQ(f.nom_fitx_ext().c_str(), "TEMP8.x");
  EXPECT_EQ(Config.directorios.num_temp.Get(), 9);
  EXPECT_EQ(varno_test::ReadFile(g.Carpeta() + "/TEMP7.x"), "someone's");
  // A taken file name gets the numbered form; a link planted there is never followed.
  const std::string fuera = dir.file("outside");
  // The link's target does not exist, so creating a file through the link would make "outside"
  // appear.
  ASSERT_EQ(::symlink(fuera.c_str(), (g.Carpeta() + "/plan.txt").c_str()), 0);
  TStringNomFitx p = g.Nuevo(TStringNomFitx("/some/where/plan.txt"));
  EXPECT_STREQ(p.nom_fitx_ext().c_str(), "TEMP9.plan.txt");
  EXPECT_FALSE(Existe(fuera));
  EXPECT_EQ(Config.directorios.num_temp.Get(), 10);
}

TEST_F(Temporales, RenameFinishAndMembership) {
  TGestorArchivosTemporales g;
  TStringNomFitx a = g.Nuevo(TStringNomFitx("a.gpx"));
  TStringNomFitx b = g.Nuevo(TStringNomFitx("b.gpx"));
  TStringNomFitx c = g.Nuevo(TStringNomFitx("c.gpx"));
  EXPECT_TRUE(g.IsInTemporalFolder(a));
  EXPECT_FALSE(g.IsInTemporalFolder(TStringNomFitx("/home/user/a.gpx")));

  // Within the folder the file stays the manager's; moved out it is the user's.
  TStringNomFitx a2(TStringNomFitx((g.Carpeta() + "/a2.gpx").c_str()));
  EXPECT_TRUE(g.Renombra(a, a2));
  varno_test::TempDir usuario;
  const std::string final_b = usuario.file("kept.gpx");
  varno_test::WriteFile(b.c_str(), "track");
  EXPECT_TRUE(g.Renombra(b, TStringNomFitx(final_b.c_str())));
  EXPECT_FALSE(g.Renombra(TStringNomFitx("/not/registered"), TStringNomFitx(dir.file("z").c_str())));
  // The order counts too: a2 stands where a was, and b has left the register.
  EXPECT_EQ(g.Registrados(), (std::vector<std::string>{a2.c_str(), c.c_str()}));

  g.Fin(c);
  EXPECT_FALSE(Existe(c.c_str()));
  g.Fin(TStringNomFitx(final_b.c_str()));  // not registered: untouched
  EXPECT_EQ(g.Registrados(), (std::vector<std::string>{a2.c_str()}));
  g.Borra_Todos();
  EXPECT_FALSE(Existe(a2.c_str()));
  EXPECT_EQ(varno_test::ReadFile(final_b), "track");

  // File names ask the program's manager once it is bound.
  Enlaza_Temporales_Imagenes();
  TStringNomFitx t = GestorArchivosTemporales.Nuevo("x.png");
  EXPECT_TRUE(t.IsInTemporalFolder());
  EXPECT_FALSE(TStringNomFitx(final_b.c_str()).IsInTemporalFolder());
  // This manager outlives the test, so the file would otherwise stay registered for later ones.
  GestorArchivosTemporales.Fin(t);
}

TEST_F(Temporales, SystemFolderWhenUnsetAndGoneAfterExit) {
  // "." names no folder of the user's: the private folder goes to the system's.
  Config.directorios.Temporal = ".";
  ::setenv("TMPDIR", dir.path().c_str(), 1);
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    ::close(tubo[0]);
    TStringNomFitx f = GestorArchivosTemporales.Nuevo("work.kml");
    varno_test::WriteFile(f.c_str(), "data");
    // The newline marks the end of the path; the parent strips it again.
    std::string linea = GestorArchivosTemporales.Carpeta() + "\n";
    // _Exit skips the exit handlers, and status 2 fails the parent's check.
    if (::write(tubo[1], linea.data(), linea.size()) < 0) std::_Exit(2);
    // std::exit does not destroy the fixture, so its scratch folder is still there for the parent
    // to inspect.
    std::exit(0);  // the clean-up runs as at the end of the program
  }
  ::close(tubo[1]);
  // The read loop ends only when no write end is open, hence the parent closes its own copy first.
  std::string carpeta;
  char b[512];
  ssize_t n;
  while ((n = ::read(tubo[0], b, sizeof b)) > 0) carpeta.append(b, n);
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  ::unsetenv("TMPDIR");
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  ASSERT_FALSE(carpeta.empty());
  carpeta.pop_back();
  EXPECT_EQ(carpeta.rfind(dir.path() + "/varnoxis-", 0), 0u) << carpeta;
  EXPECT_FALSE(Existe(carpeta));
}
