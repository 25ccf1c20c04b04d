#include "MotorVarno/graficas/color_variable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "support/LienzoRaster.h"
#include "support/LienzoWx.h"

using varno_test::EntornoConfig;
using varno_test::LetrasPrueba;
using varno_test::LienzoWx;

namespace {
// A table file: version, range, count and stops (colour, fixed flag, two values).
std::string Tabla(int version, int n_declarados, int n_escritos) {
  std::string b;
  auto pon = [&b](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  double min = 0, max = 100;
  pon(&version, 4), pon(&min, 8), pon(&max, 8), pon(&n_declarados, 4);
  for (int i = 0; i < n_escritos; i++) {
    uint32_t c = i ? 0x0000FF : 0xFF0000;
    char fijo = 1;
    double v = i * 100.0;
    pon(&c, 4), pon(&fijo, 1), pon(&v, 8), pon(&v, 8);
  }
  return b;
}
}  // namespace

TEST(TColorVariableParams, LookupsOverPresetsAndRanges) {
  TColorVariableParams t;
  t.SetDegradadoMarMontanya(true);
  t.SetExtremos(0, 4000);
  struct Case {
    double x;
    TColorIG c;
  } cases[] = {{0.5, TColoresIG::LtBlue}, {1000, TColoresIG::Yellow}, {2500, 0x7F9FBF},
               {-20000, TColoresIG::Black}, {4000, TColoresIG::LtCyan}, {9000, TColoresIG::LtCyan}};
  for (const Case& c : cases) EXPECT_EQ(t.ColorParam(c.x, 0), c.c) << c.x;

  TColorVariableParams normal;
  normal.SetExtremos(50, 0);
  ASSERT_EQ(normal.Numero(), 6);
  for (int i = 0; i < 6; i++) EXPECT_DOUBLE_EQ(normal[i].Valor(), 10.0 * i);
  normal.SetExtremos(10, -10);
  EXPECT_EQ(normal.valor_min, -10);
  EXPECT_EQ(normal.valor_max, 10);
  EXPECT_EQ(normal.ColorParam(-10, 0), TColoresIG::LtBlue);
  EXPECT_EQ(normal.ColorParam(10, 0), TColoresIG::LtRed);
}

TEST(TColorVariableParams, TableFilesAndTheHypsometricFallback) {
  EntornoConfig env;
  struct Case {
    std::string bytes;
    bool ok;
    int stops;
    std::string error;
  } cases[] = {
      {Tabla(1, 2, 2), true, 2, ""},
      {Tabla(2, 2, 2), false, 0, "Version error in " + env.App("t.hipcolrs")},
      {Tabla(1, 5, 1), false, 0, "Error reading " + env.App("t.hipcolrs")},
      {Tabla(1, -3, 0), false, 0, "Error reading " + env.App("t.hipcolrs")},
  };
  for (const Case& c : cases) {
    varno_test::WriteFile(env.App("t.hipcolrs"), c.bytes);
    TColorVariableParams t;
    DString error;
    EXPECT_EQ(t.LeeBin(TStringNomFitx(env.App("t.hipcolrs").c_str()), error), c.ok);
    EXPECT_EQ(t.Numero(), c.stops);
    EXPECT_EQ(error.c_str(), c.error);
  }
  TColorVariableParams t;
  DString error;
  EXPECT_FALSE(t.LeeBin(TStringNomFitx(env.App("none.hipcolrs").c_str()), error));
  EXPECT_STREQ(error.c_str(), "Error opening none.hipcolrs");
  EXPECT_EQ(t.Numero(), 6);  // the stops stay as they were

  // The setting names the file of the application-data folder, whatever folder it holds.
  Config.Hypsometric_Colors = "/elsewhere/t.hipcolrs";
  varno_test::WriteFile(env.App("t.hipcolrs"), Tabla(1, 2, 2));
  TColorVariableHipsometrico h;
  h.Lee();
  EXPECT_EQ(h.Numero(), 2);
  EXPECT_EQ(h.valor_max, 100);
  Config.SetValorDefault("Colores", "Hypsometric_Colors");
  h.Lee();
  EXPECT_EQ(h.Numero(), 9);
  EXPECT_EQ(h.valor_max, 4000);
}

// The right-hand layout of the property cell: a bar 30 to 15 pixels from the right edge, one
// row per step of the range, and right-aligned labels at round values with their ticks.
TEST(TColorVariableParams, ScaleBarAndLabelsInTheRightLayout) {
  TColorVariableHipsometrico t;
  t.SetDefault();
  LetrasPrueba letras;
  LienzoWx l(60, 120);
  t.Pinta_Escala_Colores(l.idc, TRectIG(0, 0, 60, 120), -1, 2, nullptr);
  EXPECT_EQ(IDC::TextAlign(), 0);
  for (int i = 0; i < 100; i += 9) {
    int y = 120 - (i + 10);
    EXPECT_EQ(l.Pixel(30, y), t.ColorParam(i * 40.0, 0)) << i;
    EXPECT_EQ(l.Pixel(44, y), t.ColorParam(i * 40.0, 0)) << i;
    EXPECT_EQ(l.Pixel(46, y), TColoresIG::White) << i;
  }
  EXPECT_EQ(l.Pixel(35, 9), TColoresIG::White);  // margins stay empty
  EXPECT_EQ(l.Pixel(35, 111), TColoresIG::White);
  ASSERT_EQ(letras.textos.size(), 3u);
  const char* valores[] = {"1000", "2000", "3000"};
  for (int k = 0; k < 3; k++) {
    int y = 120 - (25 * (k + 1) + 10);
    EXPECT_EQ(letras.textos[k].texto, valores[k]);
    EXPECT_EQ(letras.textos[k].r, TRectIG(25 - 32, y - 8, 25, y + 4));
  }

  // Too little height or too narrow a range: no bar and no labels.
  LienzoWx bajo(60, 25);
  t.Pinta_Escala_Colores(bajo.idc, TRectIG(0, 0, 60, 25), -1, 2, nullptr);
  t.SetExtremos(0, 0.005);
  LienzoWx estrecho(60, 120);
  t.Pinta_Escala_Colores(estrecho.idc, TRectIG(0, 0, 60, 120), -1, 2, nullptr);
  EXPECT_EQ(letras.textos.size(), 3u);
  EXPECT_EQ(bajo.Pixel(35, 12), TColoresIG::White);
  EXPECT_EQ(estrecho.Pixel(35, 60), TColoresIG::White);
}

// Time fields step in round minutes and write their field name and unit under the bar.
TEST(TColorVariableParams, TimeLabelsAndNameInTheLeftLayout) {
  DiccionarioPrueba dic;  // the field names
  TColorVariableParams t;
  t.SetExtremos(0, 7200);
  LetrasPrueba letras;
  LienzoWx l(100, 300);
  t.Pinta_Escala_Colores(l.idc, TRectIG(0, 0, 100, 300), 2, 1, nullptr);
  ASSERT_EQ(letras.textos.size(), 13u);
  EXPECT_EQ(letras.textos[0].texto, "00:10:00");
  EXPECT_EQ(letras.textos[10].texto, "01:50:00");
  EXPECT_EQ(letras.textos[0].r.left, 45);
  EXPECT_EQ(letras.textos[11].texto, "Time (UTC)");
  EXPECT_EQ(letras.textos[11].r.left, 10);
  EXPECT_EQ(letras.textos[11].r.top, 300 - 33 + 3);
  EXPECT_EQ(letras.textos[12].texto.front(), '[');
  EXPECT_EQ(l.Pixel(20, 151), t.ColorParam(7200.0 * (300 - 151 - 33) / 234, 0));
  EXPECT_EQ(l.Pixel(20, 150), TColoresIG::Black);  // the tick of 01:00:00
}

// A picture given to the scale is stretched over the bar between the margins.
TEST(TColorVariableParams, PictureOverTheBar) {
  TColorVariableHipsometrico t;
  t.SetDefault();
  varno_test::LienzoIDC l(60, 120);
  TDibIG dib;
  ASSERT_TRUE(dib.Crea(1, -1, 32, 0, nullptr, false));
  std::memcpy(dib.GetBits(), "\xFF\x00\x00\xFF", 4);  // opaque blue
  t.Pinta_Escala_Colores(l.dc, TRectIG(0, 0, 60, 120), -1, 2, &dib);
  for (int y : {10, 60, 109}) {
    EXPECT_EQ(l(30, y), 0x0000FFu) << y;
    EXPECT_EQ(l(44, y), 0x0000FFu) << y;
  }
  EXPECT_EQ(l(30, 5), 0xFFFFFFu);   // the margins stay empty
  EXPECT_EQ(l(30, 112), 0xFFFFFFu);
}
