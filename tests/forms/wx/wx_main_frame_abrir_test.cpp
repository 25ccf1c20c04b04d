// The open commands from the real main window under xvfb-run: each menu item asks the file
// dialog for its own kind of file (the same filter a direct request of that kind gets), with
// the title of its command and the preview painter; a GPX chosen for Tracks -> Open opens and
// the view shows the whole track. A language switch in the options rebuilds the menus in the
// new language at once; in the sea edition the window takes the sea command files and the
// dashboard offers the sea instruments by their names.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <sstream>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_enlaces.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/wx/frame_2d.h"
#include "ventana_principal_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using namespace varno_test;

namespace {

// What the file dialog was asked, and the names it answers with (none: cancelled).
struct Pedido {
  int veces = 0;
  std::string titulo, filtro;
  bool con_vista_previa = false;
};
Pedido pedido;
std::vector<std::string> respuestas_Abrir;

bool Dialogo_Abrir(TPeticionDialogoArchivo& p) {
  pedido.veces++;
  pedido.titulo = p.titulo.c_str();
  pedido.filtro = p.filtro.c_str();
  pedido.con_vista_previa = p.miniaturas != nullptr;
  if (respuestas_Abrir.empty()) return false;
  for (const std::string& r : respuestas_Abrir) p.nombres.Anyade(DString(r.c_str()));
  respuestas_Abrir.clear();
  return true;
}

// The filter a plain request of the kind shows.
std::string Filtro_De(ETipoArchivo tipo) {
  pedido = Pedido();
  TStringNomFitx n;
  Get_Nombre_Archivo(tipo, n, GNA_ABRIR_VARIOS, "x");
  return pedido.filtro;
}

// The text of a dictionary entry in one language, read from the language source file.
std::string Texto_Fuente(const std::string& seccion, int n, const std::string& lengua) {
  std::istringstream f(ReadFile(SourceDir() + "/data/src/idioma.txt"));
  std::string linea;
  bool dentro = false, entrada = false;
  while (std::getline(f, linea)) {
    if (!linea.empty() && linea[0] == '[') dentro = linea == "[" + seccion + "]";
    if (!dentro) continue;
    if (!linea.empty() && linea[0] == '#') {
      size_t fin = linea.find(' ');
      entrada = linea.substr(1, fin == std::string::npos ? std::string::npos : fin - 1) == std::to_string(n);
      continue;
    }
    if (entrada && linea.rfind(lengua + " = ", 0) == 0) return linea.substr(lengua.size() + 3);
  }
  return "";
}

// The label of a command's item in the menu bar, without mnemonics.
std::string Etiqueta(wxMenuBar* barra, int comanda) {
  wxMenuItem* it = barra ? barra->FindItem(comanda) : nullptr;
  return it ? it->GetItemLabelText().utf8_string() : "";
}

class VentanaAbrir : public VentanaPrincipal {
 protected:
  EntornoConfig entorno;
  void SetUp() override {
    VentanaPrincipal::SetUp();
    if (IsSkipped()) return;
    Enlaza_Servicios_Archivos_Documento();
    Enlaza_Dialogo_Archivo(Dialogo_Abrir);
    pedido = Pedido();
  }
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    respuestas_Abrir.clear();
    VentanaPrincipal::TearDown();
  }
  // The menu item of the command, as the menu bar has it, clicked.
  void Menu(int comanda) {
    wxMenuBar* barra = marco->GetMenuBar();
    ASSERT_NE(barra, nullptr);
    ASSERT_NE(barra->FindItem(comanda), nullptr) << comanda;
    wxCommandEvent e(wxEVT_MENU, comanda);
    marco->ProcessWindowEvent(e);
    Gira();
  }
  std::string Texto_Menu(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Menu[n].c_str() : ""; }
};

}  // namespace

TEST_F(VentanaAbrir, EachOpenCommandAsksForItsKindWithItsTitleAndPreview) {
  struct Caso {
    int comanda;
    ETipoArchivo tipo;
    int titulo;  // menu text
  };
  const Caso casos[] = {{701, TA_TRACKS, 6}, {301, TA_MAPAS, 3}, {801, TA_RUTAS, 18},
                        {901, TA_PERFILES, 25}, {601, TA_DEMS, 62}};
  for (const Caso& c : casos) {
    const std::string filtro = Filtro_De(c.tipo);
    ASSERT_FALSE(filtro.empty()) << c.comanda;
    pedido = Pedido();
    Menu(c.comanda);
    EXPECT_EQ(pedido.veces, 1) << c.comanda;
    EXPECT_EQ(pedido.filtro, filtro) << c.comanda;
    EXPECT_TRUE(pedido.con_vista_previa) << c.comanda;
    std::string titulo = Texto_Menu(c.titulo);
    for (size_t k; (k = titulo.find('&')) != std::string::npos;) titulo.erase(k, 1);
    EXPECT_EQ(pedido.titulo, titulo) << c.comanda;
  }
  // Cancelled dialogs opened nothing.
  EXPECT_EQ(marco->Datos().vuelos.Numero(), 0);
}

TEST_F(VentanaAbrir, TracksOpenOpensTheChosenGpxAndTheViewShowsAllOfIt) {
  TempDir dir;
  const std::string gpx = dir.file("ruta a pie.gpx");
  WriteFile(gpx,
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<trk><name>A pie</name><trkseg><trkpt lat=\"42.20\" lon=\"3.30\"/><trkpt lat=\"42.23\" lon=\"3.34\"/>"
            "<trkpt lat=\"42.26\" lon=\"3.31\"/></trkseg></trk></gpx>\n");
  respuestas_Abrir = {gpx};
  Menu(Command_Vuelos_Abrir);
  ASSERT_EQ(marco->Datos().vuelos.Numero(), 1);
  TVolGPS& t = marco->Datos().vuelos.vuelos[0];
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 3);
  EXPECT_EQ(marco->Datos().GetElemSelect(), volgps_prueba::Elem(&t));
  // Every point of the track lies inside the map panel.
  IDC_Varnoxis* v = Comun_Visor(&marco->Visor())->vista;
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->Proyeccion(), nullptr);
  v->Calcula_Matrices();
  const TRectIG r = v->GetClientRect();
  for (int i = 0; i < volgps_prueba::NumeroPuntos(t); i++) {
    TPointIG p;
    ASSERT_TRUE(v->cvar(volgps_prueba::Punto(t, i).coord, p)) << i;
    EXPECT_TRUE(p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
        << i << ": " << p.x << "," << p.y << " in " << r.right << "x" << r.bottom;
  }
  // The file heads the recent files.
  EXPECT_EQ(std::string(Config.files.RecentFiles.recent[0].c_str()), gpx);
}

TEST_F(VentanaAbrir, ALanguageChosenInTheOptionsRelabelsTheMenusAtOnce) {
  DString error;
  ASSERT_TRUE(Inicia_Idioma_Varnoxis(error)) << error.c_str();
  marco->Traduce_Todo();
  const std::string ingles = Texto_Fuente("Menu", 6, "en"), espanyol = Texto_Fuente("Menu", 6, "es");
  ASSERT_FALSE(espanyol.empty());
  ASSERT_NE(ingles, espanyol);
  EXPECT_EQ(Etiqueta(marco->GetMenuBar(), Command_Vuelos_Abrir), ingles);
  // The options' language field, as the options window writes it.
  TCampoConfigRaro idioma(31, 0, "Language", 31, Comun_Visor(&marco->Visor()));
  TValCampo v;
  v.numero = 1;
  ASSERT_TRUE(idioma.Modifica_Campo_Global(v));
  Gira();
  EXPECT_EQ(Config.general.num_idioma.Get(), 1);
  EXPECT_EQ(Etiqueta(marco->GetMenuBar(), Command_Vuelos_Abrir), espanyol);
  v.numero = 0;
  ASSERT_TRUE(idioma.Modifica_Campo_Global(v));
  Gira();
  EXPECT_EQ(Etiqueta(marco->GetMenuBar(), Command_Vuelos_Abrir), ingles);
}

namespace {
// The edition of the program for one test, as "--sea" chooses it at start-up.
struct Edicion {
  int anterior = TipoPrograma;
  explicit Edicion(int tipo) {
    Cambia_Modo_Uso(tipo);
    Enlaza_Modos_Uso_Visor();
  }
  ~Edicion() { Cambia_Modo_Uso(anterior); }
};
}  // namespace

TEST(VentanaMar, TheSeaEditionTakesTheSeaMenusAndOffersTheSeaInstrumentsByName) {
  VARNO_REQUIRE_WX();
  const int marinos[] = {2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608, 2609};
  for (int tipo : {1, 4}) {
    EntornoConfig entorno;
    Edicion edicion(tipo);
    TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
    Config.vistas.View_Tree = false;
    MyFrame* marco = new MyFrame();
    marco->Show();
    for (int i = 0; i < 10; i++) wxTheApp->Yield(true);
    // The menu bar's titles are those of the edition's main menu file.
    const std::string fichero = DataDir() + (tipo == 4 ? "/buttons_Sea/mainS_D.cxml" : "/buttons_Land/mainL_D.cxml");
    std::istringstream f(ReadFile(fichero));
    std::vector<std::string> titulos;
    std::string linea;
    int nivel = 0;
    while (std::getline(f, linea)) {
      if (linea.find("<Submenu>") != std::string::npos) nivel++;
      if (linea.find("</Submenu>") != std::string::npos) nivel--;
      const size_t n = linea.find("<Item name=\"");
      if (nivel == 0 && n != std::string::npos) titulos.push_back(linea.substr(n + 12, linea.find('"', n + 12) - n - 12));
    }
    wxMenuBar* barra = marco->GetMenuBar();
    ASSERT_NE(barra, nullptr);
    ASSERT_EQ(barra->GetMenuCount(), titulos.size()) << tipo;
    for (size_t i = 0; i < titulos.size(); i++) EXPECT_EQ(barra->GetMenuLabelText(i).utf8_string(), titulos[i]) << tipo;
    // The dashboard's built-in advanced fields (no list of the user's) hold the sea
    // instruments only at sea.
    Config.campos.Fields_List_Adv2 = "";
    TCampos campos;
    campos.Set_Campos_Disponibles_MovingMap(2);
    Config.campos.Fields_List_Adv2.ResetValor();
    for (int c : marinos) EXPECT_EQ(campos.Busca(c) >= 0, tipo == 4) << tipo << " " << c;
    EXPECT_EQ(Modo_Uso_Mar(), tipo == 4);
    marco->Destroy();
    for (int i = 0; i < 3; i++) wxTheApp->Yield(true);
    Config.vistas.View_Tree.ResetValor();
  }
  // The names the sea instruments are shown by.
  DString nombre;
  Nombre_Campo(2601, nombre, 0);
  EXPECT_STREQ(nombre.c_str(), "velocidad_corredera");
  Nombre_Campo(2603, nombre, 0);
  EXPECT_STREQ(nombre.c_str(), "depth");
}
