// World files against GDAL: the picture corners of a world file that gdal_translate wrote (and
// of a rotated one beside a PNG) land where gdalinfo puts them, and the world file we write
// back holds the same six numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/numeros_gdal.h"

namespace {

using mapa_prueba::Numeros;

// The picture corners by gdalinfo's geotransform (its corner list is rounded to millimetres):
// upper left, upper right, lower left, lower right (x y each).
std::vector<double> Esquinas_gdalinfo(const std::string& fichero) {
  return mapa_prueba::Numeros_gdalinfo(fichero,
                                       "g=d['geoTransform']\n"
                                       "w,h=d['size']\n"
                                       "for c,r in ((0,0),(w,0),(0,h),(w,h)):\n"
                                       "  print('%.9f %.9f' % (g[0]+g[1]*c+g[2]*r, g[3]+g[4]*c+g[5]*r))\n");
}

class ChartWorldOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    if (!varno_test::HaveTool("gdal_translate") || !varno_test::HaveTool("gdalinfo")) GTEST_SKIP() << "no GDAL";
    varno_test::WriteFile(dir.file("a.asc"),
                          "ncols 7\nnrows 5\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
                          "1 2 3 4 5 6 7\n1 2 3 4 5 6 7\n1 2 3 4 5 6 7\n1 2 3 4 5 6 7\n1 2 3 4 5 6 7\n");
  }
  varno_test::TempDir dir;
};

// Reads the world file, puts the corners through our calibration and compares them with
// gdalinfo's; then writes the world file again.
void Comprueba(const std::string& imagen, const std::string& mundo, int w, int h, const std::string& dir) {
  SCOPED_TRACE(mundo);
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_UTM);
  TZona z;
  z.numero = 30;
  z.letra = 'T';
  m.Proyeccion.Set_Zona_UTM(z);
  m.Datum = 0;
  DString e;
  ASSERT_TRUE(m.Lee_Calibracion_TFW(TStringNomFitx(mundo.c_str()), e, w, h)) << e.c_str();
  m.BitmapWidth = w;
  m.BitmapHeight = h;
  ASSERT_TRUE(m.Calcula_Coordenadas_Calibracion(e)) << e.c_str();
  ASSERT_TRUE(m.Crea_Matriz());

  std::vector<double> g = Esquinas_gdalinfo(imagen);
  ASSERT_EQ(g.size(), 8u);
  const double px[4][2] = {{0, 0}, {(double)w, 0}, {0, (double)h}, {(double)w, (double)h}};
  double paso = std::hypot(g[2] - g[0], g[3] - g[1]) / w;  // metres per pixel along a row
  for (int i = 0; i < 4; i++) {
    vector2D p = m.Matriz_BMP_Proy * vector2D(px[i][0], -px[i][1]);
    EXPECT_NEAR(p.x, g[2 * i], 1e-6 * paso) << "corner " << i;
    EXPECT_NEAR(p.y, g[2 * i + 1], 1e-6 * paso) << "corner " << i;
  }

  std::string copia = dir + "/copia.tfw";
  ASSERT_TRUE(m.Gravate_TFW(TStringNomFitx(copia.c_str()), e, nullptr)) << e.c_str();
  std::vector<double> a = Numeros(varno_test::ReadFile(mundo)), b = Numeros(varno_test::ReadFile(copia));
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  for (int i = 0; i < 6; i++) EXPECT_NEAR(b[i], a[i], 1e-9 * std::max(1.0, std::fabs(a[i]))) << "line " << i + 1;
}

TEST_F(ChartWorldOracle, GeoTiffWorldFileCornersAndWriteBack) {
  std::string tif = dir.file("a.tif");
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of GTiff -ot Byte -a_srs EPSG:32630 -a_ullr 440001.25 4470003.5 "
                            "440123.75 4469911 -co TFW=YES '" +
                            dir.file("a.asc") + "' '" + tif + "'")
                .status,
            0);
  Comprueba(tif, dir.file("a.tfw"), 7, 5, dir.path());
}

TEST_F(ChartWorldOracle, RotatedWorldFileBesideAPicture) {
  std::string png = dir.file("r.png");
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of PNG -ot Byte '" + dir.file("a.asc") + "' '" + png + "'").status, 0);
  varno_test::Run("rm -f '" + png + ".aux.xml'");
  // A, B, D, E, C, F: rotated about 10 degrees with 2 m by 3 m pixels.
  varno_test::WriteFile(dir.file("r.pgw"),
                        "1.969615506024416\r\n0.520944533000791\r\n0.347296355333861\r\n-2.954423259036624\r\n"
                        "440011.5\r\n4470020.25\r\n");
  Comprueba(png, dir.file("r.pgw"), 7, 5, dir.path());
}

}  // namespace
