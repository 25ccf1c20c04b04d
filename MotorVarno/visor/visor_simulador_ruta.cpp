// The developer's routing simulator: a road route between two addresses, added to the
// document, and its replay as a simulated navigation.
#include <cstring>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/routing/busca_tramo.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

bool Busca_Ruta_En_Mapas(void* ctx, TDadesCamiCurt& d) {
  return static_cast<TDatos_Varnoxis*>(ctx)->charts.BuscaTramoVectorial(d);
}

}  // namespace

TRuta* TVisor_Varnoxis::CreaRutaOnRoadVer(TGeoCode& inicio, TGeoCode& fin, bool propiedades, bool reintentos,
                                          bool guardar) {
  if (guardar) {
    DString linea;
    inicio.Guarda_Str_wptg(linea);
    Config.rutas.Simulator_Starts = linea.c_str();
    linea = "";
    fin.Guarda_Str_wptg(linea);
    Config.rutas.Simulator_Ends = linea.c_str();
  }
  if (!datos || !inicio.posicion.Rellenado() || !fin.posicion.Rellenado()) return nullptr;
  TDadesCamiCurt d;
  d.inicio = inicio.posicion;
  d.fin = fin.posicion;
  d.reintentos = reintentos;
  TDatos_func_BuscaTramoVectorial f;
  f.peticion = &d;
  f.busca = Busca_Ruta_En_Mapas;
  f.ctx = datos;
  // A failure is shown to the user by the runner, with the search's reason.
  if (!BuscaTramoVectorial_Thr(f, false) || !d.ruta) {
    delete d.ruta;
    return nullptr;
  }
  TRuta* ruta = TRuta::De_Routing(d.ruta);
  TTempsUTC ahora;
  ahora.SetSegs1970(Utc_Visor());
  // The replay runs on the waypoint times the on-road steps give.
  ruta->SetTemps(ahora);
  if (!datos->Anyade_Objeto(*ruta)) {
    delete ruta;
    return nullptr;
  }
  if (propiedades) Muestra_Propiedades(ruta, false, -1, false, nullptr);
  return ruta;
}

void TVisor_Varnoxis::StartSimutedRouteAnimation(TRuta& ruta) {
  if (!datos || !datos->Busca_TrackRuta(&ruta)) return;
  // The simulated drive replaces the live input.
  Cancela_Movingmap_Comm();
  TTempsUTC ahora;
  ahora.SetSegs1970(Utc_Visor());
  ruta.SetTemps(ahora);
  TAnimador09& a = datos->animador;
  a.animado = &ruta;
  a.reloj = ahora;
  StartPlay();
  // The replaying mobile navigates the route it drives, from its first waypoint.
  // The ends stay in the settings: the simulator panel opens on them again.
  datos->flota.Ini_Navegacion(&ruta, 0, false);
}
