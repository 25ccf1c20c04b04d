// Field catalogue: magnitudes, units, decimals, list icons, column widths, property-row
// heights and file kinds of the field numbers.
#include <atomic>
#include <strings.h>

#include <cstring>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_tablas.h"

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
    {2851, 2861, 29},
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
  if (campo == 313) return (TEnumUnidades)0;
  if (campo == 828) return (TEnumUnidades)101;  // minutes
  return Unidades.Unidad_Por_Defecto(Magnitud_Campo(campo));
}

DString Str_Unidad_Campo(TEnumCampo campo) { return Unidades.Nombre_Unidad(Unidad_Campo(campo)); }

int Decimales_Display_Campo(TEnumCampo campo) {
  TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  if (m != MAG_TEXTO) return Unidades.Decimales_Display(m);
  return campo == 1001 ? 0 : 1;
}

int IDicon_Campo(TEnumCampo campo) {
  switch (campo) {
    case 0: case 19: case 24: return 1;
    case 1: case 34: return 2;
    case 2: case 35: return 3;
    case 6: case 43: case 44: return 4;
    case 3: case 21: return 5;
    case 10: return 6;
    case 4: return 7;
    case 12: return 8;
    case 8: return 11;
    case 9: return 12;
    case 11: case 74: case 360: case 361: case 362: return 13;
    case 16: case 22: case 334: return 14;
    case 18: return 15;
    case 15: return 16;
    case 13: return 17;
    case 14: return 18;
    case 23: return 19;
    case 17: case 28: return 20;
    case 20: return 21;
    case 25: case 26: return 22;
    case 27: return 23;
    case 36: return 24;
    case 42: return 25;
    case 56: return 26;
    case 39: return -1;
    default: return 0;
  }
}

int Espesor_Campo(TEnumCampo campo) {
  switch (campo) {
    case 703: case 806: case 1304: return 30;
    case 149: return 35;
    case 210: return 60;
    case 108: case 112: case 122: case 123: case 127: case 200: case 201: case 701: case 905:
    case 1105: return 70;
    case 605: return 75;
    case 110: case 714: case 715: case 1301: case 1302: return 80;
    case 119: case 124: case 186: case 805: case 807: case 1602: return 100;
    case 607: case 608: case 609: return 120;
    case 1102: return 130;
    case 19: case 24: case 705: case 1106: case 1112: return 140;
    case 801: case 802: case 826: case 1305: case 1601: return 150;
    case 100: case 133: case 702: return 180;
    case 1201: case 1222: return 200;
    case 606: return 250;
    case 46: return 300;
    default: return 50;
  }
}

TEnumTipoMagnitudes AlturaProps_Campo(TEnumCampo campo, int& altura, int& extra) {
  altura = 18;
  extra = -1;
  TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  if (campo == 113 || campo == 849) {
    altura = 80;
  } else if (m == 102) {
    altura = 180;
    extra = 180;
  } else if (m == 38) {
    altura = 40;
  } else if (campo == 1109 || campo == 1110) {
    altura = 30;
  } else if (campo == 837 || campo == 2202 || campo == 2203) {
    altura = 200;
  } else if (campo == 846 || campo == 2208 || campo == 2403) {
    altura = 130;
  } else if (m == 45) {
    altura = 32;
  } else {
    if (m == 33 || m == 34) altura = 32;
    if (m == 19) altura = campo == 903 ? 40 : 32;
    if (m == 42) altura = 100;
  }
  return m;
}

// A registered field whose name ends in "_attach" (any case) holds an attachment file;
// every other file field holds a plain file.
int Tipo_Archivo_Campo(TEnumCampo campo) {
  if (campo >= 2851 && campo <= 2861) return 58;
  if (campo == 3107) return 48;
  const char* id = IDCampoRegistrado(campo);
  if (id) {
    size_t n = std::strlen(id);
    if (n >= 7 && strcasecmp(id + n - 7, "_attach") == 0) return 48;
  }
  return 45;
}
