// A script opened from the command line on the built program, on a virtual display: while an
// endless loop runs, its progress window shows with Cancel and the window keeps answering;
// Cancel stops it, and the main window's close request stops it and ends the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {

struct Ventana {
  Window w;
  std::string titulo;
  long area;
};

// Every window on view below w whose title starts with the program's name.
void Ventanas_Del_Programa(Display* d, Window w, std::vector<Ventana>& r) {
  Tolera_Ventanas_Que_Se_Van();
  char* nombre = nullptr;
  if (XFetchName(d, w, &nombre) && nombre) {
    XWindowAttributes a;
    if (std::strncmp(nombre, "Varnoxis", 8) == 0 && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
      r.push_back({w, nombre, (long)a.width * a.height});
    XFree(nombre);
  }
  Window raiz, padre, *hijos = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &raiz, &padre, &hijos, &n)) {
    for (unsigned i = 0; i < n; i++) Ventanas_Del_Programa(d, hijos[i], r);
    if (hijos) XFree(hijos);
  }
}

// The main window (the largest: progress windows and message boxes carry the same title), or
// the first other window of the program.
Window Busca(Display* d, bool principal) {
  std::vector<Ventana> v;
  Ventanas_Del_Programa(d, DefaultRootWindow(d), v);
  if (v.empty()) return 0;
  size_t mayor = 0;
  for (size_t i = 1; i < v.size(); i++)
    if (v[i].area > v[mayor].area) mayor = i;
  if (principal) return v[mayor].w;
  for (size_t i = 0; i < v.size(); i++)
    if (i != mayor) return v[i].w;
  return 0;
}

// Whether the window's toolkit answers a window manager's ping within a few seconds: it does
// only while its event loop runs.
bool Responde(Display* d, Window w) {
  const Window raiz = DefaultRootWindow(d);
  const Atom protocolos = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
  XSelectInput(d, raiz, SubstructureNotifyMask);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = protocolos;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)ping;
  ev.xclient.data.l[1] = 4242;
  ev.xclient.data.l[2] = (long)w;
  XSendEvent(d, w, False, NoEventMask, &ev);
  XFlush(d);
  bool respuesta = false;
  Espera_Hasta(
      [&] {
        while (XPending(d)) {
          XEvent r;
          XNextEvent(d, &r);
          if (r.type == ClientMessage && r.xclient.message_type == protocolos && (Atom)r.xclient.data.l[0] == ping &&
              r.xclient.data.l[1] == 4242)
            respuesta = true;
        }
        return respuesta;
      },
      10, 20);
  XSelectInput(d, raiz, NoEventMask);
  return respuesta;
}

class VentanaScript : public ::testing::Test {
 protected:
  void SetUp() override {
    if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
    servidor = std::make_unique<PantallaPropia>(casa.file("pantalla"));
    ASSERT_FALSE(servidor->nombre.empty()) << "Xvfb did not start";
    d = XOpenDisplay(servidor->nombre.c_str());
    ASSERT_NE(d, nullptr);
    WriteFile(casa.file("endless.qvs"), "i = 0;\ndo { i = i + 1; } while (1);\n");
    const std::string datos = casa.path() + "/.local/share/Varnoxis";
    ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
    WriteFile(datos + "/gps.ini", "[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n");
  }
  void TearDown() override {
    if (d) XCloseDisplay(d);
  }
  void Arranca(const std::string& ficheros) {
    const std::string env = EntornoPrograma(casa.path()) + "DISPLAY=" + servidor->nombre + " ";
    varno_test::Run("(" + env + VARNO_PROGRAM + " " + ficheros + " >'" + casa.file("out") + "' 2>&1; echo $? >'" +
        casa.file("rc") + "') >/dev/null 2>&1 &");
  }
  // The program's window and the progress window of the running script: on a loaded machine a
  // window of the start-up can show for a moment beside the main one, so the pair must hold for
  // a second.
  bool Espera_Progreso(Window& principal, Window& progreso) {
    Window p = 0, q = 0;
    auto desde = std::chrono::steady_clock::now();
    return Espera_Hasta(
        [&] {
          principal = Busca(d, true), progreso = Busca(d, false);
          const auto ahora = std::chrono::steady_clock::now();
          if (!principal || !progreso || principal != p || progreso != q) {
            p = principal, q = progreso, desde = ahora;
            return false;
          }
          return ahora - desde >= std::chrono::seconds(1);
        },
        120, 50);
  }

  TempDir casa;
  std::unique_ptr<PantallaPropia> servidor;
  Display* d = nullptr;
};

}  // namespace

TEST_F(VentanaScript, CancelStopsAnEndlessScriptAndTheWindowGoesOn) {
  Arranca("'" + casa.file("endless.qvs") + "'");
  Window principal = 0, progreso = 0;
  ASSERT_TRUE(Espera_Progreso(principal, progreso)) << ReadFile(casa.file("out"));
  // Still running a second later: the progress window stays, the program goes on, and the
  // main window answers meanwhile.
  usleep(1000000);
  EXPECT_EQ(Busca(d, false), progreso);
  EXPECT_EQ(ReadFile(casa.file("rc")), "");
  EXPECT_TRUE(Responde(d, principal));
  // The progress window's close box is its Cancel: the window goes, with no box after it, and
  // the program stays until it is closed.
  Pide_Cierre(d, progreso);
  ASSERT_TRUE(Espera_Hasta([&] { return Busca(d, false) == 0; }, 60, 50));
  usleep(500000);
  EXPECT_EQ(Busca(d, false), 0u);
  EXPECT_EQ(ReadFile(casa.file("rc")), "");
  Pide_Cierre(d, principal);
  EXPECT_EQ(Espera_Estado(casa.file("rc")), "0\n") << ReadFile(casa.file("out"));
}

TEST_F(VentanaScript, TheMainWindowsCloseRequestStopsARunningScriptAndEndsTheProgram) {
  Arranca("'" + casa.file("endless.qvs") + "'");
  Window principal = 0, progreso = 0;
  ASSERT_TRUE(Espera_Progreso(principal, progreso)) << ReadFile(casa.file("out"));
  Pide_Cierre(d, principal);
  EXPECT_EQ(Espera_Estado(casa.file("rc")), "0\n") << ReadFile(casa.file("out"));
}
