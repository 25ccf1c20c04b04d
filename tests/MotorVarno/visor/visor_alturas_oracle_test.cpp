// Terrain grids under raster cells against GDAL: a plane z = x / 100 + 200 made by gdal_create
// and gdal_calc.py, written as "hdr"/BIL by gdal_translate, gives at every grid node what
// gdallocationinfo reads there, with the node count that the cell's size and reference ask for.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/geometria/matrices.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace {

// The grid: 512 x 512 cells of 10 m from (400000, 4600000) down to the south-east, UTM 31.
const double kX0 = 400000, kY0 = 4600000, kCelda = 10;
const int kLado = 512;

struct Celda {
  const char* nombre;
  int W, H, ref;
  double x, y, metros_pixel;  // the cell's upper-left corner and its pixel size
  int nodos;                  // across and down
};

void PrintTo(const Celda& c, std::ostream* os) { *os << c.nombre; }

TMatriz3 Matriz_Celda(const Celda& c) {
  TMatriz3 M;
  M.m[0][0] = c.metros_pixel;
  M.m[1][1] = -c.metros_pixel;
  M.m[0][2] = c.x;
  M.m[1][2] = c.y;
  return M;
}

// The plane, made once for every case.
std::string Plano_Bil() {
  static varno_test::TempDir dir;
  static std::string bil;
  if (!bil.empty()) return bil;
  char ullr[160];
  std::snprintf(ullr, sizeof ullr, "%.0f %.0f %.0f %.0f", kX0, kY0, kX0 + kLado * kCelda, kY0 - kLado * kCelda);
  const std::string base = dir.file("base.tif"), plano = dir.file("plano.tif"), salida = dir.file("plano.bil");
  char calc[200];
  std::snprintf(calc, sizeof calc, "200 + (%.0f + (indices(A.shape)[1] + 0.5) * %.0f) / 100", kX0, kCelda);
  const std::string lado = std::to_string(kLado);
  if (varno_test::Run("gdal_create -q -of GTiff -ot Float32 -outsize " + lado + " " + lado +
                      " -bands 1 -a_srs EPSG:32631 -a_ullr " + ullr + " '" + base + "'")
              .status == 0 &&
      varno_test::Run("gdal_calc.py --quiet -A '" + base + "' --outfile '" + plano +
                      "' --type Float32 --NoDataValue=-9999 --calc '" + calc + "'")
              .status == 0 &&
      varno_test::Run("gdal_translate -q -of EHdr -ot Int16 '" + plano + "' '" + salida + "'").status == 0)
    bil = salida;
  return bil;
}

class FillAltsDemOracle : public ::testing::TestWithParam<Celda> {
 protected:
  void SetUp() override {
    for (const char* t : {"gdal_create", "gdal_calc.py", "gdal_translate", "gdallocationinfo"}) VARNO_REQUIRE_TOOL(t);
    bil = Plano_Bil();
    ASSERT_FALSE(bil.empty()) << "the GDAL tools did not make the plane";
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    TRelieve* r = new TRelieve(&v.datos.relieves);
    DString e;
    ASSERT_TRUE(r->Lee(TStringNomFitx(bil.c_str()), e, nullptr)) << e.c_str();
    v.datos.relieves.Anyade(*r);
    dem = r->Dem();
    ASSERT_NE(dem, nullptr);
  }

  std::string bil;
  visor_prueba::Visor v;
  Tdem* dem = nullptr;
};

TEST_P(FillAltsDemOracle, NodesHoldTheHeightsGdalReads) {
  const Celda& c = GetParam();
  TMatriz3 M = Matriz_Celda(c);
  TDibIG rejilla;
  unsigned reintento = 12345;
  int paso = -1;
  ASSERT_TRUE(v.comun.FillAltsDem(rejilla, M, c.W, c.H, c.ref, 0, reintento, paso));
  ASSERT_EQ(rejilla.Width(), c.nodos);
  ASSERT_EQ(rejilla.Height(), -c.nodos);
  EXPECT_EQ(reintento, 0u);
  const int n = c.nodos - 1;
  EXPECT_GT(paso, 4);
  EXPECT_EQ(paso, (int)(c.W * c.metros_pixel / n));
  std::string entrada;
  for (int j = 0; j <= n; j++)
    for (int i = 0; i <= n; i++) {
      vector2D q = M * vector2D((double)i * c.W / n, (double)j * c.H / n);
      char linea[80];
      std::snprintf(linea, sizeof linea, "%.4f %.4f\n", q.x, q.y);
      entrada += linea;
    }
  auto filas = varno_test::RunNumbers("gdallocationinfo -valonly -geoloc '" + bil + "'", entrada);
  std::vector<double> gdal;
  for (const auto& f : filas)
    if (!f.empty()) gdal.push_back(f[0]);
  ASSERT_EQ(gdal.size(), (size_t)(c.nodos * c.nodos));
  for (int j = 0; j <= n; j++)
    for (int i = 0; i <= n; i++)
      EXPECT_NEAR(rejilla.GetPixelIndex(i, j), gdal[(size_t)j * c.nodos + i], 1.0) << "node " << i << ", " << j;
}

const Celda kCeldas[] = {
    // 32 intervals for a cell of the reference size.
    {"reference", 256, 256, 256, kX0 + 100, kY0 - 100, 16, 33},
    // 100 m across: 32 intervals would be 3 m apart, 16 are 6 m apart.
    {"hundred_wide", 256, 256, 256, kX0 + 500, kY0 - 500, 100.0 / 256, 17},
    // A reference wider than 32 cells still leaves one interval each way.
    {"reference_above_32_cells", 4, 4, 256, kX0 + 500, kY0 - 500, 1000, 2},
};
INSTANTIATE_TEST_SUITE_P(Celdas, FillAltsDemOracle, ::testing::ValuesIn(kCeldas),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(FillAltsDemOracle, NodesStillLoadingHoldZeroAndAskAgainThreeSecondsLater) {
  const Celda& c = kCeldas[0];
  TMatriz3 M = Matriz_Celda(c);
  TDibIG rejilla;
  unsigned reintento = 0;
  int paso = 0;
  vista_prueba::reloj_ms = 5000;
  dem->alturas_pendientes = true;
  ASSERT_TRUE(v.comun.FillAltsDem(rejilla, M, c.W, c.H, c.ref, 0, reintento, paso));
  EXPECT_EQ(reintento, 8000u);
  for (int j = 0; j < 33; j++)
    for (int i = 0; i < 33; i++) ASSERT_EQ(rejilla.GetPixelIndex(i, j), 0) << i << ", " << j;
  dem->alturas_pendientes = false;
  ASSERT_TRUE(v.comun.FillAltsDem(rejilla, M, c.W, c.H, c.ref, 0, reintento, paso));
  EXPECT_EQ(reintento, 0u);
  EXPECT_GT(rejilla.GetPixelIndex(0, 0), 4000);
}

}  // namespace
