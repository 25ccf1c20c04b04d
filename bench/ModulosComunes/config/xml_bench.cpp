// Streaming a large GPX track through the XML reader's callbacks (each point handed over and
// dropped) beside `xmllint --stream` on the same file. The read runs in a child process so
// its peak resident memory is its own; both are reported as counters (MB/s, peak MB).
// VARNO_XML_BENCH_MB sets the file size (default 200).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"

namespace {

const std::string& Gpx() {
  static std::string nombre = [] {
    std::string n = "/tmp/varno_bench_xml_" + std::to_string(getpid()) + ".gpx";
    long mb = std::getenv("VARNO_XML_BENCH_MB") ? std::atol(std::getenv("VARNO_XML_BENCH_MB")) : 200;
    FILE* f = std::fopen(n.c_str(), "wb");
    if (!f) std::abort();
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">"
               "<trk><name>Track &amp; caf\xC3\xA9</name><trkseg>\n", f);
    long escrito = 0;
    for (long i = 0; escrito < mb * 1024 * 1024; i++) {
      escrito += std::fprintf(f,
                              "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                              "<time>2024-05-01T10:%02ld:%02ldZ</time></trkpt>\n",
                              41.0 + i * 1e-6, 2.0 + i * 1e-6, 100.0 + (i % 500), (i / 60) % 60, i % 60);
    }
    std::fputs("</trkseg></trk></gpx>\n", f);
    std::fclose(f);
    // Removed at exit by a copy of the name: the string itself is gone by then.
    static char copia[256];
    std::snprintf(copia, sizeof copia, "%s", n.c_str());
    std::atexit([] { std::remove(copia); });
    return n;
  }();
  return nombre;
}

double MB(const std::string& n) {
  FILE* f = std::fopen(n.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  double r = (double)std::ftell(f) / (1024.0 * 1024.0);
  std::fclose(f);
  return r;
}

// Every element gets a context, so finished children are handed over and deleted at once.
void* NuevoItem(void* usuario, void*, const char*) { return usuario; }
void NuevaProp(void* usuario, void*, TItemXML*, bool& borrar, int64_t, int64_t) {
  borrar = true;
  ++*(long*)usuario;
}
void FinItem(void*, void*) {}

void BM_XmlStreamGpx(benchmark::State& state) {
  const std::string& n = Gpx();
  double mb = MB(n);
  double segs = 0, pico = 0;
  for (auto _ : state) {
    int tubo[2];
    if (pipe(tubo) != 0) std::abort();
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      long nodos = 0;
      TGestorXML g;
      g.usuario = &nodos;
      g.OnNewItem = NuevoItem;
      g.OnNewProp = NuevaProp;
      g.OnEndItem = FinItem;
      TItemXML root;
      DString error;
      bool ok = g.Lee(TStringNomFitx(n.c_str()), root, error);
      struct rusage ru;
      getrusage(RUSAGE_SELF, &ru);
      double r[2] = {ok ? (double)nodos : -1.0, ru.ru_maxrss / 1024.0};
      if (write(tubo[1], r, sizeof r) != (ssize_t)sizeof r) _exit(2);
      _exit(0);
    }
    close(tubo[1]);
    double r[2] = {0, 0};
    if (read(tubo[0], r, sizeof r) != (ssize_t)sizeof r) state.SkipWithError("child failed");
    close(tubo[0]);
    waitpid(pid, nullptr, 0);
    segs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (r[0] < 0) state.SkipWithError("read failed");
    pico = r[1];
  }
  state.counters["MB_s"] = mb * state.iterations() / segs;
  state.counters["peak_MB"] = pico;
}
BENCHMARK(BM_XmlStreamGpx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_XmllintStreamGpx(benchmark::State& state) {
  const std::string& n = Gpx();
  double mb = MB(n), segs = 0;
  std::string cmd = "xmllint --stream --noout '" + n + "'";
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("xmllint failed");
    segs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["MB_s"] = mb * state.iterations() / segs;
}
BENCHMARK(BM_XmllintStreamGpx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
