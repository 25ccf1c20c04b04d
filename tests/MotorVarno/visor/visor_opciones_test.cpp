// File, options and configuration commands: the reset to defaults with its Yes and No, the
// options tree's reading errors in the log, the settings a script or page may change, and the
// small commands (open by name, favourites, 3D shadow, settings by name, the dialogs' hooks).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

// The document answers its message boxes as the test says and keeps what it was asked.
struct DatosRespuesta : TDatos_Varnoxis {
  using TDatos_Varnoxis::TDatos_Varnoxis;
  int respuesta = 2;
  struct Pregunta {
    std::string texto, titulo;
    int flags;
  };
  std::vector<Pregunta> preguntas;
  int MessageBoxGPS(const char* texto, const char* titulo, int flags, int, TCallbackVarno*) override {
    preguntas.push_back({texto ? texto : "", titulo ? titulo : "", flags});
    return respuesta;
  }
};

// The viewer, keeping every command that reaches its entry.
struct VisorRegistra : TVisor_Varnoxis {
  using TVisor_Varnoxis::TVisor_Varnoxis;
  std::vector<int> comandas;
  bool Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) override {
    comandas.push_back(c);
    return TVisor_Varnoxis::Ejecuta_Comanda(c, forzar, param, valor);
  }
};

struct Visor_Opciones {
  vista_prueba::Vista vista;
  VisorRegistra visor{vista};
  DatosRespuesta datos{&visor};
  int botones = 0, favoritos = 0;
  Visor_Opciones() {
    vista.clientWidth = 800;
    vista.clientHeight = 600;
    visor.SetDatos(&datos);
    visor.ctx_GUI = this;
    visor.fn_Actu_Botones_Configurables = [](void* c) { static_cast<Visor_Opciones*>(c)->botones++; };
    visor.fn_Actu_Favoritos = [](void* c, bool) { static_cast<Visor_Opciones*>(c)->favoritos++; };
  }
  ~Visor_Opciones() { visor.SetDatos(nullptr); }
};

// The desktop vectors the reset brings back, with the files they are read from in the mode
// folder of a temporary program folder; their names, folders and items come back afterwards.
struct VectoresEnCarpeta {
  struct Guardado {
    TVectorComandas* v;
    TStringNomFitx nombre;
    TVectorComandas items;
  };
  std::vector<std::unique_ptr<Guardado>> guardados;
  std::string carpeta;

  explicit VectoresEnCarpeta(const EntornoConfig& env) {
    carpeta = env.Prog(TipoPrograma == 0 ? "buttons_Air" : TipoPrograma == 4 ? "buttons_Sea" : "buttons_Land");
    ::mkdir(carpeta.c_str(), 0700);
    for (TVectorComandas* v : Vectores()) {
      guardados.push_back(std::unique_ptr<Guardado>(new Guardado{v, v->NomFitx, {}}));
      guardados.back()->items.Anyade_Vector_Copia(*v);
      v->NomFitx = v->NomFitx.nom_fitx_ext();
      v->Vacia();
    }
  }
  ~VectoresEnCarpeta() {
    for (auto& g : guardados) {
      g->v->NomFitx = g->nombre;
      g->v->Vacia();
      g->v->Anyade_Vector_Copia(g->items);
    }
  }
  static std::vector<TVectorComandas*> Vectores() {
    return {&CjtoComandas_Botones, &CjtoComandas_Botones2D, &CjtoComandas_Botones3D, &CjtoComandas_Teclas,
            &CjtoComandas_MovingMap, &CjtoComandas_MenuPpal, &CjtoComandas_PanelIzq, &CjtoComandas_EditPolilineas};
  }
  // The file of a vector in the mode folder, with "_D" for its default.
  std::string Fichero(TVectorComandas* v, bool defecto) const {
    std::string n = v->NomFitx.nom_fitx_ext().c_str();
    if (defecto) n = n.substr(0, n.size() - 5) + "_D.cxml";
    return carpeta + "/" + n;
  }
  static std::string Menu(std::initializer_list<int> comandas, int version) {
    std::string t = "<?xml version=\"1.0\"?>\n<Menu version=\"" + std::to_string(version) + "\">\n";
    for (int c : comandas) t += "<Item command=\"" + std::to_string(c) + "\"/>\n";
    return t + "</Menu>\n";
  }
  void Escribe() {
    for (TVectorComandas* v : Vectores()) {
      WriteFile(Fichero(v, false), Menu({101, 102}, Version_Programa_100()));
      WriteFile(Fichero(v, true), Menu({103}, Version_Programa_100()));
    }
  }
};

std::string Valor(const char* s, const char* k) {
  DString t;
  Config.GetValorStr(s, k, t);
  return t.c_str();
}

// Every setting of a store by section and key (duplicated keys: the first).
std::map<std::string, std::string> Valores(TConfiguracion& c) {
  std::map<std::string, std::string> m;
  for (int i = 0; i < c.Numero_Ajustes(); i++) {
    TvarConfig* a = c.Ajuste(i);
    if (!a) continue;
    DString t;
    a->GetValorStr(t);
    m.emplace(std::string(a->Seccion()) + "/" + a->Clave(), t.c_str());
  }
  return m;
}

}  // namespace

TEST(VisorOpciones, ResetAnsweredYesBringsBackEveryDefaultAndTheDefaultCommandFiles) {
  EntornoConfig env;
  VectoresEnCarpeta vectores(env);
  vectores.Escribe();
  WriteFile(env.App("gps.ini"), "[Vistas]\r\nVolumen=5\r\n");
  Visor_Opciones v;
  // Settings of several kinds away from their defaults.
  Config.vistas.Volumen = 5;
  Config.vistas.View_Scrolls = false;
  Config.vista3d.Z_Proportion = 3.5f;
  Config.colores.Color_Fondo_Mapa = TColorIG(0x00123456u);
  Config.campos.BarraStatus = "6,";
  Config.files.Favorites_Files.Nuevo_Archivo("/tmp/fav.gpx");

  v.datos.respuesta = 6;
  EXPECT_TRUE(v.visor.Ejecuta_Comanda(Command_Archivo_ResetDefault_Config, false, nullptr, -1));
  ASSERT_EQ(v.datos.preguntas.size(), 1u);
  EXPECT_EQ(v.datos.preguntas[0].flags, 4);
  EXPECT_EQ(v.datos.preguntas[0].texto, Texto_Idioma("DirizAVE", 243, "Every setting will return to its default. Continue?").c_str());
  EXPECT_EQ(v.datos.preguntas[0].titulo, Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str());
  EXPECT_EQ(v.botones, 1);

  // Every declared setting reads what a store never written reads (the default folders made
  // again as a reset makes them).
  TConfig fresco;
  fresco.Crea_Carpetas();
  const auto esperados = Valores(fresco);
  const auto leidos = Valores(Config);
  // (Other tests of the run may have declared settings of their own in the program's store.)
  ASSERT_GE(leidos.size(), esperados.size());
  ASSERT_GT(esperados.size(), 600u);
  int distintos = 0;
  for (const auto& [clave, valor] : esperados) {
    auto it = leidos.find(clave);
    ASSERT_NE(it, leidos.end()) << clave;
    if (it->second != valor) {
      distintos++;
      ADD_FAILURE() << clave << ": " << it->second << " != " << valor;
    }
  }
  EXPECT_EQ(distintos, 0);
  EXPECT_EQ(Config.vistas.Volumen.Get(), Config.vistas.Volumen.Default());

  // Each user file was set aside whole; the next reading of the files finds the default.
  for (TVectorComandas* vec : VectoresEnCarpeta::Vectores()) {
    const std::string usuario = vectores.Fichero(vec, false);
    EXPECT_FALSE(EntornoConfig::Existe(usuario)) << usuario;
    EXPECT_EQ(ReadFile(usuario + ".bak"), VectoresEnCarpeta::Menu({101, 102}, Version_Programa_100())) << usuario;
    TVectorComandas otra(vec->NomFitx.nom_fitx_ext().c_str(), vec->objetivo);
    otra.NomFitx = vec->NomFitx.nom_fitx_ext();
    DString error;
    ASSERT_TRUE(otra.Lee(error)) << error.c_str();
    ASSERT_EQ(otra.Numero(), 1) << usuario;
    EXPECT_EQ(otra[0].comanda, 103);
  }
}

TEST(VisorOpciones, ResetAnsweredNoLeavesEveryFileAndSettingAsItWas) {
  EntornoConfig env;
  VectoresEnCarpeta vectores(env);
  vectores.Escribe();
  const std::string ini = "[Vistas]\r\nVolumen=5\r\n";
  WriteFile(env.App("gps.ini"), ini);
  Visor_Opciones v;
  const int volumen = Config.vistas.Volumen.Get();
  Config.vistas.Volumen = volumen == 33 ? 34 : 33;
  const auto antes = Valores(Config);
  for (int respuesta : {7, 2}) {
    v.datos.respuesta = respuesta;
    v.visor.Ejecuta_Comanda(Command_Archivo_ResetDefault_Config, false, nullptr, -1);
    EXPECT_EQ(ReadFile(env.App("gps.ini")), ini);
    for (TVectorComandas* vec : VectoresEnCarpeta::Vectores()) {
      EXPECT_EQ(ReadFile(vectores.Fichero(vec, false)), VectoresEnCarpeta::Menu({101, 102}, Version_Programa_100()));
      EXPECT_EQ(ReadFile(vectores.Fichero(vec, true)), VectoresEnCarpeta::Menu({103}, Version_Programa_100()));
      EXPECT_FALSE(EntornoConfig::Existe(vectores.Fichero(vec, false) + ".bak"));
    }
    EXPECT_EQ(Valores(Config), antes);
  }
  EXPECT_EQ(v.botones, 0);
  Config.vistas.Volumen = volumen;
}

TEST(VisorOpciones, ErrorsReadingTheOptionsTreeAreLogged) {
  Enlaza_Opciones_Visor();
  struct Caso {
    const char* contenido;  // null: no file
    const char* en_log;
  } const casos[] = {
      {"<TConfigManager><Page", "options.cxml: "},
      {"<?xml version=\"1.0\"?>\n<Other/>\n", "no TConfigManager element"},
      {nullptr, "options.cxml: "},
  };
  for (const Caso& k : casos) {
    EntornoConfig env;
    if (k.contenido) WriteFile(env.Prog("options.cxml"), k.contenido);
    visor_prueba::LogCapturado log(env.App("log.txt"));
    TVisor_Varnoxis visor;
    // The tree is there all the same, as far as it was read.
    EXPECT_NE(visor.GetConfigManagerMain(true), nullptr);
    EXPECT_EQ(log.Lineas_Con(k.en_log), 1) << (k.contenido ? k.contenido : "(none)");
  }
  // A good file logs nothing.
  EntornoConfig env;
  WriteFile(env.Prog("options.cxml"), "<?xml version=\"1.0\"?>\n<TConfigManager id=\"root\"/>\n");
  visor_prueba::LogCapturado log(env.App("log.txt"));
  TVisor_Varnoxis visor;
  EXPECT_NE(visor.GetConfigManagerMain(true), nullptr);
  EXPECT_EQ(log.Lineas_Con("options.cxml"), 0);
}

TEST(VisorOpciones, ScriptsChangeOnlyViewAndDisplaySettings) {
  EntornoConfig env;
  Visor_Opciones v;
  struct Caso {
    const char *seccion, *clave, *valor;
    bool permitido;
  } const casos[] = {
      {"Vistas", "View_Scrolls", "0", true},
      {"Vistas", "Centrar_Mapas", "0", true},
      {"Colores", "Color_Fondo_Mapa", "0x00112233", true},
      {"3D", "Z_Proportion", "2.5", true},
      {"Campos", "BarraStatus", "0,1,2,", true},
      {"Mapa", "Pinta_Rejilla_UTM", "1", true},
      {"Colores", "Hypsometric_Colors", "otra.hipcolrs", true},
      // folders, addresses, proxy, passwords, files and anything undeclared
      {"Directorios", "Mapas", "/tmp/elsewhere", false},
      {"Directorios", "Temporal", "/tmp", false},
      {"Internet", "Web_Server", "http://127.0.0.1:1/", false},
      {"Internet", "Proxy_Name", "127.0.0.1", false},
      {"Internet", "Proxy_Password", "secret", false},
      {"GPRS", "GPRS_User_Password", "secret", false},
      {"3D", "Dibujo_Fondo_3D", "/etc/passwd", false},
      {"Colores", "Hypsometric_Colors", "../../etc/passwd", false},
      {"Colores", "Hypsometric_Colors", "/tmp/x.hipcolrs", false},
      {"Campos", "BarraStatus", "1;rm", false},
      {"Mapa", "Maximum_MegaRAM_for_Maps", "100000", false},
      {"Vistas", "No_Such_Key", "1", false},
      {"General", "UseProfiles", "0", false},
  };
  for (const Caso& k : casos) {
    const std::string antes = Valor(k.seccion, k.clave);
    DString error;
    const bool r = v.visor.Config_SetValorStr_Guion(k.seccion, k.clave, k.valor, error);
    const std::string id = std::string(k.seccion) + "/" + k.clave + "=" + k.valor;
    EXPECT_EQ(r, k.permitido) << id;
    if (k.permitido) {
      EXPECT_EQ(error.strlen(), 0) << id;
      EXPECT_NE(Valor(k.seccion, k.clave), antes) << id;
      // The program's own write puts it back.
      EXPECT_TRUE(v.visor.Config_SetValorStr(k.seccion, k.clave, antes.c_str())) << id;
    } else {
      EXPECT_EQ(Valor(k.seccion, k.clave), antes) << id;
      const std::string e = error.c_str();
      EXPECT_NE(e.find(std::string(k.seccion) + "/" + k.clave), std::string::npos) << e;
      EXPECT_NE(e.find("cannot be changed"), std::string::npos) << e;
    }
  }
  // The options window's own writes are not held to the list.
  const std::string temporal = Valor("Directorios", "Temporal");
  EXPECT_TRUE(v.visor.Config_SetValorStr("Directorios", "Temporal", env.App("tmp").c_str()));
  EXPECT_EQ(Valor("Directorios", "Temporal"), env.App("tmp"));
  Config.directorios.Temporal = temporal.c_str();
}

TEST(VisorOpciones, SettingsByNameRepaintWhatTheyChange) {
  EntornoConfig env;
  Visor_Opciones v;
  struct Caso {
    const char *seccion, *clave, *valor;
    int repintados;
  } const casos[] = {
      {"Vistas", "View_Scrolls", "0", 0},
      {"DEM", "Sombreado_Todo_DEM", "2", 1},
      {"DEM", "Pintar_Curvas_Nivel_DEM", "1", 1},
      {"Colores", "Hypsometric_Colors", "none.hipcolrs", 1},
      {"Vistas", "Centrar_Mapas", "0", 0},
  };
  for (const Caso& k : casos) {
    const std::string antes = Valor(k.seccion, k.clave);
    const int n = v.visor.repintados;
    EXPECT_TRUE(v.visor.Config_SetValorStr(k.seccion, k.clave, k.valor)) << k.clave;
    EXPECT_EQ(v.visor.repintados - n, k.repintados) << k.clave;
    v.visor.Config_SetValorStr(k.seccion, k.clave, antes.c_str());
  }
  // An undeclared key is not taken, and nothing repaints.
  const int n = v.visor.repintados;
  EXPECT_FALSE(v.visor.Config_SetValorStr("Nowhere", "Sombreado_Todo_DEM", "3"));
  EXPECT_EQ(v.visor.repintados, n);
}

TEST(VisorOpciones, GroundShadowTogglesOnlyBetweenOffAndOn) {
  Visor_Opciones v;
  const int antes = Config.vista3d.Modo_Pintar_Track_Suelo_3D.Get();
  const int casos[][2] = {{0, 1}, {1, 0}, {2, 2}};
  for (const auto& k : casos) {
    Config.vista3d.Modo_Pintar_Track_Suelo_3D = k[0];
    const int n = v.visor.repintados;
    EXPECT_TRUE(v.visor.Ejecuta_Comanda(Command_Vistas3D_VerSombras_Vuelo, false, nullptr, -1));
    EXPECT_EQ(Config.vista3d.Modo_Pintar_Track_Suelo_3D.Get(), k[1]);
    EXPECT_EQ(v.visor.repintados, n + 1);
  }
  Config.vista3d.Modo_Pintar_Track_Suelo_3D = antes;
}

TEST(VisorOpciones, OpenByNameFavouritesAndTheDialogsTheCommandsReach) {
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  varno_test::TempDir dir;
  Visor_Opciones v;
  // 554 with a name opens it without a dialog.
  const std::string wpt = dir.file("uno.wpt");
  WriteFile(wpt, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\n");
  TElementoGPS* e = v.visor.Click_Command_Archivo_Abrir(wpt.c_str(), nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Tipo(), TIPO_OBJ_BALIZAS);
  EXPECT_TRUE(v.visor.Ejecuta_Comanda(Command_Archivo_Abrir, false, wpt.c_str(), -1));

  // 2620 takes the favourite out and rebuilds the bar; without a name nothing happens.
  Config.files.Favorites_Files.Nuevo_Archivo(wpt.c_str());
  EXPECT_TRUE(v.visor.Ejecuta_Comanda(Command_Popup_Archivo_QuitarFavorito, false, nullptr, -1));
  EXPECT_EQ(v.favoritos, 0);
  EXPECT_TRUE(v.visor.Ejecuta_Comanda(Command_Popup_Archivo_QuitarFavorito, false, wpt.c_str(), -1));
  EXPECT_EQ(v.favoritos, 1);
  EXPECT_EQ(std::string(Config.files.Favorites_Files.Texto().c_str()).find(wpt), std::string::npos);

  // The dialogs' hooks: the page each command names, the vector kind, the field list.
  static std::vector<std::string> llamadas;
  llamadas.clear();
  TVisor_Varnoxis::TDialogosOpciones d{};
  d.opciones = [](TVisor_Varnoxis&, const char* p) { llamadas.push_back(std::string("opciones:") + p); };
  d.editor_comandas = [](TVisor_Varnoxis&, int t) {
    llamadas.push_back("editor:" + std::to_string(t));
    return t == 0;
  };
  d.campos = [](TVisor_Varnoxis&, const char* c) {
    llamadas.push_back(std::string("campos:") + c);
    return true;
  };
  d.datums = [](TVisor_Varnoxis&) { llamadas.push_back("datums"); };
  d.about = [](TVisor_Varnoxis&) { llamadas.push_back("about"); };
  TVisor_Varnoxis::Enlaza_Dialogos_Opciones(d);
  struct Caso {
    int comanda;
    const char* param;
  } const casos[] = {{501, nullptr}, {501, "maps"}, {655, nullptr}, {1013, "x"}, {3020, "0"}, {3020, "5"},
                     {3020, "21"}, {3021, "BarraStatus"}, {3021, "Other"}, {3022, nullptr}, {1504, nullptr}};
  for (const Caso& k : casos) EXPECT_TRUE(v.visor.Ejecuta_Comanda(k.comanda, false, k.param, -1)) << k.comanda;
  EXPECT_EQ(llamadas, (std::vector<std::string>{"opciones:", "opciones:maps", "opciones:3dlandscapes", "opciones:GPS",
                                                "editor:0", "editor:5", "campos:BarraStatus", "datums", "about"}));
  // Only a changed vector rebuilds the configurable buttons.
  EXPECT_EQ(v.botones, 1);
  // The element entry takes them too.
  llamadas.clear();
  EXPECT_TRUE(v.visor.Ejecuta_Comanda_Obj(Command_Ayuda_About, e, false, nullptr, -1));
  EXPECT_EQ(llamadas, std::vector<std::string>{"about"});
  TVisor_Varnoxis::Enlaza_Dialogos_Opciones(TVisor_Varnoxis::TDialogosOpciones{});
}

TEST(VisorOpciones, NearbySearchOpensWhatTheDialogGivesOrRunsTheDownload) {
  Visor_Opciones v;
  static int llamadas = 0;
  static float radio = 0;
  static bool descargar = false;
  llamadas = 0;
  TVisor_Varnoxis::Enlaza_Buscar_Proximidad([](TVisor_Varnoxis&, const TPuntoCoord&, Vector<TStringNomFitx>&, bool& d,
                                               float r, const char*, TRectCoord&) {
    llamadas++;
    radio = r;
    d = descargar;
    return false;
  });
  // No coordinate at the click and no parameter: nothing.
  v.visor.punto_click = TPointIG(-100, -100);
  v.visor.Ejecuta_Comanda(Command_Vistas_Click_Comand_Popup_Vistas_Buscar, false, nullptr, -1);
  EXPECT_EQ(llamadas, 0);
  // With a parameter the dialog is asked; half the view's width in metres is the radius.
  v.vista.escala = 0.5f;
  v.visor.Ejecuta_Comanda(Command_Vistas_Click_Comand_Popup_Vistas_Buscar, false, "maps", -1);
  EXPECT_EQ(llamadas, 1);
  EXPECT_FLOAT_EQ(radio, 800 * 0.5f / 0.5f);
  // Cancel with the wish to download: command 341 runs through the dispatch.
  descargar = true;
  v.visor.comandas.clear();
  v.visor.Ejecuta_Comanda(Command_Vistas_Click_Comand_Popup_Vistas_Buscar, false, "maps", -1);
  EXPECT_EQ(v.visor.comandas, (std::vector<int>{152, 341}));
  TVisor_Varnoxis::Enlaza_Buscar_Proximidad(nullptr);
}

TEST(VisorOpciones, CommandsThatNeedDataSayWhenNothingIsLoaded) {
  Visor_Opciones v;
  EXPECT_FALSE(v.visor.Obliga_Tener_Objeto_Cargado());
  ASSERT_EQ(v.datos.preguntas.size(), 1u);
  EXPECT_EQ(v.datos.preguntas[0].flags, 0);
  EXPECT_EQ(v.datos.preguntas[0].texto, Texto_Idioma("DirizAVE", 68, "Nothing is loaded yet.").c_str());
  // A map under the view (the blank one the viewer makes) gives the screen its ground.
  TProyeccion utm = vista_prueba::Utm31();
  TRectCoord r;
  r.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
  r.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
  v.visor.Recarga_Chart_Vacia(r, &utm);
  v.vista.SetCenterPixel(TPointIG(400, 300));
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
  v.vista.Calcula_Matrices();
  EXPECT_TRUE(v.visor.Obliga_Tener_Objeto_Cargado());
  EXPECT_EQ(v.datos.preguntas.size(), 1u);
}
