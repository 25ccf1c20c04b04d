// The map set as the place where routes, addresses and points of interest are asked for: it
// picks the map that holds them, snaps points to roads across the loaded maps, runs route
// searches (fast networks first, then the detailed ones inside the fast route's corridor),
// and opens catalogued maps when no loaded map can answer.
#include <cmath>
#include <cstring>
#include <strings.h>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Radius of the snaps of a route search and tolerance of its detailed level, in the units of
// the network operations that receive them.
const float kRadioSnap = 0.0008952466f;
const double kToleranciaDetalle = 0.0008952466;
// Written to both end limits of each request in BuscaTramoVectorial_Red, replacing whatever the
// caller had set there.
const float kLimiteExtremos = 30000.0f;

TMapaVectorialBase* Datos(TMapa& m) { return m.MapaVectorial; }

// Tells whether a map can serve a kind of request: 0 asks for a road network, 2 for points of
// interest, 3 for geocoding data and 4 for an index of points of interest. Any other number, 1
// included, gives false, as does a map without vector data.
bool Responde(TMapa& m, int tipo) {
  TMapaVectorialBase* v = m.MapaVectorial;
  if (!v) return false;
  switch (tipo) {
    case 0: return v->HayInfoRed();
    case 2: return v->HayPOIs();
    case 3: return v->HayInfoGeocoding();
    case 4: return v->HayPOIsIndex();
    default: return false;
  }
}

int Num_Puntos(TRutaRouting& r) { return r.Num_Wpts_Routing(); }

TRutaOnRoad* On_Road(TRutaRouting* r) { return r ? r->On_Road_Routing() : nullptr; }

void Cambia_Datum_Ruta(TRutaRouting* r, int desde, int hasta) {
  if (r) r->Elemento_Routing().Cambia_Datums_Todo(desde, hasta);
}

// Two ends can be joined on the same network, or on networks of regions that join up.
bool Compatibles(const TLocalizedRedNodoCarret& a, const TLocalizedRedNodoCarret& b) {
  TRedMapa* ra = a.Red();
  TRedMapa* rb = b.Red();
  if (!ra || !rb) return false;
  if (ra == rb) return true;
  // Different networks pass only if both first identifiers are at least 2 and the second ones
  // match. For example (5, 3) and (9, 3) can be joined, but (1, 3) and (9, 3) cannot.
  return ra->id_internacional[0] >= 2 && rb->id_internacional[0] >= 2 &&
         ra->id_internacional[1] == rb->id_internacional[1];
}

// The loaded maps as the network view joins them.
class TMapasRedesCharts : public TMapasRedes {
 public:
  // Keeps a reference, so the map set must outlive this view.
  explicit TMapasRedesCharts(TCjtoCharts& c) : charts(c) {}
  // Counts the slots of VecCharts, empty ones included, which is why RedesMapa checks each index
  // and may return null.
  int NumMapas() override { return charts.VecCharts.Numero(); }
  TRedesMapa* RedesMapa(int i) override {
    if (!charts.VecCharts.Existe(i)) return nullptr;
    TMapaVectorialBase* v = charts.VecCharts[i].MapaVectorial;
    return v && v->HayInfoRed() ? v->GetRedesMapa() : nullptr;
  }
  // Unlike the lookup by index, this can open a catalogued map, so the number of loaded maps may
  // grow during a calculation. It returns null when no map is found or the map has no network.
  TRedesMapa* CargaMapa_idInternacional(int id, int grupo) override {
    TMapa* m = charts.CargaMapa_idInternacional(id, grupo);
    TMapaVectorialBase* v = m ? m->MapaVectorial : nullptr;
    return v && v->HayInfoRed() ? v->GetRedesMapa() : nullptr;
  }
  TRedMapa* GetRedIdInternacional(int id, int grupo) override { return charts.GetRedIdInternacional(id, grupo); }

 private:
  TCjtoCharts& charts;
};

// The start of the road ahead: the node, or the end of the road the heading points to.
int Nodo_Inicio_Virtual(TRedMapa& red, const TLocalizedRedNodoCarret& s, float rumbo) {
  if (s.nodo >= 0) return s.nodo;
  const TPosCarretera& c = s.pos;
  // Without a heading (negative) or with one end missing there is nothing to compare: the second
  // node is taken if it exists, otherwise the first.
  if (c.nodo1 < 0 || c.nodo2 < 0 || rumbo < 0) return c.nodo2 >= 0 ? c.nodo2 : c.nodo1;
  const double b1 = Demora_Coords(c.punto, red.GetNodoCoords(c.nodo1), false);
  const double b2 = Demora_Coords(c.punto, red.GetNodoCoords(c.nodo2), false);
  // Compares the bearing from the snapped point to each end with the heading. With a heading of 80
  // and ends at 90 and 270 the differences are 10 and 170, so the first node wins; a tie also goes
  // to the first.
  return std::fabs(Diferencia_Rumbos(b1, (double)rumbo)) <= std::fabs(Diferencia_Rumbos(b2, (double)rumbo)) ? c.nodo1
                                                                                                           : c.nodo2;
}

}  // namespace

// The caller receives a new object and has to delete it.
TMapasRedes* Nuevo_Mapas_Redes(TCjtoCharts& charts) { return new TMapasRedesCharts(charts); }

// ---- snapping

bool Localiza_Nodo_o_Carretera_M(TMapa& mapa, const TPuntoCoord& p, float& radio, bool flag,
                                 TLocalizedRedNodoCarret& resultado) {
  TMapaVectorialBase* v = mapa.MapaVectorial;
  TRedesMapa* redes = v ? v->GetRedesMapa() : nullptr;
  TRedMapa* red = redes ? redes->GetRedFastTrack() : nullptr;
  if (!red) return false;
  const int datum = Config.coordenadas.Datum.Get();
  // Remembered in the result because the position found stays in the network's datum; callers use
  // this mark to decide whether to convert it back.
  resultado.mismo_datum = red->Datum() == datum;
  TPuntoCoord q = p;
  if (!resultado.mismo_datum) q.Convierte_Datum(datum, red->Datum());
  // The node already in the result is handed to the network as the starting value, so what the
  // caller puts there is part of the query.
  int nodo = resultado.nodo;
  TPosCarretera pos;
  // On a miss the node, position and networks of the result stay as they were, but mismo_datum has
  // already changed. That is why the callers pass a copy and keep it only after a hit.
  if (!red->Localiza_Nodo_o_Carretera(q, radio, flag, nodo, pos)) return false;
  resultado.nodo = nodo;
  resultado.pos = pos;
  resultado.redes = redes;
  return true;
}

bool TCjtoCharts::Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float radio, bool flag, int,
                                            TLocalizedRedNodoCarret& resultado) {
  bool alguno = false;
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    // Either bit of 0x201 is enough, and the point must lie inside the map. The same mask is given
    // to the catalogue search below.
    if (!(m.Type & 0x201) || !m.Punto_Interior(p, 0)) continue;
    TLocalizedRedNodoCarret candidato = resultado;
    if (Localiza_Nodo_o_Carretera_M(m, p, radio, flag, candidato)) {
      // The loop goes on after a hit, so a later map can replace this one, but within a radius cut
      // by a tenth each time: a factor of 0.9 after one hit and 0.81 after two, on top of any
      // change the network search makes to it.
      resultado = candidato;
      // A map further back only wins with a clearly closer hit.
      radio *= 0.9f;
      alguno = true;
    }
  }
  if (alguno) return true;
  // The catalogue is consulted only when no loaded map gave a hit, because opening a map costs far
  // more than asking one that is already open.
  if (!IndiceMapas) return false;
  Vector<TStringNomFitx> ficheros;
  IndiceMapas->Busca_Ficheros_Mapas_En(p, 0x201, ficheros);
  for (int i = 0; i < ficheros.Numero(); i++) {
    // Files already open are passed over, as the loaded maps have had their turn above.
    if (Busca_Mapa(ficheros[i])) continue;
    TMapa* m = CargaMapa(ficheros[i]);
    if (!m) continue;
    TLocalizedRedNodoCarret candidato = resultado;
    if (Localiza_Nodo_o_Carretera_M(*m, p, radio, flag, candidato)) {
      resultado = candidato;
      // The first catalogued map with a hit ends the search. Maps opened before it without a hit
      // are not closed here.
      return true;
    }
  }
  return false;
}

// Without a usable network, the roads drawn in the loaded compiled maps: the nearest road
// vertex within the squared radius (degrees) on the layer capa, and the road lines through it.
bool TCjtoCharts::BuscaPuntoVectorial_Mapas(const TPuntoCoord& p, int capa, double radio2, TPuntoCoord& encontrado,
                                            TAlternativasRuta* alternativas) {
  TMapaVectorialFast* mejor = nullptr;
  double d_mejor = radio2;
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapaVectorialFast* f = dynamic_cast<TMapaVectorialFast*>(VecOrden[i].MapaVectorial);
    if (!f || !f->HayCarreteras()) continue;
    TPuntoCoord q;
    double d2 = 0;
    // Each hit narrows the distance for the maps that follow, so the nearest vertex of all the
    // maps remains. No alternatives are collected in this pass, since a later map may still win.
    if (f->Busca_Vertice_Carretera(p, capa, d_mejor, q, d2, nullptr) && (!mejor || d2 < d_mejor)) {
      mejor = f;
      d_mejor = d2;
      encontrado = q;
    }
  }
  if (!mejor) return false;
  if (alternativas) {
    // The nearest map again, now for the roads through its vertex.
    double d2 = 0;
    TPuntoCoord q;
    mejor->Busca_Vertice_Carretera(p, capa, radio2, q, d2, alternativas);
  }
  return true;
}

bool TCjtoCharts::BuscaPuntoVectorial(const TPuntoCoord& p, int nodo, double radio, bool flag,
                                      TPuntoCoord& encontrado, TAlternativasRuta* alternativas) {
  // Held to the end of the method, because the preparation and the query of alternatives below
  // work on the network view shared with the route searches.
  TBloqueoRedes bloqueo(*Redes);
  // Emptied before the first return, so a failed query leaves no roads of an earlier one behind.
  if (alternativas) alternativas->Vacia();
  if (!HayVectoriales()) return false;
  TLocalizedRedNodoCarret loc;
  loc.nodo = nodo;
  try {
    if (!Localiza_Nodo_o_Carretera(p, (float)radio, flag, 0, loc))
      return BuscaPuntoVectorial_Mapas(p, nodo, radio, encontrado, alternativas);
  } catch (const TXErrorRouting&) {
    // A network cell that cannot be read: the roads as drawn.
    return BuscaPuntoVectorial_Mapas(p, nodo, radio, encontrado, alternativas);
  }
  TRedMapa* red = loc.Red();
  // A negative node means that the hit lies on a road between two nodes. The point then comes from
  // the road position, and the alternatives are the ways along that road.
  if (loc.nodo < 0) {
    if (!loc.pos.Rellenada()) return false;
    encontrado = loc.pos.punto;
    if (alternativas) {
      alternativas->nodo = -1;
      red->GetAlternativasUnion(loc.pos, *alternativas);
    }
  } else {
    encontrado = red->GetNodoCoords(loc.nodo);
    if (alternativas) {
      // The shared view has to be prepared for this network before it is asked for the roads at
      // the node; the same network serves as both ends.
      Redes->InitPreCalc(0, red, red);
      Redes->GetAlternativasNodo(red, loc.nodo, *alternativas, false);
      alternativas->nodo = loc.nodo;
    }
  }
  // The point and the alternatives are still in the network's datum, and both have to be brought
  // to the configured one or they would not match each other.
  if (!loc.mismo_datum) {
    encontrado.Convierte_Datum(red->Datum(), Config.coordenadas.Datum.Get());
    if (alternativas) alternativas->Convierte_Datum(red->Datum(), Config.coordenadas.Datum.Get());
  }
  return true;
}

// ---- routing map choice

bool TCjtoCharts::HayMapasParaRouting(int tipo, int) {
  // One map that answers is enough. For kind 0, a compiled map with drawn roads counts as well,
  // matching the fallback in BuscaPuntoVectorial.
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    if (Responde(VecOrden[i], tipo)) return true;
    // The roads of a compiled map can be followed even while its network is not usable.
    TMapaVectorialFast* f = tipo == 0 ? dynamic_cast<TMapaVectorialFast*>(VecOrden[i].MapaVectorial) : nullptr;
    if (f && f->HayCarreteras()) return true;
  }
  return false;
}

// Compares whole country names without regard to case and returns the first map in order that has
// a network. An empty name gives null, so an unset default country matches nothing.
TMapa* TCjtoCharts::GetRoutingMapM_byCountry(const char* pais) {
  if (!pais || !*pais) return nullptr;
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapaVectorialBase* v = Datos(VecOrden[i]);
    if (!v || !v->HayInfoRed()) continue;
    for (const DString& n : v->paises)
      if (strcasecmp(n.c_str(), pais) == 0) return &VecOrden[i];
  }
  return nullptr;
}

TMapa* TCjtoCharts::GetDefaultRoutingMapM(int tipo) {
  DString pais = Config.mapa.DefaultCountry.Get();
  // The map of the default country is preferred on the strength of its network alone; tipo is
  // applied only when choosing among the maps in the loop below.
  if (TMapa* m = GetRoutingMapM_byCountry(pais.c_str())) return m;
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && Responde(VecOrden[i], tipo)) return &VecOrden[i];
  return nullptr;
}

TMapaVectorialBase* TCjtoCharts::GetDefaultRoutingMap() {
  TMapa* m = GetDefaultRoutingMapM(0);
  return m ? m->MapaVectorial : nullptr;
}

TMapa* TCjtoCharts::Busca_Mapa_nomfitx(const DString& nom) {
  // This reserved name stands for the default map instead of a file. Other names are compared with
  // file name and extension, without the folder and ignoring case.
  if (std::strcmp(nom.c_str(), "/routingmap") == 0) return GetDefaultRoutingMapM(2);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && strcasecmp(VecCharts[i].nombre.nom_fitx_ext().c_str(), nom.c_str()) == 0)
      return &VecCharts[i];
  return nullptr;
}

TMapaVectorialBase* TCjtoCharts::Busca_MapaRed_En(const TPuntoCoord& p, float tolerancia) {
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    if (m.MapaVectorial && m.MapaVectorial->HayInfoRed() && m.Punto_Interior(p, tolerancia)) return m.MapaVectorial;
  }
  return nullptr;
}

TRedMapa* TCjtoCharts::GetRedIdInternacional(int a, int b) {
  // A first identifier of 0 is treated as no identifier; otherwise it could match a loaded network
  // that carries 0 as well.
  if (a == 0) return nullptr;
  for (int i = 0; i < VecCharts.Numero(); i++) {
    if (!VecCharts.Existe(i) || !VecCharts[i].MapaVectorial) continue;
    TRedesMapa* redes = VecCharts[i].MapaVectorial->GetRedesMapa();
    TRedMapa* red = redes ? redes->GetRedFastTrack() : nullptr;
    if (red && red->id_internacional[0] == a && red->id_internacional[1] == b) return red;
  }
  return nullptr;
}

TMapa* TCjtoCharts::CargaMapa_idInternacional(int a, int b) {
  TStringNomFitx f;
  // Needs a catalogue, a function to open charts and a catalogue entry for the identifiers. If any
  // of them is missing the result is null and no load is tried.
  if (!IndiceMapas || !FuncAbrirChart || !IndiceMapas->BuscaMapaPais_Ids(a, b, f)) return nullptr;
  return CargaMapa(f);
}

void TCjtoCharts::DescargaCeldasRouting() {
  // Route searches hold the same lock, so the cells are not unloaded while a search is using them.
  TBloqueoRedes bloqueo(*Redes);
  Redes->InitPreDetallar();
  Redes->DescargaCeldas();
}

// ---- route search

TRutaRouting* TCjtoCharts::CalculaRutaRed1(TDadesCamiCurt& d, TMonitorProc* monitor, TRedMapa* inicio, TRedMapa* fin,
                                    int& msRedes, int& visitados) {
  // Runs one search on the fast networks into a route of its own and returns it, or null on
  // failure. The caller owns the result. The outputs are cleared first, so they are defined on
  // each return.
  msRedes = 0;
  visitados = 0;
  TRutaRouting* nueva = TRutaRouting::Nueva();
  if (!nueva) return nullptr;
  if (monitor) {
    // The scale is set to 1000 steps and each level reports through a child monitor created with
    // 500, so two levels share one progress bar.
    monitor->npasos = 1000;
    monitor->pos = 0;
  }
  TMonitorProcHijo hijo(monitor, 500);
  d.monitor = monitor ? &hijo : nullptr;
  // The request's limit and route are set aside during this search. The limit is lifted, and the
  // result goes into the new route, so the caller's own route is not filled with the fast one.
  const float limite = d.limite;
  TRutaRouting* propia = d.ruta;
  d.limite = -1;
  d.ruta = nueva;
  // Selects the fast networks with level 1; BuscaTramoVectorial_Red prepares the view again with
  // level 0 before its detailed search.
  Redes->InitPreCalc(1, inicio, fin);
  Redes->ResetTimerStats();
  TRedMapaCalculos calculos(*Redes);
  bool ok = calculos.Calcula_CaminoC(d, 0.01, nullptr, 2, true);
  // The second try is made only if the request allows retries, with a tolerance ten times as wide
  // (0.1 instead of 0.01).
  if (!ok && d.reintentos) ok = calculos.Calcula_CaminoC(d, 0.1, nullptr, 2, true);
  msRedes = Redes->LogTimerStats();
  visitados = d.tiempos.cuentas[0];
  // Put back before the result is examined, so the request is restored after a failed calculation
  // too.
  d.ruta = propia;
  d.limite = limite;
  // The child monitor ends here, so the request never keeps it.
  d.monitor = monitor;
  // A calculation that succeeds but yields no points is treated as a failure, so a route returned
  // from here has at least one point.
  if (!ok || Num_Puntos(*nueva) == 0) {
    delete nueva;
    return nullptr;
  }
  return nueva;
}

// A network cell that cannot be read ends the request with the reason; the map stays open and
// the next request is served as usual.
bool TCjtoCharts::BuscaTramoVectorial(TDadesCamiCurt& d) {
  try {
    return BuscaTramoVectorial_Red(d);
  } catch (const TXErrorRouting& e) {
    // Type 1 is reported as a failure to read the map file and the remaining types as lack of
    // memory. Exceptions of other classes pass through to the caller.
    d.error = e.tipo == 1 ? "Error Accesing Map file" : "Error TXErrorRouting: Out of memory";
  }
  return false;
}

// Snaps both ends to roads, then takes one of three ways: a virtual route ahead, the fast route
// alone when the request brings no route, or a detailed search that may be guided by a fast one.
// On failure of the snaps or of their match, d.error holds the text for the user.
bool TCjtoCharts::BuscaTramoVectorial_Red(TDadesCamiCurt& d) {
  const uint32_t t0 = GetTickCount();
  TMonitorProc* monitor = d.monitor;
  if (monitor) {
    // Shown while waiting for the lock on the networks and cleared once it is held, so a waiting
    // request can be told from a running one.
    monitor->str_proceso = "cs";
  }
  TBloqueoRedes bloqueo(*Redes);
  if (monitor) {
    monitor->str_proceso = "";
  }

  d.copia_inicio = d.inicio;
  d.copia_fin = d.fin;
  // Set here for every request, so limits that a caller put in these fields have no effect on the
  // search.
  d.limite_inicio = d.limite_fin = kLimiteExtremos;
  // Great-circle distance between the requested points, taken before snapping; it decides below
  // whether a fast level is worthwhile.
  const double recta = Distancia(d.inicio, d.fin, DIST_CIRCULO_MAXIMO2);

  TLocalizedRedNodoCarret snapI, snapF;
  if (!Localiza_Nodo_o_Carretera(d.inicio, kRadioSnap, false, 0, snapI)) {
    d.error = Texto_Diccionario("MovingMap", 170, "The start is not on a road of a loaded or catalogued map");
    return false;
  }
  if (!Localiza_Nodo_o_Carretera(d.fin, kRadioSnap, false, 0, snapF)) {
    d.error = Texto_Diccionario("MovingMap", 169, "The end is not on a road of a loaded or catalogued map");
    return false;
  }
  if (!Compatibles(snapI, snapF)) {
    d.error = Texto_Diccionario("MovingMap", 196, "The start and the end lie on road networks that cannot be joined");
    return false;
  }
  // Bit 8 of the setting lifts the limit whatever the caller asked for: with 31 the test gives 8
  // and the limit becomes -1, with 7 it gives 0 and the limit stays.
  if (Config.rutas.Params_Shortest_Route.GetValor() & 8) d.limite = -1;
  TRedMapa* redI = snapI.Red();
  TRedMapa* redF = snapF.Red();
  const int datum = Config.coordenadas.Datum.Get();

  // The road ahead without a destination.
  if (d.ruta && d.ruta->Es_Virtual_Routing()) {
    Redes->InitPreCalc(0, redI, redF);
    // The route may be in use by other threads as a map element, so it is locked for writing until
    // this branch returns.
    TThreadBlockElem escritura(&d.ruta->Elemento_Routing(), true, "TCjtoCharts::BuscaTramoVectorial");
    TRutaOnRoad* registro = new TRutaOnRoad();
    // The record needs its starting node before the route is extended: the snapped node, or the
    // end of the road that fits the heading best.
    registro->Anyade(Nodo_Inicio_Virtual(*redI, snapI, d.rumbo_inicio), -1, 0, 1.0f, 0, -1);
    d.ruta->Inicia_Virtual_Routing(d.inicio, registro);
    int n = 15;
    const bool ok = TRedMapaRutas(*Redes).Crea_Ruta_Virtual(*d.ruta, n, d.rumbo_inicio, d.monitor);
    // Done whether or not the route could be built, so the cells loaded for it do not stay in
    // memory.
    Redes->DescargaCeldas();
    d.ruta->Reset_Wpt_Over_Route_Routing();
    if (ok && !snapI.mismo_datum) Cambia_Datum_Ruta(d.ruta, redI->Datum(), datum);
    return ok;
  }

  // First level, on the fast networks of main roads.
  TRutaRouting* ruta1 = nullptr;
  int msNivel1 = 0;
  TRedMapa* rapidaI = snapI.redes->GetRedRapida();
  TRedMapa* rapidaF = snapF.redes->GetRedRapida();
  // A request that brings a route uses the fast level only for distances above 1000: at 800 it
  // goes straight to the detailed networks, at 1500 it looks for a fast route first. A request
  // without a route tries the fast level at any distance. In both cases each end needs a usable
  // fast network.
  if ((!d.ruta || recta > 1000) && rapidaI && rapidaF && rapidaI->EsOk() && rapidaF->EsOk()) {
    // The snaps belong to the detailed networks, so the fast search starts without them; they are
    // placed in the request just before the second level.
    d.loc_inicio.Reset();
    d.loc_fin.Reset();
    int visitados = 0;
    ruta1 = CalculaRutaRed1(d, monitor, rapidaI, rapidaF, msNivel1, visitados);
    // If the fast networks find no way the request ends here; no detailed search is tried without
    // a corridor.
    if (!ruta1) return false;
    // A single point cannot outline a corridor. The route is dropped, and the detailed search runs
    // without one.
    if (Num_Puntos(*ruta1) == 1) {
      delete ruta1;
      ruta1 = nullptr;
    }
    if (!d.ruta && ruta1) {
      // Ownership passes to the request, and whoever made the request has to delete the route.
      d.ruta = ruta1;
      return true;
    }
  }

  // Second level, on the detailed networks, inside the fast route's corridor.
  Redes->InitPreCalc(0, redI, redF);
  // Needed only if the first level used its share of the progress. Otherwise the detailed search
  // reports to the caller's monitor directly.
  TMonitorProcHijo hijo(ruta1 ? monitor : nullptr, 500);
  if (ruta1 && monitor) d.monitor = &hijo;
  Redes->ResetTimerStats();
  d.loc_inicio = snapI;
  d.loc_fin = snapF;
  const bool ok = TRedMapaCalculos(*Redes).Calcula_CaminoC(d, kToleranciaDetalle, ruta1, 0, false);
  // The child monitor is local to this method, so the request must get the original pointer back
  // before returning.
  d.monitor = monitor;
  const int msRedes = Redes->LogTimerStats();

  if (ok) {
    if (TRutaOnRoad* r = On_Road(d.ruta)) {
      r->timecalc_red0 = msRedes / 1000.0f;
      r->timecalc_red1 = msNivel1 / 1000.0f;
      // Counted from before the lock was requested, so it includes any wait for another search.
      // The milliseconds become seconds, 2500 giving 2.5, and the quality tests judge slowness by
      // this value.
      r->timecalc_total = (GetTickCount() - t0) / 1000.0f;
      r->calc_retrys_tot = d.tiempos.retrysT;
      r->calc_retrys_parc = d.tiempos.retrysP;
      r->timecalc_red0_ints = d.tiempos.ms[0] / 1000.0f;
      r->timecalc_red0_search = d.tiempos.ms[1] / 1000.0f;
      r->timecalc_red0_wpts = d.tiempos.ms[2] / 1000.0f;
      r->timecalc_red0_polys = d.tiempos.ms[3] / 1000.0f;
      r->timecalc_red0_back = d.tiempos.ms[4] / 1000.0f;
      r->reloads = (float)Redes->GetMediaCeldaCargas();
      r->max_branch = d.tiempos.cuentas[1];
      r->visited_nodes = d.tiempos.cuentas[2];
    }
    // The calculation works in network coordinates, so the finished route and its alternatives are
    // converted together to the configured datum.
    if (!snapI.mismo_datum) {
      Cambia_Datum_Ruta(d.ruta, redI->Datum(), datum);
      if (d.alternativas) d.alternativas->Convierte_Datum(redI->Datum(), datum);
    }
  }
  // The fast route served only as a guide for the detailed one. Deleting it is harmless when there
  // was none.
  delete ruta1;
  return ok;
}

// Recalculates the legs one after another and stores running totals at each stop. The first leg
// starts from the given position, each later one from the previous stop. An empty itinerary
// returns true.
bool TCjtoCharts::RefreshItinerary(TListaGeoCodes& itinerario, const TPuntoCoord& desde, float rumbo,
                                   TMonitorProc* monitor) {
  VectorP<TGeoCode>& paradas = itinerario.paradas;
  const int n = paradas.Numero();
  for (int i = 0; i < n; i++) {
    TDadesCamiCurt d;
    d.monitor = monitor;
    // The heading of travel only counts from where the vehicle is.
    d.rumbo_inicio = i == 0 ? rumbo : -1;
    d.inicio = i == 0 ? desde : paradas[i - 1].posicion;
    d.fin = paradas[i].posicion;
    // Every leg but the last ends at an intermediate stop.
    d.codigo_fin = i < n - 1 ? 1700 : 402;
    if (!BuscaTramoVectorial(d)) {
      delete d.ruta;
      // -2 marks the stop that could not be reached. Earlier stops keep their new totals, while
      // later ones are not touched and still hold their old values.
      paradas[i].duracion_acumulada = -2;
      return false;
    }
    double metros = 0;
    int segundos = 0;
    if (TRutaOnRoad* r = On_Road(d.ruta)) {
      metros = r->DistanciaTotal();
      segundos = r->DuracionTotal();
    }
    delete d.ruta;
    // The totals run from the start of the journey: legs of 1000 and 500 metres leave 1000 at the
    // first stop and 1500 at the second. A leg whose route has no record adds nothing.
    paradas[i].distancia_acumulada = (i == 0 ? 0 : paradas[i - 1].distancia_acumulada) + metros;
    paradas[i].duracion_acumulada = (i == 0 ? 0 : paradas[i - 1].duracion_acumulada) + segundos;
  }
  return true;
}

// ---- geocoding

bool TCjtoCharts::HayMapasGeocodes() {
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapaVectorialBase* v = VecOrden[i].MapaVectorial;
    // An address index is required in both cases; a map that is not of the fast kind must also
    // have at least one entry in it.
    if (v && v->indice_direcciones && (v->EsFast() || v->entradas_direcciones > 0)) return true;
  }
  return false;
}

void TCjtoCharts::ClearGeocodeCache() {
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && VecOrden[i].MapaVectorial) VecOrden[i].MapaVectorial->ClearGeocodeCache();
}

// The first map in order that contains the point, within the tolerance, and finds an address wins;
// nearer addresses in later maps are not compared. If none answers, g is emptied so that no old
// address remains in it.
bool TCjtoCharts::Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& g, int a, unsigned short mascara,
                                   float tolerancia, float b) {
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    if (m.Punto_Interior(p, tolerancia) && m.Coords_a_Geocode(p, radio, g, a, mascara, tolerancia, b)) return true;
  }
  g.Vacia();
  return false;
}

// Tries the places from the most specific to the most general: the map named in g, the map of its
// country, then the loaded maps in order. The first one with results ends the search and its count
// is returned.
int TCjtoCharts::Geocode_a_Coords(TGeoCode& g, VectorP<TGeoCode>& resultados, int a, int b, DString& error,
                                  TPuntoCoord& p) {
  // The default country is written into the caller's own g and stays there after the call.
  if (g.pais.strlen() == 0) g.pais = Config.mapa.DefaultCountry.Get();
  if (g.mapa.strlen() > 0) {
    if (TMapa* m = Busca_Mapa_nomfitx(g.mapa)) {
      const int n = m->Geocode_a_Coords(g, resultados, a, b, error, p);
      // A named map that finds nothing does not end the search; the country and the other maps
      // still get their turn.
      if (n > 0) return n;
    }
  }
  if (g.pais.strlen() > 0) {
    TMapa* m = GetRoutingMapM_byCountry(g.pais.c_str());
    TStringNomFitx f;
    // The catalogue is used only if no loaded map covers the country, and the map found there is
    // opened.
    if (!m && IndiceMapas && IndiceMapas->BuscaMapaPais(g.pais.c_str(), f)) m = CargaMapa(f);
    if (m) {
      const int n = m->Geocode_a_Coords(g, resultados, a, b, error, p);
      if (n > 0) return n;
    }
  }
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    const int n = VecOrden[i].Geocode_a_Coords(g, resultados, a, b, error, p);
    if (n > 0) return n;
  }
  // No result is reported as -1, not 0, so callers should test for a positive count.
  return -1;
}

// ---- points of interest and point queries

int TCjtoCharts::GetProximityPOIS(const TPuntoCoord& p, int a, DString& nom, Vector<TGeoCode>& encontrados,
                                  VectorP<TElementoGPS>& elementos, TMonitorProc& monitor) {
  // A file name limits the search to that map. If it is not loaded nothing is added, and the count
  // returned is what the list already held.
  if (nom.strlen() > 0 && std::strcmp(nom.c_str(), "/routingmap") != 0) {
    TMapa* m = Busca_Mapa_nomfitx(nom);
    if (m && m->MapaVectorial) m->MapaVectorial->GetProximityPOIS(p, a, nom, encontrados, elementos, monitor);
    return encontrados.Numero();
  }
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    // Unlike the single-answer queries, this one goes through all the maps that contain the point,
    // and the results add up in the same lists.
    if (m.MapaVectorial && m.MapaVectorial->HayPOIs() && m.Punto_Interior(p, 0))
      m.MapaVectorial->GetProximityPOIS(p, a, nom, encontrados, elementos, monitor);
  }
  return encontrados.Numero();
}

int TCjtoCharts::GetCategoriesPOIS(int a, const TPuntoCoord& p, DString& nom, std::vector<DString>& categorias) {
  TMapa* m = nom.strlen() > 0 ? Busca_Mapa_nomfitx(nom) : nullptr;
  // A map found by name answers alone. A name that matches no loaded map falls through to the
  // search by position.
  if (m && m->MapaVectorial) return m->MapaVectorial->GetCategoriesPOIS(a, nom.c_str(), categorias);
  int n = 0;
  bool alguno = false;
  // Without a position the loop does not run at all, which leads to the default map below.
  for (int i = 0; p.Rellenado() && i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& mi = VecOrden[i];
    if (!mi.MapaVectorial || !mi.Punto_Interior(p, 0)) continue;
    n += mi.MapaVectorial->GetCategoriesPOIS(a, nom.c_str(), categorias);
    // Marks that a map with vector data contained the point, even if it contributed no category;
    // the default map is then not asked.
    alguno = true;
  }
  if (!alguno || !p.Rellenado()) {
    TMapa* d = GetDefaultRoutingMapM(0);
    if (d && d->MapaVectorial) n += d->MapaVectorial->GetCategoriesPOIS(a, nom.c_str(), categorias);
  }
  return n;
}

bool TCjtoCharts::Lee_POIs_En_Coord(const TPuntoCoord& p, TBalizas& salida, int a) {
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    // Checks bit 0x400 and the map's area before the actual reading. The first map that answers
    // ends the search, so the order of the maps decides where several overlap.
    if ((m.Type & 0x400) && m.Punto_Interior(p, 0) && m.Lee_POIs_En_Coord(&p, salida, a)) return true;
  }
  return false;
}

bool TCjtoCharts::Lee_Profundidad_En_Coord(const TPuntoCoord& p, float& profundidad, float& segunda) {
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    // Same choice of map as for the points of interest: a map that contains the point but has no
    // depth there lets the next one try.
    if ((m.Type & 0x400) && m.Punto_Interior(p, 0) && m.Lee_Profundidad_En_Coord(&p, profundidad, segunda))
      return true;
  }
  return false;
}

// ---- maps and polylines under a point

TMapa* TCjtoCharts::Busca_Mapa_En(const TPuntoCoord& p, float radio, unsigned short mascara, long long* polilinea) {
  // The first pass considers visible maps that are transparent or have vector data, so they take
  // precedence over opaque images wherever they lie in the order.
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    if (!m.IsVisible()) continue;
    bool transparente = false, vectorial = false, alfa = false;
    int opacidad = 255;
    m.GetTransparencia(nullptr, transparente, vectorial, alfa, opacidad);
    if (!(transparente || m.MapaVectorial) || !m.Punto_Interior(p, 0)) continue;
    // When no line is wanted, or the map has no vector data to search, being under the point is
    // enough. Otherwise a vector map is taken here only if a line is found close by.
    if (!polilinea || !m.MapaVectorial) return &m;
    TDatosBuscarPunto datos;
    datos.mascara_capas = mascara;
    // The search distance is ten times the radius, so 2 becomes 20. The identifier is packed with
    // its second part in the upper 32 bits: parts 5 and 1 give 4294967296 + 5. Going through
    // unsigned values keeps a negative lower part from altering the upper half.
    if (m.MapaVectorial->Localiza_Polilinea(p, datos, 10.0 * radio, radio)) {
      *polilinea = (long long)(((uint64_t)(uint32_t)datos.id_polilinea[1] << 32) | (uint32_t)datos.id_polilinea[0]);
      return &m;
    }
  }
  // The second pass accepts any visible map, with radio as a margin around its area. It does not
  // write *polilinea, so a caller that asked for a line should preset it to tell whether one was
  // found.
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && VecOrden[i].IsVisible() && VecOrden[i].Punto_Interior(p, radio)) return &VecOrden[i];
  return nullptr;
}

TPolilineaCoords* TCjtoCharts::BuscaPolilinea(const TPuntoCoord& p, double distancia, unsigned short mascara,
                                              double escala, bool flag) {
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = VecOrden[i];
    // A map without vector data would only get an empty editable one here: nothing to find.
    if (!m.MapaVectorial || !(m.flags & FLAG_ELEM_VISIBLE) || !m.Visible((float)escala, -1)) continue;
    // The search runs on the editable form of the vector data, as the line returned is an object
    // of that form's collection.
    TMapaVectorial* v = m.GetMapaVectorialEd();
    if (!v) continue;
    TDatosBuscarPunto datos;
    datos.mascara_capas = mascara;
    datos.marca = flag;
    if (!v->Localiza_Polilinea(p, datos, distancia, escala)) continue;
    const int id = datos.id_polilinea[0];
    // The identifier is checked against the collection before use, and an unusable one lets the
    // next map try. The pointer refers to a line owned by the map, so it must not be deleted or
    // kept after the map is closed.
    if (id >= 0 && id < v->cjto.lineas.Numero() && v->cjto.lineas.Existe(id)) return &v->cjto.lineas[id];
  }
  return nullptr;
}

TColorIG TCjtoCharts::GetColor(const TPuntoCoord& p, IDCcoord& dc) {
  // No line is requested, so a visible vector map under the point is chosen without searching its
  // polylines, and the layer mask of 0 plays no part. The view supplies only the scale, used as
  // the margin of the second pass.
  TMapa* m = Busca_Mapa_En(p, dc.EscalaMpix(), 0, nullptr);
  return m ? m->GetColor(p, nullptr) : TColoresIG::White;
}
