// The coordinate value frame in a real window: metric values shown rounded half away from zero
// (or with two decimals) and read back; degree values keep their hemisphere.
#include "forms/wx/Unit_Frame_Coordenada_Angular.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

class MarcoAngular : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!varno_test::EntornoWx::Listo()) return;
    exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    ventana = new wxFrame(nullptr, wxID_ANY, "host");
    marco = new TFrame_Coordenada_Angular;
    marco->Create_WX(ventana);
  }
  void TearDown() override {
    Ajuste_Set_Int("Coordenadas", "Precision_Display", 0);
    if (!ventana) return;
    ventana->Destroy();
    TStringNomFitx::Set_this_Path_Exe(exe_.c_str());
  }
  std::string Texto() const { return DString(marco->EditAngulo->Text).c_str(); }
  std::string exe_;
  wxFrame* ventana = nullptr;
  TFrame_Coordenada_Angular* marco = nullptr;
};

TEST_F(MarcoAngular, MetricValuesRoundHalfAwayFromZeroAndReadBack) {
  VARNO_REQUIRE_WX();
  ASSERT_NE(marco->EditAngulo, nullptr);
  struct Caso {
    double valor;
    int precision;
    const char* texto;
  };
  const Caso casos[] = {{-10.7, 0, "-11"},      {10.5, 0, "11"},         {-10.5, 0, "-11"},
                        {10.4, 0, "10"},        {-0.3, 0, "0"},          {448251.5, 0, "448252"},
                        {-10.7, 2, "-10.70"},   {1234567.891, 2, "1234567.89"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    Ajuste_Set_Int("Coordenadas", "Precision_Display", c.precision);
    marco->Activa(false, c.valor, true, 0, nullptr);
    EXPECT_EQ(Texto(), c.texto);
    EXPECT_EQ(marco->LabelTipo->GetLabel().ToStdString(), "x:");
    double v = 99;
    ASSERT_TRUE(marco->Lee(v, false));
    EXPECT_DOUBLE_EQ(v, std::atof(c.texto));
  }
  // Not shown: an empty box, which reads as nothing.
  marco->Activa(true, 5, false, 0, "North");
  EXPECT_EQ(Texto(), "");
  EXPECT_EQ(marco->LabelTipo->GetLabel().ToStdString(), "North");
  double v = 7;
  for (const char* malo : {"", "12 m", "1e", "x"}) {
    marco->EditAngulo->Text = malo;
    EXPECT_FALSE(marco->Lee(v, false)) << malo;
  }
  EXPECT_EQ(v, 7);
  marco->EditAngulo->Text = "12,5";
  ASSERT_TRUE(marco->Lee(v, false));
  EXPECT_DOUBLE_EQ(v, 12.5);
}

TEST_F(MarcoAngular, DegreeValuesKeepTheirHemisphere) {
  VARNO_REQUIRE_WX();
  for (double g : {-41.25, 41.25}) {
    marco->Activa(true, g, true, 1, nullptr);
    EXPECT_EQ(marco->LabelTipo->GetLabel().ToStdString(), "Lat");
    double v = 0;
    ASSERT_TRUE(marco->Lee(v, false)) << Texto();
    EXPECT_NEAR(v, g, 1e-6);
  }
}

}  // namespace
