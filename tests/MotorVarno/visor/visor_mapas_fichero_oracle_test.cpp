// A web-map tile against GDAL: the tile of a box over a map georeferenced by gdal_translate is
// close to `gdal_translate -projwin -outsize` of the same box (compare -metric RMSE).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// Builds a small picture, georeferences it with GDAL, loads the result as a map and compares the
// tiles cut from it with those GDAL cuts. The map must find its calibration, read its picture,
// take over the picture's size and compute its coordinates before its matrix is made, and only
// then can it serve tiles. Without the outside tools the test is skipped.
TEST(VisorMapasFicheroOracle, ATileIsWhatGdalCutsOfTheSameBox) {
  for (const char* t : {"gdal_translate", "convert", "compare"})
    if (!varno_test::HaveTool(t)) GTEST_SKIP() << "no " << t;
  Registro_Iniciado();
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  const std::string png = dir.file("src.png"), tif = dir.file("a.tif");
  // The blur smooths neighbouring pixels, so small differences in sampling position cost little in
  // the comparison.
  ASSERT_EQ(varno_test::Run("convert -size 300x200 plasma:fractal -seed 3 -blur 0x1 -depth 8 -type TrueColor 'PNG24:" +
                            png + "'")
                .status,
            0);
  // 300 by 200 pixels over 0.3 by 0.2 degrees give 0.001 degree a pixel. TFW=YES also writes a
  // world file beside the TIFF.
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of GTiff -a_srs EPSG:4326 -a_ullr 2.0 41.2 2.3 41.0 -co TFW=YES '" +
                            png + "' '" + tif + "'")
                .status,
            0);
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_LATLON);
  m.Datum = 0;
  DString e;
  bool sdw = false;
  ASSERT_TRUE(m.Busca_Calibraciones(TStringNomFitx(tif.c_str()), e, sdw)) << e.c_str();
  ASSERT_TRUE(m.LeeImagen(true, e, nullptr, nullptr)) << e.c_str();
  m.BitmapWidth = m.Dib->Width();
  m.BitmapHeight = m.Dib->AbsHeight();
  ASSERT_TRUE(m.Calcula_Coordenadas_Calibracion(e)) << e.c_str();
  ASSERT_TRUE(m.Crea_Matriz());

  // The first box covers 160 by 120 source pixels and is reduced; the second covers 260 by 180, is
  // enlarged, and gives its right-hand top corner first, while projwin keeps GDAL's order.
  struct Caso {
    const char* bbox;      // lon1,lat1,lon2,lat2
    const char* projwin;   // ulx uly lrx lry
    int ancho, alto;
  } casos[] = {
      {"2.05,41.03,2.21,41.15", "2.05 41.15 2.21 41.03", 100, 90},
      {"2.27,41.19,2.01,41.01", "2.01 41.19 2.27 41.01", 333, 257},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bbox);
    const std::string tile = dir.file("tile.png"), ref = dir.file("ref.png");
    DString peticion;
    peticion << "SERVICE=WMS&REQUEST=GetMap&SRS=EPSG:4326&bbox=" << c.bbox << "&width=" << c.ancho
             << "&height=" << c.alto;
    TStringNomFitx f(tile.c_str());
    ASSERT_TRUE(visor_prueba::CreateTileWMS(m, peticion, f, e)) << e.c_str();
    ASSERT_EQ(varno_test::Run("gdal_translate -q -of PNG -projwin " + std::string(c.projwin) + " -outsize " +
                              std::to_string(c.ancho) + " " + std::to_string(c.alto) + " '" + tif + "' '" + ref + "'")
                  .status,
              0);
    // compare reports on the error stream, hence the redirection, and its status is not checked
    // because it is nonzero for pictures that merely differ.
    varno_test::RunResult r = varno_test::Run("compare -metric RMSE '" + tile + "' '" + ref + "' null: 2>&1");
    const size_t p = r.output.find('(');
    ASSERT_NE(p, std::string::npos) << r.output;
    // The normalised error stands in parentheses: from "655.35 (0.01)" stod reads 0.01 and stops
    // at the bracket. The limit is 3 per cent of the full range.
    EXPECT_LT(std::stod(r.output.substr(p + 1)), 0.03) << r.output;
  }
}

}  // namespace
