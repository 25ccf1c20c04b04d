// The colour legend painted into an off-screen view, the hypsometric picture of a rectangle
// with no relief, and the measuring command's start and cancel.
#include <gtest/gtest.h>

#include <set>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/graficas/gadget_escala_color.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace {

const TEnumCampo kAltitud_Leyenda = 6;
const uint32_t kFondo = 0x123456;  // as a colour word (red in the low byte)

// A colour word as the 32-bit frame stores it (blue in the low byte).
uint32_t Px(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

struct Leyenda : ::testing::Test {
  visor_prueba::Visor v;
  int campo = Config.Campos_Colorear.Get();
  void TearDown() override { Config.Campos_Colorear = campo; }
  TVolGPS& Track() {
    TVolGPS* t = new TVolGPS(nullptr);
    double lat = 41;
    int k = 0;
    for (float a : {200.f, 900.f, 1500.f}) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2, lat += 0.001, a);
      q.tiempo = TTemps64_UTC(1.7e9 + 60 * k++);
      t->Anyade_Punto_cp(q);
    }
    t->Recalculate(true);
    EXPECT_TRUE(v.datos.Anyade_Objeto(*t));
    return *t;
  }
  // The colours inside the legend's card.
  std::set<uint32_t> Colores_Tarjeta() {
    std::set<uint32_t> c;
    const TRectIG r = TGadgetEscalaColorVariable::Rect_En(800, 600);
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) c.insert(v.Pixel(x, y));
    return c;
  }
};

TEST_F(Leyenda, TheCardShowsTheScaleOnlyWithAColouringFieldAndColouredTracks) {
  Track();
  struct Caso {
    TEnumCampo campo;
    int coloreados;
    bool pinta;
  };
  const Caso casos[] = {{-1, 1, false}, {kAltitud_Leyenda, 0, false}, {kAltitud_Leyenda, 1, true}};
  for (const Caso& c : casos) {
    Config.Campos_Colorear = c.campo;
    v.visor.Modificado_Objetos(false, nullptr);
    v.Borra_Marco(kFondo);
    v.visor.Pinta_GadgetEscalaColorVariable(v.vista, c.coloreados);
    const std::set<uint32_t> colores = Colores_Tarjeta();
    EXPECT_EQ(colores.size() > 1, c.pinta) << c.campo << " " << c.coloreados;
    EXPECT_EQ(v.visor.gadget_escala && v.visor.gadget_escala->mostrado, c.pinta);
    if (!c.pinta) continue;
    // The bar runs from the colour of the track's lowest value through a gradient, and the
    // card is opaque.
    TColorVariableParams& t = v.visor.params_color_variable;
    EXPECT_TRUE(colores.count(Px(t.ColorParam(200, TColorIG(0)).color)));
    EXPECT_GT(colores.size(), 50u);
    EXPECT_FALSE(colores.count(Px(kFondo)));
  }
}

TEST_F(Leyenda, APlayingTrackMakesRoomForItsValueAboveTheScale) {
  TVolGPS& t = Track();
  Config.Campos_Colorear = kAltitud_Leyenda;
  v.visor.Modificado_Objetos(false, nullptr);
  v.Borra_Marco(kFondo);
  v.visor.Pinta_GadgetEscalaColorVariable(v.vista, 1);
  const std::string sin = v.Pixeles();
  v.datos.animador.animado = &t;
  v.datos.animador.reloj = TTempsUTC(TTemps64_UTC(1.7e9 + 60));
  v.Borra_Marco(kFondo);
  v.visor.Pinta_GadgetEscalaColorVariable(v.vista, 1);
  EXPECT_NE(v.Pixeles(), sin);
  EXPECT_TRUE(v.visor.gadget_escala->mostrado);
  v.datos.animador.animado = nullptr;
}

TEST_F(Leyenda, AHypsometricRectangleWithoutReliefTakesTheColourBelowTheRange) {
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  TColorVariableParams tabla;
  tabla = colores_hipsometricos;
  tabla.SetExtremos(0, 3000);
  const uint32_t esperado = Px(tabla.ColorParam(-9999, TColorIG(0)).color);
  ASSERT_NE(esperado, Px(kFondo));
  v.Borra_Marco(kFondo);
  v.visor.Pinta_Rect_Iposometrico(TRectIG(10, 20, 14, 23));
  // Bounds included, nothing outside.
  for (int y = 19; y <= 24; y++)
    for (int x = 9; x <= 15; x++) {
      const bool dentro = x >= 10 && x <= 14 && y >= 20 && y <= 23;
      EXPECT_EQ(v.Pixel(x, y), dentro ? esperado : Px(kFondo)) << x << "," << y;
    }
}

TEST_F(Leyenda, TheRangeDialogWidensTheTracksColourRangeWhetherOrNotConfirmed) {
  Track();
  Config.Campos_Colorear = kAltitud_Leyenda;
  static bool acepta;
  TVisor_Varnoxis::fn_Alarma_Campo = [](TVisor_Varnoxis&, TAlarmaCampo& a, TEnumCampo campo) {
    EXPECT_EQ(campo, kAltitud_Leyenda);
    a.Hay_Maximo = true;
    a.Maximo = 2500;
    return acepta;
  };
  for (bool a : {false, true}) {
    acepta = a;
    v.visor.alarma_color_variable.Hay_Maximo = false;
    v.visor.Ejecuta_Comanda(723, false, nullptr, 0);
    EXPECT_NEAR(v.visor.params_color_variable.valor_max, 2500, 1e-3) << a;
  }
  TVisor_Varnoxis::fn_Alarma_Campo = nullptr;
  v.visor.alarma_color_variable.Hay_Maximo = false;
}

TEST_F(Leyenda, MeasuringCancelsAnyLineFirstAndStartsOnTheNextPress) {
  v.visor.linea_medicion.estado = 2;  // a finished line left on the map
  v.visor.Ejecuta_Comanda(103, false, nullptr, 0);
  EXPECT_EQ(v.visor.estado, 0);
  EXPECT_EQ(v.visor.linea_medicion.estado, -1);
  v.visor.Ejecuta_Comanda(103, false, nullptr, 0);
  EXPECT_EQ(v.visor.estado, 5);
  v.visor.Ejecuta_Comanda(103, false, nullptr, 0);
  EXPECT_EQ(v.visor.estado, 0);
}

}  // namespace
