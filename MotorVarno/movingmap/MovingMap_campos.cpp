// The mobile's data fields: what each field is computed from, when it has no value ("--"),
// which fields the user may edit and what an edit changes, the property list, and the
// flight values derived from the ring of recent points and the last fix.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/polar.h"
#include "MotorVarno/graficas/sun_position.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// Answers queries for a mobile's fields and applies edits to them. A query takes the object's read
// lock, copies the last point and last fix, and a large switch turns them, the route, the target,
// the track or the odometers into a number, a text or both. Cases that leave the switch with a
// bare number get their text from Prepara_String_Campo, while cases that return have built their
// own. Edits take the write lock, so a query cannot see one half done. The flight value methods
// ask for a delayed value first and fall back on the current data.
const char* const kSinValor = "--";

// "h:mm:ss" of a duration in seconds.
void Campos_Movil_Horas(double s, DString& texto) {
  TDifTemps(s).A_str_Hora(texto, true, true, true, false);
}

// Time of day (or date and time when at least a day old) of an instant shown in UTC or local.
void Campos_Movil_Hora_Punto(const TTempsUTC& t, bool local, double ahora, DString& texto) {
  // The cast keeps the calendar fields of whichever clock was chosen, so the formatting below is
  // the same for both. The age test works on the original instant, not on the converted one: a
  // point 90000 s old gets its date, one 80000 s old gets the time alone even if midnight has
  // passed since.
  TTemps f = local ? (TTemps)TTempsLocal(t) : (TTemps)t;
  char b[48];
  if (ahora - t.Segs1970() >= 86400)
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", f.anyo, f.mes, f.dia, f.hora, f.minuto, (int)f.segundos);
  else
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", f.hora, f.minuto, (int)f.segundos);
  texto = b;
}

// The number of the field with its text as an integer.
void Campos_Movil_Entero(TValCampo& v, double n) {
  // The number keeps its full value while the text is cut toward zero, so 3.9 is stored as 3.9 and
  // written "3".
  v.numero = n;
  char b[32];
  std::snprintf(b, sizeof b, "%d", (int)n);
  v.texto = b;
}

// Current UTC time in seconds since 1970, the same scale as the segs of the points, so ages come
// from a plain subtraction.
double Campos_Movil_Ahora() {
  TTempsUTC t;
  t.Set_Ahora();
  return t.Segs1970();
}

}  // namespace

namespace {
// The depth timers are static and so shared by the whole process, not kept per mobile. They need
// their own mutex because a field query holds no more than the object's read lock, which does not
// stop two threads from updating them together.
std::mutex Cerrojo_Profundidad;
// A separate flag says whether a slot has been read, since a tick of 0 is a legitimate clock value
// and could not mean "not yet".
bool Profundidad_Leida[3];
uint32_t Tick_Profundidad[3];
}  // namespace

// Asks and books in one step: a true answer also restarts the 3 s wait of slot k, so call it when
// the reading will really be tried. Slots are 0 to 2, and an index outside them is refused before
// the arrays are touched.
bool TDatosMovilMovingMap::Toca_Leer_Profundidad(int k) {
  if (k < 0 || k > 2) return false;
  std::lock_guard<std::mutex> l(Cerrojo_Profundidad);
  const uint32_t ahora = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. With a stored
  // tick of 4294966296 and a current one of 1000, the difference is 2000 ms, so the read is still
  // held back.
  if (Profundidad_Leida[k] && ahora - Tick_Profundidad[k] < 3000) return false;
  Profundidad_Leida[k] = true;
  Tick_Profundidad[k] = ahora;
  return true;
}

// Clearing the flags is enough to let the next query of each depth read at once, because the ticks
// are ignored while their flag is false.
void TDatosMovilMovingMap::Olvida_Lecturas_Profundidad() {
  std::lock_guard<std::mutex> l(Cerrojo_Profundidad);
  for (bool& b : Profundidad_Leida) b = false;
}

// ------------------------------------------------------------------ flight values

float TDatosMovilMovingMap::Vario() const {
  TDatosPuntoTrack d;
  d.quiere = TDatosPuntoTrack::VARIO;
  if (Datos_Tiempo_Retardado(d, nullptr)) return d.vario;
  // The ring is locked separately from the mobile so that the count and the index n - 1 still
  // refer to the same contents when the point is read.
  TThreadBlockElem r(Puntos_Recientes, false, "MMap:UltimoV");
  const int n = Puntos_Recientes.NumeroPuntos();
  return n > 0 ? Puntos_Recientes.Vario(n - 1) : 0.0f;
}

// Unlike the vertical speed, bank is not derived from the ring: without a delayed value it comes
// straight from the last fix, and is 0 when there is no fix.
float TDatosMovilMovingMap::Alabeo() const {
  TDatosPuntoTrack d;
  d.quiere = TDatosPuntoTrack::ALABEO;
  if (Datos_Tiempo_Retardado(d, nullptr)) return d.alabeo;
  TDatosGPSActual f;
  return Ultimo(f) ? f.Alabeo : 0.0f;
}

float TDatosMovilMovingMap::Rumbo_Real() const {
  TDatosPuntoTrack d;
  d.quiere = TDatosPuntoTrack::RUMBO_SUAVE;
  if (Datos_Tiempo_Retardado(d, nullptr)) return d.rumbo;
  return Rumbo;
}

// Heading in radians, possibly snapped to the route or the street. The sensor heading, or the
// course when there is none, serves as the base, and it also decides in which direction the road
// is being travelled. A delayed value skips the snapping altogether.
float TDatosMovilMovingMap::Rumbo_Aparente() const {
  TDatosPuntoTrack d;
  d.quiere = TDatosPuntoTrack::RUMBO_SUAVE;
  if (Datos_Tiempo_Retardado(d, nullptr)) return d.rumbo;
  // A sensor heading under -0.1 means there is none. The margin lets a reading a hair below zero
  // still count as north.
  const float base = Rumbo_Sensor >= -0.1f ? Rumbo_Sensor : Rumbo;
  float candidato = -1;
  if (Config.tiempo_real.OnRoadMagnet_Bearing.Get() != 0 && Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1) {
    // The route is preferred while the mobile is closer to it than the configured distance. The
    // street is the second choice, and with neither the candidate stays at -1 and the base heading
    // is returned.
    if (Ruta_Navegacion && Distancia_A_Ruta >= 0 && Distancia_A_Ruta < Config.tiempo_real.OnRoadMagnet_RouteDist.Get())
      candidato = Rumbo_Ruta;
    else if (Posicion_Calle.Rellenado())
      candidato = Rumbo_Calle;
  }
  if (candidato <= -0.5f || candidato < 0) return base;
  // A road has a drawn direction that may oppose the travel, so a candidate more than a quarter
  // turn from the base is reversed. With base 3.0 and road 0.1 they differ by 2.9, above 1.571,
  // and the result is 0.1 - 3.142 = -3.042. Results can therefore be negative, and callers must
  // treat them as angles modulo a full turn.
  if (std::fabs(Diferencia_Rumbos(candidato, base)) > (float)(M_PI / 2)) return candidato - (float)M_PI;
  return candidato;
}

// Returns -1 when there is no value, which the field query turns into "--". A fix that carries air
// speed data answers first from sensor_d, before the use mode is looked at. Otherwise air mode and
// a polar are required.
float TDatosMovilMovingMap::Calcula_Speed_To_Fly() const {
  TDatosGPSActual f;
  const bool hay = Ultimo(f);
  if (hay && f.Hay_Velocidad_Aire) return f.sensor_d;
  if (!Modo_Uso_Aire()) return -1;
  // The polar of the recording track has priority, and the default one covers both a missing track
  // and a track without a polar.
  TPolar* polar = track ? track->Abre_Polar() : nullptr;
  if (!polar) polar = GetDefaultPolar(true);
  if (!polar) return -1;
  // Wind speed and direction are chosen by the same flag, so the pair comes from one source and a
  // speed from the fix is not mixed with a stored direction.
  const bool viento = hay && f.hay_viento;
  return (float)polar->Vel_McCready(Vario(), Rumbo_Real(), viento ? f.viento_velocidad : Viento_Velocidad,
                                    viento ? f.viento_direccion : Viento_Direccion, -10000, -10000);
}

float TDatosMovilMovingMap::Calcula_Pendiente() const {
  // The recording track is used when it exists and the recent ring otherwise. The reference lets
  // the lock, the count and the calculation act on the same container.
  const TVolGPS& t = track ? *track : Puntos_Recientes;
  TThreadBlockElem r(t, false, "MMap:Pendiente");
  const int n = t.NumeroPuntos();
  return n > 0 ? t.Calcula_Pendiente_Punto(n - 1) : 0.0f;
}

float TDatosMovilMovingMap::Calcula_Fineza_Inst() const {
  TDatosGPSActual f;
  // A glide ratio delivered by the instrument takes precedence over the one computed at the newest
  // recent point. An empty ring gives 0.
  if (Ultimo(f) && f.hay_sensor_g) return f.sensor_g;
  TThreadBlockElem r(Puntos_Recientes, false, "MMap:UltimoV");
  const int n = Puntos_Recientes.NumeroPuntos();
  return n > 0 ? Puntos_Recientes.Calcula_Fineza_Punto(n - 1) : 0.0f;
}

// ------------------------------------------------------------------ field query

bool TDatosMovilMovingMap::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  try {
    // One consistent view: the real-time thread changes these members under the write lock.
    TThreadBlockElem bloqueo(*this, false, "MMap:Campos");
    const TPuntVol ultimo = UltimoV();
    switch (campo) {
      case CAMPOGPS_odometro_total:
      case CAMPOGPS_odometro_parcial:
      case CAMPOGPS_odometro: {
        // Total and partial have named slots in Odometros and the plain odometer is slot 2. Slots
        // 3, 4 and 6 of the same array serve the climb, descent and mean speed fields further
        // down.
        const int k = campo == CAMPOGPS_odometro_total     ? ODOMETRO_TOTAL
                      : campo == CAMPOGPS_odometro_parcial ? ODOMETRO_PARCIAL
                                                           : 2;
        v.numero = Odometros[k].Valor;
        Prepara_String_Campo(campo, v, p);
        return true;
      }
      case CAMPOGPS_temperatura_actual:
        // The ring must hold a filled point, since otherwise the copied last point carries no
        // measurement. Temperatures of -1 or less are shown as having no value.
        if (Puntos_Llenos(Puntos_Recientes) > 0 && ultimo.temperatura > -1) {
          v.numero = ultimo.temperatura;
          Prepara_String_Campo(campo, v, p);
        } else {
          v.texto = kSinValor;
        }
        return true;
      default:
        break;
    }
    if (!Activo) return false;

    TDatosGPSActual f;
    const bool hay_fix = Ultimo(f);
    // The strict test for motion fields: a fix exists, its state is not 0 and it has a position.
    // The coordinate fields use a looser one that ignores the state.
    const bool bueno = hay_fix && f.estado != 0 && f.tiene_posicion;
    const TPuntoCoord pos = Ultimo(true, nullptr, 3, false, false);
    const float alt = ultimo.Altura();
    // Writes "--" and returns true, so a case can end with it in one statement. The number
    // defaults to 0, and the point of interest fields pass -100 because 0 would be a real
    // distance.
    auto sin_valor = [&v](double n = 0) {
      v.numero = n;
      v.texto = kSinValor;
      return true;
    };
    TDatosPuntoTrack dr;
    // The caller may reuse v from one field to the next, so number and text are cleared before
    // cases that fill just one of them.
    v.numero = 0;
    v.texto = "";
    const double ahora = Campos_Movil_Ahora();
    TBaliza* const objetivo_nav = objetivo;
    TTrackRutaBase* const ruta = Ruta_Navegacion;
    switch (campo) {
      // ---- position, motion and fix
      case CAMPOGPS_coordenadas_raton:
      case CAMPOGPS_distancia_raton:
      case CAMPOGPS_demora_raton: {
        const TPuntoCoord raton = Raton_Movil;
        if (!raton.Rellenado()) {
          if (campo == CAMPOGPS_distancia_raton) return sin_valor();
          v.texto = "";
          return true;
        }
        if (campo == CAMPOGPS_coordenadas_raton) {
          TPuntoGrados g(raton.Lon(), raton.Lat());
          g.A_Str(v.texto, false);
          return true;
        }
        if (!pos.Rellenado()) return sin_valor();
        // Both values are taken from the mobile towards the mouse. Swapping the arguments would
        // leave the distance alone but turn the bearing round.
        v.numero = campo == CAMPOGPS_distancia_raton ? Distancia(pos, raton, DIST_CIRCULO_MAXIMO)
                                                     : Demora_Coords(pos, raton, false);
        break;
      }
      case CAMPOGPS_posicion_actual:
      case CAMPOGPS_latitud:
      case CAMPOGPS_longitud: {
        if (!hay_fix || !f.tiene_posicion || !pos.Rellenado()) return sin_valor();
        TPuntoGrados g(pos.Lon(), pos.Lat(), pos.altura);
        DString error;
        const int datum = Config.coordenadas.DatumDisplay.Get();
        // Positions are held in datum 0, so the conversion is needed just when another datum is
        // chosen for display. It changes g in place, and the combined text and the separate
        // latitude and longitude all use the converted values.
        if (datum != 0) Transforma_Grados_Datum(g, 0, datum, error);
        if (campo == CAMPOGPS_posicion_actual) {
          g.A_Str(v.texto, false);
          return true;
        }
        v.numero = campo == CAMPOGPS_latitud ? g.y : g.x;
        break;
      }
      case CAMPOGPS_velocidad_actual:
        if (!bueno) return sin_valor();
        // A negative speed is shown as 0. The delayed speed, when available, then replaces the
        // current one.
        v.numero = Velocidad < 0 ? 0 : Velocidad;
        dr.quiere = TDatosPuntoTrack::VELOCIDAD;
        if (Datos_Tiempo_Retardado(dr, nullptr)) v.numero = dr.velocidad;
        break;
      case CAMPOGPS_rumbo_actual:
      case CAMPOGPS_rumbo_3d:
        if (!bueno) return sin_valor();
        v.numero = Rumbo;
        dr.quiere = TDatosPuntoTrack::RUMBO_SUAVE;
        if (Datos_Tiempo_Retardado(dr, nullptr)) v.numero = dr.rumbo;
        break;
      case CAMPOGPS_altura_actual:
        if (!bueno || alt < -200) return sin_valor();
        v.numero = alt;
        dr.quiere = TDatosPuntoTrack::ALTURA_GPS;
        if (Datos_Tiempo_Retardado(dr, nullptr)) v.numero = dr.altura_gps;
        // The range test is repeated because the delayed height may have replaced the one checked
        // above, and it can lack a value on its own.
        if (v.numero < -200) return sin_valor();
        break;
      case CAMPOGPS_altura_gps_actual:
      case CAMPOGPS_altura_baro_actual: {
        // A GPS height above -8000 means the point holds separate GPS and barometric heights.
        // Without it both fields fall back on the general height alt, so they show the same
        // figure.
        const bool gps = ultimo.altura_gps > -8000;
        v.numero =
            campo == CAMPOGPS_altura_gps_actual ? (gps ? ultimo.altura_gps : alt) : (gps ? ultimo.altura_baro : alt);
        if (!bueno || v.numero < -300) return sin_valor();
        break;
      }
      case CAMPOGPS_altura_sobre_suelo_actual:
      case CAMPOGPS_altura_terreno: {
        const auto suelo = Enlaces_Movil_Documento().altura_suelo;
        // The value -9999 stands for no terrain, whether the link is not set, the position is
        // empty or the lookup finds nothing. Terrain height needs no good fix, but height above
        // ground does: at 1200 m over terrain of 850 m it gives 350.
        const float s = suelo && pos.Rellenado() ? suelo(Documento, pos, -9999) : -9999;
        if (s < -9998) return sin_valor();
        if (campo == CAMPOGPS_altura_terreno) {
          v.numero = s;
          break;
        }
        if (!bueno || alt < -9998) return sin_valor();
        v.numero = alt - s;
        break;
      }
      case CAMPOGPS_aceleracion_longitudinal_actual:
      case CAMPOGPS_aceleracion_lateral_actual:
      case CAMPOGPS_radio_giro_actual:
        // Requesting one of these fields raises the flag that asks for accelerations. Nothing is
        // computed here, so the value returned is the one the member holds at this moment.
        Calcula_Aceleraciones = true;
        v.numero = campo == CAMPOGPS_aceleracion_longitudinal_actual ? Aceleracion_Longitudinal
                   : campo == CAMPOGPS_aceleracion_lateral_actual    ? Aceleracion_Lateral
                                                                     : Radio_Giro[0];
        break;
      case CAMPOGPS_sentido_giro:
        v.numero = Sentido_Giro;
        v.texto = Sentido_Giro > 0 ? "+" : Sentido_Giro < 0 ? "-" : " ";
        return true;
      case CAMPOGPS_vario_actual:
        if (!bueno) return sin_valor();
        v.numero = Vario();
        break;
      case CAMPOGPS_satelites_actual: v.numero = ultimo.flags_punt.Satelites(); break;
      case CAMPOGPS_estado_gps:
        // Codes by priority: 2 without a fix or in state 2, 3 in state 0, 5 with a position and 4
        // without one. A fix in state 1 that has a position therefore gives 5.
        Campos_Movil_Entero(v, !hay_fix || f.estado == 2 ? 2 : f.estado == 0 ? 3 : f.tiene_posicion ? 5 : 4);
        return true;
      case CAMPOGPS_variacion_rumbo:
        if (!bueno || f.rumbo_variacion < -0.5f) return sin_valor();
        v.numero = f.rumbo_variacion;
        break;
      case CAMPOGPS_hdop: v.numero = f.hdop; break;
      case CAMPOGPS_precision: v.numero = 3 * f.hdop; break;
      case CAMPOGPS_calidad_senyal: {
        // When the receiver gives no quality it is estimated from the satellites, taking 6 as full
        // signal. Three satellites give 50, while nine give 150, which the next line limits to
        // 100.
        double q = f.Calidad_Senyal >= 0 ? f.Calidad_Senyal : f.satelites / 6.0 * 100;
        v.numero = q < 0 ? 0 : q > 100 ? 100 : q;
        break;
      }
      case CAMPOGPS_diferencial: v.texto = f.diferencial ? "YES" : "NO"; return true;
      case CAMPOGPS_tick_recepcion: Campos_Movil_Entero(v, f.Tick_Recepcion); return true;
      case CAMPOGPS_vista_satelites:
        v.texto = f.vista_satelites;
        v.texto += f.texto_dop.c_str();
        return true;
      case CAMPOGPS_pendiente_actual:
        // Slope is shown above the configured moving speed alone, since at rest the distance
        // between points is too small to divide a height change by.
        if (Velocidad <= Config.tiempo_real.MinSpeed_Moving.GetValor()) return sin_valor();
        v.numero = Calcula_Pendiente();
        break;
      case CAMPOGPS_fineza_instantanea: v.numero = Calcula_Fineza_Inst(); break;
      case CAMPOGPS_potencia_actual: {
        TThreadBlockElem r(Puntos_Recientes, false, "MMap:UltimoV");
        const int n = Puntos_Recientes.NumeroPuntos();
        // Power is taken over the whole ring, from its first point to its last, whereas the
        // vertical speed and the instantaneous glide ratio are evaluated at the last point.
        v.numero = n > 0 ? Puntos_Recientes.Calcula_Potencia_Tramo(0, n - 1) : 0;
        break;
      }
      case CAMPOGPS_fineza_dem:
        // The terrain cut has to be brought up to date before it is read. Its glide ratio counts
        // only when it is not negative and the cut is marked as valid.
        Calcula_Planeos_DEM();
        if (Corte_DEM.Fineza < 0 || !Corte_DEM.Planeo_Valido) return sin_valor();
        v.numero = Corte_DEM.Fineza;
        break;
      case CAMPOGPS_viento_velocidad_actual:
      case CAMPOGPS_viento_direccion_actual:
      case CAMPOGPSSEA_wind_dir_proa: {
        const bool w = hay_fix && f.hay_viento;
        v.numero = campo == CAMPOGPS_viento_velocidad_actual ? (w ? f.viento_velocidad : Viento_Velocidad)
                                                             : (w ? f.viento_direccion : Viento_Direccion);
        break;
      }
      case CAMPOGPS_velocidad_aire_actual: {
        const float a = Calcula_Velocidad_Aire();
        if (a < 0) return sin_valor();
        v.numero = a;
        break;
      }
      case CAMPOGPS_speed_to_fly_actual: {
        const float s = Calcula_Speed_To_Fly();
        if (!bueno || s < 0) return sin_valor();
        v.numero = s;
        break;
      }
      case CAMPOGPS_delta_speed_to_fly_actual: {
        const float s = Calcula_Speed_To_Fly(), a = Calcula_Velocidad_Aire();
        if (s < 0 || a < 0) return sin_valor();
        v.numero = s - a;
        // The text is made here rather than after the switch because a word is appended to it.
        // Leaving with break would format the number again and lose that word.
        Prepara_String_Campo(campo, v, p);
        const double mostrado = std::atof(v.texto.c_str());
        if (mostrado > 1) v.texto << " " << Texto_Lengua("MovingMap", 268, "faster").c_str();
        else if (mostrado < 1) v.texto << " " << Texto_Lengua("MovingMap", 269, "slower").c_str();
        return true;
      }
      case CAMPOGPS_altura_maxima: v.numero = Altura_Maxima; break;
      case CAMPOGPS_velocidad_maxima:
        v.numero = Velocidad_Maxima;
        // The track may hold a higher maximum than the mobile itself, so the larger of the two is
        // shown.
        if (track && track->Velocidad_Maxima() > v.numero) v.numero = track->Velocidad_Maxima();
        break;
      case CAMPOGPS_velocidad_varno_media: {
        TThreadBlockElem r(Puntos_Recientes, false, "MMap:UltimoV");
        const int n = Puntos_Recientes.NumeroPuntos();
        v.numero = n > 0 ? Puntos_Recientes.Velocidad_Varno_Media(n - 1) : 0;
        break;
      }
      case CAMPOGPS_contenedor:
      case CAMPOGPS_presion:
      case CAMPOGPS_reservado_151: v.numero = 0; break;
      case CAMPOGPS_tiempo_proceso: Campos_Movil_Entero(v, 0); return true;
      // No source reports the receiver's battery: shown as unknown rather than a made-up value.
      case CAMPOGPS_bateria_gps: return sin_valor();
      case CAMPOGPS_estado_envio: v.texto = "Off"; return true;

      // ---- recording track
      case CAMPOGPS_puntos_track: Campos_Movil_Entero(v, track ? track->NumeroPuntos() : 0); return true;
      case CAMPOGPS_tiempo_parado:
        if (!track) {
          v.texto = "";
          return true;
        }
        v.numero = Tiempo_Parado_Track;
        Campos_Movil_Horas(v.numero, v.texto);
        return true;
      case CAMPOGPS_duracion:
      case CAMPOGPS_tiempo_movimiento:
        if (!track) return sin_valor();
        v.numero = track->Duracion();
        if (campo == CAMPOGPS_tiempo_movimiento) {
          // Moving time is the track's duration less the stopped time and the part discarded by a
          // reset. With 3600 s recorded, 600 stopped and 300 discarded, 2700 remain. A negative
          // result is raised to 0.
          v.numero -= Tiempo_Parado_Track + Duracion_Reset_Movimiento;
          if (v.numero < 0) v.numero = 0;
        }
        Campos_Movil_Horas(v.numero, v.texto);
        return true;
      case CAMPOVOL_hora_salida:
      // Both hours are the track's own data. Without a track the result is false rather than "--",
      // so the caller sees the field as not supplied.
      case CAMPOVOL_hora_llegada: return track && track->Retorna_Val_Campo_Global2(campo, v, p);
      case CAMPOPILOTO_color:
        if (!track) return sin_valor();
        Campos_Movil_Entero(v, (uint32_t)track->color_vol);
        return true;
      case CAMPOPILOTO_track_visible:
        if (!track) return sin_valor();
        Campos_Movil_Entero(v, track->IsVisible() ? 1 : 0);
        return true;

      // ---- odometers
      case CAMPOVOL_subida_acumulada:
      case CAMPOVOL_bajada_acumulada:
        v.numero = Odometros[campo == CAMPOVOL_subida_acumulada ? 3 : 4].GetValue();
        break;
      case CAMPOGPS_velocidad_media: {
        const float s = Odometros[6].Speed();
        if (s < 0) return sin_valor();
        v.numero = s;
        break;
      }

      // ---- navigation
      case CAMPOGPS_distancia_siguiente: v.numero = Distancia_Siguiente < 0 ? 0 : Distancia_Siguiente; break;
      case CAMPOGPS_distancia_destino:
        if (Distancia_Destino < 0) return sin_valor();
        v.numero = Distancia_Destino;
        break;
      case CAMPOGPS_tiempo_siguiente:
      case CAMPOGPS_tiempo_destino:
      case CAMPOGPS_tiempo_siguiente_crucero:
      case CAMPOGPS_tiempo_destino_crucero: {
        const double t = campo == CAMPOGPS_tiempo_siguiente           ? Tiempo_Siguiente_Media.segs
                         : campo == CAMPOGPS_tiempo_destino           ? Tiempo_Destino_Media.segs
                         : campo == CAMPOGPS_tiempo_siguiente_crucero ? Tiempo_Siguiente_Crucero.segs
                                                                      : Tiempo_Destino_Crucero.segs;
        // A remaining time of zero or less means there is no estimate, and the arrival fields
        // below apply the same rule.
        if (t <= 0) return sin_valor();
        v.numero = t;
        Campos_Movil_Horas(t, v.texto);
        return true;
      }
      case CAMPOGPS_llegada_siguiente:
      case CAMPOGPS_llegada_destino: {
        const double t = campo == CAMPOGPS_llegada_siguiente ? Tiempo_Siguiente_Media.segs : Tiempo_Destino_Media.segs;
        if (t <= 0) return sin_valor();
        TTempsUTC llegada;
        llegada.SetSegs1970(ahora + t);
        const TTempsLocal l(llegada);
        char b[16];
        std::snprintf(b, sizeof b, "%02d:%02d:%02d", l.hora, l.minuto, (int)l.segundos);
        // The number is the local time of day in seconds, not an instant, so it starts again at
        // midnight. Leaving at 23:50:00 with 1200 s to go gives "00:10:00" and 600.
        v.numero = l.hora * 3600 + l.minuto * 60 + (int)l.segundos;
        v.texto = b;
        return true;
      }
      case CAMPOGPS_demora_siguiente:
        if (Demora_Objetivo < 0) return sin_valor();
        v.numero = Demora_Objetivo;
        break;
      case CAMPOGPS_giro_siguiente:
        // Without a target the number is -100, far outside the range of an angle in radians. It
        // still goes through Prepara_String_Campo, unlike the fields that answer "--".
        v.numero = objetivo_nav ? Diferencia_Rumbos(Demora_Objetivo, (float)(Rumbo + 2 * M_PI)) : -100;
        break;
      case CAMPOGPS_nombre_siguiente:
        if (!objetivo_nav) return sin_valor();
        v.texto = objetivo_nav->GetSubString(TBaliza::TXT_NOMBRE);
        return true;
      case CAMPOGPS_texto_siguiente:
      case CAMPOGPS_referencia_siguiente: {
        if (!objetivo_nav) return sin_valor();
        const DString nombre_obj = objetivo_nav->GetSubString(TBaliza::TXT_NOMBRE);
        const DString desc = objetivo_nav->GetSubString(TBaliza::TXT_DESCRIPCION);
        // The description may carry a reference after a '#'. From "Turn left#A7" the reference
        // field takes "#A7", with the sign included, and the short text takes "Turn left".
        const char* almohadilla = std::strchr(desc.c_str(), '#');
        if (campo == CAMPOGPS_referencia_siguiente) {
          if (!almohadilla) return sin_valor();
          v.texto = almohadilla;
          return true;
        }
        // Off road, the text joins the name and the full description, as in ":WP1:   Turn
        // left#A7". On road, just the instruction before the '#' is used. The route decides when
        // there is one, and the configured mode otherwise.
        const bool largo = ruta ? !ruta->EsRutaOnRoad() : Config.tiempo_real.XX_OffRoadOnRoadMode.Get() != 1;
        if (largo) {
          v.texto = ":";
          v.texto << nombre_obj.c_str();
          if (desc.strlen()) v.texto << ":   " << desc.c_str();
        } else {
          v.texto = almohadilla ? desc.Mid(0, (int)(almohadilla - desc.c_str())) : desc;
        }
        return true;
      }
      case CAMPOGPS_distancia_tramo:
        if (Distancia_Tramo < 0) return sin_valor();
        v.numero = Distancia_Tramo;
        break;
      case CAMPOGPS_posicion_ruta: {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", Posicion_Tramo);
        v.numero = Posicion_Tramo;
        v.texto = b;
        return true;
      }
      case CAMPOGPS_progreso_ruta: {
        const double total = ruta ? ruta->Distancia_Total() : 0;
        // The minimum length protects the division below from a route whose points coincide. The
        // percentage is cut, not rounded: 25 of 80 gives 31.
        if (!ruta || total <= 0.001) return sin_valor();
        v.numero = (int)(Distancia_Tramo / total * 100);
        char b[16];
        std::snprintf(b, sizeof b, "%d%%", (int)v.numero);
        v.texto = b;
        return true;
      }
      case CAMPOGPS_distancia_a_ruta:
        if (!ruta || Distancia_A_Ruta < 0) return sin_valor();
        v.numero = Distancia_A_Ruta;
        break;
      case CAMPOGPS_altura_sobre_siguiente:
        if (!objetivo_nav) return sin_valor();
        v.numero = alt - objetivo_nav->posicion.altura;
        break;
      case CAMPOGPS_altura_a_siguiente:
        if (!objetivo_nav || objetivo_nav->posicion.altura < -1000) return sin_valor();
        v.numero = objetivo_nav->posicion.altura - alt;
        break;
      case CAMPOGPS_altura_a_destino:
      case CAMPOGPS_fineza_siguiente:
      case CAMPOGPS_fineza_destino: {
        TPuntoCoord destino;
        bool hay = false;
        if (campo == CAMPOGPS_fineza_siguiente) {
          if (objetivo_nav) destino = objetivo_nav->posicion, hay = true;
        } else {
          // The destination is the last point of a route with at least two points. With a shorter
          // route or none, the current target takes its place.
          if (ruta && ruta->Numero() > 1) {
            destino = (*ruta)[ruta->Numero() - 1].posicion;
            hay = true;
          } else if (objetivo_nav) {
            destino = objetivo_nav->posicion;
            hay = true;
          }
        }
        if (!hay) return sin_valor();
        if (campo == CAMPOGPS_altura_a_destino) {
          if (destino.altura < -1000) return sin_valor();
          v.numero = destino.altura - alt;
          break;
        }
        const double dh = alt - destino.altura;
        const double d = campo == CAMPOGPS_fineza_siguiente ? (Distancia_Siguiente < 0 ? 0 : Distancia_Siguiente)
                                                            : Distancia_Destino;
        // Less than 1 m above the goal there is no meaningful glide, and the fixed value 100 also
        // avoids dividing by zero or a negative height. At 500 m above a goal 10000 m away the
        // ratio is 20.
        v.numero = dh < 1 ? 100 : d / dh;
        break;
      }
      case CAMPOGPS_pendiente_siguiente:
      case CAMPOGPS_pendiente_adelante:
      case CAMPOGPS_pendiente_destino: {
        const float s = campo == CAMPOGPS_pendiente_siguiente  ? Pendiente_Siguiente
                        : campo == CAMPOGPS_pendiente_adelante ? Pendiente_Adelante
                                                               : Pendiente_Destino;
        // Slopes below -2 mark a value not computed. They also depend on the route, so without one
        // the stored figure is not shown.
        if (!ruta || s < -2) return sin_valor();
        v.numero = s;
        break;
      }
      case CAMPOGPS_icono_siguiente:
        return objetivo_nav && objetivo_nav->Retorna_Val_Campo_Global2(CAMPOGPS_icono_siguiente, v, p);
      case CAMPOGPS_icono_giro_siguiente: {
        // The whole part of Posicion_Tramo is the leg being travelled, so + 1 is the point at its
        // end and + 2 the one after it. At 3.4 the next point is 4, and this icon comes from point
        // 5.
        const int i = (int)Posicion_Tramo + 2;
        if (!ruta || !ruta->Existe(i)) return false;
        return (*ruta)[i].Retorna_Val_Campo_Global2(CAMPOGPS_icono_siguiente, v, p);
      }
      case CAMPOGPS_punto_ruta_siguiente: {
        const int i = (int)Posicion_Tramo + 1;
        if (!ruta || !ruta->Existe(i)) return sin_valor();
        // Hands out the address of the route's own point, not a copy. The pointer is good only
        // while the route keeps that element, and the lock taken here ends with this call.
        v.objeto = &(*ruta)[i];
        return true;
      }
      case CAMPOGPS_distancia_poi:
      case CAMPOGPS_limite_velocidad_poi:
      case CAMPOGPS_distancia_poi_1:
      case CAMPOGPS_distancia_poi_2:
      case CAMPOGPS_distancia_poi_3:
      case CAMPOGPS_distancia_poi_4:
      case CAMPOGPS_distancia_poi_5: {
        // The plain distance and the speed limit use entry 0, and the numbered fields 1 to 5 use
        // the entry of their number. The subtraction relies on those enum values being
        // consecutive.
        const int k = campo == CAMPOGPS_distancia_poi || campo == CAMPOGPS_limite_velocidad_poi
                          ? 0
                          : campo - CAMPOGPS_distancia_poi_1 + 1;
        TWptOverRoute* w = ruta ? GetWptOverRoute(k) : nullptr;
        if (campo == CAMPOGPS_limite_velocidad_poi) {
          // The speed point's limit: a nibble of its presentation word in tens of km/h, 0 none.
          const unsigned limite = w && w->baliza ? (w->baliza->presentacion.w >> 24) & 0xF : 0;
          if (!limite) return sin_valor(-100);
          // Converts to m/s, the unit of the other speeds: a nibble of 5 is 50 km/h, or about
          // 13.9.
          v.numero = limite * 10 / 3.6;
          break;
        }
        if (w && w->baliza) {
          // The entry stores its distance along the route, so what remains is that less the
          // distance already covered: 5200 - 4000 leaves 1200. A negative number is a point
          // already passed.
          v.numero = w->distancia - Distancia_Tramo;
        } else if (campo == CAMPOGPS_distancia_poi && Distancia_Poi >= 0) {
          v.numero = Distancia_Poi;
        } else {
          return sin_valor(-100);
        }
        break;
      }

      // ---- address of the road position
      case CAMPOGPS_direccion: {
        const TGeoCode* g = Posicion_Geocode;
        if (!g || !g->A_StrTot(v.texto, false)) return sin_valor();
        return true;
      }
      case CAMPOGPS_via_actual:
        if (!Posicion_Geocode || !Posicion_Geocode->calle.strlen()) return sin_valor();
        v.texto = Posicion_Geocode->calle;
        return true;
      case CAMPOGPS_pk_actual:
        if (!Posicion_Geocode || !Posicion_Geocode->A_StrPk(v.texto)) return sin_valor();
        return true;
      case CAMPOGPS_velocidad_limite:
      case CAMPOGPS_exceso_velocidad: {
        double limite = Posicion_Geocode ? Posicion_Geocode->velocidad_max : -1;
        const double usuario = Config.tiempo_real.UserMaxSpeed.Get() / 3.6;
        // Excess speed requires a limit known for the road, so the user's own maximum is not
        // enough for it. The limit field does accept that maximum alone.
        if (campo == CAMPOGPS_exceso_velocidad && limite < 0) return sin_valor();
        // The user's maximum can lower the road's limit or fill in for a missing one, but not
        // raise it. With 90 km/h set, which is 25 m/s, a road limit of 33.3 becomes 25, and
        // driving at 27 gives an excess of 2.
        if (usuario > 0 && (limite > usuario || limite < 0)) limite = usuario;
        if (campo == CAMPOGPS_velocidad_limite) {
          if (limite < 0) return sin_valor();
          v.numero = limite;
        } else {
          v.numero = Velocidad - limite;
        }
        break;
      }
      case CAMPOGPS_tipo_poi:
        if (!Posicion_Geocode || Posicion_Geocode->poi_type < 0) return sin_valor();
        Campos_Movil_Entero(v, Posicion_Geocode->poi_type);
        return true;

      // ---- sun and time
      case CAMPOGPS_salida_sol:
      case CAMPOGPS_puesta_sol: {
        if (!hay_fix || !pos.Rellenado() || f.tiempo.Es_NULL()) return sin_valor();
        // Sol keeps the result of the calculation, so it must be run for this position and date
        // before sunrise or sunset is asked for. If either cannot be obtained the field shows
        // "--".
        Sol.calcSun(pos, f.tiempo);
        TTempsUTC t;
        if (!(campo == CAMPOGPS_salida_sol ? Sol.getSunRise(t) : Sol.getSunSet(t))) return sin_valor();
        const TTempsLocal l(t);
        char b[16];
        std::snprintf(b, sizeof b, "%02d:%02d:%02d", l.hora, l.minuto, (int)l.segundos);
        v.numero = l.hora * 3600 + l.minuto * 60 + (int)l.segundos;
        v.texto = b;
        return true;
      }
      case CAMPOGPS_vision_nocturna: {
        // Codes: 0 unknown, 1 sun up, 2 sun down, 3 in a tunnel by day when bit 4 of the automatic
        // setting is on. A replayed track stays at 0, and so does a fix without valid time or
        // position.
        int luz = 0;
        if (Tipo_Movil != MOVINGMAP_REPLAY_TRACK && hay_fix && f.tiempo_valido && !f.tiempo.Es_NULL() && pos.Rellenado()) {
          Sol.calcSun(pos, f.tiempo);
          luz = Sol.IsSunOn(f.tiempo) ? 1 : 2;
          if (luz == 1 && Posicion_Geocode && Posicion_Geocode->tunel && (Config.windows.Vision_Nocturna__Auto.Get() & 4)) luz = 3;
        }
        Campos_Movil_Entero(v, luz);
        return true;
      }
      case CAMPOFLOTA_tiempo_sin_posicion: {
        if (ultimo.tiempo.segs < 1) {
          v.texto = "--:--:--";
          return true;
        }
        v.numero = ahora - ultimo.tiempo.segs;
        // Up to two days the age is written as hours. From 172800 s on it is whole days, so 200000
        // s shows as 2 followed by the translated word.
        if (v.numero < 2 * 86400) {
          Campos_Movil_Horas(v.numero, v.texto);
        } else {
          char b[24];
          std::snprintf(b, sizeof b, "%d ", (int)(v.numero / 86400));
          v.texto = b;
          v.texto << Texto_Lengua("MovingMap", 138, "days").c_str();
        }
        return true;
      }
      case CAMPOFLOTA_hora_ultimo_punto:
      case CAMPOFLOTA_hora_ultimo_punto_local: {
        if (ultimo.tiempo.segs < 1) {
          v.texto = "--:--:--";
          return true;
        }
        TTempsUTC t;
        t.SetSegs1970(ultimo.tiempo.segs);
        v.numero = ultimo.tiempo.segs;
        Campos_Movil_Hora_Punto(t, campo == CAMPOFLOTA_hora_ultimo_punto_local, ahora, v.texto);
        return true;
      }

      // ---- depths from the map set, read at most every 3 s per field, at sea only
      case CAMPOGPS_profundidad:
      case CAMPOGPS_profundidad_adelante:
      case CAMPOGPS_profundidad_proa: {
        const int k = campo - CAMPOGPS_profundidad;
        float& d = Profundidades[k];
        const int proa = Config.tiempo_real.Usar_Linea_Proa2.GetValor();
        // The order of the tests matters: Toca_Leer_Profundidad books the 3 s wait when it answers
        // true, so it comes last, after the vehicle type and the bow line setting have allowed a
        // read. When the condition fails, the previous depth in d is shown again.
        if (Config.tiempo_real.Vehicle_Type.GetValor() == 3 && (k != 2 || (proa >= 1 && proa <= 3)) && Toca_Leer_Profundidad(k)) {
          // A stale reading must not stand for a place the charts do not cover.
          d = -10;
          TPuntoCoord donde;
          // Field 0 reads under the mobile, field 1 at the route point after the next, and field 2
          // at Posicion_Profundidad. If the route has no such point, donde stays empty and no read
          // is made.
          if (k == 0) {
            donde = Ultimo(false, nullptr, 1, false, false);
          } else if (k == 1) {
            const int i = (int)Posicion_Tramo + 2;
            if (ruta && ruta->Existe(i)) donde = (*ruta)[i].posicion;
          } else {
            donde = Posicion_Profundidad;
          }
          const auto lee = Enlaces_Movil_Documento().profundidad;
          float a, b;
          // The lookup gives two depths and the shallower is kept, the cautious choice for a
          // vessel. On failure d stays at -10, which the test below turns into "--".
          if (donde.Rellenado() && lee && lee(Documento, donde, a, b)) d = std::min(a, b);
        }
        if ((k == 1 && !ruta) || d < -2) return sin_valor();
        v.numero = d;
        break;
      }

      // ---- sea instruments
      case CAMPOGPSSEA_velocidad_corredera: v.numero = f.hay_velocidad_agua ? f.velocidad_agua : 0; break;
      case CAMPOGPSSEA_water_temperature: v.numero = f.hay_temperatura_agua ? f.temperatura_agua : 0; break;
      case CAMPOGPSSEA_depth: v.numero = f.hay_profundidad ? f.profundidad : 0; break;
      case CAMPOGPSSEA_aparent_wind_speed: v.numero = f.hay_viento_aparente ? f.viento_aparente_velocidad : 0; break;
      case CAMPOGPSSEA_aparent_wind_dir_proa: v.numero = f.hay_viento_aparente ? f.viento_aparente_angulo : 0; break;
      case CAMPOGPSSEA_aparent_wind_dir:
        v.numero = f.hay_viento_aparente ? f.viento_aparente_angulo - Rumbo_Aparente() : 0;
        break;
      case CAMPOGPSSEA_rumbo_aparente:
        if (!f.hay_rumbo_verdadero) return sin_valor();
        v.numero = Rumbo_Sensor;
        break;
      // Current speed and direction: no source measures them.
      case CAMPOGPSSEA_current_speed:
      case CAMPOGPSSEA_current_dir: return sin_valor();

      // ---- identity and attributes
      case CAMPOFLOTA_id:
        v.texto = Identificador;
        // The primary mobile goes by its configured user name once the fleet holds several
        // mobiles. Otherwise its own identifier stands.
        if (EsPrimario() && Flota_Con_Varios()) v.texto = Config.gprs.GPRS_User_Name.Get();
        return true;
      case CAMPOFLOTA_mensaje: v.texto = Texto_Mensaje; return true;
      case CAMPOFLOTA_canal: v.texto = Atributos.canal; return true;
      case CAMPOFLOTA_flota: v.texto = Atributos.flota; return true;
      case CAMPOPILOTO_matricula: v.texto = Atributos.matricula; return true;
      case CAMPOPILOTO_email: v.texto = Atributos.texto; return true;
      case CAMPOGPS_imagen: v.texto = Imagen_Nombre; return true;
      case CAMPOPILOTO_icono: v.texto = Nombre_Icono; return true;
      case CAMPOPILOTO_nick: v.texto = EsPrimario() ? Config.gprs.GPRS_Sending_Nick.Get() : Atributos.nick; return true;

      default:
        // Fields not known here are offered to the extra data first and then to the track. An
        // answer from either is returned as they wrote it, without passing through
        // Prepara_String_Campo.
        if (Extra && Extra->Retorna_Val_Campo_Global2(campo, v, p)) return true;
        return track && track->Retorna_Val_Campo_Global2(campo, v, p);
    }
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    // An exception becomes a visible text with a false result, so a failing field does not stop
    // whoever is drawing the others.
    v.texto = "Undef Error in TDatosMovilMovingMap::Retorna_Val_Campo_Global2";
    return false;
  }
}

// ------------------------------------------------------------------ edits

bool TDatosMovilMovingMap::Campo_Global_Editable(TEnumCampo campo) const {
  switch (campo) {
    case CAMPOGPS_imagen:
    case CAMPOFLOTA_canal:
    case CAMPOFLOTA_flota:
    case CAMPOPILOTO_icono:
    case CAMPOPILOTO_nick:
    case CAMPOPILOTO_color:
    case CAMPOPILOTO_track_visible: return true;
    case CAMPOPILOTO_matricula:
    case CAMPOPILOTO_email: return EsPrimario();
    default: return false;
  }
}

// Returns false for a field it does not handle, and in that case nothing is changed or saved.
// Edits meant for the track are ignored without a track and still return true.
bool TDatosMovilMovingMap::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  TThreadBlockElem bloqueo(*this, true, "MMap:Modifica_Campo");
  switch (campo) {
    case CAMPOGPS_imagen: {
      Imagen_Nombre = v.texto;
      // The picture is loaded into a new object, and the old one is deleted only after the outcome
      // is known. This object owns Imagen_Movil. If the file is missing or unreadable the mobile
      // is left without a picture, though the name is kept.
      auto* dib = new TDibIGformat;
      DString e;
      if (TFitxUtils::Verifica_Existencia_Archivo(Imagen_Nombre.c_str()) &&
          dib->Lee(Imagen_Nombre.c_str(), e, nullptr, nullptr)) {
        delete Imagen_Movil;
        Imagen_Movil = dib;
      } else {
        delete dib;
        delete Imagen_Movil;
        Imagen_Movil = nullptr;
      }
      // A number below -0.5 asks for the picture to be set without saving the mobile's properties
      // at the end.
      if (v.numero < -0.5) return true;
      break;
    }
    case CAMPOVOL_icono_3d:
      if (track) track->Modifica_Campo_Global2(campo, v, error);
      break;
    case CAMPOFLOTA_canal: Atributos.canal = v.texto; break;
    case CAMPOFLOTA_flota: Atributos.flota = v.texto; break;
    case CAMPOPILOTO_email: Atributos.texto = v.texto; break;
    case CAMPOPILOTO_icono:
      // The live mobile and the replayed track keep their icons in separate settings, so changing
      // one leaves the other alone. Mobiles that are not primary change just their own icon name.
      if (EsPrimario() && Tipo_Movil == 0) Config.tiempo_real.Nom_Bitmap_MovingMap2 = v.texto.c_str();
      else if (EsPrimario() && Tipo_Movil == MOVINGMAP_REPLAY_TRACK) Config.tiempo_real.Nom_Bitmap_MovingMapAnim = v.texto.c_str();
      Nombre_Icono = v.texto;
      Guarda_Atributos_F();
      break;
    case CAMPOPILOTO_nick:
      Atributos.nick = v.texto;
      if (EsPrimario() && Flota_Con_Varios()) Config.gprs.GPRS_Sending_Nick = v.texto.c_str();
      if (track) track->SetPiloto(v.texto.c_str());
      Guarda_Atributos_F();
      break;
    case CAMPOPILOTO_matricula:
      Atributos.matricula = v.texto;
      Guarda_Atributos_F();
      break;
    case CAMPOPILOTO_color:
      // The step through int64_t is needed because converting a negative double straight to an
      // unsigned type is undefined. This way -1 becomes 0xFFFFFFFF.
      if (track) track->color_vol = TColorIG((uint32_t)(int64_t)v.numero);
      Guarda_Atributos_F();
      break;
    case CAMPOPILOTO_track_visible:
      if (track) track->Modifica_Visible(v.numero > 0.5);
      Guarda_Atributos_F();
      break;
    default:
      return false;
  }
  // Reached by the edits that end with break. In developer mode the fleet control, if there is
  // one, also stores the mobile's properties.
  if (Modo_Desarrollador())
    if (TControlFlota* f = Flota()) f->Guarda_Props_Movil(*this);
  return true;
}

void TDatosMovilMovingMap::Obten_Campos_Props(TCampos& campos) {
  for (TEnumCampo c :
       {CAMPOFLOTA_id, CAMPOPILOTO_nick, CAMPOPILOTO_icono, CAMPOPILOTO_email, CAMPOPILOTO_matricula, CAMPOPILOTO_color,
        CAMPOPILOTO_track_visible, CAMPOGPS_direccion, CAMPOFLOTA_mensaje, CAMPOGPS_posicion_actual,
        CAMPOGPS_altura_actual, CAMPOGPS_odometro_parcial, CAMPOGPS_velocidad_actual, CAMPOGPS_velocidad_media,
        CAMPOGPS_velocidad_maxima, CAMPOGPS_puntos_track})
    campos.Anyade(c);
  // Time without position is listed for mobiles other than the primary.
  if (!EsPrimario()) campos.Anyade(CAMPOFLOTA_tiempo_sin_posicion);
  for (TEnumCampo c : {CAMPOGPS_duracion, CAMPOGPS_tiempo_movimiento, CAMPOGPS_tiempo_parado, CAMPOVOL_hora_salida,
                       CAMPOVOL_hora_llegada, CAMPOFLOTA_hora_ultimo_punto, CAMPOFLOTA_hora_ultimo_punto_local})
    campos.Anyade(c);
  if (Extra) Extra->Obten_Campos_Props(campos);
  if (Modo_Uso_Mar()) {
    campos.Anyade(CAMPOGPSSEA_rumbo_aparente);
    // Walks the enum from the log speed to the current direction, so a field placed between those
    // two values joins the list by itself. The apparent heading lies outside this loop and is
    // added separately.
    for (TEnumCampo c = CAMPOGPSSEA_velocidad_corredera; c <= CAMPOGPSSEA_current_dir; c++) campos.Anyade(c);
  }
  campos.Anyade(CAMPOVOL_icono_3d);
  campos.Anyade(CAMPOGPS_imagen);
  if (Modo_Desarrollador()) campos.Anyade(CAMPOFLOTA_canal);
}

// The icon field offers the icons of the bitmap cache as its choices. Other fields use the list of
// the base class.
bool TDatosMovilMovingMap::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo == CAMPOPILOTO_icono) {
    CacheBMP.Get_Lista_Iconos_Pointers(lista, true);
    return true;
  }
  return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
}
