#include "pda/Linux/Linux_Socket.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

int Plazo_Socket(int timeout_ms) { return timeout_ms > 0 ? timeout_ms : 30000; }

// Waits for events on fd; 1 ready, 0 time-out, -1 failure. Restarts after a signal with what
// is left of the time.
int Espera_Socket(int fd, short eventos, int timeout_ms) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const long resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                           fin - std::chrono::steady_clock::now()).count();
    pollfd p{fd, eventos, 0};
    const int r = poll(&p, 1, resto > 0 ? (int)resto : 0);
    if (r < 0 && errno == EINTR) continue;
    return r < 0 ? -1 : (r == 0 ? 0 : 1);
  }
}

}  // namespace

int Linux_ConectaTCP(const char* host, int port, int timeout_ms, std::string& err) {
  if (!host || !*host || port <= 0 || port > 65535) {
    err = "Bad host or port";
    return -1;
  }
  addrinfo pista{};
  pista.ai_family = AF_UNSPEC;
  pista.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  const std::string puerto = std::to_string(port);
  const int g = getaddrinfo(host, puerto.c_str(), &pista, &lista);
  if (g != 0) {
    err = std::string("Host not found: ") + gai_strerror(g);
    return -1;
  }
  const int plazo = Plazo_Socket(timeout_ms);
  int fd = -1;
  for (addrinfo* a = lista; a; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) {
      err = std::strerror(errno);
      continue;
    }
    int r = connect(fd, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      const int w = Espera_Socket(fd, POLLOUT, plazo);
      int so = 0;
      socklen_t l = sizeof so;
      if (w == 0) {
        err = "Connection timed out";
      } else if (w < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &so, &l) != 0) {
        err = std::strerror(errno);
      } else if (so != 0) {
        err = std::strerror(so);
      } else {
        r = 0;
      }
    } else if (r != 0) {
      err = std::strerror(errno);
    }
    if (r == 0) break;
    close(fd);
    fd = -1;
  }
  freeaddrinfo(lista);
  return fd;
}

bool Linux_EnviaTCP(int fd, const void* datos, size_t n, int timeout_ms, std::string& err) {
  const char* p = (const char*)datos;
  const int plazo = Plazo_Socket(timeout_ms);
  while (n > 0) {
    const ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
    if (w > 0) {
      p += w;
      n -= (size_t)w;
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int r = Espera_Socket(fd, POLLOUT, plazo);
      if (r > 0) continue;
      err = r == 0 ? "Send timed out" : std::strerror(errno);
      return false;
    }
    err = std::strerror(errno);
    return false;
  }
  return true;
}

long Linux_RecibeTCP(int fd, void* buf, size_t n, int timeout_ms, std::string& err,
                     bool* tiempo_agotado) {
  if (tiempo_agotado) *tiempo_agotado = false;
  for (;;) {
    const ssize_t r = recv(fd, buf, n, 0);
    if (r >= 0) return (long)r;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      err = std::strerror(errno);
      return -1;
    }
    const int w = Espera_Socket(fd, POLLIN, timeout_ms > 0 ? timeout_ms : 0);
    if (w > 0) continue;
    if (w == 0) {
      err = "Receive timed out";
      if (tiempo_agotado) *tiempo_agotado = true;
    } else {
      err = std::strerror(errno);
    }
    return -1;
  }
}

void Linux_CierraTCP(int fd) {
  if (fd >= 0) close(fd);
}
