// Streaming a large GPX track through the XML reader's callbacks (each point handed over and
// dropped) beside libxml2's xmlTextReader and expat on the same files, in the same run, at
// 20, 60 and 200 MB. The peers touch what the reader hands over: every element's name, its
// attributes' names and values and its text. A last row reads the largest file in a child
// process so that its peak resident memory is its own (counter peak_MB).
// VARNO_XML_BENCH_MB scales the sizes (default 200: the largest file).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"

#ifdef VARNO_HAVE_LIBXML2
#include <libxml/xmlreader.h>
#endif
#ifdef VARNO_HAVE_EXPAT
#include <expat.h>
#endif

namespace {

long MaxMB() {
  const char* e = std::getenv("VARNO_XML_BENCH_MB");
  long v = e ? std::atol(e) : 200;
  // atol gives 0 for text that is not a number, so such text, zero and negative values fall back
  // to 200, as an unset variable does.
  return v > 0 ? v : 200;
}

// Shared by Gpx, which adds each file it writes, and Borra, which deletes them from disk at exit.
std::map<long, std::string>& Ficheros() {
  static std::map<long, std::string> m;
  return m;
}

void Borra() {
  for (auto& kv : Ficheros()) std::remove(kv.second.c_str());
}

// The file of about mb megabytes, written once per run.
const std::string& Gpx(long mb) {
  auto& m = Ficheros();
  auto it = m.find(mb);
  if (it != m.end()) return it->second;
  // Registered once, before the first file. Ficheros() has already built the map here, so the map
  // is destroyed after Borra has run and the names are still there at exit.
  if (m.empty()) std::atexit(Borra);
  // The process id keeps two runs at the same time from writing the same file.
  std::string n = "/tmp/varno_bench_xml_" + std::to_string(getpid()) + "_" + std::to_string(mb) + ".gpx";
  FILE* f = std::fopen(n.c_str(), "wb");
  if (!f) std::abort();
  std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">"
             "<trk><name>Track &amp; caf\xC3\xA9</name><trkseg>\n", f);
  long escrito = 0;
  // Only the points count towards the size, so the file ends slightly above mb MiB; with mb 0 it
  // has no points. The minutes and seconds wrap each hour: i = 3725 gives 10:02:05.
  for (long i = 0; escrito < mb * 1024 * 1024; i++) {
    escrito += std::fprintf(f,
                            "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                            "<time>2024-05-01T10:%02ld:%02ldZ</time></trkpt>\n",
                            41.0 + i * 1e-6, 2.0 + i * 1e-6, 100.0 + (i % 500), (i / 60) % 60, i % 60);
  }
  std::fputs("</trkseg></trk></gpx>\n", f);
  std::fclose(f);
  // References to std::map values survive later insertions, so callers can keep this one while
  // other sizes are added.
  return m[mb] = n;
}

int64_t Bytes(const std::string& n) {
  FILE* f = std::fopen(n.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  int64_t r = std::ftell(f);
  std::fclose(f);
  return r;
}

// Every element gets a context, so finished children are handed over and deleted at once.
struct TCuenta {
  // The child of the memory benchmark sends this count to its parent, with -1 in its place when
  // the read failed.
  long nodos = 0;
  size_t bytes = 0;
};
// The counter itself serves as every element's context. NuevaProp and FinItem ignore the context
// they are given, so it only has to exist.
void* NuevoItem(void* usuario, void*, const char*) { return usuario; }
void NuevaProp(void* usuario, void*, TItemXML* item, bool& borrar, int64_t, int64_t) {
  // Asks the reader to delete the item after the call, so the lengths are taken now and no pointer
  // into it is kept.
  borrar = true;
  TCuenta* c = (TCuenta*)usuario;
  c->nodos++;
  c->bytes += (size_t)item->valor.strlen() + (size_t)item->nombre.strlen();
}
void FinItem(void*, void*) {}

// Adds to c without clearing it, so callers pass a fresh counter for each read.
bool LeeNuestro(const std::string& n, TCuenta& c) {
  TGestorXML g;
  g.usuario = &c;
  g.OnNewItem = NuevoItem;
  g.OnNewProp = NuevaProp;
  g.OnEndItem = FinItem;
  TItemXML root;
  DString error;
  return g.Lee(TStringNomFitx(n.c_str()), root, error);
}

// Scales a row's nominal size by the chosen maximum. With a maximum of 50 the rows 20, 60 and 200
// read 5, 15 and 50 MB; the division drops fractions.
long Tamanyo(const benchmark::State& state) { return MaxMB() * state.range(0) / 200; }

void BM_XmlStreamGpx(benchmark::State& state) {
  // Obtained before the loop, so writing the file is not timed; the peers' rows of the same size
  // reuse it.
  const std::string& n = Gpx(Tamanyo(state));
  for (auto _ : state) {
    TCuenta c;
    if (!LeeNuestro(n, c)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(c.bytes);
  }
  state.SetBytesProcessed(Bytes(n) * state.iterations());
}
BENCHMARK(BM_XmlStreamGpx)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VARNO_HAVE_LIBXML2
void BM_XmlTextReaderGpx(benchmark::State& state) {
  const std::string& n = Gpx(Tamanyo(state));
  for (auto _ : state) {
    xmlTextReaderPtr r = xmlReaderForFile(n.c_str(), nullptr, 0);
    if (!r) {
      state.SkipWithError("xmlReaderForFile failed");
      break;
    }
    size_t bytes = 0;
    long nodos = 0;
    int st;
    // The read returns 1 for a node, 0 at the end of the document and a negative value on error,
    // which is why st is tested after the loop.
    while ((st = xmlTextReaderRead(r)) == 1) {
      int tipo = xmlTextReaderNodeType(r);
      if (tipo == XML_READER_TYPE_ELEMENT) {
        nodos++;
        bytes += std::strlen((const char*)xmlTextReaderConstName(r));
        // Starting on the element, this steps through its attributes in turn; the next
        // xmlTextReaderRead goes on from the element.
        while (xmlTextReaderMoveToNextAttribute(r) == 1) {
          nodos++;
          bytes += std::strlen((const char*)xmlTextReaderConstName(r));
          bytes += std::strlen((const char*)xmlTextReaderConstValue(r));
        }
      } else if (tipo == XML_READER_TYPE_TEXT) {
        // The newlines between points arrive as whitespace nodes and are not added here, whereas
        // ExpatTexto counts them.
        bytes += std::strlen((const char*)xmlTextReaderConstValue(r));
      }
    }
    xmlFreeTextReader(r);
    if (st != 0) state.SkipWithError("xmlTextReader failed");
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(nodos);
  }
  state.SetBytesProcessed(Bytes(n) * state.iterations());
}
BENCHMARK(BM_XmlTextReaderGpx)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef VARNO_HAVE_EXPAT
void XMLCALL ExpatInicio(void* u, const XML_Char* nombre, const XML_Char** atr) {
  TCuenta* c = (TCuenta*)u;
  c->nodos++;
  c->bytes += std::strlen(nombre);
  // Names and values alternate up to a null pointer. The first trkpt adds 3 nodes and 30 bytes: 5
  // for its name, 3 + 10 for lat and 3 + 9 for lon.
  for (int i = 0; atr[i]; i += 2) {
    c->nodos++;
    c->bytes += std::strlen(atr[i]) + std::strlen(atr[i + 1]);
  }
}
void XMLCALL ExpatFin(void*, const XML_Char*) {}
// The text has no terminating zero, so the length comes from n. Expat may split one text over
// several calls; the sum is the same.
void XMLCALL ExpatTexto(void* u, const XML_Char*, int n) { ((TCuenta*)u)->bytes += (size_t)n; }

void BM_ExpatGpx(benchmark::State& state) {
  const std::string& n = Gpx(Tamanyo(state));
  std::string buf(1 << 16, '\0');
  for (auto _ : state) {
    FILE* f = std::fopen(n.c_str(), "rb");
    XML_Parser p = XML_ParserCreate(nullptr);
    TCuenta c;
    XML_SetUserData(p, &c);
    XML_SetElementHandler(p, ExpatInicio, ExpatFin);
    XML_SetCharacterDataHandler(p, ExpatTexto);
    bool ok = true;
    for (;;) {
      size_t k = std::fread(&buf[0], 1, buf.size(), f);
      // The empty read at the end of the file is passed on as the final call, so expat can reject
      // a document that stops too early. Hence the test for k == 0 comes after the parse.
      if (XML_Parse(p, buf.data(), (int)k, k == 0) != XML_STATUS_OK) {
        ok = false;
        break;
      }
      if (k == 0) break;
    }
    XML_ParserFree(p);
    std::fclose(f);
    if (!ok) state.SkipWithError("expat failed");
    benchmark::DoNotOptimize(c.bytes);
  }
  state.SetBytesProcessed(Bytes(n) * state.iterations());
}
BENCHMARK(BM_ExpatGpx)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// Peak resident memory of a streaming read of the largest file, in a child process.
void BM_XmlStreamGpxMemoria(benchmark::State& state) {
  // Written before the fork, so the child only reads it.
  const std::string& n = Gpx(MaxMB());
  double pico = 0;
  for (auto _ : state) {
    int tubo[2];
    if (pipe(tubo) != 0) std::abort();
    pid_t pid = fork();
    if (pid == 0) {
      TCuenta c;
      bool ok = LeeNuestro(n, c);
      struct rusage ru;
      getrusage(RUSAGE_SELF, &ru);
      // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB.
      double r[2] = {ok ? (double)c.nodos : -1.0, ru.ru_maxrss / 1024.0};
      if (write(tubo[1], r, sizeof r) != (ssize_t)sizeof r) _exit(2);
      // _exit skips the atexit handlers; a normal exit would run Borra in the child and delete
      // files the parent still uses.
      _exit(0);
    }
    // With the parent's write end closed, the read below returns at once if the child dies without
    // writing, instead of waiting for ever.
    close(tubo[1]);
    double r[2] = {0, 0};
    if (read(tubo[0], r, sizeof r) != (ssize_t)sizeof r) state.SkipWithError("child failed");
    close(tubo[0]);
    // Reaps the child so that it does not stay as a zombie.
    waitpid(pid, nullptr, 0);
    if (r[0] < 0) state.SkipWithError("read failed");
    pico = r[1];
  }
  state.SetBytesProcessed(Bytes(n) * state.iterations());
  state.counters["peak_MB"] = pico;
}
// A single iteration is enough, since the result of interest is the peak and not a mean time.
BENCHMARK(BM_XmlStreamGpxMemoria)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
