// The terrain-height service's budget per frame: work is allowed until more than 10 ms were
// spent since the last reset.
#include "MotorVarno/vista/alt_server.h"

#include <gtest/gtest.h>

namespace {

double reloj = 0;

class Servidor : public TAltServer {
 public:
  bool FillAltsHayDems() override { return true; }
  bool FillAltsProys(vector3D*, int, int&) override { return false; }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }
};

// Pieces of work of the given milliseconds; answers how many were allowed.
int Trabaja(Servidor& s, std::initializer_list<double> piezas) {
  int n = 0;
  for (double ms : piezas) {
    if (!s.RestartTimer()) break;
    reloj += ms;
    s.StopTimer();
    n++;
  }
  return n;
}

TEST(TAltServer, TenMillisecondsOfHeightWorkAFrame) {
  TAltServer::Reloj_ms = [] { return reloj; };
  Servidor s;
  s.ResetTimer();
  EXPECT_EQ(Trabaja(s, {6, 5}), 2);
  EXPECT_FALSE(s.RestartTimer()) << "11 ms spent";
  EXPECT_TRUE(s.Agotado);
  EXPECT_EQ(s.Veces, 2);
  EXPECT_FALSE(s.RestartTimer()) << "until the next reset";
  s.ResetTimer();
  EXPECT_FALSE(s.Agotado);
  EXPECT_EQ(Trabaja(s, {4, 6, 1}), 3) << "exactly 10 ms still allows one more piece";
  EXPECT_FALSE(s.RestartTimer());
  EXPECT_EQ(s.Gastado_us(), 11000);
  TAltServer::Reloj_ms = nullptr;
}

}  // namespace
