// The connection wizard from its layouts: finishing applies every page (the discovery choice
// reaches the setting and the device list), cancelling applies none; the pages step back and
// forth and the last one tells what came of the typed address.
#include "forms/wx/Unit_Form_PagesWizard.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_1.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_2.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_3.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

struct Lista : TListStorageElementsBase {
  Lista() : TListStorageElementsBase(nullptr) {}
  void ClearScan() override {}
  void Set_Modo_Descubrimiento(int m) override { modo = m; }
  int modo = -1;
};

TEST(FormPagesWizard, FinishAppliesThePagesAndCancelNone) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const bool antes = Config.Conn_iPhone_Bonjour.Get();
  struct Caso {
    int resultado;
    bool marca, queda;
    int modo;
  };
  const Caso casos[] = {{1, true, true, 3}, {2, false, true, -1}, {1, false, false, 0}};
  Config.Conn_iPhone_Bonjour = false;
  for (const Caso& c : casos) {
    Lista lista;
    std::string resultado, siguiente;
    bool atras = true;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm& f) {
      auto& w = dynamic_cast<TForm_PagesWizard&>(f);
      ASSERT_EQ(w.paginas.size(), 3u);
      atras = w.ButtonAnterior->IsEnabled();
      dynamic_cast<TFrame_Connect_iPhone_1*>(w.paginas[0])->CheckBoxAutomatico->SetValue(c.marca);
      dynamic_cast<TFrame_Connect_iPhone_2*>(w.paginas[1])->EditDireccion->Text = "192.168.1.20";
      w.ButtonSiguienteClick(nullptr);
      w.ButtonSiguienteClick(nullptr);
      siguiente = w.ButtonSiguiente->GetLabel().ToStdString();
      resultado = dynamic_cast<TFrame_Connect_iPhone_3*>(w.paginas[2])->LabelResultado->GetLabel().ToStdString();
      w.ButtonAnteriorClick(nullptr);
      EXPECT_EQ(w.actual, 1);
    });
    EXPECT_EQ(Ejecuta_Wizard_Connect_iPhone(&lista), c.resultado == 1);
    EXPECT_FALSE(atras);  // the first page has no way back
    EXPECT_EQ(siguiente, "&Finish");
    EXPECT_NE(resultado.find("192.168.1.20"), std::string::npos) << resultado;
    EXPECT_EQ(Config.Conn_iPhone_Bonjour.Get(), c.queda);
    EXPECT_EQ(lista.modo, c.modo);
  }
  Config.Conn_iPhone_Bonjour = antes;
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
