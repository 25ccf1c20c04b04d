/*
 * Checks the process-wide busy flag of TRelojTierra and the fixed answers of the battery, message
 * box and debug break functions.
 */
#include "ModulosComunes/sistema/Reloj_Tierra.h"

#include <gtest/gtest.h>

#include "ModulosComunes/sistema/baterias.h"
#include "ModulosComunes/sistema/Linux_Win.h"

namespace {

TEST(RelojTierra, BusyFlagIsProcessWideAndClearedOnDestruction) {
  {
    TRelojTierra reloj(true);
    // Activa returns the previous state and sets the flag, so two calls in a row give false, then
    // true.
    EXPECT_FALSE(TRelojTierra::Activa()) << "construction sets nothing";
    EXPECT_TRUE(TRelojTierra::Activa());
    {
      TRelojTierra interior(true);
    }
    EXPECT_FALSE(TRelojTierra::Activa()) << "any marker's end clears the flag";
    TRelojTierra::Desactiva();
    EXPECT_FALSE(TRelojTierra::Activa());
  }
  EXPECT_FALSE(TRelojTierra::Activa());
  // The check above set the flag again; clearing it keeps later tests in this process unaffected.
  TRelojTierra::Desactiva();
}

TEST(PlataformaFija, BatteryAndWindowsStandIns) {
  int percent = 42, onMains = 0;
  EXPECT_EQ(GetBateryStatus(percent, onMains), 0);
  EXPECT_EQ(onMains, 1);
  // Still the 42 given at the start: the call leaves percent alone.
  EXPECT_EQ(percent, 42);

  TBaterias b;
  bool red = false;
  int status = 0;
  EXPECT_FALSE(b.GetStatus(red, percent, status));
  EXPECT_TRUE(red);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(percent, 42);

  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", 0x24), 0);
  DebugBreak();
}

}  // namespace
