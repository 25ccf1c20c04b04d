// Owner-drawn bars painted into a real memory bitmap: stacked heights, where each tool lands,
// the hit test on the line between bars, press and release, the drop-down arrow and the scale
// box reference once its tool is gone.
#include "forms/wx/barras_dibujadas.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct Barras : ::testing::Test {
  void SetUp() override {
    VARNO_REQUIRE_WX();
    for (int i : {0, 1}) pila.Get(i).height = 24 + 4;
    wxBitmap im(24, 24);
    TToolBarQRB& b = pila.Get(0);
    b.AddControl("a", im, "101,", false);
    b.AddControl("b", im, "106,x", true);
    b.AddControl("oculto", im, "102,", false).visible = false;
    b.AddControl("c", im, "103,", false);
    b.AddControl("d", im, "104,", false).enabled = false;
    pila.Get(1).AddControl("e", im, "105,", false);
    pila.fn_Ejecuta = [this](const char* c) { corridas.push_back(c); };
    pila.fn_Submenu = [this](TToolButtonQRB& t, const wxPoint& p) {
      submenus.push_back(t.comanda.c_str());
      donde = p;
    };
    Pinta();
  }
  void Pinta() {
    wxBitmap lienzo(400, pila.Height());
    wxMemoryDC dc(lienzo);
    pila.Pinta(dc, lienzo.GetSize());
  }
  void Clic(wxPoint abajo, wxPoint arriba) {
    pila.MouseDown(abajo, true);
    pila.MouseUp(arriba, true);
  }
  TToolBarsVarno pila;
  std::vector<std::string> corridas, submenus;
  wxPoint donde;
};

}  // namespace

TEST_F(Barras, StackedHeightsAndWhereEachToolLands) {
  EXPECT_EQ(pila.Height(), 57);
  const auto& t = pila.Get(0).tools;
  // 24-pixel images: 28 wide plus a 1-pixel gap, 36 with the arrow; a hidden tool takes no room.
  EXPECT_EQ(t[0]->rect, wxRect(2, 0, 28, 28));
  EXPECT_EQ(t[1]->rect, wxRect(31, 0, 36, 28));
  EXPECT_EQ(t[3]->rect, wxRect(68, 0, 28, 28));
  EXPECT_EQ(pila.Get(1).tools[0]->rect, wxRect(2, 28, 28, 28));
  pila.SetBarVisible(1, false);
  EXPECT_EQ(pila.Height(), 29);
  EXPECT_FALSE(pila.SetBarVisible(7, true));
}

TEST_F(Barras, HitTestBelongsTheBoundaryToTheUpperBar) {
  struct Caso {
    wxPoint p;
    bool mantener;
    int tool, barra;
    bool flecha;
  };
  const Caso casos[] = {
      {{10, 28}, true, -1, 0, false},   // the line between the bars
      {{10, 29}, true, 0, 1, false},    // ... one below: the lower bar's first tool
      {{10, 27}, false, 0, 0, false},
      {{58, 5}, false, 1, 0, false},    // the button part of the drop-down
      {{59, 5}, false, 1, 0, true},     // its last 8 pixels
      {{66, 5}, false, 1, 0, true},
      {{80, 5}, false, 3, 0, false},    // the hidden tool's room went to the next
      {{110, 5}, false, -1, -1, false}, // a disabled tool
      {{110, 5}, true, -1, 0, false},
      {{300, 5}, false, -1, -1, false},
      {{10, 57}, true, -1, -1, false},
  };
  for (const Caso& c : casos) {
    int tool, barra;
    bool flecha;
    pila.BuscaToolBarXY(c.p, tool, barra, flecha, c.mantener);
    EXPECT_EQ(tool, c.tool) << c.p.x << "," << c.p.y;
    EXPECT_EQ(barra, c.barra) << c.p.x << "," << c.p.y;
    EXPECT_EQ(flecha, c.flecha) << c.p.x << "," << c.p.y;
  }
}

TEST_F(Barras, ReleaseRunsOnlyThePressedButtonAndTheArrowOnlyOpensTheSubmenu) {
  Clic({10, 5}, {10, 5});
  Clic({10, 5}, {80, 5});     // pressed on one, released on another
  Clic({110, 5}, {110, 5});   // disabled
  Clic({300, 5}, {300, 5});   // empty part of the bar
  Clic({40, 5}, {40, 5});     // the drop-down's own part runs its command
  EXPECT_EQ(corridas, (std::vector<std::string>{"101,", "106,x"}));
  EXPECT_TRUE(submenus.empty());

  corridas.clear();
  Clic({62, 5}, {62, 5});
  EXPECT_EQ(submenus, (std::vector<std::string>{"106,x"}));
  EXPECT_EQ(donde, wxPoint(31, 28));  // under the button
  EXPECT_TRUE(corridas.empty());
  EXPECT_EQ(pila.GetCoordsBotMenu(), wxPoint(0, 0));
}

TEST_F(Barras, TheScaleBoxReferenceClearsWhenABarIsRebuiltWithoutIt) {
  auto* marco = new wxFrame(nullptr, wxID_ANY, "barras");
  auto* combo = new wxPanel(marco, wxID_ANY, wxDefaultPosition, wxSize(64, 40));
  pila.combo_escala = pila.Get(1).AddFrame(combo, "111,").marco;
  EXPECT_EQ(combo->GetSize().y, 27);  // cut to the bar
  Pinta();
  EXPECT_EQ(combo->GetPosition(), wxPoint(32, 29));
  ASSERT_TRUE(pila.combo_escala);
  pila.Get(1).Clear();
  EXPECT_FALSE(pila.combo_escala);
  marco->Destroy();
}

namespace {

// 151 ticked, 152 disabled, 153 hidden until shown is set.
struct VisorBarras : TVisor_Varnoxis {
  bool mostrar = false;
  bool Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                            const char*) override {
    if (id == 151) tipo = 1, valor = 1;
    if (id == 152) enabled = false;
    if (id == 153) visible = mostrar;
    return true;
  }
};

}  // namespace

TEST(TToolBarsVarno, ToolsFromACommandVectorFollowTheViewerState) {
  VARNO_REQUIRE_WX();
  auto* marco = new wxFrame(nullptr, wxID_ANY, "barras");
  VisorBarras visor;
  TToolBarsVarno pila;
  pila.visor = &visor;
  pila.fn_Crea_Marco = [marco](int) -> wxWindow* { return new wxPanel(marco, wxID_ANY, wxDefaultPosition, wxSize(64, 20)); };
  TVectorComandas lista;
  for (int c : {Command_Popup_Vistas_Ver_Propiedades, Command_Separador,
                Command_Vistas_Click_Comand_Popup_Vistas_Buscar, Command_Popup_Vistas_CacheMaps, Command_Vistas_Centrar,
                Command_Vistas_Combo_Escala})
    lista.Anyade_Comanda(c, nullptr, c == Command_Vistas_Click_Comand_Popup_Vistas_Buscar ? "p" : nullptr);
  TToolBarQRB& b = pila.Get(0);
  for (int i = 0; i < lista.Numero(); i++) pila.AddToolCommand(b, lista[i]);
  ASSERT_EQ(b.tools.size(), 6u);
  EXPECT_TRUE(b.tools[0]->marcado);
  EXPECT_EQ(b.tools[1]->tipo, TToolButtonQRB::Separador);
  EXPECT_FALSE(b.tools[2]->enabled);
  EXPECT_STREQ(b.tools[2]->comanda.c_str(), "152,p");
  EXPECT_FALSE(b.tools[3]->visible);
  EXPECT_TRUE(b.tools[4]->desplegable);  // the zoom choices
  EXPECT_FALSE(b.tools[0]->desplegable);
  EXPECT_EQ(b.tools[5]->tipo, TToolButtonQRB::Marco);
  EXPECT_EQ(pila.combo_escala.get(), b.tools[5]->marco);
  EXPECT_FALSE(pila.Actu_Botones());
  visor.mostrar = true;
  EXPECT_TRUE(pila.Actu_Botones());
  EXPECT_TRUE(b.tools[3]->visible);
  marco->Destroy();
}
