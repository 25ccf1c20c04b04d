// Owner-only files and the kernel's random source.
#include "pda/Linux/Linux_Privado.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

bool Linux_BytesAleatorios(void* buffer, int n) {
  unsigned char* p = static_cast<unsigned char*>(buffer);
  while (n > 0) {
    ssize_t r = ::getrandom(p, (size_t)n, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += r;
    n -= (int)r;
  }
  return true;
}

bool Linux_CreaFicheroPrivado(const char* path, const void* bytes, int n) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(bytes);
  bool ok = ::fchmod(fd, 0600) == 0;  // the umask may have taken bits away, never added
  while (ok && n > 0) {
    ssize_t w = ::write(fd, p, (size_t)n);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    n -= (int)w;
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  // A half-written key must not be taken for a valid one at the next start.
  if (!ok) ::unlink(path);
  return ok;
}

bool Linux_PreparaFicheroPrivado(const char* path) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool Linux_FijaPrivado(const char* path) {
  struct stat st;
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 0777) == 0600) return true;
  return ::chmod(path, 0600) == 0;
}

std::string Linux_CreaCarpetaPrivada(const char* base, const char* prefijo) {
  std::string plantilla = base && *base ? base : ".";
  if (plantilla.back() != '/') plantilla += '/';
  plantilla += prefijo ? prefijo : "";
  plantilla += "XXXXXX";
  std::vector<char> b(plantilla.begin(), plantilla.end());
  b.push_back(0);
  if (!::mkdtemp(b.data())) return std::string();
  return std::string(b.data());
}
