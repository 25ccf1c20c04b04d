// The interpreter on a counting loop, beside the same loop in tclsh 8.6 and lua 5.4 (each
// peer times its own loop and prints the seconds, so its start-up is left out as ours is);
// one long expression at growing lengths, to show linear growth; and a page template of 1000
// blocks. Pinned and interleaved:
//   taskset -c 2 build/bench/bench_varnoscript --benchmark_repetitions=7
//     --benchmark_enable_random_interleaving=true --benchmark_filter=Bucle
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MotorVarno/script/varno_script_html.h"

namespace {

const int kVueltas = 3000000;
const std::string kN = std::to_string(kVueltas);

// Runs a peer on a script file and reads the seconds it prints; negative when it cannot.
double Segundos_Peer(const std::string& programa, const std::string& extension, const std::string& texto) {
  char nombre[] = "/tmp/varno_bench_peer_XXXXXX";
  const int fd = mkstemp(nombre);
  if (fd < 0) return -1;
  close(fd);
  const std::string fichero = std::string(nombre) + extension;
  {
    std::ofstream f(fichero);
    f << texto;
  }
  double s = -1;
  if (FILE* p = popen((programa + " " + fichero + " 2>/dev/null").c_str(), "r")) {
    if (std::fscanf(p, "%lf", &s) != 1) s = -1;
    if (pclose(p) != 0) s = -1;
  }
  unlink(fichero.c_str());
  unlink(nombre);
  return s;
}

void Peer(benchmark::State& state, const char* programa, const char* extension, const std::string& texto,
          int64_t elementos = kVueltas) {
  if (std::system((std::string("command -v ") + programa + " >/dev/null").c_str()) != 0)
    return state.SkipWithError("peer not installed");
  for (auto _ : state) {
    const double s = Segundos_Peer(programa, extension, texto);
    if (s < 0) return state.SkipWithError("the peer failed");
    state.SetIterationTime(s);
  }
  state.SetItemsProcessed(state.iterations() * elementos);
}

// The terms of the long statement: "0 + 1 * 1 - -1 ...".
std::string Terminos(int64_t n) {
  std::string s = "0";
  for (int64_t i = 0; i < n; i++) s += i % 3 == 0 ? " + 1" : i % 3 == 1 ? " * 1" : " - -1";
  return s;
}

}  // namespace

static void BM_Bucle_VarnoScript(benchmark::State& state) {
  const std::string script = "n = 0; for (i = 0; i < " + kN + "; i++) { n += i; };";
  for (auto _ : state) {
    TVarnoScript r;
    DString error;
    if (!r.Ejecuta(script, error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kVueltas);
}
BENCHMARK(BM_Bucle_VarnoScript)->Unit(benchmark::kMillisecond);

// Variables inside a procedure, which Tcl compiles to bytecode (its fastest form).
static void BM_Bucle_Tclsh_Proc(benchmark::State& state) {
  Peer(state, "tclsh", ".tcl",
       "proc p {} { set n 0\n for {set i 0} {$i < " + kN + "} {incr i} { incr n $i }\n return $n }\n"
       "set t [clock microseconds]\np\nputs [expr {([clock microseconds] - $t) / 1e6}]\n");
}
BENCHMARK(BM_Bucle_Tclsh_Proc)->UseManualTime()->Unit(benchmark::kMillisecond);

// Global variables as ours are: the same loop, the same names.
static void BM_Bucle_Lua_Globales(benchmark::State& state) {
  Peer(state, "lua5.4", ".lua",
       "local t = os.clock()\nn = 0\ni = 0\nwhile i < " + kN + " do n = n + i; i = i + 1 end\n"
       "print(os.clock() - t)\n");
}
BENCHMARK(BM_Bucle_Lua_Globales)->UseManualTime()->Unit(benchmark::kMillisecond);

// Lua's own counting loop: a local counter, the sum global.
static void BM_Bucle_Lua_For(benchmark::State& state) {
  Peer(state, "lua5.4", ".lua",
       "local t = os.clock()\nn = 0\nfor i = 0, " + std::to_string(kVueltas - 1) + " do n = n + i end\n"
       "print(os.clock() - t)\n");
}
BENCHMARK(BM_Bucle_Lua_For)->UseManualTime()->Unit(benchmark::kMillisecond);

// One statement of n terms: "x = 0 + 1 * 1 - -1 ...".
static std::string Expresion(int64_t n) { return "x = " + Terminos(n) + ";"; }

// One expression of n terms: the time per term stays flat when growth is linear.
static void BM_Expresion_Larga(benchmark::State& state) {
  const std::string s = Expresion(state.range(0));
  for (auto _ : state) {
    TVarnoScript r;
    DString error;
    if (!r.Ejecuta(s, error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Expresion_Larga)->Arg(6250)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// The same statement in the peers, read, compiled and run inside the timing: Tcl compiles a
// command when it comes to it, Lua's load compiles the text it is given.
static void BM_Expresion_Larga_Tclsh(benchmark::State& state) {
  Peer(state, "tclsh", ".tcl",
       "set t [clock microseconds]\nset x [expr {" + Terminos(state.range(0)) +
           "}]\nputs [expr {([clock microseconds] - $t) / 1e6}]\n",
       state.range(0));
}
BENCHMARK(BM_Expresion_Larga_Tclsh)
    ->Arg(25000)
    ->Arg(100000)
    ->Arg(400000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_Expresion_Larga_Lua(benchmark::State& state) {
  Peer(state, "lua5.4", ".lua",
       "local s = [[x = " + Terminos(state.range(0)) +
           "]]\nlocal t = os.clock()\nassert(load(s))()\nprint(os.clock() - t)\n",
       state.range(0));
}
BENCHMARK(BM_Expresion_Larga_Lua)->Arg(25000)->Arg(100000)->Arg(400000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same expression read into its token tree alone, to tell the parse from the run.
static void BM_Expresion_Larga_Lectura(benchmark::State& state) {
  const std::string s = Expresion(state.range(0));
  for (auto _ : state) {
    TTokenCS raiz;
    TVarnoScriptGrammarParser().TokenString(s, raiz);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Expresion_Larga_Lectura)->Arg(6250)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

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
