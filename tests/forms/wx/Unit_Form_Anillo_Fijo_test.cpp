// The fixed-ring dialog from its layout: accepting a value that reads keeps it in the profile's
// setting; cancelling, or a value that does not read, leaves the setting and answers false.
#include "forms/wx/Unit_Form_Anillo_Fijo.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

struct Ruta_Exe {
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  Ruta_Exe() { TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str()); }
  ~Ruta_Exe() {
    TForm::Vacia_Resultados_Modales();
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
};

TEST(FormAnilloFijo, AcceptedRadiusThatReadsIsKept) {
  VARNO_REQUIRE_WX();
  Ruta_Exe ruta;
  const float fijo = Config.tiempo_real.Radio_Anillo_Fijo2.GetValor();
  TForm_Anillo_Fijo& f = Form_Anillo_Fijo();
  ASSERT_NE(f.EditRadio, nullptr);
  struct Caso {
    int resultado;
    const char* radio;
    bool aceptado;
    float queda;
  };
  const Caso casos[] = {{1, "250", true, 250}, {2, "300", false, 250}, {1, "abc", false, 250}, {1, "-5", false, 250}};
  Config.tiempo_real.Radio_Anillo_Fijo2 = 100.0f;
  for (const Caso& c : casos) {
    std::string mostrado;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      mostrado = DString(f.EditRadio->Text).c_str();
      f.EditRadio->Text = c.radio;
    });
    EXPECT_EQ(f.Ejecuta(), c.aceptado) << c.radio;
    EXPECT_FLOAT_EQ(Config.tiempo_real.Radio_Anillo_Fijo2.GetValor(), c.queda) << c.radio;
    EXPECT_FALSE(mostrado.empty());
  }

  Config.tiempo_real.Radio_Anillo_Fijo2 = fijo;
}

}  // namespace
