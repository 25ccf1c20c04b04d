// The shipped skin drawn into a fixed scene and compared with the committed picture by
// ImageMagick's compare. VARNO_ACTUALIZA_REFERENCIAS=1 writes the picture anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

TEST(SkinOracle, SceneOfTabsPanelAndCheckMarksEqualsTheReference) {
  VARNO_REQUIRE_TOOL("compare");
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  // The program folder is shared by the whole process, so it is kept here and put back once the
  // scene is drawn.
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TSkinVarnoxis skin;
  varno_test::LienzoIDC l(400, 200);
  TRectIG rc;
  const int estados[4] = {0, TSkinVarnoxis::kPestanyaNormal, TSkinVarnoxis::kPestanyaActiva,
                          TSkinVarnoxis::kPestanyaNormal | TSkinVarnoxis::kPestanyaEncima};
  // Tabs 90 wide, one every 95 pixels: i = 2 covers x from 200 to 290.
  for (int i = 0; i < 4; i++) skin.Pinta_Pestanya(l.dc, TRectIG(10 + 95 * i, 10, 100 + 95 * i, 34), "", estados[i], rc, false);
  skin.Pinta_Pestanya(l.dc, TRectIG(10, 40, 160, 64), "", TSkinVarnoxis::kPestanyaActiva | TSkinVarnoxis::kCerrarEncima,
                      rc, true);
  skin.InitPropiedades();
  skin.props_background_section.Pinta(l.dc, TRectIG(10, 75, 250, 185), false);
  skin.but_normal.Pinta(l.dc, TRectIG(270, 75, 390, 105), false);
  skin.but_pressed.Pinta(l.dc, TRectIG(270, 115, 390, 145), true);
  skin.Pinta_Menu_Checked(l.dc, TRectIG(280, 155, 304, 179), true);
  skin.Pinta_Menu_Checked(l.dc, TRectIG(320, 155, 344, 179), false);
  // Put back before the assertions, because a failing ASSERT leaves the test at once. The setter
  // takes the path of a program file and the getter gives its folder, hence the dummy name "/x".
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
  // 1 means the tab pictures were loaded. Without this check a scene drawn with no skin would go
  // on to the comparison, or into a new reference.
  ASSERT_EQ(skin.EstadoPestanyas, 1);
  ASSERT_EQ(skin.props_background_section.dib.Width(), 32);

  // The rasterizer's alpha bytes are no part of the picture.
  TDibIGformat foto;
  ASSERT_TRUE(foto.Asigna(l.bmp, false));
  foto.ConvertDIB_32_24(nullptr);
  varno_test::TempDir dir;
  DString error;
  const std::string salida = dir.file("escena.png");
  ASSERT_TRUE(foto.Guarda(salida.c_str(), error, nullptr)) << error.c_str();
  const std::string referencia = varno_test::FixturesDir() + "/skins/escena_skin.png";
  // Any value of the variable counts, even 0. The comparison still runs, but against the picture
  // just written.
  if (std::getenv("VARNO_ACTUALIZA_REFERENCIAS")) {
    ASSERT_TRUE(foto.Guarda(referencia.c_str(), error, nullptr)) << error.c_str();
  }
  // compare prints its metric on stderr, so 2>&1 brings it into the output; "null:" throws the
  // difference picture away. The verdict is the printed count, not the exit status.
  auto r = varno_test::Run("compare -metric AE '" + referencia + "' '" + salida + "' null: 2>&1");
  // The count of pixels that differ (newer versions add the normalised figure after it).
  EXPECT_EQ(r.output.substr(0, r.output.find_first_of(" \n")), "0") << r.output;
}
