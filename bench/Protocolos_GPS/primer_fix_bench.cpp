// Time to the first fix on a pseudo-terminal fed NMEA at 4800 and at 115200 bauds (the
// writer paces the bytes at the line's rate, sentences back to back): ours from the start
// of the connection through the protocol list, Auto-Detect and the NMEA protocol to the
// first fix with a position; gpsd 3.22's from its start (gpsd -N -n -b on the pty) to the
// first TPV with a fix that gpspipe -w prints. Both are wall-clock times of one whole start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/lista_puertos_com.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/puerto_com.h"
#include "bench/MotorVarno/datos_bench.h"
#include "pda/Linux/Linux_Serie.h"

extern char** environ;

namespace {

using Reloj = std::chrono::steady_clock;

const char* kCiclo =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

// A receiver on a pty: sends the cycle byte-paced at the baud rate (10 bits a byte).
class Receptor {
 public:
  explicit Receptor(int baudios) {
    termios t;
    cfmakeraw(&t);
    char nombre[256] = {0};
    openpty(&maestro, &esclavo, nombre, &t, nullptr);
    ruta = nombre;
    const double s_por_byte = 10.0 / baudios;
    hilo = std::thread([this, s_por_byte] {
      const std::string c = kCiclo;
      auto siguiente = Reloj::now();
      while (!fin.load()) {
        (void)!write(maestro, c.data(), c.size());
        siguiente += std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(s_por_byte * c.size()));
        std::this_thread::sleep_until(siguiente);
      }
    });
  }
  ~Receptor() {
    fin = true;
    hilo.join();
    close(maestro);
    close(esclavo);
  }
  std::string ruta;

 private:
  int maestro = -1, esclavo = -1;
  std::atomic<bool> fin{false};
  std::thread hilo;
};

std::map<std::string, double> medianas;  // seconds, by row

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Nuestro(benchmark::State& st) {
  const int baudios = (int)st.range(0);
  Carga_Datos_Bench();
  static TListaProtocolos lista;
  lista.Init();
  std::string dev = Carpeta_Bench("primer_fix") + "/dev";
  mkdir(dev.c_str(), 0755);
  Linux_Serie_Raiz_Dev(dev.c_str());
  Enlaza_Puertos_Serie_Ajustes();
  std::vector<double> tiempos;
  for (auto _ : st) {
    Receptor gps(baudios);
    Ajuste_Set_Str("Com", "Linux_Serial_Ports", gps.ruta.c_str());
    Config.com.Last_Autodetect_Protocol = 1;  // NMEA answered last time
    TConfigPuerto ajustes(nullptr);
    ajustes.puerto = 0;
    ajustes.protocolo = RANURA_AUTODETECT;
    ajustes.velocidad = baudios;
    auto t0 = Reloj::now();
    TPuertoCom com;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS version;
    TErrorPr error;
    bool ok = lista.ConectaL(monitor, version, ORDEN_TIEMPO_REAL, 0, com, true, error, &ajustes);
    TProtocolo* p = lista.Protocolo(RANURA_AUTODETECT);
    while (ok) {
      TVecDatosGPSActual fixes;
      if (p->Pregunta_Datos_Actual(fixes, com, false, error, monitor) && fixes.Ultimo().tiene_posicion) break;
      if (!error.recuperable) ok = false;
    }
    const double s = std::chrono::duration<double>(Reloj::now() - t0).count();
    p->Desconecta(com);
    com.Cierra();
    if (!ok) {
      st.SkipWithError(error.mensaje.c_str());
      break;
    }
    st.SetIterationTime(s);
    tiempos.push_back(s);
  }
  medianas["ours " + std::to_string(baudios)] = Mediana(tiempos);
}

// gpsd from its start to the first TPV with a 2D or 3D fix, on a port of its own.
double Gpsd_Primer_Fix(const std::string& ruta, int puerto, std::string& error) {
  const std::string p = std::to_string(puerto);
  const char* args[] = {"gpsd", "-N", "-n", "-b", "-S", p.c_str(), ruta.c_str(), nullptr};
  // gpsd complains of the missing system bus on stderr; its complaints are no result.
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
  auto t0 = Reloj::now();
  pid_t gpsd = 0;
  if (posix_spawnp(&gpsd, "gpsd", &acciones, nullptr, const_cast<char**>(args), environ) != 0) {
    posix_spawn_file_actions_destroy(&acciones);
    error = "gpsd does not start";
    return -1;
  }
  double s = -1;
  while (s < 0 && Reloj::now() - t0 < std::chrono::seconds(20)) {
    std::string orden = "gpspipe -w localhost:" + p + " 2>/dev/null";
    FILE* f = popen(orden.c_str(), "r");
    if (!f) break;
    char linea[4096];
    while (fgets(linea, sizeof linea, f)) {
      std::string l = linea;
      if (l.find("\"class\":\"TPV\"") != std::string::npos &&
          (l.find("\"mode\":2") != std::string::npos || l.find("\"mode\":3") != std::string::npos)) {
        s = std::chrono::duration<double>(Reloj::now() - t0).count();
        break;
      }
    }
    kill(gpsd, SIGTERM);  // gpspipe sees the end of its stream and exits
    pclose(f);
    if (s < 0) {
      // gpspipe came before gpsd listened: start gpsd again, not to count a refused try.
      int w;
      waitpid(gpsd, &w, 0);
      t0 = Reloj::now();
      if (posix_spawnp(&gpsd, "gpsd", &acciones, nullptr, const_cast<char**>(args), environ) != 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  kill(gpsd, SIGTERM);
  int w;
  waitpid(gpsd, &w, 0);
  posix_spawn_file_actions_destroy(&acciones);
  if (s < 0) error = "gpsd gave no fix";
  return s;
}

void BM_Gpsd(benchmark::State& st) {
  const int baudios = (int)st.range(0);
  std::vector<double> tiempos;
  int puerto = 29470 + (int)(getpid() % 500);
  for (auto _ : st) {
    Receptor gps(baudios);
    std::string error;
    double s = Gpsd_Primer_Fix(gps.ruta, puerto++, error);
    if (s < 0) {
      st.SkipWithError(error.c_str());
      break;
    }
    st.SetIterationTime(s);
    tiempos.push_back(s);
  }
  medianas["gpsd " + std::to_string(baudios)] = Mediana(tiempos);
}

BENCHMARK(BM_Nuestro)->Arg(4800)->Arg(115200)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gpsd)->Arg(4800)->Arg(115200)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-8s %12s %12s %8s\n", "bauds", "ours ms", "gpsd ms", "ratio");
  for (int b : {4800, 115200}) {
    const std::string k = std::to_string(b);
    if (!medianas.count("ours " + k) || !medianas.count("gpsd " + k)) continue;
    const double o = medianas["ours " + k], g = medianas["gpsd " + k];
    std::printf("%-8d %12.1f %12.1f %8.2f\n", b, o * 1e3, g * 1e3, o > 0 ? g / o : 0.0);
  }
  return 0;
}
