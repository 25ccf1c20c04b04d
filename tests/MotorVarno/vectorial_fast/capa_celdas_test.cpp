// Holding cells: a blocker holds one cell at a time; double blocks and unbalanced releases
// are reported, never leave a count wrong.
#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/vectorial_fast/capa_celdas.h"

namespace {

std::vector<int> avisos;
void Recoge(void*, int codigo, const char*, int) { avisos.push_back(codigo); }

TEST(BlockerCelda, HoldsOneCellAndReportsMisuse) {
  CallbackWarningsVarnoxis.Reinicia();
  CallbackWarningsVarnoxis.Instala(Recoge, nullptr);
  avisos.clear();
  TBlockedCell a, b;
  {
    TBlockerCelda x, y;
    x.Bloquea(&a);
    y.Bloquea(&a);
    EXPECT_EQ(a.Bloqueos(), 2);
    EXPECT_NE(a.tick, 0u);
    x.Bloquea(&b);  // a second block lets the first cell go
    EXPECT_EQ(a.Bloqueos(), 1);
    EXPECT_EQ(b.Bloqueos(), 1);
    y.Libera();
    y.Libera();  // nothing held
    EXPECT_EQ(a.Bloqueos(), 0);
  }
  EXPECT_EQ(b.Bloqueos(), 0);  // the blocker's end releases
  EXPECT_EQ(avisos, (std::vector<int>{1211, 1210}));
  CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
  CallbackWarningsVarnoxis.Reinicia();
}

}  // namespace
