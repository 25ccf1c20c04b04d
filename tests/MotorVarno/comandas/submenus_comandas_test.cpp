// Menus generated when they are shown: their commands, names, parameters and marks.
#include "MotorVarno/comandas/submenus_comandas.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// "command name|param|icon*" per item, * for the default item, joined by "; ".
std::string Items(const TVectorComandas& m) {
  // For example, "510 1 /d/a.trk|T00" is command 510, named "1 /d/a.trk", with parameter "T00".
  // The icon and its bar are left out when empty, and check marks are not shown at all.
  std::string s;
  for (int i = 0; i < m.Numero(); i++) {
    if (i) s += "; ";
    s += std::to_string(m[i].comanda) + " " + m[i].nombre.c_str() + "|" + m[i].parametro.c_str();
    if (m[i].icono.strlen()) s += std::string("|") + m[i].icono.c_str();
    if (m[i].por_defecto) s += "*";
  }
  return s;
}

// Gives a recent list a text for one test and puts the old one back.
struct Recientes {
  // The old text is copied in the initialiser list, before the body overwrites it.
  Recientes(TConfigRecent& l, const char* texto) : lista(l), antes(l.Texto().c_str()) { l.Set_Texto(texto); }
  ~Recientes() { lista.Set_Texto(antes.c_str()); }
  TConfigRecent& lista;
  std::string antes;
};

}  // namespace

TEST(SubmenusComandas, ToolBarContextMenus) {
  DiccionarioPrueba idioma;
  struct Caso {
    int tipo, comanda;
    const char* parametro;
    // Kinds 0 and 14 offer only the customise entry, with the kind as its parameter, whatever
    // button was hit. Kind 21 works on the button's file: no command gives no menu, and 554 gives
    // three actions that all carry the path, with Open as the default.
    const char* items;
  } casos[] = {
      {0, -1, nullptr, "3020 &Customise...|0"},
      {14, 701, "x", "3020 &Customise...|14"},
      {21, -1, "f.trk", ""},
      {21, 554, "/d/f.trk", "554 &Open...|/d/f.trk*; 2620 &Remove|/d/f.trk; 2609 Show in &File Explorer|/d/f.trk"},
  };
  for (const Caso& c : casos) {
    TVectorComandas m;
    CreaMenuContextualToolBar((ETipoComandasVarnoxis)c.tipo, m, c.comanda, c.parametro);
    EXPECT_EQ(Items(m), c.items) << c.tipo;
  }
  // The customise entry is named after the kind it edits.
  DString t;
  NomComanda(Command_Options_Edit_Commands, t, "0");
  EXPECT_STREQ(t.c_str(), "Main Tool Bar");
}

TEST(SubmenusComandas, RecentListsSkipEmptyEntries) {
  Recientes r(Config.files.Recent_Tracks, "/d/a.trk,,/d/c.igc");
  Recientes x(Config.files.RecentFiles.recent, ",/d/b.map");
  TVectorComandas m;
  CreaMenuRecent(m, &Config.files.Recent_Tracks);
  // The empty second entry is dropped but still counts: the third keeps the number 3 and command
  // 512, that is 510 plus its index 2.
  EXPECT_EQ(Items(m), "510 1 /d/a.trk|T00; 512 3 /d/c.igc|T22");
  for (int boton : {585, 701}) {
    TVectorComandas b;
    ObtenSubMenu_Boton(boton, nullptr, b);
    EXPECT_EQ(Items(b), Items(m)) << boton;
  }
  TVectorComandas todos;
  ObtenSubMenu_Boton(509, nullptr, todos);
  // The first entry is empty, so the list starts with command 511 and the number 2.
  EXPECT_EQ(Items(todos), "511 2 /d/b.map|X11");
  TVectorComandas nada;
  CreaMenuRecent(nada, nullptr);
  // Adds to the same vector as the null list before it, so the one count covers both calls.
  ObtenSubMenu_Boton(301, nullptr, nada);  // no recent maps
  EXPECT_EQ(nada.Numero(), 0);
}

namespace {
// Plays the provider of colourable fields. The first item is filled in completely before the
// second is added, so its reference is not used after the list has grown.
void Dos_Campos(Vector<TCampoColorear>& l) {
  TCampoColorear& a = l.Anyade(-1);
  a.campo = 6;
  a.nombre = "Altitude";
  a.icono = 12;
  TCampoColorear& b = l.Anyade(-1);
  b.campo = 24;
  b.nombre = "Speed";
  b.icono = 3;
}
}  // namespace

TEST(SubmenusComandas, VariableColourChoices) {
  DiccionarioPrueba idioma;
  int antes = Config.campos.Campos_Colorear.Get();
  Config.campos.Campos_Colorear = -1;
  TVectorComandas sin;
  CreaMenuColorVariable(sin);  // unbound field list: only "no variable colour"
  EXPECT_EQ(Items(sin), "711 &Fixed Colour|-1|.campo0");
  Enlaza_Campos_Colorear(Dos_Campos);
  Config.campos.Campos_Colorear = 6;
  TVectorComandas m;
  ObtenSubMenu_Boton(711, nullptr, m);
  // Each field gives its campo as the parameter and its icono as the number after ".campo": Speed,
  // with 24 and 3, becomes "24|.campo3". The button's menu also puts 723 in front.
  EXPECT_EQ(Items(m), "723 |; 711 &Fixed Colour|-1|.campo0; 711 Altitude|6|.campo12; 711 Speed|24|.campo3");
  // Unbound again so that later tests do not get these two fields.
  Enlaza_Campos_Colorear(nullptr);
  Config.campos.Campos_Colorear = antes;
}

TEST(SubmenusComandas, ButtonDropDowns) {
  DiccionarioPrueba idioma;
  // Holds the old name as a separate DString, since the next line overwrites the setting.
  DString libro_antes = Config.logbook.Logbook_Name.d_str();
  // A full path, to show that the 704 menu displays only the file name, "mine.vlb".
  Config.logbook.Logbook_Name = "/home/u/logs/mine.vlb";
  struct Caso {
    int comanda;
    const char* items;
  } casos[] = {
      {101, ""},
      {999, ""},
      {106, "106 Centre on GPS|1|0; 106 Centre on Selection|2|0; 106 Centre on Map|3|0; 106 Centre on Cursor|4|0"},
      {305, "305 Open Map Index|; 310 Define Map Index...|"},
      {704, "704 Logbook:  mine.vlb|; 718 |; 705 |"},
      {1310, "1310 No Texture|0; 1310 Map Texture|2; 1310 Altitude Colours|3; 1310 Shaded Relief|4; "
             "1310 Slope Colours|5"},
      {1315, "1315 1.0x|1.0x; 1315 1.5x|1.5x; 1315 2.0x|2.0x; 1315 3.0x|3.0x; 1315 4.0x|4.0x; 1315 5.0x|5.0x"},
  };
  for (const Caso& c : casos) {
    // A fresh vector per case, so the empty results of 101 and 999 really mean a button without a
    // drop-down.
    TVectorComandas m;
    ObtenSubMenu_Boton(c.comanda, nullptr, m);
    EXPECT_EQ(Items(m), c.items) << c.comanda;
  }
  Config.logbook.Logbook_Name = libro_antes;
}
