// The track-times dialog from its layout: a start and a speed time every point by the
// distance along the track; a start or speed that does not read leaves the track alone.
#include "forms/wx/Unit_Form_Tiempos_Tracks.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

const double k2024 = 1714557600;  // 01/05/2024 10:00:00 UTC

TEST(FormTiemposTracks, TheStartReadsAsUtc) {
  struct Caso {
    const char* texto;
    bool ok;
    double segs;
  } casos[] = {{"01/05/2024 10:00", true, k2024},        {" 01/05/2024 10:00:30 ", true, k2024 + 30},
               {"01/05/2024", false, 0},                 {"32/05/2024 10:00", false, 0},
               {"01/05/2024 10:00:61", false, 0},        {"01/05/2024 10:00x", false, 0}};
  for (const Caso& c : casos) {
    double s = 0;
    EXPECT_EQ(TForm_Tiempos_Tracks::Lee_Inicio(c.texto, s), c.ok) << c.texto;
    if (c.ok) EXPECT_DOUBLE_EQ(s, c.segs) << c.texto;
  }
}

TEST(FormTiemposTracks, AStartAndASpeedTimeThePoints) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Tiempos_Tracks& f = Form_Tiempos_Tracks();
  ASSERT_NE(f.EditInicio, nullptr);
  struct Caso {
    int resultado;
    const char *inicio, *velocidad;
    bool respuesta;
  } casos[] = {{1, "01/05/2024 10:00", "36", true},
               {1, "yesterday", "36", false},
               {1, "01/05/2024 10:00", "0", false},
               {2, "01/05/2024 10:00", "36", false}};
  for (const Caso& c : casos) {
    TVolGPS t(nullptr);
    for (int i = 0; i < 3; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Utm(430000 + 1000.0 * i, 4580000);
      t.Anyade_Punto_cp(q);
    }
    const double antes = t[2].tiempo.segs;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      f.EditInicio->Text = c.inicio;
      f.EditVelocidad->Text = c.velocidad;
    });
    EXPECT_EQ(f.Ejecuta(t), c.respuesta) << c.inicio << " " << c.velocidad;
    if (c.respuesta) {
      const double d = Distancia(t[0].coord, t[2].coord, DIST_CIRCULO_MAXIMO);
      EXPECT_DOUBLE_EQ(t[0].tiempo.segs, k2024);
      EXPECT_NEAR(t[2].tiempo.segs, k2024 + d / 10, 0.5);  // 36 km/h is 10 m/s
    } else {
      EXPECT_DOUBLE_EQ(t[2].tiempo.segs, antes);
    }
  }
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
