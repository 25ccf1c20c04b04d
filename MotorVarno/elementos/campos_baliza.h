#pragma once
// The fields of a waypoint and of a waypoint file, as the field catalogue numbers them: the
// name table's rows and the code that answers them use these names. Never renumber: lists,
// layouts and files store the numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPOBALIZA_nombre = 701;
const TEnumCampo CAMPOBALIZA_descripcion = 702;
const TEnumCampo CAMPOBALIZA_icono = 703;
const TEnumCampo CAMPOBALIZA_simbolo = 704;                 // symbol text
const TEnumCampo CAMPOBALIZA_posicion = 705;
const TEnumCampo CAMPOBALIZA_zoom_visible = 706;            // visible from this scale
const TEnumCampo CAMPOBALIZA_altura = 707;
const TEnumCampo CAMPOBALIZA_color_texto = 708;
const TEnumCampo CAMPOBALIZA_color_fondo = 709;
const TEnumCampo CAMPOBALIZA_posicion_texto = 711;          // where the label stands
const TEnumCampo CAMPOBALIZA_distancia_proximidad = 713;    // from the proximity centre
const TEnumCampo CAMPOBALIZA_texto_x = 714;                 // the position's x as text
const TEnumCampo CAMPOBALIZA_texto_y = 715;                 // its y
const TEnumCampo CAMPOBALIZA_fuente = 716;                  // label font
const TEnumCampo CAMPO_ADJUNTOS_BALIZAS = 717;
const TEnumCampo CAMPOBALIZA_muestra_nombre = 718;
const TEnumCampo CAMPOBALIZA_muestra_descripcion = 719;
const TEnumCampo CAMPOBALIZA_muestra_altura = 720;
const TEnumCampo CAMPOBALIZA_muestra_simbolo = 721;
const TEnumCampo CAMPOBALIZA_enlace = 722;
const TEnumCampo CAMPOBALIZA_muestra_enlace = 723;
const TEnumCampo CAMPOBALIZA_muestra_circulo = 724;         // proximity circle, the arrival alarm
const TEnumCampo CAMPOBALIZA_fecha_hora = 725;
const TEnumCampo CAMPOBALIZA_desnivel = 726;
const TEnumCampo CAMPOBALIZA_rumbo = 727;
const TEnumCampo CAMPOBALIZA_velocidad_radar = 728;         // speed limit of a radar
const TEnumCampo CAMPOBALIZA_radar_orientado = 729;         // radar facing one way
const TEnumCampo CAMPOBALIZA_fecha = 730;
const TEnumCampo CAMPOBALIZA_hora = 731;
const TEnumCampo CAMPOBALIZA_grupo_general = 732;           // property groups of sub-fields
const TEnumCampo CAMPOBALIZA_grupo_posicion = 733;
const TEnumCampo CAMPOBALIZA_grupo_simbolo = 734;
const TEnumCampo CAMPOBALIZA_grupo_presentacion = 735;
const TEnumCampo CAMPOBALIZA_grupo_radar = 736;
const TEnumCampo CAMPO_GEOCACHE_ESTADO = 738;               // the user's visit of a geocache
const TEnumCampo CAMPO_GEOCACHE_FECHA = 739;
const TEnumCampo CAMPO_GEOCACHE_NOTAS = 740;
const TEnumCampo CAMPOBALIZA_demora_proximidad = 741;       // bearing from the proximity centre
const TEnumCampo CAMPOBALIZA_adjuntos_play = 742;           // attachments that play
const TEnumCampo CAMPOBALIZA_radio_proximidad = 1401;
const TEnumCampo CAMPO_FICHERO_BALIZAS = 1802;               // a waypoint file's
const TEnumCampo CAMPO_NUM_BALIZAS = 1803;
const TEnumCampo CAMPO_VISIBLE_BALIZAS = 1804;
const TEnumCampo CAMPO_BASE_DATOS_BALIZAS = 1805;
const TEnumCampo CAMPO_GRUPO_BALIZAS = 1806;
const TEnumCampo CAMPO_NOMBRE_BALIZAS = 1807;
