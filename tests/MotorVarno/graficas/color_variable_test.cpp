#include "MotorVarno/graficas/color_variable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_colores.h"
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
      // A file not read whole leaves the live table as it was (six stops over 0..0).
      {Tabla(2, 2, 2), false, 6, "Version error in " + env.App("t.hipcolrs")},
      {Tabla(1, 5, 1), false, 6, "Error reading " + env.App("t.hipcolrs")},
      {Tabla(1, -3, 0), false, 6, "Error reading " + env.App("t.hipcolrs")},
      // A table without stops would colour nothing.
      {Tabla(1, 0, 0), false, 6, "Error reading " + env.App("t.hipcolrs")},
      {Tabla(1, 2, 2).substr(0, 30), false, 6, "Error reading " + env.App("t.hipcolrs")},
  };
  for (const Case& c : cases) {
    varno_test::WriteFile(env.App("t.hipcolrs"), c.bytes);
    TColorVariableParams t;
    DString error;
    EXPECT_EQ(t.LeeBin(TStringNomFitx(env.App("t.hipcolrs").c_str()), error), c.ok);
    EXPECT_EQ(t.Numero(), c.stops);
    EXPECT_EQ(t.valor_max, c.ok ? 100 : 0);
    EXPECT_EQ(error.c_str(), c.error);
  }
  TColorVariableParams t;
  DString error;
  // One stop: both lookups answer black.
  varno_test::WriteFile(env.App("t.hipcolrs"), Tabla(1, 1, 1));
  ASSERT_TRUE(t.LeeBin(TStringNomFitx(env.App("t.hipcolrs").c_str()), error));
  t.InitFast();
  for (int x : {-5, 0, 50}) {
    EXPECT_EQ(t.ColorParam(x, 0), TColoresIG::Black);
    EXPECT_EQ(t.ColorParamFi(x, 0), TColoresIG::Black);
  }
  t.SetDegradadoNormal();
  EXPECT_FALSE(t.LeeBin(TStringNomFitx(env.App("none.hipcolrs").c_str()), error));
  EXPECT_STREQ(error.c_str(), "Error opening none.hipcolrs");
  EXPECT_EQ(t.Numero(), 6);  // the stops stay as they were

  // The setting names the file of the application-data folder, whatever folder it holds.
  Config.colores.Hypsometric_Colors = "/elsewhere/t.hipcolrs";
  varno_test::WriteFile(env.App("t.hipcolrs"), Tabla(1, 2, 2));
  TColorVariableHipsometrico h;
  h.Lee();
  EXPECT_EQ(h.Numero(), 2);
  EXPECT_EQ(h.valor_max, 100);
  Config.SetValorDefault("Colores", "Hypsometric_Colors");
  h.Lee();
  EXPECT_EQ(h.Numero(), 9);
  EXPECT_EQ(h.valor_max, 4000);
  // A wrong-version file still falls back to the default tints.
  varno_test::WriteFile(env.App("default.hipcolrs"), Tabla(2, 2, 2));
  h.SetDegradadoNormal();
  h.Lee();
  EXPECT_EQ(h.Numero(), 9);

  // Guarda writes the application-data file; reading it back gives the same table.
  h.SetDegreadadoVario();
  h.SetExtremos(-3, 5);
  ASSERT_TRUE(h.Guarda(error)) << error.c_str();
  EXPECT_EQ(varno_test::ReadFile(env.App("default.hipcolrs")).size(), 24u + 21 * 4);
  TColorVariableParams r;
  ASSERT_TRUE(r.LeeBin(TStringNomFitx(env.App("default.hipcolrs").c_str()), error));
  ASSERT_EQ(r.Numero(), 4);
  EXPECT_EQ(r.valor_min, -3);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(r[i].color, h[i].color);
    EXPECT_EQ(r[i].fijo, h[i].fijo);
    EXPECT_EQ(r[i].valor_actual, h[i].valor_actual);
  }
  EXPECT_FALSE(r.GuardaBin(TStringNomFitx((env.App("no/such/dir") + "/x.hipcolrs").c_str()), error));
  EXPECT_STREQ(error.c_str(), "Error opening x.hipcolrs");
}

TEST(TColorVariableParams, VarioPresetRangeAndIntegerPreset) {
  TColorVariableParams t;
  t.SetDegreadadoVario();
  for (int vez = 0; vez < 3; vez++) {
    t.SetExtremos(-3, 5);
    TColorVariableParams copia;
    copia = t;
    for (TColorVariableParams* p : {&t, &copia}) {
      EXPECT_EQ(p->ColorParam(-3, 0), TColoresIG::LtBlue);
      EXPECT_EQ(p->ColorParam(0, 0), TColoresIG::Yellow);
      EXPECT_EQ(p->ColorParam(5, 0), TColoresIG::LtRed);
      TColorIG casi = p->ColorParam(-0.0001, 0);
      EXPECT_EQ(casi.Azul(), 255);
      EXPECT_GE(casi.Verde(), 254);
    }
  }
  t.SetDegradadoEnteros();
  ASSERT_EQ(t.Numero(), 21);
  t.SetExtremos(0, 4);
  // The last stop is fixed: the relative run spreads from 0 to the first fixed stop, 9.
  EXPECT_EQ(t[0].Valor(), 0);
  EXPECT_NEAR(t[9].Valor(), 8.1, 1e-9);
  EXPECT_EQ(t[10].Valor(), 9);
  EXPECT_EQ(t[20].Valor(), 19);
  t.RecalculaExtremos();
  EXPECT_EQ(t.valor_min, 0);
  EXPECT_EQ(t.valor_max, 19);
  t.SetExtremos(-50, 100);
  t.RecalculaExtremos();  // never narrows
  EXPECT_EQ(t.valor_min, -50);
  EXPECT_EQ(t.valor_max, 100);

  struct Case {
    double v;
    int i;
  } cases[] = {{-51, 0}, {-50, 0}, {25, 128}, {99.99, 255}, {100, 255}, {1e9, 255}};
  for (const Case& c : cases) EXPECT_EQ(t.ColorParam256(c.v, 7), c.i) << c.v;
  t.SetExtremos(3, 3.0005);
  EXPECT_EQ(t.ColorParam256(3.0002, 7), 7);

  t.SetExtremos(0, 100);
  TRectIG r(0, 20, 50, 220);
  EXPECT_EQ(t.ParamAPixY(r, 0, 2), 210);
  EXPECT_EQ(t.ParamAPixY(r, 100, 2), 30);
  EXPECT_EQ(t.ParamAPixY(r, 50, 1), 120);
  t.SetExtremos(1, 1);
  EXPECT_EQ(t.ParamAPixY(r, 1, 2), 0);
}

// The fast integer lookup against the exact one: within 2 per channel on narrow and very wide
// segments (a 16-bit inverse halves a segment 33,000 wide and blackens one past 65,536).
TEST(TColorVariableParams, FastLookupAgreesWithTheExactOne) {
  auto cerca = [](TColorIG a, TColorIG b) {
    return std::abs(a.Rojo() - b.Rojo()) <= 2 && std::abs(a.Verde() - b.Verde()) <= 2 &&
           std::abs(a.Azul() - b.Azul()) <= 2;
  };
  struct Case {
    double desde, hasta;
  } cases[] = {{0, 300}, {-300, 3000}, {0, 33000}, {-40000, 40000}, {-1e9, 1e9}};
  for (const Case& c : cases) {
    TColorVariableParams t;
    t.SetExtremos(c.desde, c.hasta);
    TCriticalSectionQRBEntra l(t.Bloqueo());
    t.InitFast();
    for (int i = 0; i <= 1000; i++) {
      int x = (int)(c.desde + (c.hasta - c.desde) * i / 1000);
      TColorIG exacto = t.ColorParam(x, 0), rapido = t.ColorParamFi(x, 0);
      ASSERT_TRUE(cerca(exacto, rapido)) << c.hasta << " " << x << " " << std::hex << exacto.color
                                         << " " << rapido.color;
    }
  }
  TColorVariableHipsometrico h;
  h.SetDefault();
  h.InitFast();
  for (int x = -11000; x <= 9000; x += 7) {
    if (x == 1) continue;  // the stops 1 and 1.001 share one integer
    ASSERT_TRUE(cerca(h.ColorParam(x, 0), h.ColorParamFi(x, 0))) << x;
  }
  // Every change of the stops drops the tables; without them the lookup is black.
  h.SetExtremos(0, 10);
  EXPECT_EQ(h.ColorParamFi(500, 0), TColoresIG::Black);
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
