// Reordering the loaded reliefs moves them in the combined list and among the own ones alike.
#include <gtest/gtest.h>

#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/raster/relieves.h"
#include "support/TestSupport.h"

// Pointer identity is what gets compared: the addresses returned on adding each relief are looked
// up again by position after every swap.
TEST(TRelieves, IntercambiaSwapsBothTablesAndIgnoresBadIndices) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("a"), 4, 3, std::vector<int16_t>(12, 100), 2.0, 41.5, 0.01);
  Escribe_Rejilla(dir.file("b"), 4, 3, std::vector<int16_t>(12, 200), 3.0, 41.5, 0.01);
  TRelieves r(nullptr);
  TMapa* a = Anyade_Relieve(r, dir.file("a.hdr"));
  TMapa* b = Anyade_Relieve(r, dir.file("b.hdr"));
  ASSERT_TRUE(a && b);
  r.Intercambia(0, 1);
  EXPECT_EQ(static_cast<TMapa*>(&r[0]), b);
  EXPECT_EQ(r.Relieve_Propio(0), b);
  EXPECT_EQ(r.Relieve_Propio(1), a);
  // Index 5 lies past the two loaded reliefs and 1 with 1 names a single entry, so neither call
  // may move anything: a stays at 1.
  r.Intercambia(0, 5);
  r.Intercambia(1, 1);
  EXPECT_EQ(static_cast<TMapa*>(&r[1]), a);
}
