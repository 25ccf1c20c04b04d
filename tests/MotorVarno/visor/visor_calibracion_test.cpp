// The calibration commands without pictures: a vector map cannot be recalibrated (a text, no
// calibration), the recalibration of a clicked non-map with two maps does nothing, the shift
// of a calibration takes the dialog's offset only when confirmed, and frame editing enters and
// leaves its state even on a zone map without polylines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

std::vector<std::string> cajas;
int modos = 0;
bool confirma = false;

int Mensaje(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  cajas.push_back(texto ? texto : "");
  return 1;
}
void Modo(void*, bool, TMapa*, bool) { modos++; }
bool Offset(void*, vector2D& o, const char*) {
  o = vector2D(12.5, -3);
  return confirma;
}

struct CalibracionSinImagen : ::testing::Test {
  void SetUp() override {
    SetCallbackProcesosLentos(nullptr, Mensaje, nullptr);
    cajas.clear();
    modos = 0;
    v.escritorio.fn_Set_Modo_Calibracion = Modo;
    v.escritorio.fn_Pregunta_Offset_Mapa = Offset;
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
    v.vista.Calcula_Matrices();
  }
  void TearDown() override { SetCallbackProcesosLentos(nullptr, nullptr, nullptr); }
  varno_test::TempDir dir;
  visor_prueba::Visor v;
};

TEST_F(CalibracionSinImagen, VectorMapsAreRefusedAndOnlyMapsAreRecalibrated) {
  TMapa* m = v.escritorio.Crea_Mapa_Vectorial(TStringNomFitx(dir.file("v.mpv").c_str()));
  ASSERT_NE(m, nullptr);
  v.escritorio.Ejecuta_Comanda(Command_Mapas_Revisar_Calibracion, false, "", 0);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(modos, 0);
  EXPECT_EQ(v.escritorio.estado, 0);

  TMapa* otro = v.escritorio.Crea_Mapa_Vectorial(TStringNomFitx(dir.file("w.mpv").c_str()));
  ASSERT_NE(otro, nullptr);
  ASSERT_EQ(v.datos.charts.Numero(), 2);
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  cajas.clear();
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Recalibrar, volgps_prueba::Elem(&t), false, "", 0);  // not a map, two maps: nothing
  EXPECT_TRUE(cajas.empty());
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Recalibrar, m, false, "", 0);  // a map: primary, then refused
  EXPECT_EQ(v.datos.charts.Primario(), m);
  EXPECT_EQ(cajas.size(), 1u);
  EXPECT_EQ(modos, 0);
}

TEST_F(CalibracionSinImagen, TheCalibrationShiftTakesOnlyAConfirmedOffset) {
  TMapa* m = v.escritorio.Crea_Mapa_Vectorial(TStringNomFitx(dir.file("v.mpv").c_str()));
  ASSERT_NE(m, nullptr);
  for (bool c : {false, true}) {
    confirma = c;
    v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_MoverCalibracion, m, false, "", 0);
    EXPECT_EQ(m->Offset.x, c ? 12.5 : 0) << c;
    EXPECT_EQ(m->Offset.y, c ? -3 : 0) << c;
  }
}

TEST_F(CalibracionSinImagen, FrameEditingEntersAndLeavesItsState) {
  TMapa mapa(nullptr);
  TMapaVectorial marcos(nullptr);
  v.escritorio.estado = 1;
  visor_prueba::SetEditMarcosMapa(v.visor, &marcos, mapa);
  EXPECT_EQ(v.escritorio.estado, 16);
  EXPECT_EQ(v.escritorio.polilineas_editando, &marcos.cjto);
  visor_prueba::SetEditMarcosMapa(v.visor, nullptr, mapa);
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_EQ(v.escritorio.polilineas_editando, nullptr);
}

}  // namespace
