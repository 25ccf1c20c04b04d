// The main window's panel operations on a real window under xvfb-run: the main map docked in
// the centre without a close box, further map views numbered from 2 and reusing a freed
// number, the data tree toggled by 126 and moved to the right area from its tab menu.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>
#include <string>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "ventana_principal_prueba.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/tcFrame_2D.h"
#include "forms/comun/tcFrame_Arbol.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

class Paneles : public varno_test::VentanaPrincipal {
 protected:
  void TearDown() override {
    wxPanelAncl::fn_Muestra_Menu = menu_toolkit;
    VentanaPrincipal::TearDown();
  }
  // The map views open, by number.
  std::string Vistas() {
    std::string s;
    for (int i = 0; i < g->Numero(); i++)
      if (auto* p = dynamic_cast<TCFrame_2D*>(g->Frame(i))) s += std::to_string(p->Get_nFrame());
    return s;
  }
  TCFrame_2D* Vista(int n) {
    for (int i = 0; i < g->Numero(); i++)
      if (auto* p = dynamic_cast<TCFrame_2D*>(g->Frame(i)))
        if (p->Get_nFrame() == n) return p;
    return nullptr;
  }

  varno_test::EntornoConfig entorno;
  decltype(wxPanelAncl::fn_Muestra_Menu) menu_toolkit = wxPanelAncl::fn_Muestra_Menu;
};

TEST_F(Paneles, FurtherMapViewsTakeTheSmallestFreeNumberAndOnlyTheyCanClose) {
  ASSERT_NE(g, nullptr);
  TCFrame_2D* principal = marco->Panel_Mapa();
  ASSERT_NE(principal, nullptr);
  EXPECT_EQ(g->Area(posFrameCentro).Busca(principal), 0);
  ASSERT_NE(principal->Frame_2D(), nullptr);
  EXPECT_EQ(principal->Frame_2D()->Visor(), &marco->Visor());
  EXPECT_FALSE(principal->CanClose());
  EXPECT_FALSE(g->Cierra_Frame_8s(principal, true, false));

  marco->Ejecuta_Comanda(Command_Vistas_Abrir_Segunda_Vista, "", false, nullptr, nullptr);
  marco->Ejecuta_Comanda(Command_Vistas_Abrir_Segunda_Vista, "", false, nullptr, nullptr);
  EXPECT_EQ(Vistas(), "123");
  DString t2, t3, nombre;
  Vista(2)->GetTitle(t2);
  Vista(3)->GetTitle(t3);
  EXPECT_EQ(std::string(t2.c_str()), std::string(Texto_Idioma("Opciones", 232).c_str()) + " #2");
  EXPECT_EQ(std::string(t3.c_str()), std::string(Texto_Idioma("Opciones", 232).c_str()) + " #3");
  EXPECT_TRUE(Vista(2)->GetFrameName(nombre));
  EXPECT_STREQ(nombre.c_str(), "TFrame_2D-2");
  // Each view has its own viewer on the one document.
  TVisor_Varnoxiswx* v2 = Vista(2)->Frame_2D()->Visor();
  ASSERT_NE(v2, nullptr);
  EXPECT_NE(v2, &marco->Visor());
  EXPECT_EQ(Comun_Visor(v2)->datos, &marco->Datos());
  EXPECT_EQ(g->Area(posFrameCentro).GetSelFrame(), Vista(3));

  marco->Cierra_Frame_new(Vista(2), true, false);
  EXPECT_EQ(Vistas(), "13");
  marco->Ejecuta_Comanda(Command_Vistas_Abrir_Segunda_Vista, "", false, nullptr, nullptr);
  EXPECT_EQ(Vistas(), "132");

  // The main map's tab has no close box; a further view's has one.
  wxPanelAncl* centro = g->Area(posFrameCentro).panel;
  for (int i = 0; i < 50 && centro->pestanyas.pestanyas.Numero() < 3; i++) {
    centro->Refresh();
    centro->Update();
    Gira(2);
    wxMilliSleep(5);
  }
  ASSERT_EQ(centro->pestanyas.pestanyas.Numero(), 3);
  EXPECT_EQ(centro->pestanyas.pestanyas[0].rect_cerrar.Width(), 0);
  EXPECT_GT(centro->pestanyas.pestanyas[1].rect_cerrar.Width(), 0);

  // The main map stays when every other panel closes.
  marco->Cierra_Todos_Frames();
  EXPECT_EQ(Vistas(), "1");
  EXPECT_EQ(g->Numero(), 1);
}

TEST_F(Paneles, TheDataTreeTogglesAndMovesRightFromItsTabMenu) {
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(marco->isFrameOn(126));
  marco->Ejecuta_Comanda(Command_Vistas_Ver_Arbol_Datos, "", false, nullptr, nullptr);
  auto* arbol = g->Busca<TCFrame_Arbol_Datos>();
  ASSERT_NE(arbol, nullptr);
  EXPECT_TRUE(marco->isFrameOn(126));
  EXPECT_EQ(g->Area(posFrameIzquierda).Busca(arbol), 0);
  EXPECT_TRUE(g->Splitter_Izquierdo()->IsSplit());
  // The root reads a name and every node under it shows a picture of its kind (the names of
  // the others come from the language, which this window has not loaded).
  {
    wxGenericTreeCtrl* t = arbol->Arbol();
    ASSERT_NE(t, nullptr);
    Gira();
    const wxTreeItemId raiz = t->GetRootItem();
    ASSERT_TRUE(raiz.IsOk());
    EXPECT_NE(t->GetItemText(raiz), "");
    std::string faltas;
    int nodos = 0;
    std::function<void(wxTreeItemId)> revisa = [&](wxTreeItemId p) {
      wxTreeItemIdValue c;
      for (wxTreeItemId n = t->GetFirstChild(p, c); n.IsOk(); n = t->GetNextChild(p, c)) {
        nodos++;
        if (t->GetItemImage(n) < 0) faltas += "node " + std::to_string(nodos) + ": no picture\n";
        if (t->IsExpanded(n)) revisa(n);
      }
    };
    revisa(raiz);
    EXPECT_GE(nodos, 3);
    EXPECT_EQ(t->GetItemImage(raiz) < 0 ? "root: no picture\n" + faltas : faltas, "");
  }

  static int respuesta;
  respuesta = wxPanelAncl::kMoverDerecha;
  wxPanelAncl::fn_Muestra_Menu = [](wxWindow*, const TVectorComandas&, const wxPoint&) { return respuesta; };
  wxPanelAncl* izq = g->Area(posFrameIzquierda).panel;
  wxContextMenuEvent e(wxEVT_CONTEXT_MENU, izq->GetId(), izq->ClientToScreen(wxPoint(1000, 1000)));
  e.SetEventObject(izq);
  izq->GetEventHandler()->ProcessEvent(e);
  EXPECT_EQ(g->Area(posFrameDerecha).Busca(arbol), 0);
  EXPECT_FALSE(g->Splitter_Izquierdo()->IsSplit());
  EXPECT_TRUE(g->Splitter_Interior()->IsSplit());

  // 126 again closes it; the right area, now empty, leaves the splitter.
  marco->Ejecuta_Comanda(Command_Vistas_Ver_Arbol_Datos, "", false, nullptr, nullptr);
  EXPECT_EQ(g->Busca<TCFrame_Arbol_Datos>(), nullptr);
  EXPECT_FALSE(marco->isFrameOn(126));
  EXPECT_FALSE(g->Splitter_Interior()->IsSplit());

  // The window closes with a further view and the tree open: panels go before the viewers.
  marco->Ejecuta_Comanda(Command_Vistas_Abrir_Segunda_Vista, "", false, nullptr, nullptr);
  marco->Ejecuta_Comanda(Command_Vistas_Ver_Arbol_Datos, "", false, nullptr, nullptr);
  EXPECT_EQ(g->Numero(), 3);
}

}  // namespace
