#pragma once
// A real OpenGL context for the tests: a small double-buffered GLX window on the display the
// suite runs on (xvfb-run, 24 bits, Mesa's software renderer). Frames are read back from the
// back buffer before any swap. Without a display or a GLX visual the tests are skipped.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include <gtest/gtest.h>

#include "support/DriverGL.h"

#include <dlfcn.h>
#include <unistd.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <vector>

namespace varno_test {

class ContextoGL {
 public:
  ContextoGL(int w, int h) : ancho(w), alto(h) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return;
    // Xvfb resets itself when its last client leaves and refuses connections while it does:
    // a context made right after another one was closed waits for it.
    for (int intento = 0; !dpy && intento < 40; intento++) {
      dpy = XOpenDisplay(nullptr);
      if (!dpy) usleep(25000);
    }
    if (!dpy) return;
    int attrs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1,
                   GLX_BLUE_SIZE, 1, None};
    int error_base, event_base;
    if (!glXQueryExtension(dpy, &error_base, &event_base)) return;
    XVisualInfo* vi = glXChooseVisual(dpy, DefaultScreen(dpy), attrs);
    if (!vi) return;
    Window raiz = RootWindow(dpy, vi->screen);
    XSetWindowAttributes swa{};
    swa.colormap = cmap = XCreateColormap(dpy, raiz, vi->visual, AllocNone);
    swa.border_pixel = 0;
    win = XCreateWindow(dpy, raiz, 0, 0, w, h, 0, vi->depth, InputOutput, vi->visual, CWColormap | CWBorderPixel,
                        &swa);
    ctx = glXCreateContext(dpy, vi, nullptr, True);
    XFree(vi);
    if (!ctx) return;
    XMapWindow(dpy, win);
    XSync(dpy, False);
    ok = glXMakeCurrent(dpy, win, ctx);
    // Buffers and textures of an earlier context mean nothing in this one.
    IDCOpenGL::Incrementa_idgl();
    FijaDriverGL();
    if (ok) glViewport(0, 0, w, h);
  }
  ~ContextoGL() {
    if (!dpy) return;
    if (ctx) {
      glXMakeCurrent(dpy, None, nullptr);
      glXDestroyContext(dpy, ctx);
    }
    if (win) XDestroyWindow(dpy, win);
    if (cmap) XFreeColormap(dpy, cmap);
    XCloseDisplay(dpy);
  }
  ContextoGL(const ContextoGL&) = delete;
  ContextoGL& operator=(const ContextoGL&) = delete;

  bool Ok() const { return ok; }
  int Ancho() const { return ancho; }
  int Alto() const { return alto; }
  void Swap() { glXSwapBuffers(dpy, win); }
  void* Ventana() const { return (void*)(uintptr_t)win; }

  // The back buffer as 0x00RRGGBB words, rows from the top.
  std::vector<uint32_t> Lee() const {
    std::vector<uint8_t> rgba((size_t)ancho * alto * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, ancho, alto, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> out((size_t)ancho * alto);
    for (int y = 0; y < alto; y++)
      for (int x = 0; x < ancho; x++) {
        const uint8_t* p = &rgba[((size_t)(alto - 1 - y) * ancho + x) * 4];
        out[(size_t)y * ancho + x] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
      }
    return out;
  }

 private:
  int ancho, alto;
  Display* dpy = nullptr;
  Window win = 0;
  Colormap cmap = 0;
  GLXContext ctx = nullptr;
  bool ok = false;
};

}  // namespace varno_test

#define VARNO_REQUIRE_GL(c)                                                              \
  do {                                                                                   \
    if (!(c).Ok()) GTEST_SKIP() << "no OpenGL display (GLX) for this test";              \
  } while (0)
