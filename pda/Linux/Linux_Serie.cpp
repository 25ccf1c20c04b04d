#include "pda/Linux/Linux_Serie.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <linux/serial.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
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

bool Linux_Serie_Velocidad(int fd, int velocidad, int* error_sistema) {
  PonError(error_sistema, 0);
  speed_t s;
  // The speeds GPS receivers and instruments use.
  if (velocidad < 1200 || velocidad > 115200 || !Velocidad(velocidad, s)) {
    PonError(error_sistema, EINVAL);
    return false;
  }
  termios t;
  if (::tcgetattr(fd, &t) != 0 || ::cfsetspeed(&t, s) != 0 || ::tcsetattr(fd, TCSADRAIN, &t) != 0) {
    PonError(error_sistema, errno);
    return false;
  }
  return true;
}

namespace {

std::mutex& CerrojoRaiz() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::string& Raiz() {
  static std::string* r = new std::string("/dev");
  return *r;
}

// The numbers n of the entries "<prefijo>n" of a folder, in order.
std::vector<int> Numeros(const std::string& carpeta, const char* prefijo) {
  std::vector<int> numeros;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    size_t lp = std::strlen(prefijo);
    while (dirent* e = ::readdir(d)) {
      if (std::strncmp(e->d_name, prefijo, lp) != 0) continue;
      const char* num = e->d_name + lp;
      size_t ln = std::strlen(num);
      if (!ln || ln > 6 || std::strspn(num, "0123456789") != ln) continue;
      numeros.push_back(std::atoi(num));
    }
    ::closedir(d);
  }
  std::sort(numeros.begin(), numeros.end());
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  return numeros;
}

std::string Base(const std::string& ruta) {
  size_t p = ruta.find_last_of('/');
  return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

// Stable names of USB serial devices: /dev/serial/by-id/<name> -> ../../ttyUSB0.
std::vector<std::pair<std::string, std::string>> NombresPorId(const std::string& raiz) {
  std::vector<std::pair<std::string, std::string>> nombres;  // device name, by-id name
  const std::string carpeta = raiz + "/serial/by-id";
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      char destino[4096];
      ssize_t n = ::readlink((carpeta + "/" + e->d_name).c_str(), destino, sizeof destino - 1);
      if (n <= 0) continue;
      destino[n] = 0;
      nombres.emplace_back(Base(destino), e->d_name);
    }
    ::closedir(d);
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// A ttyS* device node exists for every possible UART; only those the driver found answer
// TIOCGSERIAL with a known chip.
bool EsUART(const std::string& dispositivo) {
  int fd = ::open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  serial_struct ss;
  std::memset(&ss, 0, sizeof ss);
  bool real = ::ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
  ::close(fd);
  return real;
}

}  // namespace

void Linux_Serie_Raiz_Dev(const char* raiz) {
  std::lock_guard<std::mutex> l(CerrojoRaiz());
  Raiz() = raiz && *raiz ? raiz : "/dev";
}

std::string Linux_Serie_Raiz_Dev() {
  std::lock_guard<std::mutex> l(CerrojoRaiz());
  return Raiz();
}

void Linux_Serie_Enumera(std::vector<TLinuxPuertoSerie>& lista) {
  lista.clear();
  const std::string raiz = Linux_Serie_Raiz_Dev();
  const auto por_id = NombresPorId(raiz);
  for (const char* pre : {"ttyUSB", "ttyACM"}) {
    for (int n : Numeros(raiz, pre)) {
      TLinuxPuertoSerie p;
      const std::string nombre = pre + std::to_string(n);
      p.dispositivo = raiz + "/" + nombre;
      p.descripcion = p.dispositivo;
      p.usb = true;
      for (const auto& id : por_id)
        if (id.first == nombre) {
          p.descripcion = id.second;
          break;
        }
      lista.push_back(p);
    }
  }
  // Bluetooth serial links bound with rfcomm.
  for (int n : Numeros(raiz, "rfcomm")) {
    TLinuxPuertoSerie p;
    p.dispositivo = p.descripcion = raiz + "/rfcomm" + std::to_string(n);
    lista.push_back(p);
  }
  for (int n : Numeros(raiz, "ttyS")) {
    TLinuxPuertoSerie p;
    p.dispositivo = raiz + "/ttyS" + std::to_string(n);
    if (!EsUART(p.dispositivo)) continue;
    p.descripcion = p.dispositivo;
    lista.push_back(p);
  }
}

void Linux_Serie_Lista(std::vector<std::string>& lista) {
  std::vector<TLinuxPuertoSerie> puertos;
  Linux_Serie_Enumera(puertos);
  lista.clear();
  for (const auto& p : puertos) lista.push_back(p.dispositivo);
}
