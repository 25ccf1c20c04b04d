// The viewer's side of the camera: following an element before every paint, starting glides
// and handing the camera over when they end, and the view-rotation command.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/geometria/numericos.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// The camera follows whatever elemento_camara points to: an element, the transicionador while a
// glide runs, or nothing when null. CalculaVista makes one follow step and then computes the
// matrices, so position, bearing and zoom are settled before a frame is laid out.
// EvTimer_Transicionador steps the glide and at its end hands the camera to the glide's target.
// Movements by hand are held through motivosPausa and finPausa, which the follow step respects.
constexpr float kPi = 3.14159265358979f;

}  // namespace

void TVisor_Varnoxis_Comun::Set_Elemento_Camara_Exclava(TElementoGPS* e, bool animar, int duracion_ms) {
  // A slow paint would show a glide as a few jumps: the camera jumps at once instead.
  if (animar && e && vista && tiempo_pintado < 500 && transicionador.Init(*vista, e, duracion_ms)) {
    // Remembers whether the target was known to the document at the start, so that
    // EvTimer_Transicionador drops it on disappearing only if it ever was.
    transicionador.destino_del_documento = Verifica_Objeto(e);
    StartTimerPlay(true);
    elemento_camara = &transicionador;
    return;
  }
  // Also reached when the glide cannot start. A null element releases the camera.
  elemento_camara = e;
}

bool TVisor_Varnoxis_Comun::StartTransicionadorCoord(const TPuntoCoord& punto, float zoom, float rumbo) {
  if (Visor2DVacio()) return false;
  TPuntoCoord p = punto;
  // Without a document the height stays at -9999, the same value given to Altura_Suelo as its
  // default.
  p.altura = datos ? datos->Altura_Suelo(p, true, -9999) : -9999;
  transicionador.tipo_vista = 2;
  if (!transicionador.Init2(*vista, nullptr, p, -1, zoom, rumbo)) return false;
  if (!StartTimerPlay(true)) {
    // Without a timer nothing would ever step it.
    transicionador.en_curso = false;
    return false;
  }
  elemento_camara = &transicionador;
  // A pause left over from a movement by hand would hold the position and keep the follow step
  // from carrying the glide.
  vista->motivosPausa = 0;
  return true;
}

void TVisor_Varnoxis_Comun::Verifica_Camara_Exclava() {
  if (!elemento_camara || elemento_camara == &transicionador) return;
  // The pointer is checked before it is used, because a removed element can no longer be asked for
  // its type.
  if (!Verifica_Objeto(elemento_camara)) {
    elemento_camara = nullptr;
    return;
  }
  if (elemento_camara->Tipo() == TIPO_OBJ_MOVIL) {
    TDatosMovilMovingMap* m = dynamic_cast<TDatosMovilMovingMap*>(elemento_camara);
    TDatosGPSActual fix;
    // A mobile is let go only when it has no last fix and its port is not active either; one of
    // the two is enough to keep it.
    if (m && !m->Ultimo(fix) && !(datos && datos->flota.EsActivo(m->puerto))) elemento_camara = nullptr;
  }
}

void TVisor_Varnoxis_Comun::Recentra_Camara_MovingMap() {
  if (vista) vista->motivosPausa = 0;
  SetCamaraEx_a_MovingMap();
}

void TVisor_Varnoxis_Comun::SetCamaraEx_a_MovingMap() {
  // A running glide is not interrupted; it hands the camera over itself when it ends.
  if (!datos || elemento_camara == &transicionador) return;
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (m) Set_Elemento_Camara_Exclava(m, false, -1);
}

bool TVisor_Varnoxis_Comun::Recenter_CamaraExaclava() {
  bool reposicionado = false;
  try {
    // The second round serves the case where the end of a pause changes the followed element:
    // everything is then read again from the new one.
    for (int vuelta = 0; vuelta < 2; vuelta++) {
      Verifica_Camara_Exclava();
      if (!elemento_camara || !vista) return false;
      TElementoGPS* seguido = elemento_camara;
      TPuntoCoord pos;
      // These starting values mean "not given": a bearing of -10 skips the turn.
      float rumbo = -10, velocidad = -1, zoom = -1;
      bool mantener_rumbo = true;
      int tipo = 1;
      if (!seguido->GetCoordsView(vista->modo3D != 0 ? 3 : 1, pos, rumbo, mantener_rumbo, velocidad, tipo, 0, zoom))
        return false;
      const int flags_posicion = zoom > 0.0001f ? 1 : 3;

      // What the user moved by hand stays put until the pause is over.
      bool fija_pos, fija_zoom, fija_rumbo;
      const int bits = vista->motivosPausa;
      // Bit 1 holds the position, 2 the zoom and 4 the bearing. With 5, position and bearing stay
      // put while the zoom still follows, until finPausa.
      if (bits == 0) {
        fija_pos = fija_zoom = fija_rumbo = camara_bloqueada;
      } else if (vista->relojes.utc() < vista->finPausa.Segs1970()) {
        fija_pos = bits & 1;
        fija_zoom = bits & 2;
        fija_rumbo = bits & 4;
      } else if (bits & 1) {
        // This clears the pause and may switch to the selected mobile. If the element is the same,
        // the position is still held for this step and can move from the next one.
        Recentra_Camara_MovingMap();
        if (elemento_camara != seguido) continue;
        fija_pos = true;
        fija_zoom = fija_rumbo = camara_bloqueada;
      } else {
        vista->motivosPausa = 0;
        fija_pos = false;
        fija_zoom = fija_rumbo = camara_bloqueada;
      }
      if (std::fabs(vel_giro) > 0.0001f || giro_continuo) fija_zoom = fija_rumbo = true;

      const int modo = Config.tiempo_real.CenterMode_MovingMap.Get();
      const int track_up = Config.tiempo_real.TrackUp_MovingMap.GetValor();
      const int ahora = (int)(int64_t)vista->relojes.ticks();

      bool girando = false;
      if (!fija_pos && rumbo > -10) {
        Normaliza_Angulo_Radianes(rumbo);
        // Zero is north up; the bearing is used only with track up in modes 2 and 3. The view
        // turns opposite to it, so a bearing of 1.57 asks for a view at -1.57.
        const float querido = track_up != 0 && (modo == 2 || modo == 3) ? rumbo : 0;
        const bool rumbo_propio = Config.tiempo_real.ModeBearing.GetValor() == 1 && mantener_rumbo;
        if (!fija_rumbo && !rumbo_propio) {
          const float objetivo = -querido;
          const float dif = Diferencia_Rumbos(vista->rumbo, objetivo);
          if (std::fabs(dif) > 0.02f) {
            // The turn is limited by the time elapsed: a speed of 2 after 50 ms allows 0.1. A
            // difference of 0.5 then advances 0.1, and girando keeps the timer running for the
            // rest.
            const float maximo = Config.tiempo_real.MapRotatingSpeed.Get() * (ahora - vista->tickSeguimiento) / 1000.0f;
            if (maximo >= std::fabs(dif)) {
              vista->SetRumboVista(objetivo);
            } else {
              vista->SetRumboVista(vista->rumbo - (dif > 0 ? 1 : -1) * maximo);
              girando = true;
            }
          }
        }
      }
      // Noted on steps without a turn too, or the next turn would count all the idle time and
      // jump.
      vista->tickSeguimiento = ahora;
      if (modo == 0) fija_pos = true;

      bool zoom_cambiado = false;
      if (!fija_zoom) {
        bool vuelo = false;
        float z = vista->GetPixelsMetro_AutoZoom(velocidad, vuelo, -1);
        if (z > 0) {
          zoom = z;
          zoom_cambiado = true;
        }
      }
      if (fija_pos) {
        // The turn goes on at the next steps.
        if (girando) StartTimerPlay(true);
        return false;
      }

      const TRectIG r = vista->GetClientRect();
      TPointIG p = pos_pixel_movil;
      // A coordinate of zero or less means no place was set, so the centre is used. For the other
      // point the default lies low in the window, leaving more room ahead: with 800 rows, 600 down
      // in 2D and 666 in 3D.
      if (p.x <= 0) p = TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      TPointIG q = pos_pixel_movil_rumbo;
      if (q.x <= 0) {
        const int alto = r.bottom - r.top;
        q = TPointIG(r.left + (r.right - r.left) / 2, r.top + (vista->modo3D == 0 ? alto * 3 / 4 : alto * 5 / 6));
      }

      bool reposicionar = true;
      if (modo == 2) {
        if (track_up != 0 && tipo != 2) p = q;
      } else if (!zoom_cambiado && vista->modo3D == 0) {
        // In a 1000 by 800 window the 0.15 margin leaves the element free between x 150 and 850
        // and y 120 and 680; the view moves only once it leaves that box. Mode 3 recentres
        // regardless, as do a new zoom and the 3D views, which skip this test.
        const float margen = modo == 3 ? 0.4999f : 0.15f;
        const int mx = (int)((r.right - r.left) * margen), my = (int)((r.bottom - r.top) * margen);
        TPointIG s;
        const bool dentro = vista->cvar(pos, s) && s.x >= r.left + mx && s.x <= r.right - mx &&
                            s.y >= r.top + my && s.y <= r.bottom - my;
        if (dentro && modo != 3) reposicionar = false;
      }
      if (!reposicionar) {
        if (girando) StartTimerPlay(true);
        return false;
      }

      seguido->SetViewedPos(pos);
      TTipoInvalidate inv(false, false, true);
      vista->Posiciona_Anim(pos, p, zoom, &inv, flags_posicion);
      reposicionado = true;
      if (vista->EvTimer_IsOn() || girando) StartTimerPlay(true);
      return true;
    }
  } catch (...) {
    RegistraComun("The 3D camera could not be centred: an exception");
  }
  // Reached after an exception or two rounds without a result. The flag is set right after the
  // move, so a later exception still reports it.
  return reposicionado;
}

void TVisor_Varnoxis_Comun::CalculaVista() {
  if (!vista) return;
  // Must come before the matrices, which would otherwise belong to the previous camera position.
  Recenter_CamaraExaclava();
  vista->Calcula_Matrices();
  const float cerca = vista->planoCercano, lejos = vista->planoLejano;
  // The terrain under the view sets the depth range; a change needs the matrices again, and
  // then the zone and its screen rows again so the sky meets the ground the frame draws.
  CalculaZonaVistas3D();
  // Changes within 0.1 of the near plane and 1 of the far one are ignored, and the correction is
  // made once, not repeated until it settles.
  if (vista->modo3D == 2 &&
      (std::fabs(vista->planoCercano - cerca) > 0.1f || std::fabs(vista->planoLejano - lejos) > 1)) {
    vista->Calcula_Matrices();
    CalculaZonaVistas3D();
  }
}

bool TVisor_Varnoxis_Comun::EvTimer_Transicionador() {
  if (!vista || !transicionador.en_curso) return false;
  // The camera was taken away (another element followed, everything cleared): the glide
  // stops, and its target may be gone already.
  if (elemento_camara != &transicionador) {
    transicionador.en_curso = false;
    transicionador.elemento_destino = nullptr;
    return false;
  }
  // A target of the document gone meanwhile (the replay's mobile when its track closed) is
  // met where it was last seen.
  if (transicionador.elemento_destino && transicionador.destino_del_documento &&
      !Verifica_Objeto(transicionador.elemento_destino))
    transicionador.elemento_destino = nullptr;
  if (transicionador.EvTimer(*vista) == 2) {
    // One last follow step lands the view on the end position with the final zoom.
    transicionador.en_curso = true;
    if (elemento_camara == &transicionador) Recenter_CamaraExaclava();
    transicionador.en_curso = false;
    TElementoGPS* destino = transicionador.elemento_destino;
    // Checked again, and here for targets that never were in the document too: the camera is then
    // left free instead of following them.
    if (destino && !Verifica_Objeto(destino)) destino = nullptr;
    // Without animation, so the end of one glide does not start another.
    Set_Elemento_Camara_Exclava(destino, false, -1);
    transicionador.elemento_destino = nullptr;
    Invalidate(nullptr);
    Actu_Checks_Global();
  }
  return true;
}

void TVisor_Varnoxis_Comun::Click_Command_Vistas_Girar() {
  if (!vista || !fn_Execute_Dialog_Input) return;
  DString texto;
  // The view keeps radians and the user types degrees: 1.5708 is shown as 90.
  texto.Dsprintf("%g", vista->rumbo * 180 / kPi);
  if (!fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input, Texto_Idioma("Mapas", 39, "Turn the view to (degrees):").c_str(),
                               Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), texto))
    return;
  Click_Command_Vistas_Girar_paso2(texto.c_str());
}

void TVisor_Varnoxis_Comun::Click_Command_Vistas_Girar_paso2(const char* texto) {
  if (!texto) return;
  const float angulo = (float)(Datof(texto, false) * kPi / 180);
  SetRumboVistaAnim(angulo);
  // With track up at 0, a follow step free to turn would bring the view back to north. Angles up
  // to 0.01 radians, about half a degree, leave the setting as it is.
  if (std::fabs(angulo) > 0.01f) Config.tiempo_real.TrackUp_MovingMap = 1;
  Actu_Checks_Global();
}
