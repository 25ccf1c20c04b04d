// The waypoint selection dialog from its layout: the checked waypoints come back in the list's
// order as the list's own waypoints; cancel gives none.
#include "forms/wx/Unit_Form_Seleccion_Baliza.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "support/TestSupport.h"

TEST(FormSeleccionBaliza, TheCheckedWaypointsComeBackInTheListsOrder) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TBalizas origen(nullptr);
  for (const char* n : {"A", "B", "C"}) {
    TBaliza* w = new TBaliza(&origen);
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    origen.Anyade(*w);
  }
  TForm_Seleccion_Baliza& f = Form_Seleccion_Baliza();
  ASSERT_NE(f.Lista(), nullptr);
  struct Caso {
    int resultado;
    bool respuesta;
    std::string elegidas;
  };
  const Caso casos[] = {{1, true, "A C "}, {2, false, ""}, {0, false, ""}};
  for (const Caso& c : casos) {
    VectorP<TBaliza> elegidas(0, 5, false);
    std::string vistas;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      for (unsigned i = 0; i < f.Lista()->GetCount(); i++)
        vistas += f.Lista()->GetString(i).ToStdString() + (f.Lista()->IsChecked(i) ? "+ " : "- ");
      f.Lista()->Check(2, true);
      f.Lista()->Check(0, true);
    });
    EXPECT_EQ(f.Ejecuta(elegidas, origen, false), c.respuesta) << c.resultado;
    EXPECT_EQ(vistas, "A- B- C- ");
    std::string s;
    for (int i = 0; i < elegidas.Numero(); i++) {
      s += std::string(elegidas[i].Nombre()) + " ";
      EXPECT_EQ(elegidas[i].Padre(), &origen);
    }
    EXPECT_EQ(s, c.elegidas) << c.resultado;
  }
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
