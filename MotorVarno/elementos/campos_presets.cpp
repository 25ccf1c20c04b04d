// The preset field lists of the views, by mode of use and developer mode.
#include <initializer_list>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {
// Codes passed to Anyade_CamposR_tipo to choose which group of run-time fields is wanted. The
// values are explicit and not consecutive because they leave this code as plain ints, so
// renumbering them would ask CamposR for a different group.
enum TipoElem { TIPO_TRACK = 0, TIPO_WPT = 2, TIPO_MOVIL = 12, TIPO_PUNTO_TRACK = 33 };

// Appends in the order written and never empties the list, so a preset can be built from several
// calls with mode tests between them. Taking plain ints lets one list mix constants from several
// field headers with bare field numbers.
void Pon(TCampos& l, std::initializer_list<int> campos) {
  for (int c : campos) l.Anyade(c);
}
// Appends the fields that CamposR holds for the given type. While CamposR is null nothing is added
// and the preset keeps just its fixed fields, so presets can be filled before that object exists.
void Registrados(TCampos& l, int tipo) {
  if (CamposR) CamposR->Anyade_CamposR_tipo(l, tipo);
}
}  // namespace

// Emptying first makes the call repeatable: a second call rebuilds the same list instead of
// appending to it.
void TCampos::Set_Campos_ListaMapas() {
  Vacia();
  Pon(*this, {CAMPOMAP_nombre, CAMPOMAP_escala, CAMPOMAP_primario, CAMPOMAP_memoria});
}

// The mode is tested when the method runs. A list filled in air mode keeps the analysis fields
// after a mode change until this is called again.
void TCampos::Set_Campos_ListaTracks() {
  Vacia();
  Pon(*this, {CAMPOVOL_icono, CAMPOVOL_nombre_fichero, CAMPOVOL_piloto, CAMPOVOL_despegue, CAMPOVOL_duracion,
              CAMPOVOL_fecha, CAMPOVOL_hora_salida, CAMPOVOL_hora_llegada, CAMPOVOL_altura_maxima,
              CAMPOVOL_altura_minima, CAMPOVOL_vario_max, CAMPOVOL_vario_min, CAMPOVOL_velocidad_maxima,
              CAMPOVOL_distancia_recta, CAMPOVOL_distancia_total, CAMPOVOL_distancia_total_3d, CAMPOVOL_numero_puntos,
              CAMPOVOL_intervalo_grabacion, CAMPOVOL_color, CAMPOVOL_despegue, CAMPOVOL_aterrizaje,
              CAMPOVOL_descripcion});
  // The flight analysis: thermals, climb, glides, wind, and the contest claim's figures.
  if (Modo_Uso_Aire())
    Pon(*this, {CAMPOVOL_termicas, CAMPOVOL_tiempo_termicas, CAMPOVOL_porcentaje_termicas, CAMPOVOL_radio_termicas,
                CAMPOVOL_giro_derecha, CAMPOVOL_giro_izquierda, CAMPO_SUBIDA_MEDIA, CAMPO_PLANEOS, CAMPO_FINEZA_PLANEO,
                CAMPO_VELOCIDAD_PLANEO, CAMPO_VIENTO_VELOCIDAD, CAMPO_VIENTO_RUMBO, CAMPO_OLC_LIBRE, CAMPO_OLC_FAI,
                CAMPO_OLC_PLANO, CAMPO_OLC_PUNTOS});
}

// Appends its 16 fields without calling Vacia, so whatever the list already holds stays in front.
// A caller that wants exactly this preset has to empty the list first.
void TCampos::Set_Campos_Default_Lista_Tramos_Air() {
  Pon(*this, {CAMPOTRAMO_icono, CAMPOTRAMO_tipo, CAMPOTRAMO_vario_medio, CAMPOTRAMO_vueltas, CAMPOTRAMO_fineza_recta,
              CAMPOVOL_duracion, CAMPOVOL_distancia_total, CAMPOVOL_velocidad_media, CAMPOVOL_desnivel,
              CAMPOTRAMO_rumbo, CAMPOTRAMO_radio_medio, CAMPOTRAMO_rumbo_deriva, CAMPOTRAMO_velocidad_deriva,
              CAMPOTRAMO_inclinacion, CAMPOTRAMO_vario_max, CAMPOTRAMO_vario_min});
}

// The 16 default leg fields above plus the separate left and right turn counts, 18 in all. A field
// added to the default list belongs here too, or it would be shown by default yet be absent from
// the available ones. This one does not empty the list either.
void TCampos::Set_Campos_Disponibles_Lista_Tramos_Air() {
  Pon(*this,
         {CAMPOTRAMO_icono, CAMPOTRAMO_tipo, CAMPOTRAMO_vario_medio, CAMPOTRAMO_vueltas, CAMPOTRAMO_vueltas_izquierda,
          CAMPOTRAMO_vueltas_derecha, CAMPOTRAMO_fineza_recta, CAMPOVOL_duracion, CAMPOVOL_distancia_total,
          CAMPOVOL_velocidad_media, CAMPOVOL_desnivel, CAMPOTRAMO_rumbo, CAMPOTRAMO_radio_medio,
          CAMPOTRAMO_rumbo_deriva, CAMPOTRAMO_velocidad_deriva, CAMPOTRAMO_inclinacion, CAMPOTRAMO_vario_max,
          CAMPOTRAMO_vario_min});
}

// Adds its single field to the existing contents; nothing is cleared.
void TCampos::Set_Campos_Disponibles_Hint_Mapas() { Anyade(CAMPOELEM_nombre_fichero); }

// Has no mode tests, so the list is the same in air, sea, land and developer use.
void TCampos::Set_Campos_Disponibles_Lista_MovingMap() {
  Vacia();
  Pon(*this, {CAMPOFLOTA_id, CAMPOGPS_posicion_actual, CAMPOGPS_diferencial, CAMPOGPS_altura_actual, CAMPOFLOTA_mensaje,
              CAMPOFLOTA_tiempo_sin_posicion, CAMPOPILOTO_nick, CAMPOPILOTO_icono, CAMPOPILOTO_matricula,
              CAMPOGPS_direccion, CAMPOFLOTA_hora_ultimo_punto, CAMPOFLOTA_hora_ultimo_punto_local,
              CAMPOGPS_velocidad_actual, CAMPOGPS_velocidad_media, CAMPOGPS_velocidad_maxima, CAMPOGPS_altura_actual,
              CAMPOGPS_vario_actual, CAMPOGPS_tiempo_parado,
              CAMPOGPS_tiempo_movimiento, CAMPOGPS_duracion, CAMPOPILOTO_email, CAMPOGPS_puntos_track,
              CAMPOGPS_odometro_parcial, CAMPOGPS_hora_local_actual, CAMPOGPS_fecha_hora_actual, CAMPOPILOTO_color,
              CAMPOPILOTO_track_visible});
}

// The two branches are complete lists, not a common part with extras. Six fields, such as
// take-off, date and duration, appear in both at different positions, so a change to a shared
// field has to be made twice. Sea use takes the second branch along with land.
void TCampos::Set_Campos_Libro_Vuelo_Defecto() {
  Vacia();
  if (Modo_Uso_Aire())
    Pon(*this, {CAMPOVOL_numero_en_libro, CAMPOVOL_despegue, CAMPOVOL_fecha, CAMPOVOL_hora_salida, CAMPOVOL_duracion,
                CAMPOVOL_aparato, CAMPOVOL_vario_max, CAMPOVOL_vario_min, CAMPOVOL_descripcion, CAMPOVOL_desnivel_final,
                CAMPOVOL_ganancia_altura});
  else
    Pon(*this, {CAMPOVOL_despegue, CAMPOVOL_fecha, CAMPOVOL_hora_salida, CAMPOVOL_duracion, CAMPOVOL_distancia_total,
                CAMPOVOL_subida_acumulada, CAMPOVOL_velocidad_media, CAMPOVOL_pulso_medio, CAMPOVOL_cadencia_media,
                CAMPOTRAMO_reserva_calculo1, CAMPOVOL_aparato, CAMPOVOL_descripcion});
}

// Holds every field of both branches of the default logbook list whatever the mode, so a default
// column can always be found here. Keep that true when extending either default.
void TCampos::Set_Campos_Libro_Vuelo_Total() {
  Vacia();
  Pon(*this, {CAMPOVOL_nombre_corto, CAMPOVOL_numero_en_libro, CAMPOVOL_despegue, CAMPOVOL_fecha, CAMPOVOL_hora_salida,
              CAMPOVOL_duracion, CAMPOVOL_aparato, CAMPOVOL_descripcion, CAMPOVOL_piloto, CAMPOFLOTA_id,
              CAMPOVOL_vario_max, CAMPOVOL_vario_min, CAMPOVOL_copiloto, CAMPOVOL_distancia_recta,
              CAMPOVOL_distancia_tarea, CAMPOVOL_hora_llegada, CAMPOVOL_distancia_total,
              CAMPOVOL_altura_maxima, CAMPOVOL_altura_minima, CAMPOVOL_desnivel_final, CAMPOVOL_desnivel,
              CAMPOVOL_subida_acumulada, CAMPOVOL_ganancia_altura, CAMPOVOL_velocidad_maxima,
              CAMPOVOL_velocidad_media, CAMPOVOL_pulso_medio, CAMPOVOL_cadencia_media, CAMPOTRAMO_reserva_calculo1,
              CAMPOVOL_tipo_planeador, CAMPOVOL_fecha_alta});
  if (Modo_Desarrollador()) Pon(*this, {CAMPOVOL_distancia_total_3d, CAMPOVOL_puntos_olc, CAMPOVOL_tiempo_parado,
                                        CAMPOVOL_nombre_corto, CAMPOVOL_categoria});
}

// With vacia false the fields go after those already present, which is how the route preset puts
// its own columns in front of these. With corta true the result is the four base fields and 707.
void TCampos::Set_Campos_ListaWP(bool corta, bool vacia) {
  if (vacia) Vacia();
  Pon(*this, {CAMPOBALIZA_icono, CAMPOBALIZA_nombre, CAMPOBALIZA_descripcion, CAMPOBALIZA_posicion});
  // Returning here also skips the developer fields and the registered run-time fields, so the
  // short list has the same content in every mode.
  if (corta) {
    Anyade(707);
    return;
  }
  Pon(*this, {CAMPOBALIZA_texto_y, CAMPOBALIZA_texto_x, CAMPOBALIZA_altura, CAMPOBALIZA_fecha, CAMPOBALIZA_hora,
              CAMPOBALIZA_distancia_proximidad, CAMPOBALIZA_demora_proximidad, CAMPOBALIZA_rumbo});
  if (Modo_Desarrollador()) Pon(*this, {CAMPOBALIZA_zoom_visible, CAMPOBALIZA_color_texto, CAMPOBALIZA_color_fondo,
                                        CAMPOBALIZA_posicion_texto, CAMPOBALIZA_simbolo, CAMPOBALIZA_radio_proximidad});
  // Comes after the fixed fields so that run-time ones end the full list and do not shift the
  // fixed positions.
  Registrados(*this, TIPO_WPT);
}

// With con_wpt true the list is compact: outside air and developer use it is number, icon, name,
// leg distance, accumulated distance and bearing, six fields. With con_wpt false the icon and name
// are left out at this point because the whole waypoint list, which starts with them, is appended
// at the end.
void TCampos::Set_Campos_ListaWP_Ruta(bool con_wpt, bool vacia) {
  if (vacia) Vacia();
  Anyade(CAMPOPUNTORUTA_numero);
  if (con_wpt) Pon(*this, {CAMPOBALIZA_icono, CAMPOBALIZA_nombre});
  Pon(*this, {CAMPOPUNTORUTA_distancia_tramo, CAMPOPUNTORUTA_distancia_acumulada, CAMPOPUNTORUTA_demora});
  // Either mode is enough for 1307, and it stays next to the other leg figures, ahead of the
  // waypoint fields.
  if (Modo_Uso_Aire() || Modo_Desarrollador()) Anyade(1307);
  // The second false matters: with true, Vacia would drop the route fields just added. The first
  // asks for the full list, so the developer and registered waypoint fields come along too.
  if (!con_wpt) Set_Campos_ListaWP(false, false);
}

namespace {
// The series of a track a graph can show (both graph presets share it).
void Series_Grafica(TCampos& l, std::initializer_list<int> inicio) {
  // Read once so that the wind pair and the choice between 31 and 60 follow the same mode within
  // one call.
  bool aire = Modo_Uso_Aire();
  // The caller's own fields go first, so each graph preset decides how its list begins while the
  // rest stays common. The caller must also have emptied the list.
  Pon(l, inicio);
  Pon(l, {CAMPOGPS_velocidad, CAMPOGPS_velocidad_aire});
  if (aire) Pon(l, {CAMPOGPS_viento_direccion, CAMPOGPS_viento_velocidad});
  Pon(l, {CAMPOGPS_vario, CAMPOGPS_temperatura});
  // Exactly one of the two is added: 31 in air use, 60 in any other, sea included.
  l.Anyade(aire ? 31 : 60);
  Pon(l, {CAMPOGPS_rumbo, CAMPOGPS_speed_to_fly, CAMPOGPS_delta_speed_to_fly, CAMPOGPS_pulso, CAMPOGPS_rpm});
}
}  // namespace

// Starts with 35, 2 and 14, of which 14 is missing from the other graph preset. In air use the
// total is 8 + 2 + 2 + 2 + 1 + 5 = 20 fields, elsewhere 18. Registered track point fields are not
// offered here.
void TCampos::Set_Campos_Disponibles_GraficaX() {
  Vacia();
  Series_Grafica(*this, {35, 2, 14, 6, 12, 43, 44, 36});
}

// Has the same shared series as the X preset, but 35 and 2 close the opening group instead of
// leading it, and the registered track point fields are added at the end.
void TCampos::Set_Campos_Disponibles_Grafica() {
  Vacia();
  Series_Grafica(*this, {6, 12, 43, 44, 36, 35, 2});
  Registrados(*this, TIPO_PUNTO_TRACK);
}

// Does not empty the list, so the caller has to. The mode tests are split over several lines
// because the order of the calls is the order of the fields; merging the air blocks would move
// fields.
void TCampos::Set_Campos_Disponibles_Colorv() {
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  Pon(*this, {CAMPOGPS_altura, CAMPOGPS_velocidad, CAMPOGPS_vario});
  if (aire) Pon(*this, {CAMPOGPS_velocidad_aire, CAMPOGPS_altura_suelo, CAMPOGPS_altura_sobre_suelo,
                        CAMPOGPS_viento_velocidad, CAMPOGPS_viento_direccion});
  Anyade(11);
  if (dev) Anyade(27);
  if (aire) Pon(*this, {CAMPOGPS_fineza, CAMPOGPS_speed_to_fly, CAMPOGPS_delta_speed_to_fly});
  // A developer in air use gets 60 together with the air fields; only an air user without
  // developer mode goes without it. Sea use passes the test as well, since it asks just for not
  // being air.
  if (!aire || dev) Anyade(60);  // land or developer
  if (dev) Anyade(38);
  Pon(*this, {CAMPOGPS_hora, CAMPOGPS_hora_utc, CAMPOGPS_satelites, CAMPOGPS_altura_gps, CAMPOGPS_altura_baro,
              CAMPOGPS_pulso, CAMPOGPS_rpm});
  Registrados(*this, TIPO_PUNTO_TRACK);
}

// The first parameter is unnamed and has no effect. With segundo true the GPS and barometric
// altitudes are left out, while the plain altitude stays. The list is not emptied, which the track
// point hint preset relies on.
void TCampos::Set_Campos_Disponibles_ListaPuntosTrack(bool, bool segundo) {
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  // Land means neither air nor sea here, so 60 is withheld at sea, unlike in the colour preset,
  // where not being air is enough.
  bool tierra = !aire && !Modo_Uso_Mar();
  Pon(*this, {CAMPOGPS_numero_punto, CAMPOGPS_posicion, CAMPOGPS_fecha, CAMPOGPS_hora, CAMPOGPS_fecha_utc,
              CAMPOGPS_hora_utc, CAMPOGPS_velocidad, CAMPOGPS_velocidad_aire, CAMPOGPS_fix_valido, CAMPOGPS_altura});
  if (!segundo) Pon(*this, {CAMPOGPS_altura_gps, CAMPOGPS_altura_baro});
  Pon(*this, {CAMPOGPS_altura_suelo, CAMPOGPS_altura_sobre_suelo});
  if (aire) Pon(*this, {CAMPOGPS_viento_velocidad, CAMPOGPS_viento_direccion, CAMPOGPS_speed_to_fly,
                        CAMPOGPS_delta_speed_to_fly});
  Pon(*this, {CAMPOGPS_vario, CAMPOGPS_temperatura, CAMPOGPS_satelites, CAMPOGPS_distancia_salida, CAMPOGPS_rumbo});
  if (dev) Anyade(38);
  Pon(*this, {CAMPOGPS_pulso, CAMPOGPS_rpm, CAMPOTRAMO_velocidad_sensor});
  if (tierra) Anyade(60);
  Pon(*this, {CAMPOGPS_descripcion, CAMPOGPS_icono_punto, CAMPOGPS_icono_siguiente_punto,
              CAMPOPUNTORUTA_distancia_tramo, CAMPOGPS_distancia_anterior});
  // The registered fields are not the last ones: 343 in developer mode and then 26 in every mode
  // follow them.
  Registrados(*this, TIPO_PUNTO_TRACK);
  if (dev) Anyade(343);
  Anyade(26);
}

// Wraps the whole track point list between two flight fields and two closing ones. This works only
// because the inner call appends without emptying; a Vacia there would lose the flight name and
// pilot added first.
void TCampos::Set_Campos_Disponibles_HintPuntTracks() {
  Pon(*this, {CAMPOVOL_nombre, CAMPOVOL_piloto});
  Set_Campos_Disponibles_ListaPuntosTrack(false, false);
  Pon(*this, {CAMPOTRAMO_nombre, CAMPOGPS_distancia_referencia});
}

void TCampos::Set_Campos_Disponibles_Barra() {
  Vacia();
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  bool tierra = !aire && !Modo_Uso_Mar();
  Pon(*this, {CAMPOGPS_coordenadas_raton, CAMPOGPS_direccion_raton, CAMPOGPS_velocidad_permitida, CAMPOGPS_altura_raton,
              CAMPOGPS_fecha, CAMPOGPS_hora, CAMPOGPS_velocidad, CAMPOGPS_velocidad_aire, CAMPOGPS_altura,
              CAMPOGPS_altura_suelo, CAMPOGPS_altura_sobre_suelo});
  if (aire) Pon(*this, {CAMPOGPS_viento_velocidad, CAMPOGPS_viento_direccion});
  Pon(*this, {CAMPOGPS_vario, CAMPOGPS_temperatura, CAMPOGPS_satelites, CAMPOGPS_distancia_salida,
              CAMPOGPS_numero_punto, CAMPOGPS_rumbo});
  // Sea use falls on the 60 side here, although tierra is false for it. The next test does exclude
  // sea, so a developer at sea gets 60 but not 27.
  Anyade(aire ? 31 : 60);
  if (tierra && dev) Anyade(27);
  Pon(*this, {CAMPOGPS_pulso, CAMPOGPS_rpm, CAMPOTRAMO_velocidad_sensor, CAMPOVOL_nombre, CAMPOVOL_piloto,
              CAMPOVOL_fecha, CAMPOVOL_hora_salida, CAMPOVOL_duracion, CAMPOVOL_distancia_recta,
              CAMPOVOL_distancia_total, CAMPOVOL_velocidad_maxima, CAMPOVOL_velocidad_media, CAMPOVOL_track_3d,
              CAMPOVOL_altura_maxima, CAMPOVOL_altura_minima, CAMPOVOL_altura_despegue, CAMPOVOL_altura_aterrizaje,
              CAMPOVOL_ganancia_altura, CAMPOVOL_desnivel_final, CAMPOVOL_desnivel, CAMPOVOL_subida_acumulada,
              CAMPOVOL_bajada_acumulada, CAMPOVOL_vario_max, CAMPOVOL_vario_min, CAMPOVOL_area,
              CAMPOVARNOXIS_datum});
  if (dev) Pon(*this, {CAMPOFLOTA_usuarios_conectados, CAMPOMAP_memoria_cache, CAMPOMAP_tiempo_ultima_celda,
                       CAMPO3D_fotogramas_segundo, CAMPO3D_ms_fotograma, CAMPO3D_rumbo_camara,
                       CAMPO3D_inclinacion_camara, CAMPO3D_altura_camara, CAMPO3D_distancia_camara});
}

// partes is a bit mask: 1 gives the basic fields, 2 the advanced ones, 3 both. The list is emptied
// in every case, so 0 leaves it without fields.
void TCampos::Set_Campos_Disponibles_MovingMap(int partes) {
  Vacia();
  DString basico = Config.campos.Fields_List_Basic2.Get();
  DString avanzado = Config.campos.Fields_List_Adv2.Get();
  if (partes & 1) {
    // A stored list that is not empty replaces the built-in one entirely. A field added to the
    // built-in set below therefore does not reach a user whose configuration holds a list of its
    // own.
    if (basico.strlen() > 0)
      *this << basico.c_str();
    else
      Pon(*this, {CAMPOGPS_velocidad_actual, CAMPOGPS_altura_actual, CAMPOGPS_altura_a_siguiente,
                  CAMPOGPS_altura_a_destino, CAMPOGPS_rumbo_3d, CAMPOGPS_distancia_siguiente,
                  CAMPOGPS_distancia_destino, CAMPOGPS_llegada_siguiente, CAMPOGPS_llegada_destino,
                  CAMPOGPS_odometro_total, CAMPOGPS_odometro_parcial, CAMPOGPS_pendiente_actual,
                  CAMPOGPS_hora_local_actual, CAMPOGPS_fecha_hora_actual, CAMPOGPS_giro_siguiente,
                  CAMPOGPS_modo_termica, 339,
                     373});
  }
  if (partes & 2) {
    // Decided apart from the basic part, so a stored basic list can be combined with the built-in
    // advanced one. The mode tests below run only in the built-in case; a stored list is taken as
    // it is, whatever the mode.
    if (avanzado.strlen() > 0) {
      *this << avanzado.c_str();
    } else {
      bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
      Pon(*this, {CAMPOGPS_tiempo_siguiente, CAMPOGPS_tiempo_destino, CAMPOGPS_demora_siguiente,
                  CAMPOGPS_velocidad_media, CAMPOGPS_rumbo_actual,  CAMPOGPS_precision, CAMPOGPS_hdop,
                  CAMPOGPS_velocidad_maxima,  CAMPOGPS_velocidad_varno_media, CAMPOGPS_estado_conexion,
                  CAMPOGPS_posicion_actual,  CAMPOGPS_vario_actual,  CAMPOGPS_temperatura_actual,
                  CAMPOGPS_nombre_siguiente,
                  CAMPOGPS_distancia_a_ruta, CAMPOGPS_demora_raton,  CAMPOGPS_distancia_raton,
                  CAMPOGPS_variacion_rumbo, CAMPOGPS_diferencial,  CAMPOGPS_satelites_actual,
                  CAMPOGPS_calidad_senyal, CAMPOGPS_altura_gps_actual,  CAMPOGPS_altura_baro_actual,
                  CAMPOGPS_direccion,  CAMPOGPS_progreso_ruta, CAMPOGPS_icono_siguiente,
                  CAMPOGPS_icono_giro_siguiente, CAMPOGPS_texto_siguiente,
                  CAMPOGPS_icono_radar, CAMPOFLOTA_tiempo_sin_paquetes, CAMPOFLOTA_tiempo_sin_posicion,
                  CAMPOFLOTA_hora_ultimo_punto, CAMPOFLOTA_hora_ultimo_punto_local, CAMPOFLOTA_movil_seleccionado,
                  CAMPOFLOTA_id, CAMPOFLOTA_mensaje, CAMPOGPS_altura_terreno,  CAMPOGPS_vista_satelites,
                  CAMPOGPS_odometro, CAMPOGPS_coordenadas_raton,   CAMPOGPS_velocidad_permitida,
                  CAMPOGPS_puntos_track,
                  CAMPOGPS_altura_maxima,  CAMPOGPS_cronometro, CAMPOVOL_subida_acumulada, CAMPOVOL_bajada_acumulada,
                  CAMPOGPS_tiempo_parado,  CAMPOGPS_tiempo_movimiento,  CAMPOGPS_velocidad_limite,  CAMPOGPS_imagen,
                  CAMPOGPS_salida_sol, CAMPOGPS_puesta_sol, CAMPOVOL_nombre_fichero, CAMPOGPS_pulso,
                  CAMPOGPS_limite_velocidad_poi, CAMPOGPS_distancia_poi});
      // The three motion fields are the only ones held back by a mode, fleet control, instead of
      // being added by one.
      if (!Modo_Control_Flota()) Pon(*this, {CAMPOGPS_aceleracion_longitudinal_actual,
                                             CAMPOGPS_aceleracion_lateral_actual, CAMPOGPS_radio_giro_actual});
      if (aire || dev) Pon(*this, {CAMPOGPS_altura_sobre_suelo_actual, CAMPOGPS_fineza_instantanea});
      if (aire) Pon(*this, {CAMPOGPS_fineza_dem, CAMPOGPS_viento_velocidad_actual, CAMPOGPS_viento_direccion_actual,
                            CAMPOGPS_velocidad_aire_actual, CAMPOGPS_speed_to_fly_actual,
                            CAMPOGPS_delta_speed_to_fly_actual, CAMPOGPS_modo_ascenso, CAMPOGPS_altura_sobre_siguiente,
                            CAMPOGPS_fineza_siguiente, CAMPOGPS_fineza_destino});
      if (Modo_Uso_Mar()) Pon(*this, {CAMPOGPSSEA_rumbo_aparente, CAMPOGPSSEA_velocidad_corredera,
                                      CAMPOGPSSEA_water_temperature, CAMPOGPSSEA_depth, CAMPOGPSSEA_aparent_wind_speed,
                                      CAMPOGPSSEA_aparent_wind_dir, CAMPOGPSSEA_boat_wind_picture,
                                      CAMPOGPSSEA_current_speed, CAMPOGPSSEA_current_dir});
      if (dev) {
        Pon(*this, {CAMPOGPS_via_actual, CAMPOGPS_pk_actual, CAMPOGPS_distancia_tramo, CAMPOGPS_posicion_ruta,
                    CAMPOGPS_vision_3d, CAMPOGPS_barra_navegacion, CAMPOESCALA_porcentaje, CAMPOESCALA_metros_pixel,
                    CAMPOGPS_potencia_actual, CAMPOGPS_tiempo_proceso, CAMPOGPS_estado_envio, CAMPOGPS_tick_recepcion,
                    CAMPOVARNOXIS_memoria_reservada, CAMPOFLOTA_canal, CAMPOFLOTA_usuarios_conectados,
                    CAMPOMAP_memoria_cache,
                    CAMPOMAP_tiempo_ultima_celda, CAMPOMAP_memoria_cache_mpvf, CAMPOFLOTA_flota, CAMPOGPS_estado_gps,
                       2103, CAMPOGPS_exceso_velocidad, CAMPOGPS_vision_nocturna, CAMPOGPS_referencia_siguiente});
        // Needs both modes at once, being nested in the developer block; air use alone does not
        // add these two.
        if (aire) Pon(*this, {CAMPOGPS_bateria_gps, CAMPOGPS_sentido_giro});
      }
      int pois = Config.tiempo_real.DistToNext_Poi_Types.Numero();
      // Adds one field per configured type, numbered upwards from 367: three types give 367, 368
      // and 369, none gives nothing. The configuration is read at this moment, so a change in the
      // number of types shows only after the list is filled again.
      for (int i = 0; i < pois; i++) Anyade(367 + i);
    }
  }
  // The advanced part ends with the live data's own run-time fields, stored list or not.
  if (partes & 2) Registrados(*this, TIPO_MOVIL);
  // Works on the whole list with both ends inclusive, after every part is in. Basic, advanced and
  // registered fields are thus ordered together, and the order of the calls above does not fix the
  // final one, unlike in the other presets.
  ReordenaAlpha(0, Numero() - 1);
}
