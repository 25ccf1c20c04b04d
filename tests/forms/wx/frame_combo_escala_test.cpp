// The scale box in a real window: what it shows for a scale, what its entries ask the owner,
// and typed values that cannot be a scale change nothing.
#include "forms/wx/frame_combo_escala.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "forms/wx/dialogo_input.h"

namespace {

struct Combo : ::testing::Test {
  wxFrame* marco = nullptr;
  TFrame_Combo_Escala* combo = nullptr;
  std::vector<float> pedidas;
  std::string respuesta;
  void SetUp() override {
    VARNO_REQUIRE_WX();
    marco = new wxFrame(nullptr, wxID_ANY, "escala");
    combo = new TFrame_Combo_Escala(marco);
    combo->Init();
    Execute_Dialog_Input_Guion(
        [](void* c, const char*, const char*, DString& valor) {
          valor = static_cast<Combo*>(c)->respuesta.c_str();
          return true;
        },
        this);
  }
  void TearDown() override {
    Execute_Dialog_Input_Guion(nullptr, nullptr);
    if (marco) marco->Destroy();
  }
  void ConGancho() {
    combo->ctx_Cambio = this;
    combo->fn_Cambio = [](void* c, float e) { static_cast<Combo*>(c)->pedidas.push_back(e); };
  }
  std::string Etiqueta() const { return combo->LabelComboEscala->GetLabel().utf8_str().data(); }
};

TEST_F(Combo, MuestraElPorcentajeYLaResolucion) {
  struct Caso {
    double s, r;
    const char* etiqueta;
    const char* res;
  } casos[] = {
      {2.5, 1.0, "250%", "0.40"},
      {0.3333, 1.0, "33%", "3.00"},
      {4, 2, "200%", "0.25"},
      {1e-6, 1e-8, "10000%", "0.00"},  // not above 1e-5: the scale itself
  };
  for (const Caso& c : casos) {
    combo->Set_Escala(c.s, c.r, "Pyrenees");
    EXPECT_EQ(Etiqueta(), c.etiqueta) << c.s;
    EXPECT_STREQ(combo->texto_res.c_str(), c.res) << c.s;
    EXPECT_DOUBLE_EQ(combo->escala_ref, c.r);
  }
  EXPECT_NE(combo->GetToolTipText().Find("Pyrenees"), wxNOT_FOUND);
  // No scale or no reference: the label empties, the rest stays.
  combo->Set_Escala(0, 1, nullptr);
  EXPECT_EQ(Etiqueta(), "");
  EXPECT_STREQ(combo->texto_res.c_str(), "0.00");
  EXPECT_DOUBLE_EQ(combo->escala_ref, 1e-8);
}

TEST_F(Combo, LosElementosPidenSuEscala) {
  // Without a hook the item shows its scale against a reference of 1.
  combo->Set_Escala(4, 2, nullptr);
  combo->ItemClick(3);
  EXPECT_EQ(Etiqueta(), "100%");
  EXPECT_DOUBLE_EQ(combo->escala_ref, 1.0);
  ConGancho();
  combo->Set_Escala(4, 2, nullptr);
  combo->ItemClick(8);
  combo->LabelComboEscalaDblClick();
  respuesta = "50";
  combo->SelectEscalaPorcClick();
  respuesta = "0,5";
  combo->SelectEscalaMxPClick();
  EXPECT_EQ(pedidas, (std::vector<float>{20.f, 2.f, 1.f, 2.f}));
  EXPECT_STREQ(combo->texto_porc.c_str(), "50");
}

TEST_F(Combo, UnValorTecleadoQueNoEsEscalaNoCambiaNada) {
  ConGancho();
  combo->Set_Escala(4, 2, nullptr);
  for (const char* r : {"0", "-5", "abc", "", "1e999"}) {
    respuesta = r;
    combo->SelectEscalaPorcClick();
    combo->SelectEscalaMxPClick();
    EXPECT_STREQ(combo->texto_porc.c_str(), "200") << r;
    EXPECT_STREQ(combo->texto_res.c_str(), "0.25") << r;
  }
  EXPECT_TRUE(pedidas.empty());
}

}  // namespace
