// Menus from command vectors refreshed from the viewer's command state: enabled by the
// answer, a kind-1 answer turns the item into a checked or cleared check item; hidden items
// are not counted visible. The menus and bars built from the shipped command files, read as a
// user reads them: in each shipped language and mode every item has a text of words (never an
// identifier or a placeholder), shows no mnemonic mark, and no two items of one menu read the
// same; every button of the shipped bars has a picture. The theme icons kept in the settings
// folder are the toolkit's pictures.
#include "forms/wx/wx_menu_varno.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/config/configuracion.h"
#include "forms/wx/menu_send_to.h"
#include <wx/artprov.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/wx/wx_Recursos.h"
#include "tests/MotorVarno/elementos/diccionario_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// 151 a check item that is on, 152 disabled, 153 hidden, 154 a check item that is off.
struct VisorEstados : TVisor_Varnoxis {
  bool Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                            const char*) override {
    if (id == 151 || id == 154) tipo = 1, valor = id == 151;
    if (id == 152) enabled = false;
    if (id == 153) visible = false;
    return true;
  }
};

}  // namespace

TEST(TMenuVarnoxisCreator, RefreshesEnabledAndCheckedMarksFromTheCommandState) {
  VARNO_REQUIRE_WX();
  VisorEstados visor;
  TMenuVarnoxisCreator creador;
  creador.visor = &visor;
  TVectorComandas sub, lista;
  for (int c : std::initializer_list<int>{Command_Popup_Vistas_Ver_Propiedades,
                                          Command_Vistas_Click_Comand_Popup_Vistas_Buscar,
                                          Command_Popup_Vistas_CacheMaps, 154})
    sub.Anyade_Comanda(c, "x", nullptr);
  lista.Anyade_Popup("Menu", sub);
  wxMenuBar barra;
  creador.CreaMainMenu_WX(&barra, lista);
  ASSERT_EQ(barra.GetMenuCount(), 1u);
  EXPECT_EQ(creador.Actu_Menu_Config(&barra), 3);
  wxMenu* m = barra.GetMenu(0);
  EXPECT_TRUE(m->FindItem(151)->IsCheckable());
  EXPECT_TRUE(m->FindItem(151)->IsChecked());
  EXPECT_FALSE(m->FindItem(152)->IsEnabled());
  EXPECT_FALSE(m->FindItem(152)->IsCheckable());
  EXPECT_TRUE(m->FindItem(154)->IsCheckable());
  EXPECT_FALSE(m->FindItem(154)->IsChecked());
  // A parameter gives the item a run-time id that maps back.
  const int id = creador.SaveCommandString(Command_Popup_Vistas_Ver_Propiedades, "a");
  EXPECT_EQ(id, TMenuVarnoxisCreator::kPrimerIdParametro);
  EXPECT_EQ(creador.SaveCommandString(Command_Popup_Vistas_Ver_Propiedades, "b"), id + 1);
  int comanda = id + 1;
  DString parametro;
  creador.GetCommandString(comanda, parametro);
  EXPECT_EQ(comanda, 151);
  EXPECT_STREQ(parametro.c_str(), "b");
  comanda = 151;
  creador.GetCommandString(comanda, parametro);
  EXPECT_EQ(comanda, 151);
}

TEST(TMenuVarnoxisCreator, MarkedItemsStayCheckedAndCheckButtonsToggleByValue) {
  VARNO_REQUIRE_WX();
  VisorEstados visor;
  TMenuVarnoxisCreator creador;
  creador.visor = &visor;
  TVectorComandas sub, lista;
  // 154 answers a cleared check item, but its vector marks it.
  sub.Anyade_Comanda(154, false, "x", nullptr, "", -1, true);
  sub.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades, "y", nullptr);
  lista.Anyade_Popup("Menu", sub);
  wxMenuBar barra;
  creador.CreaMainMenu_WX(&barra, lista);
  creador.Actu_Menu_Config(&barra);
  EXPECT_TRUE(barra.GetMenu(0)->FindItem(154)->IsChecked());

  // A plain button whose command turns out a check item becomes a toggle, pressed by value;
  // 152 stays plain and is disabled.
  auto* marco = new wxFrame(nullptr, wxID_ANY, "b");
  auto* t = new wxToolBar(marco, wxID_ANY);
  for (int c : {151, 152, 154}) t->AddTool(c, "b", wxBitmap(24, 24));
  t->Realize();
  creador.Actu_Botones_Config(t, &visor);
  ASSERT_EQ(t->GetToolsCount(), 3u);
  EXPECT_TRUE(t->FindById(151)->CanBeToggled());
  EXPECT_TRUE(t->GetToolState(151));
  EXPECT_EQ(t->GetToolPos(151), 0);
  EXPECT_TRUE(t->FindById(154)->CanBeToggled());
  EXPECT_FALSE(t->GetToolState(154));
  EXPECT_FALSE(t->FindById(152)->CanBeToggled());
  EXPECT_FALSE(t->GetToolEnabled(152));
  marco->Destroy();
}

namespace {

// A viewer that holds only the elements the test names.
struct VisorDatos : TVisor_Varnoxis {
  std::set<const TElementoGPS*> vivos;
  bool Verifica_Objeto(const TElementoGPS* e) const override { return vivos.count(e) > 0; }
};

std::vector<wxString> Etiquetas(wxMenu* m) {
  std::vector<wxString> v;
  for (size_t i = 0; i < m->GetMenuItemCount(); i++) {
    wxMenuItem* it = m->FindItemByPosition(i);
    v.push_back(it->IsSeparator() ? wxString("-") : it->GetItemLabel());
  }
  return v;
}

}  // namespace

TEST(TMenuVarnoxisCreator, SendToCarriesARunIdThatDiesWithItsElement) {
  TMenuVarnoxisCreator creador;
  const int a = creador.SaveCommandString(Command_Popup_Archivo_Send_To, "3,1234");
  EXPECT_EQ(creador.SaveCommandString(Command_Popup_Archivo_Send_To, "3,1234"), a);
  EXPECT_EQ(creador.SaveCommandString(Command_Popup_Archivo_Send_To, "3,1235"), a + 1);

  VisorDatos visor;
  TVisor_Varnoxis* antes = MenuVarnoM.visor;
  MenuVarnoM.visor = &visor;
  auto* dispositivo = new TElementoGPS(43, nullptr);
  auto* wpts = new TElementoGPS(3, dispositivo);
  visor.vivos = {dispositivo, wpts};
  TVectorComandas menu;
  Anyade_Command_Popup_SendTo(menu, wpts, (TTipoObjetoGPS)-1);
  ASSERT_EQ(menu.Numero(), 1);
  const DString parametro = menu[0].parametro;
  DString esperado;
  esperado << 3 << "," << (long long)wpts->Id_Ejecucion();
  EXPECT_STREQ(parametro.c_str(), esperado.c_str());
  int tipo = -1;
  EXPECT_EQ(Dispositivo_SendTo(parametro.c_str(), tipo), dispositivo);
  EXPECT_EQ(tipo, 3);
  // Gone from the viewer's data, then freed: the same text names nothing. An edited text
  // (no comma, 0, not a number, an id never given) names nothing either.
  visor.vivos = {dispositivo};
  EXPECT_EQ(Dispositivo_SendTo(parametro.c_str(), tipo), nullptr);
  visor.vivos = {dispositivo, wpts};
  delete wpts;
  EXPECT_EQ(Dispositivo_SendTo(parametro.c_str(), tipo), nullptr);
  for (const char* p : {"3", "3,0", "3,x", ",5", "3,4000000000", "3,99999999999999999999"})
    EXPECT_EQ(Dispositivo_SendTo(p, tipo), nullptr) << p;
  delete dispositivo;

  // The submenu still offers the kind's commands.
  VARNO_REQUIRE_WX();
  wxMenu sub;
  Init_Menu_SendTo(&sub, parametro.c_str());
  std::vector<int> ids;
  for (size_t i = 0; i < sub.GetMenuItemCount(); i++) ids.push_back(sub.FindItemByPosition(i)->GetId());
  EXPECT_EQ(ids, (std::vector<int>{454, 410, 580, 2608}));
  MenuVarnoM.visor = antes;
}

TEST(TMenuVarnoxisCreator, SeparatorsCollapseAndTheRecentBlockStaysApart) {
  VARNO_REQUIRE_WX();
  TMenuVarnoxisCreator creador;
  TVectorComandas lista;
  lista.Anyade_Comanda(Command_Separador);
  for (int c : {Command_Popup_Vistas_Ver_Propiedades, Command_Vistas_Click_Comand_Popup_Vistas_Buscar})
    lista.Anyade_Comanda(c);
  lista.Anyade_Comanda(Command_Separador);
  lista.Anyade_Comanda(Command_Separador);
  for (int c : std::initializer_list<int>{Command_Popup_Vistas_CacheMaps, 154, 155}) lista.Anyade_Comanda(c, "n");
  wxMenu menu;
  creador.CreaContextMenu_WX(&menu, lista);
  ASSERT_EQ(menu.GetMenuItemCount(), 6u);  // 151 152 - 153 154 155
  EXPECT_TRUE(menu.FindItemByPosition(2)->IsSeparator());
  EXPECT_FALSE(menu.FindItemByPosition(0)->IsSeparator());

  TConfigRecent recent(false, "Recent_Tracks", nullptr, "", 'T');
  for (const char* f : {"/c.trk", "/b.trk", "/a.trk"}) recent.Nuevo_Archivo(f);
  // Bound after five items, with an item after the block.
  wxMenu m2;
  creador.CreaContextMenu_WX(&m2, lista);
  m2.Destroy(m2.FindItemByPosition(5));  // 151 152 - 153 154
  creador.Enlaza_Recent(&m2, &recent);
  m2.Append(900, "Later");
  EXPECT_EQ(Etiquetas(&m2)[5], "1 /a.trk");
  EXPECT_EQ(Etiquetas(&m2)[6], "2 /b.trk");
  EXPECT_EQ(Etiquetas(&m2)[7], "3 /c.trk");
  // Choosing entry 2 runs 512 with "T22".
  int comanda = m2.FindItemByPosition(7)->GetId();
  DString parametro;
  creador.GetCommandString(comanda, parametro);
  EXPECT_EQ(comanda, 512);
  EXPECT_STREQ(parametro.c_str(), "T22");
  recent.Nuevo_Archivo("/d.trk");
  std::vector<wxString> e = Etiquetas(&m2);
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[5], "1 /d.trk");
  EXPECT_EQ(e[8], "4 /c.trk");
  EXPECT_EQ(e[9], "Later");
  recent.Saca_Archivo("/d.trk");
  recent.Actu_Menu();
  e = Etiquetas(&m2);
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[7], "3 /c.trk");
  EXPECT_EQ(e[8], "Later");

  // Two lists bound one after the other: the first growing moves the second's block.
  wxMenu m3;
  TConfigRecent mapas(false, "Recent_Maps", nullptr, "", 'M');
  mapas.Nuevo_Archivo("/m.map");
  TConfigRecent vacia(false, "Recent_Rtes", nullptr, "", 'R');
  creador.Enlaza_Recent(&m3, &vacia);
  creador.Enlaza_Recent(&m3, &mapas);
  m3.Append(900, "Later");
  vacia.Nuevo_Archivo("/r.rte");
  mapas.Nuevo_Archivo("/n.map");
  EXPECT_EQ(Etiquetas(&m3), (std::vector<wxString>{"1 /r.rte", "1 /n.map", "2 /m.map", "Later"}));
}

namespace {

using namespace varno_test;

// What is wrong with a text as a user reads it; empty when nothing.
std::string Falta(const std::string& t) {
  static const std::regex identificador("^[A-Za-z0-9]+(_+[A-Za-z0-9]+)+$|^_");
  static const std::regex mnemonico("&&|&[A-Za-z0-9]");
  if (t.find_first_not_of(" .") == std::string::npos) return "no text";
  if (std::regex_search(t, identificador)) return "an identifier";
  if (t.find("_!!!!") != std::string::npos || t.find("_???_") != std::string::npos) return "a placeholder";
  if (std::regex_search(t, mnemonico)) return "a mnemonic mark";
  return "";
}

// Two texts a user reads as the same item: case and trailing dots aside.
std::string Igualable(std::string t) {
  while (!t.empty() && (t.back() == '.' || t.back() == ' ')) t.pop_back();
  if (t.size() >= 3 && t.compare(t.size() - 3, 3, "\xE2\x80\xA6") == 0) t.resize(t.size() - 3);
  for (char& c : t) c = (char)std::tolower((unsigned char)c);
  return t;
}

// Walks a menu; every fault goes to faltas with where it stands.
void Revisa(wxMenu* menu, const std::string& donde, std::string& faltas, int& items) {
  std::map<std::string, int> vistos;
  for (wxMenuItem* it : menu->GetMenuItems()) {
    if (it->IsSeparator()) continue;
    items++;
    const std::string texto = it->GetItemLabelText().utf8_string();
    const std::string f = Falta(texto);
    if (!f.empty()) faltas += donde + " > \"" + texto + "\": " + f + " (" + std::to_string(it->GetId()) + ")\n";
    if (++vistos[Igualable(texto)] == 2) faltas += donde + " > \"" + texto + "\": twice\n";
    if (it->IsSubMenu()) Revisa(it->GetSubMenu(), donde + " > " + texto, faltas, items);
  }
}

const char* const kModos[] = {"Land", "Air", "Sea"};

}  // namespace

TEST(MenusShipped, EveryItemReadsAsWordsOnceInEachLanguageAndMode) {
  VARNO_REQUIRE_WX();
  TVisor_Varnoxis* antes = MenuVarnoM.visor;
  MenuVarnoM.visor = nullptr;  // every item offered, as the builder's forced pass shows them
  for (int idioma : {0, 1}) {
    EntornoConfig entorno;
    DiccionarioPrueba dic;
    ASSERT_TRUE(dic.ok);
    DString error;
    ASSERT_TRUE(PtrIdiomaDef->Init2(idioma, error, -1, -1)) << error.c_str();
    for (const char* modo : kModos) {
      const std::string fichero = DataDir() + "/buttons_" + modo + "/main" + modo[0] + "_D.cxml";
      TVectorComandas v;
      ASSERT_TRUE(v.Lee(TStringNomFitx(fichero.c_str()), error)) << fichero << ": " << error.c_str();
      wxMenuBar barra;
      MenuVarnoM.CreaMainMenu_WX(&barra, v);
      ASSERT_GT(barra.GetMenuCount(), 5u) << fichero;
      std::string faltas;
      int items = 0;
      std::set<std::string> titulos;
      for (size_t m = 0; m < barra.GetMenuCount(); m++) {
        const std::string titulo = barra.GetMenuLabelText(m).utf8_string();
        if (!titulos.insert(titulo).second) faltas += titulo + ": twice in the bar\n";
        Revisa(barra.GetMenu(m), titulo, faltas, items);
      }
      EXPECT_GT(items, 200) << fichero;
      EXPECT_EQ(faltas, "") << "language " << idioma << ", " << fichero;
    }
  }
  MenuVarnoM.visor = antes;
}

// A track opened goes to the list of all files and to the list of tracks; the File menu
// shows it once, in the block of all files, and the track list in a submenu of its own, which
// is offered only while it holds a file.
TEST(MenusShipped, TheFileMenuListsARecentFileOnce) {
  VARNO_REQUIRE_WX();
  TVisor_Varnoxis* antes = MenuVarnoM.visor;
  MenuVarnoM.visor = nullptr;
  EntornoConfig entorno;
  DiccionarioPrueba dic;
  ASSERT_TRUE(dic.ok);
  const std::string fichero = DataDir() + "/buttons_Land/mainL_D.cxml";
  TVectorComandas v;
  DString error;
  ASSERT_TRUE(v.Lee(TStringNomFitx(fichero.c_str()), error)) << error.c_str();
  wxMenuBar barra;
  MenuVarnoM.CreaMainMenu_WX(&barra, v);
  wxMenu* archivo = barra.GetMenu(0);
  ASSERT_NE(archivo, nullptr);
  Config.files.RecentFiles.Nuevo_Archivo("/datos/vuelta.trk");
  Config.files.Recent_Tracks.Nuevo_Archivo("/datos/vuelta.trk");
  int veces = 0;
  wxMenu* tracks = nullptr;
  wxMenuItem* mapas = nullptr;
  for (wxMenuItem* it : archivo->GetMenuItems()) {
    veces += it->GetItemLabelText() == "1 /datos/vuelta.trk";
    if (it->GetId() == 585) tracks = it->GetSubMenu();
    if (it->GetId() == 586) mapas = it;
  }
  EXPECT_EQ(veces, 1);
  ASSERT_NE(tracks, nullptr);
  EXPECT_EQ(Etiquetas(tracks), (std::vector<wxString>{"1 /datos/vuelta.trk"}));
  ASSERT_NE(mapas, nullptr);
  EXPECT_FALSE(mapas->IsEnabled());
  EXPECT_TRUE(archivo->FindItem(585)->IsEnabled());
  Config.files.RecentFiles.recent.Saca_Archivo("/datos/vuelta.trk");
  Config.files.Recent_Tracks.Saca_Archivo("/datos/vuelta.trk");
  MenuVarnoM.visor = antes;
}

TEST(MenusShipped, EveryButtonOfTheShippedBarsHasATextAndAPicture) {
  VARNO_REQUIRE_WX();
  EntornoConfig entorno;
  DiccionarioPrueba dic;  // (it points the program folder at a folder of its own)
  ASSERT_TRUE(dic.ok);
  TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
  TRecursosVarnoxis recursos;
  TRecursosVarnoxis* antes = Form_Recursos;
  Form_Recursos = &recursos;
  std::string faltas;
  for (const char* modo : kModos) {
    for (const char* barra : {"buttons", "buttons2D", "buttons3D", "MovingMap", "left", "EditPol"}) {
      const std::string fichero = DataDir() + "/buttons_" + modo + "/" + barra + modo[0] + "_D.cxml";
      TVectorComandas v;
      DString error;
      ASSERT_TRUE(v.Lee(TStringNomFitx(fichero.c_str()), error)) << fichero << ": " << error.c_str();
      for (int i = 0; i < v.Numero(); i++) {
        const int c = v[i].comanda;
        if (c == TVectorComandas::SEPARADOR || c == 111 || c == 195) continue;  // the scale and search boxes
        DString t;
        NomComanda(c, t, nullptr);
        const std::string f = Falta(t.c_str());
        const std::string donde = std::string(barra) + modo[0] + " " + std::to_string(c);
        if (!f.empty()) faltas += donde + " \"" + t.c_str() + "\": " + f + "\n";
        for (bool marcado : {false, true})
          if (!Imagen_Comanda(c, marcado).IsOk()) faltas += donde + ": no picture\n";
        // The plain button stands for a command without a picture of its own.
        if (!Nombre_Icono_Tema(c) && IDiconComanda(c, false, false) == 136) faltas += donde + ": the plain button\n";
      }
    }
  }
  Form_Recursos = antes;
  EXPECT_EQ(faltas, "");
}

// The desktop theme's icons kept in the settings folder: every later read gives the toolkit's
// own picture pixel for pixel, both where the theme's file is read directly (24 px) and where the
// toolkit scaled it (the search button's 16 px); a kept picture gone is made again.
TEST(IconosTema, KeptPicturesAreTheToolkitsPixelForPixel) {
  VARNO_REQUIRE_WX();
  varno_test::TempDir dir;
  const std::string app = TStringNomFitx::Ret_Path_AppData().c_str();
  TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/").c_str());
  struct Caso {
    const char* nombre;
    int tam;
    wxString cliente;
  };
  const Caso casos[] = {{"zoom-in", 24, wxART_TOOLBAR}, {"document-open", 24, wxART_TOOLBAR}, {"edit-find", 16, wxART_BUTTON}};
  int vistos = 0;
  for (const Caso& c : casos) {
    const wxBitmap toolkit = wxArtProvider::GetBitmap(c.nombre, c.cliente, wxSize(c.tam, c.tam));
    if (!toolkit.IsOk()) continue;  // a desktop theme without it
    vistos++;
    for (int vez = 0; vez < 2; vez++) {
      const wxBitmap b = Icono_Tema_Cacheado(c.nombre, c.tam, c.cliente);
      EXPECT_TRUE(Mismos_Pixeles(b, toolkit)) << c.nombre << " " << c.tam << " read " << vez;
    }
  }
  if (!vistos) {
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
    GTEST_SKIP() << "no desktop icon theme";
  }
  std::ifstream f(dir.file("theme_icons.cache"));
  std::stringstream texto;
  texto << f.rdbuf();
  for (const Caso& c : casos)
    if (wxArtProvider::GetBitmap(c.nombre, c.cliente, wxSize(c.tam, c.tam)).IsOk())
      EXPECT_NE(texto.str().find(std::string("\t") + c.nombre + "\t" + std::to_string(c.tam) + "\t"), std::string::npos)
          << texto.str();
  // The search button asks by this name for what the art provider calls its find icon.
  const wxBitmap buscar = wxArtProvider::GetBitmap(wxART_FIND, wxART_BUTTON, wxSize(16, 16));
  if (buscar.IsOk() && wxArtProvider::GetBitmap("edit-find", wxART_BUTTON, wxSize(16, 16)).IsOk())
    EXPECT_TRUE(Mismos_Pixeles(Icono_Tema_Cacheado("edit-find", 16, wxART_BUTTON), buscar));
  // The scaled one is the toolkit's picture saved beside the cache; removed, it comes back.
  const std::string guardada = dir.file("theme_icons/edit-find-16.png");
  if (wxFileExists(guardada)) {
    ASSERT_EQ(std::remove(guardada.c_str()), 0);
    const wxBitmap toolkit = wxArtProvider::GetBitmap("edit-find", wxART_BUTTON, wxSize(16, 16));
    EXPECT_TRUE(Mismos_Pixeles(Icono_Tema_Cacheado("edit-find", 16, wxART_BUTTON), toolkit));
    EXPECT_TRUE(wxFileExists(guardada));
  }
  TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
}
