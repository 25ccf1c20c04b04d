// Field names: the built-in name table, dictionary texts with their "|" variants, the
// short labels and hints.
#include <cstring>
#include <mutex>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/campos_tablas.h"

namespace {

const char* const kSecciones[] = {"DirizAVE", "Vuelos",   "MovingMap", "Menu",  "Balizas",
                                  "Mapas",    "Opciones", "Rutas",     "Relieves", "3D",
                                  "Fotos",    "Comunicaciones", "Windows", "Trailhub", "OLC"};
enum { S_DIRIZAVE = 0, S_VUELOS = 1 };
const int kNumSecciones = sizeof(kSecciones) / sizeof(kSecciones[0]);

// One built-in name: a dictionary text (section index, number) followed by the literal, or
// with section -1 the literal alone. Names that depend on a mode or a setting are rules below.
struct TNombreCampo {
  int16_t campo;
  int8_t seccion;
  int16_t numero;
  const char* literal;
};

const TNombreCampo kNombres[] = {
    {CAMPOGPS_coordenadas_raton, -1, 0, "Mouse Coordinates"},
    {CAMPOGPS_fecha_utc, 0, 11, " (UTC)"},
    {CAMPOGPS_hora_utc, 1, 26, " (UTC)"},
    {CAMPOGPS_velocidad, 0, 60, nullptr},
    {CAMPOGPS_velocidad_aire, 0, 19, nullptr},
    {CAMPOGPS_fix_valido, 1, 27, nullptr},
    {CAMPOGPS_altura, 0, 63, nullptr},
    {7, 0, 22, nullptr},
    {CAMPOGPS_viento_velocidad, 0, 17, nullptr},
    {CAMPOGPS_viento_direccion, 0, 16, nullptr},
    {CAMPOGPS_temperatura, 0, 67, nullptr},
    {CAMPOGPS_altura_suelo, 0, 64, nullptr},
    {CAMPOGPS_satelites, 0, 38, nullptr},
    {CAMPOGPS_distancia_salida, 1, 101, nullptr},
    {CAMPOGPS_numero_punto, 1, 97, nullptr},
    {CAMPOGPS_rumbo, 1, 116, nullptr},
    {CAMPOGPS_aceleracion_longitudinal_actual, 2, 17, nullptr},
    {CAMPOGPS_distancia_raton, 0, 58, nullptr},
    {CAMPOGPS_posicion_actual, 0, 21, nullptr},
    {CAMPOGPS_demora_raton, 0, 59, nullptr},
    {CAMPOGPS_velocidad_actual, 0, 61, nullptr},
    {CAMPOGPS_rumbo_actual, 0, 62, nullptr},
    {23, 0, 37, nullptr},
    {CAMPOGPS_posicion, 0, 21, nullptr},
    {CAMPOGPS_radio_giro_actual, 2, 54, nullptr},
    {CAMPOGPS_radio_giro, 2, 54, nullptr},
    {CAMPOGPS_potencia, 2, 52, nullptr},
    {CAMPOGPS_contenedor, -1, 0, "CAMPOGPS_contenedor"},
    {CAMPOGPS_distancia_anterior, 3, 515, nullptr},
    {CAMPOGPS_fineza, 1, 153, nullptr},
    {CAMPOGPS_speed_to_fly, 1, 266, nullptr},
    {CAMPOGPS_delta_speed_to_fly, 1, 267, nullptr},
    {CAMPOGPS_fecha, 0, 11, nullptr},
    {CAMPOGPS_hora, 1, 26, nullptr},
    {CAMPOGPS_altura_sobre_suelo, 0, 79, nullptr},
    {CAMPOGPS_altura_sobre_suelo_actual, 0, 80, nullptr},
    {CAMPOGPS_punto_xy_valido, -1, 0, "Valid XY point"},
    {CAMPOGPS_aceleracion_lateral_actual, 2, 18, nullptr},
    {CAMPOGPS_altura_actual, 2, 22, nullptr},
    {42, -1, 0, "Vision 3D MovingMap"},
    {CAMPOGPS_altura_gps, 0, 89, nullptr},
    {CAMPOGPS_altura_baro, 0, 90, nullptr},
    {45, 0, 101, nullptr},
    {CAMPOGPS_direccion, 0, 101, nullptr},
    {CAMPOGPS_rumbo_3d, 9, 59, nullptr},
    {48, -1, 0, "Barra de Navegación"},
    {CAMPOGPS_vista_satelites, 2, 46, nullptr},
    {CAMPOGPS_pulso, 1, 194, nullptr},
    {CAMPOGPS_altura_terreno, 0, 37, nullptr},
    {CAMPOGPS_fineza_instantanea, 1, 153, nullptr},
    {CAMPOGPS_pendiente_actual, 1, 202, nullptr},
    {CAMPOGPS_pendiente, 1, 202, nullptr},
    {CAMPOGPS_potencia_actual, -1, 0, "Potencia"},
    {CAMPOGPS_fineza_dem, 1, 225, nullptr},
    {CAMPOGPS_odometro_total, 2, 56, nullptr},
    {CAMPOGPS_odometro_parcial, 2, 183, nullptr},
    {66, 2, 158, nullptr},
    {67, 2, 78, nullptr},
    {CAMPOGPS_viento_velocidad_actual, 0, 17, nullptr},
    {CAMPOGPS_viento_direccion_actual, 0, 16, nullptr},
    {CAMPOGPS_sentido_giro, -1, 0, "Sentido giro th"},
    {CAMPOGPS_altura_maxima, 1, 37, nullptr},
    {CAMPOGPS_velocidad_maxima, 1, 16, nullptr},
    {CAMPOGPS_tiempo_proceso, -1, 0, "T.Proceso"},
    {CAMPOGPS_temperatura_actual, 0, 67, nullptr},
    {CAMPOGPS_velocidad_aire_actual, 0, 19, nullptr},
    {CAMPOGPS_speed_to_fly_actual, 0, 123, nullptr},
    {CAMPOGPS_bateria_gps, -1, 0, "GPS Battery"},
    {CAMPOGPS_distancia_referencia, 0, 305, nullptr},
    {CAMPOGPS_puntos_track, 1, 39, nullptr},
    {80, 0, 240, nullptr},
    {CAMPOGPS_estado_envio, -1, 0, "Send Status"},
    {CAMPOGPS_tick_recepcion, -1, 0, "Stress"},
    {CAMPOGPS_tiempo_parado, 1, 207, nullptr},
    {CAMPOGPS_duracion, 1, 14, nullptr},
    {CAMPOGPS_tiempo_movimiento, 1, 208, nullptr},
    {86, 2, 133, nullptr},
    {CAMPOGPS_imagen, 2, 94, nullptr},
    {CAMPOGPS_delta_speed_to_fly_actual, 1, 267, nullptr},
    {CAMPOGPS_diferencial, 0, 238, nullptr},
    {CAMPOGPS_satelites_actual, 0, 187, nullptr},
    {CAMPOGPS_altura_gps_actual, 0, 89, nullptr},
    {CAMPOGPS_altura_baro_actual, 0, 90, nullptr},
    {CAMPOGPS_presion, 0, 257, nullptr},
    {CAMPOGPS_rpm, -1, 0, "RPM"},
    {CAMPOGPS_via_actual, -1, 0, "Via actual"},
    {CAMPOGPS_pk_actual, -1, 0, "PK  actual"},
    {CAMPOGPS_descripcion, 4, 5, nullptr},
    {98, 0, 189, nullptr},
    {CAMPOGPS_velocidad_limite, 0, 239, nullptr},
    {CAMPOVOL_nombre, 1, 42, nullptr},
    {CAMPOVOL_despegue, 1, 57, nullptr},
    {CAMPOVOL_hora_local, 6, 27, nullptr},
    {CAMPOVOL_vario_max, 1, 65, nullptr},
    {CAMPOVOL_vario_min, 1, 66, nullptr},
    {CAMPOVOL_copiloto, 1, 67, nullptr},
    {CAMPOVOL_distancia_recta, 1, 15, nullptr},
    {CAMPOVOL_duracion, 1, 14, nullptr},
    {CAMPOVOL_fecha, 0, 11, nullptr},
    {CAMPOVOL_hora_salida, 1, 12, nullptr},
    {CAMPOVOL_distancia_total, 1, 17, nullptr},
    {CAMPOVOL_descripcion, 1, 47, nullptr},
    {CAMPOVOL_modelo_gps, 1, 40, nullptr},
    {CAMPOVOL_serie_gps, 1, 98, nullptr},
    {CAMPOVOL_numero_puntos, 1, 39, nullptr},
    {CAMPOVOL_intervalo_grabacion, 1, 19, nullptr},
    {CAMPOVOL_track_3d, 1, 46, nullptr},
    {CAMPOVOL_altura_maxima, 1, 37, nullptr},
    {CAMPOVOL_altura_minima, 1, 38, nullptr},
    {CAMPOVOL_desnivel_final, 1, 68, nullptr},
    {CAMPOVOL_desnivel, 1, 69, nullptr},
    {CAMPOVOL_subida_acumulada, 1, 322, nullptr},
    {CAMPOVOL_ganancia_altura, 1, 71, nullptr},
    {CAMPOVOL_velocidad_maxima, 1, 16, nullptr},
    {CAMPOVOL_velocidad_media, 1, 18, nullptr},
    {CAMPOVOL_tipo_planeador, 1, 99, nullptr},
    {CAMPOVOL_id_planeador, 1, 100, nullptr},
    {CAMPOVOL_numero_en_libro, 1, 58, nullptr},
    {CAMPOVOL_aparato, 1, 60, nullptr},
    {CAMPOVOL_numero_vuelo, -1, 0, "Número de vuelo en el aparato:"},
    {CAMPOVOL_nombre_fichero, 1, 42, nullptr},
    {CAMPOVOL_altura_despegue, 1, 114, nullptr},
    {CAMPOVOL_altura_aterrizaje, 1, 115, nullptr},
    {CAMPOVOL_firmado, 1, 125, nullptr},
    {CAMPOVOL_polar, 1, 272, nullptr},
    {CAMPOVOL_id_competicion, 1, 160, nullptr},
    {CAMPOVOL_clase_competicion, 1, 159, nullptr},
    {CAMPOVOL_distancia_tarea, 1, 154, nullptr},
    {144, -1, 0, "Email"},
    {CAMPOVOL_espaciado_medio, -1, 0, "Distancia media entre puntos"},
    {CAMPOVOL_fecha_alta, 13, 9, nullptr},
    {CAMPOVOL_fecha_ultimo_punto, -1, 0, "Date of last point"},
    {CAMPOVOL_puntos_olc, 14, 25, nullptr},
    {CAMPOVOL_icono, 1, 24, nullptr},
    {CAMPOGPS_precision, 0, 218, nullptr},
    {CAMPOVOL_distancia_total_3d, 1, 167, nullptr},
    {CAMPOVOL_termicas, 1, 188, nullptr},
    {CAMPOVOL_tiempo_termicas, 1, 189, nullptr},
    {CAMPOVOL_porcentaje_termicas, 1, 190, nullptr},
    {CAMPOVOL_sensor_presion, 1, 197, nullptr},
    {CAMPOVOL_pendiente_max, 1, 200, nullptr},
    {CAMPOVOL_pendiente_min, 1, 201, nullptr},
    {CAMPOVOL_ancho_linea, 0, 108, nullptr},
    {CAMPOVOL_tiempo_parado, 1, 207, nullptr},
    {CAMPOVOL_tiempo_movimiento, 1, 208, nullptr},
    {CAMPOVOL_tiempo_subiendo, -1, 0, "CAMPOVOL_tiempo_subiendo"},
    {CAMPOVOL_area, 0, 109, nullptr},
    {CAMPOVOL_velocidad_recta, 1, 230, nullptr},
    {CAMPOVOL_radio_termicas, 1, 229, nullptr},
    {CAMPOVOL_giro_derecha, 1, 235, nullptr},
    {CAMPOVOL_giro_izquierda, 1, 236, nullptr},
    {CAMPOVOL_color, 1, 22, nullptr},
    {CAMPOVOL_icono_3d, -1, 0, "3D Icon"},
    {CAMPOVOL_campos_punto, 1, 247, nullptr},
    {CAMPOVOL_ancho_metros, 6, 148, nullptr},
    {CAMPOVOL_aterrizaje, 1, 273, nullptr},
    {CAMPOVOL_energia, 1, 296, nullptr},
    {CAMPOVOL_estilo_linea, 5, 175, nullptr},
    {CAMPOVOL_potencia_media, 1, 297, nullptr},
    {CAMPOVOL_potencia_ascenso, 1, 298, nullptr},
    {CAMPOVOL_masa, 1, 295, nullptr},
    {CAMPOVOL_K_Aire, -1, 0, "CAMPOVOL_K_Aire"},
    {CAMPOVOL_cadencia_media, 1, 293, nullptr},
    {CAMPOVOL_cadencia_max, 1, 294, nullptr},
    {CAMPOVOL_pulso_medio, 1, 299, nullptr},
    {CAMPOVOL_pulso_max, 1, 300, nullptr},
    {CAMPOVOL_nombre_corto, -1, 0, "Title"},
    {CAMPOVOL_categoria, -1, 0, "Category"},
    {CAMPOVOL_bajada_acumulada, 1, 323, nullptr},
    {CAMPOVOL_grupo_punto, 6, 90, nullptr},
    {189, 1, 251, nullptr},
    {190, 1, 252, nullptr},
    {191, 3, 32, nullptr},
    {192, -1, 0, "GPS"},
    {193, 1, 250, nullptr},
    {CAMPOVOL_grupo_velocidades, 1, 248, nullptr},
    {CAMPOVOL_grupo_alturas, 1, 249, nullptr},
    {196, -1, 0, "IGC"},
    {197, 1, 296, nullptr},
    {CAMPOGPS_latitud, -1, 0, "latitud"},
    {CAMPOGPS_longitud, -1, 0, "longitud"},
    {CAMPOTRAMO_vario_medio, 1, 87, nullptr},
    {CAMPOTRAMO_vueltas, 1, 88, nullptr},
    {CAMPOTRAMO_vueltas_izquierda, 1, 89, nullptr},
    {CAMPOTRAMO_vueltas_derecha, 1, 90, nullptr},
    {204, 1, 203, nullptr},
    {205, 1, 204, nullptr},
    {206, 1, 205, nullptr},
    {207, 1, 206, nullptr},
    {CAMPOTRAMO_fineza, 1, 91, nullptr},
    {CAMPOTRAMO_fineza_recta, 1, 157, nullptr},
    {210, 1, 191, nullptr},
    {211, 1, 24, nullptr},
    {212, 1, 116, nullptr},
    {CAMPOTRAMO_potencia, 2, 55, nullptr},
    {CAMPOTRAMO_pendiente, 1, 202, nullptr},
    {215, 1, 65, nullptr},
    {216, 1, 66, nullptr},
    {CAMPOTRAMO_nombre, 1, 214, nullptr},
    {CAMPOTRAMO_reserva_calculo1, 1, 325, nullptr},
    {CAMPOTRAMO_reserva_calculo2, 1, 326, nullptr},
    {CAMPOTRAMO_grupo_sensores, 3, 389, nullptr},
    {CAMPOTRAMO_velocidad_sensor, 3, 401, nullptr},
    {223, -1, 0, "CATS"},
    {CAMPO_PLANEOS, 1, 354, nullptr},
    {CAMPO_FINEZA_PLANEO, 1, 91, nullptr},
    {CAMPO_VELOCIDAD_PLANEO, 1, 355, nullptr},
    {CAMPO_SUBIDA_MEDIA, 1, 87, nullptr},
    {CAMPO_VIENTO_VELOCIDAD, 1, 356, nullptr},
    {CAMPO_VIENTO_RUMBO, 1, 357, nullptr},
    {CAMPO_OLC_LIBRE, 14, 24, nullptr},
    {CAMPO_OLC_PUNTOS, 14, 26, nullptr},
    {CAMPO_OLC_FAI, 14, 12, nullptr},
    {CAMPO_OLC_PLANO, 14, 27, nullptr},
    {CAMPOGPS_distancia_siguiente, 2, 19, nullptr},
    {CAMPOGPS_distancia_destino, 2, 20, nullptr},
    {CAMPOGPS_tiempo_siguiente, 2, 23, nullptr},
    {CAMPOGPS_tiempo_destino, 2, 24, nullptr},
    {CAMPOGPS_llegada_siguiente, 2, 25, nullptr},
    {CAMPOGPS_llegada_destino, 2, 26, nullptr},
    {CAMPOGPS_velocidad_media, 1, 18, nullptr},
    {CAMPOGPS_demora_siguiente, 2, 27, nullptr},
    {CAMPOGPS_nombre_siguiente, 2, 21, nullptr},
    {CAMPOGPS_distancia_tramo, -1, 0, "Dist Made"},
    {CAMPOGPS_posicion_ruta, -1, 0, "Posicion Ruta DEBUG"},
    {CAMPOGPS_progreso_ruta, 2, 225, nullptr},
    {CAMPOGPS_altura_sobre_siguiente, 2, 66, nullptr},
    {CAMPOGPS_giro_siguiente, 2, 85, nullptr},
    {CAMPOGPS_icono_siguiente, 3, 231, nullptr},
    {CAMPOGPS_fineza_siguiente, 2, 65, nullptr},
    {CAMPOGPS_fineza_destino, 2, 67, nullptr},
    {CAMPOGPS_distancia_a_ruta, 2, 124, nullptr},
    {CAMPOGPS_texto_siguiente, 2, 226, nullptr},
    {CAMPOGPS_icono_radar, -1, 0, "Radar Icon"},
    {320, 3, 390, nullptr},
    {CAMPOGPS_velocidad_varno_media, 3, 385, nullptr},
    {322, 3, 429, nullptr},
    {CAMPOGPS_estado_gps, -1, 0, "GPS stat"},
    {CAMPOGPS_icono_punto, 1, 24, nullptr},
    {CAMPOGPS_icono_siguiente_punto, 3, 231, nullptr},
    {333, -1, 0, "Max. Permited Speed"},
    {CAMPOGPS_variacion_rumbo, 0, 237, nullptr},
    {CAMPOGPS_odometro, 2, 136, nullptr},
    {CAMPOGPS_altura_track, 2, 200, nullptr},
    {CAMPOGPS_altura_a_siguiente, 2, 177, nullptr},
    {CAMPOGPS_altura_a_destino, 2, 178, nullptr},
    {339, 2, 159, nullptr},
    {CAMPOGPS_salida_sol, 0, 258, nullptr},
    {CAMPOGPS_puesta_sol, 0, 259, nullptr},
    {342, 2, 166, nullptr},
    {CAMPOGPS_road_book, 0, 273, nullptr},
    {344, 2, 167, nullptr},
    {345, 2, 168, nullptr},
    {346, 2, 181, nullptr},
    {CAMPOGPS_exceso_velocidad, -1, 0, "Speed Delta Max"},
    {CAMPOGPS_vision_nocturna, -1, 0, "CAMPOGPS_vision_nocturna"},
    {CAMPOGPS_hdop, -1, 0, "HDOP"},
    {CAMPOGPS_distancia_poi, 2, 230, nullptr},
    {CAMPOGPS_limite_velocidad_poi, 2, 231, nullptr},
    {CAMPOGPS_tiempo_siguiente_crucero, 3, 465, nullptr},
    {CAMPOGPS_tiempo_destino_crucero, 3, 464, nullptr},
    {360, -1, 0, "TMainboard"},
    {361, -1, 0, "TBarom"},
    {362, -1, 0, "TBateria"},
    {CAMPOGPS_calidad_senyal, 2, 219, nullptr},
    {366, 1, 77, nullptr},
    {CAMPOGPS_icono_giro_siguiente, 2, 228, nullptr},
    {373, 2, 229, nullptr},
    {376, 3, 358, nullptr},
    {377, 3, 359, nullptr},
    {378, 3, 360, nullptr},
    {381, 3, 442, nullptr},
    {CAMPOGPS_pendiente_siguiente, 3, 521, nullptr},
    {CAMPOGPS_pendiente_adelante, 3, 520, nullptr},
    {CAMPOGPS_pendiente_destino, 3, 522, nullptr},
    {CAMPOGPS_profundidad, 3, 554, nullptr},
    {CAMPOGPS_profundidad_adelante, 3, 555, nullptr},
    {CAMPOGPS_profundidad_proa, 3, 556, nullptr},
    {CAMPOCAT_idioma, -1, 0, "CAT IDIOMA"},
    {CAMPOCAT_dificultad, -1, 0, "CAT DIFICULTAD"},
    {CAMPOCAT_actividad, -1, 0, "CAT ACTIVIDAD"},
    {601, -1, 0, "Time without paquets (global)"},
    {602, -1, 0, "Selected Moving"},
    {603, -1, 0, "Not Treated Messages"},
    {604, -1, 0, "Last Messages"},
    {CAMPOFLOTA_id, -1, 0, "Id"},
    {CAMPOFLOTA_mensaje, -1, 0, "APRS Message"},
    {CAMPOFLOTA_tiempo_sin_posicion, 2, 68, nullptr},
    {CAMPOFLOTA_hora_ultimo_punto, 2, 69, nullptr},
    {CAMPOFLOTA_hora_ultimo_punto_local, 2, 70, nullptr},
    {610, -1, 0, "Usuarios Con:"},
    {CAMPOFLOTA_canal, -1, 0, "Canal"},
    {CAMPOFLOTA_flota, -1, 0, "Flota"},
    {CAMPOBALIZA_nombre, 4, 6, nullptr},
    {CAMPOBALIZA_descripcion, 4, 5, nullptr},
    {CAMPOBALIZA_icono, 1, 24, nullptr},
    {CAMPOBALIZA_simbolo, 2, 199, nullptr},
    {CAMPOBALIZA_posicion, 0, 21, nullptr},
    {CAMPOBALIZA_zoom_visible, 4, 24, nullptr},
    {CAMPOBALIZA_altura, 0, 20, nullptr},
    {CAMPOBALIZA_color_texto, 4, 16, nullptr},
    {CAMPOBALIZA_color_fondo, 4, 17, nullptr},
    {CAMPOBALIZA_posicion_texto, 4, 15, nullptr},
    {CAMPOBALIZA_distancia_proximidad, 4, 55, nullptr},
    {CAMPOBALIZA_texto_x, -1, 0, "LON"},
    {CAMPOBALIZA_texto_y, -1, 0, "LAT"},
    {CAMPOBALIZA_fuente, 0, 173, nullptr},
    {CAMPO_ADJUNTOS_BALIZAS, 0, 124, nullptr},
    {CAMPOBALIZA_muestra_nombre, 4, 50, nullptr},
    {CAMPOBALIZA_muestra_descripcion, 4, 51, nullptr},
    {CAMPOBALIZA_muestra_altura, 4, 52, nullptr},
    {CAMPOBALIZA_muestra_simbolo, 4, 53, nullptr},
    {CAMPOBALIZA_enlace, 3, 253, nullptr},
    {CAMPOBALIZA_muestra_enlace, 4, 61, nullptr},
    {CAMPOBALIZA_muestra_circulo, 4, 58, nullptr},
    {CAMPOBALIZA_fecha_hora, 1, 96, nullptr},
    {CAMPOBALIZA_desnivel, 2, 200, nullptr},
    {CAMPOBALIZA_rumbo, 0, 59, nullptr},  // the waypoint's own heading: not the bearing of a leg (1303)
    {CAMPOBALIZA_velocidad_radar, 0, 61, nullptr},
    {CAMPOBALIZA_radar_orientado, -1, 0, "Radar de Frente"},
    {CAMPOBALIZA_fecha, 1, 96, nullptr},
    {CAMPOBALIZA_hora, 1, 26, nullptr},
    {CAMPOBALIZA_grupo_general, 6, 90, nullptr},
    {CAMPOBALIZA_grupo_posicion, 2, 237, nullptr},
    {CAMPOBALIZA_grupo_simbolo, 2, 238, nullptr},
    {CAMPOBALIZA_grupo_presentacion, 2, 239, nullptr},
    {CAMPOBALIZA_grupo_radar, -1, 0, "Proto"},
    {738, 0, 217, nullptr},
    {739, 1, 96, nullptr},
    {740, 1, 320, nullptr},
    {CAMPOBALIZA_demora_proximidad, 3, 413, nullptr},
    {CAMPOMAP_nombre_fichero, 5, 82, nullptr},
    {CAMPOMAP_nombre, 5, 82, nullptr},
    {803, -1, 0, "_!!!!"},
    {804, -1, 0, "_!!!!"},
    {CAMPOMAP_escala, 0, 35, nullptr},
    {CAMPOMAP_primario, 5, 83, nullptr},
    {CAMPOMAP_memoria, 5, 84, nullptr},
    {CAMPOMAP_codepage, -1, 0, "CAMPOMAP_codepage"},
    {CAMPOMAP_zoom_actual, -1, 0, "Actual Zoom"},
    {CAMPOMAP_bitmap, 5, 12, nullptr},
    {CAMPOMAP_tipo, 5, 155, nullptr},
    {CAMPOMAP_proyeccion, 5, 20, nullptr},
    {CAMPOMAP_tamanyo_pixels, 5, 13, nullptr},
    {CAMPOMAP_bits_pixel, 5, 65, nullptr},
    {CAMPOMAP_tamanyo_metros, 5, 16, nullptr},
    {CAMPOMAP_datum, 5, 18, nullptr},
    {CAMPOMAP_puntos_calibracion, 5, 49, nullptr},
    {CAMPOMAP_vect_transparente, -1, 0, "VECT Transparente"},
    {CAMPOMAP_dibujo_suave, 5, 158, nullptr},
    {CAMPOMAP_prioridad, 5, 159, nullptr},
    {CAMPOMAP_puntos, 1, 39, nullptr},
    {823, -1, 0, "Memory used for RMAP and CDEM"},
    {824, -1, 0, "Map's cache Memory"},
    {CAMPOMAP_Orientacion_Y, -1, 0, "CAMPOMAP_Orientacion_Y"},
    {CAMPOMAP_carpeta, -1, 0, "Map Folder"},
    {CAMPOMAP_color_transparente, 5, 171, nullptr},
    {CAMPOMAP_tiempo_recarga, 5, 172, nullptr},
    {829, -1, 0, "Max Memory for ECW driver"},
    {CAMPOMAP_tolerancia_transparente, 5, 178, nullptr},
    {831, -1, 0, "MapList Memory"},
    {832, 5, 229, nullptr},
    {CAMPOMAP_zoom_min, 5, 187, nullptr},
    {CAMPOMAP_zoom_max, 5, 188, nullptr},
    {CAMPOMAP_rotado, 5, 203, nullptr},
    {CAMPOMAP_angulo_proyeccion, 5, 204, nullptr},
    {CAMPOMAP_Info_Debug, -1, 0, "CAMPOMAP_Info_Debug"},
    {838, -1, 0, "MPVF Map's cache Memory"},
    {CAMPOMAP_paleta, -1, 0, "CAMPOMAP_paleta"},
    {CAMPOMAP_num_colores_paleta, -1, 0, "CAMPOMAP_num_colores_paleta"},
    {CAMPOMAP_carpeta_iconos, 3, 272, nullptr},
    {CAMPOMAP_proyeccion_vista, -1, 0, "Display Projection"},
    {CAMPOMAP_orientacion, -1, 0, "CAMPOMAP_orientacion"},
    {CAMPOMAP_matrix, -1, 0, "CAMPOMAP_matrix"},
    {CAMPOMAP_compresion, -1, 0, "CAMPOMAP_compresion"},
    {CAMPOMAP_tilesize, -1, 0, "CAMPOMAP_tilesize"},
    {CAMPOMAP_descripcion, 4, 5, nullptr},
    {850, -1, 0, "Network Memory"},
    {851, -1, 0, "CAMPOMAP_level_to_draw"},
    {CAMPOMAP_extension_coords, -1, 0, "CAMPOMAP_extension_coords"},
    {853, -1, 0, "TimeLastCell"},
    {CAMPOMAP_version, -1, 0, "CAMPOMAP_version"},
    {CAMPOMAP_opacidad, 0, 54, nullptr},
    {901, -1, 0, "ID APRS"},
    {902, -1, 0, "excluido"},
    {CAMPOPILOTO_icono, 1, 24, nullptr},
    {CAMPOPILOTO_nick, 1, 276, nullptr},
    {CAMPOPILOTO_matricula, -1, 0, "Matricula"},
    {CAMPOPILOTO_color, 1, 245, nullptr},
    {CAMPOPILOTO_email, -1, 0, "Email"},
    {CAMPOPILOTO_track_visible, -1, 0, "Track Visible"},
    {CAMPOLIBRO_vuelos, 1, 226, nullptr},
    {CAMPOLIBRO_altura_maxima, 1, 37, nullptr},
    {CAMPOLIBRO_vario_max, 1, 65, nullptr},
    {CAMPOLIBRO_vario_min, 1, 66, nullptr},
    {CAMPOLIBRO_tiempo_total, 1, 227, nullptr},
    {CAMPOLIBRO_tiempo_medio, 1, 228, nullptr},
    {CAMPOLIBRO_velocidad_maxima, 1, 16, nullptr},
    {CAMPOLIBRO_distancia, 1, 17, nullptr},
    {CAMPOLIBRO_velocidad_media, 1, 18, nullptr},
    {CAMPOLIBRO_subida_acumulada, 1, 70, nullptr},
    {1101, 12, 20, nullptr},
    {1102, 12, 19, nullptr},
    {1103, 1, 22, nullptr},
    {1104, 5, 122, nullptr},
    {1105, 5, 139, nullptr},
    {1106, 5, 188, nullptr},
    {1107, 0, 153, nullptr},
    {1108, 0, 154, nullptr},
    {1109, 5, 92, nullptr},
    {1110, 5, 120, nullptr},
    {1111, 5, 175, nullptr},
    {1112, 5, 187, nullptr},
    {1114, 5, 201, nullptr},
    {1115, 0, 208, nullptr},
    {1116, 1, 16, nullptr},
    {1117, -1, 0, "CAMPOCAPA_tipo_global"},
    {1118, 4, 50, nullptr},
    {1119, -1, 0, "CAMPOCAPA_ocultarsubcapas"},
    {1120, -1, 0, "CAMPOCAPA_opciones_relleno_poligono"},
    {1121, -1, 0, "Font Size"},
    {1122, -1, 0, "Font Type"},
    {1123, -1, 0, "Font Just."},
    {1124, -1, 0, "Font Orientation"},
    {1125, 0, 20, nullptr},
    {1126, -1, 0, "CAMPOCAPA_nombre_idiomas"},
    {1127, -1, 0, "CAMPOCAPAS_lista_idiomas"},
    {1128, -1, 0, "CAMPOCAPA_dim"},
    {1129, -1, 0, "CAMPOCAPAS_nombre_clayb"},
    {1201, 7, 23, nullptr},
    {1202, 0, 7, nullptr},
    {1203, 0, 109, nullptr},
    {1204, 1, 22, nullptr},
    {1205, 0, 153, nullptr},
    {1206, 0, 154, nullptr},
    {1207, -1, 0, "CAMPORUTA_fai_record"},
    {1208, -1, 0, "CAMPORUTA_fai_distance"},
    {1209, -1, 0, "timecalc_total"},
    {1210, -1, 0, " timecalc_red1"},
    {1211, -1, 0, " timecalc_red0"},
    {1212, -1, 0, "calc_retrys_tot"},
    {1213, -1, 0, "calc_retrys_parc"},
    {1214, -1, 0, "  timecalc_red0 search"},
    {1215, -1, 0, "  timecalc_red0 ints"},
    {1216, -1, 0, "  timecalc_red0_back"},
    {1217, -1, 0, "  timecalc_red0 wpts"},
    {1218, -1, 0, "  timecalc_red0 polys"},
    {1219, -1, 0, "reloads"},
    {1220, -1, 0, "max branc"},
    {1221, -1, 0, "v. nodes"},
    {1222, 7, 23, nullptr},
    {CAMPOPUNTORUTA_distancia_tramo, 7, 14, nullptr},
    {CAMPOPUNTORUTA_distancia_acumulada, 7, 19, nullptr},
    {CAMPOPUNTORUTA_demora, 0, 103, nullptr},
    {CAMPOPUNTORUTA_numero, -1, 0, "WPT number"},
    {1305, 3, 17, nullptr},
    {CAMPOPUNTORUTA_fineza_media, 1, 91, nullptr},
    {CAMPOBALIZA_radio_proximidad, 0, 105, nullptr},
    {1502, -1, 0, "Scale %"},
    {1503, -1, 0, "Scale m/pix"},
    {1601, 8, 138, nullptr},
    {1602, 8, 139, nullptr},
    {1603, 0, 135, nullptr},
    {1604, 0, 136, nullptr},
    {1701, 9, 2, nullptr},
    {1702, 9, 3, nullptr},
    {1703, 9, 4, nullptr},
    {1704, 9, 5, nullptr},
    {1705, 9, 1, nullptr},
    {1706, -1, 0, "zNear"},
    {1707, -1, 0, "zFar"},
    {1708, -1, 0, "ms/frame"},
    {1802, 4, 43, nullptr},
    {1803, 4, 42, nullptr},
    {1804, 0, 144, nullptr},
    {1805, -1, 0, "CAMPOWPS_database_name"},
    {1806, 4, 60, nullptr},
    {1807, 4, 43, nullptr},
    {CAMPOTRACKS_numero_vuelos, 1, 226, nullptr},
    {CAMPOTRACKS_numero_puntos, 1, 39, nullptr},
    {2001, 8, 137, nullptr},
    {2101, 5, 156, nullptr},
    {2103, -1, 0, "CAMPOMAPAS_porcentaje_descarga"},
    {2201, 0, 4, nullptr},
    {2202, 0, 151, nullptr},
    {2203, 0, 152, nullptr},
    {2204, 6, 15, nullptr},
    {2207, -1, 0, "Alloc Memory"},
    {2208, -1, 0, "CAMPOVARNOXIS_matrix"},
    {2209, -1, 0, "Icon Memory:"},
    {2210, -1, 0, "CAMPOVARNOXIS_Undo_Levels"},
    {2211, -1, 0, "CAMPOVARNOXIS_Undo_MemoryUsed"},
    {2301, 4, 5, nullptr},
    {2302, 12, 20, nullptr},
    {2303, 5, 121, nullptr},
    {2304, 5, 122, nullptr},
    {2305, 5, 120, nullptr},
    {2306, 5, 92, nullptr},
    {2307, 5, 188, nullptr},
    {2308, 5, 125, nullptr},
    {2309, 5, 124, nullptr},
    {2310, 5, 123, nullptr},
    {2311, 0, 153, nullptr},
    {2312, 0, 154, nullptr},
    {2313, 5, 128, nullptr},
    {2314, 0, 7, nullptr},
    {2315, 0, 109, nullptr},
    {2316, 1, 39, nullptr},
    {2317, 5, 175, nullptr},
    {2318, -1, 0, "PK0-!!!-tipo_dato_aux"},
    {2319, 1, 24, nullptr},
    {2320, 0, 173, nullptr},
    {2321, -1, 0, "CAMPOLIN_ext_routing"},
    {2322, -1, 0, "CAMPOLIN_capa_id"},
    {2323, -1, 0, "CAMPOLINRTNG_id"},
    {2324, -1, 0, "CAMPOLINRTNG_speed"},
    {2325, -1, 0, "CAMPOLINRTNG_start_restrict_1"},
    {2326, -1, 0, "CAMPOLINRTNG_start_restrict_2"},
    {2327, -1, 0, "CAMPOLINRTNG_end_restrict_1"},
    {2328, -1, 0, "CAMPOLINRTNG_end_restrict_2"},
    {2329, -1, 0, "CAMPOLINRTNG_left_start_adress"},
    {2330, -1, 0, "CAMPOLINRTNG_left_end_adress"},
    {2331, -1, 0, "CAMPOLINRTNG_right_start_adress"},
    {2332, -1, 0, "CAMPOLINRTNG_right_end_adress"},
    {2333, -1, 0, "CAMPOLINRTNG_left_area_id"},
    {2334, -1, 0, "CAMPOLINRTNG_right_area_id"},
    {2335, -1, 0, "CAMPOLINRTNG_rotonda"},
    {2336, -1, 0, "CAMPOLINRTNG_bucle"},
    {2337, -1, 0, "CAMPOLINRTNG_no_trucks"},
    {2338, -1, 0, "CAMPOLINRTNG_tunnel"},
    {2339, -1, 0, "CAMPOLINRTNG_left_postcode"},
    {2340, -1, 0, "CAMPOLINRTNG_right_postcode"},
    {2341, -1, 0, "CAMPOLINRTNG_toll"},
    {2342, -1, 0, "TMC"},
    {2343, -1, 0, "CAMPOLINRTNG_netCategory"},
    {2344, -1, 0, "CAMPOLINRTNG_speedLimit"},
    {2345, 6, 90, nullptr},
    {2346, -1, 0, "DBF"},
    {2347, -1, 0, "CAMPOLIN_telefono"},
    {2348, 0, 172, nullptr},
    {2401, 12, 19, nullptr},
    {2402, 3, 180, nullptr},
    {2403, 10, 54, nullptr},
    {2404, 4, 24, nullptr},
    {2501, 0, 175, nullptr},
    {2502, 0, 176, nullptr},
    {2503, 0, 177, nullptr},
    {2504, 6, 8, nullptr},
    {2505, 6, 15, nullptr},
    {2506, 0, 12, nullptr},
    {2507, 0, 230, nullptr},
    {CAMPOCOORD_lat, -1, 0, "LAT"},
    {CAMPOCOORD_lon, -1, 0, "LON"},
    {CAMPOCOORD_altura, 0, 20, nullptr},
    {2515, 0, 231, nullptr},
    {2516, 0, 21, nullptr},
    {CAMPOGPSSEA_velocidad_corredera, -1, 0, "velocidad_corredera"},
    {CAMPOGPSSEA_water_temperature, -1, 0, "water_temperature"},
    {CAMPOGPSSEA_depth, -1, 0, "depth"},
    {CAMPOGPSSEA_aparent_wind_speed, -1, 0, "aparent_wind_speed"},
    {CAMPOGPSSEA_aparent_wind_dir, -1, 0, "aparent_wind_dir"},
    {CAMPOGPSSEA_boat_wind_picture, -1, 0, "boat_wind_picture"},
    {CAMPOGPSSEA_current_speed, -1, 0, "current_speed"},
    {CAMPOGPSSEA_current_dir, -1, 0, "current_dir"},
    {CAMPOGPSSEA_rumbo_aparente, -1, 0, "rumbo_aparente"},
    {CAMPOGPSSEA_aparent_wind_dir_proa, -1, 0, "CAMPOGPSSEA_aparent_wind_dir_proa"},
    {CAMPOGPSSEA_wind_dir_proa, -1, 0, "CAMPOGPSSEA_wind_dir_proa"},
    {2701, 0, 193, nullptr},
    {2702, 1, 320, nullptr},
    {2703, 0, 136, nullptr},
    {2704, 0, 135, nullptr},
    {2705, 1, 45, nullptr},
    {CAMPOELEM_memoria, 5, 84, nullptr},
    {CAMPOELEM_nombre_fichero, 0, 193, nullptr},
    {CAMPOELEM_visible, 0, 144, nullptr},
    {2710, -1, 0, "Number of Entities"},
    {CAMPOELEM_padre, 3, 306, nullptr},
    {2801, -1, 0, "CAMPOCONT_accion"},
    {2802, -1, 0, "CAMPOCONT_tipo"},
    {2901, 11, 60, nullptr},
    {3001, 0, 84, nullptr},
    {3002, 0, 229, nullptr},
    {3003, -1, 0, "Login"},
    {3004, -1, 0, "Password"},
    {3101, -1, 0, ""},
    {3102, 0, 87, nullptr},
    {3103, -1, 0, ""},
    {3104, 0, 88, nullptr},
    {3105, -1, 0, ""},
    {3106, 2, 39, nullptr},
    {3107, 6, 98, nullptr},
    {3108, 3, 485, nullptr},
    {3109, 3, 486, nullptr},
};
const int kNumNombres = sizeof(kNombres) / sizeof(kNombres[0]);

// Position of each built-in number in kNombres, -1 for none.
struct TIndiceNombres {
  int16_t pos[CAMPO_MAX_BUILTIN + 1];
  TIndiceNombres() {
    for (int16_t& p : pos) p = -1;
    for (int i = 0; i < kNumNombres; i++) pos[kNombres[i].campo] = (int16_t)i;
  }
};
const TIndiceNombres& Indice() {
  static const TIndiceNombres indice;
  return indice;
}

const char kSinTexto[] = "_???_";

// The dictionary's sections looked up once per dictionary and thread.
TIdiomaSeccion* Seccion(int s) {
  thread_local TIdiomaDefGPS* dueno = nullptr;
  thread_local TIdiomaSeccion* cache[kNumSecciones];
  if (!PtrIdiomaDef) return nullptr;
  if (dueno != PtrIdiomaDef) {
    for (int i = 0; i < kNumSecciones; i++) cache[i] = PtrIdiomaDef->Seccion_Nombre(kSecciones[i]);
    dueno = PtrIdiomaDef;
  }
  return cache[s];
}

}  // namespace

void Texto_Diccionario_Campo(int seccion, int n, DString& texto) {
  TIdiomaSeccion* s = Seccion(seccion);
  if (s && s->Existe(n))
    texto << (*s)[n];
  else
    texto << kSinTexto;
}

namespace {

// The name before variants; false when the number has no built-in name.
bool Nombre_Base(TEnumCampo campo, DString& texto) {
  switch (campo) {
    case 10:
    case 62:
      Texto_Diccionario_Campo(S_DIRIZAVE, Modo_Uso_Aire() ? 23 : 102, texto);
      return true;
    case 101:
      if (Modo_Control_Flota())
        texto = "Id";
      else
        Texto_Diccionario_Campo(S_VUELOS, 9, texto);
      return true;
    case 111:
      Texto_Diccionario_Campo(S_VUELOS, Config.tracks.Use_Flight_for_Track.Get() ? 158 : 13, texto);
      return true;
    case 367:
    case 368:
    case 369:
    case 370:
    case 371: {
      int i = campo - 367;
      if (i >= Config.tiempo_real.DistToNext_Poi_Types.Numero()) return false;
      texto = "DistTo: ";
      texto << Config.tiempo_real.DistToNext_Poi_Types[i];
      return true;
    }
    default:
      break;
  }
  if (campo < 0 || campo > CAMPO_MAX_BUILTIN) return false;
  int p = Indice().pos[campo];
  if (p < 0) return false;
  const TNombreCampo& e = kNombres[p];
  if (e.seccion >= 0) Texto_Diccionario_Campo(e.seccion, e.numero, texto);
  if (e.literal) {
    // A text with "|" variants takes the literal after each of them: " (UTC)" stays whichever
    // variant a view shows.
    DString r;
    for (const char* s = texto.c_str(); s && *s; s++) {
      if (*s == '|') r << e.literal;
      r += *s;
    }
    r << e.literal;
    texto = r;
  }
  return true;
}

// Variant v of "full|short|shortest": two parts give full, full, short; text after a third
// "|" is never shown.
void Variante(DString& t, int v) {
  const char* s = t.c_str();
  const char* b1 = s ? std::strchr(s, '|') : nullptr;
  if (!b1) return;
  const char* b2 = std::strchr(b1 + 1, '|');
  DString r;
  if (v <= 0 || (v == 1 && !b2)) {
    r.strncpy(s, (int)(b1 - s));
  } else if (!b2) {
    r = b1 + 1;
  } else if (v == 1) {
    r.strncpy(b1 + 1, (int)(b2 - b1 - 1));
  } else {
    const char* b3 = std::strchr(b2 + 1, '|');
    if (b3)
      r.strncpy(b2 + 1, (int)(b3 - b2 - 1));
    else
      r = b2 + 1;
  }
  t = r;
}

}  // namespace

bool Existe_Nombre_Campo(TEnumCampo campo) {
  DString t;
  return (campo >= 2851 && campo <= 2861) || Nombre_Base(campo, t);
}

void Nombre_Campo(TEnumCampo campo, DString& texto, int variante) {
  texto = "";
  if (campo >= 2851 && campo <= 2861) {
    texto << (campo - 2850);
    return;
  }
  if (!Nombre_Base(campo, texto)) {
    TCampoRegistrado* r = CamposR ? CamposR->Busca(campo) : nullptr;
    if (r) {
      texto = r->titulo;
    } else {
      texto = "Error (";
      texto << campo << ")";
    }
  }
  if (texto.strchr('&') >= 0) texto.Elimina_Caracter_Todos('&');
  Variante(texto, variante);
}

void Nombre_Campo_Ex(TEnumCampo campo, DString& texto) {
  Nombre_Campo(campo, texto, 0);
  if (campo < CAMPO_REGISTRADO_BASE) return;
  const char* id = IDCampoRegistrado(campo);
  if (!id) return;
  texto << "  [" << id << "]";
}

void Hint_Campo(TEnumCampo campo, DString& texto) {
  if (campo == 107) {
    texto = "";
    Texto_Diccionario_Campo(S_DIRIZAVE, 344, texto);
    return;
  }
  Nombre_Campo_Ex(campo, texto);
}

void Abreviacion_Campo(TEnumCampo campo, DString& texto) {
  struct Abrev {
    TEnumCampo campo;
    int seccion, numero;
    const char* literal;
  };
  static const Abrev tabla[] = {{0, -1, 0, " "},          {11, S_DIRIZAVE, 18, nullptr},
                                {CAMPOVOL_piloto, S_DIRIZAVE, 92, nullptr}, {102, S_DIRIZAVE, 93, nullptr},
                                {CAMPOVOL_nombre_fichero, S_DIRIZAVE, 91, nullptr}, {149, S_VUELOS, 24, nullptr},
                                {333, -1, 0, "Perm.Sp"},  {1304, -1, 0, "#"}};
  for (const Abrev& a : tabla) {
    if (a.campo != campo) continue;
    texto = "";
    if (a.seccion >= 0)
      Texto_Diccionario_Campo(a.seccion, a.numero, texto);
    else
      texto = a.literal;
    return;
  }
  Nombre_Campo(campo, texto, 1);
}
