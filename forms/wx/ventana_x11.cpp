/*
 * Resizes an X window and waits for the server, ignoring null handles and sizes below one.
 */
#include "forms/wx/ventana_x11.h"

#include <X11/Xlib.h>

void Redimensiona_Ventana_X11(void* dpy, unsigned long ventana, int ancho, int alto) {
  if (!dpy || !ventana || ancho <= 0 || alto <= 0) return;
  XResizeWindow((Display*)dpy, (Window)ventana, (unsigned)ancho, (unsigned)alto);
  XSync((Display*)dpy, False);
}
