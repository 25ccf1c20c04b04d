// The preset field lists of the views in every mode of use and in developer mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

namespace {
std::vector<int> Campos_Presets(const TCampos& l) {
  std::vector<int> r;
  for (int i = 0; i < l.Numero(); i++) r.push_back(l[i].campo);
  return r;
}
// Reads the live registry in its own order, because other tests in the same program may have
// registered fields of the same kind and a fixed list would then fail.
std::vector<int> Registrados(int tipo) {
  std::vector<int> r;
  for (int i = 0; i < CamposR->Numero(); i++)
    if ((*CamposR)[i].tipo == tipo) r.push_back((*CamposR)[i].campo);
  return r;
}
// Takes the left list by value and appends the right one, so that the fixed part of an expected
// list can be joined to the registered fields.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The hooks take plain functions, which cannot capture, so the answers sit in these variables and
// Modo sets them.
bool mar = false, flota = false;
bool Mar() { return mar; }
bool Flota() { return flota; }

// Land, air or sea, developer mode and fleet control for one case.
struct Modo {
  Modos m;
  // 'a' is air, 's' is sea, and any other letter leaves both off, which means land. The member m
  // is built before this body runs and ends after the destructor's.
  Modo(char uso, bool dev, bool fleet = false) : m(uso == 'a', dev) {
    mar = uso == 's';
    flota = fleet;
    Enlaza_Modo_Uso_Mar(Mar);
    Enlaza_Modo_Control_Flota(Flota);
  }
  ~Modo() {
    mar = flota = false;
    // Unhooked at the end of the scope, so that one case cannot leave its mode to the next.
    Enlaza_Modo_Uso_Mar(nullptr);
    Enlaza_Modo_Control_Flota(nullptr);
  }
};

// Lets the table hold the presets without arguments; those that take flags or a level are called
// directly in the blocks and the test after it.
typedef void (TCampos::*Preset)();
}  // namespace

TEST(Presets, ListsByModeOfUse) {
  // One field of kind 33 and one of kind 2, so that the registered part of the lists is not empty
  // when this test runs alone. They must exist before the next line reads the registry.
  RegistraCampo("TrkPnt:PresetTest", "P", (TEnumTipoMagnitudes)43, 33);
  RegistraCampo("Wpt:PresetTest", "W", (TEnumTipoMagnitudes)0, 2);
  std::vector<int> pt = Registrados(33), wp = Registrados(2);
  struct Case {
    const char* nombre;
    Preset preset;
    char uso;
    bool dev;
    std::vector<int> campos;
  } cases[] = {
      {"mapas", &TCampos::Set_Campos_ListaMapas, 'l', false, {802, 805, 806, 807}},
      {"tracks", &TCampos::Set_Campos_ListaTracks, 'l', false,
       {149, 133, 101, 102, 108, 109, 110, 111, 119, 121, 104, 105, 126, 107, 112, 153, 116, 117, 169, 102, 173, 113}},
      {"tramos", &TCampos::Set_Campos_Default_Lista_Tramos_Air, 'a', false,
       {211, 210, 200, 201, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216}},
      {"tramos disp", &TCampos::Set_Campos_Disponibles_Lista_Tramos_Air, 'a', false,
       {211, 210, 200, 201, 202, 203, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216}},
      {"hint mapas", &TCampos::Set_Campos_Disponibles_Hint_Mapas, 'l', false, {2707}},
      {"moviles", &TCampos::Set_Campos_Disponibles_Lista_MovingMap, 'l', false,
       {605, 19, 89, 41, 606, 607, 904, 903, 905, 46, 608, 609, 21, 306, 72, 41, 62, 83, 85, 84, 907, 79, 65, 86, 366, 906, 908}},
      {"libro aire", &TCampos::Set_Campos_Libro_Vuelo_Defecto, 'a', false,
       {130, 102, 109, 110, 108, 131, 104, 105, 113, 122, 125}},
      {"libro mar", &TCampos::Set_Campos_Libro_Vuelo_Defecto, 's', false,
       {102, 109, 110, 108, 112, 124, 127, 182, 180, 219, 131, 113}},
      {"libro total", &TCampos::Set_Campos_Libro_Vuelo_Total, 'l', false,
       {184, 130, 102, 109, 110, 108, 131, 113, 101, 605, 104, 105, 106, 107, 143, 111, 112, 119, 121, 122, 123, 124, 125, 126, 127, 182, 180, 219, 128, 146}},
      {"libro total dev", &TCampos::Set_Campos_Libro_Vuelo_Total, 'l', true,
       {184, 130, 102, 109, 110, 108, 131, 113, 101, 605, 104, 105, 106, 107, 143, 111, 112, 119, 121, 122, 123, 124, 125, 126, 127, 182, 180, 219, 128, 146, 153, 148, 161, 184, 185}},
      {"grafica x tierra", &TCampos::Set_Campos_Disponibles_GraficaX, 'l', false,
       {35, 2, 14, 6, 12, 43, 44, 36, 3, 4, 10, 11, 60, 16, 32, 33, 56, 94}},
      {"grafica x aire", &TCampos::Set_Campos_Disponibles_GraficaX, 'a', false,
       {35, 2, 14, 6, 12, 43, 44, 36, 3, 4, 9, 8, 10, 11, 31, 16, 32, 33, 56, 94}},
      {"grafica mar", &TCampos::Set_Campos_Disponibles_Grafica, 's', false,
       std::vector<int>{6, 12, 43, 44, 36, 35, 2, 3, 4, 10, 11, 60, 16, 32, 33, 56, 94} + pt},
      {"colorv tierra", &TCampos::Set_Campos_Disponibles_Colorv, 'l', false,
       std::vector<int>{6, 3, 10, 11, 60, 35, 2, 13, 43, 44, 56, 94} + pt},
      {"colorv aire dev", &TCampos::Set_Campos_Disponibles_Colorv, 'a', true,
       std::vector<int>{6, 3, 10, 4, 12, 36, 8, 9, 11, 27, 31, 32, 33, 60, 38, 35, 2, 13, 43, 44, 56, 94} + pt},
      {"hint puntos tierra", &TCampos::Set_Campos_Disponibles_HintPuntTracks, 'l', false,
       std::vector<int>{100, 101, 15, 24, 34, 35, 1, 2, 3, 4, 5, 6, 43, 44, 12, 36, 10, 11, 13, 14, 16, 56, 94, 222, 60, 97, 331, 332, 1301, 30} + pt + std::vector<int>{26, 217, 78}},
      {"barra tierra dev", &TCampos::Set_Campos_Disponibles_Barra, 'l', true,
       {0, 45, 333, 23, 34, 35, 3, 4, 6, 12, 36, 10, 11, 13, 14, 15, 16, 60, 27, 56, 94, 222, 100, 101, 109, 110, 108, 107, 112, 126, 127, 118, 119, 121, 137, 138, 125, 122, 123, 124, 186, 104, 105, 164, 2204, 610, 824, 853, 1705, 1708, 1701, 1702, 1703, 1704}},
      {"barra aire", &TCampos::Set_Campos_Disponibles_Barra, 'a', false,
       {0, 45, 333, 23, 34, 35, 3, 4, 6, 12, 36, 8, 9, 10, 11, 13, 14, 15, 16, 31, 56, 94, 222, 100, 101, 109, 110, 108, 107, 112, 126, 127, 118, 119, 121, 137, 138, 125, 122, 123, 124, 186, 104, 105, 164, 2204}},
      {"barra mar dev", &TCampos::Set_Campos_Disponibles_Barra, 's', true,
       {0, 45, 333, 23, 34, 35, 3, 4, 6, 12, 36, 10, 11, 13, 14, 15, 16, 60, 56, 94, 222, 100, 101, 109, 110, 108, 107, 112, 126, 127, 118, 119, 121, 137, 138, 125, 122, 123, 124, 186, 104, 105, 164, 2204, 610, 824, 853, 1705, 1708, 1701, 1702, 1703, 1704}},
  };
  for (const Case& c : cases) {
    // The mode has to be set before the preset is called, and it lasts until the end of this
    // round.
    Modo m(c.uso, c.dev);
    TCampos l;
    // A mark to start from a list that is not empty. A preset may replace the content or add to
    // it: a leading 9999 is taken off before comparing, so both pass.
    l.Anyade(9999);
    (l.*c.preset)();
    std::vector<int> r = Campos_Presets(l);
    if (!r.empty() && r[0] == 9999 && (c.campos.empty() || c.campos[0] != 9999)) r.erase(r.begin());
    EXPECT_EQ(r, c.campos) << c.nombre;
  }
  {
    // Air without developer mode, for a preset with two flags that does not fit the table.
    Modo m('a', false);
    TCampos l;
    l.Set_Campos_Disponibles_ListaPuntosTrack(true, true);
    EXPECT_EQ(Campos_Presets(l), std::vector<int>({15, 24, 34, 35, 1, 2, 3, 4, 5, 6, 12, 36, 8, 9, 32, 33, 10, 11, 13, 14, 16, 56, 94, 222, 97, 331, 332, 1301, 30}) + pt + std::vector<int>{26});
  }
  {
    Modo m('l', true);
    TCampos l;
    l.Anyade(1);
    l.Anyade(2);
    l.Set_Campos_ListaWP(true, false);
    EXPECT_EQ(l.Numero(), 7);
    l.Set_Campos_ListaWP(false, true);
    // This call starts over: neither the 1 and 2 put in by hand nor the fields of the call before
    // remain. The registered waypoint fields come last.
    EXPECT_EQ(Campos_Presets(l), std::vector<int>({703, 701, 702, 705, 715, 714, 707, 730, 731, 713, 741, 727, 706, 708, 709, 711, 704, 1401}) + wp);
    l.Set_Campos_ListaWP_Ruta(true, true);
    // The short route form has seven fields and no registered ones, although developer mode is on.
    EXPECT_EQ(Campos_Presets(l), std::vector<int>({1304, 703, 701, 1301, 1302, 1303, 1307}));
  }
  {
    Modo m('l', false);
    TCampos l;
    l.Set_Campos_ListaWP_Ruta(false, true);
    // The long route form puts the route fields around 1304 first and ends with the registered
    // fields of kind 2.
    EXPECT_EQ(Campos_Presets(l), std::vector<int>({1304, 1301, 1302, 1303, 703, 701, 702, 705, 715, 714, 707, 730, 731, 713, 741, 727}) + wp);
  }
}

TEST(Presets, DashboardFromTheFieldSettings) {
  DiccionarioPrueba dic;
  // Sorts the expected fields with the same ReordenaAlpha that orders the names, so the test
  // checks which fields appear and needs no knowledge of the order of their names. dic must stay
  // alive while it is used.
  auto ordenada = [](std::vector<int> campos) {
    TCampos l;
    for (int c : campos) l.Anyade(c);
    l.ReordenaAlpha(0, l.Numero() - 1);
    return Campos_Presets(l);
  };
  // A field of kind 12 of its own, so that the advanced list has a registered part to show.
  // moviles is read only afterwards.
  TEnumCampo movil = RegistraCampo("MovilDash", "Dash", (TEnumTipoMagnitudes)0, 12);
  std::vector<int> moviles = Registrados(12);
  ASSERT_FALSE(moviles.empty());
  TCampos l;
  l.Anyade(5);
  // Level 0 empties the list: the 5 is gone and nothing replaces it.
  l.Set_Campos_Disponibles_MovingMap(0);
  EXPECT_EQ(l.Numero(), 0);
  // The stored defaults.
  l.Set_Campos_Disponibles_MovingMap(1);
  EXPECT_EQ(Campos_Presets(l), ordenada({19, 21, 22, 41, 47, 46, 59, 64, 65, 72, 83, 85, 86, 124, 300, 301, 302, 303, 304, 305, 306, 307, 311, 313, 317, 337, 338, 344, 346, 373}));
  l.Set_Campos_Disponibles_MovingMap(2);
  // Level 2 shows the stored advanced fields and adds the registered ones of kind 12; the basic
  // list above has no such addition.
  EXPECT_EQ(Campos_Presets(l), ordenada(std::vector<int>{17, 25, 39, 57, 62, 66, 71, 74, 79, 80, 89, 90, 91, 92, 99, 133, 152, 186, 308, 314, 318, 319, 334, 335, 339, 340, 341, 342, 350, 351, 352, 366, 372} + moviles));
  // Empty settings: the built-in sets.
  Config.campos.Fields_List_Basic2 = "";
  Config.campos.Fields_List_Adv2 = "";
  l.Set_Campos_Disponibles_MovingMap(1);
  EXPECT_EQ(Campos_Presets(l), ordenada({21, 41, 337, 338, 47, 300, 301, 304, 305, 64, 65, 59, 86, 366, 313, 66, 339, 373}));
  // The part of the built-in advanced set that both modes below share; each case adds its own
  // fields to it.
  std::vector<int> siempre = {302, 303, 307, 306, 22, 152, 350, 72, 321, 80, 19, 62, 74, 308, 317, 20, 18, 334, 89, 90, 363, 91, 92, 46, 311, 314, 372, 318, 319, 601, 607, 608, 609, 602, 605, 606, 57, 49, 335, 0, 333, 79, 71, 346, 124, 186, 83, 85, 99, 87, 340, 341, 133, 56, 352, 351};
  Config.tiempo_real.DistToNext_Poi_Types = "Fuel,Hotel";
  {
    Modo m('s', false, true);  // sea, fleet control
    l.Set_Campos_Disponibles_MovingMap(2);
    // The numbers 2601 to 2609 are expected only in this case, with sea and fleet control on.
    EXPECT_EQ(Campos_Presets(l), ordenada(siempre + std::vector<int>{2609, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608, 367, 368} + moviles));
  }
  {
    Modo m('a', true);
    l.Set_Campos_Disponibles_MovingMap(2);
    // Air and developer mode bring their own extra fields, while 367 and 368 are in both cases.
    EXPECT_EQ(Campos_Presets(l), ordenada(siempre + std::vector<int>{17, 39, 25, 37, 58, 63, 68, 69, 75, 76, 88, 67, 312, 315, 316, 95, 96, 309, 310, 42, 48, 1502, 1503, 61, 73, 81, 82, 2207, 611, 610, 824, 853, 838, 612, 330, 2103, 347, 348, 364, 77, 70, 367, 368} + moviles));
  }
  // A stored long-form entry registers its field and shows it.
  Config.campos.Fields_List_Basic2 = "3,10000:-1:TrkPnt;DashHR:Heart:43:12,";
  // Reading the setting registers the field as a side effect, so the search by name must come
  // after this call. The 10000 in the text is not relied on, as the registry may give another
  // number.
  l.Set_Campos_Disponibles_MovingMap(1);
  TEnumCampo hr = BuscaCampoRegistrado("TrkPnt:DashHR");
  ASSERT_GE(hr, 10000);
  // Just the two stored fields: movil is of kind 12 as well, but the basic list does not bring in
  // registered fields by itself.
  EXPECT_EQ(Campos_Presets(l), ordenada({3, hr}));
  // Two names of the same kind must get two numbers.
  EXPECT_NE(movil, hr);
  // Config is shared by the whole program, so the settings changed here go back to their defaults
  // for the tests that follow.
  for (const char* k : {"Fields_List_Basic2", "Fields_List_Adv2"}) Config.SetValorDefault("Campos", k);
  Config.SetValorDefault("TiempoReal", "DistToNext_Poi_Types");
}
