#pragma once
// A native X window resized at once, before the toolkit lays it out (Xlib's names clash with
// the toolkit's, so it lives in a unit of its own).
// dpy: the toolkit's X display; ventana: an X window id. Waits for the server to apply it.
void Redimensiona_Ventana_X11(void* dpy, unsigned long ventana, int ancho, int alto);
