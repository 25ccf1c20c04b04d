// The offer of commands per vector kind. A block is a table of commands, each with the
// condition under which it is offered: the target (desktop or handheld), developer mode,
// the mode of use and, for the object blocks, whether recent-file lists are wanted.
#include "MotorVarno/comandas/Lista_comandas.h"

#include <atomic>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

std::atomic<bool (*)()> modo_mar{nullptr};

enum ECondicion {
  SIEMPRE,
  DESKTOP,          // desktop vectors only
  HANDHELD,         // handheld and device vectors only
  PROTO,            // developer mode
  DESKTOP_PROTO,    // desktop vectors in developer mode
  DESKTOP_O_PROTO,  // desktop vectors, or any in developer mode
  AIRE,             // air mode of use
  TIERRA_O_PROTO,   // land mode of use, or developer mode
  LISTAS,           // recent-file lists asked for
};

struct TEntrada {
  int comanda;
  ECondicion condicion;
};

struct TContexto {
  bool handheld;
  bool listas;
  bool proto;
  bool aire;
  bool tierra;
};

TContexto Contexto(bool handheld, bool listas) {
  TContexto c;
  c.handheld = handheld;
  c.listas = listas;
  c.proto = Modo_Desarrollador_Comandas();
  c.aire = Modo_Uso_Aire();
  bool (*mar)() = modo_mar.load();
  c.tierra = !c.aire && !(mar && mar());
  return c;
}

bool Cumple(ECondicion k, const TContexto& c) {
  switch (k) {
    case SIEMPRE: return true;
    case DESKTOP: return !c.handheld;
    case HANDHELD: return c.handheld;
    case PROTO: return c.proto;
    case DESKTOP_PROTO: return !c.handheld && c.proto;
    case DESKTOP_O_PROTO: return !c.handheld || c.proto;
    case AIRE: return c.aire;
    case TIERRA_O_PROTO: return c.tierra || c.proto;
    case LISTAS: return c.listas;
  }
  return false;
}

template <int N>
void Anyade_Bloque(TListaTodasComandas& l, const TEntrada (&bloque)[N], const TContexto& c) {
  for (const TEntrada& e : bloque)
    if (Cumple(e.condicion, c)) l.Anyade(e.comanda);
}

const TEntrada Vistas[] = {
    {101, SIEMPRE}, {102, SIEMPRE}, {104, SIEMPRE}, {142, SIEMPRE}, {105, SIEMPRE}, {106, SIEMPRE},
    {119, SIEMPRE}, {120, SIEMPRE}, {124, SIEMPRE}, {121, SIEMPRE}, {122, SIEMPRE}, {129, SIEMPRE},
    {117, SIEMPRE}, {140, SIEMPRE}, {148, PROTO}, {149, PROTO}, {177, PROTO}, {178, PROTO},
    {179, PROTO}, {126, DESKTOP_O_PROTO}, {107, DESKTOP}, {112, DESKTOP}, {103, DESKTOP},
    {113, DESKTOP}, {114, DESKTOP}, {110, DESKTOP}, {127, DESKTOP}, {131, DESKTOP}, {139, DESKTOP},
    {144, DESKTOP}, {130, DESKTOP_PROTO}, {136, DESKTOP_PROTO}, {138, DESKTOP_PROTO},
    {163, DESKTOP_PROTO}, {111, DESKTOP}, {116, DESKTOP}, {261, DESKTOP}, {132, SIEMPRE},
    {133, SIEMPRE}, {134, SIEMPRE}, {135, SIEMPRE}, {158, SIEMPRE}, {159, SIEMPRE}, {160, SIEMPRE},
    {161, SIEMPRE}, {356, SIEMPRE}, {128, HANDHELD}, {141, HANDHELD}, {143, HANDHELD},
    {147, HANDHELD}, {2512, SIEMPRE}, {221, SIEMPRE},
};

const TEntrada Vistas3D[] = {
    {1306, SIEMPRE}, {1309, SIEMPRE}, {1319, SIEMPRE}, {1310, SIEMPRE}, {1326, SIEMPRE},
    {1327, SIEMPRE}, {1336, SIEMPRE}, {1337, SIEMPRE}, {1357, SIEMPRE}, {1358, SIEMPRE},
    {1323, SIEMPRE}, {1315, SIEMPRE}, {1334, AIRE},    {1342, AIRE},
};

const TEntrada ActvMovingMap[] = {
    {201, SIEMPRE}, {242, SIEMPRE},  {252, PROTO},         {258, SIEMPRE},       {253, SIEMPRE},
    {259, PROTO},   {260, SIEMPRE},  {2520, HANDHELD},     {237, DESKTOP_PROTO}, {243, DESKTOP_PROTO},
    {254, DESKTOP_PROTO},
};

const TEntrada MovingMap[] = {
    {223, SIEMPRE}, {247, SIEMPRE}, {202, SIEMPRE}, {203, SIEMPRE}, {204, SIEMPRE}, {205, SIEMPRE},
    {215, DESKTOP_PROTO}, {229, SIEMPRE}, {206, SIEMPRE}, {231, DESKTOP_PROTO}, {216, SIEMPRE},
    {217, SIEMPRE}, {2512, SIEMPRE}, {218, DESKTOP}, {219, SIEMPRE}, {221, SIEMPRE}, {209, SIEMPRE},
    {210, SIEMPRE}, {212, SIEMPRE}, {211, SIEMPRE}, {220, SIEMPRE}, {213, SIEMPRE}, {226, DESKTOP},
    {222, SIEMPRE}, {2466, SIEMPRE}, {239, SIEMPRE}, {2515, SIEMPRE}, {246, SIEMPRE}, {245, SIEMPRE},
    {263, SIEMPRE}, {233, SIEMPRE}, {224, SIEMPRE}, {225, SIEMPRE}, {227, SIEMPRE}, {228, SIEMPRE},
    {2513, SIEMPRE}, {230, SIEMPRE}, {235, SIEMPRE}, {232, HANDHELD}, {2509, HANDHELD},
    {236, DESKTOP_PROTO}, {243, DESKTOP_PROTO}, {254, DESKTOP_PROTO}, {244, DESKTOP_PROTO},
    {256, DESKTOP_PROTO}, {257, DESKTOP_PROTO}, {248, DESKTOP_PROTO}, {261, DESKTOP},
    {250, PROTO}, {255, PROTO}, {265, PROTO}, {267, PROTO}, {266, PROTO}, {270, PROTO},
    {2514, PROTO}, {271, PROTO}, {272, PROTO}, {273, PROTO}, {275, PROTO}, {2508, PROTO},
    {274, PROTO}, {2521, PROTO}, {289, PROTO}, {2519, PROTO}, {276, PROTO}, {277, PROTO},
    {278, PROTO}, {279, PROTO}, {2501, PROTO}, {2502, PROTO}, {2503, PROTO}, {2504, PROTO},
    {2505, PROTO}, {2506, PROTO}, {2507, PROTO}, {2510, PROTO}, {2511, PROTO},
};

const TEntrada ObjetosDesktop[] = {
    {501, SIEMPRE}, {502, SIEMPRE}, {503, SIEMPRE}, {505, SIEMPRE}, {506, SIEMPRE}, {509, SIEMPRE},
    {585, LISTAS}, {586, LISTAS}, {587, LISTAS}, {588, LISTAS}, {589, LISTAS}, {3060, LISTAS},
    {554, SIEMPRE}, {556, PROTO}, {576, PROTO}, {553, PROTO}, {559, PROTO}, {560, PROTO},
    {565, PROTO}, {558, PROTO}, {555, SIEMPRE}, {557, SIEMPRE}, {557, PROTO},
    // maps
    {301, SIEMPRE}, {302, SIEMPRE}, {303, SIEMPRE}, {304, SIEMPRE}, {316, SIEMPRE}, {305, SIEMPRE},
    {306, SIEMPRE}, {307, SIEMPRE}, {317, SIEMPRE}, {321, SIEMPRE}, {324, SIEMPRE}, {325, SIEMPRE},
    {335, SIEMPRE}, {341, SIEMPRE}, {3013, SIEMPRE}, {308, SIEMPRE}, {2615, SIEMPRE}, {318, SIEMPRE},
    {323, SIEMPRE}, {327, SIEMPRE}, {333, SIEMPRE}, {330, SIEMPRE}, {331, SIEMPRE}, {314, SIEMPRE},
    {332, PROTO}, {328, PROTO}, {309, PROTO}, {337, PROTO}, {346, PROTO}, {397, PROTO},
    // elevation models
    {601, SIEMPRE}, {602, SIEMPRE}, {605, SIEMPRE}, {603, SIEMPRE}, {606, SIEMPRE}, {607, SIEMPRE},
    {608, SIEMPRE}, {610, SIEMPRE}, {609, PROTO}, {611, PROTO},
    // tracks
    {701, SIEMPRE}, {702, SIEMPRE}, {703, SIEMPRE}, {704, SIEMPRE}, {718, LISTAS}, {719, LISTAS},
    {705, SIEMPRE}, {706, SIEMPRE}, {707, SIEMPRE}, {708, SIEMPRE}, {714, SIEMPRE}, {715, SIEMPRE},
    {716, SIEMPRE}, {717, SIEMPRE}, {712, SIEMPRE}, {709, SIEMPRE}, {710, PROTO}, {731, PROTO},
    {730, PROTO}, {713, SIEMPRE}, {711, SIEMPRE}, {720, TIERRA_O_PROTO}, {722, SIEMPRE},
    {724, AIRE}, {725, AIRE}, {729, SIEMPRE}, {732, SIEMPRE}, {1202, PROTO}, {1201, PROTO},
    // waypoints
    {402, SIEMPRE}, {403, SIEMPRE}, {405, SIEMPRE}, {406, SIEMPRE}, {407, SIEMPRE}, {408, SIEMPRE},
    {413, SIEMPRE}, {414, SIEMPRE}, {412, SIEMPRE}, {404, SIEMPRE}, {410, SIEMPRE}, {415, SIEMPRE},
    {416, SIEMPRE}, {1904, SIEMPRE}, {411, PROTO},
    // routes
    {801, SIEMPRE}, {802, SIEMPRE}, {803, SIEMPRE}, {806, SIEMPRE}, {1701, PROTO}, {1702, PROTO},
    {1703, PROTO}, {807, PROTO}, {808, PROTO},
    // workspaces, help, photos
    {901, SIEMPRE}, {902, SIEMPRE}, {1501, SIEMPRE}, {1504, SIEMPRE}, {1505, SIEMPRE},
    {1508, PROTO}, {1903, PROTO}, {1905, PROTO}, {2301, SIEMPRE}, {2305, SIEMPRE}, {2302, SIEMPRE},
    {2303, SIEMPRE}, {2304, SIEMPRE}, {2357, SIEMPRE},
};

const TEntrada ObjetosHandheld[] = {
    {501, SIEMPRE}, {561, SIEMPRE}, {563, SIEMPRE}, {562, SIEMPRE}, {502, SIEMPRE}, {503, SIEMPRE},
    {506, SIEMPRE}, {564, SIEMPRE}, {509, SIEMPRE}, {585, LISTAS}, {586, LISTAS}, {587, LISTAS},
    {588, LISTAS}, {589, LISTAS}, {3060, LISTAS}, {554, SIEMPRE}, {556, PROTO}, {576, PROTO},
    {553, PROTO}, {559, PROTO}, {560, PROTO}, {565, PROTO}, {558, PROTO}, {555, SIEMPRE},
    {557, SIEMPRE}, {557, PROTO},
    {301, SIEMPRE}, {302, SIEMPRE}, {303, SIEMPRE}, {304, SIEMPRE}, {316, SIEMPRE}, {342, SIEMPRE},
    {318, SIEMPRE}, {323, SIEMPRE}, {327, SIEMPRE}, {333, SIEMPRE}, {330, SIEMPRE}, {331, SIEMPRE},
    {314, SIEMPRE}, {601, SIEMPRE}, {602, SIEMPRE}, {605, SIEMPRE}, {701, SIEMPRE}, {702, SIEMPRE},
    {706, SIEMPRE}, {707, SIEMPRE}, {708, SIEMPRE}, {714, SIEMPRE}, {715, SIEMPRE}, {709, SIEMPRE},
    {713, SIEMPRE}, {402, SIEMPRE}, {403, SIEMPRE}, {405, SIEMPRE}, {406, SIEMPRE}, {407, SIEMPRE},
    {408, SIEMPRE}, {413, SIEMPRE}, {414, SIEMPRE}, {412, SIEMPRE}, {801, SIEMPRE}, {802, SIEMPRE},
    {803, SIEMPRE}, {806, SIEMPRE}, {805, SIEMPRE}, {807, PROTO}, {808, PROTO}, {1504, SIEMPRE},
    {1505, SIEMPRE}, {1508, PROTO}, {1903, PROTO}, {1905, PROTO}, {2301, SIEMPRE}, {2305, SIEMPRE},
    {2302, SIEMPRE}, {2303, SIEMPRE}, {2304, SIEMPRE}, {2357, SIEMPRE}, {2352, SIEMPRE},
    {2353, SIEMPRE}, {2354, SIEMPRE}, {2356, SIEMPRE},
};

const TEntrada Comm[] = {
    {1021, SIEMPRE}, {1022, DESKTOP}, {1024, DESKTOP}, {1013, DESKTOP}, {1011, SIEMPRE},
};

const TEntrada EditLineas[] = {
    {1601, SIEMPRE}, {10, SIEMPRE},   {1634, SIEMPRE}, {1635, SIEMPRE}, {1629, SIEMPRE},
    {1647, SIEMPRE}, {1648, PROTO},   {10, SIEMPRE},   {1602, SIEMPRE}, {1603, SIEMPRE},
    {1604, SIEMPRE}, {1605, SIEMPRE}, {1606, SIEMPRE}, {10, SIEMPRE},   {1607, SIEMPRE},
    {1609, SIEMPRE}, {10, SIEMPRE},   {1610, SIEMPRE}, {1611, SIEMPRE}, {1612, SIEMPRE},
    {1613, SIEMPRE}, {1650, PROTO},   {1614, SIEMPRE}, {1615, SIEMPRE}, {1646, SIEMPRE},
    {1627, SIEMPRE}, {1619, PROTO},   {1620, PROTO},   {1630, PROTO},   {1637, PROTO},
    {1651, PROTO},   {1652, PROTO},
};

const TEntrada Edit[] = {{1906, SIEMPRE}, {1907, SIEMPRE}, {1908, SIEMPRE}, {1901, SIEMPRE}, {1902, SIEMPRE}};

// The pop-ups: fixed lists after the edit block.
const int PopupMapas[] = {450, 868, 651, 2214, 351, 353, 354, 355, 356, 357, 358,
                          359, 361, 362, 363, 365, 389, 366, 329, 303};
const TEntrada PopupVuelos[] = {
    {450, SIEMPRE},  {868, SIEMPRE},  {2214, SIEMPRE}, {351, SIEMPRE},  {651, SIEMPRE},
    {580, SIEMPRE},  {599, SIEMPRE},  {750, SIEMPRE},  {751, SIEMPRE},  {752, SIEMPRE},
    {753, SIEMPRE},  {754, SIEMPRE},  {755, SIEMPRE},  {756, SIEMPRE},  {757, SIEMPRE},
    {760, SIEMPRE},  {761, SIEMPRE},  {762, SIEMPRE},  {763, SIEMPRE},  {764, SIEMPRE},
    {765, SIEMPRE},  {766, SIEMPRE},  {767, SIEMPRE},  {768, SIEMPRE},  {769, SIEMPRE},
    {789, SIEMPRE},  {770, PROTO},    {788, PROTO},    {771, SIEMPRE},  {798, SIEMPRE},
    {773, SIEMPRE},  {774, SIEMPRE},  {775, SIEMPRE},  {776, SIEMPRE},  {777, SIEMPRE},
    {778, SIEMPRE},  {779, SIEMPRE},  {784, SIEMPRE},  {785, SIEMPRE},  {786, SIEMPRE},
    {787, SIEMPRE},  {2201, SIEMPRE}, {2202, SIEMPRE}, {2203, SIEMPRE}, {2204, SIEMPRE},
    {2205, SIEMPRE}, {2206, SIEMPRE}, {2207, SIEMPRE}, {2208, SIEMPRE}, {2209, SIEMPRE},
    {2212, SIEMPRE}, {2210, PROTO},   {2211, PROTO},   {711, SIEMPRE},
};
const int PopupWaypoints[] = {868, 651, 351, 2214, 450, 451, 452, 453, 454, 455, 457};

}  // namespace

void Enlaza_Modo_Uso_Mar_Comandas(bool (*f)()) { modo_mar.store(f); }

void TListaTodasComandas::Anyade_Vistas(bool handheld) {
  TContexto c = Contexto(handheld, false);
  Anyade_Bloque(*this, Vistas, c);
  Anyade_3D();
  if (c.proto) Anyade(566);
}

void TListaTodasComandas::Anyade_3D() { Anyade_Bloque(*this, Vistas3D, Contexto(false, false)); }

void TListaTodasComandas::Anyade_ActvMovingMap(bool handheld) {
  Anyade_Bloque(*this, ActvMovingMap, Contexto(handheld, false));
}

void TListaTodasComandas::Anyade_MovingMap(bool handheld) {
  Anyade_Bloque(*this, MovingMap, Contexto(handheld, false));
}

void TListaTodasComandas::Anyade_Objetos(bool listas, bool handheld) {
  TContexto c = Contexto(handheld, listas);
  if (handheld)
    Anyade_Bloque(*this, ObjetosHandheld, c);
  else
    Anyade_Bloque(*this, ObjetosDesktop, c);
}

void TListaTodasComandas::Anyade_Comm(bool handheld) { Anyade_Bloque(*this, Comm, Contexto(handheld, false)); }

void TListaTodasComandas::Anyade_EditLineas(bool) { Anyade_Bloque(*this, EditLineas, Contexto(false, false)); }

void TListaTodasComandas::Anyade_Edit() { Anyade_Bloque(*this, Edit, Contexto(false, false)); }

void TListaTodasComandas::Vacia_SinIcono() {
  for (int i = Numero() - 1; i >= 0; i--)
    if (Existe(i) && IDiconComanda((*this)[i], false, false) < 0) Elimina(i);
}

void TListaTodasComandas::Set_Comandas(ETipoComandasVarnoxis tipo) {
  Vacia();
  switch (tipo) {
    case TipoComandas_ToolBar:
    case TipoComandas_ToolBar_3D:
    case TipoComandas_ToolBar_2D:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Anyade(195);
      Vacia_SinIcono();
      break;
    case TipoComandas_Teclas:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_MovingMap(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Anyade_EditLineas(false);
      break;
    case TipoComandas_ToolBar_MovingMap:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_MovingMap(false);
      Vacia_SinIcono();
      break;
    case TipoComandas_Menu:
      Anyade(11);
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_MovingMap(false);
      Anyade_Objetos(true, false);
      Anyade_Comm(false);
      Anyade_EditLineas(false);
      break;
    case TipoComandas_Panel_Izquierdo:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_MovingMap(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Vacia_SinIcono();
      break;
    case TipoComandas_PDA_Menu_Iconos:
    case TipoComandas_PDA_Teclas:
      Anyade(tipo == TipoComandas_PDA_Menu_Iconos ? 11 : 12);
      [[fallthrough]];
    case TipoComandas_PDA_Menu:
    case TipoComandas_PDA_Botones1:
    case TipoComandas_PDA_Botones2:
    case TipoComandas_PDA_Botones3:
    case TipoComandas_Quelby_Menu:
    case TipoComandas_Quelby_Botones:
    case TipoComandas_Quelby_Teclas: {
      bool proto = Modo_Desarrollador_Comandas();
      if (proto) Anyade(247);
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Vistas(true);
      Anyade_ActvMovingMap(true);
      Anyade_MovingMap(true);
      Anyade_Objetos(true, true);
      Anyade_Comm(true);
      if (proto) Anyade_EditLineas(false);
      break;
    }
    case TipoComandas_Popup_Mapas:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Edit();
      for (int c : PopupMapas) Anyade(c);
      break;
    case TipoComandas_Popup_Vuelos:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Edit();
      Anyade_Bloque(*this, PopupVuelos, Contexto(false, false));
      break;
    case TipoComandas_Popup_Waypoints:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Edit();
      for (int c : PopupWaypoints) Anyade(c);
      break;
    case TipoComandas_EditLineas:
      if (Modo_Desarrollador_Comandas()) Anyade(554);
      Anyade_EditLineas(false);
      Anyade_Edit();
      break;
    default:
      break;
  }
}
