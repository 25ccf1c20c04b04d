// Opening and reading whole members of zip archives of 1,000, 10,000 and 50,000 members
// through the file class ("archive.zip!/member", member lists cached) beside libzip with the
// archive kept open (zip_fopen_index / zip_fread), from the file and from its bytes in memory,
// on the same archives and the same members in the same order; and, for the scale of it, a
// batch of `unzip -p` runs.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#ifdef VARNO_HAVE_LIBZIP
// By its full path: minizip's folder, first on the include path, has a zip.h of its own.
#include VARNO_LIBZIP_H
#endif

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

namespace {

std::string Carpeta() {
  static std::string d = [] {
    std::string c = "/tmp/varno_bench_zip_" + std::to_string(getpid());
    if (std::system(("mkdir -p " + c).c_str()) != 0) std::abort();
    return c;
  }();
  return d;
}

void Borra() { std::system(("rm -rf " + Carpeta()).c_str()); }

std::string NombreMiembro(int k) {
  char n[32];
  snprintf(n, sizeof n, "icons/i%05d.txt", k);
  return n;
}

void Pon(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) b += (char)(v >> (8 * i));
}

std::string Deflate(const std::string& datos) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, (uLong)datos.size()), 0);
  z.next_in = (Bytef*)datos.data();
  z.avail_in = (uInt)datos.size();
  z.next_out = (Bytef*)&out[0];
  z.avail_out = (uInt)out.size();
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// An archive of n deflated members of some 200 bytes (a small symbol or style file each),
// written once per size as any zip tool writes it: local headers, then the directory.
const std::string& Archivo(int n) {
  static std::map<int, std::string> hechos;
  std::string& z = hechos[n];
  if (!z.empty()) return z;
  // The folder's name is made before the handler is registered, so it is still there when
  // the handler runs at exit.
  if (hechos.size() == 1) {
    Carpeta();
    std::atexit(Borra);
  }
  z = Carpeta() + "/icons" + std::to_string(n) + ".zip";
  std::string b, dir;
  for (int k = 1; k <= n; k++) {
    std::string nombre = NombreMiembro(k);
    std::string datos = nombre + " ";
    for (int j = 0; j < 20; j++) datos += std::to_string(k * 31 + j * 7) + " style ";
    datos += "\n";
    std::string comp = Deflate(datos);
    uint32_t crc = (uint32_t)crc32(0, (const Bytef*)datos.data(), (uInt)datos.size());
    uint32_t local = (uint32_t)b.size();
    Pon(b, 0x04034b50, 4);
    Pon(b, 20, 2);
    Pon(b, 0, 2);
    Pon(b, 8, 2);
    Pon(b, 0x5021, 4);  // a time and date in 2020
    Pon(b, crc, 4);
    Pon(b, (uint32_t)comp.size(), 4);
    Pon(b, (uint32_t)datos.size(), 4);
    Pon(b, (uint32_t)nombre.size(), 2);
    Pon(b, 0, 2);
    b += nombre;
    b += comp;
    Pon(dir, 0x02014b50, 4);
    Pon(dir, 0x031e, 2);
    Pon(dir, 20, 2);
    Pon(dir, 0, 2);
    Pon(dir, 8, 2);
    Pon(dir, 0x5021, 4);
    Pon(dir, crc, 4);
    Pon(dir, (uint32_t)comp.size(), 4);
    Pon(dir, (uint32_t)datos.size(), 4);
    Pon(dir, (uint32_t)nombre.size(), 2);
    Pon(dir, 0, 2);  // extra
    Pon(dir, 0, 2);  // comment
    Pon(dir, 0, 2);  // disk
    Pon(dir, 0, 2);  // internal attributes
    Pon(dir, 0100644u << 16, 4);
    Pon(dir, local, 4);
    dir += nombre;
  }
  uint32_t inicio_dir = (uint32_t)b.size();
  b += dir;
  Pon(b, 0x06054b50, 4);
  Pon(b, 0, 2);
  Pon(b, 0, 2);
  Pon(b, (uint32_t)n, 2);
  Pon(b, (uint32_t)n, 2);
  Pon(b, (uint32_t)dir.size(), 4);
  Pon(b, inicio_dir, 4);
  Pon(b, 0, 2);
  FILE* f = fopen(z.c_str(), "wb");
  if (!f || fwrite(b.data(), 1, b.size(), f) != b.size() || fclose(f) != 0) std::abort();
  return z;
}

// Members in a scattered order, the same for every reader: index 0-based.
int Indice(int i, int n) { return (int)(((int64_t)i * 7919) % n); }

void BM_Varnoxis(benchmark::State& state) {
  int n = (int)state.range(0);
  const std::string& zip = Archivo(n);
  Registra_Zip_Backend();
  std::vector<std::string> nombres((size_t)n);
  for (int k = 0; k < n; k++) nombres[(size_t)k] = zip + "!/" + NombreMiembro(k + 1);
  char buf[4096];
  int64_t bytes = 0;
  // The member list is made once, as the program does on its first open.
  {
    TFicheroQRB f;
    f.Abre(nombres[0].c_str(), mfLectura | mfBinario);
  }
  int i = 0;
  for (auto _ : state) {
    TFicheroQRB f;
    if (!f.Abre(nombres[(size_t)Indice(i++, n)].c_str(), mfLectura | mfBinario)) {
      state.SkipWithError("member did not open");
      break;
    }
    int t = f.FileSize();
    if (t > (int)sizeof buf || !f.LeeTokenBin(buf, t)) {
      state.SkipWithError("member did not read");
      break;
    }
    bytes += t;
    benchmark::DoNotOptimize(buf[0]);
  }
  state.counters["opens/s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Varnoxis)->Arg(1000)->Arg(10000)->Arg(50000);

#ifdef VARNO_HAVE_LIBZIP
// Opens and reads members in the bench's order until the state stops; closes the archive.
// libzip's index follows the archive's order: member k + 1 is entry k.
void Lee_Miembros_Libzip(benchmark::State& state, zip_t* z, int n) {
  char buf[4096];
  int64_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    zip_uint64_t k = (zip_uint64_t)Indice(i++, n);
    zip_stat_t st;
    zip_file_t* f = zip_fopen_index(z, k, 0);
    if (!f || zip_stat_index(z, k, 0, &st) != 0 || st.size > sizeof buf) {
      state.SkipWithError("libzip did not open the member");
      break;
    }
    zip_int64_t t = zip_fread(f, buf, st.size);
    zip_fclose(f);
    if (t != (zip_int64_t)st.size) {
      state.SkipWithError("libzip did not read the member");
      break;
    }
    bytes += t;
    benchmark::DoNotOptimize(buf[0]);
  }
  zip_close(z);  // frees an in-memory source too
  state.counters["opens/s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}

void BM_Libzip(benchmark::State& state) {
  int n = (int)state.range(0);
  const std::string& zip = Archivo(n);
  int error = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_RDONLY, &error);
  if (!z) {
    state.SkipWithError("libzip did not open the archive");
    return;
  }
  Lee_Miembros_Libzip(state, z, n);
}
BENCHMARK(BM_Libzip)->Arg(1000)->Arg(10000)->Arg(50000);

// libzip on the archive's bytes in memory (zip_source_buffer), as ours holds archives of up to
// 24 MiB: the same members, no file reads.
void BM_LibzipMemoria(benchmark::State& state) {
  int n = (int)state.range(0);
  const std::string& zip = Archivo(n);
  std::string bytes;
  {
    FILE* f = fopen(zip.c_str(), "rb");
    if (!f) std::abort();
    char b[65536];
    for (size_t k; (k = fread(b, 1, sizeof b, f)) > 0;) bytes.append(b, k);
    fclose(f);
  }
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
  zip_error_fini(&ze);
  if (!z) {
    if (src) zip_source_free(src);
    state.SkipWithError("libzip did not open the archive in memory");
    return;
  }
  Lee_Miembros_Libzip(state, z, n);
}
BENCHMARK(BM_LibzipMemoria)->Arg(1000)->Arg(10000)->Arg(50000);
#endif

// One iteration: 50 members, each through its own `unzip -p` process, as a caller without
// the member cache would fetch them (needs the unzip tool).
void BM_UnzipP(benchmark::State& state) {
  const int n = 10000;
  const std::string& zip = Archivo(n);
  const int kLote = 50;
  int i = 0;
  for (auto _ : state) {
    std::string cmd = "for m in";
    for (int k = 0; k < kLote; k++) cmd += " " + NombreMiembro(Indice(i++, n) + 1);
    cmd += "; do unzip -p " + zip + " \"$m\"; done > /dev/null";
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("unzip failed");
      break;
    }
  }
  state.counters["opens/s"] =
      benchmark::Counter((double)state.iterations() * kLote, benchmark::Counter::kIsRate);
}
// Real time: the work happens in child processes, outside this one's CPU time.
BENCHMARK(BM_UnzipP)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
