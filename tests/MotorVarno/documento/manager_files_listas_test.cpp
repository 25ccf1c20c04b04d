// The lists of waypoint files and routes carry the folder nodes of their kinds: the waypoint
// node can narrow its files to those holding geocaches, and each offers its own open command.
#include <gtest/gtest.h>

#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/documento/manager_files_listas.h"
#include "support/TestSupport.h"

TEST(ManagerFilesListas, ListsGetTheNodesOfTheirKinds) {
  // Called before the two lists are made, which then have their gestor set when the checks look at
  // it.
  Enlaza_Gestores_Listas();
  TVecBalizas balizas(nullptr, false);
  TVecRutas rutas(nullptr, false);
  EXPECT_NE(dynamic_cast<TManagerFilesWpts*>(balizas.gestor), nullptr);
  EXPECT_NE(dynamic_cast<TManagerFilesRtes*>(rutas.gestor), nullptr);

  // The number is the open command of each kind, which is how the two menus are told apart.
  struct Caso {
    TManagerFilesMain* raiz;
    int comanda;
  } casos[] = {{static_cast<TManagerFilesMain*>(balizas.gestor), 413},
               {static_cast<TManagerFilesMain*>(rutas.gestor), 803}};
  for (const Caso& c : casos) {
    // A plain node under the root, passed as the element the menu is for.
    TManagerFiles nodo(c.raiz, c.raiz);
    TVectorComandas menu;
    EXPECT_TRUE(c.raiz->SetMenuPopup2(menu, CMENU_NINGUNO, 0, nodo));
    ASSERT_EQ(menu.Numero(), 1);
    EXPECT_EQ(menu[0].comanda, c.comanda);
    TVectorComandas nada;
    // With this flag the root adds nothing and says so by returning false, so the caller's menu
    // stays as it was.
    EXPECT_FALSE(c.raiz->SetMenuPopup2(nada, (EFlagsContextMenuElemGPS)0x08, 0, nodo));
    EXPECT_EQ(nada.Numero(), 0);
  }
}

TEST(ManagerFilesListas, TheFilterKeepsFoldersAndGeocacheFiles) {
  varno_test::TempDir dir;
  // The geocache is known by the groundspeak:cache element inside the file, not by the file's
  // name.
  varno_test::WriteFile(dir.file("caches.gpx"),
                        "<gpx><wpt lat=\"1\" lon=\"1\"><groundspeak:cache/></wpt></gpx>");
  varno_test::WriteFile(dir.file("plain.wpt"), "W\r\n");
  ASSERT_EQ(varno_test::Run("mkdir '" + dir.file("sub") + "'").status, 0);
  TManagerFilesWpts raiz(nullptr);
  // One root is used for both values, so the filter acts at the moment of the check. Only
  // plain.wpt changes its answer: folders pass either way, or the geocache files inside them could
  // not be reached.
  for (bool filtro : {false, true}) {
    raiz.filtro = filtro;
    EXPECT_TRUE(raiz.ValidateFile(TStringNomFitx(dir.file("caches.gpx").c_str())));
    EXPECT_TRUE(raiz.ValidateFile(TStringNomFitx(dir.file("sub").c_str())));
    EXPECT_EQ(raiz.ValidateFile(TStringNomFitx(dir.file("plain.wpt").c_str())), !filtro);
  }
}
