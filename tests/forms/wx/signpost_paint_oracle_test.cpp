// The sign panel through the window font renderer beside ImageMagick: the sign of a green
// box, an exit and a second line, and the row of box colours, equal their reference picture.
// The drawing runs in a child of this program with fontconfig pinned to Liberation Sans (it
// reads its setup once per process); VARNO_ACTUALIZA_REFERENCIAS=1 writes the reference anew.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "EntornoWx.h"
#include "MotorVarno/routing/signpost_paint.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

std::string Referencia() { return FixturesDir() + "/fuentes/signpost.png"; }

void Pinta(const std::string& fichero) {
  TFontRender f;
  f.Instala();
  LienzoIDC l(300, 110);
  Pinta_Signpost(l.dc, TPointIG(6, 6), DString("~BA-7~4Lleida#~0Huesca"), nullptr, false, 16, 0, TColorIG(0u));
  Pinta_Signpost(l.dc, TPointIG(6, 70), DString("~BN-2~CC-3~DD-4~EE-5~FF-6~GG-7"), nullptr, false, 14, 1,
                 TColorIG(0u));
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  wxImage im(l.w(), l.h());
  for (int y = 0; y < l.h(); y++)
    for (int x = 0; x < l.w(); x++) {
      const uint32_t p = l(x, y);
      im.SetRGB(x, y, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }
  ASSERT_TRUE(im.SaveFile(fichero, wxBITMAP_TYPE_PNG));
}

}  // namespace

TEST(SignpostOracle, DibujoDelHijo) {
  const char* fichero = std::getenv("VARNO_SIGNPOST_SALIDA");
  if (!fichero) GTEST_SKIP() << "run by ThePanelMatchesItsReference";
  VARNO_REQUIRE_WX();
  wxInitAllImageHandlers();
  Pinta(fichero);
}

TEST(SignpostOracle, ThePanelMatchesItsReference) {
  VARNO_REQUIRE_WX();
  if (!HaveTool("compare")) GTEST_SKIP() << "no ImageMagick";
  TempDir d;
  const std::string salida = d.file("signpost.png");
  const std::string hijo = "FONTCONFIG_FILE=" + FixturesDir() + "/fuentes/fonts.conf XDG_CACHE_HOME=" + d.path() +
                           " VARNO_SIGNPOST_SALIDA=" + salida + " /proc/" + std::to_string(getpid()) +
                           "/exe --gtest_filter=SignpostOracle.DibujoDelHijo";
  const RunResult r = varno_test::Run(hijo + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  if (std::getenv("VARNO_ACTUALIZA_REFERENCIAS")) ASSERT_EQ(varno_test::Run("cp " + salida + " " + Referencia()).status, 0);
  const RunResult c = varno_test::Run("compare -metric AE -fuzz 2% " + salida + " " + Referencia() + " null: 2>&1");
  EXPECT_EQ(c.output, "0") << "pixels differing from " << Referencia();
}
