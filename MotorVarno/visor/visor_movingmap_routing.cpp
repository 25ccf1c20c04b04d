// Road routes under the moving mobile: searches between two addresses with their messages,
// the per-point step that asks the routing thread for a new route once the driver has left
// the old one and adopts it, the road ahead, the detailing of the next legs while driving,
// the road mode and the routing option commands.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/routing/busca_tramo.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_movingmap.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const double kPi_Routing = 3.14159265358979323846;

DString Titulo_Routing() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// What the search of two addresses needs beside the request.
struct TBusquedaDirecciones {
  // Pointers to the caller's own objects: Crea_Ruta_Routing passes its local copies of the two
  // addresses, so whatever is resolved here does not touch the addresses it was given.
  TVisor_Varnoxis_Comun* visor;
  TGeoCode* desde;
  TGeoCode* hasta;
};

// The search body: the addresses that ask for it get their position first.
bool Busca_Direcciones(void* ctx, TDadesCamiCurt& d) {
  TBusquedaDirecciones& b = *static_cast<TBusquedaDirecciones*>(ctx);
  TDatos_Varnoxis* datos = b.visor->datos;
  if (!datos) return false;
  bool ok = true;
  // Both addresses are tried even when the first one fails, so the geocode cache is cleared once
  // after the pair, on success and on failure alike.
  if (b.desde->resolve_address && !b.visor->ReCalcula_Coord_Geocode(*b.desde)) ok = false;
  if (b.hasta->resolve_address && !b.visor->ReCalcula_Coord_Geocode(*b.hasta)) ok = false;
  datos->charts.ClearGeocodeCache();
  // The reason travels back in the request itself; the caller only sees false.
  if (!ok) {
    d.error = Texto_Idioma("MovingMap", 172, "The address could not be found on the loaded maps");
    return false;
  }
  // Addresses carry the heading in degrees and the search takes radians: 90 becomes about 1.571. A
  // negative heading means none and goes on as exactly -1, not as a scaled negative.
  d.rumbo_inicio = b.desde->rumbo >= 0 ? (float)(b.desde->rumbo * kPi_Routing / 180) : -1.0f;
  d.inicio = b.desde->posicion;
  d.fin = b.hasta->posicion;
  return datos->charts.BuscaTramoVectorial(d);
}

// Seconds since the epoch on the view's clock (tests give their own).
double Ahora_Routing(IDC_Varnoxis* vista) {
  // The off-route delay is both measured and restamped with this clock, so a test clock governs
  // the whole wait.
  if (vista && vista->relojes.utc) return vista->relojes.utc();
  TTempsUTC t;
  t.Set_Ahora();
  return t.Segs1970();
}

bool Carretera_Activa() { return Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1; }

}  // namespace

// ------------------------------------------------------------------------------ searches

bool TVisor_Varnoxis_Comun::Crea_Ruta_Routing(TGeoCode& desde, TGeoCode& hasta, TRuta& ruta, int num_detalle,
                                              int valor, int& reintento, bool vista_general) {
  // The route is emptied before the search, so a false return does not leave the former path in
  // it; a caller that needs the old one must keep its own copy.
  ruta.Vacia();
  ruta.ancho_linea = 8;
  ruta.color = (uint32_t)Config.colores.Color_Routing.Get();
  // The search works on copies, because resolving an address rewrites its position. The caller's
  // addresses change only once the route has been accepted.
  TGeoCode a, b;
  a = desde;
  b = hasta;
  TDadesCamiCurt d;
  d.reservado = 0;
  d.limite_inicio = d.limite_fin = 100.0f;
  d.ruta = &ruta;
  d.codigo_fin = valor;
  d.num_detalle = num_detalle;
  // In and out: the caller's value goes in with the request, and the value the search leaves there
  // is handed back after a successful search, even if the user then turns the route down.
  d.reintento = reintento;
  TBusquedaDirecciones busqueda{this, &a, &b};
  TDatos_func_BuscaTramoVectorial f;
  f.peticion = &d;
  f.busca = Busca_Direcciones;
  f.ctx = &busqueda;
  // A failure has been shown by the runner, with the search's reason.
  if (!BuscaTramoVectorial_Thr(f, false)) return false;
  reintento = d.reintento;
  if (d.marca_restriccion != 0 && datos) {
    // In Win32 terms 0x24 is a question with Yes and No, and 6 is the Yes answer. Any other answer
    // gives false, with the caller's addresses still as they were.
    const DString q = Texto_Idioma("MovingMap", 164, "The route uses restricted roads near the destination. Keep it?");
    if (datos->MessageBoxGPS(q.c_str(), Titulo_Routing().c_str(), 0x24, 0, nullptr) != 6) return false;
  }
  desde = a;
  hasta = b;
  ruta.ApoyaSuelo(*this, nullptr);
  // The overview selects the route, so it is shown only for a route that Verifica_Objeto
  // recognises, not for a temporary one.
  if (vista_general && Verifica_Objeto(&ruta)) Vista_General_Ruta(ruta);
  return true;
}

void TVisor_Varnoxis_Comun::Vista_General_Ruta(TRuta& ruta) {
  if (!Config.rutas.Show_Route_Overview.Get()) return;
  SetObjetoSeleccionado(&ruta);
  if (fn_Routing) fn_Routing(ctx_Routing);
}

// Tells whether the route is still what the search would give today: it searches again between the
// first and last waypoints and compares the result slot by slot. One difference in count, position
// or symbol is enough for false, and so is a failed search.
bool TVisor_Varnoxis_Comun::Verifica_Ruta_Routing(TRuta& ruta, float rumbo) {
  if (ruta.Numero() < 2) return false;
  int primero = -1, ultimo = -1;
  // Slots can be empty, so the ends are looked for: with slot 0 empty and 1 to 4 filled, primero
  // is 1 and ultimo is 4.
  for (int i = 0; i < ruta.balizas.Numero(); i++)
    if (ruta.Existe(i)) {
      if (primero < 0) primero = i;
      ultimo = i;
    }
  TGeoCode desde, hasta;
  desde.tipo = hasta.tipo = 10;
  desde.posicion = ruta[primero].posicion;
  // The heading arrives in radians and is turned into degrees because Busca_Direcciones converts
  // it back; -1 stays as no heading.
  desde.rumbo = rumbo >= 0 ? (float)(rumbo * 180 / kPi_Routing) : -1.0f;
  hasta.posicion = ruta[ultimo].posicion;
  TRuta temporal(nullptr);
  int reintento = -1;
  // The new path goes into a local route without a parent, and no overview is asked for, so the
  // route being checked is only read. The search can still show its own messages.
  if (!Crea_Ruta_Routing(desde, hasta, temporal, 3000, 0, reintento, false)) return false;
  if (temporal.Numero() != ruta.Numero()) return false;
  for (int i = 0; i < ruta.balizas.Numero(); i++) {
    if (!ruta.Existe(i)) continue;
    if (!temporal.Existe(i)) return false;
    if (Distancia(ruta[i].posicion, temporal[i].posicion, DIST_CIRCULO_MAXIMO) > 1) return false;
    // A waypoint without a symbol gives null, which is compared as an empty text, so null and
    // empty count as equal.
    const char* s1 = ruta[i].GetSubString(TBaliza::TXT_SIMBOLO);
    const char* s2 = temporal[i].GetSubString(TBaliza::TXT_SIMBOLO);
    if (std::strcmp(s1 ? s1 : "", s2 ? s2 : "") != 0) return false;
  }
  return true;
}

bool TVisor_Varnoxis_Comun::Crea_Ruta_Directa(TPuntoCoord& desde, float, TPuntoCoord& hasta, TRuta& ruta) {
  // Checked before the route is emptied: with an unusable destination the caller's route stays
  // untouched.
  if (!hasta.Verifica_NoAberrante()) return false;
  ruta.Vacia();
  ruta.ancho_linea = 8;
  ruta.color = (uint32_t)Config.colores.Color_Routing.Get();
  // Without a usable start the destination is added twice, so the route still has two waypoints,
  // as a leg needs.
  ruta.Anyade_coord(desde.Verifica_NoAberrante() ? desde : hasta, "");
  ruta.Anyade_coord(hasta, "");
  return true;
}

// One routing thread object hangs from the charts and is created on the first call with crear
// true. With crear false the result can be null, which lets callers poll or cancel without
// starting one.
TThreadRouting* TVisor_Varnoxis_Comun::Thread_Routing(bool crear) {
  if (!datos) return nullptr;
  TCjtoCharts& charts = datos->charts;
  if (!charts.ThreadRouting && crear) charts.ThreadRouting = new TThreadRouting(this, &charts);
  return static_cast<TThreadRouting*>(charts.ThreadRouting);
}

// ------------------------------------------------------------------------------ the per-point step

void TVisor_Varnoxis_Comun::Actu_Thread_Routing(TDatosMovilMovingMap& movil) {
  // Runs the numbered steps in order, and most of them return when they have acted, so a later
  // step can count on the earlier ones not having changed the navigation in this same call.
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  // The real-time thread writes these under the mobile's lock: a snapshot, then the work
  // without it (the fleet's navigation calls take it to write).
  TTrackRutaBase* navegada;
  TTrackRutaBase* itinerario;
  int e, fuera;
  bool acabado, historico;
  double hora_fuera;
  float posicion_tramo, rumbo;
  {
    // A read lock, held only to the end of this block. The steps below decide on these copies and
    // take the write lock again for each change.
    TThreadBlockElem lectura(movil, false, "Actu_Thread_Routing-0");
    navegada = movil.Ruta_Navegacion;
    itinerario = movil.Itinerario;
    e = movil.Indice_Itinerario;
    fuera = movil.Contador_Fuera_Ruta;
    acabado = movil.Tramo_Itinerario_Acabado;
    historico = movil.Navegacion_Historico;
    // -1 stands for no valid time, and step 2 rejects it with its test for zero or more.
    hora_fuera = movil.Hora_Fuera_Ruta.Es_Valido() ? movil.Hora_Fuera_Ruta.Segs1970() : -1;
    posicion_tramo = movil.Posicion_Tramo;
    rumbo = movil.Rumbo;
  }
  // 1. The leg to an itinerary stop is over: on to the next stop.
  if (acabado) {
    // The itinerary may be a track or a route. Looking it up in the document also checks that it
    // still exists; if neither is found, the navigation is only reset.
    TVolGPS* track = datos->Busca_Vuelo(itinerario);
    TRuta* ruta = datos->Busca_Ruta(itinerario);
    auto Reset = [&movil]() {
      // The write lock lasts just for this reset. It must be released before the navigation calls
      // that follow, since those take it themselves.
      TThreadBlockElem escritura(movil, true, "Actu_Thread_Routing-1");
      movil.Reset_Navegacion();
    };
    Reset();
    if (!track && !ruta) return;
    // Any job still under way was for the leg that has just ended, and its result must not replace
    // the next one.
    if (TThreadRouting* t = Thread_Routing(false)) t->Cancel();
    if (track) {
      Reset();
      Ini_Navegacion_Ruta(itinerario, 0, false);
      // A track is followed as it was recorded, not by road, so the road mode is switched off and
      // the change announced.
      if (Carretera_Activa()) {
        Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
        Actu_OffRoad_OnRoad();
      }
      return;
    }
    const int n = ruta->Numero();
    // With 4 stops and stop 1 reached, the next is 2 and 1700 is passed; with stop 2 reached, the
    // next is 3, the last, and 0 is passed. After stop 3 nothing is left and the navigation stays
    // reset.
    if (e + 1 < n && ruta->Existe(e + 1)) {
      Moving_Map_Goto_Waypoint((*ruta)[e + 1], nullptr, true, e + 1 < n - 1 ? 1700 : 0, true);
      // Records the itinerary and the new index once the leg has started, so that the next arrival
      // continues from here.
      flota.Ini_Navegacion_Itinerario(ruta, e + 1);
    }
    return;
  }
  // 2. Off the route for longer than the delay: the thread recomputes it.
  bool pedida = false;
  if (navegada && fuera > 0 && historico && hora_fuera >= 0 &&
      Ahora_Routing(vista) - hora_fuera > Config.tiempo_real.Time_To_Recalc_OnRoad.Get()) {
    TThreadRouting* t = Thread_Routing(true);
    // Only a route can be recomputed; for a track the cast gives null and nothing is requested.
    if (TRuta* ruta = dynamic_cast<TRuta*>(navegada)) {
      t->Recalcula_Ruta(ruta, movil.Ultimo(false, nullptr, 3, false, false), rumbo);
      pedida = true;
    }
  }
  // 3. A recomputed route waits: the navigation route object itself, with the new path.
  TThreadRouting* hilo = Thread_Routing(false);
  if (TRuta* ruta = hilo ? hilo->Actu_Ruta() : nullptr) {
    RegistraComun("Activando ruta recalculada\n", true);
    TThreadBlockElem bloqueo(ruta, true, "Actu_Thread_Routing");
    // A mark above zero makes step 6 detail in blocks of ten waypoints counted from those already
    // detailed, instead of from the mobile's position.
    if (TRutaOnRoad* registro = ruta->GetRutaOnRoad()) registro->detail_mark = 1;
    ruta->ApoyaSuelo(*this, nullptr);
    SetObjetoSeleccionado(nullptr);
    // The navigation is stopped and started again on the same object, since its waypoints are no
    // longer those it was started with. It resumes towards waypoint 1, because waypoint 0 is where
    // the path begins.
    flota.Ini_Navegacion(nullptr, 0, true);
    Modificado_Objetos(false, ruta);
    if (SimulandoRuta())
      StartSimutedRouteAnimation(*ruta);
    else
      flota.Ini_Navegacion(ruta, 1, true);
    // Restamped after the navigation restart, which clears it: another request waits the
    // full delay again.
    TThreadBlockElem escritura(movil, true, "Actu_Thread_Routing-1");
    movil.Hora_Fuera_Ruta.SetSegs1970(Ahora_Routing(vista));
    Verifica_Objetos_MovingMap();
    return;
  }
  // The thread has just been given this route, so its legs are not detailed here in the same step.
  if (pedida) return;
  // 5. The road ahead, only while the mobile follows no route: a request made while a job
  // ran would be refused and leave a route of one waypoint behind.
  if (!navegada) {
    if (!Carretera_Activa() || Config.tiempo_real.OnRoadVirtualRouteDist_p.Get() < 1) return;
    TRuta* ruta = new TRuta(&datos->rutas);
    {
      TThreadBlockElem escritura(movil, true, "Actu_Thread_Routing-1");
      // From the next point on navegada is no longer null, so a second route ahead is not created
      // while this one is set.
      movil.Ruta_Navegacion = ruta;
    }
    TThreadRouting* t = Thread_Routing(true);
    // The mark and the starting waypoint are filled in before the route is handed to the thread.
    ruta->virtual_sin_destino = true;
    ruta->ancho_linea = 8;
    ruta->color = 0xa5ff;
    const TPuntoCoord p = movil.Ultimo(false, nullptr, 3, false, false);
    ruta->Anyade_coord(p, "");
    t->Recalcula_Ruta(ruta, p, rumbo);
    datos->rutas.Anyade(*ruta);
    Verifica_Objetos_MovingMap();
    return;
  }
  // 6. The next legs of a long route, a few at a time while it is driven.
  TRuta* ruta = dynamic_cast<TRuta*>(navegada);
  TRutaOnRoad* registro = ruta ? ruta->GetRutaOnRoad() : nullptr;
  if (!registro) return;
  const int n = ruta->Numero();
  const int d = registro->detailed_wpts, m = registro->detail_mark;
  const float p = posicion_tramo;
  if (d >= n) return;
  // Works out whether more detail is due. With d=5, m=0 and p=2.4 the limit is 7, so it is; with
  // d=8 it is not yet. A mark at or beyond d is the limit itself, wherever the mobile is: m=20
  // with d=5 gives 20.
  const int limite = m >= d ? m : (int)(p + 5);
  if (d >= limite) return;
  // For p=2.4 detailing reaches waypoint 12; with a mark and d=5 it reaches 15. Both are capped at
  // the last index, n-1.
  int hasta = (int)(p + 10);
  if (m > 0) hasta = d + 10;
  if (hasta > n - 1) hasta = n - 1;
  const uint32_t t0 = GetTickCount();
  {
    // The route stays locked for writing while its legs are replaced, so other threads that take
    // the lock do not meet it half detailed.
    TThreadBlockElem bloqueo(ruta, true, "Actu_Thread_Routing-2");
    if (TRedMapaRedes* redes = datos->charts.GetRedes()) TRedMapaRutas(*redes).Detalla_Ruta(*ruta, hasta, nullptr);
    datos->charts.DescargaCeldasRouting();
    ruta->ApoyaSuelo(*this, nullptr);
    ruta->Reset_WptOverRoute();
    Verifica_Objetos_MovingMap();
  }
  // Unsigned subtraction gives the right elapsed time even if the tick counter wraps in between.
  const uint32_t dt = GetTickCount() - t0;
  if (dt > 2000) {
    DString linea("Slow OnRoadRoute detail dt=");
    linea << (int)dt << "\n";
    RegistraComun(linea.c_str(), true);
  }
}

// ------------------------------------------------------------------------------ recalculation and road mode

void TVisor_Varnoxis_Comun::RecalculaRutaRouting() {
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  if (!m || !m->Navegacion_Activada()) return;
  const bool exterior = Config.tiempo_real.Outdoor_Routing.Get();
  if (!Carretera_Activa() && !exterior) return;
  // Without outdoor routing, only a navigation along a route to a recent destination is
  // recomputed; outdoor routing also accepts a plain target.
  if ((!m->Ruta_Navegacion || !m->Navegacion_Historico) && !exterior) return;
  TBaliza* destino = flota.GetUltimaBalizaHistorics();
  if (!destino) return;
  // A simulation has no navigation to restart: a new route is made from the simulated position to
  // the same destination.
  if (SimulandoRuta()) {
    TGeoCode desde, hasta;
    desde.tipo = hasta.tipo = 10;
    desde.posicion = m->Ultimo(true, nullptr, 3, false, false);
    hasta.posicion = destino->posicion;
    CreaRutaOnRoadVer(desde, hasta, false, true, true);
    return;
  }
  Click_Command_MovingMap_Cancel_Navigation(false);
  datos->charts.DescargaCeldasRouting();
  // The cancel may have reset the recent destinations' waypoint: it is asked again.
  if (TBaliza* w = flota.GetUltimaBalizaHistorics()) Moving_Map_Goto_Waypoint(*w, nullptr, false, 0, false);
  // Reached only after the navigation has been restarted; the early returns and the simulation
  // leave the mark as it was.
  options_changed = false;
}

void TVisor_Varnoxis_Comun::Actu_OffRoad_OnRoad() {
  // The host hears of the mode change even without a document or a selected mobile.
  if (fn_Cambio_Modo_Carretera) fn_Cambio_Modo_Carretera(ctx_Cambio_Modo_Carretera);
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  if (!m) return;
  if (!m->Navegacion_Activada()) {
    Actu_Checks_Global();
    return;
  }
  const bool exterior = Config.tiempo_real.Outdoor_Routing.Get();
  // Neither routing mode is left, so a calculated route gives way to the itinerary it served or to
  // a direct course to the destination.
  if (!Carretera_Activa() && !exterior) {
    if (m->Ruta_Navegacion && m->Navegacion_Historico) {
      TBaliza* destino = flota.GetUltimaBalizaHistorics();
      // Itinerary and index are read before the cancel, which ends the navigation they belong to.
      // The itinerary is looked up again afterwards, before it is used.
      TTrackRutaBase* itinerario = m->Itinerario;
      const int indice = m->Indice_Itinerario;
      Click_Command_MovingMap_Cancel_Navigation(false);
      if (itinerario && datos->Busca_Ruta(itinerario))
        Ini_Navegacion_Ruta(itinerario, indice, true);
      else if (destino && (destino = flota.GetUltimaBalizaHistorics()))
        Moving_Map_Goto_Waypoint(*destino, nullptr, false, 0, false);
    }
    Actu_Checks_Global();
    return;
  }
  if (exterior) {
    RecalculaRutaRouting();
  } else if (TBaliza* objetivo = m->Baliza_Destino) {
    if (!m->Ruta_Navegacion) {
      // The same target is requested again, now that the road mode is set, so that it is reached
      // under the new mode.
      Moving_Map_Goto_Waypoint(*objetivo, nullptr, false, 0, false);
    } else if (m->Ruta_Navegacion->EsRuta()) {
      TTrackRutaBase* r = m->Ruta_Navegacion;
      for (int i = 0; i < r->Numero(); i++)
        if (r->Existe(i) && &(*r)[i] == objetivo) {
          Ini_Navegacion_Ruta(r, i, true);
          break;
        }
    }
  }
  Actu_Checks_Global();
}

bool TVisor_Varnoxis_Comun::Carga_Mapa_Vectorial_Routing(bool mostrar_error, int proposito, TMonitorProc* monitor,
                                                         const char* nombre_mapa) {
  if (!datos) return false;
  TCjtoCharts& charts = datos->charts;
  TPuntoCoord p = datos->flota.Ultimo();
  const unsigned tipos = (proposito || Config.tiempo_real.XX_OffRoadOnRoadMode.Get()) ? 1 : 512;
  bool ok = false;
  if (nombre_mapa && *nombre_mapa) {
    // Only a map already loaded: opening one by a host's name is the file commands' job.
    ok = charts.Busca_Mapa_nomfitx(DString(nombre_mapa)) != nullptr;
  } else if (charts.HayMapasParaRouting(proposito, (int)tipos)) {
    ok = true;
  } else {
    float escala = 0;
    // Without a position from the fleet, the centre of the view decides where to look for a map.
    if (!p.Rellenado() && vista) vista->Get_Centro_y_Escala(p, escala);
    if (p.Rellenado()) {
      Vector<TStringNomFitx> ficheros;
      datos->Indice().Busca_Ficheros_Mapas_En(p, tipos, ficheros);
      // Only the first file found is tried, and opening it is not enough: the charts must then
      // report maps with geocodes.
      if (ficheros.Numero() > 0 && Abre_Archivo_Dlg(ficheros[0].c_str())) ok = charts.HayMapasGeocodes();
    }
  }
  (void)monitor;
  if (!ok && mostrar_error && datos) {
    const DString t = Texto_Idioma("MovingMap", 105, "No map with roads covers this place");
    datos->MessageBoxGPS(t.c_str(), Titulo_Routing().c_str(), 0x1010, 0, nullptr);
  }
  return ok;
}

void TVisor_Varnoxis_Comun::Start_Thread_Detallado(TRuta* ruta) {
  if (!ruta || !datos) return;
  TRutaOnRoad* registro = ruta->GetRutaOnRoad();
  // A route without a road record, or with all its waypoints detailed, gives the thread nothing to
  // do.
  if (!registro || registro->detailed_wpts >= ruta->Numero()) return;
  TCjtoCharts& charts = datos->charts;
  if (!charts.ThreadDetallado) charts.ThreadDetallado = new TThreadDetallado(this);
  static_cast<TThreadDetallado*>(charts.ThreadDetallado)->Detalla_Ruta(ruta);
}

void TVisor_Varnoxis_Comun::Stop_Thread_Detallado() {
  // Cancels the work but keeps the thread object, which the next start uses again.
  if (datos && datos->charts.ThreadDetallado) static_cast<TThreadDetallado*>(datos->charts.ThreadDetallado)->Cancel();
}

// ------------------------------------------------------------------------------ option commands

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Routing_Options_x(TComandasVarnoxis c, const char* parametro) {
  // The mode is remembered so that Actu_OffRoad_OnRoad, which can restart the navigation, runs
  // only if the command really changed it: from 1, a Campo command gives 0 and triggers it, a
  // Carretera one does not.
  const int modo = Config.tiempo_real.XX_OffRoadOnRoadMode.Get();
  const bool con_parametro = parametro && *parametro;
  auto Bit = [&](int bit) {
    if (con_parametro)
      SetBitConfig(Config.rutas.Params_Shortest_Route, bit, std::atoi(parametro) != 0);
    else
      SwapBitConfig(Config.rutas.Params_Shortest_Route, bit);
  };
  // The vehicle is kept per road mode: the mode comes first, so the vehicle lands in the profile
  // the command ends in (the one its check mark reads).
  auto Vehiculo = [](int v, int m) {
    if (m >= 0) Config.tiempo_real.XX_OffRoadOnRoadMode = m;
    Config.tiempo_real.Vehicle_Type = v;
  };
  switch (c) {
    case Command_MovingMap_Routing_Ruta_Corta: Config.rutas.Algorithm_Shortest_Route = 0; break;
    case Command_MovingMap_Routing_Ruta_Rapida: Config.rutas.Algorithm_Shortest_Route = 1; break;
    case Command_MovingMap_Routing_Permite_Autopistas: Bit(0x01); break;
    case Command_MovingMap_Routing_Permite_Ferries: Bit(0x02); break;
    case Command_MovingMap_Routing_Permite_Sin_Asfaltar: Bit(0x10); break;
    case Command_MovingMap_Routing_Peaton: Vehiculo(0, -1); break;
    case Command_MovingMap_Routing_Barco: Vehiculo(3, -1); break;
    case Command_MovingMap_Routing_Bicicleta: Vehiculo(1, -1); break;
    case Command_MovingMap_Routing_Coche: Vehiculo(2, -1); break;
    case Command_MovingMap_Routing_Bicicleta_Carretera: Vehiculo(1, 1); break;
    case Command_MovingMap_Routing_Coche_Carretera: Vehiculo(2, 1); break;
    case Command_MovingMap_Routing_Peaton_Carretera: Vehiculo(0, 1); break;
    case Command_MovingMap_Routing_Bicicleta_Campo: Vehiculo(1, 0); break;
    case Command_MovingMap_Routing_Coche_Campo: Vehiculo(2, 0); break;
    case Command_MovingMap_Routing_Peaton_Campo: Vehiculo(0, 0); break;
    case Command_MovingMap_Routing_Alternar_Ruta_Rapida:
      Config.rutas.Algorithm_Shortest_Route = Config.rutas.Algorithm_Shortest_Route.GetValor() == 0 ? 1 : 0;
      break;
    default: return;
  }
  if (Config.tiempo_real.XX_OffRoadOnRoadMode.Get() != modo) Actu_OffRoad_OnRoad();
  // Pedestrians may take footways and stairs.
  SetBitConfig(Config.rutas.Params_Shortest_Route, 0x08 | 0x20, Config.tiempo_real.Vehicle_Type.GetValor() == 0);
  Actu_Checks_Global();
  options_changed = true;
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_TMC_Avoid_Events() {
  Config.tiempo_real.Use_TMC_for_Routing = !Config.tiempo_real.Use_TMC_for_Routing.Get();
  // Set before the recalculation, which clears it if it restarts the navigation; otherwise it
  // stays set as a pending change.
  options_changed = true;
  RecalculaRutaRouting();
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Outdoor_Routing() {
  Config.tiempo_real.Outdoor_Routing = !Config.tiempo_real.Outdoor_Routing.Get();
  // Handles both directions: switched on, the current navigation is recalculated; switched off
  // outside road mode, a calculated route is dropped for a direct course.
  Actu_OffRoad_OnRoad();
}
