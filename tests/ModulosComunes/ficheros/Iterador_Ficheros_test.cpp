#include "ModulosComunes/ficheros/Iterador_Ficheros.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "tests/support/TestSupport.h"

namespace {

struct Entrada {
  std::string nombre;
  bool carpeta;
  bool operator<(const Entrada& o) const { return nombre < o.nombre; }
  bool operator==(const Entrada& o) const { return nombre == o.nombre && carpeta == o.carpeta; }
};

std::set<Entrada> Recorre(const std::string& patron, bool sinOcultos = false) {
  TIteradorFitx it(TStringNomFitx(patron.c_str()));
  std::set<Entrada> r;
  while (sinOcultos ? it.Siguiente() : it.Siguiente2()) r.insert({it.c_str(), it.Es_Carpeta()});
  EXPECT_FALSE(it.Siguiente2()) << "a finished walk stays finished";
  return r;
}

class IteradorFitx : public ::testing::Test {
 protected:
  void SetUp() override {
    d = tmp.path();
    ASSERT_EQ(mkdir((d + "/sub").c_str(), 0700), 0);
    varno_test::WriteFile(d + "/a.txt", "a");
    varno_test::WriteFile(d + "/B.TXT", "b");
    varno_test::WriteFile(d + "/noext", "n");
    varno_test::WriteFile(d + "/sub/c.txt", "c");
    ASSERT_EQ(symlink((d + "/sub").c_str(), (d + "/link.txt").c_str()), 0);
  }
  varno_test::TempDir tmp;
  std::string d;
};

TEST_F(IteradorFitx, WalksFolderEntriesByPattern) {
  std::set<Entrada> todo = {{d + "/.", true},         {d + "/..", true},
                            {d + "/a.txt", false},    {d + "/B.TXT", false},
                            {d + "/noext", false},    {d + "/sub", true},
                            {d + "/link.txt", false}};
  EXPECT_EQ(Recorre(d + "/*.*"), todo);
  EXPECT_EQ(Recorre(d + "/*.*", true), todo) << "no file counts as hidden";

  // The name test is the shell's: case counts, "." and ".." do not match "*.txt", and a link
  // is an entry of its own, never a folder.
  std::set<Entrada> txt = {{d + "/a.txt", false}, {d + "/link.txt", false}};
  EXPECT_EQ(Recorre(d + "/*.txt"), txt);
  std::set<Entrada> una = {{d + "/noext", false}};
  EXPECT_EQ(Recorre(d + "/n?ext"), una);
}

TEST_F(IteradorFitx, MissingFolderEndsAtOnce) {
  TIteradorFitx it(TStringNomFitx((d + "/none/*.*").c_str()));
  EXPECT_FALSE(it.Siguiente());
  EXPECT_FALSE(it.Siguiente());
}

TEST_F(IteradorFitx, AbandonedWalkAndBackslashes) {
  {
    TIteradorFitx it(TStringNomFitx((d + "/*.*").c_str()));
    ASSERT_TRUE(it.Siguiente());  // the destructor closes the open folder
  }
  std::string win = d + "\\sub\\*.*";
  std::set<Entrada> r = Recorre(win);
  EXPECT_EQ(r.count({d + "/sub/c.txt", false}), 1u) << "separators are normalised";
}

TEST_F(IteradorFitx, ListsNamesOfAFolder) {
  Vector<DString> lista;
  ASSERT_TRUE(GetListaZip(TStringNomFitx((d + "/sub").c_str()), lista));
  std::set<std::string> nombres;
  for (int i = 0; i < lista.Numero(); i++) nombres.insert(lista[i].c_str());
  EXPECT_EQ(nombres, (std::set<std::string>{".", "..", "c.txt"}));
  Vector<DString> vacia;
  EXPECT_FALSE(GetListaZip(TStringNomFitx((d + "/none").c_str()), vacia));
}

}  // namespace
