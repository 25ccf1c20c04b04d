#pragma once
// Fields that several kinds answer: the values every element shares, a route point's values,
// which tracks answer for their points too, and coordinates in several notations. Never
// renumber: lists and files store the numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPOPUNTORUTA_distancia_tramo = 1301;       // distance from the previous route point
const TEnumCampo CAMPOPUNTORUTA_distancia_acumulada = 1302;
const TEnumCampo CAMPOPUNTORUTA_demora = 1303;
const TEnumCampo CAMPOPUNTORUTA_numero = 1304;
const TEnumCampo CAMPOPUNTORUTA_nombre = 1305;
const TEnumCampo CAMPOPUNTORUTA_fineza_media = 1307;
const TEnumCampo CAMPOCOORD_lat = 2508;
const TEnumCampo CAMPOCOORD_lon = 2509;
const TEnumCampo CAMPOCOORD_altura = 2514;
const TEnumCampo CAMPOELEM_nombre = 2701;
const TEnumCampo CAMPOELEM_enlace = 2702;                     // link, or an attachment's comment
const TEnumCampo CAMPOELEM_memoria = 2706;                    // memory the element takes
const TEnumCampo CAMPOELEM_nombre_fichero = 2707;             // file name with extension
const TEnumCampo CAMPOELEM_visible = 2708;
const TEnumCampo CAMPOELEM_numero_entidades = 2710;
const TEnumCampo CAMPOELEM_padre = 2711;                      // parent choice
const TEnumCampo CAMPOCONT_accion = 2801;                     // an attachment's action
const TEnumCampo CAMPOCONT_tipo = 2802;                       // its kind
const TEnumCampo CAMPOADJUNTO_primero = 2851;                // rows of an attachment list, one per file
const TEnumCampo CAMPOADJUNTO_ultimo = 2861;                 // named by their place: 1 to 11
const TEnumCampo CAMPOCONT_valor_2870 = 2870;                 // no name in the catalogue; the attachments answer it
