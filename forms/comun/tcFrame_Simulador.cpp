#include "forms/comun/tcFrame_Simulador.h"

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TCFrame_Simulador::Activate(TVisor_Varnoxis* v) { visor = v; }

void TCFrame_Simulador::SetWpt(bool f, TBaliza* b) {
  flag = f;
  baliza = b;
}

void TCFrame_Simulador::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 365, "Simulator"); }

void TCFrame_Simulador::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}

void TCFrame_Simulador::Datos_Modificados(TElementoGPS*) {
  // A waypoint deleted meanwhile is no target any more.
  if (baliza && (!visor || !visor->datos || !visor->datos->Verifica_Objeto(baliza)))
    baliza = nullptr;
}
