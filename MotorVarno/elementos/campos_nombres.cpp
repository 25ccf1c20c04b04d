// The built-in field rows (name, magnitude, unit), field names: dictionary texts with their
// "|" variants, the short labels and hints.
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
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/elementos/campos_ruta.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/campos_tablas.h"

namespace {

// Turns a field number into the texts and units a view shows. A constant table gives each built-in
// number its name source, magnitude and unit, and an index from number to row, built once, answers
// the lookups. Names go through fixed steps: rules that depend on a mode or setting come first,
// then the table row, then the run-time registry, and finally an error text; after that the "&"
// marks are dropped and one "|" variant is cut out. Dictionary texts are reached through a
// per-thread cache of sections, whose order below is what the table's section numbers index.
const char* const kSecciones[] = {"DirizAVE", "Vuelos",   "MovingMap", "Menu",  "Balizas",
                                  "Mapas",    "Opciones", "Rutas",     "Relieves", "3D",
                                  "Fotos",    "Comunicaciones", "Windows", "Trailhub", "OLC"};
// These values are positions in kSecciones, 0 for "DirizAVE" and 1 for "Vuelos", for the rules
// written in code. Inserting a section before them would shift these and the section number of the
// rows, so a new section belongs at the end.
enum { S_DIRIZAVE = 0, S_VUELOS = 1 };
// Sizes the cache in Seccion and bounds the loop that fills it, so a name added to kSecciones is
// picked up without another change. With the 15 names above, valid section numbers run from 0 to
// 14.
const int kNumSecciones = sizeof(kSecciones) / sizeof(kSecciones[0]);

// Section of a row that gives no built-in name (the number has only a magnitude, or a rule
// below names it).
const int8_t kSinNombre = -2;

// One built-in field: its name, a dictionary text (section index, number) followed by the
// literal, or with section -1 the literal alone; its magnitude; the unit it is shown in when
// not its magnitude's default. Names that depend on a mode or a setting are rules below.
struct TNombreCampo {
  // The field number is used directly as an index into TIndiceNombres::pos, so it must lie between
  // 0 and CAMPO_MAX_BUILTIN.
  int16_t campo;
  // A position in kSecciones when 0 or more, -1 for a name made of the literal alone, and
  // kSinNombre (-2) for a row that carries only a magnitude. Nombre_Base tests for -2 first and
  // then for a value of 0 or more.
  int8_t seccion;
  // Number of the text inside that section. It is read only when the section is 0 or more, so the
  // 0 in literal-only rows has no meaning.
  int16_t numero;
  // With a section this is a suffix, not a replacement: section 0, text 11 and " (UTC)" give the
  // date text followed by " (UTC)". Null adds nothing, so a row with section -1 needs a literal
  // here to have any name.
  const char* literal;
  // A row that leaves this out is a plain text field, the same answer Magnitud_Fila_Campo gives
  // for a number with no row.
  TEnumTipoMagnitudes magnitud = MAG_TEXTO;
  // -1 stands for the default unit of the magnitude. A row that sets it must also spell out the
  // magnitude before it, as CAMPOMAP_tiempo_recarga does with MAG_TIEMPO and UNI_MINUTO.
  int16_t unidad = -1;
};

// Rows may stand in any order, since lookups go through TIndiceNombres and not through a search.
// If a number appeared twice, the later row would win. Fields named wholly by a rule, such as
// CAMPOVOL_piloto and CAMPOVOL_hora_llegada, have no row here and so count as text with the
// default unit; CAMPOGPS_vario keeps a nameless row because its magnitude is still needed.
const TNombreCampo kNombres[] = {
    {CAMPOGPS_coordenadas_raton, -1, 0, "Mouse Coordinates", MAG_POSICION},
    {CAMPOGPS_fecha_utc, 0, 11, " (UTC)", MAG_FECHA},
    {CAMPOGPS_hora_utc, 1, 26, " (UTC)", MAG_HORA},
    {CAMPOGPS_velocidad, 0, 60, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_velocidad_aire, 0, 19, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_fix_valido, 1, 27, nullptr, MAG_NUMERO_1DEC},
    {CAMPOGPS_altura, 0, 63, nullptr, MAG_ALTURA},
    {7, 0, 22, nullptr},
    {CAMPOGPS_viento_velocidad, 0, 17, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_viento_direccion, 0, 16, nullptr, MAG_ANGULO},
    {CAMPOGPS_vario, kSinNombre, 0, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOGPS_temperatura, 0, 67, nullptr, MAG_TEMPERATURA},
    {CAMPOGPS_altura_suelo, 0, 64, nullptr, MAG_ALTURA},
    {CAMPOGPS_satelites, 0, 38, nullptr, MAG_NUMERO_0DEC},
    {CAMPOGPS_distancia_salida, 1, 101, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_numero_punto, 1, 97, nullptr, MAG_NUMERO_0DEC},
    {CAMPOGPS_rumbo, 1, 116, nullptr, MAG_ANGULO},
    {CAMPOGPS_aceleracion_longitudinal_actual, 2, 17, nullptr, MAG_ACELERACION},
    {CAMPOGPS_distancia_raton, 0, 58, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_posicion_actual, 0, 21, nullptr},
    {CAMPOGPS_demora_raton, 0, 59, nullptr, MAG_ANGULO},
    {CAMPOGPS_velocidad_actual, 0, 61, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_rumbo_actual, 0, 62, nullptr, MAG_ANGULO},
    {CAMPOGPS_altura_raton, 0, 37, nullptr, MAG_ALTURA},
    {CAMPOGPS_posicion, 0, 21, nullptr, MAG_POSICION},
    {CAMPOGPS_radio_giro_actual, 2, 54, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_radio_giro, 2, 54, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_potencia, 2, 52, nullptr, MAG_POTENCIA},
    {CAMPOGPS_contenedor, -1, 0, "CAMPOGPS_contenedor"},
    {CAMPOGPS_distancia_anterior, 3, 515, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_fineza, 1, 153, nullptr, MAG_NUMERO_2DEC},
    {CAMPOGPS_speed_to_fly, 1, 266, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_delta_speed_to_fly, 1, 267, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_fecha, 0, 11, nullptr, MAG_FECHA},
    {CAMPOGPS_hora, 1, 26, nullptr, MAG_HORA},
    {CAMPOGPS_altura_sobre_suelo, 0, 79, nullptr, MAG_ALTURA},
    {CAMPOGPS_altura_sobre_suelo_actual, 0, 80, nullptr, MAG_ALTURA},
    {CAMPOGPS_punto_xy_valido, -1, 0, "Valid XY point", MAG_NUMERO_1DEC},
    {CAMPOGPS_aceleracion_lateral_actual, 2, 18, nullptr, MAG_ACELERACION},
    {CAMPOGPS_altura_actual, 2, 22, nullptr, MAG_ALTURA},
    {CAMPOGPS_vision_3d, -1, 0, "Vision 3D MovingMap"},
    {CAMPOGPS_altura_gps, 0, 89, nullptr, MAG_ALTURA},
    {CAMPOGPS_altura_baro, 0, 90, nullptr, MAG_ALTURA},
    {CAMPOGPS_direccion_raton, 0, 101, nullptr},
    {CAMPOGPS_direccion, 0, 101, nullptr},
    {CAMPOGPS_rumbo_3d, 9, 59, nullptr, MAG_ANGULO},
    {CAMPOGPS_barra_navegacion, -1, 0, "Barra de Navegación"},
    {CAMPOGPS_vista_satelites, 2, 46, nullptr},
    {CAMPOGPS_acx, kSinNombre, 0, nullptr, MAG_ACELERACION},
    {CAMPOGPS_acy, kSinNombre, 0, nullptr, MAG_ACELERACION},
    {CAMPOGPS_acz, kSinNombre, 0, nullptr, MAG_ACELERACION},
    {CAMPOGPS_pulso, 1, 194, nullptr, MAG_POR_MINUTO},
    {CAMPOGPS_altura_terreno, 0, 37, nullptr, MAG_ALTURA},
    {CAMPOGPS_fineza_instantanea, 1, 153, nullptr, MAG_NUMERO_2DEC},
    {CAMPOGPS_pendiente_actual, 1, 202, nullptr, MAG_PORCENTAJE},
    {CAMPOGPS_pendiente, 1, 202, nullptr, MAG_PORCENTAJE},
    {CAMPOGPS_potencia_actual, -1, 0, "Potencia", MAG_POTENCIA},
    {CAMPOGPS_vario_actual, kSinNombre, 0, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOGPS_fineza_dem, 1, 225, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_odometro_total, 2, 56, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_odometro_parcial, 2, 183, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_modo_termica, 2, 158, nullptr},
    {CAMPOGPS_modo_ascenso, 2, 78, nullptr},
    {CAMPOGPS_viento_velocidad_actual, 0, 17, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_viento_direccion_actual, 0, 16, nullptr, MAG_ANGULO},
    {CAMPOGPS_sentido_giro, -1, 0, "Sentido giro th"},
    {CAMPOGPS_altura_maxima, 1, 37, nullptr, MAG_ALTURA},
    {CAMPOGPS_velocidad_maxima, 1, 16, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_tiempo_proceso, -1, 0, "T.Proceso"},
    {CAMPOGPS_temperatura_actual, 0, 67, nullptr, MAG_TEMPERATURA},
    {CAMPOGPS_velocidad_aire_actual, 0, 19, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_speed_to_fly_actual, 0, 123, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_bateria_gps, -1, 0, "GPS Battery"},
    {CAMPOGPS_distancia_referencia, 0, 305, nullptr},
    {CAMPOGPS_puntos_track, 1, 39, nullptr, MAG_NUMERO_0DEC},
    {CAMPOGPS_estado_conexion, 0, 240, nullptr},
    {CAMPOGPS_estado_envio, -1, 0, "Send Status"},
    {CAMPOGPS_tick_recepcion, -1, 0, "Stress"},
    {CAMPOGPS_tiempo_parado, 1, 207, nullptr, MAG_TIEMPO},
    {CAMPOGPS_duracion, 1, 14, nullptr, MAG_TIEMPO},
    {CAMPOGPS_tiempo_movimiento, 1, 208, nullptr, MAG_TIEMPO},
    {CAMPOGPS_hora_local_actual, 2, 133, nullptr, MAG_HORA},
    {CAMPOGPS_imagen, 2, 94, nullptr},
    {CAMPOGPS_delta_speed_to_fly_actual, 1, 267, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_diferencial, 0, 238, nullptr},
    {CAMPOGPS_satelites_actual, 0, 187, nullptr, MAG_NUMERO_0DEC},
    {CAMPOGPS_altura_gps_actual, 0, 89, nullptr, MAG_ALTURA},
    {CAMPOGPS_altura_baro_actual, 0, 90, nullptr, MAG_ALTURA},
    {CAMPOGPS_presion, 0, 257, nullptr, MAG_PRESION},
    {CAMPOGPS_rpm, -1, 0, "RPM", MAG_RPM},
    {CAMPOGPS_via_actual, -1, 0, "Via actual"},
    {CAMPOGPS_pk_actual, -1, 0, "PK  actual"},
    {CAMPOGPS_descripcion, 4, 5, nullptr, MAG_TEXTO_32},
    {CAMPOGPS_bateria_equipo, 0, 189, nullptr},
    {CAMPOGPS_velocidad_limite, 0, 239, nullptr, MAG_VELOCIDAD},
    {CAMPOVOL_nombre, 1, 42, nullptr, MAG_TEXTO_29},
    {CAMPOVOL_despegue, 1, 57, nullptr},
    {CAMPOVOL_hora_local, 6, 27, nullptr},
    {CAMPOVOL_vario_max, 1, 65, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOVOL_vario_min, 1, 66, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOVOL_copiloto, 1, 67, nullptr},
    {CAMPOVOL_distancia_recta, 1, 15, nullptr, MAG_DISTANCIA},
    {CAMPOVOL_duracion, 1, 14, nullptr},
    {CAMPOVOL_fecha, 0, 11, nullptr, MAG_FECHA},
    {CAMPOVOL_hora_salida, 1, 12, nullptr},
    {CAMPOVOL_distancia_total, 1, 17, nullptr, MAG_DISTANCIA},
    {CAMPOVOL_descripcion, 1, 47, nullptr, MAG_TEXTO_32},
    {CAMPOVOL_modelo_gps, 1, 40, nullptr},
    {CAMPOVOL_serie_gps, 1, 98, nullptr},
    {CAMPOVOL_numero_puntos, 1, 39, nullptr, MAG_NUMERO_0DEC},
    {CAMPOVOL_intervalo_grabacion, 1, 19, nullptr},
    {CAMPOVOL_track_3d, 1, 46, nullptr},
    {CAMPOVOL_altura_maxima, 1, 37, nullptr, MAG_ALTURA},
    {CAMPOVOL_altura_minima, 1, 38, nullptr, MAG_ALTURA},
    {CAMPOVOL_desnivel_final, 1, 68, nullptr, MAG_ALTURA},
    {CAMPOVOL_desnivel, 1, 69, nullptr, MAG_ALTURA},
    {CAMPOVOL_subida_acumulada, 1, 322, nullptr, MAG_ALTURA},
    {CAMPOVOL_ganancia_altura, 1, 71, nullptr, MAG_ALTURA},
    {CAMPOVOL_velocidad_maxima, 1, 16, nullptr, MAG_VELOCIDAD},
    {CAMPOVOL_velocidad_media, 1, 18, nullptr, MAG_VELOCIDAD},
    {CAMPOVOL_tipo_planeador, 1, 99, nullptr},
    {CAMPOVOL_id_planeador, 1, 100, nullptr},
    {CAMPOVOL_numero_en_libro, 1, 58, nullptr},
    {CAMPOVOL_aparato, 1, 60, nullptr},
    {CAMPOVOL_numero_vuelo, -1, 0, "Número de vuelo en el aparato:"},
    {CAMPOVOL_nombre_fichero, 1, 42, nullptr},
    {CAMPOVOL_altura_despegue, 1, 114, nullptr, MAG_ALTURA},
    {CAMPOVOL_altura_aterrizaje, 1, 115, nullptr, MAG_ALTURA},
    {CAMPOVOL_firmado, 1, 125, nullptr},
    {CAMPOVOL_polar, 1, 272, nullptr, MAG_TEXTO_29},
    {CAMPOVOL_id_competicion, 1, 160, nullptr},
    {CAMPOVOL_clase_competicion, 1, 159, nullptr},
    {CAMPOVOL_distancia_tarea, 1, 154, nullptr, MAG_DISTANCIA},
    {144, -1, 0, "Email"},
    {CAMPOVOL_espaciado_medio, -1, 0, "Distancia media entre puntos", MAG_DISTANCIA},
    {CAMPOVOL_fecha_alta, 13, 9, nullptr},
    {CAMPOVOL_fecha_ultimo_punto, -1, 0, "Date of last point"},
    {CAMPOVOL_puntos_olc, 14, 25, nullptr, MAG_DISTANCIA},
    {CAMPOVOL_icono, 1, 24, nullptr, MAG_ICONO},
    {CAMPOGPS_precision, 0, 218, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOVOL_distancia_total_3d, 1, 167, nullptr, MAG_DISTANCIA},
    {CAMPOVOL_termicas, 1, 188, nullptr},
    {CAMPOVOL_tiempo_termicas, 1, 189, nullptr},
    {CAMPOVOL_porcentaje_termicas, 1, 190, nullptr},
    {CAMPOVOL_sensor_presion, 1, 197, nullptr},
    {CAMPOVOL_pendiente_max, 1, 200, nullptr, MAG_PORCENTAJE},
    {CAMPOVOL_pendiente_min, 1, 201, nullptr, MAG_PORCENTAJE},
    {CAMPOVOL_ancho_linea, 0, 108, nullptr, MAG_NUMERO_0DEC},
    {CAMPOVOL_tiempo_parado, 1, 207, nullptr},
    {CAMPOVOL_tiempo_movimiento, 1, 208, nullptr},
    {CAMPOVOL_tiempo_subiendo, -1, 0, "CAMPOVOL_tiempo_subiendo"},
    {CAMPOVOL_area, 0, 109, nullptr, MAG_AREA},
    {CAMPOVOL_velocidad_recta, 1, 230, nullptr, MAG_VELOCIDAD},
    {CAMPOVOL_radio_termicas, 1, 229, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOVOL_giro_derecha, 1, 235, nullptr},
    {CAMPOVOL_giro_izquierda, 1, 236, nullptr},
    {CAMPOVOL_color, 1, 22, nullptr, MAG_NUMERO},
    {CAMPOVOL_icono_3d, -1, 0, "3D Icon", MAG_ICONO_3D},
    {CAMPOVOL_campos_punto, 1, 247, nullptr},
    {CAMPOVOL_ancho_metros, 6, 148, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOVOL_aterrizaje, 1, 273, nullptr},
    {CAMPOVOL_energia, 1, 296, nullptr, MAG_ENERGIA},
    {CAMPOVOL_estilo_linea, 5, 175, nullptr, MAG_NUMERO_0DEC_39},
    {CAMPOVOL_potencia_media, 1, 297, nullptr, MAG_POTENCIA},
    {CAMPOVOL_potencia_ascenso, 1, 298, nullptr, MAG_POTENCIA},
    {CAMPOVOL_masa, 1, 295, nullptr, MAG_MASA},
    {CAMPOVOL_K_Aire, -1, 0, "CAMPOVOL_K_Aire", MAG_NUMERO_2DEC_B},
    {CAMPOVOL_cadencia_media, 1, 293, nullptr, MAG_NUMERO_2DEC_B},
    {CAMPOVOL_cadencia_max, 1, 294, nullptr, MAG_NUMERO_2DEC_B},
    {CAMPOVOL_pulso_medio, 1, 299, nullptr, MAG_NUMERO_2DEC_B},
    {CAMPOVOL_pulso_max, 1, 300, nullptr, MAG_NUMERO_2DEC_B},
    {CAMPOVOL_nombre_corto, -1, 0, "Title"},
    {CAMPOVOL_categoria, -1, 0, "Category", MAG_NUMERO_0DEC},
    {CAMPOVOL_bajada_acumulada, 1, 323, nullptr, MAG_ALTURA},
    {CAMPOVOL_grupo_punto, 6, 90, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_tiempos, 1, 251, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_grabacion, 1, 252, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_presentacion, 3, 32, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_gps, -1, 0, "GPS", MAG_GRUPO},
    {CAMPOVOL_grupo_distancias, 1, 250, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_velocidades, 1, 248, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_alturas, 1, 249, nullptr, MAG_GRUPO},
    {CAMPOVOL_grupo_igc, -1, 0, "IGC", MAG_GRUPO},
    {CAMPOVOL_grupo_energia, 1, 296, nullptr, MAG_GRUPO},
    {CAMPOGPS_latitud, -1, 0, "latitud"},
    {CAMPOGPS_longitud, -1, 0, "longitud"},
    {CAMPOTRAMO_vario_medio, 1, 87, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOTRAMO_vueltas, 1, 88, nullptr},
    {CAMPOTRAMO_vueltas_izquierda, 1, 89, nullptr},
    {CAMPOTRAMO_vueltas_derecha, 1, 90, nullptr},
    {CAMPOTRAMO_radio_medio, 1, 203, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOTRAMO_rumbo_deriva, 1, 204, nullptr, MAG_ANGULO},
    {CAMPOTRAMO_velocidad_deriva, 1, 205, nullptr, MAG_VELOCIDAD},
    {CAMPOTRAMO_inclinacion, 1, 206, nullptr, MAG_ANGULO},
    {CAMPOTRAMO_fineza, 1, 91, nullptr, MAG_NUMERO_2DEC},
    {CAMPOTRAMO_fineza_recta, 1, 157, nullptr, MAG_NUMERO_2DEC},
    {CAMPOTRAMO_tipo, 1, 191, nullptr},
    {CAMPOTRAMO_icono, 1, 24, nullptr, MAG_ICONO},
    {CAMPOTRAMO_rumbo, 1, 116, nullptr, MAG_ANGULO},
    {CAMPOTRAMO_potencia, 2, 55, nullptr, MAG_POTENCIA},
    {CAMPOTRAMO_pendiente, 1, 202, nullptr, MAG_PORCENTAJE},
    {CAMPOTRAMO_vario_max, 1, 65, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOTRAMO_vario_min, 1, 66, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOTRAMO_nombre, 1, 214, nullptr},
    {CAMPOTRAMO_reserva_calculo1, 1, 325, nullptr, MAG_NUMERO_2DEC_B},
    {CAMPOTRAMO_reserva_calculo2, 1, 326, nullptr, MAG_NUMERO_2DEC_B},
    {CAMPOTRAMO_grupo_sensores, 3, 389, nullptr, MAG_GRUPO},
    {CAMPOTRAMO_velocidad_sensor, 3, 401, nullptr, MAG_VELOCIDAD},
    {CAMPOCAT_grupo, -1, 0, "CATS", MAG_GRUPO},
    {CAMPO_PLANEOS, 1, 354, nullptr, MAG_NUMERO_0DEC},
    {CAMPO_FINEZA_PLANEO, 1, 91, nullptr, MAG_NUMERO_2DEC},
    {CAMPO_VELOCIDAD_PLANEO, 1, 355, nullptr, MAG_VELOCIDAD},
    {CAMPO_SUBIDA_MEDIA, 1, 87, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPO_VIENTO_VELOCIDAD, 1, 356, nullptr, MAG_VELOCIDAD},
    {CAMPO_VIENTO_RUMBO, 1, 357, nullptr, MAG_ANGULO},
    {CAMPO_OLC_LIBRE, 14, 24, nullptr, MAG_DISTANCIA},
    {CAMPO_OLC_PUNTOS, 14, 26, nullptr, MAG_NUMERO_0DEC},
    {CAMPO_OLC_FAI, 14, 12, nullptr, MAG_DISTANCIA},
    {CAMPO_OLC_PLANO, 14, 27, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_distancia_siguiente, 2, 19, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_distancia_destino, 2, 20, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_tiempo_siguiente, 2, 23, nullptr, MAG_TIEMPO},
    {CAMPOGPS_tiempo_destino, 2, 24, nullptr, MAG_TIEMPO},
    {CAMPOGPS_llegada_siguiente, 2, 25, nullptr, MAG_HORA},
    {CAMPOGPS_llegada_destino, 2, 26, nullptr, MAG_HORA},
    {CAMPOGPS_velocidad_media, 1, 18, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_demora_siguiente, 2, 27, nullptr, MAG_ANGULO},
    {CAMPOGPS_nombre_siguiente, 2, 21, nullptr},
    {CAMPOGPS_distancia_tramo, -1, 0, "Dist Made", MAG_DISTANCIA},
    {CAMPOGPS_posicion_ruta, -1, 0, "Posicion Ruta DEBUG"},
    {CAMPOGPS_progreso_ruta, 2, 225, nullptr},
    {CAMPOGPS_altura_sobre_siguiente, 2, 66, nullptr, MAG_ALTURA},
    {CAMPOGPS_giro_siguiente, 2, 85, nullptr, MAG_ANGULO, UNI_NINGUNA},
    {CAMPOGPS_icono_siguiente, 3, 231, nullptr, MAG_IMAGEN},
    {CAMPOGPS_fineza_siguiente, 2, 65, nullptr, MAG_NUMERO_2DEC},
    {CAMPOGPS_fineza_destino, 2, 67, nullptr, MAG_NUMERO_2DEC},
    {CAMPOGPS_distancia_a_ruta, 2, 124, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_texto_siguiente, 2, 226, nullptr},
    {CAMPOGPS_icono_radar, -1, 0, "Radar Icon", MAG_IMAGEN},
    {CAMPOGPS_distancia_socio, 3, 390, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_velocidad_varno_media, 3, 385, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_tiempo_socio, 3, 429, nullptr, MAG_TIEMPO},
    {CAMPOGPS_estado_gps, -1, 0, "GPS stat", MAG_NUMERO_0DEC},
    {CAMPOGPS_icono_punto, 1, 24, nullptr, MAG_ICONO},
    {CAMPOGPS_icono_siguiente_punto, 3, 231, nullptr, MAG_ICONO},
    {CAMPOGPS_velocidad_permitida, -1, 0, "Max. Permited Speed", MAG_VELOCIDAD},
    {CAMPOGPS_variacion_rumbo, 0, 237, nullptr, MAG_ANGULO},
    {CAMPOGPS_odometro, 2, 136, nullptr, MAG_DISTANCIA},
    {CAMPOGPS_altura_track, 2, 200, nullptr},
    {CAMPOGPS_altura_a_siguiente, 2, 177, nullptr, MAG_ALTURA},
    {CAMPOGPS_altura_a_destino, 2, 178, nullptr, MAG_ALTURA},
    {339, 2, 159, nullptr},
    {CAMPOGPS_salida_sol, 0, 258, nullptr, MAG_HORA},
    {CAMPOGPS_puesta_sol, 0, 259, nullptr, MAG_HORA},
    {342, 2, 166, nullptr, MAG_MASA},
    {CAMPOGPS_road_book, 0, 273, nullptr},
    {344, 2, 167, nullptr, MAG_MASA},
    {345, 2, 168, nullptr},
    {CAMPOGPS_cronometro, 2, 181, nullptr, MAG_TIEMPO},
    {CAMPOGPS_exceso_velocidad, -1, 0, "Speed Delta Max", MAG_VELOCIDAD},
    {CAMPOGPS_vision_nocturna, -1, 0, "CAMPOGPS_vision_nocturna"},
    {CAMPOGPS_hdop, -1, 0, "HDOP", MAG_NUMERO_2DEC_B},
    {CAMPOGPS_distancia_poi, 2, 230, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_limite_velocidad_poi, 2, 231, nullptr, MAG_VELOCIDAD},
    {CAMPOGPS_tiempo_siguiente_crucero, 3, 465, nullptr, MAG_TIEMPO},
    {CAMPOGPS_tiempo_destino_crucero, 3, 464, nullptr, MAG_TIEMPO},
    {CAMPOGPS_temperatura_placa, -1, 0, "TMainboard", MAG_TEMPERATURA},
    {CAMPOGPS_temperatura_barometro, -1, 0, "TBarom", MAG_TEMPERATURA},
    {CAMPOGPS_temperatura_bateria, -1, 0, "TBateria", MAG_TEMPERATURA},
    {CAMPOGPS_calidad_senyal, 2, 219, nullptr, MAG_NIVEL},
    {CAMPOGPS_fecha_hora_actual, 1, 77, nullptr, MAG_HORA},
    {CAMPOGPS_distancia_poi_1, kSinNombre, 0, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_distancia_poi_2, kSinNombre, 0, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_distancia_poi_3, kSinNombre, 0, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_distancia_poi_4, kSinNombre, 0, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_distancia_poi_5, kSinNombre, 0, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOGPS_icono_giro_siguiente, 2, 228, nullptr, MAG_IMAGEN},
    {373, 2, 229, nullptr},
    {376, 3, 358, nullptr, MAG_POR_MINUTO},
    {377, 3, 359, nullptr, MAG_RPM},
    {378, 3, 360, nullptr, MAG_VELOCIDAD},
    {381, 3, 442, nullptr, MAG_NIVEL},
    {CAMPOGPS_pendiente_siguiente, 3, 521, nullptr, MAG_PORCENTAJE},
    {CAMPOGPS_pendiente_adelante, 3, 520, nullptr, MAG_PORCENTAJE},
    {CAMPOGPS_pendiente_destino, 3, 522, nullptr, MAG_PORCENTAJE},
    {CAMPOGPS_profundidad, 3, 554, nullptr, MAG_PROFUNDIDAD},
    {CAMPOGPS_profundidad_adelante, 3, 555, nullptr, MAG_PROFUNDIDAD},
    {CAMPOGPS_profundidad_proa, 3, 556, nullptr, MAG_PROFUNDIDAD},
    {CAMPOCAT_idioma, -1, 0, "CAT IDIOMA", MAG_NUMERO_0DEC},
    {CAMPOCAT_dificultad, -1, 0, "CAT DIFICULTAD", MAG_NUMERO_0DEC},
    {CAMPOCAT_actividad, -1, 0, "CAT ACTIVIDAD", MAG_NUMERO_0DEC},
    {CAMPOFLOTA_tiempo_sin_paquetes, -1, 0, "Time without paquets (global)", MAG_TIEMPO},
    {CAMPOFLOTA_movil_seleccionado, -1, 0, "Selected Moving"},
    {CAMPOFLOTA_mensajes_erroneos, -1, 0, "Not Treated Messages"},
    {CAMPOFLOTA_ultimos_mensajes, -1, 0, "Last Messages"},
    {CAMPOFLOTA_id, -1, 0, "Id"},
    {CAMPOFLOTA_mensaje, -1, 0, "APRS Message"},
    {CAMPOFLOTA_tiempo_sin_posicion, 2, 68, nullptr, MAG_TIEMPO},
    {CAMPOFLOTA_hora_ultimo_punto, 2, 69, nullptr, MAG_HORA},
    {CAMPOFLOTA_hora_ultimo_punto_local, 2, 70, nullptr, MAG_HORA},
    {CAMPOFLOTA_usuarios_conectados, -1, 0, "Usuarios Con:"},
    {CAMPOFLOTA_canal, -1, 0, "Canal"},
    {CAMPOFLOTA_flota, -1, 0, "Flota"},
    {CAMPOBALIZA_nombre, 4, 6, nullptr},
    {CAMPOBALIZA_descripcion, 4, 5, nullptr, MAG_TEXTO_32},
    {CAMPOBALIZA_icono, 1, 24, nullptr, MAG_ICONO},
    {CAMPOBALIZA_simbolo, 2, 199, nullptr},
    {CAMPOBALIZA_posicion, 0, 21, nullptr, MAG_POSICION},
    {CAMPOBALIZA_zoom_visible, 4, 24, nullptr, MAG_ESCALA_MAPA},
    {CAMPOBALIZA_altura, 0, 20, nullptr, MAG_ALTURA},
    {CAMPOBALIZA_color_texto, 4, 16, nullptr, MAG_NUMERO},
    {CAMPOBALIZA_color_fondo, 4, 17, nullptr, MAG_NUMERO},
    {CAMPOBALIZA_posicion_texto, 4, 15, nullptr, MAG_NUMERO_0DEC},
    {CAMPOBALIZA_distancia_proximidad, 4, 55, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOBALIZA_texto_x, -1, 0, "LON", MAG_ANGULO},
    {CAMPOBALIZA_texto_y, -1, 0, "LAT", MAG_ANGULO},
    {CAMPOBALIZA_fuente, 0, 173, nullptr, MAG_FUENTE},
    {CAMPO_ADJUNTOS_BALIZAS, 0, 124, nullptr, MAG_ADJUNTOS},
    {CAMPOBALIZA_muestra_nombre, 4, 50, nullptr, MAG_NUMERO_1DEC},
    {CAMPOBALIZA_muestra_descripcion, 4, 51, nullptr, MAG_NUMERO_1DEC},
    {CAMPOBALIZA_muestra_altura, 4, 52, nullptr, MAG_NUMERO_1DEC},
    {CAMPOBALIZA_muestra_simbolo, 4, 53, nullptr, MAG_NUMERO_1DEC},
    {CAMPOBALIZA_enlace, 3, 253, nullptr},
    {CAMPOBALIZA_muestra_enlace, 4, 61, nullptr, MAG_NUMERO_1DEC},
    {CAMPOBALIZA_muestra_circulo, 4, 58, nullptr, MAG_NUMERO_1DEC},
    {CAMPOBALIZA_fecha_hora, 1, 96, nullptr},
    {CAMPOBALIZA_desnivel, 2, 200, nullptr, MAG_ALTURA},
    // The waypoint's own heading: not a leg's bearing (CAMPOPUNTORUTA_demora).
    {CAMPOBALIZA_rumbo, 0, 59, nullptr, MAG_ANGULO},
    {CAMPOBALIZA_velocidad_radar, 0, 61, nullptr, MAG_VELOCIDAD},
    {CAMPOBALIZA_radar_orientado, -1, 0, "Radar de Frente"},
    {CAMPOBALIZA_fecha, 1, 96, nullptr, MAG_FECHA},
    {CAMPOBALIZA_hora, 1, 26, nullptr, MAG_HORA},
    {CAMPOBALIZA_grupo_general, 6, 90, nullptr, MAG_GRUPO},
    {CAMPOBALIZA_grupo_posicion, 2, 237, nullptr, MAG_GRUPO},
    {CAMPOBALIZA_grupo_simbolo, 2, 238, nullptr, MAG_GRUPO},
    {CAMPOBALIZA_grupo_presentacion, 2, 239, nullptr, MAG_GRUPO},
    {CAMPOBALIZA_grupo_radar, -1, 0, "Proto", MAG_GRUPO},
    {CAMPO_GEOCACHE_ESTADO, 0, 217, nullptr, MAG_NUMERO_0DEC},
    {CAMPO_GEOCACHE_FECHA, 1, 96, nullptr},
    {CAMPO_GEOCACHE_NOTAS, 1, 320, nullptr},
    {CAMPOBALIZA_demora_proximidad, 3, 413, nullptr, MAG_ANGULO},
    {CAMPOBALIZA_adjuntos_play, kSinNombre, 0, nullptr, MAG_ADJUNTOS},
    {CAMPOMAP_nombre_fichero, 5, 82, nullptr, MAG_TEXTO_29},
    {CAMPOMAP_nombre, 5, 82, nullptr},
    {803, -1, 0, "_!!!!"},
    {804, -1, 0, "_!!!!"},
    {CAMPOMAP_escala, 0, 35, nullptr, MAG_ESCALA_MAPA},
    {CAMPOMAP_primario, 5, 83, nullptr, MAG_NUMERO_1DEC},
    {CAMPOMAP_memoria, 5, 84, nullptr},
    {CAMPOMAP_codepage, -1, 0, "CAMPOMAP_codepage"},
    {CAMPOMAP_zoom_actual, -1, 0, "Actual Zoom", MAG_ESCALA_MAPA},
    {CAMPOMAP_bitmap, 5, 12, nullptr, MAG_TEXTO_29},
    {CAMPOMAP_tipo, 5, 155, nullptr},
    {CAMPOMAP_proyeccion, 5, 20, nullptr, MAG_PROYECCION},
    {CAMPOMAP_tamanyo_pixels, 5, 13, nullptr},
    {CAMPOMAP_bits_pixel, 5, 65, nullptr},
    {CAMPOMAP_tamanyo_metros, 5, 16, nullptr},
    {CAMPOMAP_datum, 5, 18, nullptr},
    {CAMPOMAP_puntos_calibracion, 5, 49, nullptr, MAG_NUMERO_0DEC},
    {CAMPOMAP_vect_transparente, -1, 0, "VECT Transparente", MAG_NUMERO_1DEC},
    {CAMPOMAP_dibujo_suave, 5, 158, nullptr, MAG_NUMERO_1DEC},
    {CAMPOMAP_prioridad, 5, 159, nullptr, MAG_NUMERO_0DEC},
    {CAMPOMAP_puntos, 1, 39, nullptr, MAG_NUMERO_0DEC},
    {CAMPOMAP_memoria_rmap, -1, 0, "Memory used for RMAP and CDEM"},
    {CAMPOMAP_memoria_cache, -1, 0, "Map's cache Memory"},
    {CAMPOMAP_Orientacion_Y, -1, 0, "CAMPOMAP_Orientacion_Y"},
    {CAMPOMAP_carpeta, -1, 0, "Map Folder"},
    {CAMPOMAP_color_transparente, 5, 171, nullptr, MAG_NUMERO},
    {CAMPOMAP_tiempo_recarga, 5, 172, nullptr, MAG_TIEMPO, UNI_MINUTO},
    {CAMPOMAP_memoria_ecw, -1, 0, "Max Memory for ECW driver"},
    {CAMPOMAP_tolerancia_transparente, 5, 178, nullptr, MAG_NUMERO_0DEC},
    {CAMPOMAP_memoria_lista, -1, 0, "MapList Memory"},
    {CAMPOMAP_cache_maxima, 5, 229, nullptr},
    {CAMPOMAP_zoom_min, 5, 187, nullptr, MAG_ESCALA_MAPA},
    {CAMPOMAP_zoom_max, 5, 188, nullptr, MAG_ESCALA_MAPA},
    {CAMPOMAP_rotado, 5, 203, nullptr, MAG_NUMERO_1DEC},
    {CAMPOMAP_angulo_proyeccion, 5, 204, nullptr, MAG_ANGULO},
    {CAMPOMAP_Info_Debug, -1, 0, "CAMPOMAP_Info_Debug"},
    {CAMPOMAP_memoria_cache_mpvf, -1, 0, "MPVF Map's cache Memory"},
    {CAMPOMAP_paleta, -1, 0, "CAMPOMAP_paleta"},
    {CAMPOMAP_num_colores_paleta, -1, 0, "CAMPOMAP_num_colores_paleta", MAG_NUMERO_0DEC},
    {CAMPOMAP_carpeta_iconos, 3, 272, nullptr, MAG_TEXTO_29},
    {CAMPOMAP_proyeccion_vista, -1, 0, "Display Projection", MAG_PROYECCION},
    {CAMPOMAP_orientacion, -1, 0, "CAMPOMAP_orientacion", MAG_ANGULO},
    {CAMPOMAP_matrix, -1, 0, "CAMPOMAP_matrix"},
    {CAMPOMAP_compresion, -1, 0, "CAMPOMAP_compresion"},
    {CAMPOMAP_tilesize, -1, 0, "CAMPOMAP_tilesize"},
    {CAMPOMAP_descripcion, 4, 5, nullptr},
    {CAMPOMAP_memoria_red, -1, 0, "Network Memory"},
    {CAMPOMAP_level_to_draw, -1, 0, "CAMPOMAP_level_to_draw"},
    {CAMPOMAP_extension_coords, -1, 0, "CAMPOMAP_extension_coords"},
    {CAMPOMAP_tiempo_ultima_celda, -1, 0, "TimeLastCell"},
    {CAMPOMAP_version, -1, 0, "CAMPOMAP_version"},
    {CAMPOMAP_opacidad, 0, 54, nullptr, MAG_NUMERO_2DEC_40},
    {901, -1, 0, "ID APRS"},
    {902, -1, 0, "excluido"},
    {CAMPOPILOTO_icono, 1, 24, nullptr, MAG_ICONO},
    {CAMPOPILOTO_nick, 1, 276, nullptr},
    {CAMPOPILOTO_matricula, -1, 0, "Matricula"},
    {CAMPOPILOTO_color, 1, 245, nullptr, MAG_NUMERO},
    {CAMPOPILOTO_email, -1, 0, "Email"},
    {CAMPOPILOTO_track_visible, -1, 0, "Track Visible", MAG_NUMERO_1DEC},
    {CAMPOLIBRO_vuelos, 1, 226, nullptr, MAG_NUMERO_0DEC},
    {CAMPOLIBRO_altura_maxima, 1, 37, nullptr, MAG_ALTURA},
    {CAMPOLIBRO_vario_max, 1, 65, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOLIBRO_vario_min, 1, 66, nullptr, MAG_VELOCIDAD_VERTICAL},
    {CAMPOLIBRO_tiempo_total, 1, 227, nullptr, MAG_TIEMPO},
    {CAMPOLIBRO_tiempo_medio, 1, 228, nullptr, MAG_TIEMPO},
    {CAMPOLIBRO_velocidad_maxima, 1, 16, nullptr, MAG_VELOCIDAD},
    {CAMPOLIBRO_distancia, 1, 17, nullptr, MAG_DISTANCIA},
    {CAMPOLIBRO_velocidad_media, 1, 18, nullptr, MAG_VELOCIDAD},
    {CAMPOLIBRO_subida_acumulada, 1, 70, nullptr, MAG_ALTURA},
    {CAMPOCAPA_id, 12, 20, nullptr},
    {CAMPOCAPA_nombre, 12, 19, nullptr},
    {1103, 1, 22, nullptr, MAG_NUMERO},
    {1104, 5, 122, nullptr, MAG_NUMERO},
    {CAMPOCAPA_muestra_etiquetas, 5, 139, nullptr, MAG_NUMERO_1DEC},
    {CAMPOCAPA_escala_max, 5, 188, nullptr, MAG_ESCALA_MAPA},
    {1107, 0, 153, nullptr, MAG_NUMERO_0DEC},
    {1108, 0, 154, nullptr, MAG_DISTANCIA_CORTA},
    {1109, 5, 92, nullptr, MAG_NUMERO_2DEC_40},
    {1110, 5, 120, nullptr, MAG_NUMERO_0DEC_38},
    {1111, 5, 175, nullptr, MAG_NUMERO_0DEC_39},
    {CAMPOCAPA_escala_min, 5, 187, nullptr, MAG_ESCALA_MAPA},
    {1114, 5, 201, nullptr, MAG_NUMERO_0DEC},
    {1115, 0, 208, nullptr, MAG_NUMERO_0DEC},
    {1116, 1, 16, nullptr, MAG_VELOCIDAD},
    {1117, -1, 0, "CAMPOCAPA_tipo_global"},
    {1118, 4, 50, nullptr, MAG_NUMERO_1DEC},
    {1119, -1, 0, "CAMPOCAPA_ocultarsubcapas", MAG_NUMERO_1DEC},
    {1120, -1, 0, "CAMPOCAPA_opciones_relleno_poligono", MAG_NUMERO_0DEC},
    {1121, -1, 0, "Font Size", MAG_DISTANCIA_CORTA},
    {1122, -1, 0, "Font Type"},
    {1123, -1, 0, "Font Just.", MAG_NUMERO_0DEC},
    {1124, -1, 0, "Font Orientation", MAG_ANGULO},
    {1125, 0, 20, nullptr, MAG_ALTURA},
    {1126, -1, 0, "CAMPOCAPA_nombre_idiomas"},
    {1127, -1, 0, "CAMPOCAPAS_lista_idiomas"},
    {1128, -1, 0, "CAMPOCAPA_dim", MAG_NUMERO_0DEC},
    {1129, -1, 0, "CAMPOCAPAS_nombre_clayb"},
    {CAMPORUTA_nombre, 7, 23, nullptr, MAG_TEXTO_29},
    {CAMPORUTA_distancia, 0, 7, nullptr, MAG_DISTANCIA},
    {CAMPORUTA_area, 0, 109, nullptr, MAG_AREA},
    {CAMPORUTA_color, 1, 22, nullptr, MAG_NUMERO},
    {CAMPORUTA_ancho_linea, 0, 153, nullptr, MAG_NUMERO_0DEC},
    {CAMPORUTA_ancho_metros, 0, 154, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPORUTA_fai_record, -1, 0, "CAMPORUTA_fai_record", MAG_NUMERO_0DEC},
    {CAMPORUTA_fai_distance, -1, 0, "CAMPORUTA_fai_distance", MAG_DISTANCIA},
    {CAMPORUTA_timecalc_total, -1, 0, "timecalc_total", MAG_TIEMPO},
    {CAMPORUTA_timecalc_red1, -1, 0, " timecalc_red1", MAG_TIEMPO},
    {CAMPORUTA_timecalc_red0, -1, 0, " timecalc_red0", MAG_TIEMPO},
    {CAMPORUTA_calc_retrys_tot, -1, 0, "calc_retrys_tot", MAG_NUMERO_0DEC},
    {CAMPORUTA_calc_retrys_parc, -1, 0, "calc_retrys_parc", MAG_NUMERO_0DEC},
    {CAMPORUTA_timecalc_red0_search, -1, 0, "  timecalc_red0 search"},
    {CAMPORUTA_timecalc_red0_ints, -1, 0, "  timecalc_red0 ints"},
    {CAMPORUTA_timecalc_red0_back, -1, 0, "  timecalc_red0_back"},
    {CAMPORUTA_timecalc_red0_wpts, -1, 0, "  timecalc_red0 wpts"},
    {CAMPORUTA_timecalc_red0_polys, -1, 0, "  timecalc_red0 polys"},
    {CAMPORUTA_reloads, -1, 0, "reloads"},
    {CAMPORUTA_max_branch, -1, 0, "max branc"},
    {CAMPORUTA_visited_nodes, -1, 0, "v. nodes"},
    {CAMPORUTA_nombre_fichero, 7, 23, nullptr},
    {CAMPOPUNTORUTA_distancia_tramo, 7, 14, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOPUNTORUTA_distancia_acumulada, 7, 19, nullptr, MAG_DISTANCIA},
    {CAMPOPUNTORUTA_demora, 0, 103, nullptr, MAG_ANGULO},
    {CAMPOPUNTORUTA_numero, -1, 0, "WPT number"},
    {CAMPOPUNTORUTA_nombre, 3, 17, nullptr},
    {CAMPOPUNTORUTA_fineza_media, 1, 91, nullptr, MAG_NUMERO_2DEC},
    {CAMPOBALIZA_radio_proximidad, 0, 105, nullptr, MAG_DISTANCIA_CORTA},
    {CAMPOESCALA_porcentaje, -1, 0, "Scale %"},
    {CAMPOESCALA_metros_pixel, -1, 0, "Scale m/pix"},
    {CAMPORELIEVE_fichero, 8, 138, nullptr},
    {CAMPORELIEVE_tamanyo_celda, 8, 139, nullptr, MAG_DISTANCIA_CORTA},
    {1603, 0, 135, nullptr, MAG_NUMERO_0DEC},
    {1604, 0, 136, nullptr, MAG_NUMERO_0DEC},
    {CAMPO3D_rumbo_camara, 9, 2, nullptr, MAG_ANGULO},
    {CAMPO3D_inclinacion_camara, 9, 3, nullptr, MAG_ANGULO},
    {CAMPO3D_altura_camara, 9, 4, nullptr, MAG_ALTURA},
    {CAMPO3D_distancia_camara, 9, 5, nullptr, MAG_DISTANCIA},
    {CAMPO3D_fotogramas_segundo, 9, 1, nullptr},
    {1706, -1, 0, "zNear", MAG_DISTANCIA_CORTA},
    {1707, -1, 0, "zFar", MAG_DISTANCIA_CORTA},
    {CAMPO3D_ms_fotograma, -1, 0, "ms/frame"},
    {CAMPO_FICHERO_BALIZAS, 4, 43, nullptr},
    {CAMPO_NUM_BALIZAS, 4, 42, nullptr, MAG_NUMERO_0DEC},
    {CAMPO_VISIBLE_BALIZAS, 0, 144, nullptr, MAG_NUMERO_1DEC},
    {CAMPO_BASE_DATOS_BALIZAS, -1, 0, "CAMPOWPS_database_name", MAG_TEXTO_29},
    {CAMPO_GRUPO_BALIZAS, 4, 60, nullptr, MAG_GRUPO},
    {CAMPO_NOMBRE_BALIZAS, 4, 43, nullptr, MAG_TEXTO_29},
    {CAMPOTRACKS_numero_vuelos, 1, 226, nullptr, MAG_NUMERO_0DEC},
    {CAMPOTRACKS_numero_puntos, 1, 39, nullptr, MAG_NUMERO_0DEC},
    {2001, 8, 137, nullptr, MAG_NUMERO_0DEC},
    {CAMPOMAPAS_numero, 5, 156, nullptr, MAG_NUMERO_0DEC},
    {2103, -1, 0, "CAMPOMAPAS_porcentaje_descarga"},
    {CAMPOVARNOXIS_version, 0, 4, nullptr},
    {2202, 0, 151, nullptr},
    {CAMPOVARNOXIS_plugins_mapas, 0, 152, nullptr},
    {CAMPOVARNOXIS_datum, 6, 15, nullptr},
    {CAMPOVARNOXIS_memoria_reservada, -1, 0, "Alloc Memory"},
    {2208, -1, 0, "CAMPOVARNOXIS_matrix"},
    {CAMPOVARNOXIS_memoria_iconos, -1, 0, "Icon Memory:"},
    {2210, -1, 0, "CAMPOVARNOXIS_Undo_Levels"},
    {2211, -1, 0, "CAMPOVARNOXIS_Undo_MemoryUsed"},
    {2301, 4, 5, nullptr},
    {2302, 12, 20, nullptr, MAG_NUMERO_0DEC},
    {2303, 5, 121, nullptr, MAG_NUMERO},
    {2304, 5, 122, nullptr, MAG_NUMERO},
    {2305, 5, 120, nullptr, MAG_NUMERO_0DEC_38},
    {2306, 5, 92, nullptr, MAG_NUMERO_2DEC_40},
    {2307, 5, 188, nullptr, MAG_ESCALA_MAPA},
    {2308, 5, 125, nullptr, MAG_NUMERO_2DEC_B},
    {2309, 5, 124, nullptr, MAG_ALTURA},
    {2310, 5, 123, nullptr, MAG_ALTURA},
    {2311, 0, 153, nullptr, MAG_NUMERO_0DEC},
    {2312, 0, 154, nullptr, MAG_DISTANCIA_CORTA},
    {2313, 5, 128, nullptr, MAG_NUMERO_0DEC},
    {2314, 0, 7, nullptr, MAG_DISTANCIA},
    {2315, 0, 109, nullptr, MAG_AREA},
    {2316, 1, 39, nullptr, MAG_NUMERO_0DEC},
    {2317, 5, 175, nullptr, MAG_NUMERO_0DEC_39},
    {2318, -1, 0, "PK0-!!!-tipo_dato_aux", MAG_NUMERO_0DEC},
    {2319, 1, 24, nullptr, MAG_ICONO},
    {2320, 0, 173, nullptr},
    {2321, -1, 0, "CAMPOLIN_ext_routing"},
    {2322, -1, 0, "CAMPOLIN_capa_id", MAG_NUMERO_0DEC},
    {2323, -1, 0, "CAMPOLINRTNG_id", MAG_NUMERO_0DEC},
    {2324, -1, 0, "CAMPOLINRTNG_speed", MAG_VELOCIDAD},
    {2325, -1, 0, "CAMPOLINRTNG_start_restrict_1", MAG_NUMERO_0DEC},
    {2326, -1, 0, "CAMPOLINRTNG_start_restrict_2", MAG_NUMERO_0DEC},
    {2327, -1, 0, "CAMPOLINRTNG_end_restrict_1", MAG_NUMERO_0DEC},
    {2328, -1, 0, "CAMPOLINRTNG_end_restrict_2", MAG_NUMERO_0DEC},
    {2329, -1, 0, "CAMPOLINRTNG_left_start_adress", MAG_NUMERO_0DEC},
    {2330, -1, 0, "CAMPOLINRTNG_left_end_adress", MAG_NUMERO_0DEC},
    {2331, -1, 0, "CAMPOLINRTNG_right_start_adress", MAG_NUMERO_0DEC},
    {2332, -1, 0, "CAMPOLINRTNG_right_end_adress", MAG_NUMERO_0DEC},
    {2333, -1, 0, "CAMPOLINRTNG_left_area_id", MAG_NUMERO_0DEC},
    {2334, -1, 0, "CAMPOLINRTNG_right_area_id", MAG_NUMERO_0DEC},
    {2335, -1, 0, "CAMPOLINRTNG_rotonda", MAG_NUMERO_1DEC},
    {2336, -1, 0, "CAMPOLINRTNG_bucle", MAG_NUMERO_1DEC},
    {2337, -1, 0, "CAMPOLINRTNG_no_trucks", MAG_NUMERO_1DEC},
    {2338, -1, 0, "CAMPOLINRTNG_tunnel", MAG_NUMERO_1DEC},
    {2339, -1, 0, "CAMPOLINRTNG_left_postcode"},
    {2340, -1, 0, "CAMPOLINRTNG_right_postcode"},
    {2341, -1, 0, "CAMPOLINRTNG_toll", MAG_NUMERO_1DEC},
    {2342, -1, 0, "TMC"},
    {2343, -1, 0, "CAMPOLINRTNG_netCategory"},
    {2344, -1, 0, "CAMPOLINRTNG_speedLimit", MAG_VELOCIDAD},
    {2345, 6, 90, nullptr},
    {2346, -1, 0, "DBF"},
    {2347, -1, 0, "CAMPOLIN_telefono"},
    {2348, 0, 172, nullptr, MAG_DISTANCIA},
    {CAMPOFOTO_fichero, 12, 19, nullptr},
    {CAMPOFOTO_posicion, 3, 180, nullptr, MAG_POSICION},
    {CAMPOFOTO_imagen, 10, 54, nullptr, MAG_ICONO},
    {2404, 4, 24, nullptr, MAG_NUMERO_0DEC},
    {2501, 0, 175, nullptr, MAG_NUMERO_0DEC},
    {2502, 0, 176, nullptr, MAG_COORD_XY},
    {2503, 0, 177, nullptr, MAG_COORD_XY},
    {2504, 6, 8, nullptr, MAG_NUMERO_0DEC},
    {2505, 6, 15, nullptr, MAG_NUMERO_0DEC},
    {2506, 0, 12, nullptr, MAG_NUMERO_0DEC},
    {2507, 0, 230, nullptr, MAG_NUMERO_0DEC},
    {CAMPOCOORD_lat, -1, 0, "LAT", MAG_LATLON},
    {CAMPOCOORD_lon, -1, 0, "LON", MAG_LATLON},
    {CAMPOCOORD_altura, 0, 20, nullptr, MAG_ALTURA},
    {2515, 0, 231, nullptr, MAG_NUMERO_0DEC},
    {2516, 0, 21, nullptr},
    {CAMPOGPSSEA_velocidad_corredera, -1, 0, "velocidad_corredera", MAG_VELOCIDAD},
    {CAMPOGPSSEA_water_temperature, -1, 0, "water_temperature", MAG_TEMPERATURA},
    {CAMPOGPSSEA_depth, -1, 0, "depth", MAG_ALTURA},
    {CAMPOGPSSEA_aparent_wind_speed, -1, 0, "aparent_wind_speed", MAG_VELOCIDAD},
    {CAMPOGPSSEA_aparent_wind_dir, -1, 0, "aparent_wind_dir", MAG_ANGULO},
    {CAMPOGPSSEA_boat_wind_picture, -1, 0, "boat_wind_picture"},
    {CAMPOGPSSEA_current_speed, -1, 0, "current_speed", MAG_VELOCIDAD},
    {CAMPOGPSSEA_current_dir, -1, 0, "current_dir", MAG_ANGULO},
    {CAMPOGPSSEA_rumbo_aparente, -1, 0, "rumbo_aparente", MAG_ANGULO},
    {CAMPOGPSSEA_aparent_wind_dir_proa, -1, 0, "CAMPOGPSSEA_aparent_wind_dir_proa"},
    {CAMPOGPSSEA_wind_dir_proa, -1, 0, "CAMPOGPSSEA_wind_dir_proa"},
    {CAMPOELEM_nombre, 0, 193, nullptr, MAG_TEXTO_29},
    {CAMPOELEM_enlace, 1, 320, nullptr, MAG_TEXTO_32},
    {2703, 0, 136, nullptr},
    {2704, 0, 135, nullptr},
    {2705, 1, 45, nullptr},
    {CAMPOELEM_memoria, 5, 84, nullptr},
    {CAMPOELEM_nombre_fichero, 0, 193, nullptr, MAG_TEXTO_29},
    {CAMPOELEM_visible, 0, 144, nullptr, MAG_NUMERO_1DEC},
    {CAMPOELEM_numero_entidades, -1, 0, "Number of Entities"},
    {CAMPOELEM_padre, 3, 306, nullptr, MAG_NUMERO_0DEC},
    {CAMPOCONT_accion, -1, 0, "CAMPOCONT_accion", MAG_NUMERO_0DEC},
    {CAMPOCONT_tipo, -1, 0, "CAMPOCONT_tipo", MAG_NUMERO_0DEC},
    {2901, 11, 60, nullptr, MAG_COMANDA},
    {3001, 0, 84, nullptr},
    {3002, 0, 229, nullptr},
    {3003, -1, 0, "Login"},
    {CAMPO_PASSWORD_SEGUIMIENTO, -1, 0, "Password"},
    {CAMPOALARMA_campo, -1, 0, ""},
    {CAMPOALARMA_hay_maximo, 0, 87, nullptr, MAG_NUMERO_1DEC},
    {CAMPOALARMA_maximo, -1, 0, "", MAG_NUMERO_2DEC_B},
    {CAMPOALARMA_hay_minimo, 0, 88, nullptr, MAG_NUMERO_1DEC},
    {CAMPOALARMA_minimo, -1, 0, "", MAG_NUMERO_2DEC_B},
    {CAMPOALARMA_con_sonido, 2, 39, nullptr, MAG_NUMERO_1DEC},
    {CAMPOALARMA_fichero_sonido, 6, 98, nullptr, MAG_TEXTO_29},
    {CAMPOALARMA_repetir, 3, 485, nullptr, MAG_NUMERO_1DEC},
    {CAMPOALARMA_intervalo, 3, 486, nullptr, MAG_NUMERO_0DEC},
};
// Taken from the array itself, so adding or removing a row needs no count to be kept in step.
const int kNumNombres = sizeof(kNombres) / sizeof(kNombres[0]);

// Position of each built-in number in kNombres, -1 for none.
struct TIndiceNombres {
  // One slot for each number from 0 to CAMPO_MAX_BUILTIN, both included, hence the + 1. The value
  // is a row position, not a field number, and 16 bits keep the array small while leaving ample
  // room for the rows of the table.
  int16_t pos[CAMPO_MAX_BUILTIN + 1];
  // Works in two passes: the whole array is marked as having no row, and then each row writes its
  // own position. The order matters, because the first pass would wipe what the second one writes.
  TIndiceNombres() {
    // The reference is needed to write into the array; a plain copy would leave the slots unset.
    // Position 0 is a real row, so the mark for no row has to be negative.
    for (int16_t& p : pos) p = -1;
    // The row number is stored under the field number: CAMPOGPS_fecha_utc is the second row, so
    // its slot gets 1. The field number is not checked here, so a row above CAMPO_MAX_BUILTIN
    // would write past the array; raise that limit before adding one.
    for (int i = 0; i < kNumNombres; i++) pos[kNombres[i].campo] = (int16_t)i;
  }
};
// The index is a local static, so it is built at the first lookup, and the language makes that
// construction happen once even if several threads arrive together. It is constant afterwards, so
// readers need no lock.
const TIndiceNombres& Indice() {
  static const TIndiceNombres indice;
  return indice;
}

const char kSinTexto[] = "_???_";

// The dictionary's sections looked up once per dictionary and thread.
TIdiomaSeccion* Seccion(int s) {
  // The dictionary that the cached sections were taken from, null until this thread makes its
  // first lookup.
  thread_local TIdiomaDefGPS* dueno = nullptr;
  // Section pointers owned by the dictionary, not by this cache. Each thread has its own array, so
  // one thread can refill it while another reads its own without a lock.
  thread_local TIdiomaSeccion* cache[kNumSecciones];
  // Without a dictionary the answer is null and the cache stays as it was. Texto_Diccionario_Campo
  // turns that null into kSinTexto.
  if (!PtrIdiomaDef) return nullptr;
  // Compares addresses only: pointers are looked up again when PtrIdiomaDef points to another
  // dictionary, and each thread notices the change at its own next call.
  if (dueno != PtrIdiomaDef) {
    // All the sections are fetched in one go, even though only one was asked for, so that a single
    // owner pointer is enough to say whether the whole array is current.
    for (int i = 0; i < kNumSecciones; i++) cache[i] = PtrIdiomaDef->Seccion_Nombre(kSecciones[i]);
    // Recorded only after the array is full, so the owner never names a dictionary whose sections
    // have not all been looked up.
    dueno = PtrIdiomaDef;
  }
  // The section number is not checked, so it must be from 0 to kNumSecciones - 1. A caller has to
  // deal with the special values -1 and kSinNombre before coming here.
  return cache[s];
}

}  // namespace

// Answers from the table row alone and does not ask the registry, so a run-time field counts as
// text here. Rows without a name still answer: CAMPOGPS_vario gives MAG_VELOCIDAD_VERTICAL
// although its name comes from a rule.
TEnumTipoMagnitudes Magnitud_Fila_Campo(TEnumCampo campo) {
  // The range test has to come before the index is read, since the array has no slot for a
  // negative number or for one above CAMPO_MAX_BUILTIN.
  if (campo < 0 || campo > CAMPO_MAX_BUILTIN) return MAG_TEXTO;
  const int p = Indice().pos[campo];
  // A number inside the range may still have no row, and its -1 must not be used as a position in
  // kNombres.
  return p < 0 ? MAG_TEXTO : kNombres[p].magnitud;
}

// Follows the same path as Magnitud_Fila_Campo, but -1 covers three cases at once: a number out of
// range, a number without a row, and a row that keeps the default unit of its magnitude. A caller
// can't tell them apart and should fall back on the magnitude's unit in each.
// CAMPOMAP_tiempo_recarga is one that answers with a unit of its own, UNI_MINUTO.
int Unidad_Fila_Campo(TEnumCampo campo) {
  // Keeps numbers that have no slot in the index away from it, as in the magnitude lookup.
  if (campo < 0 || campo > CAMPO_MAX_BUILTIN) return -1;
  const int p = Indice().pos[campo];
  // No row and no special unit give the same -1, so the caller needs only one test.
  return p < 0 ? -1 : kNombres[p].unidad;
}

// Appends to the text and never clears it, so a caller that wants only the dictionary entry must
// empty the text first, as Nombre_Campo and Hint_Campo do. The result is raw: "|" variants and "&"
// marks are still in it. The section must be a valid position in kSecciones.
void Texto_Diccionario_Campo(int seccion, int n, DString& texto) {
  // Null when there is no dictionary loaded, and the test below also covers a section that the
  // dictionary answers with null.
  TIdiomaSeccion* s = Seccion(seccion);
  // Asks for the entry's existence before reading it, so a translation that lacks one number
  // yields the visible kSinTexto for that name alone.
  if (s && s->Existe(n))
    texto << (*s)[n];
  else
    texto << kSinTexto;
}

namespace {

// The name before variants; false when the number has no built-in name.
bool Nombre_Base(TEnumCampo campo, DString& texto) {
  // These rules run before the table is consulted, so a number listed here never takes its name
  // from a row. Each case either leaves with a result or, for a distance without a configured
  // type, reports no name.
  switch (campo) {
    case CAMPOGPS_vario:
    case CAMPOGPS_vario_actual:
      // Both vario fields share one name that depends on the mode of use: text 23 when flying and
      // 102 otherwise. The mode is read at each call, so a change shows at the next request
      // without any refresh.
      Texto_Diccionario_Campo(S_DIRIZAVE, Modo_Uso_Aire() ? 23 : 102, texto);
      return true;
    case CAMPOVOL_piloto:
      // In fleet control the field is labelled with the fixed word "Id", which is not translated;
      // in other modes it is text 9 of the "Vuelos" section.
      if (Modo_Control_Flota())
        texto = "Id";
      else
        Texto_Diccionario_Campo(S_VUELOS, 9, texto);
      return true;
    case CAMPOVOL_hora_llegada:
      // The setting picks between two wordings of the arrival time, 158 when it is on and 13 when
      // it is off. It is read at each call, like the mode above.
      Texto_Diccionario_Campo(S_VUELOS, Config.tracks.Use_Flight_for_Track.Get() ? 158 : 13, texto);
      return true;
    case CAMPOGPS_distancia_poi_1:
    case CAMPOGPS_distancia_poi_2:
    case CAMPOGPS_distancia_poi_3:
    case CAMPOGPS_distancia_poi_4:
    // Five fields share this code, each standing for one entry of the configured list of types.
    case CAMPOGPS_distancia_poi_5: {
      // Turns the field into a list position, 0 for the first and 4 for the fifth. It relies on
      // the five numbers being consecutive, so they can't be renumbered or split up.
      int i = campo - CAMPOGPS_distancia_poi_1;
      // The list may hold fewer than five types. With two configured, the third field has position
      // 2 and is reported as having no name, which also keeps the read below inside the list.
      if (i >= Config.tiempo_real.DistToNext_Poi_Types.Numero()) return false;
      // Assigns instead of appending, so the name starts here whatever the text held before. The
      // prefix is fixed and not translated.
      texto = "DistTo: ";
      // The configured type completes the name, so it follows the setting instead of the
      // dictionary.
      texto << Config.tiempo_real.DistToNext_Poi_Types[i];
      return true;
    }
    default:
      break;
  }
  // Run-time fields and negative numbers leave here, and Nombre_Campo then looks for them in the
  // registry.
  if (campo < 0 || campo > CAMPO_MAX_BUILTIN) return false;
  int p = Indice().pos[campo];
  // Two different cases end the same way: no row at all, or a row kept only for its magnitude. The
  // position is tested first, because -1 can't be used to read the row.
  if (p < 0 || kNombres[p].seccion == kSinNombre) return false;
  const TNombreCampo& e = kNombres[p];
  // A row with section -1 skips the dictionary and leaves the text as it came in, which is why the
  // caller must hand over an empty one.
  if (e.seccion >= 0) Texto_Diccionario_Campo(e.seccion, e.numero, texto);
  // Null means the dictionary text is already the whole name. An empty literal does pass through
  // here, but it adds nothing and gives the same result.
  if (e.literal) {
    // A text with "|" variants takes the literal after each of them: " (UTC)" stays whichever
    // variant a view shows.
    DString r;
    // Copies the dictionary text and slips the literal in before each bar. With a text of "Date|D"
    // and the literal " (UTC)", the result is "Date (UTC)|D (UTC)". For a literal-only row the
    // text is empty, the loop does nothing, and the literal alone remains.
    for (const char* s = texto.c_str(); s && *s; s++) {
      // The literal goes in before the bar itself is copied, so it ends the variant just finished
      // instead of starting the next one.
      if (*s == '|') r << e.literal;
      r += *s;
    }
    // The last variant has no bar after it, so its literal is added once the loop is done. This is
    // also the only addition when the text has no variants.
    r << e.literal;
    texto = r;
  }
  return true;
}

// Variant v of "full|short|shortest": two parts give full, full, short; text after a third
// "|" is never shown.
void Variante(DString& t, int v) {
  // The pointers below all point into the text's own buffer, so the result is built in a separate
  // string and the text must not change until the end.
  const char* s = t.c_str();
  const char* b1 = s ? std::strchr(s, '|') : nullptr;
  // A text without a bar, or an empty one, is the same for any variant and is left untouched.
  if (!b1) return;
  // Null here means the text has just two parts, which changes what variants 1 and 2 give.
  const char* b2 = std::strchr(b1 + 1, '|');
  DString r;
  // Takes the first part for variant 0 or less, and also for variant 1 when there are only two
  // parts: "Altitude|Alt" still gives "Altitude" at variant 1, and "Alt" only from variant 2.
  if (v <= 0 || (v == 1 && !b2)) {
    // The length is the distance to the first bar, 8 for "Altitude|Alt", so the bar itself is left
    // out.
    r.strncpy(s, (int)(b1 - s));
  } else if (!b2) {
    // Only variant 2 or more of a two-part text gets here, and the rest of the string after the
    // bar is the short form.
    r = b1 + 1;
  } else if (v == 1) {
    // The middle part lies between the bars, and the -1 drops the first one. In "Altitude|Alt|A"
    // the bars are at 8 and 12, so 12 - 8 - 1 = 3 characters give "Alt".
    r.strncpy(b1 + 1, (int)(b2 - b1 - 1));
  } else {
    // Any variant from 2 up takes the third part, up to a third bar if there is one: "A" both in
    // "Altitude|Alt|A" and in "Altitude|Alt|A|x".
    const char* b3 = std::strchr(b2 + 1, '|');
    if (b3)
      r.strncpy(b2 + 1, (int)(b3 - b2 - 1));
    else
      r = b2 + 1;
  }
  // Done last, because replacing the text may free the buffer that the pointers above still use.
  t = r;
}

}  // namespace

// Says whether a built-in name exists, not whether Nombre_Campo can give one: the registry is not
// asked, so a run-time field with a caption still answers false. For the five configured distances
// the answer follows the length of the list of types and can change with the settings.
bool Existe_Nombre_Campo(TEnumCampo campo) {
  // Nombre_Base builds the whole name to give its answer; the text is thrown away here.
  DString t;
  // Attachment rows are tested apart because Nombre_Campo names them by their place and
  // Nombre_Base is never asked about them there.
  return (campo >= CAMPOADJUNTO_primero && campo <= CAMPOADJUNTO_ultimo) || Nombre_Base(campo, t);
}

// Gives the name for display and always leaves some text, even for an unknown number. Variant 0 is
// the full name, 1 the short and 2 the shortest, as far as the text has them.
// TCampos::ReordenaAlpha sorts by variant 0, so the order of a sorted list changes with the
// language and with the modes that rename fields.
void Nombre_Campo(TEnumCampo campo, DString& texto, int variante) {
  // Cleared first, since the steps below append and a text reused by the caller would otherwise
  // keep its old content in front.
  texto = "";
  if (campo >= CAMPOADJUNTO_primero && campo <= CAMPOADJUNTO_ultimo) {
    // The row's place counted from 1: 2851 gives "1", 2853 gives "3" and 2861 gives "11". A bare
    // number has no variants or marks, so it returns at once.
    texto << (campo - CAMPOADJUNTO_primero + 1);
    return;
  }
  // Built-in names come before the registry, so the registry is asked only about numbers that no
  // rule or row names.
  if (!Nombre_Base(campo, texto)) {
    // The registry pointer may be null, and then the number is treated as unknown.
    TCampoRegistrado* r = CamposR ? CamposR->Busca(campo) : nullptr;
    if (r) {
      // Takes the caption, not the registered name that identifies the field in files. It goes
      // through the same "&" and variant steps below as a dictionary text.
      texto = r->titulo;
    } else {
      // An unknown number stays visible with its value, as in "Error (9999)", which helps to trace
      // a stored list that holds a field nobody registered in this run.
      texto = "Error (";
      texto << campo << ")";
    }
  }
  // Some texts are shared with menus and controls, where "&" marks the access key and is not meant
  // to be seen in a name. Every "&" goes, so a name can't show a real one.
  if (texto.strchr('&') >= 0) texto.Elimina_Caracter_Todos('&');
  // Comes last because the literals have been placed in each variant by now, and whichever part is
  // kept is complete.
  Variante(texto, variante);
}

// Adds the identifier to the full name of a run-time field, so that two fields with the same
// caption can be told apart. Built-in fields come out as in Nombre_Campo with variant 0.
void Nombre_Campo_Ex(TEnumCampo campo, DString& texto) {
  Nombre_Campo(campo, texto, 0);
  // Only numbers from CAMPO_REGISTRADO_BASE up can have an identifier, so the rest keep the plain
  // name.
  if (campo < CAMPO_REGISTRADO_BASE) return;
  const char* id = IDCampoRegistrado(campo);
  // A number in the run-time range may have no identifier; the name, or the error text, then
  // stands alone.
  if (!id) return;
  // Appended after the variant has been chosen, so a "|" inside the identifier can't cut the text.
  texto << "  [" << id << "]";
}

void Hint_Campo(TEnumCampo campo, DString& texto) {
  // This field has a longer explanation of its own in the dictionary; any other field uses its
  // extended name as the hint.
  if (campo == CAMPOVOL_distancia_recta) {
    // The dictionary call appends, so the text must be emptied here; the path below does that
    // inside Nombre_Campo.
    texto = "";
    // This text is shown as stored, without removing "&" or choosing a variant, so its dictionary
    // entry should contain neither mark.
    Texto_Diccionario_Campo(S_DIRIZAVE, 344, texto);
    return;
  }
  Nombre_Campo_Ex(campo, texto);
}

// A few fields have an abbreviation of their own, and the others use variant 1 of the name. For a
// name with only two parts variant 1 is still the full text, so a caller can't count on a short
// result.
void Abreviacion_Campo(TEnumCampo campo, DString& texto) {
  // Unlike in TNombreCampo, the literal here is not a suffix: it is read only when the section is
  // negative and ignored otherwise.
  struct Abrev {
    TEnumCampo campo;
    int seccion, numero;
    const char* literal;
  };
  // Built once and searched from the top at each call, which is cheap for eight rows. The first
  // row with the number wins.
  static const Abrev tabla[] = {
      {CAMPOGPS_coordenadas_raton, -1, 0, " "},
      {CAMPOGPS_temperatura, S_DIRIZAVE, 18, nullptr},
      {CAMPOVOL_piloto, S_DIRIZAVE, 92, nullptr},
      {CAMPOVOL_despegue, S_DIRIZAVE, 93, nullptr},
      {CAMPOVOL_nombre_fichero, S_DIRIZAVE, 91, nullptr},
      {CAMPOVOL_icono, S_VUELOS, 24, nullptr},
      {CAMPOGPS_velocidad_permitida, -1, 0, "Perm.Sp"},
      {CAMPOPUNTORUTA_numero, -1, 0, "#"}};
  for (const Abrev& a : tabla) {
    if (a.campo != campo) continue;
    // Emptied once a row matches, for the dictionary branch, which appends; the literal branch
    // replaces the text anyway.
    texto = "";
    if (a.seccion >= 0)
      Texto_Diccionario_Campo(a.seccion, a.numero, texto);
    else
      texto = a.literal;
    // The abbreviation is returned as found, with no "&" removal or variant choice, so these texts
    // have to be ready to show.
    return;
  }
  // Reached when no row matched; it also covers attachment rows, run-time fields and unknown
  // numbers.
  Nombre_Campo(campo, texto, 1);
}
