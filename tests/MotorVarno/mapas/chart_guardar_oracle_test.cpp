// Saving a raster map against GDAL and ImageMagick: a map calibrated from the world file that
// gdal_translate wrote gives the same six numbers back as a .jgw, and the picture written as
// PNG or TIF holds exactly the pixels of the source (compare -metric AE gives 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "pda/Linux/Linux_PlugIns.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/numeros_gdal.h"

namespace {

using mapa_prueba::Numeros;

class ChartGuardarOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    // The picture formats: built in, or the plug-ins built beside the tests.
    Enlaza_PlugIns_Imagenes();
    if (!ListaMapasPlugIn.PngOk() || !ListaMapasPlugIn.EsFicheroRaster(TStringNomFitx("a.tif"), true)) {
      Linux_FijaRutaExePlugIns("");
      DString error;
      ListaMapasPlugIn.Init(error);
    }
    for (const char* t : {"gdal_translate", "convert", "compare"})
      if (!varno_test::HaveTool(t)) GTEST_SKIP() << "no " << t;
  }
  varno_test::TempDir dir;
};

TEST_F(ChartGuardarOracle, WorldFileAndPicturesOfASavedMap) {
  // A colour picture with a few distinct pixels, georeferenced in UTM by GDAL.
  const std::string png = dir.file("src.png"), tif = dir.file("a.tif");
  ASSERT_EQ(
      varno_test::Run("convert -size 23x17 plasma:fractal -seed 7 -depth 8 -type TrueColor 'PNG24:" + png + "'").status,
      0);
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of GTiff -a_srs EPSG:32630 -a_ullr 440001.25 4470003.5 "
                            "440116.25 4469918.5 -co TFW=YES '" +
                            png + "' '" + tif + "'")
                .status,
            0);

  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_UTM);
  TZona z;
  z.numero = 30;
  z.letra = 'T';
  m.Proyeccion.Set_Zona_UTM(z);
  m.Datum = 0;
  DString e;
  bool sdw = false;
  ASSERT_TRUE(m.Busca_Calibraciones(TStringNomFitx(tif.c_str()), e, sdw)) << e.c_str();
  ASSERT_TRUE(m.LeeImagen(true, e, nullptr, nullptr)) << e.c_str();
  m.BitmapWidth = m.Dib->Width();
  m.BitmapHeight = m.Dib->AbsHeight();
  ASSERT_TRUE(m.Calcula_Coordenadas_Calibracion(e)) << e.c_str();
  ASSERT_TRUE(m.Crea_Matriz());

  const std::string jgw = dir.file("b.jgw");
  ASSERT_TRUE(m.GravateComo(TStringNomFitx(jgw.c_str()), e, nullptr, nullptr)) << e.c_str();
  std::vector<double> a = Numeros(varno_test::ReadFile(dir.file("a.tfw"))), b = Numeros(varno_test::ReadFile(jgw));
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  for (int i = 0; i < 6; i++) EXPECT_NEAR(b[i], a[i], 1e-9 * std::max(1.0, std::fabs(a[i]))) << "line " << i + 1;

  for (const char* ext : {"png", "tif"}) {
    SCOPED_TRACE(ext);
    const std::string salida = dir.file(std::string("c.") + ext);
    ASSERT_TRUE(m.GravateComo(TStringNomFitx(salida.c_str()), e, nullptr, nullptr)) << e.c_str();
    varno_test::RunResult r = varno_test::Run("compare -metric AE '" + png + "' '" + salida + "' null: 2>&1");
    std::vector<double> ae = Numeros(r.output);
    ASSERT_FALSE(ae.empty()) << r.output;
    EXPECT_EQ(ae[0], 0) << r.output;
  }
}

}  // namespace
