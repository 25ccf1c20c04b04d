// A track log of 10^4 points downloaded from the Garmin device emulator
// (tests/Protocolos_GPS/emuladores/garmin_emulador.py on a pseudo-terminal): ours with the
// fast acknowledgement (the next record's acknowledgement sent before it is read) and with
// the plain one (each record read, then acknowledged), beside `gpsbabel -t -i garmin` on the
// same device. Each row is one whole session, timed by the wall clock: the identification
// handshake and the download (for gpsbabel its process too, writing GPX to /dev/null).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

constexpr int kPuntos = 10000;
constexpr uint32_t kInicio = 1711197319 - 631065600;  // device seconds of the first point

std::string g_fuentes, g_carpeta, g_registros;

std::string Hex(const uint8_t* d, size_t n) {
  static const char* cifras = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; i++) {
    s += cifras[d[i] >> 4];
    s += cifras[d[i] & 15];
  }
  return s;
}

void Pon32(uint8_t* d, uint32_t v) {
  for (int i = 0; i < 4; i++) d[i] = (uint8_t)(v >> (8 * i));
}

// One D310 header and kPuntos D301 points, one second apart, in the emulator's records format.
std::string Registros() {
  std::string r = "99 " + Hex((const uint8_t*)"\x01\xff" "BENCH", 8) + "\n";
  for (int i = 0; i < kPuntos; i++) {
    uint8_t d[21];
    const double lat = 41.3 + i * 1e-5, lon = 2.1 + i * 1e-5;
    Pon32(d, (uint32_t)(int32_t)(lat * 2147483648.0 / 180));
    Pon32(d + 4, (uint32_t)(int32_t)(lon * 2147483648.0 / 180));
    Pon32(d + 8, kInicio + i);
    float alt = 100.0f + i % 50, prof = 1.0e25f;
    std::memcpy(d + 12, &alt, 4);
    std::memcpy(d + 16, &prof, 4);
    d[20] = i == 0;
    r += "34 " + Hex(d, sizeof d) + "\n";
  }
  return r;
}

// The emulator for one session; it ends when its input closes.
class Emulador {
 public:
  Emulador() {
    enlace = g_carpeta + "/gps";
    const std::string orden = "python3 '" + g_fuentes + "/tests/Protocolos_GPS/emuladores/garmin_emulador.py' --enlace '" +
                              enlace + "' --vida 600 --registros '" + g_registros + "'";
    tubo = popen(orden.c_str(), "w");
    for (int i = 0; i < 500 && access(enlace.c_str(), 0); i++) usleep(10000);
  }
  ~Emulador() {
    if (tubo) pclose(tubo);
  }
  std::string enlace;
  FILE* tubo = nullptr;
};

void BM_Nuestro(benchmark::State& st) {
  Config.com.Comm_Fast_Garmin = st.range(0) != 0;
  for (auto _ : st) {
    Emulador gps;
    const auto t0 = std::chrono::steady_clock::now();
    TPuertoCom puerto;
    puerto.SetDispositivo(gps.enlace.c_str());
    puerto.Init(0, 9600, false);
    TProtocoloGarmin protocolo;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS v;
    TErrorPr error;
    if (!protocolo.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, false, error)) {
      st.SkipWithError(error.mensaje.c_str());
      return;
    }
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    tracks.Anyade(*volgps_prueba::Crea(nullptr));
    try {
      protocolo.Bajar_Track(monitor, tracks, puerto, true, 0);
    } catch (const TErrorPr& e) {
      st.SkipWithError(e.mensaje.c_str());
      return;
    }
    puerto.Cierra();
    st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (volgps_prueba::NumeroPuntos(tracks[0]) != kPuntos) st.SkipWithError("points lost");
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}
BENCHMARK(BM_Nuestro)->ArgName("rapido")->Arg(1)->Arg(0)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_Gpsbabel(benchmark::State& st) {
  for (auto _ : st) {
    Emulador gps;
    const std::string orden = "gpsbabel -t -i garmin -f '" + gps.enlace + "' -o gpx -F /dev/null";
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(orden.c_str()) != 0) {
      st.SkipWithError("gpsbabel failed");
      return;
    }
    st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}
BENCHMARK(BM_Gpsbabel)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Our speed over gpsbabel's from the runs' times.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred) tiempo[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double suyo = 0;
    for (const auto& [nombre, t] : tiempo)
      if (nombre.rfind("BM_Gpsbabel", 0) == 0) suyo = t;
    for (const auto& [nombre, t] : tiempo)
      if (nombre.rfind("BM_Nuestro", 0) == 0 && suyo > 0)
        std::printf("%s: %.2f s, gpsbabel %.2f s, ratio %.2f\n", nombre.c_str(), t, suyo, suyo / t);
  }
  std::map<std::string, double> tiempo;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Carga_Datos_Bench();
  const char* fuentes = std::getenv("VARNO_SOURCE_DIR");
  if (fuentes && *fuentes) {
    g_fuentes = fuentes;
  } else {  // build/bench/bench_garmin_descarga
    std::string p = Programa_Bench(argv[0]);
    for (int i = 0; i < 3; i++) p = p.substr(0, p.rfind('/'));
    g_fuentes = p;
  }
  char plantilla[] = "/tmp/garmin_bench_XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  g_carpeta = plantilla;
  g_registros = g_carpeta + "/registros.txt";
  if (FILE* f = std::fopen(g_registros.c_str(), "w")) {
    const std::string r = Registros();
    std::fwrite(r.data(), 1, r.size(), f);
    std::fclose(f);
  }
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  std::remove(g_registros.c_str());
  rmdir(g_carpeta.c_str());
  return 0;
}
