/*
 * Checks the stopwatch and tick counters with lower bounds and ordering only, since a sleep may
 * overrun.
 */
#include "ModulosComunes/threads/adv_timers.h"

#include <gtest/gtest.h>

#include "ModulosComunes/threads/Thread_QRB.h"

namespace {

TEST(TCronometro, MeasuresSinceItsStart) {
  TCronometro a;
  Sleep(40);
  TCronometro b;
  // Reading b first means a's later reading can only widen the gap.
  float mb = b.TiempoPasadoMs();
  float ma = a.TiempoPasadoMs();
  EXPECT_GE(ma, 40.0f);
  EXPECT_GE(a.TiempoPasado(), 0.040);
  EXPECT_LE(mb + 40.0f, ma);

  a.Start();  // now later than b's start
  EXPECT_LE(a.TiempoPasadoMs(), b.TiempoPasadoMs());
  EXPECT_LE(GetTickCountAdv(), (uint32_t)GetTickCountAdvD());
}

}  // namespace
