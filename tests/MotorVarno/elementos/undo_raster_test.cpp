// Pixel undo records: the first value of a cell wins, cells outside the record are ignored,
// and a group undoes all its records.
#include "MotorVarno/elementos/undo_raster.h"

#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/elementos/elemento_gps.h"

namespace {
// A raster kind's record: writes the saved values back into its cells.
struct TRasterUndoCeldas : TRasterUndo {
  TRasterUndoCeldas(std::vector<int>& celdas, int ancho, int alto)
      : TRasterUndo(nullptr), celdas(celdas) {
    this->ancho = ancho;
    this->alto = alto;
    sin_valor = -9999;
  }
  bool Undo() override {
    bool alguno = false;
    for (int f = 0; f < alto; f++)
      for (int c = 0; c < ancho; c++)
        if (Valor(c, f) != sin_valor) {
          celdas[f * ancho + c] = Valor(c, f);
          alguno = true;
        }
    return alguno;
  }
  std::vector<int>& celdas;
};
}  // namespace

TEST(TRasterUndo, TheFirstValueOfACellWinsAndCellsOutsideAreIgnored) {
  TRasterUndo r(nullptr);
  EXPECT_FALSE(r.Undo());
  r.ancho = 4;
  r.alto = 3;
  r.sin_valor = -1;
  // Outside the record: no grid is even made.
  struct Celda {
    int c, f;
  } fuera[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 2}, {1000000, 1000000}};
  for (const Celda& k : fuera) r.AddPoint(k.c, k.f, 1);
  EXPECT_FALSE(r.TieneMalla());
  r.AddPoint(2, 1, 5);
  r.AddPoint(2, 1, 7);
  r.AddPoint(3, 2, 8);
  for (const Celda& k : fuera) r.AddPoint(k.c, k.f, 1);
  EXPECT_EQ(r.columnas, 4);
  EXPECT_EQ(r.filas, 3);
  for (int f = 0; f < 3; f++)
    for (int c = 0; c < 4; c++) {
      int esperado = (c == 2 && f == 1) ? 5 : (c == 3 && f == 2) ? 8 : -1;
      EXPECT_EQ(r.Valor(c, f), esperado) << c << "," << f;
    }
}

TEST(TRasterUndoGroup, FindsRecordsAndUndoesThemAll) {
  TRasterUndoGroup g;
  EXPECT_FALSE(g.Compacta());
  EXPECT_FALSE(g.Undo());
  std::vector<int> a(6, 0), b(4, 0);
  TRasterUndoCeldas* ra = new TRasterUndoCeldas(a, 3, 2);
  TRasterUndoCeldas* rb = new TRasterUndoCeldas(b, 2, 2);
  TElementoGPS dem_a(TIPO_OBJ_DEM, nullptr), dem_b(TIPO_OBJ_DEM, nullptr), otro(TIPO_OBJ_DEM, nullptr);
  ra->elemento = &dem_a;
  rb->elemento = &dem_b;
  g.registros.Anyade(*ra);
  g.registros.Anyade(*rb);
  EXPECT_TRUE(g.Compacta());
  EXPECT_EQ(g.Busca(dem_b), rb);
  EXPECT_EQ(g.Busca(otro), nullptr);
  // A stroke: each cell recorded before it changes.
  ra->AddPoint(1, 1, a[4]);
  a[4] = 50;
  ra->AddPoint(1, 1, a[4]);
  a[4] = 60;
  rb->AddPoint(0, 0, b[0]);
  b[0] = 7;
  EXPECT_TRUE(g.Undo());
  EXPECT_EQ(a[4], 0);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(g.registros.Numero(), 2);  // nothing is removed
}
