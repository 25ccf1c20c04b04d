// The coordinate code's settings kept by the program's settings object.
#include "MotorVarno/config/ajustes_config.h"

#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

TEST(AjustesCoords, SettingsObjectAsTheStore) {
  Enlaza_Ajustes_Config();
  int antes = Config.coordenadas.Datum;
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 99), antes);  // a declared setting answers
  EXPECT_EQ(Ajuste_Int("Coordenadas", "No_Such_Key_Here", 42), 42);
  EXPECT_EQ(Ajuste_Tipo_Vehiculo(), 2);  // the declared selector "2,2,2,2,2,2,2,2"
  Ajuste_Set_Int("Coordenadas", "Datum", antes + 3);
  EXPECT_EQ((int)Config.coordenadas.Datum, antes + 3);
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 99), antes + 3);
  Config.coordenadas.Datum = antes;
  Enlaza_Almacen_Ajustes(nullptr);
}
