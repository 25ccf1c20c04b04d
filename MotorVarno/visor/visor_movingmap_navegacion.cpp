// Starting, steering and ending the selected mobile's navigation: going to a waypoint, an
// address, coordinates, home or the current position (by road in the road mode), following
// a route or track, the next and previous waypoint, cancelling; and the requests of a host
// that drives the program.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/quarn_logger.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_movingmap.h"
#include "MotorVarno/visor/visor_resto.h"
#include "MotorVarno/vista/idc_gps.h"

// Goto requests for an address, coordinates, home or the current position become a TGeoCode and
// pass through Moving_Map_Goto_Geocode to Moving_Map_Goto_Waypoint, which picks a computed road
// route or a direct line. Routes, tracks and itineraries enter by Ini_Navegacion_Ruta, and the two
// call each other: a goto to a point of a route follows that route, and following in road mode
// does a goto to one point. The shared state is the document: its fleet with the selected mobile,
// its routes and its waypoint history. A new goal by road cancels the current navigation first,
// and cancelling deletes routes, so route pointers must be checked or fetched again afterwards.
// The point of interest searches and the host's numbered requests work on the same document.
extern TQuarnLogger* QuarnLogger;

namespace {

// Mode 1 means by road whatever else is set, and mode 0 leaves the choice to Outdoor_Routing. With
// another mode the answer is false even when Outdoor_Routing is on.
bool Por_Carretera() {
  return Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1 ||
         (Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 0 && Config.tiempo_real.Outdoor_Routing.Get());
}

// Compares addresses, not names or positions, so two points with equal contents stay distinct. It
// gives -1 when w is not the very object stored in e, for example a copy.
int Indice_De(TTrackRutaBase& e, const TBaliza& w) {
  for (int i = 0; i < e.Numero(); i++)
    if (e.Existe(i) && &e[i] == &w) return i;
  return -1;
}

}  // namespace

// ------------------------------------------------------------------------------ going somewhere

void TVisor_Varnoxis_Comun::Moving_Map_Goto_Waypoint(TBaliza& w, TGeoCode* direccion, bool unico, int valor,
                                                     bool sin_vista_general) {
  // With `unico` a point that belongs to a route is treated as a lone goal; without it the whole
  // route is followed from that point. `valor` is handed to the route search untouched, and
  // `direccion`, when given, is used as the goal in place of the waypoint's position.
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  if (!m) return;
  // A waypoint without a usable position is accepted when an address comes with it, because the
  // route search below takes the address as its goal.
  if (!w.posicion.Verifica_NoAberrante() && !direccion) {
    const DString t = Texto_Idioma("MovingMap", 173, "The destination has no position");
    datos->MessageBoxGPS(t.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0x1010, 0, nullptr);
    return;
  }
  try {
    if (TElementoGPS* padre = w.Padre()) {
      PlayVideoWithSameName(padre->nombre.c_str());
      TTrackRutaBase* e = datos->Busca_TrackRuta(padre);
      const int i = e ? Indice_De(*e, w) : -1;
      // Ini_Navegacion_Ruta may call back here for the same point, and it then passes unico as
      // true. That is what keeps the two methods from calling each other without end.
      if (e && !unico && i >= 0) {
        Ini_Navegacion_Ruta(e, i, true);
        return;
      }
    }
    // The order of the test matters: the routing map is loaded only when road mode asks for it. If
    // it can't be loaded, the goto falls back to the direct line.
    if (!Por_Carretera() || !Carga_Mapa_Vectorial_Routing(false, 0, nullptr, nullptr)) {
      Moving_Map_Goto_Waypoint_Dir(w, direccion);
      return;
    }
    // Cancelling comes before a route is chosen, because it deletes road routes and those with the
    // navigation name. A pointer picked earlier could be left dangling. The false keeps the
    // itinerary route, which may be the one asking for this leg.
    Click_Command_MovingMap_Cancel_Navigation(false);
    TVecRutas& rutas = datos->rutas;
    TRuta* ruta = nullptr;
    bool nueva = false;
    // The mobile's route is checked with Verifica_Objeto before its name is read. It is reused
    // only if it bears the navigation name, so a route of the user's is not overwritten by the
    // computed one.
    if (m->Ruta_Navegacion && Verifica_Objeto(m->Ruta_Navegacion) &&
        std::strcmp(m->Ruta_Navegacion->nombre.nom_fitx_ext().c_str(), rutas.nombre_navegacion.c_str()) == 0)
      ruta = dynamic_cast<TRuta*>(m->Ruta_Navegacion);
    if (!ruta) ruta = rutas.BuscaRutaNav();
    if (!ruta) {
      ruta = new TRuta(&rutas);
      // Remembers who owns the route: until Anyade below, a new one belongs to this method and
      // must be deleted if the search fails. A reused one already belongs to the document and must
      // not be.
      nueva = true;
    }
    // Below a speed of 1 the heading is passed as -1, meaning unknown, so that the search is not
    // tied to a direction the mobile is hardly moving in.
    const float rumbo = m->Velocidad >= 1 ? m->Rumbo : -1.0f;
    const TPuntoCoord inicio = m->Ultimo(false, nullptr, 3, false, false);
    bool hallada = false;
    if (inicio.Rellenado()) {
      TGeoCode desde, hasta;
      desde.tipo = 10;
      desde.posicion = inicio;
      // The mobile's heading is in radians and the address wants degrees: 1.5708 becomes 90. The
      // unknown value -1 must skip the conversion, or it would turn into about -57.3.
      desde.rumbo = rumbo >= 0 ? (float)(rumbo * 180 / 3.14159265358979323846) : -1.0f;
      hasta.tipo = 10;
      hasta.posicion = w.posicion;
      if (direccion) hasta = *direccion;
      int reintento = -1;
      hallada = Crea_Ruta_Routing(desde, hasta, *ruta, 20, valor, reintento, !sin_vista_general);
      // The goal's position is copied back to the waypoint and the address even when no route was
      // found, so the caller's objects change in both cases.
      w.posicion = hasta.posicion;
      if (direccion) direccion->posicion = hasta.posicion;
    }
    if (!hallada) {
      if (nueva) delete ruta;
      return;
    }
    // This name is how the next goto recognises the route for reuse and how cancelling finds it to
    // delete it, so it has to be set before the route is put to use.
    ruta->nombre = rutas.nombre_navegacion.c_str();
    ruta->TeGuarde();
    if (nueva) {
      rutas.Anyade(*ruta);
      // Selected only now that the document holds it.
      if (!sin_vista_general) Vista_General_Ruta(*ruta);
    }
    if (!flota.EsActivo()) StartMovingMap_Silent();
    flota.Ini_Navegacion(ruta, 1, true);
    TGeoCode destino;
    if (direccion)
      destino = *direccion;
    else
      destino = w;
    // The history entry comes from the address when there is one, since it can hold more than the
    // waypoint does; otherwise it is made from the waypoint.
    flota.CreaNuevoWptHistorico(destino);
    Modificado_Objetos(false, ruta);
  } catch (...) {
    // The exception is only logged here and goes on to the caller, which still has to deal with
    // it.
    RegistraComun("Undef. Exception: TVisor_Varnoxis_Comun::Moving_Map_Goto_Waypoint\n", true);
    throw;
  }
}

void TVisor_Varnoxis_Comun::Moving_Map_Goto_Waypoint_Dir(TBaliza& w, TGeoCode* direccion) {
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  if (!flota.EsActivo()) StartMovingMap_Silent();
  // Ini_Navegacion receives a pointer. A waypoint that the document does not hold is therefore
  // replaced by its entry in the history, and the caller's object is used only if that entry can't
  // be had.
  TBaliza* objetivo = &w;
  if (!datos->Busca_Waypoint(&w)) {
    TGeoCode g;
    if (direccion)
      g = *direccion;
    // A named waypoint takes the place of the address unless the address is of type 10. For
    // example, a type 4 address with a waypoint called "Mill" gives an entry made from the
    // waypoint, while a type 10 address is kept. Without a name the address stays whatever its
    // type.
    if ((!direccion || g.tipo != 10) && w.Nombre()[0]) g = w;
    // Set last because either assignment above may have brought another position; the waypoint's
    // own is the one navigated to.
    g.posicion = w.posicion;
    flota.CreaNuevoWptHistorico(g);
    if (TBaliza* h = flota.GetUltimaBalizaHistorics()) {
      const char* d = w.GetSubString(TBaliza::TXT_DESCRIPCION);
      h->SetSubString(TBaliza::TXT_DESCRIPCION, d ? d : "");
      objetivo = h;
    }
  }
  flota.Ini_Navegacion(objetivo);
}

TBalizas* TVisor_Varnoxis_Comun::Fichero_Wpt_Geocode(const DString& fuente) {
  // Looks for the list under the name as given, then under its resolved path, and opens the file
  // only if neither is loaded. The result points into the document's lists, so the caller must not
  // delete it; null means there is no such list.
  if (!datos || !fuente.strlen()) return nullptr;
  TVecBalizas& listas = datos->balizas;
  for (int i = 0; i < listas.ficheros.Numero(); i++)
    if (listas.ficheros.Existe(i) && std::strcmp(listas.ficheros[i].nombre.c_str(), fuente.c_str()) == 0)
      return &listas.ficheros[i];
  // Only a local file of a waypoint format: an address never makes the program download,
  // nor open another kind of file.
  if (std::strstr(fuente.c_str(), "://")) return nullptr;
  char real[PATH_MAX];
  // Resolving the path also proves that the file exists, and it makes a relative path or a link
  // match a file already open under its real name.
  if (!realpath(fuente.c_str(), real)) return nullptr;
  struct stat st;
  // A directory, pipe or device is turned away here, before anything tries to read it as
  // waypoints.
  if (stat(real, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const TStringNomFitx fichero(real);
  DString ext = fichero.extension();
  ext.A_Mayusculas();
  if (!Formato_Wpt(ext.c_str()) && !EsExtension_Waypoints(fichero, ext)) return nullptr;
  auto Cargada = [&listas, &real]() -> TBalizas* {
    for (int i = 0; i < listas.ficheros.Numero(); i++)
      if (listas.ficheros.Existe(i) && std::strcmp(listas.ficheros[i].nombre.c_str(), real) == 0)
        return &listas.ficheros[i];
    return nullptr;
  };
  if (TBalizas* b = Cargada()) return b;
  Abre_Archivo_Dlg(real);
  // The list is searched again instead of using what the opening returned, so a file that was
  // opened but did not end up among the waypoint lists gives null.
  return Cargada();
}

bool TVisor_Varnoxis_Comun::Moving_Map_Goto_Geocode(const TGeoCode& direccion) {
  if (!datos) return false;
  TControlFlota& flota = datos->flota;
  TGeoCode copia;
  // Works on a copy because the caller's address is const, while the steps below fill in
  // positions.
  copia = direccion;
  copia.resolve_address = 1;
  TBaliza* objetivo = flota.GetUltimaBalizaHistorics();
  if (!objetivo) {
    flota.CreaNuevoWptHistorico(copia);
    objetivo = flota.GetUltimaBalizaHistorics();
  }
  if (!objetivo) return false;
  // The address is resolved only when it has no usable position. If that fails too, the target
  // keeps the position it had.
  if (!copia.posicion.Verifica_NoAberrante()) {
    ReCalcula_Coord_Geocode(copia);
    datos->charts.ClearGeocodeCache();
    if (copia.posicion.Verifica_NoAberrante()) objetivo->posicion = copia.posicion;
  }
  // An address of type 7 that names both a file and a waypoint goes to the waypoint stored in that
  // file. If the file or the name is not found, the target stays the history entry.
  if (copia.tipo == 7 && copia.mapa.strlen() && copia.wpt_name.strlen())
    if (TBalizas* lista = Fichero_Wpt_Geocode(copia.mapa)) {
      const int i = lista->Busca(copia.wpt_name.c_str());
      if (i >= 0) objetivo = &(*lista)[i];
    }
  Moving_Map_Goto_Waypoint(*objetivo, &copia, false, 0, false);
  // Raised before the log call, so that the logged start carries the number of the new journey and
  // not that of the last one.
  Config.tiempo_real.Journey_Identifier = Config.tiempo_real.Journey_Identifier.Get() + 1;
  if (QuarnLogger)
    QuarnLogger->LogJourneyStart(copia.tipo != 4 && copia.tipo != 5 && copia.tipo != 8,
                                 Config.rutas.Algorithm_Shortest_Route.GetValor() == 1, Config.tiempo_real.Journey_Identifier.Get());
  // True means that the request was passed on, not that a route was found:
  // Moving_Map_Goto_Waypoint returns nothing and may have given up.
  return true;
}

void TVisor_Varnoxis_Comun::Moving_Map_Goto_Coords(const TPuntoCoord& p, DString& nombre) {
  TGeoCode g;
  g.posicion = p;
  // Type 10 is also what the route search gives its two ends when all it has is a position.
  g.tipo = 10;
  g.nombre = nombre;
  Moving_Map_Goto_Geocode(g);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Goto_Current() {
  if (!datos) return;
  const TPuntoCoord p = datos->flota.Ultimo();
  // Without a fix there is no place to go to.
  if (!p.Rellenado()) return;
  DString nombre;
  Moving_Map_Goto_Coords(p, nombre);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Goto_Home() {
  if (!datos) return;
  if (TGeoCode* casa = datos->flota.GetHomeG()) {
    Moving_Map_Goto_Geocode(*casa);
    return;
  }
  const DString t = Texto_Idioma("MovingMap", 120, "No home address has been set");
  datos->MessageBoxGPS(t.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0, 0, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_MovingMap_Goto_Mapa_Aqui() {
  geocode_click.tipo = 10;
  TPuntoCoord p;
  // A screen point that gives no coordinates ends the request here, and geocode_click keeps the
  // position of an earlier click.
  if (!GetCoordsPantallaSuperf(punto_popup, p)) return;
  geocode_click.posicion = p;
  Moving_Map_Goto_Geocode(geocode_click);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Waypoints_Goto(TElementoGPS* e) {
  if (!datos || !e) return;
  TBaliza* w = dynamic_cast<TBaliza*>(e);
  if (!w) return;
  // A waypoint from outside the document is swapped for a history entry, with its description
  // copied apart, so that what is navigated to belongs to the document.
  if (!datos->Busca_Waypoint(w)) {
    TGeoCode g;
    g = *w;
    datos->flota.CreaNuevoWptHistorico(g);
    TBaliza* h = datos->flota.GetUltimaBalizaHistorics();
    if (!h) return;
    const char* d = w->GetSubString(TBaliza::TXT_DESCRIPCION);
    h->SetSubString(TBaliza::TXT_DESCRIPCION, d ? d : "");
    w = h;
  }
  Moving_Map_Goto_Waypoint(*w, nullptr, false, 0, false);
  // The callback is optional, and it runs only after the goto; the early returns above leave the
  // pages open.
  if (fn_ClosePagesUI) fn_ClosePagesUI(ctx_ClosePagesUI, -1);
}

// ------------------------------------------------------------------------------ following

void TVisor_Varnoxis_Comun::Ini_Navegacion_Ruta(TTrackRutaBase* e, int primero, bool por_carretera) {
  if (!datos || !e) return;
  TControlFlota& flota = datos->flota;
  PlayVideoWithSameName(e->nombre.c_str());
  if (!flota.EsActivo()) StartMovingMap_Silent();
  // An empty route ends here, but by then the moving map has been started.
  if (!e->Existe(0)) return;
  // A start index that does not exist falls back to the first point, which the line above has
  // shown to exist.
  const int f = e->Existe(primero) ? primero : 0;
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  // A computed road leg needs mode 1 itself, not mode 0 with Outdoor_Routing. It also needs a
  // route that is not already a road route, and usable positions at both ends. Failing one of
  // these, the route is followed as it is drawn.
  if (por_carretera && Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1 && !e->EsRutaOnRoad() && m &&
      m->Ultimo(false, nullptr, 3, false, false).Verifica_NoAberrante() && (*e)[f].posicion.Verifica_NoAberrante()) {
    Moving_Map_Goto_Waypoint((*e)[f], nullptr, true, e->EsRuta() ? 1700 : 802, true);
    // This must come after the goto, which begins by cancelling the navigation in course. The road
    // leg is then what is being navigated, and e with index f is kept as the itinerary it serves.
    flota.Ini_Navegacion_Itinerario(e, f);
    return;
  }
  flota.Ini_Navegacion(e, f, false);
}

bool TVisor_Varnoxis_Comun::Moving_Map_Goto_Itinerary() {
  if (!datos) return false;
  TListaGeoCodes* lista = datos->flota.GetMyDestinations(1);
  if (!lista) return false;
  TRuta* ruta = datos->rutas.GetRutaItinerary();
  if (!ruta) return false;
  // Nothing may keep pointing at the stops about to go.
  if (TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado())
    if (m->Ruta_Navegacion == ruta || m->Itinerario == ruta) Click_Command_MovingMap_Cancel_Navigation(false);
  // The itinerary route is emptied and refilled rather than replaced. The cancel above passes
  // false so that a route with the itinerary's name is not deleted along with the navigation.
  ruta->Vacia();
  for (int i = 0; i < lista->paradas.Numero(); i++) {
    if (!lista->paradas.Existe(i)) continue;
    TGeoCode copia(lista->paradas[i]);
    copia.resolve_address = 1;
    ReCalcula_Coord_Geocode(copia);
    TBaliza* w = new TBaliza(ruta);
    w->posicion = copia.posicion;
    DString nombre;
    // The short address text is preferred as the stop's name, and the stored name serves when no
    // such text can be made.
    if (!copia.A_StrCurt(nombre)) nombre = copia.nombre;
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
    ruta->Anyade(*w);
  }
  // The cache is cleared once, after the last stop, so it stays in place while the stops are being
  // resolved.
  datos->charts.ClearGeocodeCache();
  Ini_Navegacion_Ruta(ruta, 0, true);
  return true;
}

namespace {
// Where a point falls on the route's legs from leg `desde` up to point `hasta`: the foot
// nearest to it, its distance along the route, its distance from the point and the leg's
// heading. Legs are short enough (a road route's detailed points) to be taken flat.
struct TPieRuta {
  // Negative values mean that no leg could be measured; callers test separacion before they use
  // the rest. The heading is in radians clockwise from north, and stays -1 for a leg of no length.
  double a_lo_largo = -1, separacion = -1;
  float rumbo = -1;
};
TPieRuta Pie_En_Ruta(TTrackRutaBase& r, const TPuntoCoord& w, int desde, int hasta) {
  TPieRuta mejor;
  TPuntoGrados gw;
  if (!w.A_Grados(gw, -1)) return mejor;
  // The plane is centred on the point itself, so a foot's distance from the origin is its
  // separation. The cosine shrinks the east-west scale with latitude: at 60 degrees it is 0.5, and
  // a degree of longitude counts half as much as one of latitude.
  const double R = radio_tierra_distancias, k = std::cos(gw.y * M_PI / 180);
  auto Plano = [&](const TPuntoCoord& c, double& x, double& y) {
    TPuntoGrados g;
    if (!c.A_Grados(g, -1)) return false;
    x = (g.x - gw.x) * M_PI / 180 * R * k;
    y = (g.y - gw.y) * M_PI / 180 * R;
    return true;
  };
  // Legs run from i to i + 1, so `hasta` is the index of the last point used. With 4 the last leg
  // measured is 3 to 4.
  for (int i = std::max(0, desde); i < hasta; i++) {
    const TBaliza* a = r.Existe(i) ? &r[i] : nullptr;
    const TBaliza* b = r.Existe(i + 1) ? &r[i + 1] : nullptr;
    double ax, ay, bx, by;
    if (!a || !b || !Plano(a->posicion, ax, ay) || !Plano(b->posicion, bx, by)) continue;
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    // u is the fraction of the leg at which the foot falls. From (-30, 40) to (70, 40) it is 30 *
    // 100 / 10000 = 0.3, giving the foot (0, 40) and a separation of 40. The clamp keeps the foot
    // on the leg, and a leg of no length uses its first point instead of dividing by zero.
    const double u = l2 > 0 ? std::clamp((-ax * dx - ay * dy) / l2, 0.0, 1.0) : 0.0;
    const double fx = ax + u * dx, fy = ay + u * dy;
    const double sep = std::sqrt(fx * fx + fy * fy);
    // On a tie the earlier leg wins, so a road travelled twice reports the first pass.
    if (mejor.separacion >= 0 && sep >= mejor.separacion) continue;
    mejor.separacion = sep;
    // The flat plane gives only the fraction; the length comes from the route's own distances, so
    // it can be compared with the mobile's. If the leg starts at 500 and measures 100, u = 0.3
    // gives 530.
    mejor.a_lo_largo = r.Distancia_hasta_wpt(i) + u * r.Distancia_entre_wpt(i, i + 1);
    // East goes first in atan2 so that the angle starts at north and grows clockwise. The added
    // turn makes it positive: a leg due west gives -90 degrees, which becomes 270.
    mejor.rumbo = l2 > 0 ? (float)std::fmod(std::atan2(dx, dy) + 2 * M_PI, 2 * M_PI) : -1;
  }
  return mejor;
}
}  // namespace

void TVisor_Varnoxis_Comun::Actu_POIS_enRuta() {
  TDatosMovilMovingMap* m = datos ? datos->flota.MovilSeleccionado() : nullptr;
  TTrackRutaBase* ruta = m ? m->Ruta_Navegacion : nullptr;
  // The mobile's route is used only if the document still lists it as a route or a flight.
  if (!ruta || (!datos->Busca_Ruta(ruta) && !datos->Busca_Vuelo(ruta))) return;
  TWptOverRoute* tabla = ruta->GetWptsOverRoute(true);
  if (!tabla) return;
  // On a road route the search stops at detailed_wpts, even if the route has more points.
  int limite = ruta->Numero();
  if (TRuta* rr = dynamic_cast<TRuta*>(ruta))
    if (TRutaOnRoad* o = rr->GetRutaOnRoad()) limite = std::min(limite, (int)o->detailed_wpts);
  // Slot 0 is for radars and slot k for the configured type k - 1, so there is one slot more than
  // types. The cap keeps the last index inside the table.
  const int K = std::min(Config.tiempo_real.DistToNext_Poi_Types.Numero(), TTrackRutaBase::NUM_WPTS_OVER_ROUTE - 1);
  const double inicio = GetTickCountAdvD();
  const float p = m->Posicion_Tramo, s = m->Distancia_Tramo;
  for (int k = 0; k <= K; k++) {
    TWptOverRoute& e = tabla[k];
    // State 0 asks for a search, 1 holds a point found and 2 means none was found. A point is kept
    // until it lies more than 100 behind: found at 5000, it is dropped once the mobile passes
    // 5100, and the slot is searched again in this same pass.
    if (e.estado == 1 && e.distancia - s < -100) e.estado = 0;
    if (e.estado != 0 || !(s > 1)) continue;
    TRectCoord caja;
    ruta->Incre_Extremos_2(caja, std::max(0, (int)p), limite);
    // A point may lie 30 m off the road: the bare extent of a straight road has no width.
    if (caja.lleno) caja.Expandete(100);
    const DString categoria = k == 0 ? DString("") : Config.tiempo_real.DistToNext_Poi_Types[k - 1];
    TBaliza* elegido = nullptr;
    double d_elegido = 0;
    TVecBalizasPOIs& pois = datos->balizas_pois;
    for (int f = 0; f < pois.ficheros.Numero(); f++) {
      if (!pois.ficheros.Existe(f)) continue;
      TBalizas& lista = pois.ficheros[f];
      if (k == 0) {
        if (!lista.Es_Carpeta_Radar()) continue;
      } else {
        auto* l = dynamic_cast<TBalizasPOIs*>(&lista);
        // An empty configured type matches no layer, so its slot ends in state 2.
        if (!categoria.strlen() || !l || !l->capa || !(l->capa->nombre == categoria)) continue;
      }
      for (int i = 0; i < lista.Numero(); i++) {
        if (!lista.Existe(i)) continue;
        TBaliza& w = lista[i];
        // The box is a cheap first sieve; measuring a point against the legs ahead is the costly
        // part of this loop.
        if (!caja.lleno || !caja.Punto_Interior(w.posicion)) continue;
        const TPieRuta pie = Pie_En_Ruta(*ruta, w.posicion, std::max(0, (int)p), limite - 1);
        // The point has to be less than 30 from the route and more than 2 ahead of the mobile, so
        // one being passed right now is not chosen again.
        if (pie.separacion < 0 || pie.separacion >= 30 || !(pie.a_lo_largo > s + 2)) continue;
        const float rw = w.GetRumbo();
        // A point that faces a quarter turn or more away from the leg's heading is for other
        // traffic and is skipped. If either heading is unknown, the point is kept.
        if (rw > -0.5f && pie.rumbo > -0.5f && std::fabs(Diferencia_Rumbos(rw, pie.rumbo)) >= (float)M_PI_2) continue;
        // The nearest is the first one met along the route, not the closest in a straight line.
        if (!elegido || pie.a_lo_largo < d_elegido) {
          elegido = &w;
          d_elegido = pie.a_lo_largo;
        }
      }
    }
    if (elegido) {
      e.baliza = elegido;
      e.distancia = (float)d_elegido;
      e.estado = 1;
      // Bits 24 to 27 get the value 5 only if they are all zero: 0x00000012 becomes 0x05000012,
      // while 0x01000012 stays as it is.
      if (((elegido->presentacion.w >> 24) & 0xF) == 0) elegido->presentacion.w |= 5u << 24;
    } else {
      e.baliza = nullptr;
      e.distancia = -1;
      // Unlike 0, this state stops the whole search from being repeated on the next call.
      e.estado = 2;
    }
  }
  const double dt = GetTickCountAdvD() - inicio;
  if (dt > 10) {
    DString t("Calulated route radars! dt=");
    t << (int)dt;
    RegistraComun(t.c_str());
  }
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Activar(TElementoGPS* e) {
  if (!datos || !e) return;
  TTrackRutaBase* r = datos->Busca_Ruta(e);
  // Routes and flights can be activated here; an element found in neither list is ignored.
  if (!r) r = datos->Busca_Vuelo(e);
  if (!r) return;
  if (!datos->flota.EsActivo()) StartMovingMap_Silent();
  Ini_Navegacion_Ruta(r, 0, true);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Navegacion_Siguiente() {
  if (!datos) return;
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m || !m->Puede_Navegar_Siguiente()) return;
  m->Navegacion_Cambia_Baliza(+1);
  // The index is read after the change, so it is the new stop. Both values are taken before the
  // cancel, which ends the navigation they belong to; the next road leg is then computed from the
  // current position.
  if (TTrackRutaBase* itinerario = m->Itinerario) {
    const int i = m->Indice_Itinerario;
    Click_Command_MovingMap_Cancel_Navigation(false);
    Ini_Navegacion_Ruta(itinerario, i, true);
  }
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Navegacion_Previa() {
  if (!datos) return;
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m || !m->Puede_Navegar_Atras()) return;
  m->Navegacion_Cambia_Baliza(-1);
  if (TTrackRutaBase* itinerario = m->Itinerario) {
    const int i = m->Indice_Itinerario;
    Click_Command_MovingMap_Cancel_Navigation(false);
    Ini_Navegacion_Ruta(itinerario, i, true);
  }
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Cancel_Navigation(bool itinerario) {
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  if (flota.MovilVirtualPartner()) Click_Command_Vuelos_Stop();
  // The order is fixed: the fleet stops navigating, the worker is cancelled, and only then are the
  // routes deleted.
  flota.Cancela_Navegacion();
  // The worker lets go of what it fills before the routes below go.
  if (TThreadRouting* t = Thread_Routing(false)) t->Cancel();
  TVecRutas& rutas = datos->rutas;
  // Goes backwards because deleting shortens the list: with route 2 gone, the old route 3 would
  // become 2 and a forward loop would step over it.
  for (int i = rutas.rutas.Numero() - 1; i >= 0; i--) {
    if (!rutas.rutas.Existe(i)) continue;
    TRuta& r = rutas.rutas[i];
    const DString nombre = r.nombre.nom_fitx_ext();
    // Each road route goes whatever its name, as does the one named for navigation. The itinerary
    // route goes only on request, since moving between its stops also passes through here.
    if (r.GetRutaOnRoad() || std::strcmp(nombre.c_str(), rutas.nombre_navegacion.c_str()) == 0 ||
        (itinerario && std::strcmp(nombre.c_str(), rutas.nombre_itinerario.c_str()) == 0))
      Elimina_Objeto(r, false);
  }
  Invalidate(nullptr);
}

// ------------------------------------------------------------------------------ home, plotting, announcements

void TVisor_Varnoxis_Comun::SetHomePosition(const TGeoCode& direccion, bool avisar) {
  if (!datos) return;
  TGeoCode copia;
  copia = direccion;
  const bool ok = ReCalcula_Coord_Geocode(copia);
  datos->charts.ClearGeocodeCache();
  // An address that can't be resolved leaves the earlier home in place, and no message is shown
  // even if `avisar` is set.
  if (!ok) return;
  datos->flota.SetHomePosition(copia);
  if (!avisar) return;
  DString texto = Texto_Idioma("MovingMap", 106, "Home set at:");
  DString corto;
  copia.A_StrCurt(corto);
  texto << "\r\n" << corto.c_str();
  datos->MessageBoxGPS(texto.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0, 0, nullptr);
}

bool TVisor_Varnoxis_Comun::GetHomePosition(TGeoCode& direccion) {
  TGeoCode* casa = datos ? datos->flota.GetHomeG() : nullptr;
  if (!casa) return false;
  direccion = *casa;
  return true;
}

bool TVisor_Varnoxis_Comun::GetLastSimulateGeocodes(TGeoCode& inicio, TGeoCode& fin) {
  // Both texts must be readable. If the start is not, the end is not tried, so on false the two
  // arguments may be only partly filled.
  return inicio.Lee_Str_wptg(Config.rutas.Simulator_Starts.Get().c_str()) && fin.Lee_Str_wptg(Config.rutas.Simulator_Ends.Get().c_str());
}

// ------------------------------------------------------------------------------ points of interest near a place

// The layers a search hands out as elements, and the shared category set ("CapasMain").
struct TVisor_Varnoxis_Comun::TCategoriasPOIs {
  std::unique_ptr<TCapasPolilineas> capas_main;
  // Built on a bare pointer to capas_main, so it is declared after it and is destroyed before it.
  std::unique_ptr<TElementoCapasPolilineas> elemento_main;
  // The callers' vectors only point at these elements, which last until the next search.
  std::vector<std::unique_ptr<TElementoCapaPolilineas>> elementos;
};

bool func_GetProximityPOIS(void* contexto, DString& error, TMonitorProc* monitor) {
  TDatos_func_GetProximityPOIS& d = *static_cast<TDatos_func_GetProximityPOIS*>(contexto);
  TMonitorProc propio;
  // The result is also stored in d, because GetProximityPOIS reads it from there and not from the
  // process's return value.
  d.resultado = d.visor->GetProximityPOIS_2(d.flags, d.categoria, d.tipo_centro, *d.direccion, d.nombre_mapa,
                                            *d.categorias, *d.resultados, monitor ? *monitor : propio);
  return d.resultado;
}

bool TVisor_Varnoxis_Comun::GetProximityPOIS(int flags, TElementoGPS* categoria, int tipo_centro, TGeoCode& direccion,
                                             const char* nombre_mapa, VectorP<TElementoGPS>& categorias,
                                             Vector<TGeoCode>& resultados) {
  TDatos_func_GetProximityPOIS d;
  d.visor = this;
  d.flags = flags;
  d.categoria = categoria;
  d.tipo_centro = tipo_centro;
  d.direccion = &direccion;
  d.nombre_mapa = nombre_mapa ? nombre_mapa : "";
  d.categorias = &categorias;
  d.resultados = &resultados;
  // Flag 0x04 runs the search directly in the caller, with a monitor of its own and no slow
  // process around it.
  if (flags & 0x04) {
    TMonitorProc monitor;
    return GetProximityPOIS_2(flags, categoria, tipo_centro, direccion, d.nombre_mapa, categorias, resultados, monitor);
  }
  DString error;
  // d lives in this method's frame and its result is read on the next line, so the process must
  // have ended when this call returns.
  Ejecuta_Proceso_Lento(func_GetProximityPOIS, &d, error, "Searching POIs.....",
                        Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), true);
  return d.resultado;
}

bool TVisor_Varnoxis_Comun::GetProximityPOIS_2(int flags, TElementoGPS* categoria, int tipo_centro,
                                               TGeoCode& direccion, DString& nombre_mapa,
                                               VectorP<TElementoGPS>& categorias, Vector<TGeoCode>& resultados,
                                               TMonitorProc& monitor) {
  if (!categorias_pois) categorias_pois = std::make_shared<TCategoriasPOIs>();
  TCategoriasPOIs& propias = *categorias_pois;
  // What the last search handed out goes now; the caller's vector forgets it first.
  auto Olvida = [&categorias](TElementoGPS* e) {
    if (e) categorias.EliminaP_sinDelete(e);
  };
  // The elements are taken out of the vector without being deleted, since they belong to this
  // object, and are destroyed just below. A caller must pass the same vector each time, or its old
  // one keeps pointers to destroyed elements.
  for (auto& e : propias.elementos) Olvida(e.get());
  Olvida(propias.elemento_main.get());
  propias.elementos.clear();

  TPuntoCoord centro;
  // Centre 2 is the given address, 1 the destination and any other value the last position. When
  // the choice gives nothing, the last position is tried and then the centre of the view, so a
  // search can be made without a fix.
  if (tipo_centro == 2) {
    centro = direccion.posicion;
    TGeoCode copia;
    copia = direccion;
    if (ReCalcula_Coord_Geocode(copia) && copia.posicion.Rellenado()) centro = copia.posicion;
  } else if (datos) {
    centro = tipo_centro == 1 ? datos->flota.Destino() : datos->flota.Ultimo();
  }
  if (!centro.Rellenado() && datos) centro = datos->flota.Ultimo();
  if (!centro.Rellenado()) GetCoordCentral(centro);
  if (!datos) return true;
  // The document's own points are joined in only for the routing map, which an empty name also
  // stands for.
  const bool mapa_routing = !nombre_mapa.strlen() || std::strcmp(nombre_mapa.c_str(), "/routingmap") == 0;

  TElementoCapaPolilineas* capa = categoria && categoria->Tipo() == TElementoCapaPolilineas::TIPO
                                      ? static_cast<TElementoCapaPolilineas*>(categoria)
                                      : nullptr;
  // A category element asks for the points in that category; anything else, null included, asks
  // for the list of categories further down.
  if (capa && capa->capa) {
    const int id = capa->capa->id;
    datos->charts.GetProximityPOIS(centro, id, nombre_mapa, resultados, categorias, monitor);
    if (mapa_routing) {
      VectorP<TGeoCode> pois(0, 16, true);
      VectorP<TCapaPolilineas> subcapas(0, 8, false);
      datos->balizas_pois.GetProximityPOIS(centro, id, pois, subcapas);
      for (int i = 0; i < pois.Numero(); i++)
        if (pois.Existe(i)) resultados.Anyade(pois[i]);
      for (int i = 0; i < subcapas.Numero(); i++) {
        if (!subcapas.Existe(i)) continue;
        // These elements keep pointing at the layers after subcapas is gone, so the layers must
        // live on in the document.
        propias.elementos.emplace_back(new TElementoCapaPolilineas(nullptr, &subcapas[i]));
        categorias.Anyade(*propias.elementos.back());
      }
      // Map points and the document's together, nearest first (unknown distances last).
      std::vector<TGeoCode> orden;
      for (int i = 0; i < resultados.Numero(); i++)
        if (resultados.Existe(i)) orden.push_back(resultados[i]);
      // Distances 300, -1 and 120 come out as 120, 300 and -1. The sort is stable, so at equal
      // distances the map's points stay ahead of the document's, which were added after them.
      std::stable_sort(orden.begin(), orden.end(), [](const TGeoCode& a, const TGeoCode& b) {
        const bool ca = a.distancia >= 0, cb = b.distancia >= 0;
        if (ca != cb) return ca;
        return a.distancia < b.distancia;
      });
      resultados.Vacia();
      for (const TGeoCode& g : orden) resultados.Anyade(g);
    }
    return true;
  }

  std::vector<DString> nombres;
  datos->charts.GetCategoriesPOIS(flags, centro, nombre_mapa, nombres);
  if (!mapa_routing || (flags & 0x20)) return true;
  VectorP<TGeoCode> ninguno(0, 4, true);
  VectorP<TCapaPolilineas> capas(0, 8, false);
  datos->balizas_pois.GetProximityPOIS(centro, 0, ninguno, capas);
  if (!nombres.empty() || capas.Numero() > 0) {
    if (!propias.capas_main) {
      propias.capas_main.reset(new TCapasPolilineas);
      propias.elemento_main.reset(new TElementoCapasPolilineas(nullptr, propias.capas_main.get()));
    }
    TCapasPolilineas& comun = *propias.capas_main;
    // The set is built once and refilled on each search, because elemento_main holds its address.
    for (int i = comun.Numero() - 1; i >= 0; i--)
      if (comun.Existe(i)) comun.Elimina(&comun[i]);
    for (int i = 0; i < capas.Numero(); i++) {
      // The document's layers go in before the map's names, so for a name found in both the
      // document's id is kept and the map's entry, which would have -1, is left out.
      if (!capas.Existe(i) || comun.Busca(capas[i].nombre.c_str())) continue;
      // The document's categories keep their ids: a later search by category finds them.
      comun.Anyade_Capa(capas[i].id, capas[i].nombre.c_str()).nombre_icono = capas[i].nombre_icono;
    }
    for (const DString& n : nombres)
      if (n.strlen() && !comun.Busca(n.c_str())) comun.Anyade_Capa(-1, n.c_str());
    // The element was taken out of the vector at the start of the search, so adding it again does
    // not leave it there twice.
    categorias.Anyade(*propias.elemento_main);
  }
  return true;
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Create_Wpt_Home() {
  if (!datos) return;
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m) return;
  if (Modo_Uso_Aire()) {
    m->Crea_Wpt_Home();
    return;
  }
  TGeoCode g;
  if (m->Posicion_Geocode) g = *m->Posicion_Geocode;
  // The stored address may belong to a slightly older place, so its position is replaced by the
  // mobile's. Without one, no home is set.
  g.posicion = m->Ultimo(true, nullptr, 3, false, false);
  if (!g.posicion.Rellenado()) return;
  SetHomePosition(g, true);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Set_Home_at_Destination() {
  TGeoCode g;
  if (datos && datos->flota.GetDestination(g)) SetHomePosition(g, true);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Activar_Ploteo(const char* parametro) {
  bool ploteo = TDatosMovilMovingMap::Ploteo.load();
  if (parametro && *parametro) {
    const int v = std::atoi(parametro);
    // A negative number toggles, as does a missing or empty parameter; 0 turns it off and other
    // numbers turn it on. Text that is not a number reads as 0 and so turns it off.
    ploteo = v < 0 ? !ploteo : v != 0;
  } else {
    ploteo = !ploteo;
  }
  // The flag is shared by all mobiles and is stored first, so the selected mobile's switch below
  // already finds the new value.
  TDatosMovilMovingMap::Ploteo.store(ploteo);
  if (datos)
    if (TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado())
      // The switch marks the recording track at the last fix; none without one.
      if (m->Ultimo(false, nullptr, 0, false, false).Rellenado()) m->Activa_Desactiva_Ploteo();
  if (ploteo) Invalidate(nullptr);
  Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Repite_Sonido_Maniobra() {
  if (!datos) return;
  if (TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado()) m->Sonido_Siguiente_Maniobra(true);
}

// ------------------------------------------------------------------------------ a host's requests

bool TVisor_Varnoxis_Comun::ExecVarnoxisAPI(int codigo, DString& argumento) {
  // Most requests end by emptying `argumento` and returning true, even if the argument was
  // unusable. Requests 19 and 20 return early with their own result and leave the argument as it
  // came.
  Vector<DString> campos(8, 8);
  auto Grados = [](const DString& t) { return t.atof(false); };
  bool resultado = true;
  switch (codigo) {
    case 6:
    case 28: {
      TElementoGPS* e = argumento.strlen() ? Abre_Archivo_Dlg(argumento.c_str()) : nullptr;
      if (codigo == 28 && datos) {
        // A file that was not opened gives null as well, so a failed request 28 also ends the
        // navigation in course.
        TTrackRutaBase* r = e ? datos->Busca_TrackRuta(e) : nullptr;
        // Not a route or track: navigation with none, which ends it.
        datos->flota.Ini_Navegacion(r, 1, false);
      }
      break;
    }
    case 8:
    case 25: break;
    case 14: {
      Vector<DString> todos(8, 8);
      argumento.Separa_En_Palabras(",", todos, -1, true);
      // Empty fields are dropped before counting, so "2.1,,41.4" reads as longitude 2.1 and
      // latitude 41.4.
      for (int i = 0; i < todos.Numero(); i++)
        if (todos[i].strlen()) campos.Anyade(todos[i]);
      const int n = campos.Numero();
      if (n >= 2 && vista) {
        TPuntoCoord p;
        p.lon = TPuntoCoord::Codifica(Grados(campos[0]));
        p.lat = TPuntoCoord::Codifica(Grados(campos[1]));
        TPuntoCoord c;
        float escala = 0;
        // The present scale is read first, so that a request with two fields moves the view
        // without changing its zoom.
        vista->Get_Centro_y_Escala(c, escala);
        if (n >= 3) escala = (float)Grados(campos[2]);
        vista->DesactivaTemp_ModoDesplaza_MovingMap(1);
        vista->Posiciona_Centro_y_Escala(p, escala);
        Invalidate(nullptr);
      }
      break;
    }
    case 17: {
      // Five fields are needed, but just three are used: longitude, latitude and, in the fifth,
      // the name.
      if (argumento.Separa_En_Palabras(",", campos, -1, true) < 5) break;
      const double lon = Grados(campos[0]), lat = Grados(campos[1]);
      TPuntoCoord p;
      // If either value is out of range neither is stored, so a position is not made up from half
      // a pair.
      if (std::fabs(lon) < 360 && std::fabs(lat) < 360) {
        p.lon = TPuntoCoord::Codifica(lon);
        p.lat = TPuntoCoord::Codifica(lat);
      }
      DString nombre = campos[4];
      Moving_Map_Goto_Coords(p, nombre);
      break;
    }
    case 19:
    case 20: {
      if (!Carga_Mapa_Vectorial_Routing(false, 0, nullptr, nullptr)) return false;
      TGeoCode g;
      g.Lee_StrParams(argumento);
      if (codigo == 19) {
        Moving_Map_Goto_Geocode(g);
        return true;
      }
      // Request 20 shares the parsing with 19 but starts no navigation: it resolves the address
      // and centres the view on it.
      const bool ok = ReCalcula_Coord_Geocode(g);
      if (datos) datos->charts.ClearGeocodeCache();
      if (ok && vista && datos) {
        vista->Posiciona_Centro_y_Escala(g.posicion, (float)datos->charts.Escala_Dib_Mejor(0));
        vista->DesactivaTemp_ModoDesplaza_MovingMap(3);
        Invalidate(nullptr);
      }
      return ok;
    }
    case 26: {
      if (argumento.Separa_En_Palabras(",", campos, -1, true) < 3) break;
      // Only the section "TiempoReal" is handled, and an unknown key changes nothing. For example,
      // "TiempoReal,UnpavedQ,1" sets bit 0x10 of the route parameters and a 0 at the end clears
      // it, leaving the other bits alone.
      if (std::strcmp(campos[0].c_str(), "TiempoReal") != 0) break;
      const char* clave = campos[1].c_str();
      if (std::strcmp(clave, "Vehicle_TypeQ") == 0)
        Config.tiempo_real.Vehicle_Type.SetValorStr(campos[2].c_str(), true);
      else if (std::strcmp(clave, "Shortest_RouteQ") == 0)
        Config.rutas.Algorithm_Shortest_Route.SetValorStr(campos[2].c_str(), true);
      else if (std::strcmp(clave, "UnpavedQ") == 0)
        SetBitConfig(Config.rutas.Params_Shortest_Route, 0x10, campos[2].atoi() != 0);
      break;
    }
    default:
      if (datos) datos->ExecVarnoxisAPI_datos(codigo, argumento.c_str());
      break;
  }
  argumento = "";
  return resultado;
}
