// Colouring tracks by a field: one range over every loaded track, widened to the colour
// alarm's limits, in the user's units; the modification notice hands every track the shared
// table; with no colouring field nothing changes.
#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace {

const TEnumCampo kAltitud = 6;

// The initialisers read the colouring field and the altitude unit before a test body runs and
// TearDown writes them back, because Config and Unidades are shared by the whole program.
struct Colores : ::testing::Test {
  visor_prueba::Visor v;
  int campo = Config.campos.Campos_Colorear.Get();
  TEnumUnidades unidad = Unidades.Unidad_Por_Defecto(MAG_ALTURA);

  void TearDown() override {
    Config.campos.Campos_Colorear = campo;
    Unidades.Cambia_Default_Unit(MAG_ALTURA, unidad);
  }
  TVolGPS& Track(std::initializer_list<float> alturas) {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    double lat = 41;
    for (float a : alturas) {
      TPuntVol q;
      // Each point lies 0.001 degrees north of the one before, so points of equal altitude would
      // still be apart.
      q.coord = vista_prueba::Grados(2, lat += 0.001, a);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    volgps_prueba::Recalculate(*t, true);
    EXPECT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    return *t;
  }
};

TEST_F(Colores, RangeOverAllTracksInTheUsersUnits) {
  Track({200, 600, 900});
  Track({500, 1500});
  Config.campos.Campos_Colorear = kAltitud;
  struct Caso {
    TEnumUnidades unidad;
    bool alarma;
    double minimo, maximo;
  };
  const Caso casos[] = {
      {UNI_M, false, 200, 1500},
      {UNI_PIE, false, 200 / 0.3048, 1500 / 0.3048},
      {UNI_M, true, 200, 2000},
  };
  // The range spans both tracks: 200 comes from the first and 1500 from the second. In feet that
  // is about 656.2 to 4921.3. With the alarm on, its maximum of 2000 raises the upper end, while
  // the lower end stays at 200.
  for (const Caso& c : casos) {
    ASSERT_TRUE(Unidades.Cambia_Default_Unit(MAG_ALTURA, c.unidad));
    v.comun.alarma_color_variable.Hay_Maximo = c.alarma;
    // The limit is set in every case, so the first two also show that it has no effect while
    // Hay_Maximo is false.
    v.comun.alarma_color_variable.Maximo = 2000;
    TColorVariableParams p;
    v.comun.Obten_Extremos_Colores_Vuelos(p);
    EXPECT_NEAR(p.valor_min, c.minimo, 1e-3) << c.unidad << " " << c.alarma;
    EXPECT_NEAR(p.valor_max, c.maximo, 1e-3) << c.unidad << " " << c.alarma;
  }
}

TEST_F(Colores, TheNoticeRecoloursEveryTrackUnlessColouringIsOff) {
  TVolGPS& a = Track({200, 900});
  TVolGPS& b = Track({500, 1500});
  // -1 stands for no colouring field: the notice must then leave the track without a table and its
  // point's colour as it was.
  Config.campos.Campos_Colorear = -1;
  const uint32_t antes = volgps_prueba::Punto(a, 1).color_valor.color;
  v.comun.Modificado_Objetos(false, nullptr);
  EXPECT_EQ(volgps_prueba::color_variable(a), nullptr);
  EXPECT_EQ(volgps_prueba::Punto(a, 1).color_valor.color, antes);

  Config.campos.Campos_Colorear = kAltitud;
  v.comun.Modificado_Objetos(false, nullptr);
  // Addresses are compared, not values: both tracks must point at the one table held by v.comun.
  for (TVolGPS* t : {&a, &b}) EXPECT_EQ(volgps_prueba::color_variable(*t), &v.comun.params_color_variable);
  EXPECT_NEAR(v.comun.params_color_variable.valor_max, 1500, 1e-3);
  // The lowest and the highest point take the two ends of the gradient.
  EXPECT_NE(volgps_prueba::Punto(a, 1).color_valor.color, volgps_prueba::Punto(b, 1).color_valor.color);
}

}  // namespace
