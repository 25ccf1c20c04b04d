#pragma once
// The expander arrows of the program's trees, drawn by the program. The toolkit's own are the
// desktop icon theme's symbolic pictures: their first use reads the theme's index and caches on
// the main thread, which the data tree's first paint paid in the window's start-up. These look
// the same: a filled triangle pointing right when the node is collapsed and down when it is
// expanded, in 70% of the tree's text colour over its background, the whole text colour under
// the pointer. Everything else the toolkit's renderer draws stays its own.
#include <wx/colour.h>

#include <cstdint>
#include <vector>

// From here on every tree draws its arrows so. Once; later calls do nothing.
void Instala_Flechas_Arbol();

// The arrow's coverage, 0 to 255 a pixel, row by row, in a square of lado pixels whose scale is
// escala pixels a logical pixel (the toolkit's 16-pixel arrow at 1).
std::vector<uint8_t> Cobertura_Flecha_Arbol(bool abierta, int lado, double escala);

// The arrow's colour for a tree's text and background colours.
wxColour Color_Flecha_Arbol(const wxColour& texto, const wxColour& fondo, bool bajo_puntero);
