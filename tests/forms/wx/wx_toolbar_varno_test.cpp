// The button-bar strip in a real window: buttons from a command vector, an arrow only where
// the button has a drop-down submenu, and a click reaching the command callback with the
// command and the parameter the button carries.
#include "forms/wx/wx_toolbar_varno.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"

namespace {

struct Llamada {
  int comanda;
  std::string parametro;
};
std::vector<Llamada> llamadas;

int Anota(void*, TComandasVarnoxis c, const char* p, TMonitorProc*, TVisor_Varnoxiswx*) {
  llamadas.push_back({c, p ? p : ""});
  return 0;
}

}  // namespace

TEST(TFrame_ToolBarVarno, ArrowsWhereASubmenuExistsAndClicksCarryTheirParameter) {
  VARNO_REQUIRE_WX();
  auto* marco = new wxFrame(nullptr, wxID_ANY, "barras", wxDefaultPosition, wxSize(600, 100));
  auto* barras = new TFrame_ToolBarVarno();
  barras->Create_WX(marco);
  barras->fn_Comanda = Anota;
  TVisor_Varnoxiswx visor;
  TVectorComandas lista;
  lista.Anyade_Comanda(106);  // the zoom choices: a drop-down
  lista.Anyade_Comanda(TVectorComandas::SEPARADOR);
  lista.Anyade_Comanda(151);
  lista.Anyade_Comanda(554, false, "gpx", "/tmp/a.gpx", "", -1, false);
  barras->Crea_Botones(0, TipoComandas_ToolBar, &lista, &visor, 24, false);
  marco->Show();

  wxToolBar* b = barras->Barra(0);
  ASSERT_EQ(b->GetToolsCount(), 4u);
  EXPECT_EQ(b->GetToolByPos(0)->GetKind(), wxITEM_DROPDOWN);
  EXPECT_TRUE(b->GetToolByPos(1)->IsSeparator());
  EXPECT_EQ(b->GetToolByPos(2)->GetKind(), wxITEM_NORMAL);
  EXPECT_EQ(b->GetToolByPos(3)->GetKind(), wxITEM_NORMAL);

  llamadas.clear();
  for (int pos : {2, 3}) {
    wxCommandEvent clic(wxEVT_TOOL, b->GetToolByPos(pos)->GetId());
    clic.SetEventObject(b);
    b->ProcessWindowEvent(clic);
  }
  ASSERT_EQ(llamadas.size(), 2u);
  EXPECT_EQ(llamadas[0].comanda, 151);
  EXPECT_EQ(llamadas[0].parametro, "");
  EXPECT_EQ(llamadas[1].comanda, 554);
  EXPECT_EQ(llamadas[1].parametro, "/tmp/a.gpx");

  barras->SetBarVisible(2, false);
  EXPECT_FALSE(barras->BarVisible(2));
  EXPECT_TRUE(barras->BarVisible(0));
  marco->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}
