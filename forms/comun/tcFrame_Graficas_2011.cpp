#include "forms/comun/tcFrame_Graficas_2011.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TCFrame_Graficas_2011::Activate(TVolGPS* t, TVisor_Varnoxis* v) {
  track = t;
  visor = v;
}

void TCFrame_Graficas_2011::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 362, "Graphs"); }

void TCFrame_Graficas_2011::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}

void TCFrame_Graficas_2011::Datos_Modificados(TElementoGPS*) {
  if (track && (!visor || !visor->datos || !visor->datos->Verifica_Objeto(track))) track = nullptr;
}
