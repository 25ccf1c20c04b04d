// The variable-rings dialog from its layout: an accepted radius above 0 and a count of 1 to 10
// are kept in the profile's settings; anything else, or closing, leaves them.
#include "forms/wx/Unit_Form_Anillo_Variable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/wx/Unit_Form_Anillo_Fijo.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

TEST(FormAnilloVariable, AcceptedValuesThatReadAreKept) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const float variable = Config.tiempo_real.Radio_Anillo_Variable2.GetValor();
  const int numero = Config.tiempo_real.Numero_Anillos_Variable2.GetValor();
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
    EXPECT_FLOAT_EQ(Config.tiempo_real.Radio_Anillo_Variable2.GetValor(), c.radio_queda);
    EXPECT_EQ(Config.tiempo_real.Numero_Anillos_Variable2.GetValor(), c.numero_queda);
  }
  Config.tiempo_real.Radio_Anillo_Variable2 = variable;
  Config.tiempo_real.Numero_Anillos_Variable2 = numero;
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// Lengths in the user's short-distance unit, stored in metres; more than ten rings store ten;
// an accepted dialog switches its ring on.
TEST(FormAnilloVariable, FeetAndTheRingCapAndTheRingSwitchedOn) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const TEnumUnidades unidad = Unidades.Unidad_Por_Defecto(MAG_DISTANCIA_CORTA);
  ASSERT_TRUE(Unidades.Cambia_Default_Unit(MAG_DISTANCIA_CORTA, UNI_PIE));
  TForm_Anillo_Variable& v = Form_Anillo_Variable();
  TForm_Anillo_Fijo& f = Form_Anillo_Fijo();
  Config.tiempo_real.Usar_Anillo_Variable2 = 0;
  Config.tiempo_real.Usar_Anillo_Fijo2 = 0;
  std::string visto;
  TForm::Encola_Resultado_Modal(1, [&](TForm&) {
    visto = DString(v.EditRadio->Text).c_str();
    v.EditRadio->Text = "328,1";
    v.EditNumero->Text = "25";
  });
  Config.tiempo_real.Radio_Anillo_Variable2 = 30.48f;
  EXPECT_TRUE(v.Ejecuta());
  EXPECT_NEAR(std::stod(visto), 100, 1e-3) << "30.48 m shown as 100 ft";
  EXPECT_NEAR(Config.tiempo_real.Radio_Anillo_Variable2.GetValor(), 100.0, 0.05);
  EXPECT_EQ(Config.tiempo_real.Numero_Anillos_Variable2.GetValor(), 10);
  EXPECT_EQ(Config.tiempo_real.Usar_Anillo_Variable2.GetValor(), 1);
  TForm::Encola_Resultado_Modal(1, [&](TForm&) { f.EditRadio->Text = "328.1"; });
  EXPECT_TRUE(f.Ejecuta());
  EXPECT_NEAR(Config.tiempo_real.Radio_Anillo_Fijo2.GetValor(), 100.0, 0.05);
  EXPECT_EQ(Config.tiempo_real.Usar_Anillo_Fijo2.GetValor(), 1);
  Unidades.Cambia_Default_Unit(MAG_DISTANCIA_CORTA, unidad);
  for (TvarConfig* a : std::initializer_list<TvarConfig*>{&Config.tiempo_real.Usar_Anillo_Variable2, &Config.tiempo_real.Usar_Anillo_Fijo2,
                                                         &Config.tiempo_real.Radio_Anillo_Variable2, &Config.tiempo_real.Radio_Anillo_Fijo2,
                                                         &Config.tiempo_real.Numero_Anillos_Variable2})
    a->ResetValor();
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
