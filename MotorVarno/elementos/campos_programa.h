#pragma once
// The fields of the program itself, of the view (scale, 3D camera) and of a photo, as the field
// catalogue numbers them. Never renumber: lists, layouts and files store the numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPOESCALA_porcentaje = 1502;         // scale of the view, percent
const TEnumCampo CAMPOESCALA_metros_pixel = 1503;       // metres per pixel
const TEnumCampo CAMPO3D_rumbo_camara = 1701;           // the 3D camera's heading
const TEnumCampo CAMPO3D_inclinacion_camara = 1702;
const TEnumCampo CAMPO3D_altura_camara = 1703;
const TEnumCampo CAMPO3D_distancia_camara = 1704;
const TEnumCampo CAMPO3D_fotogramas_segundo = 1705;
const TEnumCampo CAMPO3D_ms_fotograma = 1708;           // milliseconds per frame
const TEnumCampo CAMPOVARNOXIS_version = 2201;          // the program's version
const TEnumCampo CAMPOVARNOXIS_plugins_mapas = 2203;    // the map plug-ins
const TEnumCampo CAMPOVARNOXIS_datum = 2204;            // the display datum
const TEnumCampo CAMPOVARNOXIS_memoria_reservada = 2207;
const TEnumCampo CAMPOVARNOXIS_memoria_iconos = 2209;
const TEnumCampo CAMPOFOTO_fichero = 2401;              // a photo's file
const TEnumCampo CAMPOFOTO_posicion = 2402;
const TEnumCampo CAMPOFOTO_imagen = 2403;
