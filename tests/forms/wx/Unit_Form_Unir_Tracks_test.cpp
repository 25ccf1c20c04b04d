// The merged-data dialog: a barogram whose clock ran 20 s late gives its altitudes to the
// track at the matching points when both start (or end) together, shifted as recorded, once
// the user lets the track's own altitudes go; a cancel merges nothing.
#include "forms/wx/Unit_Form_Unir_Tracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

// The answer to the question whether to keep the track's altitudes, and the boxes seen.
int respuesta_unir = 7;
std::vector<int> cajas_unir;
int Responde_Unir(void*, const char*, const char*, int flags) {
  cajas_unir.push_back(flags);
  return flags == 35 ? respuesta_unir : 1;
}

void Track(TVolGPS& t, double t0, float baro) {
  for (int i = 0; i < 5; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Utm(430000 + 100.0 * i, 4580000);
    q.tiempo.segs = t0 + 10.0 * i;
    q.SetAlturaGPSBaro(500, baro + 10 * i);
    t.Anyade_Punto_cp(q);
  }
  t.recalcular = true;
  t.Recalculate(true, false);
}

TEST(FormUnirTracks, TheBarogramGoesInAsTheChosenTimingSays) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Unir_Tracks& f = Form_Unir_Tracks();
  ASSERT_NE(f.Botones[3], nullptr);
  Application_MessageBox_Guion(Responde_Unir, nullptr);
  // The track has altitudes: No to keeping them takes the barogram's, Yes keeps them, cancel
  // merges nothing and leaves the dialog open for another choice.
  struct Caso {
    int modo;  // -1: the dialog cancelled
    int respuesta;
    float baro2;  // the track's barometric altitude at its third point afterwards
    bool unido;
    std::vector<int> cajas;
  } casos[] = {{1, 7, 1020, true, {35, 0}}, {2, 7, 1020, true, {35, 0}}, {3, 7, 1000, true, {35, 0}},
               {-1, 7, 520, false, {}},     {1, 6, 520, true, {35, 0}},  {1, 2, 520, false, {35}}};
  for (const Caso& c : casos) {
    TVolGPS track(nullptr), barograma(nullptr);
    Track(track, 1.7e9, 500);
    Track(barograma, 1.7e9 + 20, 1000);
    respuesta_unir = c.respuesta;
    cajas_unir.clear();
    TForm::Encola_Resultado_Modal(2, [&](TForm&) {
      if (c.modo == 1) f.BotonUnirInicioClick(nullptr);
      if (c.modo == 2) f.BotonUnirFinalClick(nullptr);
      if (c.modo == 3) f.BotonUnirTalCualClick(nullptr);
    });
    EXPECT_EQ(f.Execute(track, barograma, 1), c.unido) << c.modo;
    EXPECT_NEAR(track[2].altura_baro, c.baro2, 0.01) << c.modo;
    EXPECT_EQ(cajas_unir, c.cajas) << c.modo;
    EXPECT_DOUBLE_EQ(barograma[0].tiempo.segs, 1.7e9 + 20);  // the barogram stays
  }
  Application_MessageBox_Guion(nullptr, nullptr);
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// Aligned by their starts, a recording whose journey began 30 s after the track's (each
// with its own standing still before) has every point moved 30 s earlier, and by their ends
// as the journeys ended; the raw first points would say otherwise.
TEST(FormUnirTracks, StartAndEndAlignmentLeaveOutTheStandingStill) {
  // Still for quiet seconds at the start, then moving 100 m every 10 s for 10 points.
  auto Recorrido = [](TVolGPS& t, double t0, int quieto) {
    for (int i = 0; i < quieto + 10; i++) {
      TPuntVol q;
      const int paso = i < quieto ? 0 : i - quieto;
      q.coord = vista_prueba::Utm(430000 + 100.0 * paso, 4580000);
      q.tiempo.segs = t0 + 10.0 * i;
      q.SetAlturaGPSBaro(500, 500);
      t.Anyade_Punto_cp(q);
    }
    t.recalcular = true;
    t.Recalculate(true, false);
  };
  TVolGPS track(nullptr), otro(nullptr);
  Recorrido(track, 1.7e9, 5);          // moves from 1.7e9 + 40
  Recorrido(otro, 1.7e9 - 50, 13);     // moves from 1.7e9 + 70: 30 s later
  EXPECT_NEAR(TForm_Unir_Tracks::Desfase(track, otro, 1), -30, 1e-6);
  EXPECT_NEAR(TForm_Unir_Tracks::Desfase(track, otro, 2), -30, 1e-6);
  TVolGPS copia(nullptr);
  copia.Asigna_Vuelo(otro, 0, otro.NumeroPuntos() - 1);
  TForm_Unir_Tracks::Alinea(track, copia, 1);
  ASSERT_EQ(copia.NumeroPuntos(), otro.NumeroPuntos());
  for (int i = 0; i < otro.NumeroPuntos(); i++)
    EXPECT_NEAR(copia[i].tiempo.segs, otro[i].tiempo.segs - 30, 1e-6) << i;
  TForm_Unir_Tracks::Alinea(track, copia, 3);
  EXPECT_NEAR(copia[0].tiempo.segs, otro[0].tiempo.segs - 30, 1e-6) << "as is: no shift";

  // Recordings under five minutes cannot be synchronised: that choice is not offered.
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Unir_Tracks& f = Form_Unir_Tracks();
  ASSERT_NE(f.Botones[0], nullptr);
  bool ofrecido = true;
  TForm::Encola_Resultado_Modal(2, [&](TForm&) { ofrecido = f.Botones[0]->IsEnabled(); });
  EXPECT_FALSE(f.Execute(track, otro, 1));
  EXPECT_FALSE(ofrecido);
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
