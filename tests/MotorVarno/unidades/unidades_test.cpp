// Units of measure: conversions, the user's units, names, parsing and scale-bar rounding.
#include "MotorVarno/unidades/unidades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {
// Runs the global units object through tables of inputs and expected results: conversions, the
// unit chosen for the user, names, parsing and scale-bar rounding. The units answer from the
// settings memory, which outlives a test, so tests start by emptying it and then write just the
// settings they need. The air-mode hook is the other shared state: the user-unit test installs it,
// steers it through a flag and unbinds it at the end. U() gives short access to that one object.
TUnidades& U() { return Unidades; }
// Kept at namespace scope because the hook Aire takes no arguments and has to see the value set by
// the running case.
bool aire = false;
bool Aire() { return aire; }
}  // namespace

TEST(Unidades, ConversionsBetweenUnits) {
  Ajustes_Vacia_Memoria();
  // Conversion goes from desde to hasta, and pace is the reciprocal of speed: 12 km/h is 60 / 12 =
  // 5 min/km. Standing still gives pace 0 instead of a division by zero, and a pace as tiny as
  // 0.000001 min/km gives speed 0 instead of 60 million km/h.
  struct Caso {
    double x;
    TEnumTipoMagnitudes m;
    TEnumUnidades desde, hasta;
    double esperado;
  } casos[] = {
      {10, MAG_DISTANCIA, UNI_KM, UNI_MILLA, 10000 / 1609.344},
      {1, MAG_DISTANCIA, UNI_MILLA_NAUTICA, UNI_M, 1852},
      {100, MAG_VELOCIDAD, UNI_NUDO, UNI_KM_H, 185.2},
      {60, MAG_VELOCIDAD, UNI_MPH, UNI_KM_H, 96.56064},
      {1, MAG_ACELERACION, UNI_G, UNI_M_S2, 9.80665},
      {100, MAG_TEMPERATURA, UNI_CELSIUS, UNI_FAHRENHEIT, 212},
      {0, MAG_TEMPERATURA, UNI_FAHRENHEIT, UNI_KELVIN, 255.37222222222222},
      {300, MAG_TEMPERATURA, UNI_KELVIN, UNI_CELSIUS, 26.85},
      {12, MAG_VELOCIDAD, UNI_KM_H, UNI_MIN_KM, 5},
      {0, MAG_VELOCIDAD, UNI_KM_H, UNI_MIN_KM, 0},  // no infinite pace
      {4, MAG_VELOCIDAD, UNI_MIN_KM, UNI_KM_H, 15},
      {0.000001, MAG_VELOCIDAD, UNI_MIN_KM, UNI_KM_H, 0},
      {7, MAG_DISTANCIA, UNI_PIE, UNI_PIE, 7},
      {2, (TEnumTipoMagnitudes)99, (TEnumUnidades)7, (TEnumUnidades)8, 2},  // unknown units: factor 1
  };
  // The tolerance is relative, with 1e-12 added so that the rows expecting 0 still have some
  // margin.
  for (const Caso& c : casos)
    EXPECT_NEAR(U().Convierte(c.x, c.m, c.desde, c.hasta), c.esperado, 1e-9 * std::fabs(c.esperado) + 1e-12)
        << c.desde << "->" << c.hasta;
  // The metric unit of temperature is the kelvin, so 20 becomes 20 + 273.15.
  EXPECT_DOUBLE_EQ(U().Convierte_a_Metrico(20, MAG_TEMPERATURA, UNI_CELSIUS), 293.15);
  // 5 min/km is 1000 m in 300 s, about 3.33 m/s.
  EXPECT_DOUBLE_EQ(U().Convierte_a_Metrico(5, MAG_VELOCIDAD, UNI_MIN_KM), 1000.0 / 300);
  // Unit -1 stands for the user's own unit, which is the kilometre with empty settings, so 3
  // becomes 3000 m.
  EXPECT_DOUBLE_EQ(U().Convierte_a_Metrico(3, MAG_DISTANCIA, -1), 3000);
  EXPECT_NEAR(U().Convierte_a_Usuario(293.15, MAG_TEMPERATURA), 20, 1e-12);
  // Angles come in as radians and are brought into the 0 to 360 range: -90 degrees reads 270.
  EXPECT_NEAR(U().Convierte_a_Usuario(-3.14159265358979 / 2, MAG_ANGULO), 270, 1e-9);
  EXPECT_NEAR(U().Convierte_a_K_Temp(U().Convierte_a_Usuario_Temp(250)), 250, 1e-12);
  double x = 4;
  // The value is changed in place, and only for the pace unit: 4 becomes 1/4 here, while the next
  // call with km/h leaves it alone.
  TUnidades::Invierte_Valor(x, UNI_MIN_KM);
  EXPECT_EQ(x, 0.25);
  TUnidades::Invierte_Valor(x, UNI_KM_H);
  EXPECT_EQ(x, 0.25);
  // The map-scale unit follows the screen's pixel size.
  Ajuste_Set_Str("Mapa", "Resolucion_Pant_mmPIX", "0.25");
  // 0.25 mm per pixel is 0.00025 m, so the factor has to be worked out from the setting at the
  // time of the call.
  EXPECT_DOUBLE_EQ(U().Factor_Conversion_Unidad(UNI_ESCALA), 0.00025);
  Ajustes_Vacia_Memoria();
}

TEST(Unidades, UserUnitsFollowSettingsAndTheMarineRule) {
  Ajustes_Vacia_Memoria();
  Enlaza_Modo_Uso_Aire(Aire);
  struct Caso {
    const char* clave;  // setting changed before the query (null: none)
    int valor;
    // A comma-separated list with one vehicle number per slot. Vehicle 3 brings nautical miles and
    // knots; the row with a lone "3" checks a list shorter than the slots.
    const char* vehiculo;
    bool aire;
    TEnumTipoMagnitudes m;
    TEnumUnidades esperado;
  } casos[] = {
      {nullptr, 0, nullptr, false, MAG_DISTANCIA, UNI_KM},
      {nullptr, 0, "3,3,3,3,3,3,3,3", false, MAG_DISTANCIA, UNI_MILLA_NAUTICA},
      {nullptr, 0, "3,3,3,3,3,3,3,3", false, MAG_VELOCIDAD, UNI_NUDO},
      {"Unidad_Distancia", 2, "2,2,2,2,2,2,2,2", false, MAG_DISTANCIA, UNI_MILLA},
      {"Unidad_Distancia", 0, "3", false, MAG_DISTANCIA, UNI_MILLA_NAUTICA},  // missing slots take the first
      {nullptr, 0, nullptr, false, MAG_VELOCIDAD_VERTICAL, UNI_M_H},
      {nullptr, 0, nullptr, true, MAG_VELOCIDAD_VERTICAL, UNI_M_S},
      {"Unidad_Vario", 4, nullptr, true, MAG_VELOCIDAD_VERTICAL, UNI_PIE_MIN},
      {nullptr, 0, nullptr, false, MAG_TEMPERATURA, UNI_CELSIUS},
      {"Unidad_Temperatura", 2, nullptr, false, MAG_TEMPERATURA, UNI_KELVIN},
      {nullptr, 0, nullptr, false, MAG_ANGULO, UNI_GRADO},
      {nullptr, 0, nullptr, false, MAG_TIEMPO, UNI_HORA},
      {nullptr, 0, nullptr, false, MAG_PRESION, UNI_HPA},
      {nullptr, 0, nullptr, false, MAG_NUMERO_0DEC_39, UNI_NUMERO_0DEC},
      {nullptr, 0, nullptr, false, (TEnumTipoMagnitudes)77, UNI_NINGUNA},
  };
  for (const Caso& c : casos) {
    // Emptied on each pass so that a setting written by one row cannot decide the result of the
    // next.
    Ajustes_Vacia_Memoria();
    if (c.clave) Ajuste_Set_Int("Units", c.clave, c.valor);
    if (c.vehiculo) Ajuste_Set_Str("TiempoReal", "Vehicle_Type", c.vehiculo);
    aire = c.aire;
    EXPECT_EQ(U().Unidad_Por_Defecto(c.m), c.esperado) << c.m << " " << (c.clave ? c.clave : "");
  }
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Str("TiempoReal", "Vehicle_Type", "3,3,3,3,3,3,3,3");
  // With this setting at 0, vehicle 3 no longer changes the unit and distance falls back to
  // kilometres.
  Ajuste_Set_Str("Units", "Usar_Unidades_Marinas", "0");
  EXPECT_EQ(U().Unidad_Por_Defecto(MAG_DISTANCIA), UNI_KM);
  // The vehicle of the on-road slot (4) when on road.
  Ajustes_Vacia_Memoria();
  // Only slot 4, counting from 0, holds vehicle 3, so the unit returned shows which slot was read.
  Ajuste_Set_Str("TiempoReal", "Vehicle_Type", "1,1,1,1,3,1,1,1");
  EXPECT_EQ(U().Unidad_Por_Defecto(MAG_DISTANCIA), UNI_KM);
  Ajuste_Set_Int("TiempoReal", "XX_OffRoadOnRoadMode", 1);
  EXPECT_EQ(U().Unidad_Por_Defecto(MAG_DISTANCIA), UNI_MILLA_NAUTICA);
  Ajuste_Set_Int("General", "UseProfiles", 0);  // slot 6
  EXPECT_EQ(U().Unidad_Por_Defecto(MAG_DISTANCIA), UNI_KM);

  Ajustes_Vacia_Memoria();
  // What is stored is a number within the magnitude's own choices, not the enum value: 5 is
  // UNI_BRAZA for depth and also UNI_KWH for energy.
  EXPECT_TRUE(U().Cambia_Default_Unit(MAG_PROFUNDIDAD, UNI_BRAZA));
  EXPECT_EQ(Ajuste_Int("Units", "Unidad_Profundidad", -1), 5);
  EXPECT_EQ(U().Unidad_Por_Defecto(MAG_PROFUNDIDAD), UNI_BRAZA);
  EXPECT_TRUE(U().Cambia_Default_Unit(MAG_ENERGIA, UNI_KWH));
  EXPECT_EQ(Ajuste_Int("Units", "Unidad_Energia", -1), 5);
  // A unit the magnitude does not offer (or none) is not stored.
  EXPECT_FALSE(U().Cambia_Default_Unit(MAG_DISTANCIA, UNI_NINGUNA));
  EXPECT_FALSE(U().Cambia_Default_Unit(MAG_DISTANCIA, UNI_KM_H));
  // Refused even though UNI_HORA is the unit this magnitude reports, because time has no choice to
  // store.
  EXPECT_FALSE(U().Cambia_Default_Unit(MAG_TIEMPO, UNI_HORA));
  // The -1 is the fallback for a missing setting, so getting it back proves that the refused calls
  // wrote nothing.
  EXPECT_EQ(Ajuste_Int("Units", "Unidad_Distancia", -1), -1);
  EXPECT_EQ(U().Unidad_Internacional(MAG_TEMPERATURA), UNI_KELVIN);
  EXPECT_EQ(U().Unidad_Standard_IGC(MAG_ACELERACION), UNI_CM_S2);
  EXPECT_EQ(U().Unidad_Standard_IGC(MAG_DISTANCIA_CORTA), UNI_KM);
  EXPECT_TRUE(TUnidades::IsMagnitudeString((TEnumTipoMagnitudes)101));
  EXPECT_FALSE(TUnidades::IsMagnitudeString(MAG_DISTANCIA));
  aire = false;
  Enlaza_Modo_Uso_Aire(nullptr);
}

TEST(Unidades, NamesDecimalsAndLookup) {
  Ajustes_Vacia_Memoria();
  // The literal is split after \xBA because a hex escape takes in as many hex digits as follow,
  // and C and F are hex digits.
  EXPECT_STREQ(U().Nombre_Unidad(UNI_CELSIUS).c_str(), "\xC2\xBA" "C");
  EXPECT_STREQ(U().Nombre_Unidad(UNI_FAHRENHEIT).c_str(), "\xC2\xBA" "F");
  EXPECT_STREQ(U().Nombre_Unidad(UNI_ESCALA).c_str(), "");
  EXPECT_STREQ(U().Nombre_Unidad(UNI_ESCALA, true).c_str(), "1:XXX.XXX");
  EXPECT_STREQ(U().Nombre_Unidad(UNI_GRADO).c_str(), "");  // no dictionary bound
  EXPECT_STREQ(U().Nombre_Unidad((TEnumUnidades)999).c_str(), "");
  EXPECT_STREQ(U().Nombre_Unidad_Mag(MAG_DISTANCIA).c_str(), "km");
  // Lookup respects case: "km" is found and "KM" is not. Known symbols such as "s", "h" and
  // "cm/s\xC2\xB2" still give UNI_NINGUNA.
  struct Busqueda {
    const char* texto;
    TEnumUnidades u;
  } busquedas[] = {
      {"km", UNI_KM},       {"KM", UNI_NINGUNA},   {"1:XXX.XXX", UNI_ESCALA}, {"s", UNI_NINGUNA},
      {"min/km", UNI_MIN_KM}, {"m/h", UNI_M_H},    {"\xC2\xBA" "F", UNI_FAHRENHEIT},
      {"", UNI_NINGUNA},    {"hP", UNI_HPA},       {"h", UNI_NINGUNA},        {"cm/s\xC2\xB2", UNI_NINGUNA},
  };
  for (const Busqueda& b : busquedas) EXPECT_EQ(U().Busca_Unidad(b.texto), b.u) << b.texto;
  // Decimals depend on the magnitude as well as the unit: metres show none as a height and one as
  // a depth.
  EXPECT_EQ(U().Decimales_Display(UNI_M, MAG_ALTURA), 0);
  EXPECT_EQ(U().Decimales_Display(UNI_M, MAG_PROFUNDIDAD), 1);
  EXPECT_EQ(U().Decimales_Display(MAG_ALTURA), 0);
  EXPECT_EQ(U().Decimales_Display(MAG_PROFUNDIDAD), 1);
  EXPECT_EQ(U().Decimales_Display((TEnumUnidades)999, MAG_DISTANCIA), 1);
  EXPECT_EQ(TUnidades::Cifras_Display(UNI_GRADO), 3);
  EXPECT_EQ(U().Cifras_Display(MAG_ANGULO), 3);
  EXPECT_EQ(U().Cifras_Display(MAG_DISTANCIA), 0);
  Vector<TEnumUnidades> lista;
  U().Rellena_Lista_Combo(lista, MAG_VELOCIDAD);
  // Must stop the test on failure, since the next line reads index 3.
  ASSERT_EQ(lista.Numero(), 4);
  EXPECT_EQ(lista[3], UNI_MIN_KM);
  Vector<DString> nombres;
  U().Rellena_Lista_Combo(nombres, MAG_ESCALA_MAPA);
  ASSERT_EQ(nombres.Numero(), 3);
  EXPECT_STREQ(nombres[1].c_str(), "1:XXX.XXX");
}

TEST(Unidades, NumberWithUnitText) {
  Ajustes_Vacia_Memoria();
  // Results are in the user's unit, here the defaults: "1000 ft" gives 304.8 m and "5 min/km"
  // gives 60 / 5 = 12 km/h. A leading blank yields 0, and an unknown unit word leaves the number
  // unconverted.
  struct Caso {
    TEnumTipoMagnitudes m;
    const char* texto;
    double esperado;
  } casos[] = {
      {MAG_DISTANCIA, "12.5 Mi", 12.5 * 1.609344},
      {MAG_DISTANCIA, "12.5\tnm ", 12.5 * 1.852},
      {MAG_ALTURA, "300", 300},
      {MAG_ALTURA, "1000 ft", 304.8},
      {MAG_ALTURA, " 300", 0},
      {MAG_ALTURA, "-12.5 furlongs", -12.5},
      {MAG_TEMPERATURA, "212 \xC2\xBA" "F", 100},
      {MAG_VELOCIDAD, "5 min/km", 12},
  };
  for (const Caso& c : casos) EXPECT_NEAR(U().Lee_String_Unit(c.m, DString(c.texto)), c.esperado, 1e-9) << c.texto;
}

TEST(Unidades, ScaleBarLengths) {
  Ajustes_Vacia_Memoria();
  // Mode 1 rounds to a handy length, as 7600 m to 7.5 km; mode 0 keeps the value and only shortens
  // the text. With corta set, 1600 m may stay in metres as 1500. For 300 m, log10(0.3) is about
  // -0.52 and truncates to 0, hence 1 km.
  struct Caso {
    double metros;
    bool corta;
    int modo;
    bool nombre;
    double valor;
    TEnumUnidades unidad;
    const char* texto;
  } casos[] = {
      {3200, false, 1, true, 3, UNI_KM, "3 km"},
      {9000, false, 1, false, 10, UNI_KM, "10"},
      {1900, true, 1, true, 2000, UNI_M, "2000 m"},
      {1600, true, 1, false, 1500, UNI_M, "1500"},
      {1600, false, 1, true, 1.5, UNI_KM, "1.5 km"},
      {300, false, 1, false, 1, UNI_KM, "1"},  // the exponent is truncated toward zero
      {7600, false, 1, false, 7.5, UNI_KM, "7.5"},
      {0, false, 1, false, 0, UNI_KM, "0"},
      {2345.678, false, 0, false, 2.345678, UNI_KM, "2.346"},
      {-3200, false, 1, false, -3, UNI_KM, "-3"},
  };
  for (const Caso& c : casos) {
    // The call takes metres in x and overwrites it with the rounded length in the chosen unit, so
    // it works on a copy.
    double x = c.metros;
    TEnumUnidades u = UNI_NINGUNA;
    DString t;
    U().Convierte_a_Longitud_Oportuna(x, u, t, c.corta, c.modo, c.nombre);
    EXPECT_NEAR(x, c.valor, 1e-9) << c.metros;
    EXPECT_EQ(u, c.unidad) << c.metros;
    EXPECT_STREQ(t.c_str(), c.texto) << c.metros;
  }
  // Miles and feet when the user asks for them.
  Ajuste_Set_Int("Units", "Unidad_Distancia", 2);
  Ajuste_Set_Int("Units", "Unidad_Anillo", 4);
  double x = 1000;
  TEnumUnidades u;
  DString t;
  U().Convierte_a_Longitud_Oportuna(x, u, t, true, 1, true);
  // 1000 m is about 3281 ft, which rounds to 3000.
  EXPECT_STREQ(t.c_str(), "3000 ft");
  // Miles alone: the short lengths not chosen go down to feet, not to metres.
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Units", "Unidad_Distancia", 2);
  // Set again because the previous call left a length in feet there. 3000 m is about 9843 ft and
  // rounds to 10000 ft.
  x = 3000;
  U().Convierte_a_Longitud_Oportuna(x, u, t, true, 1, true);
  EXPECT_STREQ(t.c_str(), "10000 ft");
  // Asking for short units does not force feet: 5000 m is about 3.1 miles and is given as 3 Mi.
  x = 5000;
  U().Convierte_a_Longitud_Oportuna(x, u, t, true, 1, true);
  EXPECT_STREQ(t.c_str(), "3 Mi");
  Ajustes_Vacia_Memoria();
}
