// The built program under a window manager (openbox on a virtual display of its own): with
// the default settings it starts maximised and a maximised close leaves the stored window
// rectangle alone; started in the toolkit's size it stores its rectangle when it closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {

// Both maximised states of the window manager's _NET_WM_STATE.
bool Maximizada(Display* d, Window w) {
  Atom tipo;
  int formato;
  unsigned long n = 0, resto = 0;
  unsigned char* datos = nullptr;
  const Atom estado = XInternAtom(d, "_NET_WM_STATE", False);
  if (XGetWindowProperty(d, w, estado, 0, 32, False, XA_ATOM, &tipo, &formato, &n, &resto, &datos) != Success ||
      !datos)
    return false;
  const Atom v = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom h = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  bool mv = false, mh = false;
  for (unsigned long i = 0; i < n; i++) {
    const Atom a = reinterpret_cast<Atom*>(datos)[i];
    mv |= a == v;
    mh |= a == h;
  }
  XFree(datos);
  return mv && mh;
}

struct Pantalla {
  TempDir dir;
  std::string pid_xvfb, pid_wm, nombre;
  Display* d = nullptr;
  bool Inicia() {
    pid_xvfb = Run("Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >'" + dir.file("pantalla") +
                   "' 2>/dev/null & echo $!").output;
    std::string numero;
    for (int i = 0; i < 100 && numero.find('\n') == std::string::npos; i++) {
      usleep(50000);
      numero = ReadFile(dir.file("pantalla"));
    }
    if (numero.find('\n') == std::string::npos) return false;
    nombre = ":" + numero.substr(0, numero.find('\n'));
    d = XOpenDisplay(nombre.c_str());
    if (!d) return false;
    pid_wm = Run("DISPLAY=" + nombre + " openbox >/dev/null 2>&1 & echo $!").output;
    // The manager is up once it names its check window on the root.
    const Atom marca = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 100; i++) {
      Atom tipo;
      int formato;
      unsigned long n = 0, resto = 0;
      unsigned char* datos = nullptr;
      if (XGetWindowProperty(d, DefaultRootWindow(d), marca, 0, 1, False, XA_WINDOW, &tipo, &formato, &n, &resto,
                             &datos) == Success && datos) {
        XFree(datos);
        if (n) return true;
      }
      usleep(50000);
    }
    return false;
  }
  ~Pantalla() {
    if (d) XCloseDisplay(d);
    if (!pid_wm.empty()) Run("kill " + pid_wm.substr(0, pid_wm.find('\n')) + " 2>/dev/null");
    if (!pid_xvfb.empty()) Run("kill " + pid_xvfb.substr(0, pid_xvfb.find('\n')) + " 2>/dev/null");
  }
};

// Runs the program with these settings until its window shows, then closes it as the window
// manager does; answers the settings it left and whether the window was maximised.
struct Corrida {
  bool maximizada = false;
  std::string ini, rc, salida;
};

// espera: how long to watch for the maximised state, in 50 ms steps.
Corrida Corre(Pantalla& p, const std::string& ini, int espera) {
  Corrida c;
  TempDir casa;
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  Run("mkdir -p '" + datos + "'");
  WriteFile(datos + "/gps.ini", ini);
  const std::string env = EntornoPrograma(casa.path()) + "DISPLAY=" + p.nombre + " ";
  Run("(" + env + VARNO_PROGRAM + " >'" + casa.file("out") + "' 2>&1; echo $? >'" + casa.file("rc") +
      "') >/dev/null 2>&1 &");
  Window w = 0;
  for (int i = 0; i < 200 && !w; i++) {
    usleep(100000);
    w = Busca_Ventana_Varnoxis(p.d, DefaultRootWindow(p.d));
  }
  if (!w) {
    c.salida = ReadFile(casa.file("out"));
    return c;
  }
  for (int i = 0; i < espera && !c.maximizada; i++) {
    usleep(50000);
    c.maximizada = Maximizada(p.d, w);
  }
  varno_test::Pide_Cierre(p.d, w);
  for (int i = 0; i < 150 && c.rc.empty(); i++) {
    usleep(100000);
    c.rc = ReadFile(casa.file("rc"));
  }
  c.ini = ReadFile(datos + "/gps.ini");
  c.salida = ReadFile(casa.file("out"));
  return c;
}

}  // namespace

TEST(VentanaGestor, StartsMaximisedAndStoresItsRectangleOnlyWhenNotMaximised) {
  if (varno_test::Run("command -v Xvfb >/dev/null && command -v openbox >/dev/null && echo si").output != "si\n")
    GTEST_SKIP() << "no Xvfb or openbox";
  Pantalla p;
  ASSERT_TRUE(p.Inicia()) << "no window manager";
  // The close asks nothing here.
  const std::string base = "[Vistas]\r\nView_Tree=0\r\n[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n";

  Corrida max = Corre(p, base, 60);
  EXPECT_TRUE(max.maximizada) << max.salida;
  EXPECT_EQ(max.rc, "0\n") << max.salida;
  EXPECT_EQ(max.ini.find("WindowsForcedWidth"), std::string::npos) << max.ini;

  Corrida normal = Corre(p, base + "WindowsMaximizeMode=0\r\n", 6);
  EXPECT_FALSE(normal.maximizada);
  EXPECT_EQ(normal.rc, "0\n") << normal.salida;
  for (const char* clave : {"WindowsForcedWidth=", "WindowsForcedHeight=", "WindowsForcedPosX=", "WindowsForcedPosY="})
    EXPECT_NE(normal.ini.find(clave), std::string::npos) << clave << "\n" << normal.ini;
  // The mode is never written back by the window.
  EXPECT_NE(normal.ini.find("WindowsMaximizeMode=0"), std::string::npos);
}
