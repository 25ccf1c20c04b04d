// The viewer as terrain server over geographic grids seen from a UTM view: heights of packed
// points (asked only where the slot holds 0, retried a second later while loading), heights
// below sea level kept at 0, and a cell over two reliefs taking each node from the relief
// under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/geometria/matrices.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "tests/MotorVarno/raster/dem_prueba.h"

namespace {

// Geographic grids of 20 x 20 cells of 0.005 degrees; the west one starts at 2.0 E, 41.1 N.
const int kLado = 20;
const double kCelda = 0.005;

class VisorAlturas : public ::testing::Test {
 protected:
  void SetUp() override { v.vista.Set_Proyeccion(utm); }

  // A grid whose upper-left cell centre is at (lon, lat) with heights f(column, row).
  Tdem& Relieve(const std::string& nombre, double lon, double lat, int (*f)(int c, int r)) {
    std::vector<int16_t> h;
    for (int r = 0; r < kLado; r++)
      for (int c = 0; c < kLado; c++) h.push_back((int16_t)f(c, r));
    Escribe_Rejilla(dir.file(nombre), kLado, kLado, h, lon, lat, kCelda);
    return *Anyade_Relieve(v.datos.relieves, dir.file(nombre + ".hdr"))->Dem();
  }
  vector2D Utm(double lon, double lat) {
    vector2D q;
    EXPECT_TRUE(utm.Coords_a_Proyeccion(vista_prueba::Grados(lon, lat), q, -1));
    return q;
  }
  // Cell pixels (W x H) to UTM over the rectangle from (lon0, lat0) at the top left to (lon1, lat1).
  TMatriz3 Matriz(double lon0, double lat0, double lon1, double lat1, int W, int H) {
    vector2D a = Utm(lon0, lat0), b = Utm(lon1, lat1);
    TMatriz3 M;
    M.m[0][0] = (b.x - a.x) / W;
    M.m[1][1] = (b.y - a.y) / H;
    M.m[0][2] = a.x;
    M.m[1][2] = a.y;
    return M;
  }

  varno_test::TempDir dir;
  TProyeccion utm = vista_prueba::Utm31();
  visor_prueba::Visor v;
};

// 3 bytes a point: x in the low 12 bits of the first two, y in the high 12 of the last two.
void Empaqueta(std::vector<unsigned char>& b, int x, int y) {
  b.push_back((unsigned char)(x & 0xFF));
  b.push_back((unsigned char)((x >> 8) | (y & 15) << 4));
  b.push_back((unsigned char)(y >> 4));
}

TEST_F(VisorAlturas, PackedPointsAskOnlyWhereTheSlotHoldsZeroAndRetryWhileLoading) {
  Tdem& dem = Relieve("a", 2.0 + kCelda / 2, 41.1 - kCelda / 2, [](int c, int r) { return 100 + 10 * c + r; });
  ASSERT_TRUE(v.comun.FillAltsHayDems());
  // 12-bit coordinates over the middle of the grid.
  TMatriz3 M = Matriz(2.02, 41.08, 2.08, 41.02, 4095, 4095);
  const int xy[][2] = {{0, 0}, {4095, 4095}, {1234, 3000}, {2048, 2048}};
  std::vector<unsigned char> p;
  for (auto& q : xy) Empaqueta(p, q[0], q[1]);
  short alturas[4] = {0, 0, 0, 55};
  unsigned reintento = 777;
  ASSERT_TRUE(v.comun.FillAltsPunts12(4, p.data(), alturas, M, utm.GetHandle(), 0, 4095, 0, reintento));
  EXPECT_EQ(reintento, 777u);
  for (int i = 0; i < 3; i++) {
    TPuntoCoord g;
    ASSERT_TRUE(utm.Proyeccion_a_Coords(M * vector2D(xy[i][0], xy[i][1]), g, -1));
    float h;
    ASSERT_TRUE(dem.Altura(g, h));
    EXPECT_NEAR(alturas[i], h, 1.0) << i;
  }
  EXPECT_EQ(alturas[3], 55);

  // Still loading: the slots stay 0 and the points are asked for again a second later.
  short otras[2] = {0, 0};
  vista_prueba::reloj_ms = 20000;
  dem.alturas_pendientes = true;
  ASSERT_TRUE(v.comun.FillAltsPunts12(2, p.data(), otras, M, utm.GetHandle(), 0, 4095, 0, reintento));
  EXPECT_EQ(otras[0], 0);
  EXPECT_EQ(otras[1], 0);
  EXPECT_EQ(reintento, 21000u);
  // A single position there counts as still to come.
  TPuntoCoord g = vista_prueba::Grados(2.05, 41.05);
  int pendientes = 0;
  EXPECT_FALSE(v.comun.FillAltsCoord(g, pendientes));
  EXPECT_EQ(pendientes, 1);
  // A projection number nobody registered is refused.
  EXPECT_FALSE(v.comun.FillAltsPunts12(2, p.data(), otras, M, 65000, 0, 4095, 0, reintento));
}

TEST_F(VisorAlturas, HeightsBelowSeaLevelAreStoredAsZero) {
  Relieve("a", 2.0 + kCelda / 2, 41.1 - kCelda / 2, [](int c, int) { return c < 10 ? -40 : 250; });
  TMatriz3 M = Matriz(2.01, 41.09, 2.09, 41.01, 256, 256);
  TDibIG rejilla;
  unsigned reintento = 1;
  int paso = 0;
  ASSERT_TRUE(v.comun.FillAltsDem(rejilla, M, 256, 256, 256, 0, reintento, paso));
  ASSERT_EQ(rejilla.Width(), 33);
  EXPECT_EQ(reintento, 0u);
  // The west half lies below the sea.
  EXPECT_EQ(rejilla.GetPixelIndex(2, 16), 0);
  EXPECT_EQ(rejilla.GetPixelIndex(30, 16), 250);
  // A reference of one pixel for a huge cell asks for no huge grid; none at all is refused.
  TMatriz3 grande = Matriz(2.01, 41.09, 2.09, 41.01, 1 << 24, 1 << 24);
  ASSERT_TRUE(v.comun.FillAltsDem(rejilla, grande, 1 << 24, 1 << 24, 1, 0, reintento, paso));
  EXPECT_EQ(rejilla.Width(), 1025);
  EXPECT_FALSE(v.comun.FillAltsDem(rejilla, M, 256, 256, 0, 0, reintento, paso));
}

TEST_F(VisorAlturas, ACellOverTwoReliefsTakesEachNodeFromTheReliefUnderIt) {
  Relieve("oeste", 2.0 + kCelda / 2, 41.1 - kCelda / 2, [](int, int) { return 100; });
  Relieve("este", 2.1 + kCelda / 2, 41.1 - kCelda / 2, [](int, int) { return 300; });
  // Mostly over the west grid, so its centre chooses it; the east edge reaches the other.
  TMatriz3 M = Matriz(2.02, 41.08, 2.14, 41.02, 256, 256);
  TDibIG rejilla;
  unsigned reintento = 1;
  int paso = 0;
  ASSERT_TRUE(v.comun.FillAltsDem(rejilla, M, 256, 256, 256, 0, reintento, paso));
  ASSERT_EQ(rejilla.Width(), 33);
  EXPECT_EQ(rejilla.GetPixelIndex(0, 16), 100);
  EXPECT_EQ(rejilla.GetPixelIndex(32, 16), 300);
}

TEST_F(VisorAlturas, TheThreeDZoneTakesTheTerrainRangeUpToTheCamera) {
  Relieve("a", 2.0 + kCelda / 2, 41.1 - kCelda / 2, [](int c, int r) { return 100 + 40 * c + r; });
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.05, 41.05), 0.05f);
  v.vista.modo3D = 2;
  v.vista.anguloX = 0.5f;
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  v.vista.ojo.z = 500.7;
  v.comun.CalculaZonaVistas3D();
  EXPECT_EQ(v.vista.zMin, 100);
  EXPECT_EQ(v.vista.zMax, 500);
}

}  // namespace
