// Painting the document's tracks and routes, and the road alternatives among the overlays.
// Each element draws itself; the viewer decides what is drawn, how it is highlighted, which
// stretch a playing track shows and which part is the marked sub-track.
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// The point range a playing track shows: up to the playback time (mode 2) or from it on
// (mode 3), bounded by the track's own first and last point. False when nothing is to show.
bool Ventana_Play(const TVolGPS& t, double reloj, int modo, int& desde, int& hasta) {
  desde = hasta = -1;
  const int n = t.puntos.Numero();
  if (n == 0 || !t.puntos.Existe(0) || !t.puntos.Existe(n - 1)) return false;
  const double primero = t.puntos[0].tiempo.segs, ultimo = t.puntos[n - 1].tiempo.segs;
  TIntervalSubtrack iv;
  if (modo == 2) {
    iv.inicio = primero;
    iv.fin = reloj;
  } else {
    iv.inicio = reloj;
    iv.fin = ultimo;
  }
  iv.Normalizate();
  // A window wholly outside the track: before its start mode 3 shows it all and mode 2
  // nothing; after its end the reverse.
  if (reloj < primero) {
    if (modo == 2) return false;
    desde = 0, hasta = n - 1;
    return true;
  }
  if (reloj > ultimo) {
    if (modo == 3) return false;
    desde = 0, hasta = n - 1;
    return true;
  }
  t.Intervalo_a_Punts(iv, desde, hasta);
  return desde >= 0 && hasta >= desde;
}

}  // namespace

bool TVisor_Varnoxis::Reproduciendo() const { return datos && datos->flota.EsActivoSim(); }

int TVisor_Varnoxis::Pinta_Vuelos(IDC_Varnoxis& v, bool) {
  if (!datos || !datos->vuelos.IsVisible()) return 0;
  const bool play = Reproduciendo();
  const int modo_play = Config.play.Modo_Animacion.Get();
  if (play && modo_play == 1) return 0;
  const bool por_valor = Config.campos.Campos_Colorear.Get() != -1;
  if (por_valor) Obten_Extremos_Colores_Vuelos(params_color_variable);
  const int opacidad = 256 - Config.tracks.TrackTransparency2.Get();
  const bool suavizado = Config.mapa.AntiAliasing.Get() && opacidad > 254;

  TElementoGPS* seleccionado = datos->GetElemSelect();
  const VectorP<TElementoGPS>& multiple = datos->Multiple().seleccionados;
  const bool es_multiple = seleccionado == &datos->Multiple();
  TVolGPS* dibujando = Dibujando_Track() ? editor_track->Track() : nullptr;

  int pintados = 0;
  VectorP<TElementoGPS> lista(10, 10, false);
  datos->GetElemsPintar(TIPO_OBJ_TRACK, lista);
  for (int i = 0; i < lista.Numero(); i++) {
    TVolGPS* t = lista.Existe(i) ? dynamic_cast<TVolGPS*>(&lista[i]) : nullptr;
    if (!t) continue;
    if (!VueloPintable(*t)) {
      t->Anula_Pant();
      continue;
    }
    TDatosPintarTrack d;
    d.Alfa = opacidad;
    d.Suavizado = suavizado;
    if (por_valor) t->color_variable = &params_color_variable;

    bool ventana = false;
    if (play && (modo_play == 2 || modo_play == 3)) {
      ventana = true;
      int desde, hasta;
      const double reloj = datos->animador.TempsVol(*t).Segs1970();
      if (!Ventana_Play(*t, reloj, modo_play, desde, hasta)) continue;
      d.Punto_Desde = desde;
      d.Punto_Hasta = hasta;
    }
    if (!intervalo_subtrack.Es_NULL()) {
      int desde, hasta;
      t->Intervalo_a_Punts(intervalo_subtrack, desde, hasta);
      if (desde >= 0 && hasta >= desde) {
        d.Subtrack_Desde = desde;
        d.Subtrack_Hasta = hasta;
      }
    }

    bool sel = t == seleccionado || t == dibujando;
    for (int j = 0; es_multiple && !sel && j < multiple.Numero(); j++)
      sel = multiple.Existe(j) && &multiple[j] == t;
    if (sel && !ventana) {
      d.Flags = t == dibujando ? 13u : 5u;
      d.Sel_Desde = (int)indice_seleccionado;
    }
    if (t == objeto_senyalado) {
      d.Flags |= 2u;
      d.Punto_Senyalado = (int)indice_senyalado;
    }
    if (t == dibujando && polilineas_editando) {
      d.Sel_Desde = polilineas_editando->vertice_select;
      d.Sel_Hasta = polilineas_editando->vertice_select_fin;
    }
    t->Pinta(v, d);
    t->ultimo_punto_pintado = t->NumeroPuntos() - 1;
    pintados++;
  }
  return pintados;
}

void TVisor_Varnoxis::Pinta_Rutas(IDC_Varnoxis& v) {
  // The routes' list hidden hides them all, as the tracks' and the waypoints' lists do.
  if (!datos || !datos->rutas.IsVisible()) return;
  TTElementoGPS_Sels sels;
  sels.seleccionado = datos->GetElemSelect();
  sels.senyalado = objeto_senyalado;
  sels.seleccion_multiple = &datos->Multiple().seleccionados;
  VectorP<TElementoGPS> lista(10, 10, false);
  datos->GetElemsPintar(TIPO_OBJ_RUTA, lista);
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i) || !lista[i].IsVisible()) continue;
    TElementoGPS& r = lista[i];
    // The mode and the two halves of the selected sub-index, beside the pointers that the
    // route's own drawing reads.
    sels.flags = (&r == sels.seleccionado ? 1 : 0) | (&r == sels.senyalado ? 2 : 0);
    sels.indice = (int)(int32_t)(indice_seleccionado & 0xFFFFFFFF);
    sels.indice2 = (int)(int32_t)(indice_seleccionado >> 32);
    r.Pinta_Elemento(v, nullptr, &sels);
  }
}

void TVisor_Varnoxis::Pinta_Alternativas_Ruta(IDC_Varnoxis& v) {
  if (!alternativas) return;
  if (estado == 13 ? ruta_editor != nullptr : modo_edicion == 4) alternativas->Pinta(v);
}
