#include "forms/comun/tcFrame_Image_Library.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"

void TCFrame_Image_Library::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 363, "Image Library"); }

void TCFrame_Image_Library::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}
