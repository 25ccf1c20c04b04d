// The check-box message box and the projection dialog, as real windows on the test's display:
// a timer plays the user and gives up after a while so that nothing can hang the suite.
#include "forms/comun/Unit_Form_MessageBox_Check.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/timer.h>

#include <functional>

#include "../wx/EntornoWx.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "forms/comun/Unit_Form_Proyeccion.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "pda/Linux/lsan_toolkit.h"

namespace {

// Runs paso every 30 ms while w is shown, until it answers true; after 20 s it ends w.
class Usuario : public wxTimer {
 public:
  Usuario(wxDialog& w, std::function<bool()> f) : ventana(w), paso(std::move(f)) { Start(30); }
  void Notify() override {
    if ((t += 30) > 20000) {
      Stop();
      caducado = true;
      if (ventana.IsModal()) ventana.EndModal(wxID_CANCEL);
      return;
    }
    if (ventana.IsModal() && paso()) Stop();
  }
  bool caducado = false;

 private:
  wxDialog& ventana;
  std::function<bool()> paso;
  int t = 0;
};

void Pulsa(wxWindow& w, int id) {
  wxWindow* b = w.FindWindow(id);
  ASSERT_NE(b, nullptr);
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(b);
  b->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

TEST(FormMessageBoxCheck, ButtonsByFlagsAndTheCheckStateComesBack) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int flags, boton, respuesta;
    bool antes, despues;
  } casos[] = {
      {36, wxID_NO, 7, true, false},  // Yes/No with a question icon, the box unticked
      {36, wxID_YES, 6, false, true},
      {33, wxID_CANCEL, 2, true, true},
      {0, wxID_OK, 1, false, false},
  };
  TForm_MessageBox_Check& f = Form_MessageBox_Check();
  EXPECT_EQ(&f, &Form_MessageBox_Check());
  for (const Caso& c : casos) {
    bool vistos = false, por_defecto = false;
    Usuario u(f, [&] {
      vistos = f.FindWindow(c.boton) != nullptr;
      // Enter answers with the first button, not with the check box.
      por_defecto = f.GetDefaultItem() == f.FindWindow(f.GetAffirmativeId()) && f.GetDefaultItem() != nullptr &&
                    f.GetDefaultItem() != f.CheckBox();
      f.CheckBox()->SetValue(c.despues);
      Pulsa(f, c.boton);
      return true;
    });
    bool check = c.antes;
    EXPECT_EQ(f.Ejecuta("Close the program?", "Varnoxis", c.flags, check, false), c.respuesta) << c.flags;
    EXPECT_FALSE(u.caducado);
    EXPECT_TRUE(vistos);
    EXPECT_TRUE(por_defecto) << c.flags;
    EXPECT_EQ(check, c.despues);
  }
}

// The shared box after a Yes/No run shows OK alone for flags 32; the named setting keeps the
// box's state, and with it off nothing shows: Yes for flags 0 to 4, OK for the others.
TEST(FormMessageBoxCheck, TheNamedSettingKeepsTheStateAndSilencesTheBox) {
  VARNO_REQUIRE_WX();
  TForm_MessageBox_Check& f = Form_MessageBox_Check();
  Ajuste_Set_Int("Windows", "MessageCheck_PruebaCheck", 1);
  bool solo_ok = false;
  {
    Usuario u(f, [&] {
      Pulsa(f, wxID_YES);
      return true;
    });
    bool check = true;
    EXPECT_EQ(f.Ejecuta("Delete?", "Varnoxis", 36, check, false), 6);
  }
  {
    Usuario u(f, [&] {
      solo_ok = f.FindWindow(wxID_OK) && !f.FindWindow(wxID_YES) && !f.FindWindow(wxID_NO);
      f.CheckBox()->SetValue(false);
      Pulsa(f, wxID_OK);
      return true;
    });
    EXPECT_EQ(Form_MessageBox_Check_Ejecuta2("Route created", "Varnoxis", 32, "PruebaCheck", false), 1);
    EXPECT_FALSE(u.caducado);
  }
  EXPECT_TRUE(solo_ok);
  EXPECT_FALSE(Ajuste_Bool("Windows", "MessageCheck_PruebaCheck", true));
  for (int flags : {0, 4, 5, 32, 36}) {
    bool mostrada = false;
    Usuario u(f, [&] {
      mostrada = true;
      f.EndModal(wxID_CANCEL);
      return true;
    });
    EXPECT_EQ(Form_MessageBox_Check_Ejecuta2("Route created", "Varnoxis", flags, "PruebaCheck", false),
              flags <= 4 ? 6 : 1) << flags;
    EXPECT_FALSE(mostrada) << flags;
  }
}

TEST(FormProyeccion, AcceptChangesTheProjectionAndDatumCancelKeepsThem) {
  VARNO_REQUIRE_WX();
  Registro_Iniciado();
  ASSERT_GT(ListaProyecciones->Numero(), 1);
  ASSERT_GT(Datums.Numero(), 2);
  TProyeccion p;
  ASSERT_TRUE(p.Set_Proyeccion(ListaProyecciones->GetEProyeccion(0)));
  const EProyeccion otra = ListaProyecciones->GetEProyeccion(1);
  int datum = 0;
  {
    TForm_Proyeccion f;
    Usuario u(f, [&] {
      f.ChoiceProyeccion()->SetSelection(1);
      f.ChoiceDatum()->SetSelection(2);
      Pulsa(f, wxID_CANCEL);
      return true;
    });
    EXPECT_FALSE(f.Ejecuta(p, &datum));
    EXPECT_FALSE(u.caducado);
    EXPECT_EQ(p.Get_Proyeccion(), ListaProyecciones->GetEProyeccion(0));
    EXPECT_EQ(datum, 0);
  }
  TForm_Proyeccion f;
  Usuario u(f, [&] {
    f.ChoiceProyeccion()->SetSelection(1);
    f.ChoiceDatum()->SetSelection(2);
    Pulsa(f, wxID_OK);
    return true;
  });
  EXPECT_TRUE(f.Ejecuta(p, &datum));
  EXPECT_FALSE(u.caducado);
  EXPECT_EQ(p.Get_Proyeccion(), otra);
  EXPECT_EQ(datum, 2);
}
