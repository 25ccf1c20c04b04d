// Route files: reading and writing a 10^5-waypoint route as RTE as a whole process (start-up,
// datum table, LeeEx, GravateComo, exit), beside gpsbabel reading and writing the same route
// as GPX (`gpsbabel -r -i gpx -f in.gpx -o gpx -F out.gpx`).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

// Times a route's read and rewrite as a complete process. The parent run writes the inputs through
// Prepara, and Corre passes a command to Corre_Proceso: either this same program with --lee-guarda
// or gpsbabel. In the child, main reads the route, saves it and returns without touching the
// benchmarks. Programa has to be assigned before they run, as the child's command starts with it.
const int kPuntos = 100000;

std::string Carpeta() { return Carpeta_Bench("rte"); }

struct Punto {
  double lat, lon, alt;
};

// Both files take their points from here, which keeps them the same route: i = 2500 gives 40.617,
// -2.991358 and altitude 2600.
Punto PuntoN(int i) {
  return {40.0 + (i % 1000) * 0.001234, -3.0 + (i / 1000) * 0.004321, 100.0 + (i % 3000)};
}

std::string Programa;

// The same route in both forms, written once.
void Prepara() {
  // Corre calls this for both benchmarks; the flag lets only the first call write the files.
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  Config.coordenadas.Sistema_Guardar = 1;
  TRuta r(nullptr);
  for (int i = 0; i < kPuntos; i++) {
    Punto p = PuntoN(i);
    TBaliza* w = new TBaliza(&r);
    w->posicion.lat = TPuntoCoord::Codifica(p.lat);
    w->posicion.lon = TPuntoCoord::Codifica(p.lon);
    w->posicion.altura = (float)p.alt;
    char n[32];
    std::snprintf(n, sizeof n, "RP%06d", i);
    w->SetAllSubStrings(n, "benchmark point", "", "", "");
    r.Anyade(*w, -1, false);
  }
  DString error;
  if (!r.GravateComo(TStringNomFitx((Carpeta() + "/in.rte").c_str()), error, nullptr, nullptr)) {
    std::fprintf(stderr, "cannot write the route: %s\n", error.c_str());
    std::exit(1);
  }
  FILE* o = std::fopen((Carpeta() + "/in.gpx").c_str(), "wb");
  std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
             "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<rte><name>bench</name>\n", o);
  for (int i = 0; i < kPuntos; i++) {
    Punto p = PuntoN(i);
    // Eight decimals keep the six-decimal steps of PuntoN exact in the text.
    std::fprintf(o, "<rtept lat=\"%.8f\" lon=\"%.8f\"><ele>%.1f</ele><name>RP%06d</name>"
                    "<desc>benchmark point</desc></rtept>\n", p.lat, p.lon, p.alt, i);
  }
  std::fputs("</rte>\n</gpx>\n", o);
  std::fclose(o);
}

void Corre(benchmark::State& st, const std::string& orden) {
  Prepara();
  Corre_Proceso(st, orden, kPuntos);
}

void BM_Rte_Lee_Guarda_Proceso(benchmark::State& st) {
  Corre(st, Programa + " --lee-guarda " + Carpeta() + "/in.rte " + Carpeta() + "/out.rte");
}
BENCHMARK(BM_Rte_Lee_Guarda_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Gpsbabel_Gpx_Ruta_Proceso(benchmark::State& st) {
  // Checked ahead of Corre, so a skipped benchmark doesn't spend time writing the inputs either.
  if (std::system("command -v gpsbabel >/dev/null") != 0) {
    st.SkipWithError("gpsbabel not installed");
    return;
  }
  Corre(st, "gpsbabel -r -i gpx -f " + Carpeta() + "/in.gpx -o gpx -F " + Carpeta() + "/out.gpx");
}
BENCHMARK(BM_Gpsbabel_Gpx_Ruta_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  // Comes before the argument test because both roles handle route files: the parent saves in.rte
  // in Prepara and the child reads and saves one.
  Carga_Datums_Programa(Programa);
  if (argc == 4 && std::strcmp(argv[1], "--lee-guarda") == 0) {
    TRuta r(nullptr);
    DString error;
    // The exit code tells the failures apart: 1 for a failed read or a wrong number of waypoints,
    // 2 for a failed save. Without the count, a partial read would be timed as if it were
    // complete.
    if (!r.LeeEx(TStringNomFitx(argv[2]), error, nullptr, false, nullptr) || r.Numero() != kPuntos) return 1;
    if (!r.GravateComo(TStringNomFitx(argv[3]), error, nullptr, nullptr)) return 2;
    return 0;
  }
  Corre_Benchmarks(argc, argv, Carpeta);
  return 0;
}
