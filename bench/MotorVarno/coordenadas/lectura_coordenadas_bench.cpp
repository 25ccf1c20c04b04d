// Reading typed coordinates the way the coordinate frames do: 10^6 degree, minute and second
// texts through TPuntoGrados::Lee_GGMMSS and 10^6 UTM texts through TPuntoUTM::Lee_X_Y, beside
// GeoConvert reading the same files (one process per file, its start-up included; it also
// converts and prints each line, which ours does not).
//   build/bench/bench_lectura_coordenadas
// Counters: lines/s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"

namespace {

// Measures how fast coordinate texts are parsed, with the same random lines held in memory for our
// readers and in files for GeoConvert. Datos builds both on first use, before the timed loops
// start, and the files are removed at exit. The DMS benchmark cuts its lines up with Lee_DMS, and
// the UTM one splits on spaces and adapts the zone letter, so this splitting is part of our time.
// The four benchmarks report lines per second, which makes them comparable although their
// iterations differ in kind.
const int kLineas = 1000000;

struct Ficheros {
  std::string dms = "/tmp/varnoxis_bench_dms.txt", utm = "/tmp/varnoxis_bench_utm.txt";
  std::vector<std::string> lineas_dms, lineas_utm;
  Ficheros() {
    // A fixed seed, so runs of the same build parse the same lines.
    std::mt19937 g(106);
    std::uniform_real_distribution<double> lat(-79.9, 83.9), lon(-179.9, 179.9), este(170000, 830000),
        norte(1000000, 9000000);
    std::uniform_int_distribution<int> zona(1, 60), hemisferio(0, 1);
    // Local streams: they are flushed and closed when the constructor ends, so the files are
    // complete before GeoConvert can open them.
    std::ofstream fd(dms), fu(utm);
    char t[128];
    for (int i = 0; i < kLineas; i++) {
      const double a = lat(g), o = lon(g);
      auto dms_de = [&](double v, char* out, size_t n, char pos, char neg) {
        const char h = v < 0 ? neg : pos;
        // The sign moves into the letter and the rest works on the absolute value: -3.5042 as a
        // longitude gives 3 degrees, 30 minutes and 15.12 seconds, written 3d30'15.12"W.
        v = v < 0 ? -v : v;
        const int d = (int)v, m = (int)((v - d) * 60);
        const double s = ((v - d) * 60 - m) * 60;
        std::snprintf(out, n, "%dd%02d'%05.2f\"%c", d, m, s, h);
      };
      char ya[48], xo[48];
      dms_de(a, ya, sizeof ya, 'N', 'S');
      dms_de(o, xo, sizeof xo, 'E', 'W');
      std::snprintf(t, sizeof t, "%s %s", ya, xo);
      lineas_dms.push_back(t);
      fd << t << "\n";
      std::snprintf(t, sizeof t, "%d%c %.2f %.2f", zona(g), hemisferio(g) ? 'n' : 's', este(g), norte(g));
      lineas_utm.push_back(t);
      fu << t << "\n";
    }
  }
  ~Ficheros() {
    std::remove(dms.c_str());
    std::remove(utm.c_str());
  }
};

// Built once and shared by the four benchmarks; being static, its destructor deletes the files
// when the program ends.
Ficheros& Datos() {
  static Ficheros f;
  return f;
}

// "40d30'15.25"N": degrees, minutes, seconds and the sign, as the frame's three boxes and its
// hemisphere chooser hold them.
bool Lee_DMS(bool lat, const char* s, double& v, DString& error) {
  // The loops stop one short of each buffer's size to leave room for the closing zero.
  char d[8], m[8], sec[16];
  int i = 0, k = 0;
  while (s[i] && s[i] != 'd' && k < 7) d[k++] = s[i++];
  d[k] = 0;
  // Steps over the 'd' and restarts the output index; the same is done after the minutes.
  // 40d30'15.25"N ends up as "40", "30" and "15.25".
  i++, k = 0;
  while (s[i] && s[i] != '\'' && k < 7) m[k++] = s[i++];
  m[k] = 0;
  i++, k = 0;
  while (s[i] && s[i] != '"' && k < 15) sec[k++] = s[i++];
  sec[k] = 0;
  // i rests on the closing quote, so the letter is the next character. If the text ended before a
  // quote, h is 0 and the sign stays positive.
  const char h = s[i] ? s[i + 1] : 0;
  return TPuntoGrados::Lee_GGMMSS(lat, v, d, m, sec, h == 'S' || h == 'W' ? -1 : 1, error, false);
}

void BM_Lee_GGMMSS(benchmark::State& st) {
  Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", 2);
  const auto& ls = Datos().lineas_dms;
  DString error;
  for (auto _ : st) {
    double suma = 0;
    for (const std::string& l : ls) {
      // The latitude needs no cutting at the space, because Lee_DMS looks no further than its
      // hemisphere letter.
      const size_t b = l.find(' ');
      double y = 0, x = 0;
      if (!Lee_DMS(true, l.c_str(), y, error) || !Lee_DMS(false, l.c_str() + b + 1, x, error)) st.SkipWithError("unread");
      suma += y + x;
    }
    benchmark::DoNotOptimize(suma);
  }
  st.counters["lines/s"] = benchmark::Counter((double)ls.size() * st.iterations(), benchmark::Counter::kIsRate);
}

void BM_Lee_X_Y_UTM(benchmark::State& st) {
  const auto& ls = Datos().lineas_utm;
  DString error;
  TPuntoUTM p;
  for (auto _ : st) {
    double suma = 0;
    for (const std::string& l : ls) {
      // In "31n 430000.00 4580000.00" a is 3 and b is 13, which leaves "31n", "430000.00" and
      // "4580000.00".
      const size_t a = l.find(' '), b = l.find(' ', a + 1);
      char zona[8];
      const std::string z = l.substr(0, a);
      std::snprintf(zona, sizeof zona, "%s", z.c_str());
      // The files mark the hemisphere with n or s, but here the letter is turned into a latitude
      // band. S is a northern band, so upper-casing alone would put southern points in the north:
      // 31s becomes 31M.
      for (char* c = zona; *c; c++)
        if (*c == 'n') *c = 'N';
        else if (*c == 's') *c = 'M';  // a southern band
      const std::string x = l.substr(a + 1, b - a - 1), y = l.substr(b + 1);
      p.Lee_X_Y(x.c_str(), y.c_str(), zona, error);
      suma += p.x + p.y;
    }
    benchmark::DoNotOptimize(suma);
  }
  st.counters["lines/s"] = benchmark::Counter((double)ls.size() * st.iterations(), benchmark::Counter::kIsRate);
}

void GeoConvert(benchmark::State& st, const std::string& fichero) {
  const std::string orden = "GeoConvert -g < " + fichero + " > /dev/null";
  for (auto _ : st)
    if (std::system(orden.c_str()) != 0) st.SkipWithError("GeoConvert failed (geographiclib-tools)");
  // One process reads the whole file, so an iteration counts as kLineas lines.
  st.counters["lines/s"] = benchmark::Counter((double)kLineas * st.iterations(), benchmark::Counter::kIsRate);
}
void BM_GeoConvert_DMS(benchmark::State& st) { GeoConvert(st, Datos().dms); }
void BM_GeoConvert_UTM(benchmark::State& st) { GeoConvert(st, Datos().utm); }

}  // namespace

BENCHMARK(BM_Lee_GGMMSS)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeoConvert_DMS)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Lee_X_Y_UTM)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeoConvert_UTM)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_MAIN();
