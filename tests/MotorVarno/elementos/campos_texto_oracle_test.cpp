// Field value text against GNU units: the number shown in each of the user's units equals the
// tool's conversion of the stored international value, within the shown decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "support/TestSupport.h"

TEST(Prepara_String_Campo_Oracle, UnitFactorsAgreeWithGnuUnits) {
  VARNO_REQUIRE_TOOL("units");
  DiccionarioPrueba dic;
  struct Caso {
    TEnumCampo campo;
    TEnumUnidades unidad;  // the user's unit of the field's magnitude (0: as it is)
    double valor;          // international units
    const char* desde;     // the value's unit for the tool
    const char* hasta;     // the shown unit for the tool
  } casos[] = {
      {14, UNI_KM, 1234.5, "m", "km"},
      {14, UNI_KM, 98765, "m", "km"},
      {14, UNI_MILLA, 25000, "m", "mile"},
      {14, UNI_MILLA_NAUTICA, 25000, "m", "nauticalmile"},
      {14, UNI_PIE, 321, "m", "ft"},
      {14, UNI_M, 87.6, "m", "m"},
      {300, UNI_NINGUNA, 1234, "m", "km"},  // a target past 1000 m switches to km
      {300, UNI_NINGUNA, 56789, "m", "km"},
      {3, UNI_KM_H, 3.3, "m/s", "km/hr"},
      {3, UNI_MPH, 27, "m/s", "mph"},
      {3, UNI_NUDO, 7.7, "m/s", "knot"},
      {3, UNI_NUDO, 1.1, "m/s", "knot"},
      {10, UNI_PIE_MIN, 2.5, "m/s", "ft/min"},
      {10, UNI_M_MIN, 2.5, "m/s", "m/min"},
      {10, UNI_M_S, 0.37, "m/s", "m/s"},
      {6, UNI_PIE, 1234, "m", "ft"},
      {6, UNI_BRAZA, 77, "m", "fathom"},
      {83, UNI_NINGUNA, 90, "s", "s"},
      {83, UNI_NINGUNA, 600, "s", "min"},
      {83, UNI_NINGUNA, 3990, "s", "min"},
      {83, UNI_NINGUNA, 5000, "s", "hr"},
      {83, UNI_NINGUNA, 123456, "s", "hr"},
      {16, UNI_NINGUNA, 1.2345, "radian", "degree"},
      {16, UNI_NINGUNA, 6.1, "radian", "degree"},
      {11, UNI_CELSIUS, 300.15, "K", "tempC"},
      {11, UNI_FAHRENHEIT, 300.15, "K", "tempF"},
      {11, UNI_KELVIN, 300.15, "K", "K"},
      {706, UNI_ESCALA, 3.7, "m / 0.48 mm", "1"},
      {706, UNI_M_PIXEL, 3.7, "m", "m"},
  };
  // One run of the tool for every case: "from" and "to" lines on its input.
  std::string entrada;
  char linea[160];
  for (const Caso& c : casos) {
    if (std::string(c.hasta).rfind("temp", 0) == 0)
      std::snprintf(linea, sizeof linea, "tempK(%.10g)\n%s\n", c.valor, c.hasta);
    else
      std::snprintf(linea, sizeof linea, "%.10g %s\n%s\n", c.valor, c.desde, c.hasta);
    entrada += linea;
  }
  auto filas = varno_test::RunNumbers("units -t -q", entrada);
  ASSERT_EQ(filas.size(), sizeof(casos) / sizeof(casos[0]));
  for (size_t i = 0; i < filas.size(); i++) {
    const Caso& c = casos[i];
    ASSERT_EQ(filas[i].size(), 1u) << i;
    TEnumTipoMagnitudes m = Magnitud_Campo(c.campo);
    TEnumUnidades antes = Unidades.Unidad_Por_Defecto(m);
    if (c.unidad != UNI_NINGUNA) ASSERT_TRUE(Unidades.Cambia_Default_Unit(m, c.unidad)) << i;
    TValCampo v(c.valor, "");
    TParamsRetValCampo p;
    TElementoGPS::Prepara_String_Campo_S(c.campo, v, p, m);
    if (c.unidad != UNI_NINGUNA) Unidades.Cambia_Default_Unit(m, antes);
    std::string t = v.texto.c_str();
    if (t.rfind("1:", 0) == 0) t = t.substr(2);
    size_t punto = t.find('.');
    int decimales = punto == std::string::npos ? 0 : (int)(t.size() - punto - 1);
    // Half the last shown digit; whole numbers may be nudged by 0.1 first, and angles keep
    // their whole degrees only.
    double tolerancia = 0.5 * std::pow(10.0, -decimales) + (decimales == 0 ? 0.1 : 0) + 1e-9;
    if (m == MAG_ANGULO) tolerancia = 1;
    EXPECT_NEAR(std::atof(t.c_str()), filas[i][0], tolerancia)
        << "field " << c.campo << " " << c.valor << " " << c.desde << " -> " << c.hasta << ": " << t;
  }
}
