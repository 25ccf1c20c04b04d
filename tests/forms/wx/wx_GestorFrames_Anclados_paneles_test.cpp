// The manager with the main window's own panels under xvfb-run: the data tree, an element list
// and the properties docked at once each give their area its recommended size, and the left
// pane goes when its last panel closes.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/tcFrame_Arbol.h"
#include "forms/comun/tcFrame_Listas.h"
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

void Gira_Paneles(int n = 10) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

TEST(AncladosPaneles, TreeListsAndPropertiesDockAtTheirSizesAndTheLeftPaneGoesWithTheTree) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.vistas.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->SetSize(1100, 800);
  marco->Show();
  Gira_Paneles();
  TGestorFormsPpal* g = marco->Gestor();
  ASSERT_NE(g, nullptr);
  TRuta* ruta = new TRuta(nullptr);
  ruta->nombre = "/tmp/paneles.rte";
  ruta->Anyade_coord(TPuntoCoord(), "uno");
  ASSERT_TRUE(Escritorio_Visor(&marco->Visor())->datos->Anyade_Objeto(*ruta));

  marco->Click_Command_Vistas_Ver_Arbol_Datos();
  ASSERT_TRUE(Escritorio_Visor(&marco->Visor())->Muestra_Lista(ruta, nullptr, nullptr, 0, -1));
  ASSERT_TRUE(marco->EvMuestraPropiedades(ruta, false, (TEnumCampo)-1, false, nullptr));
  Gira_Paneles();
  ASSERT_NE(g->Busca<TCFrame_Arbol_Datos>(), nullptr);
  ASSERT_NE(g->Busca<TCFrame_Listas>(), nullptr);
  ASSERT_NE(g->Busca<TCFrame_Propiedades>(), nullptr);

  wxSplitterVarno *ext = g->Splitter_Exterior(), *izq = g->Splitter_Izquierdo(), *inter = g->Splitter_Interior();
  ASSERT_TRUE(izq->IsSplit());
  ASSERT_TRUE(inter->IsSplit());
  ASSERT_TRUE(ext->IsSplit());
  // Left pane first and its sash at its width; right and bottom panes second, the sash
  // leaving them their width and height.
  EXPECT_EQ(izq->GetWindow1(), g->Area(posFrameIzquierda).panel);
  EXPECT_EQ(izq->GetSashPosition(), 250);
  EXPECT_EQ(inter->GetWindow2(), g->Area(posFrameDerecha).panel);
  EXPECT_EQ(inter->GetClientSize().x - inter->GetSashPosition(), 300);
  EXPECT_EQ(ext->GetWindow2(), g->Area(posFrameAbajo).panel);
  EXPECT_EQ(ext->GetClientSize().y - ext->GetSashPosition(), 200);

  // The last left panel closed: the middle splitter shows only the centre and right part.
  marco->Click_Command_Vistas_Ver_Arbol_Datos();
  EXPECT_EQ(g->Busca<TCFrame_Arbol_Datos>(), nullptr);
  EXPECT_FALSE(izq->IsSplit());
  EXPECT_EQ(izq->GetWindow1(), inter);
  EXPECT_TRUE(inter->IsSplit());
  marco->Destroy();
  Gira_Paneles(3);
  Config.vistas.View_Tree.ResetValor();
}

}  // namespace
