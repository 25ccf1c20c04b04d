#pragma once
// The fields of a map, as the field catalogue numbers them (the catalogue's own placeholder
// names are kept where it has them): the name table's rows and the code that answers them use
// these names. Never renumber: lists, layouts and files store the numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPOMAP_nombre_fichero = 801;             // the map's file
const TEnumCampo CAMPOMAP_nombre = 802;                     // its name, or the file's without extension
const TEnumCampo CAMPOMAP_escala = 805;                     // metres per pixel
const TEnumCampo CAMPOMAP_primario = 806;
const TEnumCampo CAMPOMAP_memoria = 807;                    // memory the map takes
const TEnumCampo CAMPOMAP_codepage = 808;
const TEnumCampo CAMPOMAP_zoom_actual = 809;
const TEnumCampo CAMPOMAP_bitmap = 810;                     // calibration file
const TEnumCampo CAMPOMAP_tipo = 811;                       // raster, vector or empty
const TEnumCampo CAMPOMAP_proyeccion = 812;
const TEnumCampo CAMPOMAP_tamanyo_pixels = 813;
const TEnumCampo CAMPOMAP_bits_pixel = 814;
const TEnumCampo CAMPOMAP_tamanyo_metros = 815;
const TEnumCampo CAMPOMAP_datum = 816;
const TEnumCampo CAMPOMAP_puntos_calibracion = 817;
const TEnumCampo CAMPOMAP_vect_transparente = 818;
const TEnumCampo CAMPOMAP_dibujo_suave = 819;
const TEnumCampo CAMPOMAP_prioridad = 821;
const TEnumCampo CAMPOMAP_puntos = 822;
const TEnumCampo CAMPOMAP_memoria_rmap = 823;               // memory of the raster cells
const TEnumCampo CAMPOMAP_memoria_cache = 824;              // memory of the cell readers
const TEnumCampo CAMPOMAP_Orientacion_Y = 825;
const TEnumCampo CAMPOMAP_carpeta = 826;
const TEnumCampo CAMPOMAP_color_transparente = 827;
const TEnumCampo CAMPOMAP_tiempo_recarga = 828;             // refresh period of a remote map
const TEnumCampo CAMPOMAP_memoria_ecw = 829;
const TEnumCampo CAMPOMAP_tolerancia_transparente = 830;
const TEnumCampo CAMPOMAP_memoria_lista = 831;              // memory of the map list
const TEnumCampo CAMPOMAP_cache_maxima = 832;               // memory the map cache may take
const TEnumCampo CAMPOMAP_zoom_min = 833;
const TEnumCampo CAMPOMAP_zoom_max = 834;
const TEnumCampo CAMPOMAP_rotado = 835;
const TEnumCampo CAMPOMAP_angulo_proyeccion = 836;
const TEnumCampo CAMPOMAP_Info_Debug = 837;
const TEnumCampo CAMPOMAP_memoria_cache_mpvf = 838;         // memory of the vector cells
const TEnumCampo CAMPOMAP_paleta = 840;
const TEnumCampo CAMPOMAP_num_colores_paleta = 841;
const TEnumCampo CAMPOMAP_carpeta_iconos = 842;
const TEnumCampo CAMPOMAP_proyeccion_vista = 843;
const TEnumCampo CAMPOMAP_orientacion = 845;
const TEnumCampo CAMPOMAP_matrix = 846;
const TEnumCampo CAMPOMAP_compresion = 847;
const TEnumCampo CAMPOMAP_tilesize = 848;
const TEnumCampo CAMPOMAP_descripcion = 849;
const TEnumCampo CAMPOMAP_memoria_red = 850;                // memory of the road networks
const TEnumCampo CAMPOMAP_level_to_draw = 851;
const TEnumCampo CAMPOMAP_extension_coords = 852;
const TEnumCampo CAMPOMAP_tiempo_ultima_celda = 853;        // time the last cell took
const TEnumCampo CAMPOMAP_version = 854;
const TEnumCampo CAMPOMAP_opacidad = 855;
const TEnumCampo CAMPOCAPA_id = 1101;                       // a vector map's layer: its number
const TEnumCampo CAMPOCAPA_nombre = 1102;                   // its name
const TEnumCampo CAMPOCAPA_muestra_etiquetas = 1105;
const TEnumCampo CAMPOCAPA_escala_max = 1106;
const TEnumCampo CAMPOCAPA_escala_min = 1112;
const TEnumCampo CAMPORELIEVE_fichero = 1601;               // an elevation model's file
const TEnumCampo CAMPORELIEVE_tamanyo_celda = 1602;
const TEnumCampo CAMPOMAPAS_numero = 2101;                  // maps of the chart set
