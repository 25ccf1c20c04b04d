// Menus from command vectors refreshed from the viewer's command state: enabled by the
// answer, a kind-1 answer turns the item into a checked or cleared check item; hidden items
// are not counted visible.
#include "forms/wx/wx_menu_varno.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "EntornoWx.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// 151 a check item that is on, 152 disabled, 153 hidden, 154 a check item that is off.
struct VisorEstados : TVisor_Varnoxis {
  bool Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                            const char*) override {
    if (id == 151 || id == 154) tipo = 1, valor = id == 151;
    if (id == 152) enabled = false;
    if (id == 153) visible = false;
    return true;
  }
};

}  // namespace

TEST(TMenuVarnoxisCreator, RefreshesEnabledAndCheckedMarksFromTheCommandState) {
  VARNO_REQUIRE_WX();
  VisorEstados visor;
  TMenuVarnoxisCreator creador;
  creador.visor = &visor;
  TVectorComandas sub, lista;
  for (int c : {151, 152, 153, 154}) sub.Anyade_Comanda(c, "x", nullptr);
  lista.Anyade_Popup("Menu", sub);
  wxMenuBar barra;
  creador.CreaMainMenu_WX(&barra, lista);
  ASSERT_EQ(barra.GetMenuCount(), 1u);
  EXPECT_EQ(creador.Actu_Menu_Config(&barra), 3);
  wxMenu* m = barra.GetMenu(0);
  EXPECT_TRUE(m->FindItem(151)->IsCheckable());
  EXPECT_TRUE(m->FindItem(151)->IsChecked());
  EXPECT_FALSE(m->FindItem(152)->IsEnabled());
  EXPECT_FALSE(m->FindItem(152)->IsCheckable());
  EXPECT_TRUE(m->FindItem(154)->IsCheckable());
  EXPECT_FALSE(m->FindItem(154)->IsChecked());
  // A parameter gives the item a run-time id that maps back.
  const int id = creador.SaveCommandString(151, "a");
  EXPECT_EQ(id, TMenuVarnoxisCreator::kPrimerIdParametro);
  EXPECT_EQ(creador.SaveCommandString(151, "b"), id + 1);
  int comanda = id + 1;
  DString parametro;
  creador.GetCommandString(comanda, parametro);
  EXPECT_EQ(comanda, 151);
  EXPECT_STREQ(parametro.c_str(), "b");
  comanda = 151;
  creador.GetCommandString(comanda, parametro);
  EXPECT_EQ(comanda, 151);
}

TEST(TMenuVarnoxisCreator, MarkedItemsStayCheckedAndCheckButtonsToggleByValue) {
  VARNO_REQUIRE_WX();
  VisorEstados visor;
  TMenuVarnoxisCreator creador;
  creador.visor = &visor;
  TVectorComandas sub, lista;
  // 154 answers a cleared check item, but its vector marks it.
  sub.Anyade_Comanda(154, false, "x", nullptr, "", -1, true);
  sub.Anyade_Comanda(151, "y", nullptr);
  lista.Anyade_Popup("Menu", sub);
  wxMenuBar barra;
  creador.CreaMainMenu_WX(&barra, lista);
  creador.Actu_Menu_Config(&barra);
  EXPECT_TRUE(barra.GetMenu(0)->FindItem(154)->IsChecked());

  // A plain button whose command turns out a check item becomes a toggle, pressed by value;
  // 152 stays plain and is disabled.
  auto* marco = new wxFrame(nullptr, wxID_ANY, "b");
  auto* t = new wxToolBar(marco, wxID_ANY);
  for (int c : {151, 152, 154}) t->AddTool(c, "b", wxBitmap(24, 24));
  t->Realize();
  creador.Actu_Botones_Config(t, &visor);
  ASSERT_EQ(t->GetToolsCount(), 3u);
  EXPECT_TRUE(t->FindById(151)->CanBeToggled());
  EXPECT_TRUE(t->GetToolState(151));
  EXPECT_EQ(t->GetToolPos(151), 0);
  EXPECT_TRUE(t->FindById(154)->CanBeToggled());
  EXPECT_FALSE(t->GetToolState(154));
  EXPECT_FALSE(t->FindById(152)->CanBeToggled());
  EXPECT_FALSE(t->GetToolEnabled(152));
  marco->Destroy();
}
