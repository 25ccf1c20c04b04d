// The document as the meeting point of the moving map with the loaded data: live input of a
// port, the playback clock of replayed tracks, the track live recording writes into, and the
// sending of loaded data to a GPS through the protocol layer's hooks.
#include <cmath>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/movingmap/quarn_logger.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
// The port protocol whose receivers take no redraw from the animation.
constexpr int kProtocoloSinRedibujo = -104;

DString Titulo() { return Texto_Idioma("DirizAVE", 1); }
}  // namespace

// Fills the table of hooks through which the moving-map code reaches a document it passes in as a
// pointer. A null document yields null, false or the default height, and lista_track then does
// nothing.
void Enlaza_Movil_Documento() {
  TEnlacesMovilDocumento& e = Enlaces_Movil_Documento();
  e.crea_track = [](TDatos_Varnoxis* d, const TStringNomFitx& f) { return d ? d->Crea_Track_MovingMap(f) : nullptr; };
  e.coords_a_geocode = [](TDatos_Varnoxis* d, const TPuntoCoord& p, float radio, TGeoCode& g, float rumbo) {
    return d && d->Coords_a_Geocode(p, radio, g, 0, 0, 0, rumbo);
  };
  // Unlike crea_track, makes a track the document does not list yet; lista_track can put it in the
  // list later.
  e.nuevo_track = [](TDatos_Varnoxis* d, const TStringNomFitx& f) { return d ? d->Nuevo_Track_MovingMap(f) : nullptr; };
  e.lista_track = [](TDatos_Varnoxis* d, TVolGPS* t) {
    if (d && t) d->vuelos.Anyade_Trk(*t);
  };
  e.altura_suelo = [](TDatos_Varnoxis* d, const TPuntoCoord& p, float defecto) {
    return d ? d->Altura_Suelo(p, false, defecto) : defecto;
  };
  e.relieves = [](TDatos_Varnoxis* d) { return d ? &d->relieves : nullptr; };
  e.animador = [](TDatos_Varnoxis* d) { return d ? &d->animador : nullptr; };
  e.profundidad = [](TDatos_Varnoxis* d, const TPuntoCoord& p, float& profundidad, float& segunda) {
    return d && d->charts.Lee_Profundidad_En_Coord(p, profundidad, segunda);
  };
  TQuarnLogger::Enlaza_Campos([](TDatos_Varnoxis* d, int campo, double& valor) {
    TValCampo v;
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    if (!d || !d->Retorna_Val_Campo_Global2(campo, v, p)) return false;
    valor = v.numero;
    return true;
  });
}

// Works as a switch: a port that is already active gets deactivated.
void TDatos_Varnoxis::Inicia_Moving_Map(TVolGPS* track, bool usar_puerto, IDCcoord* dc, bool sin_tiempo_real,
                                        int puerto) {
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  const int efectivo = usar_puerto ? puerto : -1;
  bool parar = flota.EsActivo(efectivo);
  // Real-time input has to start before the fleet is activated. With port 3 idle and the hook
  // unset or returning false, parar becomes true and Desactivate runs for port 3 instead of
  // Activate.
  if (!parar && usar_puerto && !sin_tiempo_real)
    parar = !(p.activa_tiempo_real && p.activa_tiempo_real(puerto, false));
  if (parar)
    flota.Desactivate(efectivo, dc);
  else
    flota.Activate(efectivo, GetEvento(), track);
}

// One tick of the replay for one mobile. Returns false when paused, when the element is gone or
// when the animated route has run past its end; an animated track starts over and returns true.
// redibujar is raised here but never cleared, while cambiado is reset on entry.
bool TDatos_Varnoxis::Ev_Timer_Animador(TDatosMovilMovingMap& movil, double ms, bool& redibujar, TDatosGPSActual& fix,
                                        bool& cambiado) {
  cambiado = false;
  if (animador.pausado) return false;
  animador.Avanza(ms);
  TElementoGPS* e = movil.GetAnimationTrack();
  // An element closed since the replay started is no longer there to read.
  if (e && !Busca_TrackRuta(e)) e = nullptr;
  if (!e) {
    animador.pausado = false;
    // After this call movil must not be touched, hence the immediate return.
    flota.Fin_Simulador();  // the mobile goes with it
    return false;
  }
  // Live input may append points to the track from the real-time thread meanwhile.
  TThreadBlockElem bloqueo(*e, false, "Ev_Timer_Animador");
  TTrackRutaBase* t = dynamic_cast<TTrackRutaBase*>(e);
  const double velocidad = animador.Get_Velocidad_Anim();
  TDatosPuntoTrack d;
  d.quiere = 0xFFFFFFFFu;
  if (t && t->Datos_Por_Tiempo(animador.TempsVol(*t), d)) {
    fix.posicion = d.posicion;
    fix.tiempo = animador.reloj;
    fix.tiempo_valido = true;
    fix.tiene_posicion = true;
    fix.velocidad = d.velocidad;
    fix.rumbo = d.rumbo;
    fix.satelites = d.satelites;
    fix.estado = 1;
    fix.identidad = movil.nombre.c_str();
    movil.Registra(fix);
    // Port 0 alone is looked at. The fix has been registered by now, so the mobile still moves on;
    // what is withheld is the redraw request.
    const bool sin_redibujo = Config.Puertos.Numero() > 0 && Config.Puertos.Existe(0) &&
                              Config.Puertos[0].protocolo == kProtocoloSinRedibujo;
    if (!sin_redibujo) redibujar = cambiado = true;
  }
  if (dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&movil) && &movil != flota.MovilVirtualPartner() &&
      &movil != flota.MovilSeleccionado()) {
    // ultima_velocidad is updated when this test passes and not otherwise, so slow drift adds up:
    // from 1.0 to 1.05 nothing happens, but a further step to 1.11 counts as a change.
    const bool otro = d.adjuntos != movil.ultimo_adjunto || std::abs(velocidad - movil.ultima_velocidad) >= 0.1;
    if (otro) {
      if (func_play_adjunto && d.adjuntos) {
        TDifTemps desde(d.tiempo_en_tramo);
        func_play_adjunto(contexto_play_adjunto, d.adjuntos, &desde, (float)velocidad);
      }
      // Remembered even when no callback ran. A stretch without attachment stores null, so coming
      // back to the same attachment triggers it again.
      movil.ultimo_adjunto = d.adjuntos;
      movil.ultima_velocidad = (float)velocidad;
    }
  }
  // The map set runs no background route detailing of its own that could hold the end back.
  if (t && e == animador.animado && animador.reloj > t->Hora__Llegada()) {
    // A route returns false with the clock left where it is, after asking for one last redraw; a
    // track goes back to its departure time and loops.
    if (t->EsRuta()) {
      redibujar = true;
      return false;
    }
    animador.reloj = t->Hora__Salida();
    // A new lap needs its navigation set up from the start; with fewer than three waypoints the
    // fleet's navigation is left alone.
    if (t->balizas.Numero() >= 3) {
      flota.Ini_Navegacion(nullptr, 0, false);
      flota.Ini_Navegacion(t, 0, false);
    }
  }
  return true;
}

TTrackRutaBase* TDatos_Varnoxis::GetAnimationTrack() {
  if (!animador.animado) return nullptr;
  // The element may have been closed since, so the pointer is looked up among the loaded ones and
  // cleared when it is not found.
  TTrackRutaBase* t = Busca_TrackRuta(animador.animado);
  if (!t) animador.animado = nullptr;
  return t;
}

TDatosMovilMovingMap* TDatos_Varnoxis::Ini_Simulador(bool todos) {
  TTrackRutaBase* animado = GetAnimationTrack();
  if (!todos) return flota.Ini_Simulador_1(animado);
  TDatosMovilMovingMap* elegido = nullptr;
  for (int i = 0; i < vuelos.vuelos.Numero(); i++) {
    if (!vuelos.vuelos.Existe(i)) continue;
    TVolGPS* v = &vuelos.vuelos[i];
    const bool es_animado = static_cast<TTrackRutaBase*>(v) == animado;
    TDatosMovilMovingMap* m = flota.Ini_Simulador_n(v, es_animado);
    if (es_animado) elegido = m;
  }
  if (elegido) flota.Cambia_Seleccionado(elegido);
  return elegido;
}

// Looks the file up first, so asking twice for the same name gives the same track and not a second
// one tied to that file.
TVolGPS* TDatos_Varnoxis::Crea_Track_MovingMap(const TStringNomFitx& fichero) {
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i) && vuelos.vuelos[i].nombre == fichero) return &vuelos.vuelos[i];
  TVolGPS* v = Nuevo_Track_MovingMap(fichero);
  vuelos.Anyade_Trk(*v);
  return v;
}

// Gives a track for recording that this method does not add to vuelos; listing it is up to the
// caller. The logbook is tried first; failing that, a new track is set up and filled with the
// points fichero already holds.
TVolGPS* TDatos_Varnoxis::Nuevo_Track_MovingMap(const TStringNomFitx& fichero) {
  TVolGPS* v = new TVolGPS(&vuelos);
  v->nombre = fichero;
  v->ancho_metros = Config.tiempo_real.Espesor_m_Track_MovingMap.Get();
  v->ancho_linea = Config.tiempo_real.Espesor__Track_Movingmap.Get();
  TVolGPS* del_libro = v;
  DString error;
  // Abre_Vuelo can swap the pointer for another track. The one made above is then deleted, or it
  // would leak.
  if (Libro_de_Vuelos.Abre_Vuelo(fichero, del_libro, error, nullptr) && del_libro) {
    if (del_libro != v) {
      delete v;
      v = del_libro;
    }
    return v;
  }
  DString version;
  GetSWVersion(version);
  version.Sustituye("_Version__", "");
  v->Set_Datos_GPS("Varnoxis WX", version.c_str(), "", "", "");
  if (Config.tracks.DefaultTrackFormat.Get() == 2) v->Firma_Vuelo_Varnoxis();
  if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) {
    DString e;
    // The point count is tested before the last point is read, as a file without points would give
    // index -1.
    if (v->Lee(fichero, e, nullptr) && v->NumeroPuntos() > 0) {
      // Recording appends after what the file already holds.
      v->ultimo_guardado = TTempsUTC((*v)[v->NumeroPuntos() - 1].tiempo);
    }
    v->nombre = fichero;
  }
  return v;
}

// One track goes out unasked. With several, answer 2 stops quietly, 7 stops after a second
// message, and other answers send them all.
void TDatos_Varnoxis::Enviar_Tracks() {
  if (vuelos.Numero() == 0) return;
  if (vuelos.Numero() > 1) {
    int r = MessageBoxGPS(Texto_Idioma("Comunicaciones", 45).c_str(), Titulo().c_str(), 35, 0, nullptr);
    if (r == 2) return;
    if (r == 7) {
      MessageBoxGPS(Texto_Idioma("Comunicaciones", 46).c_str(), Titulo().c_str(), 64, 0, nullptr);
      return;
    }
  }
  VectorP<TVolGPS> todos{10, 10, false};
  ObtenTodosElems_Trk(todos);
  if (Enlaces_Documento_Protocolos().envia_vuelos) Enlaces_Documento_Protocolos().envia_vuelos(todos);
}

void TDatos_Varnoxis::Enviar_Rutas() {
  if (rutas.Numero() == 0) return;
  if (rutas.Numero() > 1) {
    int r = MessageBoxGPS(Texto_Idioma("Comunicaciones", 14).c_str(), Titulo().c_str(), 35, 0, nullptr);
    if (r == 2) return;
    if (r == 7) {
      MessageBoxGPS(Texto_Idioma("Comunicaciones", 15).c_str(), Titulo().c_str(), 64, 0, nullptr);
      return;
    }
  }
  // Routes leave one at a time, whereas Enviar_Tracks hands over its tracks in one call.
  for (int i = 0; i < rutas.rutas.Numero(); i++)
    if (rutas.rutas.Existe(i)) Envia_Ruta_GPS(rutas.rutas[i]);
}

void TDatos_Varnoxis::Enviar_Balizas() {
  TBalizas* activo = balizas.Activo();
  if (activo && activo->Numero() > 0) {
    if (Enlaces_Documento_Protocolos().enviar_balizas) Enlaces_Documento_Protocolos().enviar_balizas(*activo, 0);
    return;
  }
  MessageBoxGPS(Texto_Idioma("Balizas", 1).c_str(), Titulo().c_str(), 16, 0, nullptr);
}

TElementoGPS* TDatos_Varnoxis::Version_GPS() {
  // The receiver is identified as the devices tree's serial node, which it then shows.
  return storage ? storage->Click_Command_Comm_Connect_Serial_GPS(true) : nullptr;
}

void TDatos_Varnoxis::Quita_Replays_Huerfanos() {
  for (int i = flota.Numero() - 1; i >= 0; i--) {
    auto* m = dynamic_cast<TDatosMovilMovingMapPlayTrack*>(flota.ElemN(i));
    if (!m || Busca_TrackRuta(m->animado)) continue;
    // One orphan is enough to end the simulator, which can remove mobiles from flota; the loop
    // must then stop, since its index and m may no longer hold.
    flota.Fin_Simulador();
    animador.pausado = animador.rebobinando = animador.avance_rapido = false;
    animador.animado = nullptr;
    break;
  }
}
