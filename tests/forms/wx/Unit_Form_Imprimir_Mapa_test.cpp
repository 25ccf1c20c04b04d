// The print window: the proposal rounded as the window writes it, and the three fields it is
// given shown in its controls, in the one window of the run.
#include "forms/wx/Unit_Form_Imprimir_Mapa.h"

#include <gtest/gtest.h>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/TestSupport.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

TEST(FormImprimirMapa, TheProposalIsRoundedToThreeDigitsWithDotsBetweenThousands) {
  struct Caso {
    double escala;
    const char* texto;
  };
  const Caso casos[] = {{0, "1.000.000"},   {-1, "1.000.000"}, {2000, "2.010"},   {12345, "12.400"},
                        {99999, "100.000"}, {4000, "4.020"},    {50, "50"},        {1e300, "1.000.000"}};
  for (const Caso& c : casos) EXPECT_EQ(TForm_Imprimir_Mapa::Texto_Escala(c.escala), c.texto) << c.escala;
}

TEST(FormImprimirMapa, InitShowsTheFieldsInOneWindow) {
  VARNO_REQUIRE_WX();
  // The layout is read from the program folder when the window is made.
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Imprimir_Mapa& f = Verif_Form_Print();
  TStringNomFitx::Set_this_Path_Exe((antes + "/varnoxis").c_str());
  EXPECT_EQ(&Verif_Form_Print(), Form_Print);
  ASSERT_NE(f.EditEscala, nullptr);
  ASSERT_NE(f.RadioGroupOrientacion, nullptr);
  ASSERT_NE(f.CheckBoxPaginas, nullptr);
  f.escala = 25000;
  f.orientacion = true;
  f.paginas_multiples = false;
  f.Init();
  EXPECT_TRUE(f.IsShown());
  EXPECT_EQ(f.EditEscala->GetValue(), "25.100");
  EXPECT_EQ(f.RadioGroupOrientacion->GetSelection(), 1);
  EXPECT_FALSE(f.CheckBoxPaginas->GetValue());
  f.escala = -1;
  f.orientacion = false;
  f.paginas_multiples = true;
  f.Init();
  EXPECT_EQ(f.EditEscala->GetValue(), "1.000.000");
  EXPECT_EQ(f.RadioGroupOrientacion->GetSelection(), 0);
  EXPECT_TRUE(f.CheckBoxPaginas->GetValue());
  f.ButtonCerrarClick(nullptr);
  EXPECT_FALSE(f.IsShown());
}

}  // namespace
