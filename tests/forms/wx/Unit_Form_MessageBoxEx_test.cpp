// The extended message box from its layout: the buttons given show with their captions, the
// ones after a missing caption are hidden, and the answer is the button from 1, or -1 when the
// box was closed.
#include "forms/wx/Unit_Form_MessageBoxEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The buttons shown end at Left 328, 104 apart (four keep the layout's places); a text of more
// than five lines makes the text and the window a fifth of the text's height taller per line.
TEST(FormMessageBoxEx, ButtonsEndAtTheRightAndLongTextsGrow) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_MessageBoxEx& f = Form_MessageBoxEx();
  ASSERT_NE(f.lbText, nullptr);
  struct Caso {
    const char *b2, *b3, *b4;
    std::vector<int> lefts;
  };
  const Caso casos[] = {{nullptr, "Three", nullptr, {328}},
                        {"Two", nullptr, nullptr, {224, 328}},
                        {"Two", "Three", nullptr, {120, 224, 328}},
                        {"Two", "Three", "Four", {16, 120, 224, 328}},
                        {nullptr, nullptr, nullptr, {328}}};
  for (const Caso& c : casos) {
    std::vector<int> lefts;
    TForm::Encola_Resultado_Modal(1, [&](TForm&) {
      for (int i = 0; i < 4; i++)
        if (f.Botones[i]->IsShown()) lefts.push_back(f.Botones[i]->GetPosition().x);
    });
    EXPECT_EQ(f.Ejecuta("text", "title", "One", c.b2, c.b3, c.b4), 1);
    EXPECT_EQ(lefts, c.lefts) << (c.b2 ? c.b2 : "-") << (c.b3 ? c.b3 : "-");
  }
  int alto_texto = 0, alto_ventana = 0, fondo_texto = 0, arriba_boton = 0;
  auto mide = [&](TForm&) {
    alto_texto = f.lbText->GetSize().y;
    alto_ventana = f.GetClientSize().y;
    fondo_texto = f.lbText->GetRect().GetBottom();
    arriba_boton = f.Botones[0]->GetPosition().y;
  };
  TForm::Encola_Resultado_Modal(1, mide);
  f.Ejecuta("1\n2\n3\n4\n5", "title", "OK", nullptr, nullptr, nullptr);
  const int texto5 = alto_texto, ventana5 = alto_ventana;
  TForm::Encola_Resultado_Modal(1, mide);
  f.Ejecuta("1\n2\n3\n4\n5\n6", "title", "OK", nullptr, nullptr, nullptr);
  EXPECT_EQ(alto_texto - texto5, texto5 / 5);
  EXPECT_EQ(alto_ventana - ventana5, texto5 / 5);
  EXPECT_LT(fondo_texto, arriba_boton);
  TForm::Encola_Resultado_Modal(1, mide);
  f.Ejecuta("short", "title", "OK", nullptr, nullptr, nullptr);
  EXPECT_EQ(alto_ventana, ventana5);
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe(exe.c_str());
}
