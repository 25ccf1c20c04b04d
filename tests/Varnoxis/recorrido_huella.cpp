// The walker's fingerprint of what the screen shows, apart from the program's headers: Xlib's
// names (Screen, None, Bool) clash with them.
#include <algorithm>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

unsigned long long Huella_Pantalla(int x, int y, int w, int h) {
  static Display* d = XOpenDisplay(nullptr);
  if (!d || w <= 0 || h <= 0) return 0;
  const int ancho = DisplayWidth(d, DefaultScreen(d)), alto = DisplayHeight(d, DefaultScreen(d));
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  w = std::min(w, ancho - x);
  h = std::min(h, alto - y);
  if (w <= 0 || h <= 0) return 0;
  XImage* im = XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
  if (!im) return 0;
  unsigned long long f = 1469598103934665603ull;  // FNV-1a over the rows
  for (int j = 0; j < h; j++) {
    const unsigned char* fila = reinterpret_cast<const unsigned char*>(im->data) + (size_t)j * im->bytes_per_line;
    for (int i = 0; i < w * im->bits_per_pixel / 8; i++) f = (f ^ fila[i]) * 1099511628211ull;
  }
  XDestroyImage(im);
  return f;
}
