// The units and offsets dialog as a real window: what it opens on, what OK stores, the
// offsets in either decimal notation, and a box that holds no number.
#include "forms/wx/Unit_Form_Importar_Unidades_Offsets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> cajas_unidades;
int AnotaCajaUnidades(void*, const char* texto, const char*, int) {
  cajas_unidades.push_back(texto);
  return 1;
}

void PulsaUnidades(TButton* b) {
  wxCommandEvent clic(wxEVT_BUTTON, b->GetId());
  clic.SetEventObject(b);
  b->GetEventHandler()->ProcessEvent(clic);
}

class UnidadesOffsets : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Registro_Iniciado();
    ASSERT_TRUE(p.Set_Proyeccion(PROY_UTM));
  }
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    TStringNomFitx::Set_this_Path_Exe(exe_.c_str());
  }
  std::string exe_;
  TProyeccion p;
};

TEST_F(UnidadesOffsets, OpensOnMetresWhenAUnitIsUnset) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int xy, z;
  };
  for (const Caso& c : {Caso{-1, -1}, Caso{UNI_PIE, -1}, Caso{-1, UNI_PIE}}) {
    p.proy->offsets_proy.unidad_xy = (TEnumUnidades)c.xy;
    p.proy->offsets_proy.unidad_z = (TEnumUnidades)c.z;
    TForm_Importar_Unidades_Offsets f;
    int xy = -9;
    TForm::Encola_Resultado_Modal(2, [&](TForm&) { xy = Unidades.Lee_Combo(f.ComboBoxUnidadesXY, MAG_DISTANCIA, false); });
    f.Ejecuta(p);
    EXPECT_EQ(xy, UNI_M) << c.xy << " " << c.z;
  }
}

// OK stores what the boxes say, a comma or a point as decimal separator; an offset that is no
// number says so and keeps the dialog open; Cancel changes nothing.
TEST_F(UnidadesOffsets, OkStoresUnitsAndOffsetsCancelKeepsThem) {
  VARNO_REQUIRE_WX();
  Application_MessageBox_Guion(AnotaCajaUnidades, nullptr);
  cajas_unidades.clear();
  TForm_Importar_Unidades_Offsets f;
  int paso = 0;
  bool abierto_tras_error = false;
  varno_test::Sonda sonda([&] {
    if (!f.IsModal()) return false;
    if (paso++ == 0) {
      for (int i = 0; i < f.ComboBoxUnidadesXY->Numero_Textos(); i++) {
        f.ComboBoxUnidadesXY->Selecciona(i);
        if (Unidades.Lee_Combo(f.ComboBoxUnidadesXY, MAG_DISTANCIA, false) == UNI_PIE) break;
      }
      f.EditOffsetX->Text = "12,5";
      f.EditOffsetY->Text = " -3.25 ";
      f.EditOffsetZ->Text = "ten";
      PulsaUnidades(f.BotOk);
      return false;
    }
    abierto_tras_error = f.IsModal();
    f.EditOffsetZ->Text = "";
    PulsaUnidades(f.BotOk);
    return true;
  });
  EXPECT_EQ(f.Ejecuta(p), 1);
  EXPECT_TRUE(abierto_tras_error);
  ASSERT_EQ(cajas_unidades.size(), 1u);
  EXPECT_NE(cajas_unidades[0].find("ten"), std::string::npos);
  const TOffsetsProyeccion& o = p.proy->offsets_proy;
  EXPECT_EQ(o.unidad_xy, UNI_PIE);
  EXPECT_DOUBLE_EQ(o.offsets.x, 12.5);
  EXPECT_DOUBLE_EQ(o.offsets.y, -3.25);
  EXPECT_DOUBLE_EQ(o.offsets.z, 0);

  const TOffsetsProyeccion antes = o;
  TForm_Importar_Unidades_Offsets g;
  TForm::Encola_Resultado_Modal(2, [&](TForm&) {
    g.EditOffsetX->Text = "99";
    g.ComboBoxUnidadesXY->Selecciona(0);
  });
  EXPECT_EQ(g.Ejecuta(p), 2);
  EXPECT_TRUE(p.proy->offsets_proy == antes);
}

TEST(UnidadesOffsetsLectura, OffsetTexts) {
  struct Caso {
    const char* texto;
    bool lee;
    double valor;
  };
  const Caso casos[] = {{"12,5", true, 12.5}, {"12.5", true, 12.5}, {"", true, 0},       {"  ", true, 0},
                        {"-0,001", true, -0.001}, {"1e3", true, 1000}, {"12,5,1", false, 0}, {"12 m", false, 0},
                        {"nan", false, 0},      {"x", false, 0}};
  for (const Caso& c : casos) {
    double v = -7;
    EXPECT_EQ(TForm_Importar_Unidades_Offsets::Lee_Offset(c.texto, v), c.lee) << c.texto;
    if (c.lee) EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
  }
}

}  // namespace
