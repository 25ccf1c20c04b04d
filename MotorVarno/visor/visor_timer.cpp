// The timer step of the desktop viewer, the repaint gate and the start and stop of the moving
// map.
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/balizas/codec_nmea.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/error_tiempo_real.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/alt_server.h"
#include "MotorVarno/vista/idc_gps.h"


namespace {
// Terrain filling of one frame may spend this much before the frame is cut short.
constexpr int64_t kPresupuestoAltitudes_us = 10000;
}  // namespace

double TVisor_Varnoxis::Ticks_Visor() const {
  return vista && vista->relojes.ticks ? vista->relojes.ticks() : GetTickCountAdvD();
}

double TVisor_Varnoxis::Utc_Visor() const {
  if (vista && vista->relojes.utc) return vista->relojes.utc();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool TVisor_Varnoxis::EvTimer(int) {
  const double ahora = Ticks_Visor();
  // The tick count wraps after 49.7 days: the difference is taken in 32 bits, so a wrap
  // still gives the few milliseconds that passed. A previous tick ahead of now (only a clock
  // put back gives one) would read as a huge span: the step starts measuring again instead.
  uint32_t dif = Ticks_Transcurridos(tick_timer, ahora);
  if (dif == 0) return true;
  tick_timer = ahora;
  if (dif > (uint32_t)INT_MAX) return true;
  // A slow OpenGL start is not animation time.
  dif = dif > ms_inicio_opengl ? dif - ms_inicio_opengl : 1;
  ms_inicio_opengl = 0;
  bool actividad = false;
  bool seguir = EvTimer((int)dif, actividad);
  if (seguir) Actu_Barras_Status();
  if (giro_continuo) {
    Efectua_Giro_Continuo();
    actividad = seguir = true;
  }
  // A full repaint that reaches the window.
  if (actividad || seguir) InvalidateAll();
  if (seguir) return true;
  // The terrain of the last frame was cut short: another frame must follow.
  return vista && vista->altServer && vista->altServer->Gastado_us() > kPresupuestoAltitudes_us;
}

bool TVisor_Varnoxis::EvTimer(int transcurrido, bool& actividad) {
  if (!vista) return false;
  bool seguir = false;
  Verifica_Posiciones_Nuevas();
  // A tilt or turn step always shows, also the one that ends it.
  if (vel_inclinacion != 0 || vel_giro != 0) actividad = true;
  if (EvTimer_Inclinacion_Giro(transcurrido)) seguir = true;
  if (EvTimer_Transicionador()) actividad = seguir = true;
  if (vista->EvTimer_IsOn()) {
    vista->EvTimer_Posiciona_Anim();
    actividad = seguir = true;
  }
  if (vista->PanningInercial) {
    vista->TimerPanningInercia(Ticks_Visor(), 15);
    actividad = seguir = true;
  }
  // A view the user moved away from the followed element counts down to its re-centring:
  // the steps go on, and the frame past the re-centre time brings the camera back.
  if (elemento_camara && vista->motivosPausa != 0 && !seguir && Config.tiempo_real.Time_To_Recenter.GetValor() > 0) {
    seguir = true;
    if (Utc_Visor() > vista->finPausa.Segs1970()) actividad = true;
  }
  // Between fixes the selected live mobile is carried ahead, unless the raster cache loads.
  if (datos && !datos->flota.EsActivoSim() && Config.tiempo_real.Animate_Extrapolating.Get() && datos->flota.EsActivo() &&
      !TVisorVarnoxisFormat_Cache::isBusy()) {
    if (TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado()) {
      m->Extrapolando = m->TimerPlay_Extrapola();
      if (m->Extrapolando) actividad = seguir = true;
    }
  }
  // Replayed tracks: their mobiles move with the playback clock.
  if (EvTimer_Play(transcurrido)) actividad = seguir = true;
  // The 3D simulator flies on the play clock over the view's terrain.
  if (datos && datos->simulador.Activo) {
    datos->simulador.Avanza(Hora_Actual_Play(), vista->altServer);
    actividad = seguir = true;
  }
  return seguir;
}

bool TVisor_Varnoxis::StartTimerPlay(bool b) {
  const bool r = fn_StartTimerPlay ? fn_StartTimerPlay(ctx_GUI, b) : false;
  tick_timer = Ticks_Visor();
  return r;
}

bool TVisor_Varnoxis::Puedo_Repintar_Ahora() {
  const double w = 2 * tiempo_pintado / 1000;
  const double espera = w < 2 ? w + 0.2 : w + 1;
  return Utc_Visor() > hora_fin_pintado.Segs1970() + espera;
}

bool TVisor_Varnoxis::IsOkToRepaint() {
  if (!datos || !datos->flota.EsActivo()) return true;
  // In 32 bits like the timer step, so that a wrap of the tick count does not hold repaints.
  const double t = (double)(uint32_t)((uint32_t)(int64_t)Ticks_Visor() - (uint32_t)(int64_t)tick_fin_pintado);
  return t > 1500 && t > 1.5 * tiempo_pintado;
}

bool TVisor_Varnoxis::Inicia_Moving_Map(TVolGPS* track, bool conectar, int puerto, bool sin_tiempo_real) {
  if (!datos) return false;
  TControlFlota& flota = datos->flota;
  if (flota.EsActivo(puerto)) {
    flota.Desactivate(puerto, vista);
    Invalidate();
    return true;
  }
  if (conectar && !sin_tiempo_real) {
    auto activa = Enlaces_Documento_Protocolos().activa_tiempo_real;
    if (!activa || !activa(puerto, false)) {
      flota.Desactivate(puerto, vista);
      return false;
    }
  }
  // Without a connection the mobiles are fed by simulation or playback.
  flota.Activate(conectar ? puerto : -1, datos->GetEvento(), track);
  return true;
}

bool TVisor_Varnoxis::Activa_Moving_Map(bool conectar) {
  if (!datos) return true;
  if (datos->flota.EsActivo()) {
    Inicia_Moving_Map(nullptr, conectar, 0, false);
  } else if (Inicia_Moving_Map(nullptr, conectar, 0, true)) {
    Config.tiempo_real.Animacion_Retardada = TDifTemps(0);
    StartTimerPlay(true);
    // The track to record into is asked once a run; a mobile that already has one keeps it.
    TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
    if (Config.tiempo_real.AskMovingMapTrackName.Get() && pregunta_track_movingmap && m && !m->track) {
      bool cancelado = false;
      m->track = Carga_Track_Movingmap(cancelado);
      if (!m->track) pregunta_track_movingmap = false;
    }
  }
  return true;
}

void TVisor_Varnoxis::Click_Command_MovingMap_Activar_GPS_2() {
  if (!datos) return;
  if (datos->flota.EsActivo(1)) {
    Inicia_Moving_Map(nullptr, false, 1, false);
    return;
  }
  if (Config.Puertos.Numero() < 2) {
    datos->MessageBoxGPS("You need to confugurate a second serial conection", Texto_Idioma("DirizAVE", 1).c_str(),
                         16, 0, nullptr);
    return;
  }
  Inicia_Moving_Map(nullptr, true, 1, false);
  StartTimerPlay(true);
}

void TVisor_Varnoxis::Cierra_Moving_Map(int puerto) {
  if (datos) datos->flota.Desactivate(puerto, vista);
  Invalidate();
}

namespace {
// The stage the real-time handler reached, for its failure line.
enum : int { kMsgTR_Inicio = 0, kMsgTR_Errores = 1, kMsgTR_Grave = 2, kMsgTR_Datos = 3 };
}  // namespace

int TVisor_Varnoxis::MsgTiempoReal(unsigned codigo, uintptr_t carga) {
  if (en_msg_tiempo_real) RegistraComun("Reentra en TVisor_Varnoxis_Comun::MsgTiempoReal");
  const bool ya_dentro = en_msg_tiempo_real;
  en_msg_tiempo_real = true;
  // The serious error's record is ours from here, whatever happens below.
  std::unique_ptr<TErrorTiempoReal> error(codigo == 1 ? reinterpret_cast<TErrorTiempoReal*>(carga) : nullptr);
  int etapa = kMsgTR_Inicio;
  try {
    Verifica_Errores_MLP();
    etapa = kMsgTR_Errores;
    if ((codigo & 0xFF) == 1) {
      etapa = kMsgTR_Grave;
      DString texto;
      const int puerto = error ? error->puerto : 0;
      // A reader the user already switched off reports its stop as an error too: that one is
      // no news, and its port is gone.
      if ((puerto == 0 || puerto == 1) && datos && !datos->flota.EsActivo(puerto)) {
        RegistraComun("Real-time reader of a port already closed ended; nothing shown");
        en_msg_tiempo_real = ya_dentro;
        return 0;
      }
      if (puerto != 0) texto << "GPS #" << puerto + 1 << " ";
      if (error && puerto < 10) texto << error->texto.c_str();
      if (datos && puerto >= 0) {
        // Nothing may keep pointing at the mobiles the port takes with it.
        for (int i = datos->flota.Numero() - 1; i >= 0; i--)
          if (datos->flota[i].puerto == puerto) Cancela_Referencias_A(datos->flota[i]);
        datos->flota.Desactivate(puerto, vista);
      }
      error.reset();
      Actu_Checks_Global();
      Invalidate(&InvTodo);
      ThreadPitidos.AvisoVoz(5);
      if (texto.strlen() && datos)
        datos->MessageBoxGPS(texto.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16, 0, nullptr);
    } else if ((codigo & 0xFF) == 4) {
      etapa = kMsgTR_Datos;
      if (TDatosMovilMovingMap* m = datos ? datos->flota.MovilSeleccionado() : nullptr)
        Calculos_Nuevo_Punto_MovingMap(*m);
      // A paint is not asked again before 1.5 paint times have passed since the last one.
      if (IsVarnoVisible() && Ticks_Visor() - tick_fin_pintado > 1.5 * tiempo_pintado) Invalidate(nullptr);
      ActuVideoMovingMap();
    }
  } catch (...) {
    DString t("catch(...) en  TVisor_VarnoxisPocket::MsgTiempoReal");
    t << " " << (int)codigo << " " << (int64_t)carga << " " << etapa;
    RegistraComun(t.c_str());
  }
  en_msg_tiempo_real = ya_dentro;
  return 0;
}

bool TVisor_Varnoxis::Nuevo_Punto_Moving_Map(TDatosMovilMovingMap* movil, bool forzar, const TDatosGPSActual& fix,
                                             bool calcular) {
  if (datos) datos->animador.hora_ultimo_punto.Set_Ahora();
  if (!movil) return false;
  int etapa = 2;
  try {
    etapa = 4;
    const bool anyadido = movil->Anyade(forzar, fix);
    if (calcular) Calculos_Nuevo_Punto_MovingMap(*movil);
    return calcular && anyadido;
  } catch (...) {
    DString t("catch(...) en TVisor_Varnoxis_Comun::Nuevo_Punto_Moving_Map");
    t << " " << etapa;
    RegistraComun(t.c_str());
    return false;
  }
}

void TVisor_Varnoxis::Calculos_Nuevo_Punto_MovingMap(TDatosMovilMovingMap& movil) {
  if (!datos || datos->flota.MovilSeleccionado() != &movil) return;
  TDatosGPSActual fix;
  if (!movil.Ultimo(fix) || !fix.tiene_posicion || !fix.posicion.Rellenado()) return;
  // A view the user moved away from the mobile keeps its map.
  const bool cambia_mapa = !(vista && vista->motivosPausa != 0);
  // The mobile's flag is cleared by every fix it takes: the heavy work runs once per fix.
  const bool primera = !movil.Calculos_Hechos.exchange(true);
  if (primera && cambia_mapa) Moving_Map_Cambio_de_Plano(fix.posicion, movil);
  // The terrain cut ahead is kept by the fix intake itself, on the reader's thread under the
  // mobile's lock; it is not redone here. The proximity check goes through the timer's own
  // per-fix gate, so that a waypoint is not announced twice.
  if (primera) Verifica_Posiciones_Nuevas();
}

void TVisor_Varnoxis::LeeNuevoPunto_NMEA(const char* sentencia) {
  if (!datos || !sentencia || !*sentencia) return;
  const TCodecNMEA* codec = Codec_NMEA();
  if (!codec) return;
  if (!lector_nmea) lector_nmea = std::shared_ptr<TLectorNMEA>(codec->Nuevo_Lector_Tiempo_Real());
  if (!lector_nmea) return;
  TFixNMEA leido;
  DString error;
  if (lector_nmea->Trata_Linea(DString(sentencia), leido, error) != 1) return;
  TDatosGPSActual fix;
  fix.estado = 1;
  fix.codigo_protocolo = "NMEA";
  fix.identidad = "";
  fix.posicion = leido.posicion;
  fix.tiene_posicion = leido.tiene_posicion && leido.posicion.Rellenado();
  fix.tiempo.SetSegs1970(leido.tiempo);
  fix.tiempo_valido = leido.tiempo_valido;
  fix.satelites = leido.satelites;
  fix.velocidad = leido.velocidad;
  fix.rumbo = leido.rumbo;
  fix.texto_sentencia = sentencia;
  sentencia_nmea = sentencia;
  if (!leido.posicion.Rellenado()) return;
  bool creado = false;
  const int i = datos->flota.NumMovil_APRS(0, fix.identidad.c_str(), datos->GetEvento(), creado, true, fix.tiempo);
  TDatosMovilMovingMap* m = i >= 0 ? &datos->flota[i] : nullptr;
  if (!m) return;
  if (!fix.tiene_posicion) {
    m->Registra(fix);
    Invalidate();
    return;
  }
  Nuevo_Punto_Moving_Map(m, true, fix, true);
}
