#include "ModulosComunes/ficheros/temporales_pendientes.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex cerrojo;
std::string carpeta_notas;

const char kSufijo[] = ".$$$";

// "<process>-<FNV-1a of the path>": one note per save of this process.
std::string Nota(const std::string& temporal, long pid) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : temporal) h = (h ^ c) * 1099511628211ull;
  char b[64];
  std::snprintf(b, sizeof b, "/%ld-%016llx", pid, (unsigned long long)h);
  return carpeta_notas + b;
}

// Notes outlive the working folder: a relative name is taken from it now.
std::string Absoluto(const std::string& f) {
  if (f.empty() || f[0] == '/') return f;
  char b[4096];
  return ::getcwd(b, sizeof b) ? std::string(b) + "/" + f : f;
}

bool Vivo(long pid) { return pid > 0 && (::kill((pid_t)pid, 0) == 0 || errno == EPERM); }

bool Termina_En(const std::string& s, const char* fin) {
  const size_t n = std::char_traits<char>::length(fin);
  return s.size() > n && s.compare(s.size() - n, n, fin) == 0;
}

}  // namespace

void Temporales_Pendientes_Carpeta(const std::string& carpeta) {
  std::lock_guard<std::mutex> l(cerrojo);
  carpeta_notas = carpeta;
  if (!carpeta.empty()) ::mkdir(carpeta.c_str(), 0700);
}

void Anota_Temporal(const std::string& temporal) {
  std::lock_guard<std::mutex> l(cerrojo);
  if (carpeta_notas.empty() || temporal.empty()) return;
  const std::string t = Absoluto(temporal);
  const std::string n = Nota(t, (long)::getpid());
  if (FILE* f = std::fopen(n.c_str(), "wb")) {
    std::fwrite(t.data(), 1, t.size(), f);
    std::fclose(f);
  }
}

void Olvida_Temporal(const std::string& temporal) {
  std::lock_guard<std::mutex> l(cerrojo);
  if (carpeta_notas.empty() || temporal.empty()) return;
  ::unlink(Nota(Absoluto(temporal), (long)::getpid()).c_str());
}

int Limpia_Temporales_Abandonados() {
  std::lock_guard<std::mutex> l(cerrojo);
  if (carpeta_notas.empty()) return 0;
  DIR* d = ::opendir(carpeta_notas.c_str());
  if (!d) return 0;
  int quitados = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string nombre = e->d_name;
    char* fin = nullptr;
    const long pid = std::strtol(nombre.c_str(), &fin, 10);
    if (!fin || *fin != '-' || pid <= 0 || Vivo(pid)) continue;
    const std::string nota = carpeta_notas + "/" + nombre;
    std::string temporal;
    if (FILE* f = std::fopen(nota.c_str(), "rb")) {
      char b[4096];
      const size_t n = std::fread(b, 1, sizeof b, f);
      std::fclose(f);
      temporal.assign(b, n);
    }
    struct stat st;
    if (Termina_En(temporal, kSufijo) && ::lstat(temporal.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::unlink(temporal.c_str()) == 0)
      quitados++;
    ::unlink(nota.c_str());
  }
  ::closedir(d);
  return quitados;
}
