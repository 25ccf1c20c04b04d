#include "forms/comun/tcFrame_Calibrar_Inferior.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"

void TCFrame_Calibrar_Inferior::Activate(TMapa* m, TVisor_Varnoxis* v) {
  mapa = m;
  visor = v;
}

void TCFrame_Calibrar_Inferior::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 367, "Calibration"); }

void TCFrame_Calibrar_Inferior::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 0;
  alto = 185;
}
