// What the map factory's benchmarks share: a run folder of their own under $TMPDIR, whole
// files written at once, and each measured run in a child process of its own, so that its
// peak memory is its own and not the high-water mark of the runs before it.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "mapfactory/MapImport.h"

namespace bench_mapfactory {

// A new folder $TMPDIR/<prefijo>XXXXXX (else under /tmp).
inline std::string Carpeta_Nueva(const char* prefijo) {
  const char* t = std::getenv("TMPDIR");
  std::string plantilla = std::string(t && *t ? t : "/tmp") + "/" + prefijo + "XXXXXX";
  return std::string(mkdtemp(&plantilla[0]));
}

// A fixed folder $TMPDIR/<nombre> (else under /tmp): its generated input is kept for the next run.
inline std::string Carpeta_Fija(const char* nombre) {
  const char* t = std::getenv("TMPDIR");
  return std::string(t && *t ? t : "/tmp") + "/" + nombre;
}

inline bool Existe(const std::string& f) {
  struct stat s;
  return stat(f.c_str(), &s) == 0;
}

inline void Escribe(const std::string& n, const std::string& t) { std::ofstream(n, std::ios::binary) << t; }

// Runs f in a child process: its wall time (s) and peak resident memory (KiB, the largest of
// it and its own children); false when it failed. en_proceso runs f here instead, untimed, for
// a debugger.
template <class F>
bool En_Hijo(F f, double& segundos, long& kib, bool en_proceso = false) {
  if (en_proceso) return f();
  std::fflush(nullptr);
  timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  const pid_t p = fork();
  if (p == 0) _exit(f() ? 0 : 1);
  int estado = 0;
  rusage uso{};
  if (wait4(p, &estado, 0, &uso) != p) return false;
  clock_gettime(CLOCK_MONOTONIC, &b);
  segundos = (double)(b.tv_sec - a.tv_sec) + 1e-9 * (double)(b.tv_nsec - a.tv_nsec);
  kib = uso.ru_maxrss;
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// The same, with the peak in MB.
template <class F>
bool En_Hijo(F f, double& segundos, double& megas, bool en_proceso = false) {
  long kib = 0;
  const bool r = En_Hijo(f, segundos, kib, en_proceso);
  if (!en_proceso) megas = kib / 1024.0;
  return r;
}

// VARNO_BENCH_EN_PROCESO runs the measured run in this process, for a debugger.
inline bool En_Proceso() { return std::getenv("VARNO_BENCH_EN_PROCESO") != nullptr; }

// A whole import from a creator file; its error on stderr when it fails.
inline bool Importa_Creator(const std::string& creator) {
  DString e;
  const bool r = TMapImport::MapImport(creator.c_str(), nullptr, e);
  if (!r) std::fprintf(stderr, "%s\n", e.c_str());
  return r;
}

}  // namespace bench_mapfactory
