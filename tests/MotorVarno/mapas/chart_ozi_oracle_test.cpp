// OziExplorer MAP files we write, read by gdalinfo: its georeference puts every calibration
// point where we put it (0.5 px, 1e-6 degree), for a UTM and a latitude/longitude map.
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

// gdalinfo's geotransform of a file (six numbers), empty when it has none.
std::vector<double> GeoTransform(const std::string& fichero) {
  return mapa_prueba::Numeros_gdalinfo(fichero, "print(' '.join('%.12f' % v for v in d.get('geoTransform', [])))\n");
}

class ChartOziOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    if (!varno_test::HaveTool("gdal_translate") || !varno_test::HaveTool("gdalinfo")) GTEST_SKIP() << "no GDAL";
    std::string asc = "ncols 200\nnrows 160\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
    for (int r = 0; r < 160; r++) {
      for (int c = 0; c < 200; c++) asc += "1 ";
      asc += "\n";
    }
    varno_test::WriteFile(dir.file("b.asc"), asc);
    ASSERT_EQ(varno_test::Run("gdal_translate -q -of PNG -ot Byte '" + dir.file("b.asc") + "' '" +
                              dir.file("pic.png") + "'")
                  .status,
              0);
    varno_test::Run("rm -f '" + dir.file("pic.png.aux.xml") + "'");
  }
  varno_test::TempDir dir;
};

TEST_F(ChartOziOracle, GdalPlacesOurPointsWhereWeDo) {
  // Degrees on whole thousandths of a minute, as the file keeps them.
  const double puntos[3][4] = {
      {10, 20, -3.7, 40.5}, {190, 30, -3.5, 40.48333333333333}, {100, 150, -3.6, 40.41666666666667}};
  for (EProyeccion proy : {PROY_UTM, PROY_LATLON}) {
    SCOPED_TRACE(proy);
    TMapa m(nullptr);
    m.Proyeccion.Set_Proyeccion(proy);
    if (proy == PROY_UTM) {
      TZona z;
      z.numero = 30;
      z.letra = 'T';
      m.Proyeccion.Set_Zona_UTM(z);
    }
    m.Datum = 0;
    m.Bitmap = dir.file("pic.png").c_str();
    m.BitmapWidth = 200;
    m.BitmapHeight = 160;
    m.Puntos.Vacia(true);
    for (auto& p : puntos) {
      TPuntoUnion* u = new TPuntoUnion;
      u->x = (float)p[0];
      u->y = (float)p[1];
      u->coordenadas = TPuntoGrados(p[2], p[3]);
      m.Puntos.Anyade(*u);
    }
    DString e;
    ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
    std::string map = dir.file(proy == PROY_UTM ? "utm.map" : "ll.map");
    ASSERT_TRUE(m.Gravate_MAP_ozi(TStringNomFitx(map.c_str()), e)) << e.c_str();

    std::vector<double> gt = GeoTransform(map);
    ASSERT_EQ(gt.size(), 6u) << varno_test::ReadFile(map);
    double det = gt[1] * gt[5] - gt[2] * gt[4];
    ASSERT_NE(det, 0);
    for (auto& p : puntos) {
      // gdal's plane position of our pixel, in degrees.
      double X = gt[0] + gt[1] * p[0] + gt[2] * p[1], Y = gt[3] + gt[4] * p[0] + gt[5] * p[1];
      TPuntoCoordE c;
      ASSERT_TRUE(m.Proyeccion.Proyeccion_a_Coords(vector3D(X, Y, 0), c, 0));
      TPuntoGrados g;
      c.A_Grados(g, 0);
      EXPECT_NEAR(g.x, p[2], 1e-6);
      EXPECT_NEAR(g.y, p[3], 1e-6);
      // And our plane position back to gdal's pixel.
      vector2D xy = m.Puntos[0].proyectado;
      for (int i = 0; i < 3; i++)
        if (m.Puntos[i].x == (float)p[0]) xy = m.Puntos[i].proyectado;
      double dx = xy.x - gt[0], dy = xy.y - gt[3];
      double col = (gt[5] * dx - gt[2] * dy) / det, fila = (-gt[4] * dx + gt[1] * dy) / det;
      EXPECT_NEAR(col, p[0], 0.5);
      EXPECT_NEAR(fila, p[1], 0.5);
    }
  }
}

}  // namespace
