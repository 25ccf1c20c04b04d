#pragma once
// The program's main window found on a display by its title, for the tests that start the
// program on an X server of their own. Include after the test headers: Xlib's macros (None,
// Bool, Status) clash with them.
#include <X11/Xlib.h>

#include <cstring>

namespace varno_test {

// The first window below w whose title starts with "Varnoxis" (the title goes on with the mode
// and the files); 0 when none.
inline Window Busca_Ventana_Varnoxis(Display* d, Window w) {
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

}  // namespace varno_test
