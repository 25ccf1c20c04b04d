// The preset field lists of the views, by mode of use and developer mode.
#include <initializer_list>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {
enum TipoElem { TIPO_TRACK = 0, TIPO_WPT = 2, TIPO_MOVIL = 12, TIPO_PUNTO_TRACK = 33 };

void Pon(TCampos& l, std::initializer_list<int> campos) {
  for (int c : campos) l.Anyade(c);
}
void Registrados(TCampos& l, int tipo) {
  if (CamposR) CamposR->Anyade_CamposR_tipo(l, tipo);
}
}  // namespace

void TCampos::Set_Campos_ListaMapas() {
  Vacia();
  Pon(*this, {802, 805, 806, 807});
}

void TCampos::Set_Campos_ListaTracks() {
  Vacia();
  Pon(*this, {149, 133, 101, 102, 108, 109, 110, 111, 119, 121, 104, 105, 126, 107, 112, 153, 116,
                 117, 169, 102, 173, 113});
  // The flight analysis: thermals, climb, glides, wind, and the contest claim's figures.
  if (Modo_Uso_Aire())
    Pon(*this, {154, 155, 156, 166, 167, 168, CAMPO_SUBIDA_MEDIA, CAMPO_PLANEOS, CAMPO_FINEZA_PLANEO,
                CAMPO_VELOCIDAD_PLANEO, CAMPO_VIENTO_VELOCIDAD, CAMPO_VIENTO_RUMBO, CAMPO_OLC_LIBRE, CAMPO_OLC_FAI,
                CAMPO_OLC_PLANO, CAMPO_OLC_PUNTOS});
}

void TCampos::Set_Campos_Default_Lista_Tramos_Air() {
  Pon(*this, {211, 210, 200, 201, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216});
}

void TCampos::Set_Campos_Disponibles_Lista_Tramos_Air() {
  Pon(*this,
         {211, 210, 200, 201, 202, 203, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216});
}

void TCampos::Set_Campos_Disponibles_Hint_Mapas() { Anyade(2707); }

void TCampos::Set_Campos_Disponibles_Lista_MovingMap() {
  Vacia();
  Pon(*this, {605, 19, 89, 41, 606, 607, 904, 903, 905, 46, 608, 609, 21, 306, 72, 41, 62, 83,
                 85, 84, 907, 79, 65, 86, 366, 906, 908});
}

void TCampos::Set_Campos_Libro_Vuelo_Defecto() {
  Vacia();
  if (Modo_Uso_Aire())
    Pon(*this, {130, 102, 109, 110, 108, 131, 104, 105, 113, 122, 125});
  else
    Pon(*this, {102, 109, 110, 108, 112, 124, 127, 182, 180, 219, 131, 113});
}

void TCampos::Set_Campos_Libro_Vuelo_Total() {
  Vacia();
  Pon(*this, {184, 130, 102, 109, 110, 108, 131, 113, 101, 605, 104, 105, 106, 107, 143, 111, 112,
                 119, 121, 122, 123, 124, 125, 126, 127, 182, 180, 219, 128, 146});
  if (Modo_Desarrollador()) Pon(*this, {153, 148, 161, 184, 185});
}

void TCampos::Set_Campos_ListaWP(bool corta, bool vacia) {
  if (vacia) Vacia();
  Pon(*this, {703, 701, 702, 705});
  if (corta) {
    Anyade(707);
    return;
  }
  Pon(*this, {715, 714, 707, 730, 731, 713, 741, 727});
  if (Modo_Desarrollador()) Pon(*this, {706, 708, 709, 711, 704, 1401});
  Registrados(*this, TIPO_WPT);
}

void TCampos::Set_Campos_ListaWP_Ruta(bool con_wpt, bool vacia) {
  if (vacia) Vacia();
  Anyade(1304);
  if (con_wpt) Pon(*this, {703, 701});
  Pon(*this, {1301, 1302, 1303});
  if (Modo_Uso_Aire() || Modo_Desarrollador()) Anyade(1307);
  if (!con_wpt) Set_Campos_ListaWP(false, false);
}

namespace {
// The series of a track a graph can show (both graph presets share it).
void Series_Grafica(TCampos& l, std::initializer_list<int> inicio) {
  bool aire = Modo_Uso_Aire();
  Pon(l, inicio);
  Pon(l, {3, 4});
  if (aire) Pon(l, {9, 8});
  Pon(l, {10, 11});
  l.Anyade(aire ? 31 : 60);
  Pon(l, {16, 32, 33, 56, 94});
}
}  // namespace

void TCampos::Set_Campos_Disponibles_GraficaX() {
  Vacia();
  Series_Grafica(*this, {35, 2, 14, 6, 12, 43, 44, 36});
}

void TCampos::Set_Campos_Disponibles_Grafica() {
  Vacia();
  Series_Grafica(*this, {6, 12, 43, 44, 36, 35, 2});
  Registrados(*this, TIPO_PUNTO_TRACK);
}

void TCampos::Set_Campos_Disponibles_Colorv() {
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  Pon(*this, {6, 3, 10});
  if (aire) Pon(*this, {4, 12, 36, 8, 9});
  Anyade(11);
  if (dev) Anyade(27);
  if (aire) Pon(*this, {31, 32, 33});
  if (!aire || dev) Anyade(60);  // land or developer
  if (dev) Anyade(38);
  Pon(*this, {35, 2, 13, 43, 44, 56, 94});
  Registrados(*this, TIPO_PUNTO_TRACK);
}

void TCampos::Set_Campos_Disponibles_ListaPuntosTrack(bool, bool segundo) {
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  bool tierra = !aire && !Modo_Uso_Mar();
  Pon(*this, {15, 24, 34, 35, 1, 2, 3, 4, 5, 6});
  if (!segundo) Pon(*this, {43, 44});
  Pon(*this, {12, 36});
  if (aire) Pon(*this, {8, 9, 32, 33});
  Pon(*this, {10, 11, 13, 14, 16});
  if (dev) Anyade(38);
  Pon(*this, {56, 94, 222});
  if (tierra) Anyade(60);
  Pon(*this, {97, 331, 332, 1301, 30});
  Registrados(*this, TIPO_PUNTO_TRACK);
  if (dev) Anyade(343);
  Anyade(26);
}

void TCampos::Set_Campos_Disponibles_HintPuntTracks() {
  Pon(*this, {100, 101});
  Set_Campos_Disponibles_ListaPuntosTrack(false, false);
  Pon(*this, {217, 78});
}

void TCampos::Set_Campos_Disponibles_Barra() {
  Vacia();
  bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
  bool tierra = !aire && !Modo_Uso_Mar();
  Pon(*this, {0, 45, 333, 23, 34, 35, 3, 4, 6, 12, 36});
  if (aire) Pon(*this, {8, 9});
  Pon(*this, {10, 11, 13, 14, 15, 16});
  Anyade(aire ? 31 : 60);
  if (tierra && dev) Anyade(27);
  Pon(*this, {56, 94, 222, 100, 101, 109, 110, 108, 107, 112, 126, 127, 118, 119, 121, 137, 138,
                 125, 122, 123, 124, 186, 104, 105, 164, 2204});
  if (dev) Pon(*this, {610, 824, 853, 1705, 1708, 1701, 1702, 1703, 1704});
}

void TCampos::Set_Campos_Disponibles_MovingMap(int partes) {
  Vacia();
  DString basico = Config.campos.Fields_List_Basic2.Get();
  DString avanzado = Config.campos.Fields_List_Adv2.Get();
  if (partes & 1) {
    if (basico.strlen() > 0)
      *this << basico.c_str();
    else
      Pon(*this, {21, 41, 337, 338, 47, 300, 301, 304, 305, 64, 65, 59, 86, 366, 313, 66, 339,
                     373});
  }
  if (partes & 2) {
    if (avanzado.strlen() > 0) {
      *this << avanzado.c_str();
    } else {
      bool aire = Modo_Uso_Aire(), dev = Modo_Desarrollador();
      Pon(*this, {302, 303, 307, 306, 22,  152, 350, 72,  321, 80,  19,  62,  74,  308,
                     317, 20,  18,  334, 89,  90,  363, 91,  92,  46,  311, 314, 372, 318,
                     319, 601, 607, 608, 609, 602, 605, 606, 57,  49,  335, 0,   333, 79,
                     71,  346, 124, 186, 83,  85,  99,  87,  340, 341, 133, 56,  352, 351});
      if (!Modo_Control_Flota()) Pon(*this, {17, 39, 25});
      if (aire || dev) Pon(*this, {37, 58});
      if (aire) Pon(*this, {63, 68, 69, 75, 76, 88, 67, 312, 315, 316});
      if (Modo_Uso_Mar()) Pon(*this, {2609, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608});
      if (dev) {
        Pon(*this, {95, 96, 309, 310, 42, 48, 1502, 1503, 61, 73, 81, 82, 2207, 611, 610, 824,
                       853, 838, 612, 330, 2103, 347, 348, 364});
        if (aire) Pon(*this, {77, 70});
      }
      int pois = Config.tiempo_real.DistToNext_Poi_Types.Numero();
      for (int i = 0; i < pois; i++) Anyade(367 + i);
    }
  }
  // The advanced part ends with the live data's own run-time fields, stored list or not.
  if (partes & 2) Registrados(*this, TIPO_MOVIL);
  ReordenaAlpha(0, Numero() - 1);
}
