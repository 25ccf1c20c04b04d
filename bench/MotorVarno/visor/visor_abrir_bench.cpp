// Opening 10^6-point tracks through the viewer's file road (Abre_Archivos: kind by extension,
// the document's readers, the track filed in the document) as whole processes, beside
// gpsbabel on the same files: the GPX, KML and TCX rows beside gpsbabel GPX to GPX and GPX
// read alone (KML and TCX also beside gpsbabel KML to KML and TCX to TCX), the IGC row beside
// gpsbabel IGC to IGC and IGC read alone. Every row reports
// the wall time and the peak resident memory of its process (the kernel's figure, wait4);
// a one-point GPX opened the same way gives our process's own start, from which the bytes a
// point holds are counted. The program prints the ratios of the medians at the end.
//   build/bench/bench_visor_abrir --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/gpx.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

const int kPuntos = 1000000;

std::string Carpeta() { return Carpeta_Bench("abrir"); }
std::string Programa;

// A flight recorder file of n fixes a second apart around 46 N 7 E, with ground speed and
// satellites in columns 36-40.
void Escribe_IGC(const std::string& nombre, int n) {
  FILE* f = std::fopen(nombre.c_str(), "wb");
  std::fputs("AXXXABC Bench\r\nHFDTE140621\r\nHFPLTPILOTINCHARGE:Bench\r\nHFGTYGLIDERTYPE:Test\r\n"
             "I023638GSP3940SIU\r\n", f);
  for (int i = 0; i < n; i++) {
    const int s = (8 * 3600 + i) % 86400;
    const double lat = 46 + 0.2 * std::sin(i * 1e-5), lon = 7 + 0.3 * std::cos(i * 1.3e-5);
    const int mlat = (int)std::lround(lat * 60000), mlon = (int)std::lround(lon * 60000);
    const int alt = 1500 + (int)(800 * std::sin(i * 1e-3));
    std::fprintf(f, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%02d\r\n", s / 3600, s / 60 % 60,
                 s % 60, mlat / 60000, mlat % 60000, mlon / 60000, mlon % 60000, alt - 12, alt,
                 30 + i % 40, 6 + i % 6);
  }
  std::fclose(f);
}

// The inputs, written once: the same 10^6-fix track as GPX, KML and TCX by our writers, a
// flight as IGC, and a one-point GPX.
// Written by a child of its own: this process stays small, and a child's peak memory (which
// starts from its parent's on Linux) is its own.
void Escribe_Entradas() {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Track_Bench(v, kPuntos, 1.7e9, false, 0);
  for (const char* ext : {"gpx", "kml", "tcx"}) Guarda_Track_Bench(v, Carpeta() + "/grande." + ext);
  Escribe_IGC(Carpeta() + "/grande.igc", kPuntos);
  // The same flight as gpsbabel writes it: its own L record and a G record at the end, as a
  // logger's signed file has.
  if (std::system(("gpsbabel -i igc -f " + Carpeta() + "/grande.igc -o igc -F " + Carpeta() + "/grande.babel.igc").c_str()) != 0)
    std::fprintf(stderr, "gpsbabel could not write the IGC input\n");
  auto uno_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& uno = *uno_propio;
  Llena_Track_Bench(uno, 1, 1.7e9, false, 0);
  Guarda_Track_Bench(uno, Carpeta() + "/uno.gpx");
}

void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  Carpeta();
  const pid_t pid = fork();
  if (pid == 0) {
    Escribe_Entradas();
    _exit(0);
  }
  int estado = 0;
  if (pid < 0 || waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) std::exit(1);
}

// The child: one viewer and document, the file opened as the program opens it.
int Abre_Proceso(const char* fichero) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  Vector<TStringNomFitx> lista(0, 10);
  lista.Anyade(TStringNomFitx(fichero));
  TElementoGPS* e = visor.Abre_Archivos(lista, nullptr, false, -1, "/nothread");
  int r = e && datos.vuelos.Numero() == 1 ? 0 : 1;
  if (r) std::fprintf(stderr, "not opened: %s\n", fichero);
  visor.SetDatos(nullptr);
  return r;
}

// Wall seconds and peak resident megabytes of every run of a row.
struct TMedidas {
  std::vector<double> segundos, mb;
};
std::map<std::string, TMedidas>& Medidas() {
  static std::map<std::string, TMedidas> m;
  return m;
}

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the command (its words) once per iteration, straight (no shell); the peak memory is
// the kernel's accounting of that child.
void Corre(benchmark::State& st, const char* fila, std::vector<std::string> palabras) {
  Prepara();
  std::vector<char*> argv;
  for (std::string& p : palabras) argv.push_back(&p[0]);
  argv.push_back(nullptr);
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const bool lanzado = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    int estado = 0;
    struct rusage uso;
    if (!lanzado || wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      st.SkipWithError((std::string("failed: ") + palabras[0]).c_str());
      break;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.SetIterationTime(s);
    st.counters["peak_MB"] = uso.ru_maxrss / 1024.0;
    Medidas()[fila].segundos.push_back(s);
    Medidas()[fila].mb.push_back(uso.ru_maxrss / 1024.0);
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}

void BM_Abre(benchmark::State& st, const char* ext) {
  const std::string f = Carpeta() + (std::strcmp(ext, "uno") == 0 ? "/uno.gpx" : std::string("/grande.") + ext);
  Corre(st, ext, {Programa, "--abre", f});
}
BENCHMARK_CAPTURE(BM_Abre, gpx, "gpx")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Abre, kml, "kml")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Abre, tcx, "tcx")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Abre, igc, "igc")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Abre, igc_babel, "babel.igc")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Abre, uno, "uno")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// tipo: the file's extension; formato: gpsbabel's name of its format.
void BM_Gpsbabel(benchmark::State& st, const char* tipo, const char* formato, bool escribe) {
  const std::string f = Carpeta() + "/grande." + tipo;
  std::vector<std::string> orden = {"gpsbabel", "-t", "-i", formato, "-f", f};
  if (escribe) {
    for (const char* p : {"-o", formato, "-F"}) orden.push_back(p);
    orden.push_back(Carpeta() + "/salida_gpsbabel." + tipo);
  }
  Corre(st, (std::string(tipo) + (escribe ? "->" : " read")).c_str(), orden);
}
BENCHMARK_CAPTURE(BM_Gpsbabel, gpx_gpx, "gpx", "gpx", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Gpsbabel, gpx_lee, "gpx", "gpx", false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Gpsbabel, kml_kml, "kml", "kml", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Gpsbabel, tcx_tcx, "tcx", "gtrnctr", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Gpsbabel, igc_igc, "igc", "igc", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Gpsbabel, igc_lee, "igc", "igc", false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Gpsbabel, babel_igc_igc, "babel.igc", "igc", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Speed ratios (the peer's median time over ours) and memory ratios (our peak over the peer's).
void Informa() {
  auto& m = Medidas();
  if (m.empty()) return;
  auto t = [&](const std::string& f) { return Mediana(m[f].segundos); };
  auto mb = [&](const std::string& f) { return Mediana(m[f].mb); };
  const double base = mb("uno");
  std::printf("\nmedians, %d points; ratios = peer time / ours, memory = our peak / peer's\n", kPuntos);
  for (const char* f : {"gpx", "kml", "tcx", "igc", "babel.igc"}) {
    if (!m.count(f)) continue;
    const bool igc = std::strstr(f, "igc") != nullptr;
    const std::string a = igc ? std::string(f) + "->" : "gpx->", b = igc ? std::string(f) + " read" : "gpx read";
    std::printf("%-4s %8.0f ms %6.1f MB (%5.1f bytes a point above %.1f MB)", f, 1000 * t(f), mb(f),
                (mb(f) - base) * 1048576.0 / kPuntos, base);
    if (m.count(a)) std::printf("  vs %s %.2f x, memory %.2f", a.c_str(), t(a) / t(f), mb(f) / mb(a));
    if (m.count(b)) std::printf("  vs %s %.2f x", b.c_str(), t(b) / t(f));
    // KML and TCX also beside gpsbabel converting the same file to its own format.
    const std::string propio = std::string(f) + "->";
    if (!igc && propio != a && m.count(propio))
      std::printf("  vs %s %.2f x, memory %.2f", propio.c_str(), t(propio) / t(f), mb(f) / mb(propio));
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  Enlaza_Lectores_GPX_TXT();
  Enlaza_Escritor_GPX();
  Enlaza_Escritor_TCX();
  Enlaza_Servicios_Archivos_Documento();
  if (argc == 3 && std::strcmp(argv[1], "--abre") == 0) return Abre_Proceso(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Informa();
  return std::system(("rm -rf " + Carpeta()).c_str()) == 0 ? 0 : 1;
}
