#pragma once
// The paint bridge between a toolkit window and a device context: one paint draws into a
// top-down 32-bit bitmap through the software rasterizer, then the bitmap goes onto the
// window's toolkit device context.
#include "ModulosComunes/dibujo/idc.h"

class wxDC;

// Sizes the context's surface from the rectangle's right and bottom, or else from the toolkit
// context; makes the bitmap (its width rounded up to a multiple of 4) and binds the context
// to it. False, binding nothing, when the size is negative or the bitmap cannot be made.
bool StartPaintWX(IDC& dc, bool, bool, wxDC* tdc, TDibIGrasterizable& bmp, const TRectIG* r);
// Ends the paint and draws the bitmap at (0, 0) onto the toolkit context; with mostrarTiempo
// the milliseconds since StartPaintWX are written at (10, 40).
void EndPaintWX(IDC& dc, bool, bool, wxDC* tdc, TDibIGrasterizable& bmp, const TRectIG* r, bool mostrarTiempo);
