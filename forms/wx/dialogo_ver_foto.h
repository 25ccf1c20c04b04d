#pragma once
// The photo viewer: a picture file shown whole, scaled down to fit the screen, in a modal
// window titled with the photo's name, closed with Escape, Return or its button.
#include "ModulosComunes/texto/DGstring.h"

// True once the picture was shown and closed; false with the reason in error when the file
// is not a picture the toolkit reads (or there is no window to show it in).
bool Ver_Foto(const char* fichero, const char* titulo, DString& error);
