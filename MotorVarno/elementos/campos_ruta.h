#pragma once
// The fields of a route (its legs are in campos_comunes.h) and the road routing's statistics,
// as the field catalogue numbers them. Never renumber: lists, layouts and files store the
// numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPORUTA_nombre = 1201;
const TEnumCampo CAMPORUTA_distancia = 1202;            // length along the legs
const TEnumCampo CAMPORUTA_area = 1203;
const TEnumCampo CAMPORUTA_color = 1204;
const TEnumCampo CAMPORUTA_ancho_linea = 1205;          // line width in pixels
const TEnumCampo CAMPORUTA_ancho_metros = 1206;         // line width in metres
const TEnumCampo CAMPORUTA_fai_record = 1207;           // task kind: free or FAI triangle
const TEnumCampo CAMPORUTA_fai_distance = 1208;         // triangle distance
const TEnumCampo CAMPORUTA_timecalc_total = 1209;       // road routing statistics: total time
const TEnumCampo CAMPORUTA_timecalc_red1 = 1210;
const TEnumCampo CAMPORUTA_timecalc_red0 = 1211;
const TEnumCampo CAMPORUTA_calc_retrys_tot = 1212;
const TEnumCampo CAMPORUTA_calc_retrys_parc = 1213;
const TEnumCampo CAMPORUTA_timecalc_red0_search = 1214;
const TEnumCampo CAMPORUTA_timecalc_red0_ints = 1215;
const TEnumCampo CAMPORUTA_timecalc_red0_back = 1216;
const TEnumCampo CAMPORUTA_timecalc_red0_wpts = 1217;
const TEnumCampo CAMPORUTA_timecalc_red0_polys = 1218;
const TEnumCampo CAMPORUTA_reloads = 1219;
const TEnumCampo CAMPORUTA_max_branch = 1220;
const TEnumCampo CAMPORUTA_visited_nodes = 1221;        // last of the statistics
const TEnumCampo CAMPORUTA_nombre_fichero = 1222;
