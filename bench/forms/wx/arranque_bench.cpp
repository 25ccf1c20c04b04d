// Start-up to the first window on the screen: the program beside a bare toolkit frame (this
// bench started again with --marco-vacio). Each run starts the process afresh and waits for the
// X server's MapNotify of a top-level window whose _NET_WM_PID is the child's, then ends it.
// The settled rows time the window until its last drawing: the X server's damage reports of
// the window, the last one before 1 s without any (that quiet second is not counted).
// Settings live in a folder of the bench's own, kept between runs, so the first run (the
// warm-up) writes them and the others start as a user's program does.
// Run under xvfb-run; VARNOXIS_EXE names the program (default: ../bin/varnoxis beside the bench).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/forms/wx/bench_wx.h"

namespace {

class AppVacia : public wxApp {
 public:
  bool OnInit() override {
    auto* f = new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(1000, 700));
    f->Show();
    return true;
  }
};

std::string programa;
std::string propio;
std::string ajustes;

pid_t Lanza(const std::string& exe, const char* arg) {
  pid_t p = fork();
  if (p == 0) {
    setenv("XDG_CONFIG_HOME", ajustes.c_str(), 1);
    setenv("XDG_DATA_HOME", ajustes.c_str(), 1);
    int nulo = open("/dev/null", 1);
    if (nulo >= 0) {
      dup2(nulo, 1);
      dup2(nulo, 2);
    }
    execl(exe.c_str(), exe.c_str(), arg, (char*)nullptr);
    _exit(127);
  }
  return p;
}

Display* pantalla = nullptr;
Atom atom_pid = None;

long Pid_Ventana(Window w) {
  Atom tipo;
  int formato;
  unsigned long n, resto;
  unsigned char* datos = nullptr;
  long pid = -1;
  if (XGetWindowProperty(pantalla, w, atom_pid, 0, 1, False, XA_CARDINAL, &tipo, &formato, &n, &resto, &datos) ==
          Success &&
      datos && n == 1 && formato == 32)
    pid = *reinterpret_cast<long*>(datos);
  if (datos) XFree(datos);
  return pid;
}

// The DAMAGE extension through the client library the X server's own packages install (no
// development package for it here): its two calls, by their published signatures.
using FnDamageQuery = Bool (*)(Display*, int*, int*);
using FnDamageCreate = XID (*)(Display*, Drawable, int);
FnDamageCreate damage_create = nullptr;
int damage_evento = -1;  // the extension's DamageNotify event type
const int kDamageRawRectangles = 0;

bool Carga_Damage() {
  void* lib = dlopen("libXdamage.so.1", RTLD_NOW);
  if (!lib) return false;
  auto query = reinterpret_cast<FnDamageQuery>(dlsym(lib, "XDamageQueryExtension"));
  damage_create = reinterpret_cast<FnDamageCreate>(dlsym(lib, "XDamageCreate"));
  int error = 0;
  if (!query || !damage_create || !query(pantalla, &damage_evento, &error)) return false;
  return true;
}

using Reloj = std::chrono::steady_clock;

// Waits up to 30 s for the child's first top-level window to be mapped. With asentada, then
// watches its drawing until a second goes by without any and sets hasta to the last drawing.
// Empty when that came; else what did not.
std::string Espera_Ventana(pid_t p, bool asentada, Reloj::time_point& hasta) {
  const int fd = ConnectionNumber(pantalla);
  Window w = 0;
  const auto quieto = std::chrono::seconds(1);
  const auto limite = Reloj::now() + std::chrono::seconds(30);
  while (Reloj::now() < limite) {
    while (XPending(pantalla)) {
      XEvent e;
      XNextEvent(pantalla, &e);
      if (!w && e.type == MapNotify && Pid_Ventana(e.xmap.window) == p) {
        hasta = Reloj::now();
        if (!asentada) return "";
        w = e.xmap.window;
        damage_create(pantalla, w, kDamageRawRectangles);
      } else if (w && e.type == damage_evento && e.xany.window == w) {
        hasta = Reloj::now();
      }
    }
    if (w && Reloj::now() - hasta >= quieto) return "";
    fd_set l;
    FD_ZERO(&l);
    FD_SET(fd, &l);
    timeval t{0, 10000};
    select(fd + 1, &l, nullptr, nullptr, &t);
  }
  return w ? "window still drawing after 30 s" : "no window within 30 s";
}

void Termina(pid_t p) {
  kill(p, SIGTERM);
  for (int i = 0; i < 200; i++) {
    if (waitpid(p, nullptr, WNOHANG) == p) return;
    usleep(10000);
  }
  kill(p, SIGKILL);
  waitpid(p, nullptr, 0);
}

// Each iteration's time is the start to the window mapped, or with asentada to its last drawing.
void Arranca(benchmark::State& st, const std::string& exe, const char* arg, bool asentada) {
  if (asentada && !damage_create) {
    st.SkipWithError("no DAMAGE extension on this display");
    return;
  }
  for (auto _ : st) {
    const auto t0 = Reloj::now();
    auto hasta = t0;
    pid_t p = Lanza(exe, arg);
    const std::string falta = p > 0 ? Espera_Ventana(p, asentada, hasta) : "it did not start";
    if (p > 0) Termina(p);
    XSync(pantalla, True);  // the ended child's events are not the next one's
    if (!falta.empty()) {
      st.SkipWithError((exe + ": " + falta).c_str());
      break;
    }
    st.SetIterationTime(std::chrono::duration<double>(hasta - t0).count());
  }
}

void BM_Arranque_Varnoxis(benchmark::State& st) { Arranca(st, programa, nullptr, false); }
void BM_Arranque_Marco_Vacio(benchmark::State& st) { Arranca(st, propio, "--marco-vacio", false); }
void BM_Asentada_Varnoxis(benchmark::State& st) { Arranca(st, programa, nullptr, true); }
void BM_Asentada_Marco_Vacio(benchmark::State& st) { Arranca(st, propio, "--marco-vacio", true); }
BENCHMARK(BM_Arranque_Varnoxis)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6)->UseManualTime();
BENCHMARK(BM_Arranque_Marco_Vacio)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6)->UseManualTime();
BENCHMARK(BM_Asentada_Varnoxis)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6)->UseManualTime();
BENCHMARK(BM_Asentada_Marco_Vacio)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--marco-vacio") == 0) {
    wxApp::SetInstance(new AppVacia);
    int n = 1;
    return wxEntry(n, argv);
  }
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return 1;
  buf[n] = 0;
  propio = buf;
  const char* exe = std::getenv("VARNOXIS_EXE");
  programa = exe && *exe ? exe : propio.substr(0, propio.rfind('/')) + "/../bin/varnoxis";
  if (access(programa.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no program at %s: set VARNOXIS_EXE\n", programa.c_str());
    return 1;
  }
  pantalla = XOpenDisplay(nullptr);
  if (!pantalla) {
    std::fprintf(stderr, "needs a display: run under xvfb-run\n");
    return 1;
  }
  atom_pid = XInternAtom(pantalla, "_NET_WM_PID", False);
  if (!Carga_Damage()) std::fprintf(stderr, "no DAMAGE extension: the settled rows are skipped\n");
  XSelectInput(pantalla, DefaultRootWindow(pantalla), SubstructureNotifyMask);
  XSync(pantalla, False);
  char plantilla[] = "/tmp/arranque_bench_XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  ajustes = plantilla;
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  const char* filas[][3] = {{"mapped", "BM_Arranque_Varnoxis", "BM_Arranque_Marco_Vacio"},
                            {"settled", "BM_Asentada_Varnoxis", "BM_Asentada_Marco_Vacio"}};
  for (const auto& f : filas) {
    const double ours = informe.Tiempo(std::string(f[1]) + "/iterations:1/repeats:6/manual_time");
    const double bare = informe.Tiempo(std::string(f[2]) + "/iterations:1/repeats:6/manual_time");
    if (ours > 0 && bare > 0)
      std::printf("ratio start-up to the window %s, ours / bare frame = %.2f (%.0f vs %.0f ms)\n", f[0], ours / bare,
                  ours, bare);
  }
  std::system(("rm -rf '" + ajustes + "'").c_str());
  benchmark::Shutdown();
  return 0;
}
