// World files, APRS and projection-file companions: the picture size before it is known,
// latitude/longitude maps written in degrees, a missing APRS picture and "default.prj".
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

// Each test gets a fresh fixture and so a folder of its own. A default.prj left by one test
// therefore cannot serve as a companion for the pictures of another.
class ChartWorld : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  varno_test::TempDir dir;
};

TEST_F(ChartWorld, ReadBeforeThePictureSizeIsKnown) {
  std::string f = dir.file("a.jgw");
  // The six numbers come with a decimal comma, a blank line and a ';' line among them; the reader
  // has to pass over these and still take 0.5, 0, 0, -0.5, 1000.25, 2000.25 in order.
  varno_test::WriteFile(f, "0,5\r\n\r\n0\r\n; comment\r\n0\r\n-0.5\r\n1000.25\r\n2000.25\r\n");
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_UTM);
  DString e;
  // A size of -1 means not known yet: the calibration must still load, and the -1 must stay in the
  // map.
  ASSERT_TRUE(m.Lee_Calibracion_TFW(TStringNomFitx(f.c_str()), e, -1, -1)) << e.c_str();
  EXPECT_EQ(m.BitmapWidth, -1);
  EXPECT_EQ(m.BitmapHeight, -1);
  EXPECT_EQ(m.Puntos_En_Proyeccion, 1);
  ASSERT_TRUE(m.Crea_Matriz());
  // The top-left pixel's centre is (1000.25, 2000.25): the picture corner lies half a pixel off.
  vector2D esquina = m.Matriz_BMP_Proy * vector2D(0, 0);
  // Half of a 0.5 pixel is 0.25, so the corner is 1000.25 - 0.25 = 1000 and 2000.25 + 0.25 =
  // 2000.5.
  EXPECT_NEAR(esquina.x, 1000, 1e-9);
  EXPECT_NEAR(esquina.y, 2000.5, 1e-9);
  // The matrix takes rows as negative y: 1000 + 4000 * 0.5 = 3000 and 2000.5 - 3000 * 0.5 = 500.5.
  vector2D lejos = m.Matriz_BMP_Proy * vector2D(4000, -3000);
  EXPECT_NEAR(lejos.x, 3000, 1e-9);
  EXPECT_NEAR(lejos.y, 500.5, 1e-9);

  TMapa x(nullptr);
  EXPECT_FALSE(x.Lee_Calibracion_TFW(TStringNomFitx(dir.file("none.tfw").c_str()), e, 10, 10));
  EXPECT_NE(std::string(e.c_str()).find("none.tfw"), std::string::npos);
}

using mapa_prueba::Numeros;

TEST_F(ChartWorld, LatLonInMetresIsWrittenInDegrees) {
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_LATLON);
  m.Datum = 0;
  m.BitmapWidth = 360;
  m.BitmapHeight = 180;
  m.Puntos.Vacia(true);
  // Each row is pixel x, y, longitude, latitude. 18 degrees over 360 pixels and 9 over 180 both
  // give 0.05 degrees per pixel.
  const double p[3][4] = {{0, 0, -10, 50}, {360, 180, 8, 41}, {360, 0, 8, 50}};
  for (auto& q : p) {
    TPuntoUnion* u = new TPuntoUnion;
    u->x = (float)q[0];
    u->y = (float)q[1];
    u->coordenadas = TPuntoGrados(q[2], q[3]);
    m.Puntos.Anyade(*u);
  }
  // With metres on, the matrix is not in degrees, so the writer has to convert.
  m.Proyeccion.SetUnidadMetros(true);
  DString e;
  ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
  ASSERT_TRUE(m.Crea_Matriz());
  TMatriz3 antes = m.Matriz_BMP_Proy;
  std::string f = dir.file("ll.tfw");
  ASSERT_TRUE(m.Gravate_TFW(TStringNomFitx(f.c_str()), e, nullptr)) << e.c_str();
  std::string texto = varno_test::ReadFile(f);
  // rfind from position 0 matches only at the start of the text, which pins the exact format of
  // the first four lines.
  EXPECT_EQ(texto.rfind("0.050000000000000\r\n0.000000000000000\r\n0.000000000000000\r\n-0.050000000000000\r\n", 0),
            0u)
      << texto;
  std::vector<double> v = Numeros(texto);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[4], -10 + 0.025, 1e-12);
  EXPECT_NEAR(v[5], 50 - 0.025, 1e-12);
  EXPECT_TRUE(m.Proyeccion.GetUsaMetros()) << "the map keeps working in metres";
  // The relative part suits large entries; the added 1e-9 leaves room where an entry is zero.
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_NEAR(m.Matriz_BMP_Proy.m[i][j], antes.m[i][j], 1e-6 * std::fabs(antes.m[i][j]) + 1e-9);
}

TEST_F(ChartWorld, APRSWithoutItsPicture) {
  std::string f = dir.file("a.inf");
  // No picture is written beside this file, so reading must fail with some text in e.
  varno_test::WriteFile(f, "40.30.00N,003.42.00W\r\n40.25.00N,003.36.00W\r\nx\r\n");
  TMapa m(nullptr);
  DString e;
  EXPECT_FALSE(m.Lee_Calibracion_APRS(TStringNomFitx(f.c_str()), e));
  EXPECT_GT(e.strlen(), 0) << "the picture reader's text";
}

TEST_F(ChartWorld, ProjectionFileOrTheFoldersDefault) {
  std::string f = dir.file("m.tif");
  TMapa m(nullptr);
  DString e;
  EXPECT_FALSE(m.Lee_Mapa_Prj(TStringNomFitx(f.c_str()), e));
  EXPECT_NE(std::string(e.c_str()).find("\r\nmap=" + f), std::string::npos);
  varno_test::WriteFile(dir.file("m.prj"), "not a projection\n");
  varno_test::WriteFile(dir.file("default.prj"),
                        "Projection UTM\nZone 31\nDatum WGS84\nZunits NO\nUnits METERS\nSpheroid WGS84\n"
                        "Xshift 0.0\nYshift 0.0\nParameters\n");
  TMapa d(nullptr);
  // m.prj exists but holds no projection, so the values must come from default.prj. The next check
  // also shows that success clears the error left in e by the failed read.
  ASSERT_TRUE(d.Lee_Mapa_Prj(TStringNomFitx(f.c_str()), e)) << e.c_str();
  EXPECT_EQ(std::string(e.c_str()), "");
  EXPECT_EQ(d.Proyeccion.Get_Proyeccion(), PROY_UTM);
  EXPECT_EQ(d.Proyeccion.Get_Zona_UTM().numero, 31);
  EXPECT_EQ(d.Datum, 0);

  // A companion in other letters.
  varno_test::WriteFile(dir.file("N.PRJ"), "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,"
                                            "298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]");
  TMapa n(nullptr);
  ASSERT_TRUE(n.Lee_Mapa_Prj(TStringNomFitx(dir.file("n.tif").c_str()), e)) << e.c_str();
  // default.prj is still in the folder and would give UTM, so latitude/longitude proves that N.PRJ
  // was found for n.tif.
  EXPECT_EQ(n.Proyeccion.Get_Proyeccion(), PROY_LATLON);
}

}  // namespace
