/*
 * Creates the image library's layout form once the panel has a window, and supplies the panel's
 * title and recommended size.
 */
#include "forms/comun/tcFrame_Image_Library.h"

#include <wx/panel.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {
TFnCrea_Frame_Image_Library crea_frame_Library = nullptr;
}  // namespace

void Enlaza_Crea_Frame_Image_Library(TFnCrea_Frame_Image_Library f) { crea_frame_Library = f; }

void TCFrame_Image_Library::Construct() {
  // An existing form is kept, so repeated calls make one form; without a window or a bound maker,
  // nothing happens.
  if (frame || !Ventana() || !crea_frame_Library) return;
  frame = crea_frame_Library(Ventana(), visor);
  OnSize();
}

void TCFrame_Image_Library::GetTitle(DString& titulo) {
  // A menu text: its accelerator mark has no place in a title.
  DString texto = Texto_Idioma("Menu", 215, "Image Library");
  titulo = "";
  for (const char* s = texto.c_str(); *s; s++)
    if (*s != '&') titulo << *s;
}

void TCFrame_Image_Library::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}
