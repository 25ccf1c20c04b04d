// Serial links over a socat pseudo-terminal pair: what one end receives is what the other sent.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "ModulosComunes/sistema/rscom_base.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// A linked pair of pseudo-terminals, a and b; socat stopped by its pid.
class ParPty {
 public:
  explicit ParPty(const TempDir& dir) : a(dir.file("a")), b(dir.file("b")) {
    std::string pidf = dir.file("pid");
    Run("socat pty,raw,echo=0,link='" + a + "' pty,raw,echo=0,link='" + b +
        "' >/dev/null 2>&1 & echo $! > '" + pidf + "'");
    std::ifstream(pidf) >> pid;
    varno_test::Espera_Hasta([&] { return access(a.c_str(), 0) == 0 && access(b.c_str(), 0) == 0; });
  }
  ~ParPty() {
    if (pid > 0) kill(pid, SIGTERM);
  }
  std::string a, b;
  int pid = 0;
};

const char kNmea[] =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n";

TEST(TRscombaseSerie, NmeaThroughAPseudoTerminalPair) {
  VARNO_REQUIRE_TOOL("socat");
  TempDir dir;
  ParPty par(dir);
  ASSERT_EQ(access(par.b.c_str(), 0), 0) << "socat did not make the pair";

  TRscombase l;
  l.SetDispositivo(par.b.c_str());
  ASSERT_TRUE(l.Init(0, 4800, false));
  EXPECT_THROW(l.Init(0, 4800, false), TXErrorRScom);  // "Ya conectado"

  // Nothing sent yet: the wait ends empty.
  DString out;
  EXPECT_EQ(l.recibe(50, out, 100, false), -1);
  EXPECT_EQ(l.EsperaCarac(20), 0);

  int fd = open(par.a.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, kNmea, sizeof kNmea - 1), (ssize_t)(sizeof kNmea - 1));
  std::string recibido;
  while (recibido.size() < sizeof kNmea - 1) {
    int n = l.recibe(2000, out, 64, false);
    if (n <= 0) break;
    recibido.append(out.c_str(), n);
  }
  EXPECT_EQ(recibido, kNmea);

  // The other way: bytes sent by the link arrive whole at the far end.
  const char orden[] = "$PGRMO,,2*75\r\n";
  EXPECT_EQ(l.transmit(orden, sizeof orden - 1, false), (int)sizeof orden - 1);
  std::string lejos;
  char buf[64];
  while (lejos.size() < sizeof orden - 1) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    lejos.append(buf, n);
  }
  EXPECT_EQ(lejos, orden);
  close(fd);

  l.Cierra();
  EXPECT_EQ(l.handle, -1);
  EXPECT_THROW(l.transmit("x", 1, false), TXErrorRScom);
}

TEST(TRscombaseSerie, UnknownSpeedIsRefused) {
  VARNO_REQUIRE_TOOL("socat");
  TempDir dir;
  ParPty par(dir);
  TRscombase l;
  l.SetDispositivo(par.b.c_str());
  EXPECT_FALSE(l.Init(0, 12345, false));
  EXPECT_EQ(l.handle, -1);
}

}  // namespace
