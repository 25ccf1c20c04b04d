#pragma once
// The face and weight of the font last selected by a font description (IDC::SetFont with a
// TFontIG), in the calling thread's text state, for the font renderer. Every other way of
// choosing a font leaves no face (the renderer's own) and a regular weight.

// Empty when no face was named.
const char* Cara_Fuente_IDC();
bool Negrita_Fuente_IDC();
