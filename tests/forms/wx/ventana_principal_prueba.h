#pragma once
// A real main window for the window tests: the program folder on the test data, the picture
// plug-ins and the skin bound, and the data tree left closed (the tests open it themselves).
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

#include "EntornoWx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace varno_test {

class VentanaPrincipal : public ::testing::Test {
 protected:
  // A fixture that grows these calls them first and stops when IsSkipped().
  void SetUp() override {
    VARNO_REQUIRE_WX();
    Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
    Config.vistas.View_Tree = false;
    marco = new MyFrame();
    marco->SetSize(1000, 700);
    marco->Show();
    Gira();
    g = marco->Gestor();
  }
  void TearDown() override {
    if (marco) marco->Destroy();
    marco = nullptr;
    Gira(3);
    Config.vistas.View_Tree.ResetValor();
  }
  static void Gira(int n = 10) {
    for (int i = 0; i < n; i++) wxTheApp->Yield(true);
  }

  MyFrame* marco = nullptr;
  TGestorFormsPpal* g = nullptr;
};

}  // namespace varno_test
