// The document's element factory and selection, and the viewer's check that an element
// still exists.
#include "MotorVarno/documento/datos_varnoxis.h"

#include <gtest/gtest.h>

#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"

TEST(TDatos_Varnoxis, MakesTheKindsThatExist) {
  TDatos_Varnoxis d;
  TElementoGPS* track = d.CreaElementoGPS(TIPO_OBJ_TRACK, nullptr);
  ASSERT_NE(track, nullptr);
  EXPECT_NE(dynamic_cast<TVolGPS*>(track), nullptr);
  EXPECT_TRUE(track->flags & FLAG_ELEM_GUARDAR_COMO);
  TElementoGPS* punto = d.CreaElementoGPS(TIPO_OBJ_PUNTO_TRACK, track);
  ASSERT_NE(punto, nullptr);
  EXPECT_EQ(punto->Padre(), track);
  EXPECT_EQ(punto->Tipo(), 33);
  delete punto;
  for (int t : {1, 2, 8, 24, 200, -1}) EXPECT_EQ(d.CreaElementoGPS(t, nullptr), nullptr) << t;
  d.Anyade_Objeto(*track);
  d.SetElemSelect(track);
  EXPECT_EQ(d.GetElemSelect(), track);
}

TEST(TVisor_Varnoxis, VerificaObjeto) {
  TDatos_Varnoxis d;
  TVisor_Varnoxis visor;
  EXPECT_EQ(visor.Tipo(), TIPO_OBJ_VISOR);
  TVolGPS* track = new TVolGPS(nullptr);
  TVolGPS suelto(nullptr);
  EXPECT_FALSE(visor.Verifica_Objeto(nullptr));
  EXPECT_TRUE(visor.Verifica_Objeto(&visor));
  EXPECT_FALSE(visor.Verifica_Objeto(track));
  visor.datos = &d;
  d.Anyade_Objeto(*track);
  EXPECT_TRUE(visor.Verifica_Objeto(track));
  EXPECT_FALSE(visor.Verifica_Objeto(&suelto));
}
