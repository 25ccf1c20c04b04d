// The range dialog from its layout: the limits switched on come back in metric units, a limit
// switched on without a number or a cancel leaves the record as it was.
#include "forms/wx/Unit_Form_Alarmas_Campos.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/movingmap/alarma_campo.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

TEST(FormAlarmasCampos, TheLimitsSwitchedOnComeBackInMetres) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const TEnumUnidades unidad = Unidades.Unidad_Por_Defecto(MAG_ALTURA);
  TForm_Alarmas_Campos& f = Form_Alarmas_Campos();
  ASSERT_NE(f.EditMaximo, nullptr);
  ASSERT_NE(f.CheckMinimo, nullptr);
  struct Caso {
    int resultado;
    TEnumUnidades unidad;
    bool hay_max;
    const char* maximo;
    bool respuesta;
    bool queda_max;
    double queda;
  };
  const Caso casos[] = {
      {1, UNI_M, true, "2000", true, true, 2000},
      {1, UNI_PIE, true, "1000", true, true, 304.8},
      {1, UNI_M, true, "much", false, false, 100},  // not a number: unchanged
      {2, UNI_M, true, "2000", false, false, 100},  // cancel
      {1, UNI_M, false, "", true, false, 100},      // off: the value stays
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(Unidades.Cambia_Default_Unit(MAG_ALTURA, c.unidad));
    TAlarmaCampo a("Colorv");
    a.Maximo = 100;
    std::string visto;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      visto = DString(f.EditMaximo->Text).c_str();
      f.CheckMaximo->Checked = c.hay_max;
      f.EditMaximo->Text = c.maximo;
    });
    EXPECT_EQ(f.Ejecuta(a, 6, false), c.respuesta) << c.maximo;
    EXPECT_EQ(a.Hay_Maximo, c.queda_max) << c.maximo;
    EXPECT_NEAR(a.Maximo, c.queda, 1e-6) << c.maximo;
    EXPECT_EQ(std::stod(visto) > 200, c.unidad == UNI_PIE) << "shown in the user's unit: " << visto;
  }
  Unidades.Cambia_Default_Unit(MAG_ALTURA, unidad);
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
