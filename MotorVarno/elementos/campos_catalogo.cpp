// Field catalogue: magnitudes, units, decimals, list icons, column widths, property-row
// heights and file kinds of the field numbers.
#include <atomic>
#include <strings.h>

#include <cstring>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/elementos/campos_ruta.h"
#include "MotorVarno/elementos/campos_tablas.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {

struct TRangoMagnitud {
  int16_t desde, hasta;
  uint8_t magnitud;
};

// Every built-in number not listed has magnitude 0.
const TRangoMagnitud kMagnitudes[] = {
    {14, 14, 1},
    {18, 18, 1},
    {63, 65, 1},
    {107, 107, 1},
    {112, 112, 1},
    {143, 143, 1},
    {145, 145, 1},
    {148, 148, 1},
    {153, 153, 1},
    {230, 230, 1},
    {232, 233, 1},
    {301, 301, 1},
    {309, 309, 1},
    {335, 335, 1},
    {1008, 1008, 1},
    {1202, 1202, 1},
    {1208, 1208, 1},
    {1302, 1302, 1},
    {1704, 1704, 1},
    {2314, 2314, 1},
    {2348, 2348, 1},
    {6, 6, 2},
    {12, 12, 2},
    {23, 23, 2},
    {36, 37, 2},
    {41, 41, 2},
    {43, 44, 2},
    {57, 57, 2},
    {71, 71, 2},
    {91, 92, 2},
    {119, 119, 2},
    {121, 125, 2},
    {137, 138, 2},
    {186, 186, 2},
    {312, 312, 2},
    {337, 338, 2},
    {707, 707, 2},
    {726, 726, 2},
    {1002, 1002, 2},
    {1010, 1010, 2},
    {1125, 1125, 2},
    {1703, 1703, 2},
    {2309, 2310, 2},
    {2514, 2514, 2},
    {2603, 2603, 2},
    {3, 4, 3},
    {8, 8, 3},
    {21, 21, 3},
    {32, 33, 3},
    {68, 68, 3},
    {72, 72, 3},
    {75, 76, 3},
    {88, 88, 3},
    {99, 99, 3},
    {126, 127, 3},
    {226, 226, 3},
    {228, 228, 3},
    {165, 165, 3},
    {206, 206, 3},
    {222, 222, 3},
    {306, 306, 3},
    {321, 321, 3},
    {333, 333, 3},
    {347, 347, 3},
    {352, 352, 3},
    {378, 378, 3},
    {728, 728, 3},
    {1007, 1007, 3},
    {1009, 1009, 3},
    {1116, 1116, 3},
    {2324, 2324, 3},
    {2344, 2344, 3},
    {2601, 2601, 3},
    {2604, 2604, 3},
    {2607, 2607, 3},
    {10, 10, 4},
    {62, 62, 4},
    {104, 105, 4},
    {200, 200, 4},
    {227, 227, 4},
    {215, 216, 4},
    {1003, 1004, 4},
    {11, 11, 5},
    {74, 74, 5},
    {360, 362, 5},
    {2602, 2602, 5},
    {9, 9, 6},
    {16, 16, 6},
    {20, 20, 6},
    {22, 22, 6},
    {47, 47, 6},
    {69, 69, 6},
    {205, 205, 6},
    {229, 229, 6},
    {207, 207, 6},
    {212, 212, 6},
    {307, 307, 6},
    {313, 313, 6},
    {334, 334, 6},
    {714, 715, 6},
    {727, 727, 6},
    {741, 741, 6},
    {836, 836, 6},
    {845, 845, 6},
    {1124, 1124, 6},
    {1303, 1303, 6},
    {1701, 1702, 6},
    {2605, 2605, 6},
    {2608, 2609, 6},
    {17, 17, 7},
    {39, 39, 7},
    {50, 52, 7},
    {25, 26, 8},
    {30, 30, 8},
    {152, 152, 8},
    {166, 166, 8},
    {172, 172, 8},
    {204, 204, 8},
    {300, 300, 8},
    {317, 317, 8},
    {320, 320, 8},
    {351, 351, 8},
    {367, 371, 8},
    {713, 713, 8},
    {1108, 1108, 8},
    {1121, 1121, 8},
    {1206, 1206, 8},
    {1301, 1301, 8},
    {1401, 1401, 8},
    {1602, 1602, 8},
    {1706, 1707, 8},
    {2312, 2312, 8},
    {27, 27, 9},
    {61, 61, 9},
    {176, 177, 9},
    {213, 213, 9},
    {2, 2, 10},
    {35, 35, 10},
    {86, 86, 10},
    {304, 305, 10},
    {340, 341, 10},
    {366, 366, 10},
    {608, 609, 10},
    {731, 731, 10},
    {31, 31, 11},
    {58, 58, 11},
    {208, 209, 11},
    {225, 225, 11},
    {315, 316, 11},
    {1307, 1307, 11},
    {59, 60, 12},
    {158, 159, 12},
    {214, 214, 12},
    {382, 384, 12},
    {706, 706, 13},
    {805, 805, 13},
    {809, 809, 13},
    {833, 834, 13},
    {1106, 1106, 13},
    {1112, 1112, 13},
    {2307, 2307, 13},
    {169, 169, 14},
    {708, 709, 14},
    {827, 827, 14},
    {906, 906, 14},
    {1103, 1104, 14},
    {1204, 1204, 14},
    {2303, 2304, 14},
    {83, 85, 15},
    {302, 303, 15},
    {322, 322, 15},
    {346, 346, 15},
    {353, 354, 15},
    {601, 601, 15},
    {607, 607, 15},
    {828, 828, 15},
    {1005, 1006, 15},
    {1209, 1211, 15},
    {1, 1, 16},
    {34, 34, 16},
    {109, 109, 16},
    {730, 730, 16},
    {164, 164, 17},
    {1203, 1203, 17},
    {2315, 2315, 17},
    {0, 0, 18},
    {24, 24, 18},
    {705, 705, 18},
    {2402, 2402, 18},
    {149, 149, 19},
    {211, 211, 19},
    {331, 332, 19},
    {703, 703, 19},
    {903, 903, 19},
    {2319, 2319, 19},
    {2403, 2403, 19},
    {13, 13, 20},
    {15, 15, 20},
    {79, 79, 20},
    {90, 90, 20},
    {116, 116, 20},
    {224, 224, 20},
    {231, 231, 20},
    {160, 160, 20},
    {185, 185, 20},
    {330, 330, 20},
    {401, 403, 20},
    {711, 711, 20},
    {738, 738, 20},
    {817, 817, 20},
    {821, 822, 20},
    {830, 830, 20},
    {841, 841, 20},
    {1001, 1001, 20},
    {1107, 1107, 20},
    {1114, 1115, 20},
    {1120, 1120, 20},
    {1123, 1123, 20},
    {1128, 1128, 20},
    {1205, 1205, 20},
    {1207, 1207, 20},
    {1212, 1213, 20},
    {1603, 1604, 20},
    {1803, 1803, 20},
    {1901, 1902, 20},
    {2001, 2001, 20},
    {2101, 2101, 20},
    {2302, 2302, 20},
    {2311, 2311, 20},
    {2313, 2313, 20},
    {2316, 2316, 20},
    {2318, 2318, 20},
    {2322, 2323, 20},
    {2325, 2334, 20},
    {2404, 2404, 20},
    {2501, 2501, 20},
    {2504, 2507, 20},
    {2515, 2515, 20},
    {2711, 2711, 20},
    {2801, 2802, 20},
    {3109, 3109, 20},
    {179, 183, 21},
    {219, 220, 21},
    {350, 350, 21},
    {2308, 2308, 21},
    {3103, 3103, 21},
    {3105, 3105, 21},
    {5, 5, 22},
    {38, 38, 22},
    {718, 721, 22},
    {723, 724, 22},
    {806, 806, 22},
    {818, 819, 22},
    {835, 835, 22},
    {908, 908, 22},
    {1105, 1105, 22},
    {1118, 1119, 22},
    {1804, 1804, 22},
    {2335, 2338, 22},
    {2341, 2341, 22},
    {2708, 2708, 22},
    {3102, 3102, 22},
    {3104, 3104, 22},
    {3106, 3106, 22},
    {3108, 3108, 22},
    {174, 174, 23},
    {178, 178, 24},
    {342, 342, 24},
    {344, 344, 24},
    {717, 717, 25},
    {742, 742, 25},
    {2901, 2901, 26},
    {188, 197, 27},
    {221, 221, 27},
    {223, 223, 27},
    {732, 736, 27},
    {1806, 1806, 27},
    {100, 100, 29},
    {140, 140, 29},
    {801, 801, 29},
    {810, 810, 29},
    {842, 842, 29},
    {1201, 1201, 29},
    {1805, 1805, 29},
    {1807, 1807, 29},
    {2701, 2701, 29},
    {2707, 2707, 29},
    {CAMPOADJUNTO_primero, CAMPOADJUNTO_ultimo, 29},
    {3107, 3107, 29},
    {97, 97, 32},
    {113, 113, 32},
    {702, 702, 32},
    {2702, 2702, 32},
    {2508, 2509, 33},
    {2502, 2503, 34},
    {93, 93, 35},
    {363, 363, 36},
    {381, 381, 36},
    {716, 716, 37},
    {1110, 1110, 38},
    {2305, 2305, 38},
    {175, 175, 39},
    {1111, 1111, 39},
    {2317, 2317, 39},
    {855, 855, 40},
    {1109, 1109, 40},
    {2306, 2306, 40},
    {812, 812, 41},
    {843, 843, 41},
    {314, 314, 42},
    {319, 319, 42},
    {372, 372, 42},
    {56, 56, 43},
    {376, 376, 43},
    {94, 94, 44},
    {377, 377, 44},
    {170, 170, 45},
    {385, 387, 46},
};

struct TTablaMagnitudes {
  uint8_t mag[CAMPO_MAX_BUILTIN + 1] = {};
  TTablaMagnitudes() {
    for (const TRangoMagnitud& r : kMagnitudes)
      for (int c = r.desde; c <= r.hasta; c++) mag[c] = r.magnitud;
  }
};
const TTablaMagnitudes& Magnitudes() {
  static const TTablaMagnitudes t;
  return t;
}

std::atomic<bool (*)()> modo_mar{nullptr};
std::atomic<bool (*)()> modo_flota{nullptr};

}  // namespace

bool Modo_Uso_Mar() {
  auto f = modo_mar.load();
  return f && f();
}
void Enlaza_Modo_Uso_Mar(bool (*funcion)()) { modo_mar.store(funcion); }
bool Modo_Control_Flota() {
  auto f = modo_flota.load();
  return f && f();
}
void Enlaza_Modo_Control_Flota(bool (*funcion)()) { modo_flota.store(funcion); }
void Enlaza_Modos_Uso_Programa() {
  Enlaza_Modo_Uso_Aire([] { return TipoPrograma == 0; });
  Enlaza_Modo_Uso_Mar([] { return TipoPrograma == 4; });
}

TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) {
  if (campo >= 0 && campo <= CAMPO_MAX_BUILTIN) return (TEnumTipoMagnitudes)Magnitudes().mag[campo];
  if (campo >= CAMPO_REGISTRADO_BASE && CamposR) {
    TCampoRegistrado* r = CamposR->Busca(campo);
    if (r) return r->magnitud;
  }
  return MAG_TEXTO;
}

TEnumUnidades Unidad_Campo(TEnumCampo campo) {
  if (campo == CAMPOGPS_giro_siguiente) return (TEnumUnidades)0;
  if (campo == CAMPOMAP_tiempo_recarga) return (TEnumUnidades)101;  // minutes
  return Unidades.Unidad_Por_Defecto(Magnitud_Campo(campo));
}

DString Str_Unidad_Campo(TEnumCampo campo) { return Unidades.Nombre_Unidad(Unidad_Campo(campo)); }

int Decimales_Display_Campo(TEnumCampo campo) {
  TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  if (m != MAG_TEXTO) return Unidades.Decimales_Display(m);
  return campo == CAMPOLIBRO_vuelos ? 0 : 1;
}

int IDicon_Campo(TEnumCampo campo) {
  switch (campo) {
    case CAMPOGPS_coordenadas_raton: case CAMPOGPS_posicion_actual: case CAMPOGPS_posicion:
      return 1;
    case CAMPOGPS_fecha_utc: case CAMPOGPS_fecha: return 2;
    case CAMPOGPS_hora_utc: case CAMPOGPS_hora: return 3;
    case CAMPOGPS_altura: case CAMPOGPS_altura_gps: case CAMPOGPS_altura_baro: return 4;
    case CAMPOGPS_velocidad: case CAMPOGPS_velocidad_actual: return 5;
    case CAMPOGPS_vario: return 6;
    case CAMPOGPS_velocidad_aire: return 7;
    case CAMPOGPS_altura_suelo: return 8;
    case CAMPOGPS_viento_velocidad: return 11;
    case CAMPOGPS_viento_direccion: return 12;
    case CAMPOGPS_temperatura: case CAMPOGPS_temperatura_actual: case CAMPOGPS_temperatura_placa:
    case CAMPOGPS_temperatura_barometro: case CAMPOGPS_temperatura_bateria: return 13;
    case CAMPOGPS_rumbo: case CAMPOGPS_rumbo_actual: case CAMPOGPS_variacion_rumbo: return 14;
    case CAMPOGPS_distancia_raton: return 15;
    case CAMPOGPS_numero_punto: return 16;
    case CAMPOGPS_satelites: return 17;
    case CAMPOGPS_distancia_salida: return 18;
    case CAMPOGPS_altura_raton: return 19;
    case CAMPOGPS_aceleracion_longitudinal_actual: case CAMPOGPS_aceleracion_longitudinal:
      return 20;
    case CAMPOGPS_demora_raton: return 21;
    case CAMPOGPS_radio_giro_actual: case CAMPOGPS_radio_giro: return 22;
    case CAMPOGPS_potencia: return 23;
    case CAMPOGPS_altura_sobre_suelo: return 24;
    case CAMPOGPS_vision_3d: return 25;
    case CAMPOGPS_pulso: return 26;
    case CAMPOGPS_aceleracion_lateral_actual: return -1;
    default: return 0;
  }
}

int Espesor_Campo(TEnumCampo campo) {
  switch (campo) {
    case CAMPOBALIZA_icono: case CAMPOMAP_primario: case CAMPOPUNTORUTA_numero: return 30;
    case CAMPOVOL_icono: return 35;
    case CAMPOTRAMO_tipo: return 60;
    case CAMPOVOL_duracion: case CAMPOVOL_distancia_total: case CAMPOVOL_desnivel_final:
    case CAMPOVOL_desnivel: case CAMPOVOL_velocidad_media: case CAMPOTRAMO_vario_medio:
    case CAMPOTRAMO_vueltas: case CAMPOBALIZA_nombre: case CAMPOPILOTO_matricula:
    case CAMPOCAPA_muestra_etiquetas: return 70;
    case CAMPOFLOTA_id: return 75;
    case CAMPOVOL_hora_salida: case CAMPOBALIZA_texto_x: case CAMPOBALIZA_texto_y:
    case CAMPOPUNTORUTA_distancia_tramo: case CAMPOPUNTORUTA_distancia_acumulada: return 80;
    case CAMPOVOL_altura_maxima: case CAMPOVOL_subida_acumulada: case CAMPOVOL_bajada_acumulada:
    case CAMPOMAP_escala: case CAMPOMAP_memoria: case CAMPORELIEVE_tamanyo_celda: return 100;
    case CAMPOFLOTA_tiempo_sin_posicion: case CAMPOFLOTA_hora_ultimo_punto:
    case CAMPOFLOTA_hora_ultimo_punto_local: return 120;
    case CAMPOCAPA_nombre: return 130;
    case CAMPOGPS_posicion_actual: case CAMPOGPS_posicion: case CAMPOBALIZA_posicion:
    case CAMPOCAPA_escala_max: case CAMPOCAPA_escala_min: return 140;
    case CAMPOMAP_nombre_fichero: case CAMPOMAP_nombre: case CAMPOMAP_carpeta:
    case CAMPOPUNTORUTA_nombre: case CAMPORELIEVE_fichero: return 150;
    case CAMPOVOL_nombre: case CAMPOVOL_nombre_fichero: case CAMPOBALIZA_descripcion: return 180;
    case CAMPORUTA_nombre: case CAMPORUTA_nombre_fichero: return 200;
    case CAMPOFLOTA_mensaje: return 250;
    case CAMPOGPS_direccion: return 300;
    default: return 50;
  }
}

TEnumTipoMagnitudes AlturaProps_Campo(TEnumCampo campo, int& altura, int& extra) {
  altura = 18;
  extra = -1;
  TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  if (campo == CAMPOVOL_descripcion || campo == CAMPOMAP_descripcion) {
    altura = 80;
  } else if (m == 102) {
    altura = 180;
    extra = 180;
  } else if (m == 38) {
    altura = 40;
  } else if (campo == 1109 || campo == 1110) {
    altura = 30;
  } else if (campo == CAMPOMAP_Info_Debug || campo == 2202 || campo == CAMPOVARNOXIS_plugins_mapas) {
    altura = 200;
  } else if (campo == CAMPOMAP_matrix || campo == 2208 || campo == CAMPOFOTO_imagen) {
    altura = 130;
  } else if (m == 45) {
    altura = 32;
  } else {
    if (m == 33 || m == 34) altura = 32;
    if (m == 19) altura = campo == CAMPOPILOTO_icono ? 40 : 32;
    if (m == 42) altura = 100;
  }
  return m;
}

// A registered field whose name ends in "_attach" (any case) holds an attachment file;
// every other file field holds a plain file.
int Tipo_Archivo_Campo(TEnumCampo campo) {
  if (campo >= CAMPOADJUNTO_primero && campo <= CAMPOADJUNTO_ultimo) return 58;
  if (campo == CAMPOALARMA_fichero_sonido) return 48;
  const char* id = IDCampoRegistrado(campo);
  if (id) {
    size_t n = std::strlen(id);
    if (n >= 7 && strcasecmp(id + n - 7, "_attach") == 0) return 48;
  }
  return 45;
}
