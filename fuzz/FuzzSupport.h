#pragma once
// Helpers shared by the fuzz targets: a scratch folder of the process, the input as a file,
// and property checks that stop the run the way a crash does (the fuzzer keeps the input).
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

namespace varno_fuzz {

[[noreturn]] inline void Falla(const char* formato, ...) {
  std::va_list ap;
  va_start(ap, formato);
  std::fputs("property failed: ", stderr);
  std::vfprintf(stderr, formato, ap);
  std::fputc('\n', stderr);
  va_end(ap);
  std::abort();
}

#define FUZZ_CHECK(cond)                                                                \
  do {                                                                                  \
    if (!(cond)) ::varno_fuzz::Falla("%s:%d: %s", __FILE__, __LINE__, #cond);           \
  } while (0)

inline std::string Texto(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// An input of at most 1 MiB cut into k + 1 parts: k 32-bit little-endian lengths, those k
// parts, then the rest as the last part. False where the lengths overrun the input.
inline bool Partes(const uint8_t* data, size_t size, int k, std::vector<std::string>& partes) {
  const size_t cabecera = 4 * (size_t)k;
  if (size < cabecera || size > (1 << 20)) return false;
  const std::string resto = Texto(data + cabecera, size - cabecera);
  partes.clear();
  size_t desde = 0;
  for (int i = 0; i < k; i++) {
    uint32_t n;
    std::memcpy(&n, data + 4 * i, 4);
    if (n > resto.size() - desde) return false;
    partes.push_back(resto.substr(desde, n));
    desde += n;
  }
  partes.push_back(resto.substr(desde));
  return true;
}

// Each line of the text (up to an LF, at most max lines, the last one without its LF too)
// handed to f as a DString.
template <class F>
void Cada_Linea(const std::string& t, int max, F f) {
  size_t inicio = 0;
  int lineas = 0;
  while (inicio <= t.size() && lineas++ < max) {
    size_t fin = t.find('\n', inicio);
    if (fin == std::string::npos) fin = t.size();
    DString l;
    l.Anyade(t.data() + inicio, (int)(fin - inicio));
    f(l);
    inicio = fin + 1;
  }
}

// Removes a folder and everything below it; links are removed, never followed.
inline void Borra(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") Borra(path + "/" + n);
      }
      ::closedir(d);
    }
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

// Every path below a folder, folders included, relative to it.
inline void Lista(const std::string& folder, std::vector<std::string>& out, const std::string& rel = "") {
  DIR* d = ::opendir((folder + rel).c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    out.push_back(rel + "/" + n);
    struct stat st;
    if (::lstat((folder + rel + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Lista(folder, out, rel + "/" + n);
  }
  ::closedir(d);
}

// The process's scratch folder (removed at exit); each input starts with it empty.
class Carpeta {
 public:
  static Carpeta& Una() {
    static Carpeta c;
    return c;
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void Vacia() {
    std::vector<std::string> todo;
    Lista(path_, todo);
    for (const std::string& p : todo) Borra(path_ + p);
  }
  std::string Escribe(const std::string& name, const uint8_t* data, size_t size) const {
    std::string p = file(name);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) Falla("cannot write %s", p.c_str());
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return p;
  }
  std::string Escribe(const std::string& name, const std::string& bytes) const {
    return Escribe(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::string Lee(const std::string& name) const {
    std::string out;
    if (FILE* f = std::fopen(file(name).c_str(), "rb")) {
      char b[4096];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, f)) > 0) out.append(b, n);
      std::fclose(f);
    }
    return out;
  }

 private:
  Carpeta() {
    const char* tmp = std::getenv("TMPDIR");
    std::string t = (tmp && *tmp) ? tmp : "/tmp";
    t += "/varno-fuzz-XXXXXX";
    std::vector<char> b(t.begin(), t.end());
    b.push_back(0);
    if (!::mkdtemp(b.data())) Falla("cannot create a scratch folder");
    path_ = b.data();
  }
  ~Carpeta() { Borra(path_); }
  std::string path_;
};

}  // namespace varno_fuzz
