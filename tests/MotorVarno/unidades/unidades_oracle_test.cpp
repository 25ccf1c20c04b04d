// Unit factors and formulas compared with GNU units.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/unidades/unidades.h"
#include "support/TestSupport.h"

// Runs the whole table through one call of the tool, then compares its answers with
// Unidades.Convierte case by case, in the same order.
TEST(UnidadesOracle, ConversionsMatchGnuUnits) {
  VARNO_REQUIRE_TOOL("units");
  Ajustes_Vacia_Memoria();
  // Each row states one conversion twice, for Convierte and for the tool, and both must mean the
  // same. Pace is the reciprocal of speed, so 11 km/h is written as 1/11 hr/km, about 5.4545
  // min/km. Temperatures use the tool's tempC() and tempF() because those scales have an offset.
  struct Caso {
    double x;
    TEnumTipoMagnitudes m;
    TEnumUnidades desde, hasta;
    const char *de, *a;  // the same conversion for the tool
  } casos[] = {
      {10, MAG_DISTANCIA, UNI_KM, UNI_MILLA, "10 km", "mile"},
      {3, MAG_DISTANCIA, UNI_MILLA_NAUTICA, UNI_PIE, "3 nmile", "ft"},
      {2, MAG_PROFUNDIDAD, UNI_BRAZA, UNI_M, "2 fathom", "m"},
      {55, MAG_VELOCIDAD, UNI_MPH, UNI_KM_H, "55 mph", "km/hr"},
      {20, MAG_VELOCIDAD, UNI_NUDO, UNI_M_S, "20 knot", "m/s"},
      {300, MAG_VELOCIDAD_VERTICAL, UNI_PIE_MIN, UNI_M_S, "300 ft/min", "m/s"},
      {90, MAG_VELOCIDAD_VERTICAL, UNI_M_MIN, UNI_M_H, "90 m/min", "m/hr"},
      {11, MAG_VELOCIDAD, UNI_KM_H, UNI_MIN_KM, "(1/11) hr/km", "min/km"},  // the pace of 11 km/h
      {3, MAG_ACELERACION, UNI_G, UNI_KM_H_S, "3 gravity", "km/hr/s"},
      {45, MAG_ANGULO, UNI_GRADO, UNI_RADIAN, "45 degree", "radian"},
      {3.5, MAG_AREA, UNI_HECTAREA, UNI_KM2, "3.5 hectare", "km^2"},
      {2.5, MAG_ENERGIA, UNI_KWH, UNI_MJ, "2.5 kWh", "MJ"},
      {1013.25, MAG_PRESION, UNI_HPA, UNI_PASCAL, "1013.25 hPa", "Pa"},
      {37, MAG_TEMPERATURA, UNI_CELSIUS, UNI_FAHRENHEIT, "tempC(37)", "tempF"},
      {-40, MAG_TEMPERATURA, UNI_FAHRENHEIT, UNI_KELVIN, "tempF(-40)", "K"},
  };
  // The tool reads pairs of lines, the quantity and then the wanted unit; with -t it prints just
  // the number.
  std::ostringstream entrada;
  for (const Caso& c : casos) entrada << c.de << "\n" << c.a << "\n";
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("in.txt"), entrada.str());
  varno_test::RunResult r = varno_test::Run("units -t < " + dir.file("in.txt"));
  std::istringstream salida(r.output);
  for (const Caso& c : casos) {
    double esperado = 0;
    // Stops at the first answer that is not a number, since later answers could no longer be
    // matched to their cases.
    ASSERT_TRUE(salida >> esperado) << c.de;
    double v = Unidades.Convierte(c.x, c.m, c.desde, c.hasta);
    // The tool prints eight significant figures.
    EXPECT_NEAR(v, esperado, 1e-7 * std::fabs(esperado) + 1e-9) << c.de << " -> " << c.a;
  }
}
