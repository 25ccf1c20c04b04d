// The fleet's live fields: the selected mobile's last fix gives speed, heading and vertical
// speed; its odometers add the distance between successive positions and reset to zero.
#include "MotorVarno/movingmap/control_flota.h"

#include <gtest/gtest.h>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/vista/vista_prueba.h"

namespace {

TDatosGPSActual Fix_Flota(double lon, double lat, float velocidad) {
  TDatosGPSActual f;
  f.posicion = vista_prueba::Grados(lon, lat, 0);
  f.tiene_posicion = true;
  f.velocidad = velocidad;
  f.rumbo = 1.5f;
  return f;
}

double Numero(TControlFlota& flota, TEnumCampo campo) {
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  EXPECT_TRUE(flota.Retorna_Val_Campo_Global2(campo, v, p)) << campo;
  return v.numero;
}

TEST(TControlFlota, LiveFieldsAndOdometersOfTheSelectedMobile) {
  TControlFlota flota(nullptr, nullptr);
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(21, v, p)) << "no mobile";
  ASSERT_TRUE(flota.Activate(-1, nullptr, nullptr));
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(21, v, p)) << "no fix yet";
  // 0.01 degree of latitude apart, twice: about 1112 m each.
  m->Registra(Fix_Flota(2.0, 41.00, 3));
  m->Registra(Fix_Flota(2.0, 41.01, 4));
  EXPECT_FLOAT_EQ((float)Numero(flota, 21), 4.0f);
  EXPECT_FLOAT_EQ((float)Numero(flota, 22), 1.5f);
  EXPECT_FLOAT_EQ(m->Rumbo_Aparente(), 1.5f);
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(62, v, p)) << "no vertical speed in the fix";
  EXPECT_NEAR(Numero(flota, 64), 1112, 3);
  flota.Reset_Odometro_Parcial();
  m->Registra(Fix_Flota(2.0, 41.02, 4));
  EXPECT_NEAR(Numero(flota, 64), 2224, 6);
  EXPECT_NEAR(Numero(flota, 65), 1112, 3);
  flota.Reset_Odometro_Total();
  EXPECT_EQ(Numero(flota, 64), 0);
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(1, v, p));
  // The bearing to the target: none without one; east of the mobile is a quarter turn.
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(313, v, p));
  TBaliza objetivo(nullptr);
  objetivo.posicion = vista_prueba::Grados(2.1, 41.02, 0);
  m->objetivo = &objetivo;
  EXPECT_NEAR(Numero(flota, 313), 1.5708, 0.01);
  flota.Cancela_Referencias_A(objetivo);
  EXPECT_EQ(m->objetivo, nullptr);
}

}  // namespace
