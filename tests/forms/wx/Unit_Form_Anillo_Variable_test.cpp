// The variable-rings dialog from its layout: an accepted radius above 0 and a count of 1 to 10
// are kept in the profile's settings; anything else, or closing, leaves them.
#include "forms/wx/Unit_Form_Anillo_Variable.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

TEST(FormAnilloVariable, AcceptedValuesThatReadAreKept) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const float variable = Config.Radio_Anillo_Variable2.GetValor();
  const int numero = Config.Numero_Anillos_Variable2.GetValor();
  TForm_Anillo_Variable& v = Form_Anillo_Variable();
  ASSERT_NE(v.EditNumero, nullptr);
  struct CasoV {
    int resultado;
    const char *radio, *numero;
    bool aceptado;
    float radio_queda;
    int numero_queda;
  };
  const CasoV casosv[] = {{1, "1000", "3", true, 1000, 3}, {1, "1000", "0", false, 1000, 3},
                          {1, "0", "2", false, 1000, 3},   {0, "2000", "2", false, 1000, 3}};
  for (const CasoV& c : casosv) {
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      v.EditRadio->Text = c.radio;
      v.EditNumero->Text = c.numero;
    });
    EXPECT_EQ(v.Ejecuta(), c.aceptado) << c.radio << " " << c.numero;
    EXPECT_FLOAT_EQ(Config.Radio_Anillo_Variable2.GetValor(), c.radio_queda);
    EXPECT_EQ(Config.Numero_Anillos_Variable2.GetValor(), c.numero_queda);
  }
  Config.Radio_Anillo_Variable2 = variable;
  Config.Numero_Anillos_Variable2 = numero;
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
