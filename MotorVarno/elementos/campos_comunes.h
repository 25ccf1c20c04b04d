#pragma once
// Fields that several kinds answer: the values every element shares, a route point's values,
// which tracks answer for their points too, and coordinates in several notations. Never
// renumber: lists and files store the numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPOPUNTORUTA_distancia_tramo = 1301;       // distance from the previous route point
const TEnumCampo CAMPOPUNTORUTA_distancia_acumulada = 1302;
const TEnumCampo CAMPOPUNTORUTA_demora = 1303;
const TEnumCampo CAMPOPUNTORUTA_numero = 1304;
const TEnumCampo CAMPOPUNTORUTA_fineza_media = 1307;
const TEnumCampo CAMPOCOORD_lat = 2508;
const TEnumCampo CAMPOCOORD_lon = 2509;
const TEnumCampo CAMPOCOORD_altura = 2514;
const TEnumCampo CAMPOELEM_memoria = 2706;                    // memory the element takes
const TEnumCampo CAMPOELEM_nombre_fichero = 2707;             // file name with extension
const TEnumCampo CAMPOELEM_visible = 2708;
const TEnumCampo CAMPOELEM_padre = 2711;                      // parent choice
const TEnumCampo CAMPOCONT_valor_2870 = 2870;                 // no name in the catalogue; the attachments answer it
