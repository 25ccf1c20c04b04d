// The settings and language texts the coordinate code reads: built-in defaults, the
// in-memory store, and a bound store or dictionary taking over.
#include "MotorVarno/coordenadas/ajustes_coords.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ModulosComunes/texto/DGstring.h"

namespace {
std::map<std::string, std::string> externo;
bool Lee(const char* s, const char* k, DString& v) {
  auto it = externo.find(std::string(s) + "/" + k);
  if (it == externo.end()) return false;
  v = it->second.c_str();
  return true;
}
void Escribe(const char* s, const char* k, const char* v) { externo[std::string(s) + "/" + k] = v; }
bool Textos(const char* s, int n, DString& t) {
  if (std::string(s) != "DirizAVE" || n != 97) return false;
  t = "deg";
  return true;
}
}  // namespace

TEST(AjustesCoords, DefaultsMemoryAndBoundStores) {
  Ajustes_Vacia_Memoria();
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 0), 0);
  EXPECT_DOUBLE_EQ(Ajuste_Float("Mapa", "Resolucion_Pant_mmPIX", 0.48), 0.48);
  Ajuste_Set_Int("Coordenadas", "Datum", 3);
  Ajuste_Set_Str("Mapa", "Resolucion_Pant_mmPIX", "0.2500000000");
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 0), 3);
  EXPECT_DOUBLE_EQ(Ajuste_Float("Mapa", "Resolucion_Pant_mmPIX", 0.48), 0.25);
  EXPECT_TRUE(Ajuste_Bool("Units", "Usar_Unidades_Marinas", true));
  Ajuste_Set_Str("Units", "Usar_Unidades_Marinas", "0");
  EXPECT_FALSE(Ajuste_Bool("Units", "Usar_Unidades_Marinas", true));

  const TAlmacenAjustes almacen = {Lee, Escribe};
  Enlaza_Almacen_Ajustes(&almacen);
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 0), 0);  // the bound store has no such key
  Ajuste_Set_Int("Coordenadas", "Datum", 7);
  EXPECT_EQ(externo["Coordenadas/Datum"], "7");
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 0), 7);
  Enlaza_Almacen_Ajustes(nullptr);
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 0), 3);

  // The vehicle type: one value per profile slot, missing slots take the first.
  struct Caso {
    const char* vehiculos;
    int modo, perfiles, esperado;
  } casos[] = {{nullptr, 0, 1, 2}, {"1,0,0,0,3", 1, 1, 3}, {"1,0,0,0,3", 0, 1, 1},
               {"1,0,0,0,3,0,2", 1, 0, 2}, {"1", 1, 1, 1}};
  for (const Caso& c : casos) {
    Ajustes_Vacia_Memoria();
    if (c.vehiculos) Ajuste_Set_Str("TiempoReal", "Vehicle_Type", c.vehiculos);
    Ajuste_Set_Int("TiempoReal", "XX_OffRoadOnRoadMode", c.modo);
    Ajuste_Set_Int("General", "UseProfiles", c.perfiles);
    EXPECT_EQ(Ajuste_Tipo_Vehiculo(), c.esperado) << (c.vehiculos ? c.vehiculos : "default");
  }

  EXPECT_STREQ(Texto_Idioma("DirizAVE", 97).c_str(), "");
  Enlaza_Textos_Idioma(Textos);
  EXPECT_STREQ(Texto_Idioma("DirizAVE", 97).c_str(), "deg");
  EXPECT_STREQ(Texto_Idioma("DirizAVE", 115).c_str(), "");
  Enlaza_Textos_Idioma(nullptr);
  Ajustes_Vacia_Memoria();
}
