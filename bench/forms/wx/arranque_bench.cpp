// Start-up to the first window on the screen: the program beside a bare toolkit frame (this
// bench started again with --marco-vacio). Each run starts the process afresh and waits for the
// X server's MapNotify of a top-level window whose _NET_WM_PID is the child's, then ends it. Settings live in a folder of the bench's own, kept between runs,
// so the first run (the warm-up) writes them and the others start as a user's program does.
// Run under xvfb-run; VARNOXIS_EXE names the program (default: ../bin/varnoxis beside the bench).
#include <benchmark/benchmark.h>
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

// Waits up to 30 s for the child's first top-level window to be mapped.
bool Espera_Ventana(pid_t p) {
  const int fd = ConnectionNumber(pantalla);
  for (int vueltas = 0; vueltas < 3000;) {
    while (XPending(pantalla)) {
      XEvent e;
      XNextEvent(pantalla, &e);
      if (e.type == MapNotify && Pid_Ventana(e.xmap.window) == p) return true;
    }
    fd_set l;
    FD_ZERO(&l);
    FD_SET(fd, &l);
    timeval t{0, 10000};
    if (select(fd + 1, &l, nullptr, nullptr, &t) == 0) vueltas++;
  }
  return false;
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

void Arranca(benchmark::State& st, const std::string& exe, const char* arg) {
  for (auto _ : st) {
    pid_t p = Lanza(exe, arg);
    const bool ok = p > 0 && Espera_Ventana(p);
    st.PauseTiming();
    if (p > 0) Termina(p);
    XSync(pantalla, True);  // the ended child's events are not the next one's
    st.ResumeTiming();
    if (!ok) {
      st.SkipWithError(("no window from " + exe).c_str());
      break;
    }
  }
}

void BM_Arranque_Varnoxis(benchmark::State& st) { Arranca(st, programa, nullptr); }
void BM_Arranque_Marco_Vacio(benchmark::State& st) { Arranca(st, propio, "--marco-vacio"); }
BENCHMARK(BM_Arranque_Varnoxis)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6)->UseRealTime();
BENCHMARK(BM_Arranque_Marco_Vacio)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(6)->UseRealTime();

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
  XSelectInput(pantalla, DefaultRootWindow(pantalla), SubstructureNotifyMask);
  XSync(pantalla, False);
  char plantilla[] = "/tmp/arranque_bench_XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  ajustes = plantilla;
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  const double ours = informe.Tiempo("BM_Arranque_Varnoxis/iterations:1/repeats:6/real_time");
  const double bare = informe.Tiempo("BM_Arranque_Marco_Vacio/iterations:1/repeats:6/real_time");
  if (ours > 0 && bare > 0) std::printf("ratio start-up ours / bare frame = %.2f (%.0f vs %.0f ms)\n", ours / bare, ours, bare);
  std::system(("rm -rf '" + ajustes + "'").c_str());
  benchmark::Shutdown();
  return 0;
}
