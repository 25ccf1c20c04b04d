// Route building and detailing: waypoints from a found path, off-road legs, leg geometry,
// names, signposts and the window of legs detailed at once; the road ahead of a vehicle.
#include "MotorVarno/routing/red_mapa_rutas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/ruta_onroad.h"

// The symbol pictures of a waypoint (file-local to route building and instructions).
void SetNavigationSymbolWpt(TRutaRouting& ruta, int i);

TRedMapaRutas::TRedMapaRutas(TRedMapaRedes& r) : redes(r), flags_perfil(Config.rutas.Params_Shortest_Route.GetValor()) {}

// One record serves both waypoints: the mask names the fields the route reads, so the radius set
// once holds for the start and the destination.
void TRedMapaRutas::CreaRutaOffRoad(const TPuntoCoord& inicio, const TPuntoCoord& fin, TRutaRouting& ruta) {
  ruta.Vacia_Routing();
  TDatosWptRouting w;
  w.radio = 0.001f;
  w.posicion = inicio;
  w.nombre = Texto_Diccionario("OLC", 21, "Start");
  ruta.Anyade_Wpt_Routing(w, TDatosWptRouting::POSICION | TDatosWptRouting::NOMBRE | TDatosWptRouting::RADIO);
  w.posicion = fin;
  w.nombre = Texto_Diccionario("MovingMap", 191, "Destination");
  ruta.Anyade_Wpt_Routing(w, TDatosWptRouting::POSICION | TDatosWptRouting::NOMBRE | TDatosWptRouting::RADIO);
}

// The positions read stand while one public entry runs (the networks may change between
// calls of a detailing thread's builder).
class TRedMapaRutas::TCoordsEnUso {
 public:
  explicit TCoordsEnUso(TRedMapaRutas& r) : rutas(r), previo(r.coords_activas) {
    // A guard opened inside another keeps the positions already read and leaves the table switched
    // on when it ends.
    if (previo) return;
    // No lookup can match -1, because negative ids bypass the table. Without this clearing, a
    // position read in an earlier run could answer for a network that has changed since.
    for (TCoordsNodo& c : rutas.coords_nodo) c.id = -1;
    rutas.coords_activas = true;
  }
  ~TCoordsEnUso() { rutas.coords_activas = previo; }
  TCoordsEnUso(const TCoordsEnUso&) = delete;
  TCoordsEnUso& operator=(const TCoordsEnUso&) = delete;

 private:
  TRedMapaRutas& rutas;
  bool previo;
};

// A table with one place per hash value: a node that lands on a taken place simply overwrites it.
// Pseudo nodes and copied end nodes go straight to the view, as does everything while no guard is
// open.
TPuntoCoord TRedMapaRutas::Coords_Nodo(int id) {
  if (!coords_activas || id < 0 || redes.PseudoRed().EsCopia(id)) return redes.GetNodoCoords(id);
  // The top 8 bits of the 32-bit product give 0..255, which is exactly kCoordsNodo, so the shift
  // and the table size must change together. Ids 1 and 2 land on places 158 and 60.
  TCoordsNodo& c = coords_nodo[((uint32_t)id * 2654435761u) >> 24];
  if (c.id != id) {
    c.p = redes.GetNodoCoords(id);
    c.id = id;
  }
  return c.p;
}

namespace {

// A straight leg from waypoint a to waypoint b.
void Crea_Polilnea_Recta(TRutaRouting& ruta, int a, int b) {
  // Both checks come before the allocation, so an early return leaves nothing to free. The
  // finished line is handed to the route as leg a.
  if (b >= ruta.Num_Wpts_Routing()) return;
  TPuntoCoord pa, pb;
  if (!ruta.Posicion_Wpt_Routing(a, pa) || !ruta.Posicion_Wpt_Routing(b, pb)) return;
  TPolilineaCoords* l = new TPolilineaCoords(nullptr);
  l->Anyade_Punto(pa);
  l->Anyade_Punto(pb);
  ruta.Inserta_Polilinea_Routing(l, a);
}

}  // namespace

// Compares how far each requested end lies from its snapped point on the road. Beyond the
// threshold, that end gets an extra waypoint and a straight leg. With a threshold of 50, a start
// 80 away, an end 10 away and 5 path nodes, the route has 6 waypoints and leg 0 is straight.
// Detailing pairs waypoint i with on-road point i, so whatever adds to one list must add to the
// other.
void TRedMapaRutas::Crea_Wpts_Ruta(TDadesCamiCurt& d) {
  if (!d.ruta) return;
  TRutaRouting& ruta = *d.ruta;
  TRutaOnRoad* camino = ruta.On_Road_Routing();
  if (!camino) return;
  const float t = d.umbral_offroad;
  const double s = Distancia(d.copia_inicio, d.snap_inicio, DIST_CIRCULO_MAXIMO);
  const double e = Distancia(d.copia_fin, d.snap_fin, DIST_CIRCULO_MAXIMO);
  const DString nombre_inicio = s > t ? Texto_Diccionario("MovingMap", 211, "Join the road") : Texto_Diccionario("OLC", 21, "Start");
  const DString nombre_fin = e > t ? Texto_Diccionario("MovingMap", 214, "Leave the road") : Texto_Diccionario("MovingMap", 191, "Destination");
  // Only the low 16 bits of the code are the symbol: 0x10005 gives 5.
  const int simbolo_fin = d.codigo_fin ? (d.codigo_fin & 0xFFFF) : 402;
  const unsigned base = TDatosWptRouting::POSICION | TDatosWptRouting::NOMBRE | TDatosWptRouting::SIMBOLO |
                        TDatosWptRouting::RADIO | TDatosWptRouting::IMAGENES;
  if (s > t) {
    d.flag_offroad_inicio = 1;
    TDatosWptRouting w;
    w.nombre = "Start";
    w.posicion = d.copia_inicio;
    w.simbolo = 401;
    w.radio = 0.001f;
    ruta.Anyade_Wpt_Routing(w, base);
  }
  const int n = camino->Numero();
  if (d.monitor) {
    d.monitor->npasos = std::max(1, n);
    d.monitor->pos = 0;
  }
  // The path's waypoints are gathered first and appended together.
  std::vector<TDatosWptRouting> nodos;
  // A negative count cast to size_t would become a huge reservation, hence the clamp to 0.
  nodos.reserve((size_t)std::max(0, n));
  bool parado = false;
  size_t hechos = 0;
  // Those gathered before a stop or a failure are appended all the same.
  auto Anyade_Juntos = [&](bool completos) {
    // k is the route index of the first waypoint appended, which is 1 rather than 0 when an
    // off-road start precedes it. The last one gets its pictures here only if the path was
    // completed; after a stop it is just some middle node.
    const int juntos = (int)nodos.size();
    const int k = ruta.Anyade_Wpts_Routing(nodos.data(), juntos, base | TDatosWptRouting::PRESENTACION);
    if (k < 0) return;
    SetNavigationSymbolWpt(ruta, k);
    if (completos && juntos > 1) SetNavigationSymbolWpt(ruta, k + juntos - 1);
  };
  try {
    for (int i = 0; i < n; i++) {
      if (d.monitor) {
        if (d.monitor->HayStop()) {
          parado = true;
          break;
        }
        d.monitor->pos = i;
      }
      TPuntRutaOnRoad& p = (*camino)[i];
      const TPuntoCoord posicion = Coords_Nodo(p.node);
      TDatosWptRouting& w = nodos.emplace_back();
      w.simbolo = 1;
      w.posicion = posicion;
      w.presentacion = 4;
      // In a path of a single node the start's name and symbol win, since the end is only tested
      // afterwards.
      if (i == 0) {
        w.nombre = nombre_inicio;
        w.simbolo = s > t ? 801 : 401;
      } else if (i == n - 1) {
        w.nombre = nombre_fin;
        w.simbolo = e > t ? 802 : simbolo_fin;
      }
      // The previous node is stored in the point itself, so it stays right when a point is
      // inserted at the front below. Detailing reads it to decide the manoeuvre.
      if (i > 0) p.aux_id = (*camino)[i - 1].node;
      // Counted only once the waypoint is complete, so that the handler can cut off one that
      // failed halfway.
      hechos++;
    }
  } catch (...) {
    // A waypoint left half made is not appended.
    nodos.resize(hechos);
    Anyade_Juntos(false);
    throw;
  }
  Anyade_Juntos(!parado);
  if (parado) return;
  d.flag_offroad_inicio = 0;
  d.flag_onroad = 1;
  d.flag_offroad_fin = 0;
  if (s > t) {
    TPuntRutaOnRoad p;
    p.node = -1;
    p.link = -1;
    p.length = 0;
    p.speed = 1.0f;
    p.time = 1.0f;
    TPuntRutaOnRoad* q = new TPuntRutaOnRoad(p);
    camino->Anyade(*q, 0);
    camino->total_length = -1;
    Crea_Polilnea_Recta(ruta, 0, 1);
  }
  const int nw = ruta.Num_Wpts_Routing();
  if (e <= t) {
    // Matters for a one-node path with an off-road start: the node was given 801 as the start of
    // the road, yet it is also the destination. The symbol is written first because
    // SetNavigationSymbolWpt receives only the route and the index.
    if (nw >= 2) {
      TDatosWptRouting w;
      w.simbolo = simbolo_fin;
      ruta.Escribe_Wpt_Routing(nw - 1, w, TDatosWptRouting::SIMBOLO);
      SetNavigationSymbolWpt(ruta, nw - 1);
      ruta.Escribe_Wpt_Routing(nw - 1, w, TDatosWptRouting::CARGA_DIB);
    }
  } else {
    TDatosWptRouting w;
    w.nombre = Texto_Diccionario("MovingMap", 191, "Destination");
    w.posicion = d.copia_fin;
    w.radio = 0.001f;
    w.simbolo = simbolo_fin;
    const int k = ruta.Anyade_Wpt_Routing(w, base);
    SetNavigationSymbolWpt(ruta, k);
    d.flag_offroad_fin = 1;
    // The extra step stands for the destination waypoint, as the inserted point does at the start.
    camino->Anyade_Paso(0, 1.0f, 1.0f);
    Crea_Polilnea_Recta(ruta, ruta.Num_Wpts_Routing() - 2, ruta.Num_Wpts_Routing() - 1);
  }
}

// Mode 2 stops after placing bare waypoints. The other modes build the full waypoints and then
// detail a first window, whose result is not checked: if the networks are busy, the route keeps
// its waypoints and its legs can be detailed by a later call.
void TRedMapaRutas::Crea_Polilinea_Camino(TDadesCamiCurt& d, int modo) {
  d.tiempos.ms[2] = d.tiempos.ms[3] = 0;
  if (!d.ruta) return;
  TRutaRouting& ruta = *d.ruta;
  TRutaOnRoad* camino = ruta.On_Road_Routing();
  if (!camino) return;
  const TCoordsEnUso coords(*this);
  const uint32_t t0 = GetTickCount();
  if (modo == 2) {
    for (int i = 0; i < camino->Numero(); i++) {
      TDatosWptRouting w;
      w.posicion = redes.GetNodoCoords((*camino)[i].node);
      w.radio = 0.001f;
      ruta.Anyade_Wpt_Routing(w, TDatosWptRouting::POSICION | TDatosWptRouting::RADIO);
    }
    d.tiempos.ms[2] = (int32_t)(GetTickCount() - t0);
    return;
  }
  Crea_Wpts_Ruta(d);
  const uint32_t t1 = GetTickCount();
  ruta.Distancia_Total_Routing();
  const int n = ruta.Num_Wpts_Routing();
  // A num_detalle outside 1..n-2 means the whole route. With 120 waypoints, 10 details up to
  // waypoint 10, while 0 or 200 details up to 119.
  int hasta = d.num_detalle >= 1 && d.num_detalle < n - 1 ? d.num_detalle : n - 1;
  const uint32_t t2 = GetTickCount();
  d.tiempos.ms[2] = (int32_t)(t2 - t1);
  Detalla_Ruta_Interna(ruta, hasta, d.monitor);
  d.tiempos.ms[3] = (int32_t)(GetTickCount() - t2);
}

bool TRedMapaRutas::Detalla_Ruta(TRutaRouting& ruta, int& hasta, TMonitorProc* monitor) {
  const TCoordsEnUso coords(*this);
  return Detalla_Ruta_Interna(ruta, hasta, monitor);
}

// Works leg by leg from waypoint k to i: finds the link, cuts its geometry, then writes name,
// manoeuvre and signpost into waypoint k. Legs that already have a line are skipped, so repeated
// calls carry on where the last one ended. On return hasta holds the window's real end.
bool TRedMapaRutas::Detalla_Ruta_Interna(TRutaRouting& ruta, int& hasta, TMonitorProc* monitor) {
  TRutaOnRoad* camino = ruta.On_Road_Routing();
  if (!camino) return false;
  // Inside a search of this same thread the view is already the search's.
  const bool anidado = redes.Mio();
  // Whether this thread already held the lock had to be asked before entering, because afterwards
  // Mio is true in either case. A nested call must not run InitPreDetallar, which would replace
  // the running search's networks.
  if (!redes.TryEntra()) return false;
  TBloqueoSale salida(redes);
  if (!anidado && !redes.InitPreDetallar()) return false;
  const int entrada = hasta;
  const int n = ruta.Num_Wpts_Routing();
  if (n < 2) return false;
  redes.SetModoSignPost(true);
  // After a first window up to waypoint 10, detailed_wpts is 11 and the next window reaches 21, or
  // the last waypoint if that comes sooner.
  if (hasta == -1) hasta = std::min(camino->detailed_wpts + kTramosPorTanda, n - 1);
  hasta = std::min(hasta, n - 1);
  // Both start false on each call, which is why the window is stretched below rather than ending
  // inside a roundabout or junction.
  bool rot_previa = false, pj_previa = false;
  int primero = -1;
  TDatosWptRouting w;
  for (int i = 1; i < n; i++) {
    if (monitor && monitor->HayStop()) return primero >= 0;
    // Skips instead of leaving the loop, so that the leg into the destination is still reached:
    // with 100 waypoints and hasta 10, the legs ending at 1..10 and at 99 are detailed.
    if (i > hasta && i != n - 1) continue;
    const int k = i - 1;
    if (!camino->Existe(k) || !camino->Existe(i)) continue;
    TPuntRutaOnRoad& pk = (*camino)[k];
    const int na = pk.node, nb = (*camino)[i].node;
    // Compared with -1 exactly, not with "below 0": pseudo node ids are negative too, and their
    // legs need detailing.
    if (ruta.Polilinea_Routing(k) || na == -1 || nb == -1) continue;
    if (primero < 0) primero = k;
    int tramo = pk.link;
    const bool tramo_conocido = tramo >= 0;
    if (!tramo_conocido) tramo = redes.Busca_Tramo_entre_Nodos(na, nb, pk.length);
    TNodoMapa3 v;
    redes.GetNodo3(na, v);
    int enlace = -1;
    if (v.nodo) enlace = v.nodo->BuscaEnlaceAi_tramo(nb, na, v.num_vecinos, tramo, v.links);
    bool rot = false, pj = false;
    TUnion2 u;
    if (enlace >= 0) {
      u = v.links[v.nodo->Enlace(enlace)];
      rot = u.Categoria() == 3;
      pj = u.Pj() != 0;
    }
    TPolilineaCoords* l = new TPolilineaCoords(nullptr);
    bool geometria = false;
    if (enlace >= 0 && v.red) {
      int t = tramo >= 0 ? tramo : u.IdTramo();
      const TPuntoCoord pa = Coords_Nodo(na), pb = Coords_Nodo(nb);
      try {
        geometria = v.red->GetPolilineaMapa(t, -1.0f, pa, pb, *l, 0) && l->Numero_Puntos() >= 2;
      } catch (const TXErrorRouting&) {
        geometria = false;
      }
      if (geometria) {
        l->Compacta();
        // Kept in the path because the next leg reads it as its tramo_previo.
        if (!tramo_conocido) pk.link = t;
      }
    }
    if (!geometria) {
      // A failed read may have left some points behind, so the line is emptied before the straight
      // leg is drawn between the waypoints.
      l->Vacia_Vertices();
      TPuntoCoord pa, pb;
      ruta.Posicion_Wpt_Routing(k, pa);
      ruta.Posicion_Wpt_Routing(i, pb);
      l->Anyade_Punto(pa);
      l->Anyade_Punto(pb);
    }
    const DString nombre_via = l->nombre;
    ruta.Inserta_Polilinea_Routing(l, k);
    // Only the symbol and, when the way has a name, whether the waypoint has one are read.
    // The record serves every leg: the route reads only the fields named in que.
    w.simbolo = ruta.Simbolo_Wpt_Routing(k);
    unsigned que = 0;
    if (nombre_via.strlen() > 0) {
      TDatosWptRouting actual;
      ruta.Lee_Wpt_Routing(k, actual);
      if (actual.nombre.strlen() == 0) {
        w.nombre = nombre_via;
        que |= TDatosWptRouting::NOMBRE;
      }
    }
    // The manoeuvre's last view of the node serves the signpost when still current.
    TNodoMapa3 vista;
    // Symbol 1 is what Crea_Wpts_Ruta gives to nodes in the middle of the path, so start, end and
    // already decided waypoints keep theirs.
    if (w.simbolo == 1) {
      const int previo = pk.aux_id;
      const int tramo_previo = k > 0 && camino->Existe(k - 1) ? (*camino)[k - 1].link : -1;
      w.simbolo =
          GetAccionEnNodo(na, k > 0 ? previo : -1, nb, tramo_previo, tramo, rot_previa, rot, pj_previa, pj, &vista);
      que |= TDatosWptRouting::SIMBOLO;
    }
    if (w.simbolo != 501 && w.simbolo != 550 && w.simbolo != 502 && w.simbolo != 403 && enlace >= 0) {
      if (vista.nodo)
        v = vista;
      else
        redes.GetNodo3(na, v);
      const char* cartel = v.nodo ? v.vecinos_signpost(enlace) : nullptr;
      // Written even when there is no signpost: the record is shared by all legs, and the empty
      // text keeps an earlier leg's sign from being carried over.
      w.descripcion = cartel ? cartel : "";
      que |= TDatosWptRouting::DESCRIPCION;
    }
    if (que) ruta.Escribe_Wpt_Routing(k, w, que);
    // Grows by one for each roundabout or junction leg among the window's last two. With hasta 10
    // and such legs ending at 9 and 10, it becomes 11 and then 12; plain legs at 11 and 12 let it
    // rest there.
    if (i <= hasta && (rot || pj) && i >= hasta - 1 && hasta < n - 1) hasta++;
    rot_previa = rot;
    pj_previa = pj;
  }
  if (primero >= 0) {
    // The order counts: manoeuvres must be settled before waypoints without one are removed, and
    // indications are made for those that remain. The last two calls take hasta by reference, so
    // detailed_wpts is set only after them.
    Calcula_PJs(ruta, primero, hasta);
    Calcula_Rotondas(ruta, primero, hasta);
    Elimina_Balizas_Innecesarias(ruta, primero, hasta);
    Genera_Indicaciones(ruta, primero, hasta);
  }
  camino->detailed_wpts = hasta + 1;
  if (entrada != -1) {
    ruta.Compacta_Routing();
    camino->CompactaQ();
  }
  if (primero >= 0) ruta.Apoyo_Pendiente_Routing();
  return primero >= 0;
}

int TRedMapaRutas::Decidir_Alternativa(TAlternativasRuta& alt, float rumbo, DString& nombre) {
  int candidata = -1, misma = -1;
  for (int j = 0; j < alt.Numero(); j++) {
    TAlternativaRuta& x = alt.Alternativa(j);
    if (x.categoria == 3) return -1;
    const float b = x.geometria.RumboPunto(0, 0);
    if (rumbo < 0 || std::fabs(Diferencia_Rumbos(b, rumbo)) < 1.5707964f) {
      candidata = j;
      if (nombre.strlen() > 0 && x.geometria.nombre.strlen() > 0 && std::strcmp(nombre.c_str(), x.geometria.nombre.c_str()) == 0)
        misma = j;
    }
  }
  if (misma >= 0) return misma;
  if (candidata >= 0) return candidata;
  return alt.Numero() > 0 ? 0 : -1;
}

// Starts from the first on-road point and lengthens the route one leg at a time, each choice using
// the bearing and road name with which the previous leg ended.
bool TRedMapaRutas::Crea_Ruta_Virtual(TRutaRouting& ruta, int& legs, float rumbo, TMonitorProc* monitor) {
  TRutaOnRoad* camino = ruta.On_Road_Routing();
  if (!camino || camino->Numero() < 1) return false;
  const bool anidado = redes.Mio();
  if (!redes.TryEntra()) return false;
  TBloqueoSale salida(redes);
  TRedMapa* red = anidado ? redes.RedInicio() : nullptr;
  if (!anidado) {
    redes.InitPreDetallar();
    red = redes.RedInicio();
  }
  if (!red) return false;
  // Networks of other kinds follow their roads on their own.
  if (red->NumCeldas() == 0) return red->Crea_Ruta_Virtual(ruta, legs, rumbo, redes);
  DString nombre;
  double largo = 0;
  float h = rumbo;
  const int minimo = Config.tiempo_real.OnRoadVirtualRouteDist_p.Get();
  int i = 0;
  for (;;) {
    // Both the leg count and the distance must be met. For 3 legs and a minimum of 2000, legs of
    // 900 stop after 3, while legs of 300 go on to 7.
    if (i >= legs && largo >= minimo) break;
    if (monitor && monitor->HayStop()) return false;
    if (!camino->Existe(i)) break;
    TAlternativasRuta alt;
    alt.nodo_entrada = i > 0 && camino->Existe(i - 1) ? (*camino)[i - 1].node : -1;
    redes.GetAlternativasNodo(red, (*camino)[i].node, alt, false);
    const int j = Decidir_Alternativa(alt, h, nombre);
    if (j < 0) break;
    TAlternativaRuta& x = alt.Alternativa(j);
    TDatosWptRouting w;
    w.posicion = x.punto_fin;
    w.simbolo = 0;
    w.radio = 0.001f;
    const int k = ruta.Anyade_Wpt_Routing(w, TDatosWptRouting::POSICION | TDatosWptRouting::SIMBOLO | TDatosWptRouting::RADIO);
    // The alternatives last only for this turn of the loop, so the route gets its own copy of the
    // geometry.
    TPolilineaCoords* l = new TPolilineaCoords(nullptr);
    *l = x.geometria;
    const double metros = l->Calcula_Longitud();
    const float h_fin = l->RumboPunto(1, -1.0f);
    const DString via = l->nombre;
    ruta.Inserta_Polilinea_Routing(l, k - 1);
    TDatosWptRouting wi;
    if (ruta.Lee_Wpt_Routing(k - 1, wi) && wi.nombre.strlen() == 0 && via.strlen() > 0) {
      wi.nombre = via;
      ruta.Escribe_Wpt_Routing(k - 1, wi, TDatosWptRouting::NOMBRE);
    }
    // The next turn of the loop starts from this point; without it Existe(i) would end the route.
    camino->Anyade(x.nodo_fin, -1, (float)metros, 1.0f, 0, -1).time = 1.0f;
    largo += metros;
    h = h_fin;
    nombre = via;
    i++;
  }
  const int nw = ruta.Num_Wpts_Routing();
  if (nw >= 1) {
    TDatosWptRouting w;
    w.simbolo = 402;
    ruta.Escribe_Wpt_Routing(nw - 1, w, TDatosWptRouting::SIMBOLO);
    if (nw > 1) {
      // The removal shortens its bound by reference, so it gets a copy.
      int u = nw - 1;
      Elimina_Balizas_Innecesarias(ruta, 0, u);
    }
  }
  camino->detailed_wpts = legs + 1;
  ruta.Compacta_Routing();
  camino->CompactaQ();
  return true;
}
