#pragma once
// The program's main window found on a display by its title, for the tests that start the
// program on an X server of their own. Include after the test headers (support/TestSupport.h
// among them): Xlib's macros (None, Bool, Status) clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>

namespace varno_test {

// A window the program closes between being listed and being asked for its name or children
// gives BadWindow, which by default ends the test process: such a window is just skipped.
inline int Ignora_Error_X(Display*, XErrorEvent*) { return 0; }
inline void Tolera_Ventanas_Que_Se_Van() { XSetErrorHandler(Ignora_Error_X); }

// The first window below w whose title starts with "Varnoxis" (the title goes on with the mode
// and the files); 0 when none.
inline Window Busca_Ventana_Varnoxis(Display* d, Window w) {
  Tolera_Ventanas_Que_Se_Van();
  char* nombre = nullptr;
  if (XFetchName(d, w, &nombre) && nombre) {
    const bool es = std::strncmp(nombre, "Varnoxis", 8) == 0;
    XFree(nombre);
    if (es) return w;
  }
  Window raiz, padre, *hijos = nullptr;
  unsigned n = 0;
  Window r = 0;
  if (XQueryTree(d, w, &raiz, &padre, &hijos, &n)) {
    for (unsigned i = 0; i < n && !r; i++) r = Busca_Ventana_Varnoxis(d, hijos[i]);
    if (hijos) XFree(hijos);
  }
  return r;
}

// Asks the window to close as a window manager does: WM_DELETE_WINDOW.
inline void Pide_Cierre(Display* d, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &ev);
  XFlush(d);
}

// The program's window once it shows on d; 0 when it did not.
inline Window Espera_Ventana(Display* d) {
  Window w = 0;
  Espera_Hasta([&] { return (w = Busca_Ventana_Varnoxis(d, DefaultRootWindow(d))) != 0; }, 120, 50);
  return w;
}

// The exit status a start line "(... ; echo $? >fichero) &" leaves, once the program has
// ended; empty when it did not.
inline std::string Espera_Estado(const std::string& fichero) {
  std::string rc;
  Espera_Hasta([&] {
    rc = ReadFile(fichero);
    return !rc.empty() && rc.back() == '\n';
  });
  return rc;
}

// Whether a window manager runs on d: it names its check window on the root once it is up.
inline bool Espera_Gestor(Display* d) {
  const Atom marca = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  return Espera_Hasta([&] {
    Atom tipo;
    int formato;
    unsigned long n = 0, resto = 0;
    unsigned char* datos = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), marca, 0, 1, False, XA_WINDOW, &tipo, &formato, &n, &resto,
                           &datos) != Success || !datos)
      return false;
    XFree(datos);
    return n > 0;
  }, 120, 50);
}

// A virtual screen of the test's own, so that no other test's window takes its input; the
// server is stopped at destruction. nombre is its display (":N"), empty when it did not start.
// fichero receives the display number as the server announces it.
struct PantallaPropia {
  explicit PantallaPropia(const std::string& fichero) {
    const std::string salida = Run("Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >'" + fichero +
                                   "' 2>/dev/null & echo $!").output;
    pid = salida.substr(0, salida.find('\n'));
    std::string numero;
    Espera_Hasta([&] { return (numero = ReadFile(fichero)).find('\n') != std::string::npos; }, 120, 20);
    if (numero.find('\n') != std::string::npos) nombre = ":" + numero.substr(0, numero.find('\n'));
  }
  ~PantallaPropia() { Run("kill " + pid + " 2>/dev/null"); }
  PantallaPropia(const PantallaPropia&) = delete;
  PantallaPropia& operator=(const PantallaPropia&) = delete;
  std::string pid, nombre;
};

}  // namespace varno_test
