// A live receiver's capture taken in by a recording mobile: 10^6 position fixes (an RMC and a
// GGA for each of 500,000 seconds of a drive, with GSA lines between) parsed into one fix
// record as the real-time poll does and handed, one by one, to the own mobile's intake, which
// rejects implausible jumps, merges the sentences of an instant, keeps its ring, odometers and
// stop state and records its track at the one-second interval. Beside gpsbabel reading the
// same capture into a track (-i nmea -o gpx to /dev/null) as a whole process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

const int kFixes = 1000000;

std::string Frase(const std::string& cuerpo) {
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n", TComandaNMEA_Base::Calcula_Checksum(cuerpo.c_str(), (int)cuerpo.size()));
  return "$" + cuerpo + cola;
}

std::vector<std::string> lineas;
std::string fichero;

// A drive north-east at about 8 m/s, a second a fix pair, over several days.
void Prepara() {
  if (!lineas.empty()) return;
  lineas.reserve(kFixes * 3 / 2);
  char b[256];
  for (int s = 0; s < kFixes / 2; s++) {
    const int h = (s / 3600) % 24, m = (s / 60) % 60, x = s % 60;
    const int dia = 1 + (s / 86400) % 28;
    const int k = s % 40000;
    const double minlat = 7.038 + k * 0.004, minlon = 31.0 + k * 0.006;
    const int glat = 41 + (int)(minlat / 60), glon = 2 + (int)(minlon / 60);
    std::snprintf(b, sizeof b, "GPRMC,%02d%02d%02d.000,A,%02d%06.3f,N,%03d%06.3f,E,15.6,45.0,%02d0324,,", h, m, x, glat,
                  minlat - 60 * (glat - 41), glon, minlon - 60 * (glon - 2), dia);
    lineas.push_back(Frase(b));
    std::snprintf(b, sizeof b, "GPGGA,%02d%02d%02d.000,%02d%06.3f,N,%03d%06.3f,E,1,08,0.9,%.1f,M,46.9,M,,", h, m, x,
                  glat, minlat - 60 * (glat - 41), glon, minlon - 60 * (glon - 2), 500 + (s % 100) * 0.1);
    lineas.push_back(Frase(b));
    lineas.push_back(Frase("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
  }
  fichero = Carpeta_Bench("movil_nmea") + "/captura.nmea";
  std::ofstream f(fichero, std::ios::binary);
  for (const std::string& l : lineas) f << l;
}

void BM_Movil_Graba(benchmark::State& st) {
  Prepara();
  Carga_Datos_Bench();
  TConfigPuerto puerto(nullptr);
  puerto.datum = -1;
  Config.tiempo_real.Modo_Intervalo_Grabacion = 0;
  Config.tiempo_real.Intervalo_Grabacion = 1;
  TDatosMovilMovingMap::Ploteo = true;
  long long puntos = 0;
  for (auto _ : st) {
    auto track_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& track = *track_propio;
    volgps_prueba::nombre(track) = (Carpeta_Bench("movil_nmea") + "/grabado.trk").c_str();
    TDatosMovilMovingMap movil(nullptr, nullptr);
    movil.Activate(0, &track);
    TDatosGPSActual fix;  // one record gathers the sentences, as the poll's
    DString anterior;
    int fixes = 0;
    for (const std::string& l : lineas) {
      TComandaNMEA c;
      DString linea(l.c_str());
      TErrorPr e;
      if (!c.Lee(linea, e)) continue;
      const bool posicion = c.Lee_Posicion_NMEA(fix, puerto, anterior.c_str());
      anterior = c.tipo;
      if (!posicion || !fix.tiene_posicion) continue;
      movil.Anyade(true, fix);
      fixes++;
    }
    if (fixes != kFixes) st.SkipWithError("a fix was not taken");
    puntos = volgps_prueba::NumeroPuntos(track);
  }
  st.counters["recorded_points"] = (double)puntos;
  st.SetItemsProcessed(st.iterations() * (long long)kFixes);
}
BENCHMARK(BM_Movil_Graba)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, "gpsbabel -i nmea -f " + fichero + " -o gpx -F /dev/null", kFixes);
}
BENCHMARK(BM_Gpsbabel_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Informe_Velocidad informe("BM_Movil_Graba/iterations:3/real_time",
                            {{"BM_Gpsbabel_Proceso/iterations:3/real_time", "gpsbabel"}}, "fixes/s");
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return 0;
}
