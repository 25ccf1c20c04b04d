// The main window's check marks after each command of a script: every item of the shipped
// menu bar is enabled and checked as the viewer's command state answers, and every drawn
// button of the bars is shown, enabled and ticked as the answer says.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

struct Respuesta {
  int tipo = 0, valor = 0;
  bool visible = true, enabled = true;
};

Respuesta Pregunta(TVisor_Varnoxis_Comun& v, int id) {
  int comanda = id;
  DString parametro;
  MenuVarnoM.GetCommandString(comanda, parametro);
  Respuesta r;
  v.Obten_Estado_Boton_2(comanda, r.tipo, r.valor, r.visible, r.enabled, parametro.c_str());
  return r;
}

// Items of the menu (and its submenus) whose marks differ from the answers; counts the items.
void Compara_Menu(wxMenu* menu, TVisor_Varnoxis_Comun& v, int& items, std::string& diferencias) {
  for (size_t i = 0; i < menu->GetMenuItemCount(); i++) {
    wxMenuItem* item = menu->FindItemByPosition(i);
    if (item->IsSubMenu()) {
      Compara_Menu(item->GetSubMenu(), v, items, diferencias);
      continue;
    }
    if (item->IsSeparator()) continue;
    items++;
    const Respuesta r = Pregunta(v, item->GetId());
    const bool marca_ok = r.tipo != 1 || (item->IsCheckable() && item->IsChecked() == (r.valor != 0));
    // An item kept in its menu while the viewer hides it (a menu of one mode) is disabled.
    if (item->IsEnabled() != (r.enabled && r.visible) || !marca_ok) diferencias += " " + std::to_string(item->GetId());
  }
}

int Responde_Si_Estado(void*, const char*, const char*, int) { return 6; }

}  // namespace

TEST(MyFrame, MenuAndBarMarksFollowTheCommandStateAfterEachCommand) {
  VARNO_REQUIRE_WX();
  EntornoConfig entorno;
  TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
  Application_MessageBox_Guion(Responde_Si_Estado, nullptr);
  Config.vistas.View_Tree = false;
  const bool mute = ThreadPitidos.Mute();
  MyFrame* marco = new MyFrame();
  marco->Show();
  Gira();
  ASSERT_NE(marco->GetMenuBar(), nullptr);
  ASSERT_NE(marco->Barras(), nullptr);

  // View modes, settings toggled by commands, a panel opened and closed, the sound muted.
  const int guion[] = {0, 104, 107, 105, 113, 126, 2420, 117, 126, 104, 2420};
  int toggles_vistos = 0, pulsados = 0, veces_126 = 0;
  for (int c : guion) {
    SCOPED_TRACE(c);
    if (c) marco->Ejecuta_Comanda(c, "", false, nullptr, nullptr);
    marco->Actu_Checks_Global();
    Gira(2);
    TVisor_Varnoxis_Comun& v = *Comun_Visor(&marco->Visor());
    wxMenuBar* barra = marco->GetMenuBar();
    int items = 0;
    std::string diferencias;
    for (size_t m = 0; m < barra->GetMenuCount(); m++) Compara_Menu(barra->GetMenu(m), v, items, diferencias);
    EXPECT_GT(items, 50);
    EXPECT_EQ(diferencias, "");
    // The first 126 opens the data tree and the second closes it; 104 enters its mode (105
    // left it between the two).
    if (c == 126 || c == 104) {
      const Respuesta r = Pregunta(v, c);
      EXPECT_EQ(r.tipo, 1);
      EXPECT_EQ(r.valor, c == 126 ? ++veces_126 % 2 : 1);
    }
    // The drawn buttons answer the state without argument.
    for (int b = 0; b < TFrame_ToolBarVarno::NumBarras; b++) {
      const TToolBarQRB* t = marco->Barras()->Pila().Existe(b);
      for (size_t i = 0; t && i < t->tools.size(); i++) {
        const TToolButtonQRB& boton = *t->tools[i];
        if (boton.tipo == TToolButtonQRB::Separador) continue;
        int id;
        DString parametro;
        TFrame_ToolBarVarno::GetCommandButton(boton.comanda.c_str(), id, parametro);
        Respuesta r;
        v.Obten_Estado_Boton_2(id, r.tipo, r.valor, r.visible, r.enabled, nullptr);
        EXPECT_EQ(boton.enabled, r.enabled) << id;
        EXPECT_EQ(boton.visible, r.visible) << id;
        EXPECT_EQ(boton.marcado, r.valor != 0) << id;
        if (r.tipo != 1) continue;
        toggles_vistos++;
        if (boton.marcado) pulsados++;
      }
    }
  }
  // The zoom-window and panning modes pressed their buttons on the way.
  EXPECT_GT(toggles_vistos, 0);
  EXPECT_GT(pulsados, 0);
  EXPECT_EQ(ThreadPitidos.Mute(), mute);

  marco->Destroy();
  Gira(20);
  Application_MessageBox_Guion(nullptr, nullptr);
  ThreadPitidos.Set_Mute(mute);
  Config.SetValorDefault("Windows", "Ver_Hints_Mapa");
  Config.SetValorDefault("Mapa", "Pinta_Rejilla_UTM");
  Config.SetValorDefault("Mapa", "Pintar_mapas_halftone");
  Config.vistas.View_Tree.ResetValor();
}
