// The file manager lists the files of its kind found in its folders, GPX files by what they
// hold, and folders as nodes of their own or flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MotorVarno/documento/manager_files.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> Nombres(VectorP<TElementoGPS>& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.Numero(); i++) {
    DString n;
    l[i].Nom__Elemento(n);
    r.push_back(n.c_str());
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(ManagerFiles, ListsTheFilesOfItsKind) {
  varno_test::TempDir dir;
  const std::string rte = "<gpx><rte><rtept lat=\"1\" lon=\"1\"/></rte></gpx>";
  varno_test::WriteFile(dir.file("a.wpt"), "W\r\n");
  varno_test::WriteFile(dir.file("b.RTE"), "R\r\n");
  varno_test::WriteFile(dir.file("c.gpx"), rte);
  varno_test::WriteFile(dir.file("d.gpx"), "<gpx><wpt lat=\"1\" lon=\"1\"/></gpx>");
  varno_test::WriteFile(dir.file(".e.rte"), "R\r\n");
  varno_test::WriteFile(dir.file("f.txt"), "x");
  ASSERT_EQ(varno_test::Run("mkdir '" + dir.file("sub") + "'").status, 0);
  varno_test::WriteFile(dir.file("sub/g.rte"), "R\r\n");

  TManagerFilesMain raiz(nullptr, TIPO_OBJ_RUTA);
  raiz.ScanDataTree(dir.path().c_str());
  VectorP<TElementoGPS> hijos(10, 10, false);
  raiz.ObtenHijos_Adv(hijos, nullptr);
  EXPECT_EQ(Nombres(hijos), (std::vector<std::string>{"b.RTE", "c.gpx", "sub"}));
  EXPECT_TRUE(raiz.TieneHijos());
  for (int i = 0; i < hijos.Numero(); i++) {
    TManagerFiles& h = static_cast<TManagerFiles&>(hijos[i]);
    int icono = 0;
    TStringNomFitx f;
    h.GetIcon(icono, f);
    EXPECT_EQ(icono, h.IsFile() ? 5 : 9);
    EXPECT_TRUE(raiz.Busca_Elemento_GPS(h));
    EXPECT_EQ(h.Visible_Modificable(), h.IsFile());
    if (!h.IsFile()) EXPECT_TRUE(h.TieneHijos());  // not scanned yet: offers to expand
  }

  VectorP<TElementoGPS> planos(10, 10, false);
  raiz.ObtenHijos_MF(planos, false);
  EXPECT_EQ(Nombres(planos), (std::vector<std::string>{"b.RTE", "c.gpx", "g.rte"}));

  // Waypoint files, with tracks as the second kind.
  TManagerFilesMain wpts(nullptr, TIPO_OBJ_BALIZAS);
  wpts.tipo_secundario = TIPO_OBJ_TRACK;
  wpts.ScanDataTree(dir.path().c_str());
  VectorP<TElementoGPS> w(10, 10, false);
  wpts.ObtenHijos_MF(w, false);
  EXPECT_EQ(Nombres(w), (std::vector<std::string>{"a.wpt", "d.gpx"}));
  TManagerFiles otro(&wpts, nullptr);
  EXPECT_FALSE(raiz.Busca_Elemento_GPS(otro));
}
