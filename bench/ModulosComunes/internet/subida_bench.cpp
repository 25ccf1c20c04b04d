// Uploading a 50 MB file as a multipart form through TInternetQRB::Sube_Fichero_HTTP beside
// `curl -F nom_fitxer=@file` to the same loopback server: a small sink on 127.0.0.1 that reads
// each request whole (answering "100 Continue" when asked) and replies 200. Wall time per
// upload; the ratio printed at the end is curl's time over ours (above 1, ours is faster).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <spawn.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/Internet_QRB.h"

// Uploads one generated file over and over to an HTTP sink running in a thread of this same
// process, first through the library and then through a spawned curl. Sink() and Fichero() create
// the server and the file on first use, ahead of the timed loops, and both rows share them. The
// sink handles one connection at a time. Reportero keeps a time for each row while it prints, and
// main takes the ratio from there.
extern char** environ;

namespace {

// Must be a whole number of 1 MiB blocks, because Fichero() writes 50 blocks of that size and the
// throughput is computed from this constant.
const size_t kTamanyo = 50u << 20;

// One connection: headers, then Content-Length bytes of body, discarded.
void Atiende(int c) {
  std::string cabecera;
  char buf[1 << 16];
  size_t fin = std::string::npos;
  while (fin == std::string::npos) {
    ssize_t n = recv(c, buf, sizeof buf, 0);
    if (n <= 0) return;
    cabecera.append(buf, (size_t)n);
    fin = cabecera.find("\r\n\r\n");
  }
  size_t largo = 0;
  bool continua = false;
  size_t p = 0;
  // Each CR LF before the blank line is followed by a header, so the request line is skipped.
  // Without a Content-Length largo stays 0 and the reply goes out at once.
  while ((p = cabecera.find("\r\n", p)) != std::string::npos && p < fin) {
    p += 2;
    if (strncasecmp(cabecera.c_str() + p, "Content-Length:", 15) == 0) largo = std::strtoull(cabecera.c_str() + p + 15, nullptr, 10);
    if (strncasecmp(cabecera.c_str() + p, "Expect: 100-continue", 20) == 0) continua = true;
  }
  // A client that sent Expect may hold the body back until this interim reply arrives, which would
  // add its waiting time to the upload.
  if (continua) send(c, "HTTP/1.1 100 Continue\r\n\r\n", 25, MSG_NOSIGNAL);
  // The last recv of the headers may already have brought part of the body: with 1000 bytes
  // received and fin at 296, 700 of them are body.
  size_t recibido = cabecera.size() - (fin + 4);
  while (recibido < largo) {
    ssize_t n = recv(c, buf, sizeof buf, 0);
    if (n <= 0) return;
    recibido += (size_t)n;
  }
  const char r[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
  send(c, r, sizeof r - 1, MSG_NOSIGNAL);
}

struct Servidor {
  int s = -1;
  int puerto = 0;
  std::thread hilo;
  Servidor() {
    s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one and getsockname reads it back.
    // Listening starts before the thread does, so early connections simply queue.
    if (bind(s, (sockaddr*)&a, sizeof a) != 0 || listen(s, 8) != 0) std::abort();
    socklen_t l = sizeof a;
    getsockname(s, (sockaddr*)&a, &l);
    puerto = ntohs(a.sin_port);
    hilo = std::thread([this] {
      for (;;) {
        int c = accept(s, nullptr, nullptr);
        if (c < 0) return;
        Atiende(c);
        close(c);
      }
    });
    // Destroying a std::thread that is still joinable ends the program, and this loop only returns
    // when accept fails. The thread uses this, so the object must stay in place, as the static in
    // Sink() does.
    hilo.detach();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto) + "/sharetrack/track_uploader.php"; }
};

Servidor& Sink() {
  static Servidor s;
  return s;
}

const std::string& Fichero() {
  static std::string f = [] {
    std::string n = "/tmp/varno_bench_subida_" + std::to_string(getpid()) + ".gpx";
    FILE* fp = std::fopen(n.c_str(), "wb");
    if (!fp) std::abort();
    std::vector<char> bloque(1 << 20);
    uint32_t x = 12345;
    for (size_t i = 0; i < kTamanyo / bloque.size(); i++) {
      for (char& c : bloque) c = (char)((x = x * 1103515245u + 12345u) >> 24);
      std::fwrite(bloque.data(), 1, bloque.size(), fp);
    }
    std::fclose(fp);
    std::atexit([] { std::remove(Fichero().c_str()); });
    return n;
  }();
  return f;
}

void BM_Sube_Fichero_HTTP(benchmark::State& state) {
  const std::string url = Sink().url();
  TStringNomFitx f(Fichero().c_str());
  for (auto _ : state) {
    TInternetQRB http;
    DString campos("a=1&b=2"), nombre("nom_fitxer"), respuesta, error;
    if (!http.Sube_Fichero_HTTP(url.c_str(), f, campos, nombre, respuesta, error, nullptr)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTamanyo);
}

void BM_curl_F(benchmark::State& state) {
  const std::string url = Sink().url();
  const std::string campo = "nom_fitxer=@" + Fichero();
  for (auto _ : state) {
    std::vector<std::string> args = {"curl", "-s", "-o", "/dev/null", "-F", "a=1", "-F", "b=2", "-F", campo, url};
    // argv points into the strings of args, which must stay unchanged until the spawn; the list
    // ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("curl cannot be started");
      break;
    }
    int estado = 0;
    // Waiting here puts curl's start, upload and exit inside the measured time.
    waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      state.SkipWithError("curl failed");
      break;
    }
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTamanyo);
}

BENCHMARK(BM_Sube_Fichero_HTTP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_curl_F)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The console rows, and the mean wall time per upload of each row for the ratio.
class Reportero : public benchmark::ConsoleReporter {
 public:
  // Times are in the row's own unit, milliseconds for both rows; main prints them as such.
  std::map<std::string, double> ms;
  std::set<std::string> medianas;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the row.
    for (const Run& r : runs) {
      // A failed run leaves no entry, so main prints no ratio unless both rows have a time.
      if (r.error_occurred) continue;
      const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      // A plain run is stored only while no median has been seen for that name; a median replaces
      // it and is not overwritten by later plain runs.
      if (mediana || (r.run_type == Run::RT_Iteration && !medianas.count(r.run_name.function_name)))
        ms[r.run_name.function_name] = r.GetAdjustedRealTime();
      if (mediana) medianas.insert(r.run_name.function_name);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reportero rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  auto ours = rep.ms.find("BM_Sube_Fichero_HTTP");
  auto curl = rep.ms.find("BM_curl_F");
  if (ours != rep.ms.end() && curl != rep.ms.end())
    std::printf("Sube_Fichero_HTTP %.1f ms, curl -F %.1f ms per 50 MB upload; ratio (curl / ours) %.2f\n",
                ours->second, curl->second, curl->second / ours->second);
  benchmark::Shutdown();
  return 0;
}
