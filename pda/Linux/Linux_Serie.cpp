#include "pda/Linux/Linux_Serie.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Velocidad(int baud, speed_t& s) {
  static const struct { int b; speed_t s; } tabla[] = {
      {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
      {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
      {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (auto& t : tabla)
    if (t.b == baud) {
      s = t.s;
      return true;
    }
  return false;
}

void PonError(int* e, int v) {
  if (e) *e = v;
}

}  // namespace

int Linux_Serie_Abre(const char* dispositivo, int velocidad, int* error_sistema) {
  PonError(error_sistema, 0);
  speed_t s;
  if (!Velocidad(velocidad, s)) {
    PonError(error_sistema, EINVAL);
    return -1;
  }
  // O_NONBLOCK only for the open: a modem line without carrier would block it.
  int fd = ::open(dispositivo, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    PonError(error_sistema, errno);
    return -1;
  }
  termios t;
  if (::tcgetattr(fd, &t) != 0) {
    PonError(error_sistema, errno);
    ::close(fd);
    return -1;
  }
  ::cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ::cfsetispeed(&t, s);
  ::cfsetospeed(&t, s);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    PonError(error_sistema, errno);
    ::close(fd);
    return -1;
  }
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

void Linux_Serie_Cierra(int fd) {
  if (fd >= 0) ::close(fd);
}

int Linux_Serie_Escribe(int fd, const void* bytes, int n, int* error_sistema) {
  PonError(error_sistema, 0);
  const char* p = static_cast<const char*>(bytes);
  int hecho = 0;
  while (hecho < n) {
    ssize_t r = ::write(fd, p + hecho, (size_t)(n - hecho));
    if (r < 0) {
      if (errno == EINTR) continue;
      PonError(error_sistema, errno);
      return -1;
    }
    hecho += (int)r;
  }
  return hecho;
}

bool Linux_Serie_Espera(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0 && (p.revents & POLLIN);
  }
}

int Linux_Serie_Lee(int fd, void* buffer, int n, int timeout_ms, int gap_ms, int* error_sistema) {
  PonError(error_sistema, 0);
  char* b = static_cast<char*>(buffer);
  int leidos = 0;
  int espera = timeout_ms;
  while (leidos < n) {
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, espera < 0 ? 0 : espera);
    if (r < 0) {
      if (errno == EINTR) continue;
      PonError(error_sistema, errno);
      return -1;
    }
    if (r == 0) break;  // time-out
    if (p.revents & (POLLERR | POLLNVAL)) {
      PonError(error_sistema, EIO);
      return leidos ? leidos : -1;
    }
    ssize_t k = ::read(fd, b + leidos, (size_t)(n - leidos));
    if (k < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      PonError(error_sistema, errno);
      return leidos ? leidos : -1;
    }
    if (k == 0) {
      // Hang-up with nothing to read.
      if (leidos == 0 && (p.revents & POLLHUP)) {
        PonError(error_sistema, EIO);
        return -1;
      }
      break;
    }
    leidos += (int)k;
    espera = gap_ms;
  }
  return leidos;
}

bool Linux_Serie_Vacia(int fd, bool entrada, bool salida) {
  if (!entrada && !salida) return true;
  return ::tcflush(fd, entrada && salida ? TCIOFLUSH : entrada ? TCIFLUSH : TCOFLUSH) == 0;
}

bool Linux_Serie_Lineas(int fd, int funcion) {
  int bit = TIOCM_RTS;
  bool pon = true;
  switch (funcion) {
    case 3: bit = TIOCM_RTS; pon = true; break;
    case 4: bit = TIOCM_RTS; pon = false; break;
    case 5: bit = TIOCM_DTR; pon = true; break;
    case 6: bit = TIOCM_DTR; pon = false; break;
    case 8: return ::ioctl(fd, TIOCSBRK) == 0;
    case 9: return ::ioctl(fd, TIOCCBRK) == 0;
    default: return false;
  }
  return ::ioctl(fd, pon ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

bool Linux_Serie_Disponible(const char* dispositivo) {
  int fd = ::open(dispositivo, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void Linux_Serie_Lista(std::vector<std::string>& lista) {
  lista.clear();
  static const char* const prefijos[] = {"ttyUSB", "ttyACM", "ttyS"};
  for (const char* pre : prefijos) {
    std::vector<int> numeros;
    if (DIR* d = ::opendir("/dev")) {
      size_t lp = std::strlen(pre);
      while (dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, pre, lp) != 0) continue;
        const char* num = e->d_name + lp;
        if (!*num || std::strspn(num, "0123456789") != std::strlen(num)) continue;
        numeros.push_back(std::atoi(num));
      }
      ::closedir(d);
    }
    std::sort(numeros.begin(), numeros.end());
    for (int n : numeros) lista.push_back(std::string("/dev/") + pre + std::to_string(n));
  }
}
