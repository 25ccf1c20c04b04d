// A socat pseudo-terminal pair as a COM port of the "Com" setting: what one end is given
// arrives through the port, and what the port sends comes out of the other end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

namespace {

// socat running for one test, its two ends linked as a and b in a folder of its own.
class ParSocat {
 public:
  ParSocat() {
    a = tmp.file("a");
    b = tmp.file("b");
    pid = fork();
    if (pid == 0) {
      const std::string pa = "pty,raw,echo=0,link=" + a, pb = "pty,raw,echo=0,link=" + b;
      int nul = open("/dev/null", O_WRONLY);
      dup2(nul, 2);
      execlp("socat", "socat", "-d", "-d", pa.c_str(), pb.c_str(), (char*)nullptr);
      _exit(127);
    }
    varno_test::Espera_Hasta([&] { return access(a.c_str(), F_OK) == 0 && access(b.c_str(), F_OK) == 0; });
  }
  ~ParSocat() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  bool Listo() const { return access(a.c_str(), F_OK) == 0 && access(b.c_str(), F_OK) == 0; }

  varno_test::TempDir tmp;
  std::string a, b;
  pid_t pid = -1;
};

std::string LeeFd(int fd, size_t n, int ms) {
  std::string r;
  char buf[256];
  pollfd p{fd, POLLIN, 0};
  while (r.size() < n && poll(&p, 1, ms) > 0) {
    ssize_t k = read(fd, buf, sizeof buf);
    if (k <= 0) break;
    r.append(buf, (size_t)k);
  }
  return r;
}

TEST(PuertoComSocat, BytesCrossTheSocatPairAtEachSpeed) {
  VARNO_REQUIRE_TOOL("socat");
  ParSocat par;
  ASSERT_TRUE(par.Listo());
  PuertosPrueba puertos(par.a);
  LogPrincipalPrueba principal;
  TConfigPuerto ajustes(nullptr);
  TErrorPr error;
  TPuertoCom p;
  ASSERT_TRUE(p.ConectaM(4800, 0, 4800, error, ajustes)) << error.mensaje.c_str();
  int otro = open(par.b.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(otro, 0);

  const std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
  for (int v : {4800, 9600, 115200}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(p.Cambia_Velocidad(v, false));
    ASSERT_EQ(write(otro, gga.data(), gga.size()), (ssize_t)gga.size());
    DString rx, todo;
    while ((int)todo.strlen() < (int)gga.size() && p.recibe(1000, rx, 200, false) > 0) todo << rx;
    EXPECT_EQ(std::string(todo.c_str()), gga);
    EXPECT_EQ(p.transmit("$PGRMO,,2*75\r\n", -1, false), 14);
    EXPECT_EQ(LeeFd(otro, 14, 1000), "$PGRMO,,2*75\r\n");
  }
  close(otro);
}

}  // namespace
