// World files against GDAL: the picture corners of a world file that gdal_translate wrote (and
// of a rotated one beside a PNG) land where gdalinfo puts them, and the world file we write
// back holds the same six numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/PlugInsImagen.h"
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

// Pictures opened as maps by themselves: a GeoTIFF by its keys, a PNG or JPEG by the world
// file beside it. Picture positions go to the places gdaltransform gives and back, within
// half a pixel.
TEST_F(ChartWorldOracle, PicturesOpenCalibratedWhereGdaltransformPutsThem) {
  if (!varno_test::HaveTool("gdaltransform") || !varno_test::HaveTool("convert")) GTEST_SKIP() << "no gdaltransform";
  varno_test::Carga_PlugIns_Imagen();
  const std::string base = dir.file("base.png");
  ASSERT_EQ(varno_test::Run("convert -size 400x300 xc:white '" + base + "'").status, 0);
  auto Sh = [](const std::string& c) { return varno_test::Run(c + " >/dev/null 2>&1").status == 0; };
  ASSERT_TRUE(Sh("gdal_translate -q -a_srs EPSG:4326 -a_ullr 1.95 41.04 2.05 40.96 '" + base + "' '" + dir.file("g.tif") + "'"));
  ASSERT_TRUE(Sh("gdal_translate -q -a_srs EPSG:32631 -a_ullr 430000 4546000 434000 4543000 '" + base + "' '" +
                 dir.file("u.tif") + "'"));
  ASSERT_TRUE(Sh("cp '" + base + "' '" + dir.file("w.png") + "'"));
  // A, D, B, E, C, F: the centre of the top-left pixel at C, F.
  varno_test::WriteFile(dir.file("w.pgw"), "0.00025\n0\n0\n-0.0002\n1.9501\n41.0399\n");
  ASSERT_TRUE(Sh("convert '" + base + "' '" + dir.file("r.jpg") + "'"));
  varno_test::WriteFile(dir.file("r.jgw"), "0.0002\n0.00003\n0.00002\n-0.00025\n2.5\n42.0\n");
  const int wgs84 = Datums.Obten_Datum_Str("WGS 84");
  for (const char* f : {"g.tif", "u.tif", "w.png", "r.jpg"}) {
    SCOPED_TRACE(f);
    const std::string fichero = dir.file(f);
    TMapa m(nullptr);
    DString e;
    ASSERT_TRUE(m.LeeEx(TStringNomFitx(fichero.c_str()), e, nullptr, true, nullptr)) << e.c_str();
    const double px[][2] = {{0, 0}, {400, 0}, {0, 300}, {400, 300}, {123.5, 77.25}, {250, 199}};
    std::string entrada;
    for (auto& p : px) entrada += std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n";
    std::vector<std::vector<double>> g =
        varno_test::RunNumbers("gdaltransform -t_srs EPSG:4326 '" + fichero + "'", entrada);
    ASSERT_EQ(g.size(), sizeof px / sizeof px[0]);
    // Half a pixel in degrees, from gdaltransform's own corners.
    const double medio = 0.5 * std::hypot(g[1][0] - g[0][0], g[1][1] - g[0][1]) / 400;
    for (size_t i = 0; i < g.size(); i++) {
      TPuntoCoord c;
      ASSERT_TRUE(m.bitmap_a_Coord(vector2D(px[i][0], px[i][1]), c, wgs84));
      EXPECT_NEAR(c.Lon(), g[i][0], medio) << "pixel " << px[i][0] << " " << px[i][1];
      EXPECT_NEAR(c.Lat(), g[i][1], medio) << "pixel " << px[i][0] << " " << px[i][1];
      vector2D atras;
      ASSERT_TRUE(m.Coord_a_bitmap(c, atras));
      EXPECT_NEAR(atras.x, px[i][0], 0.5);
      EXPECT_NEAR(atras.y, px[i][1], 0.5);
    }
  }
  // A picture without any calibration says so.
  TMapa sin(nullptr);
  DString e;
  EXPECT_FALSE(sin.LeeEx(TStringNomFitx(base.c_str()), e, nullptr, true, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("calibration"), std::string::npos) << e.c_str();
}

// Damaged GeoTIFFs: a tie point patched to 1e62 m, to NaN or to a latitude past the pole. The
// TIF plug-in refuses the calibration with its text instead of handing such corners over.
TEST_F(ChartWorldOracle, GeoTiffWithDamagedTiePointsIsRefused) {
  varno_test::Carga_PlugIns_Imagen();
  auto Sh = [](const std::string& c) { return varno_test::Run(c + " >/dev/null 2>&1").status == 0; };
  const std::string asc = dir.file("a.asc");
  ASSERT_TRUE(Sh("gdal_translate -q -a_srs EPSG:32631 -a_ullr 430000 4546000 430007 4545995 '" + asc + "' '" +
                 dir.file("u.tif") + "'"));
  ASSERT_TRUE(Sh("gdal_translate -q -a_srs EPSG:4326 -a_ullr 1.95 41.04 2.05 40.96 '" + asc + "' '" +
                 dir.file("g.tif") + "'"));
  auto Bytes = [](double v) {
    std::string b(8, '\0');
    std::memcpy(&b[0], &v, 8);  // TIFF files GDAL writes here are little-endian, as this machine
    return b;
  };
  struct Caso {
    const char* origen;
    double antes, despues;
  } const casos[] = {
      {"u.tif", 430000, 1e62}, {"u.tif", 4546000, std::nan("")}, {"u.tif", 430000, -INFINITY}, {"g.tif", 41.04, 95},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.origen) + " " + std::to_string(c.despues));
    std::string bytes = varno_test::ReadFile(dir.file(c.origen));
    const size_t p = bytes.find(Bytes(c.antes));
    ASSERT_NE(p, std::string::npos) << "the tie point is in the file";
    bytes.replace(p, 8, Bytes(c.despues));
    const std::string f = dir.file("roto" + std::to_string(n++) + ".tif");
    varno_test::WriteFile(f, bytes);
    TMapa m(nullptr);
    DString e;
    EXPECT_FALSE(m.LeeEx(TStringNomFitx(f.c_str()), e, nullptr, true, nullptr));
    EXPECT_NE(std::string(e.c_str()).find("tie points of the TIFF lie outside the Earth"), std::string::npos)
        << e.c_str();
  }
  // The same files whole open.
  for (const char* f : {"u.tif", "g.tif"}) {
    TMapa m(nullptr);
    DString e;
    EXPECT_TRUE(m.LeeEx(TStringNomFitx(dir.file(f).c_str()), e, nullptr, true, nullptr)) << f << ": " << e.c_str();
  }
}

}  // namespace
