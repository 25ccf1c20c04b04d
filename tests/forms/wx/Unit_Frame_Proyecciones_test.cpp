// The projection frame in a real window: the UTM zone it reads (and the errors it shows), the
// settings a good reading leaves, and the units button.
#include "forms/wx/Unit_Frame_Proyecciones.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> cajas_proyecciones;
// Takes the place of the message box while a test runs: it keeps the text for the checks and
// answers 1 at once, so nobody has to press a button.
int AnotaCajaProyecciones(void*, const char* texto, const char*, int) {
  cajas_proyecciones.push_back(texto);
  return 1;
}

class MarcoProyecciones : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a usable display nothing is set up and ventana stays null, which is how TearDown
    // knows there is nothing to undo.
    if (!varno_test::EntornoWx::Listo()) return;
    // Read before the path is replaced, so that TearDown can put the old one back.
    exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Registro_Iniciado();
    Application_MessageBox_Guion(AnotaCajaProyecciones, nullptr);
    ventana = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(600, 300));
    marco = new TFrame_Proyecciones(nullptr);
    marco->Create_WX(ventana);
  }
  void TearDown() override {
    if (!ventana) return;
    Application_MessageBox_Guion(nullptr, nullptr);
    ventana->Destroy();
    TStringNomFitx::Set_this_Path_Exe(exe_.c_str());
  }
  std::string exe_;
  wxFrame* ventana = nullptr;
  // Created inside ventana; the fixture destroys only the window, never this pointer.
  TFrame_Proyecciones* marco = nullptr;
};

TEST_F(MarcoProyecciones, TheZoneReadsAsAWholeNumberFrom1To60) {
  VARNO_REQUIRE_WX();
  ASSERT_NE(marco->EditZona, nullptr);
  struct Caso {
    const char* texto;
    int zona;  // 0: refused
  };
  // 61 and 0 lie just outside the range and "zone" has no digits. "12.9" gives 12 and "31T" gives
  // 31: what follows the leading whole number is dropped.
  const Caso casos[] = {{"61", 0}, {"0", 0}, {"zone", 0}, {"12.9", 12}, {"31", 31}, {"31T", 31}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    TProyeccion p;
    ASSERT_TRUE(p.Set_Proyeccion(PROY_UTM));
    marco->Init(p, 0, true);
    marco->ComboBoxProyecciones->Selecciona(ListaProyecciones->PosVec_EProyeccion(PROY_UTM));
    // Typed after Init and the choice of projection, so neither can overwrite the text under test.
    marco->EditZona->ChangeValue(c.texto);
    // Emptied here so that only boxes raised by Lee are counted.
    cajas_proyecciones.clear();
    // Put back to 30 on each pass: a refusal must leave it at 30, and "31T" must store 31 itself
    // rather than find it left by "31".
    Ajuste_Set_Int("Coordenadas", "Default_UTM_Zone", 30);
    int datum = -1;
    const bool leido = marco->Lee(datum);
    EXPECT_EQ(leido, c.zona != 0);
    if (!c.zona) {
      ASSERT_EQ(cajas_proyecciones.size(), 1u);
      EXPECT_EQ(cajas_proyecciones[0], "Wrong value for Zone");
      EXPECT_EQ(Ajuste_Int("Coordenadas", "Default_UTM_Zone", 30), 30);
      continue;
    }
    EXPECT_TRUE(cajas_proyecciones.empty());
    EXPECT_EQ(p.Get_Zona_UTM().numero, c.zona);
    EXPECT_EQ(Ajuste_Int("Coordenadas", "Default_UTM_Zone", 30), c.zona);
    // An unset projection starts from the one last read.
    TProyeccion q;
    marco->Init(q, 0, true);
    EXPECT_EQ(q.Get_Proyeccion(), PROY_UTM);
    EXPECT_EQ(q.Get_Zona_UTM().numero, c.zona);
  }
}

TEST_F(MarcoProyecciones, TheUnitsButtonIsOfferedForPlaneProjections) {
  VARNO_REQUIRE_WX();
  ASSERT_NE(marco->BotUnidades, nullptr);
  TProyeccion p;
  ASSERT_TRUE(p.Set_Proyeccion(PROY_LATLON));
  marco->Init(p, 0, true);
  EXPECT_TRUE(marco->BotUnidades->IsShown());
  // The third argument of Init decides whether the button is shown, the projection whether it is
  // enabled: latitude/longitude shows it greyed, UTM with false hides it, UTM with true offers it.
  EXPECT_FALSE(marco->BotUnidades->IsEnabled());
  ASSERT_TRUE(p.Set_Proyeccion(PROY_UTM));
  marco->Init(p, 0, false);
  EXPECT_FALSE(marco->BotUnidades->IsShown());
  marco->Init(p, 0, true);
  EXPECT_TRUE(marco->BotUnidades->IsEnabled());
}

}  // namespace
