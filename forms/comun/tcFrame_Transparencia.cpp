/*
 * Ties the transparency form to one map of the document and releases that map once it is no longer
 * among the loaded charts.
 */
#include "forms/comun/tcFrame_Transparencia.h"

#include <wx/panel.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"

namespace {
TFnCrea_Frame_Transparencia crea_frame_Transparencia = nullptr;
}  // namespace

void Enlaza_Crea_Frame_Transparencia(TFnCrea_Frame_Transparencia f) { crea_frame_Transparencia = f; }

void TCFrame_Transparencia::Construct() {
  if (frame || !Ventana() || !crea_frame_Transparencia) return;
  frame = crea_frame_Transparencia(Ventana());
  OnSize();
}

// The form receives the viewer and map only if it already exists, so Construct has to run before
// this.
void TCFrame_Transparencia::Init(TVisor_Varnoxis* v, TMapa* m) {
  visor = v;
  mapa = m;
  if (Form()) Form()->Init(v, m);
}

void TCFrame_Transparencia::GetTitle(DString& titulo) { titulo = Texto_Idioma("Mapas", 92, "Transparency"); }

void TCFrame_Transparencia::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}

void TCFrame_Transparencia::Datos_Modificados(TElementoGPS*) {
  if (!mapa || !visor || !Comun_Visor(visor)->datos) return;
  TCjtoCharts& charts = Comun_Visor(visor)->datos->charts;
  // Only addresses are compared, so mapa is never read here, even if the map has already been
  // deleted.
  for (int i = 0; i < charts.VecCharts.Numero(); i++)
    if (charts.VecCharts.Existe(i) && &charts.VecCharts[i] == mapa) return;
  mapa = nullptr;
  if (Form()) Form()->Suelta_Mapa();
}
