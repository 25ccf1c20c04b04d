// The merge of two adjoining grids against gdalbuildvrt and gdal_translate, and the screen
// cut against gdal_translate -projwin of the screen's rectangle, cell by cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MotorVarno/visor/visor_dem_comun.h"
#include "MotorVarno/visor/visor_dem_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_dem_prueba::VisorDem;

namespace {

// Checks the viewer's merged and cut grids by having GDAL do the same job on the same source files
// and comparing the two results. Each test writes its grids through the base fixture, runs the
// viewer's operation, then runs the GDAL tools through Gdal and hands both headers to Iguales.
class VisorDemOracle : public VisorDem {
 protected:
  void SetUp() override {
    VisorDem::SetUp();
    VARNO_REQUIRE_TOOL("gdalbuildvrt");
    VARNO_REQUIRE_TOOL("gdal_translate");
  }
  void Gdal(const std::string& orden) {
    // Folding stderr into stdout puts the tool's own diagnostics in the failure message.
    varno_test::RunResult r = varno_test::Run(orden + " 2>&1");
    ASSERT_EQ(r.status, 0) << orden << "\n" << r.output;
  }
  // Same size, same corner and the same value in every cell.
  void Iguales(const std::string& nuestro, const std::string& gdal) {
    Tdem a, b;
    DString e;
    ASSERT_TRUE(a.Lee(TStringNomFitx(nuestro.c_str()), e, nullptr)) << e.c_str();
    ASSERT_TRUE(b.Lee(TStringNomFitx(gdal.c_str()), e, nullptr)) << e.c_str();
    // The sizes must agree before the loop, which indexes both grids with the bounds of a.
    ASSERT_EQ(a.columnas, b.columnas);
    ASSERT_EQ(a.filas, b.filas);
    EXPECT_NEAR(a.x0, b.x0, 1e-9);
    EXPECT_NEAR(a.y0, b.y0, 1e-9);
    EXPECT_NEAR(a.celda_x, b.celda_x, 1e-12);
    for (int f = 0; f < a.filas; f++)
      for (int c = 0; c < a.columnas; c++) ASSERT_EQ(a.Altura_Bruta(c, f), b.Altura_Bruta(c, f)) << c << "," << f;
  }
};

TEST_F(VisorDemOracle, MergeOfTwoAdjoiningGridsMatchesGdal) {
  const double d = 1e-3;
  // Column centres run from -10 to -1 cells here and from 0 to 9 in the next grid, so the merge is
  // 20 by 10 without gap or overlap. Heights span 100 to 280 here and 1901 to 2027 there, so a
  // cell taken from the wrong grid shows.
  ASSERT_TRUE(Rejilla("w", 10, -10, -5, d, [](int c, int f) { return 100 + c * 7 + f * 13; }));
  ASSERT_TRUE(Rejilla("e", 10, 0, -5, d, [](int c, int f) { return 2000 - c * 11 + f * 3; }));
  DString error;
  ASSERT_TRUE(UnifyDems(v.visor, dir.file("u.hdr").c_str(), error)) << error.c_str();
  Gdal("gdalbuildvrt -q '" + dir.file("m.vrt") + "' '" + dir.file("w.bil") + "' '" + dir.file("e.bil") + "'");
  // The virtual mosaic is written out as EHdr because Iguales reads a .hdr with its .bil.
  Gdal("gdal_translate -q -of EHdr '" + dir.file("m.vrt") + "' '" + dir.file("m.bil") + "'");
  Iguales(dir.file("u.hdr"), dir.file("m.hdr"));
}

TEST_F(VisorDemOracle, ScreenCutMatchesGdalProjwin) {
  // Neighbouring cells differ, so a cut displaced by one column or row fails.
  ASSERT_TRUE(Rejilla("g", 200, -100, -100, 1e-4, [](int c, int f) { return (c * 37 + f * 101) % 3000; }));
  // Queued before the command, since the file dialog cancels when no name is left.
  u.ficheros.push_back(dir.file("s.hdr"));
  v.comun.Ejecuta_Comanda(Command_Mapa3D_Crear_SubDem, false, "", 0);
  ASSERT_TRUE(u.cajas.empty()) << u.cajas[0];
  TRectCoord r;
  ASSERT_TRUE(v.comun.Obten_Rect_Pantalla(r, 1.0f));
  double w, s, e, n;
  r.Exporta_LatLon84(w, s, e, n);
  char pw[200];
  // -projwin takes the upper-left corner, then the lower-right, hence w, n, e, s.
  std::snprintf(pw, sizeof pw, " -projwin %.9f %.9f %.9f %.9f ", w, n, e, s);
  Gdal(std::string("gdal_translate -q -of EHdr") + pw + "'" + dir.file("g.bil") + "' '" + dir.file("p.bil") + "'");
  Iguales(dir.file("s.hdr"), dir.file("p.hdr"));
}

}  // namespace
