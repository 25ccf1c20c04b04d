#include "forms/comun/tcFrame_Transparencia.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TCFrame_Transparencia::Init(TVisor_Varnoxis* v, TMapa* m) {
  visor = v;
  mapa = m;
}

void TCFrame_Transparencia::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 364, "Transparency"); }

void TCFrame_Transparencia::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}

void TCFrame_Transparencia::Datos_Modificados(TElementoGPS*) {
  if (!mapa || !visor || !visor->datos) return;
  TCjtoCharts& charts = visor->datos->charts;
  for (int i = 0; i < charts.VecCharts.Numero(); i++)
    if (charts.VecCharts.Existe(i) && &charts.VecCharts[i] == mapa) return;
  mapa = nullptr;
}
