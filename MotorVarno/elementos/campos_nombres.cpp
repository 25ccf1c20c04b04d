// Field names: the built-in name table, dictionary texts with their "|" variants, the
// short labels and hints.
#include <cstring>
#include <mutex>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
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
    {0, -1, 0, "Mouse Coordinates"},
    {1, 0, 11, " (UTC)"},
    {2, 1, 26, " (UTC)"},
    {3, 0, 60, nullptr},
    {4, 0, 19, nullptr},
    {5, 1, 27, nullptr},
    {6, 0, 63, nullptr},
    {7, 0, 22, nullptr},
    {8, 0, 17, nullptr},
    {9, 0, 16, nullptr},
    {11, 0, 67, nullptr},
    {12, 0, 64, nullptr},
    {13, 0, 38, nullptr},
    {14, 1, 101, nullptr},
    {15, 1, 97, nullptr},
    {16, 1, 116, nullptr},
    {17, 2, 17, nullptr},
    {18, 0, 58, nullptr},
    {19, 0, 21, nullptr},
    {20, 0, 59, nullptr},
    {21, 0, 61, nullptr},
    {22, 0, 62, nullptr},
    {23, 0, 37, nullptr},
    {24, 0, 21, nullptr},
    {25, 2, 54, nullptr},
    {26, 2, 54, nullptr},
    {27, 2, 52, nullptr},
    {29, -1, 0, "CAMPOGPS_contenedor"},
    {30, 3, 515, nullptr},
    {31, 1, 153, nullptr},
    {32, 1, 266, nullptr},
    {33, 1, 267, nullptr},
    {34, 0, 11, nullptr},
    {35, 1, 26, nullptr},
    {36, 0, 79, nullptr},
    {37, 0, 80, nullptr},
    {38, -1, 0, "Valid XY point"},
    {39, 2, 18, nullptr},
    {41, 2, 22, nullptr},
    {42, -1, 0, "Vision 3D MovingMap"},
    {43, 0, 89, nullptr},
    {44, 0, 90, nullptr},
    {45, 0, 101, nullptr},
    {46, 0, 101, nullptr},
    {47, 9, 59, nullptr},
    {48, -1, 0, "Barra de Navegación"},
    {49, 2, 46, nullptr},
    {56, 1, 194, nullptr},
    {57, 0, 37, nullptr},
    {58, 1, 153, nullptr},
    {59, 1, 202, nullptr},
    {60, 1, 202, nullptr},
    {61, -1, 0, "Potencia"},
    {63, 1, 225, nullptr},
    {64, 2, 56, nullptr},
    {65, 2, 183, nullptr},
    {66, 2, 158, nullptr},
    {67, 2, 78, nullptr},
    {68, 0, 17, nullptr},
    {69, 0, 16, nullptr},
    {70, -1, 0, "Sentido giro th"},
    {71, 1, 37, nullptr},
    {72, 1, 16, nullptr},
    {73, -1, 0, "T.Proceso"},
    {74, 0, 67, nullptr},
    {75, 0, 19, nullptr},
    {76, 0, 123, nullptr},
    {77, -1, 0, "GPS Battery"},
    {78, 0, 305, nullptr},
    {79, 1, 39, nullptr},
    {80, 0, 240, nullptr},
    {81, -1, 0, "Send Status"},
    {82, -1, 0, "Stress"},
    {83, 1, 207, nullptr},
    {84, 1, 14, nullptr},
    {85, 1, 208, nullptr},
    {86, 2, 133, nullptr},
    {87, 2, 94, nullptr},
    {88, 1, 267, nullptr},
    {89, 0, 238, nullptr},
    {90, 0, 187, nullptr},
    {91, 0, 89, nullptr},
    {92, 0, 90, nullptr},
    {93, 0, 257, nullptr},
    {94, -1, 0, "RPM"},
    {95, -1, 0, "Via actual"},
    {96, -1, 0, "PK  actual"},
    {97, 4, 5, nullptr},
    {98, 0, 189, nullptr},
    {99, 0, 239, nullptr},
    {100, 1, 42, nullptr},
    {102, 1, 57, nullptr},
    {103, 6, 27, nullptr},
    {104, 1, 65, nullptr},
    {105, 1, 66, nullptr},
    {106, 1, 67, nullptr},
    {107, 1, 15, nullptr},
    {108, 1, 14, nullptr},
    {109, 0, 11, nullptr},
    {110, 1, 12, nullptr},
    {112, 1, 17, nullptr},
    {113, 1, 47, nullptr},
    {114, 1, 40, nullptr},
    {115, 1, 98, nullptr},
    {116, 1, 39, nullptr},
    {117, 1, 19, nullptr},
    {118, 1, 46, nullptr},
    {119, 1, 37, nullptr},
    {121, 1, 38, nullptr},
    {122, 1, 68, nullptr},
    {123, 1, 69, nullptr},
    {124, 1, 322, nullptr},
    {125, 1, 71, nullptr},
    {126, 1, 16, nullptr},
    {127, 1, 18, nullptr},
    {128, 1, 99, nullptr},
    {129, 1, 100, nullptr},
    {130, 1, 58, nullptr},
    {131, 1, 60, nullptr},
    {132, -1, 0, "Número de vuelo en el aparato:"},
    {133, 1, 42, nullptr},
    {137, 1, 114, nullptr},
    {138, 1, 115, nullptr},
    {139, 1, 125, nullptr},
    {140, 1, 272, nullptr},
    {141, 1, 160, nullptr},
    {142, 1, 159, nullptr},
    {143, 1, 154, nullptr},
    {144, -1, 0, "Email"},
    {145, -1, 0, "Distancia media entre puntos"},
    {146, 13, 9, nullptr},
    {147, -1, 0, "Date of last point"},
    {148, 14, 25, nullptr},
    {149, 1, 24, nullptr},
    {152, 0, 218, nullptr},
    {153, 1, 167, nullptr},
    {154, 1, 188, nullptr},
    {155, 1, 189, nullptr},
    {156, 1, 190, nullptr},
    {157, 1, 197, nullptr},
    {158, 1, 200, nullptr},
    {159, 1, 201, nullptr},
    {160, 0, 108, nullptr},
    {161, 1, 207, nullptr},
    {162, 1, 208, nullptr},
    {163, -1, 0, "CAMPOVOL_tiempo_subiendo"},
    {164, 0, 109, nullptr},
    {165, 1, 230, nullptr},
    {166, 1, 229, nullptr},
    {167, 1, 235, nullptr},
    {168, 1, 236, nullptr},
    {169, 1, 22, nullptr},
    {170, -1, 0, "3D Icon"},
    {171, 1, 247, nullptr},
    {172, 6, 148, nullptr},
    {173, 1, 273, nullptr},
    {174, 1, 296, nullptr},
    {175, 5, 175, nullptr},
    {176, 1, 297, nullptr},
    {177, 1, 298, nullptr},
    {178, 1, 295, nullptr},
    {179, -1, 0, "CAMPOVOL_K_Aire"},
    {180, 1, 293, nullptr},
    {181, 1, 294, nullptr},
    {182, 1, 299, nullptr},
    {183, 1, 300, nullptr},
    {184, -1, 0, "Title"},
    {185, -1, 0, "Category"},
    {186, 1, 323, nullptr},
    {188, 6, 90, nullptr},
    {189, 1, 251, nullptr},
    {190, 1, 252, nullptr},
    {191, 3, 32, nullptr},
    {192, -1, 0, "GPS"},
    {193, 1, 250, nullptr},
    {194, 1, 248, nullptr},
    {195, 1, 249, nullptr},
    {196, -1, 0, "IGC"},
    {197, 1, 296, nullptr},
    {198, -1, 0, "latitud"},
    {199, -1, 0, "longitud"},
    {200, 1, 87, nullptr},
    {201, 1, 88, nullptr},
    {202, 1, 89, nullptr},
    {203, 1, 90, nullptr},
    {204, 1, 203, nullptr},
    {205, 1, 204, nullptr},
    {206, 1, 205, nullptr},
    {207, 1, 206, nullptr},
    {208, 1, 91, nullptr},
    {209, 1, 157, nullptr},
    {210, 1, 191, nullptr},
    {211, 1, 24, nullptr},
    {212, 1, 116, nullptr},
    {213, 2, 55, nullptr},
    {214, 1, 202, nullptr},
    {215, 1, 65, nullptr},
    {216, 1, 66, nullptr},
    {217, 1, 214, nullptr},
    {219, 1, 325, nullptr},
    {220, 1, 326, nullptr},
    {221, 3, 389, nullptr},
    {222, 3, 401, nullptr},
    {223, -1, 0, "CATS"},
    {224, 1, 354, nullptr},
    {225, 1, 91, nullptr},
    {226, 1, 355, nullptr},
    {227, 1, 87, nullptr},
    {228, 1, 356, nullptr},
    {229, 1, 357, nullptr},
    {230, 14, 24, nullptr},
    {231, 14, 26, nullptr},
    {232, 14, 12, nullptr},
    {233, 14, 27, nullptr},
    {300, 2, 19, nullptr},
    {301, 2, 20, nullptr},
    {302, 2, 23, nullptr},
    {303, 2, 24, nullptr},
    {304, 2, 25, nullptr},
    {305, 2, 26, nullptr},
    {306, 1, 18, nullptr},
    {307, 2, 27, nullptr},
    {308, 2, 21, nullptr},
    {309, -1, 0, "Dist Made"},
    {310, -1, 0, "Posicion Ruta DEBUG"},
    {311, 2, 225, nullptr},
    {312, 2, 66, nullptr},
    {313, 2, 85, nullptr},
    {314, 3, 231, nullptr},
    {315, 2, 65, nullptr},
    {316, 2, 67, nullptr},
    {317, 2, 124, nullptr},
    {318, 2, 226, nullptr},
    {319, -1, 0, "Radar Icon"},
    {320, 3, 390, nullptr},
    {321, 3, 385, nullptr},
    {322, 3, 429, nullptr},
    {330, -1, 0, "GPS stat"},
    {331, 1, 24, nullptr},
    {332, 3, 231, nullptr},
    {333, -1, 0, "Max. Permited Speed"},
    {334, 0, 237, nullptr},
    {335, 2, 136, nullptr},
    {336, 2, 200, nullptr},
    {337, 2, 177, nullptr},
    {338, 2, 178, nullptr},
    {339, 2, 159, nullptr},
    {340, 0, 258, nullptr},
    {341, 0, 259, nullptr},
    {342, 2, 166, nullptr},
    {343, 0, 273, nullptr},
    {344, 2, 167, nullptr},
    {345, 2, 168, nullptr},
    {346, 2, 181, nullptr},
    {347, -1, 0, "Speed Delta Max"},
    {348, -1, 0, "CAMPOGPS_vision_nocturna"},
    {350, -1, 0, "HDOP"},
    {351, 2, 230, nullptr},
    {352, 2, 231, nullptr},
    {353, 3, 465, nullptr},
    {354, 3, 464, nullptr},
    {360, -1, 0, "TMainboard"},
    {361, -1, 0, "TBarom"},
    {362, -1, 0, "TBateria"},
    {363, 2, 219, nullptr},
    {366, 1, 77, nullptr},
    {372, 2, 228, nullptr},
    {373, 2, 229, nullptr},
    {376, 3, 358, nullptr},
    {377, 3, 359, nullptr},
    {378, 3, 360, nullptr},
    {381, 3, 442, nullptr},
    {382, 3, 521, nullptr},
    {383, 3, 520, nullptr},
    {384, 3, 522, nullptr},
    {385, 3, 554, nullptr},
    {386, 3, 555, nullptr},
    {387, 3, 556, nullptr},
    {401, -1, 0, "CAT IDIOMA"},
    {402, -1, 0, "CAT DIFICULTAD"},
    {403, -1, 0, "CAT ACTIVIDAD"},
    {601, -1, 0, "Time without paquets (global)"},
    {602, -1, 0, "Selected Moving"},
    {603, -1, 0, "Not Treated Messages"},
    {604, -1, 0, "Last Messages"},
    {605, -1, 0, "Id"},
    {606, -1, 0, "APRS Message"},
    {607, 2, 68, nullptr},
    {608, 2, 69, nullptr},
    {609, 2, 70, nullptr},
    {610, -1, 0, "Usuarios Con:"},
    {611, -1, 0, "Canal"},
    {612, -1, 0, "Flota"},
    {701, 4, 6, nullptr},
    {702, 4, 5, nullptr},
    {703, 1, 24, nullptr},
    {704, 2, 199, nullptr},
    {705, 0, 21, nullptr},
    {706, 4, 24, nullptr},
    {707, 0, 20, nullptr},
    {708, 4, 16, nullptr},
    {709, 4, 17, nullptr},
    {711, 4, 15, nullptr},
    {713, 4, 55, nullptr},
    {714, -1, 0, "LON"},
    {715, -1, 0, "LAT"},
    {716, 0, 173, nullptr},
    {717, 0, 124, nullptr},
    {718, 4, 50, nullptr},
    {719, 4, 51, nullptr},
    {720, 4, 52, nullptr},
    {721, 4, 53, nullptr},
    {722, 3, 253, nullptr},
    {723, 4, 61, nullptr},
    {724, 4, 58, nullptr},
    {725, 1, 96, nullptr},
    {726, 2, 200, nullptr},
    {727, 0, 59, nullptr},  // the waypoint's own heading: not the bearing of a leg (1303)
    {728, 0, 61, nullptr},
    {729, -1, 0, "Radar de Frente"},
    {730, 1, 96, nullptr},
    {731, 1, 26, nullptr},
    {732, 6, 90, nullptr},
    {733, 2, 237, nullptr},
    {734, 2, 238, nullptr},
    {735, 2, 239, nullptr},
    {736, -1, 0, "Proto"},
    {738, 0, 217, nullptr},
    {739, 1, 96, nullptr},
    {740, 1, 320, nullptr},
    {741, 3, 413, nullptr},
    {801, 5, 82, nullptr},
    {802, 5, 82, nullptr},
    {803, -1, 0, "_!!!!"},
    {804, -1, 0, "_!!!!"},
    {805, 0, 35, nullptr},
    {806, 5, 83, nullptr},
    {807, 5, 84, nullptr},
    {808, -1, 0, "CAMPOMAP_codepage"},
    {809, -1, 0, "Actual Zoom"},
    {810, 5, 12, nullptr},
    {811, 5, 155, nullptr},
    {812, 5, 20, nullptr},
    {813, 5, 13, nullptr},
    {814, 5, 65, nullptr},
    {815, 5, 16, nullptr},
    {816, 5, 18, nullptr},
    {817, 5, 49, nullptr},
    {818, -1, 0, "VECT Transparente"},
    {819, 5, 158, nullptr},
    {821, 5, 159, nullptr},
    {822, 1, 39, nullptr},
    {823, -1, 0, "Memory used for RMAP and CDEM"},
    {824, -1, 0, "Map's cache Memory"},
    {825, -1, 0, "CAMPOMAP_Orientacion_Y"},
    {826, -1, 0, "Map Folder"},
    {827, 5, 171, nullptr},
    {828, 5, 172, nullptr},
    {829, -1, 0, "Max Memory for ECW driver"},
    {830, 5, 178, nullptr},
    {831, -1, 0, "MapList Memory"},
    {832, 5, 229, nullptr},
    {833, 5, 187, nullptr},
    {834, 5, 188, nullptr},
    {835, 5, 203, nullptr},
    {836, 5, 204, nullptr},
    {837, -1, 0, "CAMPOMAP_Info_Debug"},
    {838, -1, 0, "MPVF Map's cache Memory"},
    {840, -1, 0, "CAMPOMAP_paleta"},
    {841, -1, 0, "CAMPOMAP_num_colores_paleta"},
    {842, 3, 272, nullptr},
    {843, -1, 0, "Display Projection"},
    {845, -1, 0, "CAMPOMAP_orientacion"},
    {846, -1, 0, "CAMPOMAP_matrix"},
    {847, -1, 0, "CAMPOMAP_compresion"},
    {848, -1, 0, "CAMPOMAP_tilesize"},
    {849, 4, 5, nullptr},
    {850, -1, 0, "Network Memory"},
    {851, -1, 0, "CAMPOMAP_level_to_draw"},
    {852, -1, 0, "CAMPOMAP_extension_coords"},
    {853, -1, 0, "TimeLastCell"},
    {854, -1, 0, "CAMPOMAP_version"},
    {855, 0, 54, nullptr},
    {901, -1, 0, "ID APRS"},
    {902, -1, 0, "excluido"},
    {903, 1, 24, nullptr},
    {904, 1, 276, nullptr},
    {905, -1, 0, "Matricula"},
    {906, 1, 245, nullptr},
    {907, -1, 0, "Email"},
    {908, -1, 0, "Track Visible"},
    {1001, 1, 226, nullptr},
    {1002, 1, 37, nullptr},
    {1003, 1, 65, nullptr},
    {1004, 1, 66, nullptr},
    {1005, 1, 227, nullptr},
    {1006, 1, 228, nullptr},
    {1007, 1, 16, nullptr},
    {1008, 1, 17, nullptr},
    {1009, 1, 18, nullptr},
    {1010, 1, 70, nullptr},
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
    {1301, 7, 14, nullptr},
    {1302, 7, 19, nullptr},
    {1303, 0, 103, nullptr},
    {1304, -1, 0, "WPT number"},
    {1305, 3, 17, nullptr},
    {1307, 1, 91, nullptr},
    {1401, 0, 105, nullptr},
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
    {1901, 1, 226, nullptr},
    {1902, 1, 39, nullptr},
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
    {2508, -1, 0, "LAT"},
    {2509, -1, 0, "LON"},
    {2514, 0, 20, nullptr},
    {2515, 0, 231, nullptr},
    {2516, 0, 21, nullptr},
    {2601, -1, 0, "velocidad_corredera"},
    {2602, -1, 0, "water_temperature"},
    {2603, -1, 0, "depth"},
    {2604, -1, 0, "aparent_wind_speed"},
    {2605, -1, 0, "aparent_wind_dir"},
    {2606, -1, 0, "boat_wind_picture"},
    {2607, -1, 0, "current_speed"},
    {2608, -1, 0, "current_dir"},
    {2609, -1, 0, "rumbo_aparente"},
    {2610, -1, 0, "CAMPOGPSSEA_aparent_wind_dir_proa"},
    {2611, -1, 0, "CAMPOGPSSEA_wind_dir_proa"},
    {2701, 0, 193, nullptr},
    {2702, 1, 320, nullptr},
    {2703, 0, 136, nullptr},
    {2704, 0, 135, nullptr},
    {2705, 1, 45, nullptr},
    {2706, 5, 84, nullptr},
    {2707, 0, 193, nullptr},
    {2708, 0, 144, nullptr},
    {2710, -1, 0, "Number of Entities"},
    {2711, 3, 306, nullptr},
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
      Texto_Diccionario_Campo(S_VUELOS, Config.Use_Flight_for_Track.Get() ? 158 : 13, texto);
      return true;
    case 367:
    case 368:
    case 369:
    case 370:
    case 371: {
      int i = campo - 367;
      if (i >= Config.DistToNext_Poi_Types.Numero()) return false;
      texto = "DistTo: ";
      texto << Config.DistToNext_Poi_Types[i];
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
                                {101, S_DIRIZAVE, 92, nullptr}, {102, S_DIRIZAVE, 93, nullptr},
                                {133, S_DIRIZAVE, 91, nullptr}, {149, S_VUELOS, 24, nullptr},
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
