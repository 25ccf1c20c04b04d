// The route search driver: snapping both ends, the off-road fallback, the pseudo-nodes of ends
// on roads, up to three search attempts with widening settings, and route building.
#include "MotorVarno/routing/red_mapa_calculos.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa_arbol.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

const char* const kErrorFichero = "Error Accesing Map file";
const char* const kErrorMemoria = "Error TXErrorRouting: Out of memory";
const char* const kErrorIndefinido = "Undef exception TRedMapa::Calcula_Camino";

void Texto_Monitor_Calculos(TMonitorProc* m, const char* t) {
  if (!m) return;
  m->str_proceso = t;
}

// Tipo 1 is the file error; any other tipo reads as out of memory.
void Error_Routing(const TXErrorRouting& e, DString& error) { error = e.tipo == 1 ? kErrorFichero : kErrorMemoria; }

// Where an end meets the network: the node's own coordinates, or the snapped point on the road
// when there is no node (-1).
TPuntoCoord Punto_Red(TRedMapa& red, int nodo, const TCarretPunt& c) { return nodo >= 0 ? red.GetNodoCoords(nodo) : c.punto; }

}  // namespace

TRedMapaCalculos::TRedMapaCalculos(TRedMapaRedes& r) : redes(r), red_inicio(r.RedInicio()), red_fin(r.RedFin()) {}

TRedMapaCalculos::~TRedMapaCalculos() = default;

// Sets the class's top speed twice, in steps of 5 km/h for the search tree and in m/s for reading
// the path out: 80 km/h gives vmax_clase 16 and vmax 22.2.
void TRedMapaCalculos::CalculaVMax() {
  int kmh;
  switch (Config.tiempo_real.Vehicle_Type.GetValor()) {
    case 0: kmh = 5; break;
    case 1: kmh = 20; break;
    case 3:
    case 4: kmh = 80; break;
    default: kmh = 160; break;
  }
  vmax_clase = std::max(1, kmh / 5);
  vmax = kmh / 3.6f;
}

// Called once the destination is settled. The tree was handed raw pointers to the boxes and the
// raster, so it must expand nothing after this.
void TRedMapaCalculos::FreeRoutingMemory() {
  // The cells stay in the cache, which keeps them within its memory budget: the route built
  // next and the next request read the same cells, and reading them again cost more than the
  // search itself.
  redes.Reset_Usados();
  cajas.reset();
  guia.reset();
}

// Snaps the destination before the start, builds the corridor, then picks the off-road line or the
// search. Only TXErrorRouting is turned into d.error here; another exception thrown outside
// Calcula_Camino_4x's own try goes on to the caller.
bool TRedMapaCalculos::Calcula_CaminoC(TDadesCamiCurt& d, double limite, TRutaRouting* corredor, int modo, bool solo_nodos) {
  if (!red_inicio || !red_fin) {
    if (d.error.strlen() == 0) d.error = Texto_Diccionario("MovingMap", 170, "The start is not on a road of a loaded or catalogued map");
    return false;
  }
  // Networks of other kinds search on their own.
  if (red_inicio->NumCeldas() == 0) return red_inicio->Calcula_Camino(d, limite, corredor, modo, solo_nodos, redes);
  // The preparation time, ms[0], counts from here to tick_busqueda, so it includes both snappings
  // and the rasterising of the corridor.
  tick_peticion = GetTickCount();
  CalculaVMax();
  // A request without a route of its own gets a new one, which the caller then owns.
  if (!d.ruta) d.ruta = TRutaRouting::Nueva();
  Texto_Monitor_Calculos(d.monitor, "...");
  if (d.monitor) d.monitor->pos = 0;
  bool ok = false;
  try {
    int nodo_fin = -1, nodo_inicio = -1;
    TCarretPunt c_fin, c_inicio;
    // A copy, because the snapping may change it; what it leaves here can serve as the limit of
    // the start's second try.
    float lim_fin = (float)limite;
    if (d.loc_fin.IsOk()) {
      nodo_fin = d.loc_fin.nodo;
      c_fin = d.loc_fin.pos;
    } else if (!red_fin->Localiza_Nodo_o_Carretera(d.copia_fin, lim_fin, solo_nodos, nodo_fin, c_fin)) {
      d.error = Texto_Diccionario("MovingMap", 169, "The destination is not on a road of a loaded or catalogued map");
      return false;
    }
    // An end is either a node or a point on a road, so a node found clears the road position. The
    // tests further on tell the two cases apart by the sign of the node alone.
    if (nodo_fin >= 0) c_fin = TCarretPunt();
    d.snap_fin = Punto_Red(*red_fin, nodo_fin, c_fin);
    if (d.loc_inicio.IsOk()) {
      nodo_inicio = d.loc_inicio.nodo;
      c_inicio = d.loc_inicio.pos;
    } else {
      float l = (float)limite;
      bool hallado = red_inicio->Localiza_Nodo_o_Carretera(d.copia_inicio, l, solo_nodos, nodo_inicio, c_inicio);
      if (!hallado) {
        // Second try for the start, with the limit the destination's snapping left. When the
        // destination came already located there is no such limit, and the requested one is used
        // again.
        l = d.loc_fin.IsOk() ? (float)limite : lim_fin;
        nodo_inicio = -1;
        hallado = red_inicio->Localiza_Nodo_o_Carretera(d.copia_inicio, l, solo_nodos, nodo_inicio, c_inicio);
      }
      if (!hallado) {
        d.error = Texto_Diccionario("MovingMap", 170, "The start is not on a road of a loaded or catalogued map");
        return false;
      }
    }
    if (nodo_inicio >= 0) c_inicio = TCarretPunt();
    d.snap_inicio = Punto_Red(*red_inicio, nodo_inicio, c_inicio);

    cajas.reset();
    guia.reset();
    if (corredor) {
      try {
        cajas.reset(new TPolilineaCoordsCajas(*corredor, 0.0001f));
        guia.reset(new TRedMapaBitsGuia(TPointIG(d.inicio.lon, d.inicio.lat), TPointIG(d.fin.lon, d.fin.lat)));
      } catch (const std::bad_alloc&) {
        // The catch below knows only TXErrorRouting, so the failed allocation is passed on as its
        // out of memory type.
        throw TXErrorRouting(2);
      }
      cajas->CreaCajas(guia.get());
      if (Config.tiempo_real.Use_TMC_for_Routing.Get()) guia->InicializaTMC(0.1);
    }

    const double s = Distancia(d.copia_inicio, d.snap_inicio, DIST_CIRCULO_MAXIMO);
    const double e = Distancia(d.snap_fin, d.copia_fin, DIST_CIRCULO_MAXIMO);
    const double recta = Distancia(d.copia_fin, d.copia_inicio, DIST_CIRCULO_MAXIMO);
    // Roads are no use when reaching one is longer than the whole straight line: with the ends 300
    // apart and the start 450 from its road, the route is drawn off-road and counts as a success
    // without a search.
    if (recta < s || recta < e) {
      if (d.ruta) TRedMapaRutas(redes).CreaRutaOffRoad(d.copia_inicio, d.copia_fin, *d.ruta);
      d.flag_onroad = 0;
      ok = true;
    } else {
      Texto_Monitor_Calculos(d.monitor, "...");
      ok = Calcula_Camino_4x(d, nodo_inicio, c_inicio, nodo_fin, c_fin, modo);
    }
    cajas.reset();
    guia.reset();
    if (ok && d.alternativas && !d.flag_offroad_fin) {
      if (nodo_fin < 0) {
        red_fin->GetAlternativasUnion(c_fin, *d.alternativas);
      } else {
        redes.GetAlternativasNodo(red_fin, nodo_fin, *d.alternativas, false);
      }
    }
  } catch (const TXErrorRouting& x) {
    cajas.reset();
    guia.reset();
    Error_Routing(x, d.error);
    return false;
  }
  return ok;
}

bool TRedMapaCalculos::Calcula_Camino_4x(TDadesCamiCurt& d, int inicio, const TCarretPunt& ci, int fin,
                                         const TCarretPunt& cf, int modo) {
  // Both ends lie on roads, on the same one and between the same two nodes, named in either order:
  // the stretch between them is the route, and no search is needed.
  if (inicio < 0 && fin < 0 && ci.id_carretera == cf.id_carretera &&
      ((ci.nodo1 == cf.nodo1 && ci.nodo2 == cf.nodo2) || (ci.nodo1 == cf.nodo2 && ci.nodo2 == cf.nodo1))) {
    // A piece of one road.
    TPolilineaCoords linea(nullptr);
    bool cortada = false;
    if (std::fabs(ci.posicion - cf.posicion) >= 0.9f) {
      int tramo = ci.id_carretera;
      try {
        cortada = red_inicio->GetPolilineaMapa(tramo, ci.posicion, ci.punto, cf.punto, linea, 0) &&
                  linea.Numero_Puntos() >= 2;
      } catch (const TXErrorRouting&) {
        cortada = false;
      }
      // A failed cut may leave points behind. They are dropped, and the request goes on to the
      // full search below.
      if (!cortada) linea.Vacia_Vertices();
    }
    // Positions closer than 0.9 leave nothing to cut: 12.3 and 12.9 differ by 0.6, so the route is
    // the straight line between the two requested points.
    const bool directa = std::fabs(ci.posicion - cf.posicion) < 0.9f;
    if ((cortada || directa) && d.ruta) {
      if (!cortada) {
        linea.Anyade_Punto(d.copia_inicio);
        linea.Anyade_Punto(d.copia_fin);
      }
      d.ruta->De_Polilinea_Routing(linea);
      return true;
    }
  }
  bool ok = false;
  try {
    // The pseudo-nodes must exist before the search asks for them. Both handlers below swallow
    // what they catch, so Reset_PseudoRed runs after a failure too.
    redes.Crea_PseudoRed(inicio, ci, d.rumbo_inicio, fin, cf);
    redes.SetMaskNodosStartEnd(inicio, ci, fin, cf);
    ok = Calcula_Camino(d, inicio, fin, modo);
  } catch (const TXErrorRouting& x) {
    Error_Routing(x, d.error);
    ok = false;
  } catch (...) {
    // TXErrorLimitesCaminoCorto ends up here, for instance at the 10,001st open candidate. It
    // leaves Calcula_Camino from inside an attempt, so the wider attempts are not tried.
    d.error = kErrorIndefinido;
    ok = false;
  }
  redes.Reset_PseudoRed();
  return ok;
}

// Attempt 1 searches with the road hierarchy and attempt 2 without it. Attempt 3 also drops the
// start heading (-1), relaxes the search, raises the factor from 1.39 to 2.0 and widens the
// corridor. A stop request ends the series, and reintento 0 allows the first attempt only.
bool TRedMapaCalculos::Calcula_Camino(TDadesCamiCurt& d, int inicio, int fin, int modo) {
  tick_busqueda = GetTickCount();
  intento = 1;
  d.tiempos.ms[4] = 0;
  if (!d.ruta) return false;
  float coste = 0;
  const bool hay_monitor = d.monitor != nullptr;
  auto Cancelado = [&] { return hay_monitor && d.monitor->HayStop(); };
  bool ok = Calcula_Camino_Ints_R(inicio, fin, d.rumbo_inicio, *d.ruta, coste, d.monitor, d.error, d.polilineas, 1.39f,
                                  false, true, d.tiempos, d.marca_restriccion);
  if (!ok) {
    if (Cancelado()) return false;
    d.tiempos.retrysT++;
    if (d.reintento == 0) return false;
    d.error = "";
    intento = 2;
    ok = Calcula_Camino_Ints_R(inicio, fin, d.rumbo_inicio, *d.ruta, coste, d.monitor, d.error, d.polilineas, 1.39f,
                               false, false, d.tiempos, d.marca_restriccion);
  }
  if (!ok) {
    if (Cancelado()) return false;
    d.error = "";
    if (cajas) {
      // The boxes are remade from a base of 0.01 instead of 0.0001. The raster is emptied before
      // they are drawn again, so no cell keeps a value from the narrow corridor.
      cajas->CreaCajas(0.01f, true, nullptr);
      if (guia) {
        guia->Vacia();
        cajas->CreaCajas(guia.get());
        if (Config.tiempo_real.Use_TMC_for_Routing.Get()) guia->InicializaTMC(0.15);
      }
    }
    d.tiempos.retrysT++;
    intento = 3;
    ok = Calcula_Camino_Ints_R(inicio, fin, -1, *d.ruta, coste, d.monitor, d.error, d.polilineas, 2.0f, true, false,
                               d.tiempos, d.marca_restriccion);
  }
  if (!ok) return false;
  Texto_Monitor_Calculos(d.monitor, ">>>");
  d.tiempos.ms[0] = (int32_t)(tick_busqueda - tick_peticion);
  // Search time over all attempts, less the reading of the path: 900 ms since tick_busqueda with
  // 40 in ms[4] gives 860.
  d.tiempos.ms[1] = (int32_t)(GetTickCount() - tick_busqueda) - d.tiempos.ms[4];
  TRedMapaRutas(redes).Crea_Polilinea_Camino(d, modo);
  return true;
}

bool TRedMapaCalculos::Calcula_Camino_Ints_R(int inicio, int fin, float rumbo, TRutaRouting& ruta, float& coste,
                                             TMonitorProc* monitor, DString& error, void* polilineas, float factor,
                                             bool relajado, bool jerarquia, TDadesTempsCamiCurt& tiempos, int& marca) {
  TRutaOnRoad* camino = new (std::nothrow) TRutaOnRoad();
  if (!camino) throw TXErrorRouting(2);
  // Each attempt starts from an emptied route with an on-road list of its own, so nothing of a
  // failed attempt stays in the result.
  ruta.Vacia_Routing();
  ruta.Pon_On_Road_Routing(camino);
  corredor_inicio = 0;
  return Calcula_Camino_Ints(inicio, fin, rumbo, *camino, coste, monitor, error, polilineas, factor, relajado, jerarquia,
                             tiempos, marca);
}

// Answers false only when a stop was requested. Progress is the straight distance less the best
// distance still to go: 42,000 and 15,500 give position 26,500 and the text "15Km ".
bool TRedMapaCalculos::Actu_Monitor_Camino_Ints(TMonitorProc* monitor, int pasos, TArbolCamino2& t, bool& extendido,
                                                int& max_pasos) {
  if (!monitor) return true;
  monitor->pos = std::max(0, t.recta - t.mejor);
  DString texto;
  texto << t.mejor / 1000 << "Km ";
  monitor->str_paso = texto;
  if (monitor->HayStop()) return false;
  // The first time the search comes within 1000 of the destination, the step limit becomes 50,000
  // more from there: at step 200,064 it is set to 250,064. Without a monitor the limit stays at
  // 1,000,000.
  if (!extendido && t.mejor < 1000) {
    extendido = true;
    max_pasos = pasos + 50000;
  }
  return true;
}

bool TRedMapaCalculos::Calcula_Camino_Ints(int inicio, int fin, float rumbo, TRutaOnRoad& camino, float& coste,
                                           TMonitorProc* monitor, DString& error, void*, float factor, bool relajado,
                                           bool jerarquia, TDadesTempsCamiCurt& tiempos, int& marca) {
  coste = 0;
  redes.Reset_Usados();
  TArbolCamino2 arbol(redes, vmax_clase);
  // Both flags go in before SetOrigen, which already expands the origin.
  arbol.relajado = relajado;
  arbol.jerarquia = jerarquia;
  arbol.SetOrigen(inicio, fin, rumbo, cajas.get(), guia.get(), factor, corredor_inicio);
  // 1.39 passes this test and 2.0 does not, so the limit serves the first two attempts, and only
  // when no corridor bounds them.
  if (factor < 1.4f && !cajas) arbol.limite_proximidad = true;
  int max_pasos = 1000000;
  if (monitor) monitor->npasos = std::max(1, arbol.recta);
  int nodo = inicio, pasos = 0;
  bool cancelado = false, extendido = false;
  // With equal ends the loop is skipped, and nodo already holds the destination.
  if (inicio != fin) {
    do {
      nodo = arbol.Obten_Siguiente_Nodo();
      pasos++;
      // The monitor is looked at every 128 steps, so a stop request can wait that long.
      if (monitor && (pasos & 127) == 0 && !Actu_Monitor_Camino_Ints(monitor, pasos, arbol, extendido, max_pasos)) {
        cancelado = true;
        break;
      }
    } while (nodo != fin && nodo != -1 && pasos < max_pasos);
  }
  Texto_Monitor_Calculos(monitor, "....");
  if (cancelado) return false;
  // Reached with -1 when the candidates ran out, or with some other node when the step limit did;
  // both are reported as no route.
  if (nodo != fin) {
    error = Texto_Diccionario("MovingMap", 129, "No road route joins the start and the destination");
    return false;
  }
  const uint32_t t0 = GetTickCount();
  FreeRoutingMemory();
  // The open set goes first to make room for the path. The settled elements must stay until
  // Retorna_Camino_A has followed them, and are freed after it.
  arbol.candidatos.Deletea();
  marca = arbol.Retorna_Camino_A(fin, coste, camino, vmax);
  arbol.lista.Vacia();
  tiempos.ms[4] = (int32_t)(GetTickCount() - t0);
  tiempos.cuentas[1] = arbol.contador2;
  tiempos.cuentas[2] = arbol.pasos;
  // A path without a single element counts as a failed attempt.
  return camino.Numero() >= 1;
}
