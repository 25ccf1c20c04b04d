// The filled and the large graph styles through the window font renderer beside ImageMagick:
// an altitude graph of a two-hour track at 480 x 200 in styles 3 and 4 equals its reviewed
// picture. The drawing runs in a child of this program with fontconfig pinned to Liberation
// Sans for every family ("Arial", "Tahoma"), as fontconfig reads its setup once per process;
// VARNO_ACTUALIZA_REFERENCIAS=1 writes the references anew.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "EntornoWx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/graficas/graficas_gps2.h"
#include "MotorVarno/tracks/volgps.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

const int kEstilos[] = {3, 4};

std::string Referencia_Graf(int estilo) { return FixturesDir() + "/graficas/estilo" + std::to_string(estilo) + ".png"; }

void Pinta_Estilo(int estilo, const std::string& fichero) {
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  TVolGPS t(nullptr);
  t.nombre = "Prueba.igc";
  for (int i = 0; i < 121; i++) {
    TPuntVol q;
    q.coord = TPuntoGrados(2.0 + 0.001 * i, 41.0);
    q.tiempo.segs = 1783944000 + 60.0 * i;  // 12:00 UTC
    q.SetAlturaGPSBaro(static_cast<float>(800 + 600 * std::sin(i / 19.0) + 3 * (i % 7)), -9999);
    t.Anyade_Punto_cp(q);
  }
  TIntervalTempsUTC intervalo;
  TGraficasGPS2 g(t, intervalo, false);
  g.estilo = estilo;
  TDibIGrasterizable bmp;
  bmp.Crea(480, -200);
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  g.idc.BeginPaint(bmp);
  g.idc.ancho = g.idc.clientWidth = 480;
  g.idc.alto = g.idc.clientHeight = 200;
  TPointIG tam;
  TColorIG c[6];
  g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
  g.idc.EndPaint();
  wxImage im(480, 200);
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 480; x++) {
      const uint32_t p = bmp.GetPixel(x, y).color;
      im.SetRGB(x, y, p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF);
    }
  ASSERT_TRUE(im.SaveFile(fichero, wxBITMAP_TYPE_PNG));
}

}  // namespace

TEST(GraficasEstilosOracle, DibujoDelHijo) {
  const char* carpeta = std::getenv("VARNO_GRAFICAS_SALIDA");
  if (!carpeta) GTEST_SKIP() << "run by TheStylesMatchTheirReferences";
  VARNO_REQUIRE_WX();
  wxInitAllImageHandlers();
  setenv("TZ", "UTC", 1);
  tzset();
  TTempsUTC::Set_Hora_PC();
  TTempsLocal::Set_Hora_PC();
  DiccionarioPrueba idioma;  // the series' names and units in English
  // The large style's picture from the program's data.
  TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
  TFontRender f("Tahoma");
  f.Instala();
  for (int e : kEstilos) Pinta_Estilo(e, std::string(carpeta) + "/estilo" + std::to_string(e) + ".png");
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
}

TEST(GraficasEstilosOracle, TheStylesMatchTheirReferences) {
  VARNO_REQUIRE_WX();
  if (!HaveTool("compare")) GTEST_SKIP() << "no ImageMagick";
  TempDir d;
  const std::string hijo = "FONTCONFIG_FILE=" + FixturesDir() + "/fuentes/fonts.conf XDG_CACHE_HOME=" + d.path() +
                           " VARNO_GRAFICAS_SALIDA=" + d.path() + " /proc/" + std::to_string(getpid()) +
                           "/exe --gtest_filter=GraficasEstilosOracle.DibujoDelHijo";
  const RunResult r = varno_test::Run(hijo + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  for (int e : kEstilos) {
    const std::string salida = d.file("estilo" + std::to_string(e) + ".png");
    if (std::getenv("VARNO_ACTUALIZA_REFERENCIAS"))
      ASSERT_EQ(varno_test::Run("cp " + salida + " " + Referencia_Graf(e)).status, 0);
    // A few anti-aliased edge pixels may round otherwise on another machine.
    const RunResult c = varno_test::Run("compare -metric AE -fuzz 2% " + salida + " " + Referencia_Graf(e) + " null: 2>&1");
    EXPECT_LE(std::atoi(c.output.c_str()), 40) << c.output << " pixels differing from " << Referencia_Graf(e);
    EXPECT_FALSE(c.output.empty());
  }
}
