#pragma once
// A double-buffered GLX window with a current context, for the benchmarks that draw with
// OpenGL (under xvfb-run: Mesa's software renderer). ok stays false without a display or a
// GLX visual.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include <unistd.h>

#include <cstdio>

namespace varno_bench {

struct VentanaGLX {
  Display* dpy = nullptr;
  Window win = 0;
  GLXContext ctx = nullptr;
  bool ok = false;

  VentanaGLX(int ancho, int alto) {
    // The virtual server of the run may still be starting.
    for (int intento = 0; intento < 20 && !dpy; intento++) {
      dpy = XOpenDisplay(nullptr);
      if (!dpy) usleep(200000);
    }
    if (!dpy) {
      std::fprintf(stderr, "no X display\n");
      return;
    }
    int attrs[] = {GLX_RGBA,     GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1,
                   GLX_BLUE_SIZE, 1,                None};
    XVisualInfo* vi = glXChooseVisual(dpy, DefaultScreen(dpy), attrs);
    if (!vi) {
      std::fprintf(stderr, "no GLX visual\n");
      return;
    }
    XSetWindowAttributes swa{};
    swa.border_pixel = 0;
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, ancho, alto, 0, vi->depth, InputOutput,
                        vi->visual, CWColormap | CWBorderPixel, &swa);
    ctx = glXCreateContext(dpy, vi, nullptr, True);
    XFree(vi);
    if (!ctx) return;
    XMapWindow(dpy, win);
    XSync(dpy, False);
    ok = glXMakeCurrent(dpy, win, ctx);
    // Buffers and textures of an earlier context mean nothing in this one.
    IDCOpenGL::Incrementa_idgl();
    if (ok) glViewport(0, 0, ancho, alto);
  }
  ~VentanaGLX() {
    if (!dpy) return;
    if (ctx) {
      glXMakeCurrent(dpy, None, nullptr);
      glXDestroyContext(dpy, ctx);
    }
    if (win) XDestroyWindow(dpy, win);
    XCloseDisplay(dpy);
  }
  VentanaGLX(const VentanaGLX&) = delete;
  VentanaGLX& operator=(const VentanaGLX&) = delete;
};

}  // namespace varno_bench
