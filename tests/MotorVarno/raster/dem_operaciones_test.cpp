// Operations on elevation grids, on grids written as files and read back: hole filling over
// patterns of holes (scattered, whole rows and columns, edges, a rectangle), the brush with its
// undo record, flattening inside a polygon, shifting, and the merge of the loaded grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/elementos/undo_raster.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/vista/vista_prueba.h"

using varno_test::TempDir;

namespace {

const int kN = 40;        // cells a side
const double kDim = 0.001;  // degrees a cell
const double kLon = 2.0, kLat = 41.0;  // centre of the upper-left cell

int Relieve_Liso(int c, int f) { return 300 + 7 * c - 5 * f + (c * f) % 13; }

// The degrees of a cell's centre.
TPuntoCoord Centro(int c, int f) { return vista_prueba::Grados(kLon + c * kDim, kLat - f * kDim); }

class DemOperaciones : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Registro_Iniciado();
  }
  // A kN x kN grid of Relieve_Liso with -9999 where hueco says, read as a relief.
  TRelieve* Rejilla(const char* nombre, const std::function<bool(int, int)>& hueco, double lon = kLon,
                    double dim = kDim, int n = kN) {
    std::vector<int16_t> h;
    for (int f = 0; f < n; f++)
      for (int c = 0; c < n; c++) h.push_back(hueco(c, f) ? -9999 : (int16_t)Relieve_Liso(c, f));
    const std::string base = dir.file(nombre);
    Escribe_Rejilla(base, n, n, h, lon, kLat, dim);
    return Anyade_Relieve(lista, base + ".hdr");
  }
  TempDir dir;
  TRelieves lista{nullptr};
};

struct CasoHuecos {
  const char* nombre;
  std::function<bool(int, int)> hueco;
};

void PrintTo(const CasoHuecos& c, std::ostream* os) { *os << c.nombre; }

class DemRelleno : public DemOperaciones, public ::testing::WithParamInterface<CasoHuecos> {};

// Every hole gets a height, valid cells keep theirs, and a filled cell lies within the heights
// of the valid cells of its row and column whenever there are any.
TEST_P(DemRelleno, FillsEveryHoleWithinItsRowAndColumnRange) {
  TRelieve* r = Rejilla("g", GetParam().hueco);
  ASSERT_NE(r, nullptr);
  Tdem& d = *r->Dem();
  const std::vector<int16_t> antes = d.alturas;
  DString e;
  ASSERT_TRUE(d.Elimina_Agujeros_de_3DR(nullptr, -9998, e, nullptr)) << e.c_str();
  for (int f = 0; f < kN; f++)
    for (int c = 0; c < kN; c++) {
      const int16_t v = d.alturas[f * kN + c], a = antes[f * kN + c];
      ASSERT_GT(v, -9998) << c << "," << f;
      if (a != -9999) {
        ASSERT_EQ(v, a);
        continue;
      }
      int lo = 32767, hi = -32768;
      for (int i = 0; i < kN; i++)
        for (int16_t w : {antes[f * kN + i], antes[i * kN + c]})
          if (w != -9999) lo = std::min<int>(lo, w), hi = std::max<int>(hi, w);
      if (lo <= hi) {
        EXPECT_GE(v, lo) << c << "," << f;
        EXPECT_LE(v, hi) << c << "," << f;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patrones, DemRelleno,
    ::testing::Values(
        CasoHuecos{"scattered", [](int c, int f) { return (c * 31 + f * 17) % 20 == 0; }},
        CasoHuecos{"edges_and_corners", [](int c, int f) { return c == 0 || f == kN - 1 || (c == kN - 1 && f < 3); }},
        CasoHuecos{"block", [](int c, int f) { return c >= 10 && c < 25 && f >= 5 && f < 30; }},
        // The crossing cell has no valid cell in its row nor its column: a second round fills it.
        CasoHuecos{"whole_row_and_column", [](int c, int f) { return c == 7 || f == 12; }}),
    [](const ::testing::TestParamInfo<CasoHuecos>& i) { return std::string(i.param.nombre); });

TEST_F(DemOperaciones, RectangleFillLeavesHolesOutsideIt) {
  TRelieve* r = Rejilla("g", [](int c, int f) { return c % 5 == 2 && f % 3 == 1; });
  ASSERT_NE(r, nullptr);
  Tdem& d = *r->Dem();
  TRectCoord g;
  g.Incrementa(Centro(4, 4), 0, false);
  g.Incrementa(Centro(20, 20), 0, false);
  TRectCoordi ri;
  ri.Importa_RectCoord(g);
  DString e;
  ASSERT_TRUE(d.Elimina_Agujeros_de_3DR(nullptr, -9998, e, &ri));
  for (int f = 0; f < kN; f++)
    for (int c = 0; c < kN; c++) {
      if (!(c % 5 == 2 && f % 3 == 1)) continue;
      const bool dentro = c >= 4 && c <= 20 && f >= 4 && f <= 20;
      EXPECT_EQ(d.alturas[f * kN + c] != -9999, dentro) << c << "," << f;
    }
}

// Painting twice over the same cells keeps the first value in the record; writing the record
// back restores the grid exactly. The brush paints only cells inside its ellipse.
TEST_F(DemOperaciones, BrushRecordsFirstValueOfEachCell) {
  TRelieve* r = Rejilla("g", [](int, int) { return false; });
  ASSERT_NE(r, nullptr);
  Tdem& d = *r->Dem();
  const std::vector<int16_t> antes = d.alturas;
  TRasterUndo u(r);
  u.ancho = d.columnas, u.alto = d.filas, u.sin_valor = 32767;
  TRectCoord g;  // cells 10..19 both ways: an ellipse of radius 5 cells
  g.Incrementa(vista_prueba::Grados(kLon + 9.5 * kDim, kLat - 9.5 * kDim), 0, false);
  g.Incrementa(vista_prueba::Grados(kLon + 19.5 * kDim, kLat - 19.5 * kDim), 0, false);
  const int n = d.ManchaPincel(g, 0, -32000, &u);
  EXPECT_GT(n, 60);
  EXPECT_LT(n, 100);  // not the whole square
  EXPECT_EQ(d.Altura_Bruta(15, 15), -32000);
  EXPECT_EQ(d.Altura_Bruta(10, 10), antes[10 * kN + 10]);  // a corner of the square
  EXPECT_EQ(d.ManchaPincel(g, 0, 50, &u), n);
  for (int f = 0; f < kN; f++)
    for (int c = 0; c < kN; c++)
      if (u.Valor(c, f) != 32767) d.Set_Altura(c, f, u.Valor(c, f));
  EXPECT_EQ(d.alturas, antes);
}

TEST_F(DemOperaciones, PolygonFlattensCellsInsideOnly) {
  TRelieve* r = Rejilla("g", [](int, int) { return false; });
  ASSERT_NE(r, nullptr);
  TPolilineaCoords p(nullptr);
  for (auto cf : {std::make_pair(5.0, 5.0), {30.0, 5.0}, {5.0, 30.0}})
    p.Anyade_Punto(vista_prueba::Grados(kLon + cf.first * kDim, kLat - cf.second * kDim));
  ASSERT_TRUE(r->Modifica_Alturas_Zona(p, nullptr));
  EXPECT_TRUE(r->Modificado());
  const Tdem& d = *r->Dem();
  for (int f = 0; f < kN; f++)
    for (int c = 0; c < kN; c++) {
      const bool dentro = c >= 5 && f >= 5 && c + f <= 35;  // the triangle through the cell centres
      if (c + f == 35 || c == 5 || f == 5) continue;        // on the edge either way
      EXPECT_EQ(d.Altura_Bruta(c, f) == 0, dentro) << c << "," << f;
    }
}

TEST_F(DemOperaciones, OffsetRaisesHeightsButNotHoles) {
  TRelieve* r = Rejilla("g", [](int c, int f) { return c == 3 && f == 3; });
  ASSERT_NE(r, nullptr);
  Tdem& d = *r->Dem();
  const double x0 = d.x0;
  d.Efectua_Offset(vector3D(0, 0, 25));
  EXPECT_EQ(d.Altura_Bruta(0, 0), Relieve_Liso(0, 0) + 25);
  EXPECT_EQ(d.Altura_Bruta(3, 3), -9999);
  d.Efectua_Offset(vector3D(1000, 0, 0));  // a kilometre east, in degrees at 41 degrees north
  EXPECT_NEAR(d.x0 - x0, 1000 / (111320 * std::cos((kLat - kN * kDim / 2) * M_PI / 180)), 1e-4);
}

TEST_F(DemOperaciones, MergeNeedsTwoGridsAndTakesTheFinestFirst) {
  DString e;
  ASSERT_NE(Rejilla("fino", [](int, int) { return false; }), nullptr);
  EXPECT_FALSE(lista.Une_DEMS(TStringNomFitx(dir.file("u.hdr").c_str()), e, nullptr, nullptr, 0, nullptr, 0));
  EXPECT_STREQ(e.c_str(), "Need 2 or more dems loaded to merge.");
  // A coarse grid of cells twice as large, all 1000 m, over the fine one and beyond it.
  std::vector<int16_t> h(kN * kN, 1000);
  Escribe_Rejilla(dir.file("grueso"), kN, kN, h, kLon + kDim / 2, kLat - kDim / 2, 2 * kDim);
  ASSERT_NE(Anyade_Relieve(lista, dir.file("grueso.hdr")), nullptr);
  ASSERT_TRUE(lista.Une_DEMS(TStringNomFitx(dir.file("u.hdr").c_str()), e, nullptr, nullptr, 0, nullptr, 0))
      << e.c_str();
  Tdem u;
  ASSERT_TRUE(u.Lee(TStringNomFitx(dir.file("u.hdr").c_str()), e, nullptr)) << e.c_str();
  EXPECT_EQ(u.columnas, 2 * kN);
  EXPECT_NEAR(u.celda_x, kDim, 1e-12);
  EXPECT_EQ(u.Altura_Bruta(3, 4), Relieve_Liso(3, 4));  // the fine grid where it has heights
  EXPECT_EQ(u.Altura_Bruta(kN + 3, 4), 1000);           // the coarse one beyond it
  // One step up: cells twice as large, half as many.
  ASSERT_TRUE(lista.Une_DEMS(TStringNomFitx(dir.file("u2.hdr").c_str()), e, nullptr, nullptr, 0, nullptr, 1));
  ASSERT_TRUE(u.Lee(TStringNomFitx(dir.file("u2.hdr").c_str()), e, nullptr));
  EXPECT_EQ(u.columnas, kN);
  EXPECT_NEAR(u.celda_x, 2 * kDim, 1e-12);
}

}  // namespace
