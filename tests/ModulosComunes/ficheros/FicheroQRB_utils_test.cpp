#include "ModulosComunes/ficheros/FicheroQRB_utils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "tests/support/TestSupport.h"

namespace {

bool Existe(const std::string& f) { return access(f.c_str(), F_OK) == 0; }

void Carpeta(const std::string& f) { ASSERT_EQ(mkdir(f.c_str(), 0700), 0) << f; }

std::set<std::string> Nombres(const Vector<TStringNomFitx>& v) {
  std::set<std::string> r;
  for (int i = 0; i < v.Numero(); i++) r.insert(v[i].c_str());
  return r;
}

// A tree with two subfolders, plus a folder outside it that links point into.
class ArbolCarpetas : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz = tmp.file("raiz");
    fuera = tmp.file("fuera");
    Carpeta(raiz);
    Carpeta(raiz + "/s1");
    Carpeta(raiz + "/s2");
    Carpeta(fuera);
    varno_test::WriteFile(raiz + "/top.txt", "t");
    varno_test::WriteFile(raiz + "/s1/a.txt", "aa");
    varno_test::WriteFile(raiz + "/s1/b.dat", "bbb");
    varno_test::WriteFile(raiz + "/s2/c", "cccc");
    varno_test::WriteFile(fuera + "/keep.txt", "outside");
  }
  void EnlacesAfuera() {
    ASSERT_EQ(symlink(fuera.c_str(), (raiz + "/s2/to_dir").c_str()), 0);
    ASSERT_EQ(symlink((fuera + "/keep.txt").c_str(), (raiz + "/s1/to_file").c_str()), 0);
  }
  varno_test::TempDir tmp;
  std::string raiz, fuera;
};

TEST_F(ArbolCarpetas, ListingAndCounting) {
  Vector<TStringNomFitx> plano;
  ASSERT_TRUE(TFitxUtils::Files_Carpeta(raiz.c_str(), plano, false, false));
  EXPECT_EQ(Nombres(plano), (std::set<std::string>{raiz + "/top.txt"}));

  Vector<TStringNomFitx> conCarpetas;
  TFitxUtils::Files_Carpeta(raiz.c_str(), conCarpetas, false, true);
  EXPECT_EQ(Nombres(conCarpetas), (std::set<std::string>{raiz + "/top.txt", raiz + "/s1", raiz + "/s2",
                                                         raiz + "/.", raiz + "/.."}));

  Vector<TStringNomFitx> todo;
  todo.Anyade(TStringNomFitx("kept"));
  TFitxUtils::Files_Carpeta(raiz.c_str(), todo, true, true);
  EXPECT_EQ(Nombres(todo), (std::set<std::string>{"kept", raiz + "/top.txt", raiz + "/s1/a.txt",
                                                  raiz + "/s1/b.dat", raiz + "/s2/c"}))
      << "the list is not emptied first; with recursion folders are not listed";

  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta(raiz.c_str()), 4);
  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta((raiz + "/none").c_str()), 0);
  EXPECT_FALSE(TFitxUtils::Files_Carpeta(nullptr, todo, false, false));
}

TEST_F(ArbolCarpetas, LinksOutOfTheTreeAreNeverFollowed) {
  EnlacesAfuera();
  // Each link is one entry of its own folder; the folder it points to is not walked.
  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta(raiz.c_str()), 6);
  // Bytes outside the tree are not part of its size, through a file link or a folder link.
  EXPECT_EQ(TStringNomFitx::Tamanyo_Directorio(raiz.c_str()), 1 + 2 + 3 + 4);

  ASSERT_TRUE(TFitxUtils::Borra_Carpeta(raiz.c_str()));
  EXPECT_FALSE(Existe(raiz + "/s2/to_dir"));
  EXPECT_FALSE(Existe(raiz + "/s1/to_file"));
  EXPECT_EQ(varno_test::ReadFile(fuera + "/keep.txt"), "outside");
}

TEST_F(ArbolCarpetas, DeletingATreeKeepsItsFolders) {
  ASSERT_TRUE(TFitxUtils::Borra_Carpeta(raiz.c_str()));
  for (const char* f : {"/top.txt", "/s1/a.txt", "/s1/b.dat", "/s2/c"}) EXPECT_FALSE(Existe(raiz + f)) << f;
  for (const char* f : {"", "/s1", "/s2"}) EXPECT_TRUE(Existe(raiz + f)) << "folder " << f;
  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta(raiz.c_str()), 0);
}

TEST_F(ArbolCarpetas, FailedDeletionStopsTheWalk) {
  if (geteuid() == 0) GTEST_SKIP() << "root deletes from read-only folders";
  ASSERT_EQ(chmod((raiz + "/s1").c_str(), 0500), 0);
  EXPECT_FALSE(TFitxUtils::Borra_Carpeta(raiz.c_str()));
  chmod((raiz + "/s1").c_str(), 0700);
  EXPECT_TRUE(Existe(raiz + "/s1/a.txt"));
}

TEST_F(ArbolCarpetas, DeletingWithMonitor) {
  TMonitorProc m;
  DString err;
  ASSERT_TRUE(TFitxUtils::Borra_Carpeta(raiz.c_str(), err, &m));
  EXPECT_EQ(m.npasos.load(), 4) << "the total is the number of files";
  EXPECT_EQ(std::string(m.str_paso.c_str()).rfind("Deleting file: ", 0), 0u);

  varno_test::WriteFile(raiz + "/s1/again", "x");
  TMonitorProc cancelado;
  cancelado.stop = true;
  EXPECT_FALSE(TFitxUtils::Borra_Carpeta(raiz.c_str(), err, &cancelado));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
}

TEST(FitxUtils, DeleteFilesByPattern) {
  varno_test::TempDir tmp;
  for (const char* f : {"abc.tmp", "ab.tmp", "AB2.TMP", "xab.tmp", "abc.txt"})
    varno_test::WriteFile(tmp.file(f), "x");
  ASSERT_TRUE(TFitxUtils::Delete_Files(tmp.file("ab*.tmp").c_str()));
  struct Case {
    const char* name;
    bool kept;
  };
  const Case cases[] = {{"abc.tmp", false}, {"ab.tmp", false}, {"AB2.TMP", false},
                        {"xab.tmp", true},  {"abc.txt", true}};
  for (const Case& c : cases) EXPECT_EQ(Existe(tmp.file(c.name)), c.kept) << c.name;
}

TEST(FitxUtils, SimpleOperations) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("f.txt");
  varno_test::WriteFile(f, "12345");

  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo_1(f.c_str()));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo_1(tmp.file("none").c_str()));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Carpeta(f.c_str(), true));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Carpeta(f.c_str(), false));

  // One level only, owner-only; a missing parent makes nothing.
  EXPECT_FALSE(TFitxUtils::Crea_Carpeta(tmp.file("p/q").c_str()));
  EXPECT_FALSE(Existe(tmp.file("p")));
  ASSERT_TRUE(TFitxUtils::Crea_Carpeta(tmp.file("p").c_str()));
  struct stat st;
  ASSERT_EQ(stat(tmp.file("p").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(TFitxUtils::Crea_Carpeta(tmp.file("p/q/file.txt").c_str(), true));
  EXPECT_TRUE(Existe(tmp.file("p/q")));
  EXPECT_FALSE(TFitxUtils::Crea_Carpeta(tmp.file("p").c_str())) << "already there";

  ASSERT_TRUE(TFitxUtils::Move_File(f.c_str(), tmp.file("g.txt").c_str()));
  EXPECT_FALSE(Existe(f));
  EXPECT_FALSE(TFitxUtils::Move_File(f.c_str(), tmp.file("h.txt").c_str()));
  EXPECT_TRUE(TFitxUtils::Delete_File(tmp.file("g.txt").c_str()));
  EXPECT_FALSE(TFitxUtils::Delete_File(tmp.file("g.txt").c_str()));

  uint64_t libre = 0;
  EXPECT_TRUE(TFitxUtils::Disk_Free(tmp.path().c_str(), libre));
  EXPECT_EQ(libre, UINT64_MAX);
  EXPECT_TRUE(TFitxUtils::IsFilePermanentDisk(tmp.path().c_str()));
}

TEST(FitxUtils, ReadOnlyFiles) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  varno_test::TempDir tmp;
  std::string f = tmp.file("ro.txt");
  varno_test::WriteFile(f, "x");
  EXPECT_FALSE(TFitxUtils::IsFileReadOnly(f.c_str()));
  ASSERT_EQ(chmod(f.c_str(), 0400), 0);
  EXPECT_TRUE(TFitxUtils::IsFileReadOnly(f.c_str()));
  EXPECT_FALSE(TFitxUtils::IsFileReadOnly(tmp.file("none").c_str()));
}

}  // namespace
