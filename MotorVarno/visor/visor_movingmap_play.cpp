// Track playback: the oldest track or the chosen one is replayed by a mobile of the fleet under
// the document's clock; play, pause, rewind, fast-forward and stop, and the replay step of the
// timer that moves the mobile and repaints.
#include <algorithm>
#include <cstdint>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {
// The port protocol of the track player: it feeds the moving map itself.
constexpr int kProtocoloReproductor = -104;

// The loaded track that departs first, with times of its own; null when none.
TVolGPS* Track_Mas_Antiguo(TDatos_Varnoxis& d) {
  TVolGPS* r = nullptr;
  for (int i = 0; i < d.vuelos.vuelos.Numero(); i++) {
    if (!d.vuelos.vuelos.Existe(i)) continue;
    TVolGPS& t = d.vuelos.vuelos[i];
    if (t.NumeroPuntos() < 2 || t.Track_sin_Fecha()) continue;
    if (!r || t.Hora__Salida() < r->Hora__Salida()) r = &t;
  }
  return r;
}
}  // namespace

bool TVisor_Varnoxis_Comun::Play() {
  if (!datos) return false;
  TAnimador09& a = datos->animador;
  const bool sonando = datos->flota.EsActivoSim() && datos->GetAnimationTrack();
  if (!sonando || !(a.pausado || a.rebobinando || a.avance_rapido)) {
    if (!a.pausado || !datos->GetAnimationTrack()) {
      TVolGPS* t = Track_Mas_Antiguo(*datos);
      if (!t) return false;
      a.animado = t;
      a.reloj = t->Hora__Salida();
    }
    if (a.reloj.Es_NULL()) return false;
  }
  StartPlay();
  return true;
}

void TVisor_Varnoxis_Comun::StartPlay() {
  if (!datos) return;
  TAnimador09& a = datos->animador;
  a.pausado = a.rebobinando = a.avance_rapido = false;
  const bool reproductor = Config.Puertos.Numero() > 0 && Config.Puertos.Existe(0) &&
                           Config.Puertos[0].protocolo == kProtocoloReproductor;
  if (reproductor && !datos->flota.EsActivo()) datos->Inicia_Moving_Map(nullptr, false, vista, true, 0);
  // The mobile that replays the track; the camera follows it.
  TDatosMovilMovingMap* m = datos->Ini_Simulador(false);
  EvTimer_Play(0);
  if (m) Set_Elemento_Camara_Exclava(m, true, -1);
  StartTimerPlay(true);
  Invalidate(&InvTodo);
  Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Stop() {
  if (!datos) return;
  TAnimador09& a = datos->animador;
  if (elemento_camara && datos->flota.Busca_Elemento_GPS(*elemento_camara)) elemento_camara = nullptr;
  datos->flota.Fin_Simulador();
  a.pausado = a.rebobinando = a.avance_rapido = false;
  a.animado = nullptr;
  datos->flota.Ini_Navegacion(nullptr, 0, false);
  if (elemento_camara && !Verifica_Objeto(elemento_camara)) elemento_camara = nullptr;
  Invalidate(&InvTodo);
  Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_FF() {
  if (!datos || !(HayTimerPlayOn() && datos->flota.EsActivoSim()) && !Play()) return;
  TAnimador09& a = datos->animador;
  a.rebobinando = a.pausado = false;
  a.avance_rapido = !a.avance_rapido;
  Actu_VideoPlay_Speed();
  StartTimerPlay(true);
}

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Rew() {
  if (!datos || !(HayTimerPlayOn() && datos->flota.EsActivoSim()) && !Play()) return;
  TAnimador09& a = datos->animador;
  a.avance_rapido = a.pausado = false;
  a.rebobinando = !a.rebobinando;
  Actu_VideoPlay_Speed();
  StartTimerPlay(true);
}

bool TVisor_Varnoxis_Comun::Reproduce_Track(TElementoGPS* e, int punto) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || t->NumeroPuntos() < 2) return false;
  if (t->Track_sin_Fecha()) {
    datos->MessageBoxGPS(Texto_Idioma("MovingMap", 233, "This track has no times: it cannot be played.").c_str(),
                         Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0x1010, 0, nullptr);
    return false;
  }
  datos->animador.animado = t;
  datos->animador.reloj = punto >= 0 && punto < t->NumeroPuntos() ? t->Temps_Punt_UTC(punto) : t->Hora__Salida();
  StartPlay();
  return true;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Play(TElementoGPS* e) {
  if (!Reproduce_Track(e, -1)) return;
  if (fn_ClosePagesUI) fn_ClosePagesUI(ctx_ClosePagesUI, -1);
  TVolGPS* t = datos->Busca_Vuelo(e);
  if (!t || t->NumeroPuntos() < 3) return;
  EvTimer_Play(0);
  Click_Command_Popup_Rutas_Activar(t);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_PlayAqui() {
  // From the point clicked on the selected track.
  TElementoGPS* e = datos ? datos->GetElemSelect() : nullptr;
  if (!Reproduce_Track(e, (int)std::max<int64_t>(0, indice_seleccionado))) return;
  TVolGPS* t = datos->Busca_Vuelo(e);
  if (t && t->NumeroPuntos() >= 3 && Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 0) Click_Command_Popup_Rutas_Activar(t);
}

bool TVisor_Varnoxis_Comun::EvTimer_Play(int ms) {
  if (!datos || !datos->flota.EsActivoSim()) return false;
  bool seguir = false;
  TControlFlota& flota = datos->flota;
  for (int i = flota.Numero() - 1; i >= 0; i--) {
    TElementoGPS* e = flota.ElemN(i);
    auto* m = dynamic_cast<TDatosMovilMovingMapPlayTrack*>(e);
    if (!m) continue;
    bool redibujar = false, cambiado = false;
    TDatosGPSActual fix;
    if (datos->Ev_Timer_Animador(*m, ms, redibujar, fix, cambiado)) seguir = true;
    // The new point moves the mobile on the map (its recent points) and the camera with it.
    if (cambiado) Nuevo_Punto_Moving_Map(m, true, fix, true);
    if (redibujar) Invalidate(&InvTodo);
    // The mobile may have gone with its track, and the camera must not follow it there.
    if (!datos->flota.EsActivoSim()) {
      Verifica_Camara_Exclava();
      break;
    }
  }
  return seguir;
}
