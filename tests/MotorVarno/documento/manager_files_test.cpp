// The file manager lists the files of its kind found in its folders, GPX files by what they
// hold, and folders as nodes of their own or flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/comandas/comandas.h"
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

TEST(ManagerFiles, ManyDatedFilesAreGroupedByYearMonthAndDay) {
  struct Caso {
    int ficheros;
    std::vector<std::string> raiz;
  } casos[] = {{11, {"2010", "notes.trk"}}, {8, {}}};  // 10 files in all: not grouped
  for (const Caso& c : casos) {
    varno_test::TempDir dir;
    for (int d = 5; d < 5 + c.ficheros; d++) {
      char n[64];
      std::snprintf(n, sizeof n, "2010-01-%02d flight.trk", d);
      varno_test::WriteFile(dir.file(n), "x");
    }
    varno_test::WriteFile(dir.file("notes.trk"), "x");
    varno_test::WriteFile(dir.file("1899-01-01.trk"), "x");
    TManagerFilesMain raiz(nullptr, TIPO_OBJ_TRACK);
    raiz.ScanDataTree(dir.path().c_str());
    VectorP<TElementoGPS> hijos(10, 10, false);
    raiz.ObtenHijos_MF(hijos, true);
    if (c.raiz.empty()) {
      EXPECT_EQ(hijos.Numero(), c.ficheros + 2);  // not grouped
      continue;
    }
    std::vector<std::string> esperado = c.raiz;
    esperado.insert(esperado.begin(), "1899-01-01.trk");
    ASSERT_EQ(Nombres(hijos), esperado);
    TManagerFiles* anyo = nullptr;
    for (int i = 0; i < hijos.Numero(); i++)
      if (!hijos[i].IsFile()) anyo = static_cast<TManagerFiles*>(&hijos[i]);
    ASSERT_NE(anyo, nullptr);
    VectorP<TElementoGPS> meses(10, 10, false);
    anyo->ObtenHijos_MF(meses, true);
    ASSERT_EQ(Nombres(meses), (std::vector<std::string>{"2010-1"}));
    VectorP<TElementoGPS> dias(10, 10, false);
    static_cast<TManagerFiles&>(meses[0]).ObtenHijos_MF(dias, true);
    ASSERT_EQ(dias.Numero(), 11);
    DString n;
    dias[0].Nom__Elemento(n);
    EXPECT_STREQ(n.c_str(), "2010-1-5");
    // Flat, every file is there once.
    VectorP<TElementoGPS> planos(10, 10, false);
    raiz.ObtenHijos_MF(planos, false);
    EXPECT_EQ(planos.Numero(), 13);
  }
}

TEST(ManagerFiles, ARestrictedRootOffersOnlyOpeningAFile) {
  TManagerFilesMain raiz(nullptr, TIPO_OBJ_RUTA);
  TManagerFiles fichero(&raiz, &raiz);
  TVectorComandas completo;
  fichero.SetMenuPopup(completo, CMENU_NINGUNO, 0);
  EXPECT_EQ(completo.Numero(), 4);
  ASSERT_GE(completo.Defecto(), 0);
  EXPECT_EQ(completo[completo.Defecto()].comanda, 597);
  raiz.restringido = true;
  TVectorComandas menu;
  fichero.SetMenuPopup(menu, CMENU_NINGUNO, 0);
  ASSERT_EQ(menu.Numero(), 1);
  EXPECT_EQ(menu[0].comanda, 597);
}
