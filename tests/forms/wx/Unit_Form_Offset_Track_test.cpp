// The offset dialog from its layout: what the user types comes back in metres and seconds,
// a distance and bearing become east and north, and a cancel or a field that is not a number
// changes nothing.
#include "forms/wx/Unit_Form_Offset_Track.h"

#include <gtest/gtest.h>

#include <string>
#include <wx/app.h>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

TEST(FormOffsetTrack, TypedValuesComeBackInMetresAndSeconds) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Offset_Track& f = Form_Offset_Track();
  ASSERT_NE(f.EditEste, nullptr);
  struct Caso {
    int resultado;
    bool polar, baro;
    const char *este, *norte, *altura, *barometrica, *tiempo;
    bool respuesta;
    double x, y, dz, dz_baro, dt;
  } casos[] = {
      {1, false, true, "120", "-30", "5", "7", "90", true, 120, -30, 5, 7, 90},
      {1, true, false, "100", "90", "0", "7", "-1:30", true, 100, 0, 0, 0, -5400},
      {1, false, true, "1", "2", "3", "4", "0:00:10", true, 1, 2, 3, 4, 10},
      {1, false, true, "12m", "0", "0", "0", "0", false, -1, -1, 0, 0, 0},
      {1, false, true, "1", "2", "3", "4", "1:75", false, -1, -1, 0, 0, 0},
      {2, false, true, "1", "2", "3", "4", "5", false, -1, -1, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    vector2D d(-1, -1);
    float dz = 0, dz_baro = 0;
    TDifTemps dt(0);
    std::string visto;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      visto = std::string(DString(f.EditEste->Text).c_str()) + " " + DString(f.EditNorte->Text).c_str();
      f.EditEste->Text = c.este;
      f.EditNorte->Text = c.norte;
      f.EditAltura->Text = c.altura;
      f.EditBaro->Text = c.barometrica;
      f.EditTiempo->Text = c.tiempo;
    });
    EXPECT_EQ(f.Ejecuta(d, dz, dz_baro, dt, "Offset", true, c.baro, true, c.polar), c.respuesta) << c.tiempo;
    EXPECT_EQ(visto, "0 0");  // no offset proposed yet
    EXPECT_NEAR(d.x, c.x, 1e-9) << c.este;
    EXPECT_NEAR(d.y, c.y, 1e-9) << c.norte;
    EXPECT_FLOAT_EQ(dz, (float)c.dz);
    EXPECT_FLOAT_EQ(dz_baro, (float)c.dz_baro);  // only with barometric altitudes
    EXPECT_DOUBLE_EQ(dt.segs, c.dt);
  }
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// With every row flag off only the position rows show, and what the hidden rows stand for
// comes back as 0 whatever the caller held; a field that is no number keeps the dialog open.
TEST(FormOffsetTrack, HiddenRowsGiveZeroAndABadFieldKeepsTheDialogOpen) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Offset_Track& f = Form_Offset_Track();
  vector2D d(-1, -1);
  float dz = 0, dz_baro = 5;
  TDifTemps dt(9);
  bool ocultos = false, seguia = false;
  auto Pulsa_Ok = [&f] {
    wxWindow* b = f.FindWindow("BotonOK");
    if (!b)
      for (wxWindow* w : f.GetChildren())
        if (w->GetLabel() == "OK" || w->GetLabel() == "&OK") b = w;
    ASSERT_NE(b, nullptr);
    wxCommandEvent ev(wxEVT_BUTTON, b->GetId());
    ev.SetEventObject(b);
    b->ProcessWindowEvent(ev);
  };
  wxTheApp->CallAfter([&] {
    ocultos = !f.EditBaro->IsShown() && !f.EditTiempo->IsShown() && f.EditEste->IsShown();
    f.EditEste->Text = "12,5";
    f.EditAltura->Text = "tall";
    Pulsa_Ok();
    seguia = f.IsModal();
    f.EditAltura->Text = "3";
    Pulsa_Ok();
    if (f.IsModal()) f.EndModal(2);
  });
  EXPECT_TRUE(f.Ejecuta(d, dz, dz_baro, dt, "Offset", true, false, false, false));
  EXPECT_TRUE(ocultos);
  EXPECT_TRUE(seguia) << "an altitude that is no number";
  EXPECT_DOUBLE_EQ(d.x, 12.5);
  EXPECT_DOUBLE_EQ(d.y, 0);
  EXPECT_FLOAT_EQ(dz, 3);
  EXPECT_FLOAT_EQ(dz_baro, 0);
  EXPECT_DOUBLE_EQ(dt.segs, 0);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
