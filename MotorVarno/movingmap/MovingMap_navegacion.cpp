// Navigation of a mobile: to a waypoint, along a route or track, or along an itinerary. After
// each new point one step locates the mobile on what it follows, passes waypoints, counts the
// fixes spent off or against the route, computes distances, bearing, times and slopes, and
// announces waypoints.
#include <cmath>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/quarn_logger.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/tracks/volgps.h"

// Holds the navigation state of a mobile and moves it on with each call of Calcula_Navegacion. The
// Ini_ methods, Reset_Navegacion and Navegacion_Cambia_Baliza set the route, the target and
// Posicion_Tramo, the leg index with its fraction. The step then matches the last point to the
// route from that position, updates it in place, and derives the distances, bearing, times and
// slopes from it. Announcements come out of the same step through Alarma_Pasando_Baliza, which
// uses the distance just worked out. The counter defined here is shared by the mobiles and decides
// which searches look far around.
std::atomic<uint32_t> TDatosMovilMovingMap::mucho_mas{0};

namespace {

// With this manoeuvre and less than 100 m to go, Alarma_Pasando_Baliza logs the end of the
// journey.
const int kManiobraDestino = 402;
// The voice placed between an announcement and that of the waypoint which follows it closely.
const int kVozLuego = 600;

// The manoeuvre a waypoint carries: the navigation symbol that route detailing puts in its
// symbol id; its secondary symbol says how a roundabout is left.
int Maniobra(const TBaliza& b) { return b.simbolo; }

// Passed the tick (the tick counter wraps every 49 days).
bool Pasado(uint32_t ahora, uint32_t tick) { return tick == 0 || (int32_t)(ahora - tick) > 0; }

// Goes by the extension alone; the file is not opened here.
bool Sonido_Reproducible(const TStringNomFitx& f) {
  return f.es_extension("wav") || f.es_extension("mp3") || f.es_extension("OGG");
}

}  // namespace

// Starts following a route so that waypoint primero is the next one. The step aims at the whole
// part of Posicion_Tramo plus one, so primero 3 stores 2 and the target is 3, while primero 0
// stores -1, before the first waypoint. Giving the route already followed changes nothing, which
// keeps the progress along it.
void TDatosMovilMovingMap::Ini_Navegacion(TTrackRutaBase* ruta, int primero) {
  if (ruta == Ruta_Navegacion) return;
  // The mobile's own track is refused as a route. The two pointers have different types, so both
  // are converted to a common base before they are compared.
  if (ruta && track && static_cast<TElementoGPS*>(ruta) == static_cast<TElementoGPS*>(track)) return;
  // A null route ends the guidance but leaves the itinerary and the leg position as they were;
  // Reset_Navegacion clears those too.
  if (!ruta) {
    Ruta_Navegacion = nullptr;
    objetivo = nullptr;
    Baliza_Destino = nullptr;
    return;
  }
  Ruta_Navegacion = ruta;
  Posicion_Tramo = (float)(primero - 1);
}

// Aims at one waypoint. If it belongs to the route being followed, the route stays and the
// position goes to the leg before it (index 4 stores 3); otherwise the route is dropped and the
// guidance goes straight to the waypoint.
void TDatosMovilMovingMap::Ini_Navegacion(TBaliza* baliza) {
  objetivo = Baliza_Destino = baliza;
  if (!Ruta_Navegacion) return;
  const int i = Ruta_Navegacion->Busca(baliza);
  if (i < 0)
    Ruta_Navegacion = nullptr;
  else
    Posicion_Tramo = (float)(i - 1);
}

// Records the itinerary and the stop in it, without checking the index or starting a route:
// Ini_Navegacion does the latter.
int TDatosMovilMovingMap::Ini_Navegacion_Itinerario(TTrackRutaBase* itinerario, int indice) {
  Itinerario = itinerario;
  Indice_Itinerario = indice;
  Tramo_Itinerario_Acabado = false;
  return indice;
}

void TDatosMovilMovingMap::Reset_Navegacion() {
  // The home waypoint and the one that follows this mobile stay: they are owned here and other
  // mobiles may be navigating to them.
  Ruta_Navegacion = nullptr;
  Itinerario = nullptr;
  Indice_Itinerario = -1;
  Tramo_Itinerario_Acabado = false;
  // objetivo may point at Baliza_En_Ruta, so it is cleared before that waypoint is emptied.
  objetivo = nullptr;
  Baliza_Destino = nullptr;
  Baliza_En_Ruta = TBaliza();
  Posicion_Tramo = -1;
  Distancia_Tramo = -1;
  Navegacion_Historico = false;
  Hora_Fuera_Ruta = TTempsUTC();
  Extrapolando = false;
  Tick_Busqueda_Amplia = 0;
  Tick_Ultimo_Paquete = 0;
  Tick_Ultima_Alerta = 0;
  // Negative distances and times, and slopes of -10, stand for values not known yet.
  Distancia_Siguiente = Distancia_Destino = Distancia_Poi = -1;
  Pendiente_Siguiente = Pendiente_Destino = Pendiente_Adelante = -10;
  for (float& p : Profundidades) p = -10;
  Tiempo_Siguiente_Media = Tiempo_Destino_Media = TDifTemps(-1);
  Tiempo_Siguiente_Crucero = Tiempo_Destino_Crucero = TDifTemps(-1);
  Demora_Objetivo = -1;
}

// A provisional route counts as no navigation, even while the step keeps a target on it.
bool TDatosMovilMovingMap::Navegacion_Activada() const {
  if (!objetivo && !Ruta_Navegacion) return false;
  return !(Ruta_Navegacion && Ruta_Navegacion->provisional);
}

// On a road route the user moves between itinerary stops, on other routes between waypoints. A
// position of 0 or more means that the first waypoint is already behind.
bool TDatosMovilMovingMap::Puede_Navegar_Atras() const {
  if (!Ruta_Navegacion) return false;
  if (Ruta_Navegacion->EsRutaOnRoad()) return Itinerario && Indice_Itinerario > 0;
  return Posicion_Tramo >= 0;
}

bool TDatosMovilMovingMap::Puede_Navegar_Siguiente() const {
  if (!Ruta_Navegacion) return false;
  if (Ruta_Navegacion->EsRutaOnRoad()) return Itinerario && Indice_Itinerario < Itinerario->Numero() - 1;
  // False on the last leg: with 5 waypoints the limit is 3, so position 2.7 can still skip ahead,
  // but 3.1, already heading for waypoint 4, cannot.
  return Ruta_Navegacion->Numero() - 2 > Posicion_Tramo;
}

// Skips salto stops or waypoints and runs a step at once, so that the figures match the new
// target. With an itinerary the index itself moves and the step gets no jump. Puede_Navegar_Atras
// and Puede_Navegar_Siguiente tell beforehand whether there is somewhere to go.
bool TDatosMovilMovingMap::Navegacion_Cambia_Baliza(int salto) {
  int codigo = 0;
  if (Itinerario) {
    Indice_Itinerario += salto;
    Tramo_Itinerario_Acabado = false;
    Tick_Busqueda_Amplia = GetTickCount() + 3000;
    return Calcula_Navegacion(codigo, 0);
  }
  if (!Ruta_Navegacion) return false;
  if (Posicion_Tramo < -1) Posicion_Tramo = -1;
  // The search stays on the current leg and the next for a while, so that the mobile is not
  // matched back to where it was.
  Tick_Busqueda_Amplia = GetTickCount() + 3000;
  return Calcula_Navegacion(codigo, salto);
}

// The end of the route wins over the target, which is merely the next point on the way. With
// neither, the result is an unfilled point.
TPuntoCoord TDatosMovilMovingMap::Destino() const {
  if (Ruta_Navegacion && Ruta_Navegacion->Numero() > 0 && Ruta_Navegacion->Existe(Ruta_Navegacion->Numero() - 1))
    return (*Ruta_Navegacion)[Ruta_Navegacion->Numero() - 1].posicion;
  if (objetivo) return objetivo->posicion;
  return TPuntoCoord();
}

TWptOverRoute* TDatosMovilMovingMap::GetWptOverRoute(int i) {
  if (!Ruta_Navegacion) return nullptr;
  TWptOverRoute* tabla = Ruta_Navegacion->GetWptsOverRoute(false);
  // One entry more than the configured types is allowed, within the table's size: with 4 types the
  // valid indices are 0 to 4. The pointer leads into the route's table and must not outlive it.
  if (!tabla || i < 0 || i >= Config.tiempo_real.DistToNext_Poi_Types.Numero() + 1 || i >= TTrackRutaBase::NUM_WPTS_OVER_ROUTE)
    return nullptr;
  return &tabla[i];
}

// The home waypoint is created once and then moved, so that pointers to it held elsewhere stay
// good. Going home drops the route.
bool TDatosMovilMovingMap::Crea_Wpt_Home() {
  if (!home) {
    home = new TBaliza(this);
    home->SetSubString(TBaliza::TXT_NOMBRE, "Home");
    home->SetSubString(TBaliza::TXT_SIMBOLO, "Residence 2");
  }
  home->posicion = Ultimo(true, nullptr, 3, false, false);
  objetivo = home;
  Ruta_Navegacion = nullptr;
  int codigo = 0;
  return Calcula_Navegacion(codigo, 0);
}

void TDatosMovilMovingMap::Sonido_Siguiente_Maniobra(bool pasando) {
  if (!Ruta_Navegacion) return;
  const int m = (int)Posicion_Tramo + 1;
  if (Ruta_Navegacion->Existe(m) && Distancia_A_Ruta < 20 && Posicion_Tramo > 0.001f)
    Alarma_Pasando_Baliza((*Ruta_Navegacion)[m], pasando, Distancia_Siguiente);
}

// Builds a list of sounds and plays it in one go: the distance, then the manoeuvre's voices or the
// waypoint's own sound, then perhaps the next waypoint. A manoeuvre takes precedence over a sound.
void TDatosMovilMovingMap::Alarma_Pasando_Baliza(TBaliza& baliza, bool pasando, double distancia) {
  const TEnlacesVocesNavegacion& voces = Enlaces_Voces_Navegacion();
  int maniobra = Maniobra(baliza);
  // Outside road routes the symbol id is not read as a manoeuvre.
  if (Ruta_Navegacion && !Ruta_Navegacion->EsRutaOnRoad()) maniobra = 0;
  Vector<TStringNomFitx> lista(10, 10);
  TStringNomFitx sonido;
  int nivel = 3;
  // A waypoint without a container is announced on passing it and not on approach, since the
  // proximity test belongs to the container.
  bool avisar = pasando, tambien_siguiente = false;
  if (baliza.contenedor) {
    sonido = TStringNomFitx(baliza.contenedor->Busca_Tipo(TipoCont_Sonido).c_str());
    if (!pasando) {
      float d = (float)distancia;
      avisar = baliza.contenedor->Avisar_Proximidad(d, tambien_siguiente, Velocidad);
      if (d < 0) d = 0;
      if (avisar && d > 100 && voces.distancia) voces.distancia(d, lista);
      // The level drops with distance: 900 m gives 1, 500 m gives 2 and 100 m gives 3. A waypoint
      // being passed keeps 3.
      nivel = d >= 800 ? 1 : d >= 300 ? 2 : 3;
      distancia = d;
    }
  }
  if (!avisar) return;
  // The general alarm stands in when the waypoint has neither a sound nor a manoeuvre.
  if (!sonido.strlen() && maniobra == 0 && Config.tiempo_real.Change_Waypoint_Alarm.Get())
    sonido = TStringNomFitx(Config.tiempo_real.Nombre_Fitx_Alarma2.Get().c_str());
  if (!sonido.strlen() && maniobra == 0) return;
  // The waypoint's own sound plays only as one of the known kinds; the manoeuvre's voices
  // play whether or not it has one.
  const bool sonido_valido = sonido.strlen() && Sonido_Reproducible(sonido);
  if (maniobra != 0) {
    if (voces.maniobra) voces.maniobra(maniobra, lista, baliza.variante);
  } else if (sonido_valido) {
    lista.Anyade(sonido);
  }
  if (maniobra == kManiobraDestino && distancia < 100 && QuarnLogger) QuarnLogger->LogJourneyEnd(Config.tiempo_real.Journey_Identifier.Get());
  // A second waypoint less than 250 m after this one is added to the same list, as there may be no
  // time for a separate announcement.
  if (Ruta_Navegacion && tambien_siguiente) {
    const int i = Ruta_Navegacion->Busca(&baliza);
    if (i >= 0 && Ruta_Navegacion->Existe(i + 1) && Ruta_Navegacion->Distancia_entre_wpt(i, i + 1) < 250) {
      TBaliza& siguiente = (*Ruta_Navegacion)[i + 1];
      int m2 = Maniobra(siguiente);
      if (!Ruta_Navegacion->EsRutaOnRoad()) m2 = 0;
      TStringNomFitx luego;
      const bool hay_luego = voces.voz && voces.voz(kVozLuego, luego);
      if (m2 != 0) {
        const int antes = lista.Numero();
        if (hay_luego) lista.Anyade(luego);
        const bool con_voz = voces.maniobra && voces.maniobra(m2, lista, siguiente.variante);
        // The joining voice went in before it was known whether the manoeuvre has one of its own.
        // If it has none, the joining voice is taken out again, at the list's origin plus the
        // count noted before.
        if (!con_voz && hay_luego && lista.Numero() > antes) lista.Elimina(antes + lista.Origen());
      } else if (siguiente.contenedor) {
        const DString s = siguiente.contenedor->Busca_Tipo(TipoCont_Sonido);
        if (s.strlen()) {
          if (hay_luego) lista.Anyade(luego);
          lista.Anyade(TStringNomFitx(s.c_str()));
        }
      }
    }
  }
  if (lista.Numero() == 0) return;
  // Without this, an unplayable sound would leave the spoken distance alone in the list, with
  // nothing to say what it refers to.
  if (sonido.strlen() && !sonido_valido && maniobra == 0) return;
  ThreadPitidos.Ejecuta_WAVs(lista, false, 2, nivel);
}

// Runs one navigation step on the last recent point, jumping salto waypoints if asked. codigo
// changes as the step advances, so it tells the caller how far it got. The result is false only
// when the extrapolation fails, and even then the remaining figures are computed.
bool TDatosMovilMovingMap::Calcula_Navegacion(int& codigo, int salto) {
  codigo = 130;
  if (Puntos_Llenos(Puntos_Recientes) <= 1) return true;
  const uint32_t ahora = GetTickCount();
  // The window is 0 while the hold set by Navegacion_Cambia_Baliza lasts, and 1 otherwise; a tick
  // of 0 means no hold.
  int ventana = Pasado(ahora, Tick_Busqueda_Amplia) ? 1 : 0;
  codigo = 131;
  // Follows the terrain cut as if it were a route, to learn how far along it the mobile is.
  // Calcula_Planeos_DEM subtracts this advance: a sample at 2400 m with an advance of 500 lies
  // 1900 m ahead.
  if (Corte_DEM.Ruta_Corte) {
    float pos = 0, dist = Corte_DEM.Avance, rumbo = -1;
    bool en = false;
    TPuntoCoord proy;
    Corte_DEM.Ruta_Corte->Avanza_Posicion(pos, dist, Ultimo(true, nullptr, 3, false, false), en, proy, 0, 1, rumbo, ventana, -1,
                                          0);
    Corte_DEM.Avance = dist;
  }
  const TPuntoCoord p = Ultimo(false, nullptr, 0, false, false);
  codigo = 132;

  bool exito = true, emparejado = false, extrapolado = false;
  TBaliza* siguiente = nullptr;
  TPuntoCoord proyectado;
  float rumbo_ruta = -1;
  double resto = 0;
  int L = -1;
  TTrackRutaBase* ruta = Ruta_Navegacion;
  if (!ruta) {
    if (objetivo) {
      Distancia_Siguiente = (float)Distancia(p, objetivo->posicion, DIST_CIRCULO_MAXIMO);
      {
        TThreadBlockElem w(Puntos_Recientes, true, "MMap:CalculaN-0");
        // The minus sign tells a straight distance to a waypoint from the distance along a route,
        // which is stored as it is further down.
        Puntos_Recientes[Puntos_Recientes.NumeroPuntos() - 1].dist_navegacion = -Distancia_Siguiente;
      }
      Baliza_Destino = objetivo;
      siguiente = objetivo;
    }
    Distancia_A_Ruta = -1;
  } else {
    TThreadBlockElem r(*ruta, false, "MMap:CalculaN-1");
    // Read before it is cleared, because the search radius depends on how far off the mobile was
    // at the previous step.
    const float previa = Distancia_A_Ruta;
    Distancia_A_Ruta = -1;
    const bool en_carretera = Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1;
    // On the road -2 goes in, so a value above -0.5 after the search is a heading taken from the
    // route. Elsewhere the mobile's own heading goes in.
    rumbo_ruta = en_carretera ? -2.0f : Rumbo;
    float radio;
    if (previa >= 0 && previa < 1000) {
      radio = 1000;
    } else {
      // Far from the route the search usually stays within 10 km, and now and then looks
      // 100 km around.
      const uint32_t antes = mucho_mas.fetch_add(1);
      // True once in 256 far searches, counted over the mobiles together, beginning with the
      // first. The wide window also overrides a hold in force.
      if ((antes & 0xFF) == 0) {
        radio = 100000;
        ventana = 1999;
      } else {
        radio = 10000;
      }
    }
    // Updates the leg position and the distance along the route in place. pasado then tells that a
    // waypoint was left behind, and emparejado that the point was matched to the route.
    const bool pasado = ruta->Avanza_Posicion(Posicion_Tramo, Distancia_Tramo, p, emparejado, proyectado, 0,
                                              Itinerario != nullptr, rumbo_ruta, ventana, radio, salto);
    codigo = 133;
    // Extrapolation is for live mobiles on road routes, fast enough and not averaging their
    // position.
    if (Config.tiempo_real.Animate_Extrapolating.Get() && Config.tiempo_real.Future_Extrapolating.Get() != 0 &&
        Tipo_Movil != MOVINGMAP_REPLAY_TRACK && Velocidad >= Config.tiempo_real.MinSpeed_Extrapolating.Get() &&
        !Promediador.isAveraging() && ruta->EsRutaOnRoad()) {
      exito = Extrapola_Posicion(0, codigo);
      codigo = 134;
      extrapolado = exito;
    }
    if (en_carretera && !extrapolado && rumbo_ruta > -0.5f) Rumbo_Ruta = rumbo_ruta;
    if (exito) Tick_Navegacion = GetTickCount();
    {
      TThreadBlockElem w(Puntos_Recientes, true, "MMap:CalculaN-2");
      Puntos_Recientes[Puntos_Recientes.NumeroPuntos() - 1].dist_navegacion = Distancia_Tramo;
    }
    codigo = 135;
    // The route left beyond the next waypoint; added to the distance to that waypoint, it gives
    // the distance to the destination.
    resto = ruta->Distancia_desde_wpt((int)(Posicion_Tramo + 1));
    codigo = 136;
    L = (int)Posicion_Tramo;
    const int M = L + 1, K = ruta->Numero();
    // The first fix off the route also notes the time, so that both the count and the duration are
    // known.
    auto fuera = [&]() {
      if (Contador_Fuera_Ruta == 0) Hora_Fuera_Ruta.Set_Ahora();
      Contador_Fuera_Ruta++;
    };
    // Announces either the approach to the next waypoint or the passing of the last one. On a road
    // route the passing is silent here. It runs after Distancia_Siguiente is updated for a matched
    // point.
    auto anuncios = [&]() {
      if (!pasado) {
        if (ruta->Existe(M) && Distancia_A_Ruta < 20 && Posicion_Tramo > 0.001f)
          Alarma_Pasando_Baliza((*ruta)[M], false, Distancia_Siguiente);
      } else if (!ruta->EsRutaOnRoad() && ruta->Existe(L)) {
        Alarma_Pasando_Baliza((*ruta)[L], true, 0);
      }
    };
    if (M < K && ruta->Existe(M)) {
      TBaliza& wm = (*ruta)[M];
      objetivo = &wm;
      siguiente = &wm;
      codigo = 137;
      if (emparejado) {
        // Kept before the copy is overwritten, since an extrapolated step uses this position in
        // place of the projected one.
        const TPuntoCoord extrapolada = Baliza_En_Ruta.posicion;
        Baliza_En_Ruta.DeleteContenedor();
        Baliza_En_Ruta.posicion = extrapolado && Config.tiempo_real.XX_OffRoadOnRoadMode.Get() != 0 ? extrapolada : proyectado;
        Baliza_En_Ruta.posicion.altura = wm.posicion.altura;
        Baliza_En_Ruta.Copia_Textos(wm);  // name, description, symbol, comment
        Baliza_En_Ruta.simbolo = wm.simbolo;
        Baliza_En_Ruta.variante = wm.variante;
        Baliza_En_Ruta.icono = wm.icono;
        Baliza_En_Ruta.flags &= (uint8_t)~0x10;
        if (wm.contenedor) {
          const DString logo = wm.contenedor->Busca_Tipo(TipoCont_Logo);
          if (logo.strlen()) {
            Baliza_En_Ruta.SetSubString(TBaliza::TXT_SIMBOLO, logo.c_str());
            Baliza_En_Ruta.variante = 0;
          }
          if (wm.contenedor->F_Busca_Tipo(TipoCont_Foto)) {
            Baliza_En_Ruta.contenedor = new TContenedor(&Baliza_En_Ruta);
            *Baliza_En_Ruta.contenedor = *wm.contenedor;
          }
        }
        // The target becomes a copy of the next waypoint placed where the mobile is on the route,
        // while siguiente stays on the real one for the bearing.
        objetivo = &Baliza_En_Ruta;
        // Measured along the route: a waypoint at 5200 m and a mobile at 4900 m leave 300 m. The
        // distance from the mobile to the route is added below, so being 12 m off makes 312.
        Distancia_Siguiente = (float)(ruta->Distancia_hasta_wpt(M) - Distancia_Tramo);
        // More than 90 degrees from the route's heading, and faster than 5 km/h because a slow
        // mobile's heading means little.
        if (en_carretera && Rumbo_Ruta >= 0 && Velocidad > 1.3888888888888888 &&
            std::fabs(Diferencia_Rumbos((double)Rumbo, (double)Rumbo_Ruta)) > M_PI / 2) {
          fuera();  // against the route
        } else {
          Distancia_A_Ruta = (float)Distancia(p, proyectado, DIST_CIRCULO_MAXIMO);
          Distancia_Siguiente += Distancia_A_Ruta;
          if (Config.tiempo_real.Dist_To_Recalc_OnRoad.Get() > Distancia_A_Ruta)
            Contador_Fuera_Ruta = 0;
          else
            fuera();
          // In the last 300 m of a provisional route the count goes up even when the mobile is on
          // it.
          if (ruta->provisional && ruta->Distancia_Total() - Distancia_Tramo < 300) Contador_Fuera_Ruta++;
        }
        const float avanzar = Config.tiempo_real.Avanzar_DistNext_ANULADO_PASIEMPRE.Get();
        // Takes off the distance covered in that many seconds: at 20 m/s a setting of 2 removes 40
        // m, never going below zero.
        if (Tipo_Movil != MOVINGMAP_REPLAY_TRACK && avanzar > 0)
          Distancia_Siguiente = std::max(0.0f, Distancia_Siguiente - Velocidad * avanzar);
      } else {
        fuera();
        if (proyectado.Rellenado()) Distancia_A_Ruta = (float)Distancia(p, proyectado, DIST_CIRCULO_MAXIMO);
      }
      // A route with one waypoint or none has no leg to finish, so it is not closed as the longer
      // ones are below.
      anuncios();
    } else if (K <= 1) {
      anuncios();
    } else {
      // The route is finished.
      if (pasado && ruta->Existe(L)) Alarma_Pasando_Baliza((*ruta)[L], true, 0);
      if (Itinerario) {
        // The itinerary and its index stay, so that the next stop can be started from them.
        Tramo_Itinerario_Acabado = true;
      } else {
        Reset_Navegacion();
      }
      objetivo = nullptr;
      Baliza_Destino = nullptr;
      Ruta_Navegacion = nullptr;
    }
  }
  if (!siguiente) siguiente = objetivo;
  if (!siguiente) return exito;

  if (!emparejado) Distancia_Siguiente = (float)Distancia(p, siguiente->posicion, DIST_CIRCULO_MAXIMO);
  Demora_Objetivo = (float)Demora_Coords(p, siguiente->posicion, false);
  Distancia_Destino = (float)(Distancia_Siguiente + resto);
  ruta = Ruta_Navegacion;
  // Near a detailed route the arrow follows the route's direction; farther away it points at the
  // nearest place found on it.
  if (ruta && ruta->EsDetallada()) {
    if (Config.rutas.MaxDistanceTangentArrow.GetValor() > Distancia_A_Ruta) {
      if (rumbo_ruta >= -0.1f) Demora_Objetivo = rumbo_ruta;
    } else {
      Demora_Objetivo = (float)Demora_Coords(p, proyectado, false);
    }
  }
  float media = 0;
  float altura = 0;
  {
    TThreadBlockElem r(Puntos_Recientes, false, "MMap:CalculaN-3");
    const int i = Puntos_Recientes.NumeroPuntos() - 1;
    if (Puntos_Llenos(Puntos_Recientes) > 4) media = Puntos_Recientes.Velocidad_Varno_Media(i);
    altura = Puntos_Recientes[i].coord.altura;
  }
  codigo = 138;
  const float crucero = Config.tiempo_real.CruiseSpeed.GetValor();
  if (ruta) {
    TThreadBlockElem r(*ruta, false, "MMap:CalculaN-4");
    const bool t1 = ruta->CalculaTiempos_Ruta(L, Distancia_Siguiente, Tiempo_Siguiente_Media, Tiempo_Destino_Media, -1);
    const bool t2 = crucero > 0 && ruta->CalculaTiempos_Ruta(L, Distancia_Siguiente, Tiempo_Siguiente_Crucero,
                                                             Tiempo_Destino_Crucero, crucero);
    ruta->CalculaPendientes_Ruta(L, Distancia_Siguiente, Distancia_Destino, Distancia_Tramo, altura, Pendiente_Destino,
                                 Pendiente_Siguiente, Pendiente_Adelante);
    // If either calculation fails, or no cruise speed is set, the plain times of distance over
    // speed below are used.
    if (t1 && t2) return exito;
  }
  // At a near-zero speed the time is unknown, not a huge number. At 15 m/s, 300 m take 20 s.
  if (std::fabs(media) < 0.0001f) {
    Tiempo_Siguiente_Media = Tiempo_Destino_Media = TDifTemps(-1);
  } else {
    Tiempo_Siguiente_Media = TDifTemps(Distancia_Siguiente / media);
    Tiempo_Destino_Media = TDifTemps(Distancia_Destino / media);
  }
  if (crucero > 0) {
    Tiempo_Siguiente_Crucero = TDifTemps(Distancia_Siguiente / crucero);
    Tiempo_Destino_Crucero = TDifTemps(Distancia_Destino / crucero);
  }
  return exito;
}
