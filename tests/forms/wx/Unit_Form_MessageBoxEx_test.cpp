// The extended message box from its layout: the buttons given show with their captions, the
// ones after a missing caption are hidden, and the answer is the button from 1, or -1 when the
// box was closed.
#include "forms/wx/Unit_Form_MessageBoxEx.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

TEST(FormMessageBoxEx, AnswersTheButtonOrClosed) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_MessageBoxEx& f = Form_MessageBoxEx();
  for (int i = 0; i < 4; i++) ASSERT_NE(f.Botones[i], nullptr) << i;
  struct Caso {
    int resultado;
    const char *b2, *b3;
    int respuesta;
    const char* visibles;
  };
  const Caso casos[] = {{2, "Cancel", "Overwrite", 2, "111"}, {3, "Cancel", "Overwrite", 3, "111"},
                        {0, "Cancel", "Overwrite", -1, "111"}, {3, "Overwrite", nullptr, -1, "110"}};
  for (const Caso& c : casos) {
    std::string visibles, segundo;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      for (int i = 0; i < 3; i++) visibles += f.Botones[i]->IsShown() ? "1" : "0";
      segundo = f.Botones[1]->GetLabel().ToStdString();
    });
    EXPECT_EQ(f.Ejecuta("text", "title", "OK", c.b2, c.b3, nullptr), c.respuesta) << c.resultado;
    EXPECT_EQ(visibles, c.visibles);
    EXPECT_EQ(segundo, c.b2);
    EXPECT_FALSE(f.Botones[3]->IsShown());
  }
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
