// The main window's lists panel under xvfb-run: a list command docks one lists panel at the
// bottom, the next list replaces it, and 1660 opens its search bar.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/config/config_gps.h"
#include "forms/comun/tcFrame_Listas.h"
#include "forms/wx/Unit_Frame_Buscar_String.h"
#include "forms/wx/wx_Frame_Listas.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

void Gira_Frame_listas(int n = 10) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

int Listas(TGestorFormsPpal* g) {
  int n = 0;
  for (int i = 0; i < g->Numero(); i++)
    if (dynamic_cast<TCFrame_Listas*>(g->Frame(i))) n++;
  return n;
}

TEST(MainFrameListas, AListCommandDocksOnePanelAtTheBottomAndTheNextReplacesIt) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->SetSize(1000, 700);
  marco->Show();
  Gira_Frame_listas();
  TGestorFormsPpal* g = marco->Gestor();
  ASSERT_NE(g, nullptr);

  marco->Ejecuta_Comanda(702, "", false, nullptr, nullptr);
  TCFrame_Listas* l = g->Busca<TCFrame_Listas>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetETipo(), TIPO_OBJ_LISTA_TRACKS);
  EXPECT_TRUE(l->EsListadoCommand(702));
  EXPECT_GE(g->Area(posFrameAbajo).Busca(l), 0);

  marco->Ejecuta_Comanda(802, "", false, nullptr, nullptr);
  Gira_Frame_listas(3);
  EXPECT_EQ(Listas(g), 1);
  l = g->Busca<TCFrame_Listas>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetETipo(), TIPO_OBJ_LISTA_RUTAS);

  marco->Ejecuta_Comanda(1660, "", false, nullptr, nullptr);
  auto* f = dynamic_cast<TFrame_Listas*>(l->Form());
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Buscar(), nullptr);
  EXPECT_TRUE(f->Buscar()->IsShown());

  marco->Destroy();
  Gira_Frame_listas(3);
  Config.View_Tree.ResetValor();
}

}  // namespace

namespace {
TEST(MainFrameListas, ARouteListGoesWithItsRouteAtTheNextNotice) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->Show();
  Gira_Frame_listas();
  TGestorFormsPpal* g = marco->Gestor();
  TRuta* ruta = new TRuta(nullptr);
  ruta->nombre = "/tmp/se_va.rte";
  ruta->Anyade_coord(TPuntoCoord(), "uno");
  ruta->Anyade_coord(TPuntoCoord(), "dos");
  ASSERT_TRUE(marco->Visor().datos->Anyade_Objeto(*ruta));
  ASSERT_TRUE(marco->Visor().Muestra_Lista(ruta, nullptr, nullptr, 0, -1));
  TCFrame_Listas* lista = g->Busca<TCFrame_Listas>();
  ASSERT_NE(lista, nullptr);
  ASSERT_TRUE(marco->Visor().Elimina_Objeto(*ruta, false));
  g->Datos_Modificados(nullptr);
  // Out of the manager at once; nothing of the deleted route is read while the deletion
  // waits for the event loop.
  EXPECT_EQ(g->Busca<TCFrame_Listas>(), nullptr);
  lista->Form()->Invalidate2();
  Gira_Frame_listas(5);
  marco->Destroy();
  Gira_Frame_listas(3);
  Config.View_Tree.ResetValor();
}
}  // namespace
