/*
 * Keeps the two ends of a simulated route, mirrors their names in the button captions and asks the
 * viewer for the route between them. Activate supplies the viewer and the stored ends, SetStart
 * and SetEnd replace an end from a map element, and BotSimularClick uses whatever the two ends
 * then hold. The ends are stored even without a layout frame; only the captions need one.
 */
#include "forms/comun/tcFrame_Simulador.h"

#include <wx/panel.h>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"

namespace {
TFnCrea_Frame_Simulador crea_frame_Simulador = nullptr;
}  // namespace

void Enlaza_Crea_Frame_Simulador(TFnCrea_Frame_Simulador f) { crea_frame_Simulador = f; }

// Needs the panel's window and a bound maker, and makes the frame only once. The layout call fits
// the new frame to the window without waiting for the next resize.
void TCFrame_Simulador::Construct() {
  if (frame || !Ventana() || !crea_frame_Simulador) return;
  frame = crea_frame_Simulador(Ventana(), this);
  ReLayout();
}

void TCFrame_Simulador::OnSize() {
  TFrameFlotante::OnSize();
  ReLayout();
}

void TCFrame_Simulador::ReLayout() {
  // Frame() is null without a panel window, so Ventana() can be used here once that test has
  // passed.
  if (Frame() && frame->Ventana()) frame->Ventana()->SetSize(Ventana()->GetClientSize());
}

// Must run before a simulation, which needs the viewer. The fixed captions are set here only if
// the frame exists, so Construct has to come first for them to appear.
void TCFrame_Simulador::Activate(TVisor_Varnoxis* v) {
  visor = v;
  // An unreadable or empty setting leaves that end as it was.
  start.Lee_Str_wptg(Config.rutas.Simulator_Starts.c_str());
  end.Lee_Str_wptg(Config.rutas.Simulator_Ends.c_str());
  Actu_Boton_Start();
  Actu_Boton_End();
  if (!Frame()) return;
  frame->Pon_Caption(TFrame_Simulador_Base::kBotSimular, "Simulate! ");
  frame->Pon_Caption(TFrame_Simulador_Base::kMapaDebug, "Create Debug Map");
  frame->Pon_Caption(TFrame_Simulador_Base::kMapaDebugRasterGuia, "Create Debug Map Raster-Guide");
  frame->Pon_Caption(TFrame_Simulador_Base::kNoRetrys, "No Retrys");
  frame->Pon_Caption(TFrame_Simulador_Base::kPlay, "Make Play");
}

void TCFrame_Simulador::Toma(TGeoCode& g, TElementoGPS& e) {
  if (TPuntoCoord* p = e.CoordPtr(-1)) g.posicion = *p;
  e.Nom__Elemento(g.nombre);
  g.tipo = kTipoDeElemento;
}

void TCFrame_Simulador::SetStart(TElementoGPS& e) {
  Toma(start, e);
  Actu_Boton_Start();
}

void TCFrame_Simulador::SetEnd(TElementoGPS& e) {
  Toma(end, e);
  Actu_Boton_End();
}

void TCFrame_Simulador::SetWpt(bool es_start, TElementoGPS& e) {
  if (es_start)
    SetStart(e);
  else
    SetEnd(e);
}

void TCFrame_Simulador::Actu_Boton_Start() {
  if (!Frame()) return;
  DString t("Start: ");
  t << start.nombre;
  frame->Pon_Caption(TFrame_Simulador_Base::kBotStart, t.c_str());
}

void TCFrame_Simulador::Actu_Boton_End() {
  if (!Frame()) return;
  DString t("End: ");
  t << end.nombre;
  frame->Pon_Caption(TFrame_Simulador_Base::kBotEnd, t.c_str());
}

// Without a frame the check boxes count as not ticked: retries are on and no replay is started.
void TCFrame_Simulador::BotSimularClick() {
  if (!visor) return;
  TFrame_Simulador_Base* f = Frame();
  // The two debug maps are not made in this version: their ticks are only read.
  if (f) {
    f->Marcado(TFrame_Simulador_Base::kMapaDebug);
    f->Marcado(TFrame_Simulador_Base::kMapaDebugRasterGuia);
  }
  // The box is worded as a negative, so a tick turns retries off.
  const bool reintentos = !(f && f->Marcado(TFrame_Simulador_Base::kNoRetrys));
  const bool play = f && f->Marcado(TFrame_Simulador_Base::kPlay);
  TRuta* ruta = Comun_Visor(visor)->CreaRutaOnRoadVer(start, end, true, reintentos, true);
  if (!ruta) return;
  // The name is set before the notice goes out, so whoever reacts to it already finds the route
  // named. The replay starts after that.
  ruta->nombre = kNombreRuta;
  Comun_Visor(visor)->Datos_Modificados(ruta);
  if (play) Comun_Visor(visor)->StartSimutedRouteAnimation(*ruta);
}

void TCFrame_Simulador::GetTitle(DString& titulo) { titulo = "Simulador Routing"; }

void TCFrame_Simulador::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}
