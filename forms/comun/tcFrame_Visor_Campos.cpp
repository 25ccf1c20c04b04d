#include "forms/comun/tcFrame_Visor_Campos.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"

void TCFrame_Visor_Campos::Init(TVisor_Varnoxis* v) { visor = v; }

void TCFrame_Visor_Campos::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 366, "Field Viewer"); }

void TCFrame_Visor_Campos::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 167;
  alto = 114;
}
