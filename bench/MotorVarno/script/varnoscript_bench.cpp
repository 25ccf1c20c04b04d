// The interpreter on a counting loop of a million rounds, and a page template of 1000
// blocks. Peers: the same loop in tclsh 8.6 and lua 5.4, the same page in python3-jinja2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "MotorVarno/script/varno_script_html.h"

static void BM_VarnoScript_Bucle(benchmark::State& state) {
  for (auto _ : state) {
    TVarnoScript r;
    DString error;
    if (!r.Ejecuta("n = 0; for (i = 0; i < 1000000; i++) { n += i; };", error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_VarnoScript_Bucle)->Unit(benchmark::kMillisecond);

static void BM_VarnoScript_Plantilla(benchmark::State& state) {
  char carpeta[] = "/tmp/varno_bench_XXXXXX";
  if (!mkdtemp(carpeta)) return state.SkipWithError("no temporary folder");
  const std::string t = std::string(carpeta) + "/t.hqvs", p = std::string(carpeta) + "/t.html";
  {
    std::ofstream f(t);
    f << "<@@@[k = 0;]@@@>";
    for (int i = 0; i < 1000; i++) f << "<p>row " << i << ": <@@@[ s = ''; s << k; VarnoScript.Echo(s); k++; ]@@@></p>\n";
  }
  for (auto _ : state) {
    TVarnoScriptHtml r;
    DString error;
    if (!r.Parse(TStringNomFitx(t.c_str()), {}, TStringNomFitx(p.c_str()), error))
      state.SkipWithError(error.c_str());
  }
  unlink(t.c_str());
  unlink(p.c_str());
  rmdir(carpeta);
}
BENCHMARK(BM_VarnoScript_Plantilla)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
