// The main window in-process under xvfb-run: built from the shipped command files, with its
// status bar, window rectangle, menu labels and the start-up files opened once the loop runs;
// commands through the panels, the window and the viewer; closing while a slow process runs;
// warnings from a worker thread.
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/wx/wx_main_frame.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/thread_tiempo_real_flota.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "forms/wx/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Warnings.h"
#include "forms/wx/Unit_Frame_Warnings.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_vcl_Form.h"
#include "forms/wx/Unit_Form_Seleccionar_Tecla.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using namespace varno_test;

namespace {

// Records what reaches the viewer; its command result is chosen by the test.
struct VisorVentana : TVisor_Varnoxiswx {
  std::vector<int> ejecutadas;
  std::vector<std::string> parametros;
  int resultado = 0;
  int estados = 0;
  int limpiezas = 0;
  bool Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS*, bool, const char* parametro, int) override {
    ejecutadas.push_back(c);
    parametros.push_back(parametro ? parametro : "");
    return resultado != 0;
  }
  bool Obten_Estado_Boton_2(TComandasVarnoxis, int&, int&, bool&, bool&, const char*) override {
    estados++;
    return true;
  }
  bool Clear_All_b(bool saliendo) override {
    limpiezas++;
    return TVisor_Varnoxiswx::Clear_All_b(saliendo);
  }
};

void Gira_Frame(int n = 20) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

int Responde_Si_Frame(void*, const char*, const char*, int) { return 6; }

// A window over a fresh settings folder; boxes are answered Yes, none is shown.
struct Ventana_Frame {
  EntornoConfig entorno;
  VisorVentana* visor = new VisorVentana;
  MyFrame* marco = nullptr;
  // programa: the window as the program makes it, its start-up work on the loop's first turn.
  explicit Ventana_Frame(int modo = 0, bool programa = false) {
    // The shipped command files are read from the program's data folder.
    TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
    Application_MessageBox_Guion(Responde_Si_Frame, nullptr);
    Config.windows.WindowsMaximizeMode = modo;
    Config.vistas.View_Tree = false;
    visor->plugins_tras_ventana = programa;
    marco = new MyFrame(visor);
    marco->Show();
  }
  ~Ventana_Frame() {
    if (marco && !wxTheApp->IsScheduledForDestruction(marco)) marco->Destroy();
    Gira_Frame();
    Application_MessageBox_Guion(nullptr, nullptr);
    Config.windows.WindowsMaximizeMode.ResetValor();
    Config.vistas.View_Tree.ResetValor();
    for (TintConfig* c : {&Config.windows.WindowsForcedWidth, &Config.windows.WindowsForcedHeight, &Config.windows.WindowsForcedPosX,
                          &Config.windows.WindowsForcedPosY})
      c->ResetValor();
  }
};

// The top level of the shipped main menu as its file has it: each titled item with the names
// (or, unnamed, the command numbers) of its submenu's items, developer items left out.
struct MenuFichero {
  std::vector<std::string> titulos;
  std::vector<std::vector<std::pair<int, std::string>>> items;
};

MenuFichero Lee_Menu(const std::string& fichero) {
  MenuFichero m;
  std::istringstream s(ReadFile(fichero));
  std::string linea;
  const std::regex item(R"re(<Item(?: name="([^"]*)")? command="(-?\d+)"( proto="1")?)re");
  int nivel = 0;
  while (std::getline(s, linea)) {
    std::smatch r;
    if (linea.find("<Submenu>") != std::string::npos) nivel++;
    if (linea.find("</Submenu>") != std::string::npos) nivel--;
    if (!std::regex_search(linea, r, item)) continue;
    if (nivel == 0) {
      m.titulos.push_back(r[1]);
      m.items.emplace_back();
    } else if (nivel == 1 && !r[3].matched && std::stoi(r[2]) != 10) {
      m.items.back().push_back({std::stoi(r[2]), r[1]});
    }
  }
  return m;
}

}  // namespace

TEST(MyFrame, UI_BuildsItsBarsAndMenusAndOpensTheStartupFilesFromTheLoop) {
  VARNO_REQUIRE_WX();
  TempDir d;
  const std::string gpx = d.file("t.gpx");
  WriteFile(gpx,
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<trk><name>T</name><trkseg><trkpt lat=\"41\" lon=\"2\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
            "</gpx>\n");
  char prog[] = "varnoxis";
  std::vector<char> nombre(gpx.begin(), gpx.end());
  nombre.push_back('\0');
  char* argv[] = {prog, nombre.data(), nullptr};
  Ejecuta_CmdLineP(2, argv);
  Ventana_Frame v;
  // The file waits for the first turn of the loop.
  EXPECT_EQ(v.marco->Datos().vuelos.Numero(), 0);

  wxStatusBar* sb = v.marco->GetStatusBar();
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->GetName(), "status_line");
  ASSERT_EQ(sb->GetFieldsCount(), 3);
  EXPECT_EQ(sb->GetStatusWidth(0), -1);
  EXPECT_EQ(sb->GetStatusWidth(1), 100);
  EXPECT_EQ(sb->GetStatusWidth(2), 200);
  // The first window says how to begin.
  EXPECT_NE(sb->GetStatusText(0).Find("File > Open"), wxNOT_FOUND) << sb->GetStatusText(0).utf8_string();

  // The menu bar is the shipped main menu, item for item.
  const MenuFichero esperado = Lee_Menu(DataDir() + "/buttons_Land/mainL_D.cxml");
  wxMenuBar* barra = v.marco->GetMenuBar();
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->GetMenuCount(), esperado.titulos.size());
  for (size_t i = 0; i < esperado.titulos.size(); i++) {
    EXPECT_EQ(barra->GetMenuLabelText(i).utf8_string(), esperado.titulos[i]);
    std::vector<std::string> etiquetas;
    for (wxMenuItem* it : barra->GetMenu(i)->GetMenuItems())
      if (!it->IsSeparator()) etiquetas.push_back(it->GetItemLabelText().utf8_string());
    // The list of all recent files writes only its names (none in a fresh folder), the lists
    // by kind beside it are submenus, and entries the viewer answers hidden are left out.
    std::vector<std::pair<int, std::string>> items;
    for (const auto& it : esperado.items[i]) {
      const int c = it.first;
      if (c == 509) continue;
      int tipo = 0, valor = 0;
      bool visible = true, enabled = true;
      v.marco->Visor().Obten_Estado_Boton_2(c, tipo, valor, visible, enabled, "");
      if (visible || c == 711 || c == 2610) items.push_back(it);
    }
    ASSERT_EQ(etiquetas.size(), items.size()) << esperado.titulos[i];
    for (size_t k = 0; k < etiquetas.size(); k++) {
      std::string texto = items[k].second;
      if (texto.empty()) {
        DString t;
        NomComanda(items[k].first, t, nullptr);
        texto = t.c_str();
      }
      EXPECT_EQ(etiquetas[k], texto) << esperado.titulos[i] << " item " << k;
    }
  }

  Gira_Frame();
  EXPECT_EQ(v.marco->Datos().vuelos.Numero(), 1);
  // With a document open the hint has gone.
  EXPECT_EQ(sb->GetStatusText(0).Find("File > Open"), wxNOT_FOUND) << sb->GetStatusText(0).utf8_string();

  // The map has the keys from the start: once the window has the focus (a server without a
  // window manager gives it to the window under the pointer), Page Up zooms in and an arrow
  // pans, with no click on the map first.
  wxWindow* caja = v.marco->Panel()->Caja();
  wxUIActionSimulator sim;
  sim.MouseMove(caja->GetScreenRect().GetPosition() + wxPoint(40, 40));
  // The server hands the focus over when it has moved the pointer: waited for, on a loaded
  // machine.
  auto espera = [](auto hecho, int segundos) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (!hecho() && std::chrono::steady_clock::now() < fin) {
      Gira_Frame(1);
      wxMilliSleep(5);
    }
  };
  const wxPoint dentro = caja->GetScreenRect().GetPosition() + wxPoint(40, 40);
  espera([caja] { return wxWindow::FindFocus() == caja; }, 20);
  EXPECT_EQ(wxWindow::FindFocus(), caja);
  // Other test programs share the display and may take the pointer's window between two
  // events: a key that found another window is pressed again once the pointer is back.
  auto pulsa = [&](int tecla, auto hecho) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!hecho() && std::chrono::steady_clock::now() < fin) {
      sim.MouseMove(dentro);
      espera([caja] { return wxWindow::FindFocus() == caja; }, 5);
      sim.Char(tecla);
      espera(hecho, 3);
    }
  };
  IDC_Varnoxis& vista = *v.marco->Visor().vista;
  const float escala = vista.escala;
  pulsa(WXK_PAGEUP, [&] { return vista.escala != escala; });
  EXPECT_GT(vista.escala, escala);
  const vector3D centro = vista.centroVista;
  pulsa(WXK_RIGHT, [&] { return vista.centroVista.x != centro.x; });
  EXPECT_NE(vista.centroVista.x, centro.x);
  char* solo[] = {prog, nullptr};
  Ejecuta_CmdLineP(1, solo);
}

// Every item of the bar's menus, submenus within, by label and state.
static std::vector<std::string> Items_Barra(wxMenuBar* barra) {
  std::vector<std::string> r;
  std::function<void(wxMenu*, const std::string&)> recorre = [&](wxMenu* m, const std::string& camino) {
    for (wxMenuItem* it : m->GetMenuItems()) {
      if (it->IsSeparator()) {
        r.push_back(camino + "|-");
        continue;
      }
      const std::string t = camino + "|" + it->GetItemLabelText().utf8_string();
      r.push_back(t + (it->IsEnabled() ? "" : " (off)") + (it->IsCheckable() ? " [c]" : ""));
      if (it->GetSubMenu()) recorre(it->GetSubMenu(), t);
    }
  };
  for (size_t i = 0; i < barra->GetMenuCount(); i++) recorre(barra->GetMenu(i), barra->GetMenuLabelText(i).utf8_string());
  return r;
}

TEST(MyFrame, TheProgramsMenusFilledAfterTheFirstDrawingHoldWhatMenusMadeAtOnceHold) {
  VARNO_REQUIRE_WX();
  std::vector<std::string> de_una, titulos;
  {
    Ventana_Frame v;
    Gira_Frame();
    wxMenuBar* barra = v.marco->GetMenuBar();
    ASSERT_NE(barra, nullptr);
    de_una = Items_Barra(barra);
    for (size_t i = 0; i < barra->GetMenuCount(); i++) titulos.push_back(barra->GetMenuLabelText(i).utf8_string());
  }
  ASSERT_GT(de_una.size(), 100u);
  Ventana_Frame v(0, true);
  wxMenuBar* barra = v.marco->GetMenuBar();
  ASSERT_NE(barra, nullptr);
  // The window comes up with every title on its bar; the items wait for its first drawing.
  ASSERT_EQ(barra->GetMenuCount(), titulos.size());
  for (size_t i = 0; i < titulos.size(); i++) {
    EXPECT_EQ(barra->GetMenuLabelText(i).utf8_string(), titulos[i]);
    EXPECT_EQ(barra->GetMenu(i)->GetMenuItemCount(), 0u) << titulos[i];
  }
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (barra->GetMenu(0)->GetMenuItemCount() == 0 && std::chrono::steady_clock::now() < fin) {
    Gira_Frame(1);
    wxMilliSleep(5);
  }
  Gira_Frame();
  EXPECT_EQ(Items_Barra(barra), de_una);
}

TEST(MyFrame, TakesTheStoredRectangleOnlyInModeOne) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int modo, ancho;
    bool guardado;
  };
  // Wider than the menu bar, which the toolkit never lets the window undercut.
  const Caso casos[] = {{1, 1000, true}, {1, 0, false}, {0, 1000, false}};
  for (const Caso& c : casos) {
    EntornoConfig e;
    Config.windows.WindowsForcedWidth = c.ancho;
    Config.windows.WindowsForcedHeight = 600;
    Config.windows.WindowsForcedPosX = 30;
    Config.windows.WindowsForcedPosY = 40;
    Ventana_Frame v(c.modo);
    const wxRect r = v.marco->GetRect();
    EXPECT_EQ(r.width == 1000 && r.height == 600, c.guardado) << c.modo << " " << c.ancho << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    // Without one it fills the screen's work area.
    if (!c.guardado) {
      EXPECT_EQ(r, wxDisplay(0u).GetClientArea()) << c.modo << " " << c.ancho;
    }
  }
}

TEST(MyFrame, CommandsGoToTheViewerAndAResultOfOneComesBackZeroAfterTheRefresh) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  VisorVentana& visor = *v.visor;
  visor.resultado = 0;
  visor.estados = 0;
  EXPECT_EQ(v.marco->Ejecuta_Comanda(Command_Popup_Vistas_Ver_Propiedades, "", false, nullptr, nullptr), 0);
  EXPECT_EQ(visor.ejecutadas, std::vector<int>{151});
  EXPECT_EQ(visor.estados, 0);  // nothing happened: no refresh
  visor.resultado = 1;
  EXPECT_EQ(v.marco->Ejecuta_Comanda(Command_Vistas_Click_Comand_Popup_Vistas_Buscar, "", false, nullptr, nullptr), 0);
  EXPECT_GT(visor.estados, 0);
  // The window's own commands never reach the viewer.
  visor.ejecutadas.clear();
  for (int c : {Command_Vistas_Abrir_Segunda_Vista, Command_EditPol_Buscar_DBF}) EXPECT_EQ(v.marco->Ejecuta_Comanda(c,
                "", false, nullptr, nullptr), 0);
  EXPECT_TRUE(visor.ejecutadas.empty());
  // A menu item with a parameter comes back as its command and parameter.
  const int id = MenuVarnoM.SaveCommandString(Command_Options_Edit_Commands, "5");
  EXPECT_GE(id, 4000);
  EXPECT_EQ(MenuVarnoM.SaveCommandString(Command_Options_Edit_Commands, "5"), id);
  wxCommandEvent menu(wxEVT_MENU, id);
  v.marco->ProcessWindowEvent(menu);
  EXPECT_EQ(visor.ejecutadas, std::vector<int>{3020});
}

// The user's key map runs in the window: a real key press gives the entry's command with its
// parameter (a plain letter from the map, which has the focus); a key given twice keeps its
// first command.
TEST(MyFrame, UI_TheUsersKeyMapRunsItsCommandsFromRealKeys) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  VisorVentana& visor = *v.visor;
  TVectorComandas antes;
  antes.Anyade_Vector_Copia(CjtoComandas_Teclas);
  struct Entrada {
    int comanda, tecla_wx, mods;
    const char* parametro;
  } entradas[] = {{106, 'K', wxMOD_CONTROL, "1"}, {224, WXK_F5, wxMOD_SHIFT, ""}, {225, 'K', wxMOD_CONTROL, ""},
                  {2481, 'Q', wxMOD_NONE, "q"}};
  CjtoComandas_Teclas.Vacia(true);
  for (const Entrada& e : entradas) {
    TItemComanda& it = CjtoComandas_Teclas.Anyade();
    it.comanda = e.comanda;
    it.tecla = Tecla_De_wx(e.tecla_wx, e.mods);
    it.parametro = e.parametro;
  }
  v.marco->Actu_Botones_Configurables();
  Gira_Frame();
  wxWindow* caja = v.marco->Panel()->Caja();
  const wxPoint dentro = caja->GetScreenRect().GetPosition() + wxPoint(40, 40);
  wxUIActionSimulator sim;
  auto espera = [](auto hecho, int segundos) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (!hecho() && std::chrono::steady_clock::now() < fin) {
      Gira_Frame(1);
      wxMilliSleep(5);
    }
  };
  // The display is shared: a key that went to another window is pressed again.
  auto pulsa = [&](int tecla, int mods) {
    const size_t n = visor.ejecutadas.size();
    const auto fin = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (visor.ejecutadas.size() == n && std::chrono::steady_clock::now() < fin) {
      sim.MouseMove(dentro);
      espera([caja] { return wxWindow::FindFocus() == caja; }, 5);
      sim.Char(tecla, mods);
      espera([&] { return visor.ejecutadas.size() != n; }, 3);
    }
  };
  visor.ejecutadas.clear();
  visor.parametros.clear();
  pulsa('K', wxMOD_CONTROL);
  pulsa(WXK_F5, wxMOD_SHIFT);
  pulsa('q', wxMOD_NONE);
  EXPECT_EQ(visor.ejecutadas, (std::vector<int>{106, 224, 2481}));
  EXPECT_EQ(visor.parametros, (std::vector<std::string>{"1", "", "q"}));
  CjtoComandas_Teclas.Vacia(true);
  CjtoComandas_Teclas.Anyade_Vector_Copia(antes);
}

TEST(MyFrame, CloseIsRefusedWhileASlowProcessRunsThenTheAnswerYesCloses) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  // The job's runner waits itself: no progress window from the runner's own thread.
  SetCallbackProcesosLentos([](void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos,
                               bool) { return false; },
                            nullptr, nullptr);
  static std::atomic<bool> suelta{false};
  suelta = false;
  std::thread corredor([] {
    TProcesosLentos p;
    p.funcion = [](void*, DString&, TMonitorProc*) {
      while (!suelta) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return true;
    };
    p.usar_thread = true;
    p.Ejecuta();
  });
  varno_test::Espera_Hasta([] { return Procesos_Lentos_On(); }, 120, 5);
  ASSERT_TRUE(Procesos_Lentos_On());
  // The close question is a box with a check box; it is answered Yes.
  static int preguntas = 0;
  preguntas = 0;
  Enlaza_MessageBox_Check([](const char*, const char*, int, bool&) {
    preguntas++;
    return 6;
  });
  Config.windows.Mostrar_Aviso_Cerrar = true;
  const int guardados = Config.windows.WindowsForcedWidth;
  v.marco->Close(false);
  Gira_Frame();
  // Nothing asked, saved or emptied; the window stays.
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(v.marco));
  EXPECT_EQ(preguntas, 0);
  EXPECT_EQ(v.visor->limpiezas, 0);
  EXPECT_EQ((int)Config.windows.WindowsForcedWidth, guardados);
  suelta = true;
  corredor.join();
  TForm_Esperar_Proceso::InitCallbacks(v.marco);
  ASSERT_FALSE(Procesos_Lentos_On());

  // Not maximised: the window's rectangle is kept for the next run.
  v.marco->SetSize(10, 20, 1000, 600);
  Gira_Frame();
  const wxRect r = v.marco->GetRect();
  v.marco->Close(false);
  Enlaza_MessageBox_Check(nullptr);
  EXPECT_EQ(preguntas, 1);
  EXPECT_EQ(v.visor->limpiezas, 1);
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(v.marco));
  Gira_Frame();
  v.marco = nullptr;
  EXPECT_EQ((int)Config.windows.WindowsForcedWidth, r.width);
  EXPECT_EQ((int)Config.windows.WindowsForcedHeight, r.height);
  EXPECT_EQ((int)Config.windows.WindowsForcedPosX, r.x);
  EXPECT_EQ((int)Config.windows.WindowsForcedPosY, r.y);
}

TEST(MyFrame, ACommandAPanelTakesNeverReachesTheWindowOrTheViewer) {
  VARNO_REQUIRE_WX();
  // Takes 151 and 506 (exit).
  struct PanelToma : TFrameFlotante {
    std::vector<int> vistas;
    void GetTitle(DString& t) override { t = "p"; }
    EPosFrames GetDefaultPos() override { return posFrameAbajo; }
    bool Ejecuta_Comanda(int c, const char*) override {
      vistas.push_back(c);
      return c == 151 || c == 506;
    }
  };
  Ventana_Frame v;
  auto* panel = new PanelToma;
  v.marco->Set_Frame_Inferior_new(panel);
  for (int c : {Command_Popup_Vistas_Ver_Propiedades, Command_Archivo_Close,
                Command_Vistas_Click_Comand_Popup_Vistas_Buscar}) EXPECT_EQ(v.marco->Ejecuta_Comanda(c, "", false,
                nullptr, nullptr), 0);
  EXPECT_EQ(panel->vistas, (std::vector<int>{151, 506, 152}));
  EXPECT_EQ(v.visor->ejecutadas, std::vector<int>{152});
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(v.marco));
}

// Developer mode on for one test.
struct Desarrollador_Frame {
  static bool& Activo() {
    static bool activo = false;
    return activo;
  }
  explicit Desarrollador_Frame(bool on = true) {
    Activo() = on;
    Enlaza_Modo_Desarrollador([] { return Activo(); });
  }
  ~Desarrollador_Frame() { Enlaza_Modo_Desarrollador(nullptr); }
};

// The layout frame of the open warnings panel, null when none is open.
TFrame_Warnings* Avisos(MyFrame& marco) {
  TCFrame_Warnings* p = marco.Gestor()->Busca<TCFrame_Warnings>();
  return p ? dynamic_cast<TFrame_Warnings*>(p->Frame()) : nullptr;
}

std::vector<std::string> Filas(const TFrame_Warnings* f) {
  std::vector<std::string> v;
  for (int i = 0; i < f->Numero(); i++) v.push_back(f->Linea(i).c_str());
  return v;
}

TEST(MyFrame, WarningsOfTwoWorkerThreadsReachThePanelInOrderThroughTheMainLoop) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  {
    Desarrollador_Frame fuera(false);
    // Outside developer mode nothing reaches the window.
    std::thread([] { Warning_Varnoxis(25098, "logged only", 1); }).join();
    Gira_Frame();
    EXPECT_EQ(v.marco->Gestor()->Busca<TCFrame_Warnings>(), nullptr);
  }
  Desarrollador_Frame modo;
  // The two threads take turns, so the order of the reports is known.
  std::atomic<int> turno{0};
  auto trabajador = [&turno](int yo) {
    for (int k = yo; k < 8; k += 2) {
      while (turno.load() != k) std::this_thread::yield();
      Warning_Varnoxis(25100 + k, ("report " + std::to_string(k)).c_str(), 1);
      turno.store(k + 1);
    }
  };
  std::thread a(trabajador, 0), b(trabajador, 1);
  a.join();
  b.join();
  // Queued: nothing was handled on the workers' threads.
  EXPECT_EQ(v.marco->Gestor()->Busca<TCFrame_Warnings>(), nullptr);
  Gira_Frame();
  TFrame_Warnings* f = Avisos(*v.marco);
  ASSERT_NE(f, nullptr);
  std::vector<std::string> esperadas;
  for (int k = 0; k < 8; k++) esperadas.push_back("report " + std::to_string(k));
  EXPECT_EQ(Filas(f), esperadas);
  EXPECT_EQ(f->Codigo(7), 25107);
  EXPECT_EQ(f->Seleccionada(), 7);
  // The rows are the layout's list box, filling the panel.
  ASSERT_NE(f->ListBoxWarnings, nullptr);
  EXPECT_EQ(f->ListBoxWarnings->GetString(0).utf8_string(), "report 0");
  EXPECT_EQ(f->GetSize(), v.marco->Gestor()->Busca<TCFrame_Warnings>()->Ventana()->GetClientSize());

  // Closed, the panel comes back empty with the next warning.
  v.marco->Cierra_Frame_new(v.marco->Gestor()->Busca<TCFrame_Warnings>(), true, true);
  Gira_Frame();
  ASSERT_EQ(v.marco->Gestor()->Busca<TCFrame_Warnings>(), nullptr);
  std::thread([] { Warning_Varnoxis(25120, "after closing", 1); }).join();
  Gira_Frame();
  f = Avisos(*v.marco);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Filas(f), std::vector<std::string>{"after closing"});
}

// Opens the list's context menu as a right click would, choosing the entry with that caption
// (none: closed unchosen); answers whether the debug entry was shown checked.
bool Menu_Contextual(TFrame_Warnings& f, const char* entrada) {
  static std::string elegir;
  static bool marcada;
  elegir = entrada ? entrada : "";
  marcada = false;
  f.PopupMenuWarnings->fn_Muestra = [](wxMenu& m, const wxPoint&) {
    int id = wxID_NONE;
    for (wxMenuItem* item : m.GetMenuItems()) {
      if (item->GetItemLabelText() == "Debug next time") marcada = item->IsCheckable() && item->IsChecked();
      if (item->GetItemLabelText().utf8_string() == elegir) id = item->GetId();
    }
    return id;
  };
  wxContextMenuEvent e(wxEVT_CONTEXT_MENU, f.ListBoxWarnings->GetId(),
                       f.ListBoxWarnings->ClientToScreen(wxPoint(5, 5)));
  e.SetEventObject(f.ListBoxWarnings);
  f.ListBoxWarnings->GetEventHandler()->ProcessEvent(e);
  f.PopupMenuWarnings->fn_Muestra = nullptr;
  return marcada;
}

TEST(MyFrame, TheWarningsMenuOfTheLayoutRemovesIgnoresAndMarksCodes) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  Desarrollador_Frame modo;
  const int A = 25201, B = 25202, C = 25203;
  // The panel opens and paints first: whatever the window itself warns of then (a skin picture
  // read before the picture plug-ins of a lone test run) is cleared away.
  Warning_Varnoxis(25200, "opening", 1);
  Gira_Frame();
  TFrame_Warnings* f = Avisos(*v.marco);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->PopupMenuWarnings, nullptr);
  Gira_Frame();
  Menu_Contextual(*f, "Clear all");
  EXPECT_EQ(f->Numero(), 0);
  const int codigos[] = {A, B, A, A, C};
  for (int i = 0; i < 5; i++) Warning_Varnoxis(codigos[i], ("row " + std::to_string(i + 1)).c_str(), 1);
  Gira_Frame();
  ASSERT_EQ(f->Numero(), 5);

  // With nothing selected the entries do nothing.
  f->ListBoxWarnings->SetSelection(wxNOT_FOUND);
  for (const char* e : {"Remove", "Ignore this code", "Debug next time", "Copy"}) Menu_Contextual(*f, e);
  EXPECT_EQ(f->Numero(), 5);
  EXPECT_FALSE(CallbackWarningsVarnoxis.Debugado(A));

  // Debug next time twice leaves the code off; the check follows on the next popup.
  f->ListBoxWarnings->SetSelection(0);
  Menu_Contextual(*f, "Debug next time");
  EXPECT_TRUE(CallbackWarningsVarnoxis.Debugado(A));
  EXPECT_TRUE(Menu_Contextual(*f, "Debug next time"));
  EXPECT_FALSE(CallbackWarningsVarnoxis.Debugado(A));
  EXPECT_FALSE(Menu_Contextual(*f, nullptr));

  // Ignoring row 1's code drops rows 1, 3 and 4 and that code's later warnings.
  Menu_Contextual(*f, "Ignore this code");
  EXPECT_EQ(Filas(f), (std::vector<std::string>{"row 2", "row 5"}));
  EXPECT_EQ(f->Codigo(1), C);
  std::thread([&] {
    Warning_Varnoxis(A, "silenced", 1);
    Warning_Varnoxis(B, "still heard", 1);
  }).join();
  Gira_Frame();
  EXPECT_EQ(Filas(f), (std::vector<std::string>{"row 2", "row 5", "still heard"}));
  EXPECT_EQ(f->Seleccionada(), 2);

  // Copy puts the selected row's text on the clipboard.
  f->ListBoxWarnings->SetSelection(0);
  Menu_Contextual(*f, "Copy");
  DString copiado;
  Clipboard_GetTextBuf(copiado);
  EXPECT_STREQ(copiado.c_str(), "row 2");

  // Remove takes the selected row, only that one.
  f->ListBoxWarnings->SetSelection(1);
  Menu_Contextual(*f, "Remove");
  EXPECT_EQ(Filas(f), (std::vector<std::string>{"row 2", "still heard"}));

  // Clear all empties the list, twice over, and keeps the code silenced.
  Menu_Contextual(*f, "Clear all");
  Menu_Contextual(*f, "Clear all");
  EXPECT_EQ(f->Numero(), 0);
  Warning_Varnoxis(A, "silenced", 1);
  Gira_Frame();
  EXPECT_EQ(f->Numero(), 0);
}

TEST(MyFrame, ADoubleClickOnTheStatusBarOpensTheFieldChoiceAndCancelKeepsTheFields) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  wxStatusBar* sb = v.marco->GetStatusBar();
  ASSERT_NE(sb, nullptr);
  const std::string antes = Config.campos.BarraStatus.c_str();
  TForm::Vacia_Resultados_Modales();
  TForm::Encola_Resultado_Modal(2);  // Cancel
  wxMouseEvent dc(wxEVT_LEFT_DCLICK);
  dc.SetEventObject(sb);
  sb->GetEventHandler()->ProcessEvent(dc);
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0) << "no dialog was shown";
  EXPECT_EQ(std::string(Config.campos.BarraStatus.c_str()), antes);
  TForm::Vacia_Resultados_Modales();
}

TEST(MyFrame, APortThatFailsIsShownInABoxOnTheMainThreadAndItsMobilesGo) {
  VARNO_REQUIRE_WX();
  Ventana_Frame v;
  LProtocolos.Init();
  const TEnlacesFlotaTiempoReal enlaces = Enlaces_Flota_TiempoReal();
  Enlaza_Flota_TiempoReal();
  const TConfigPuerto antes = Config.Puertos[1];
  // A USB connection that NMEA does not admit: the reader ends at once with a serious error.
  Config.Puertos[1].puerto = -101;
  Config.Puertos[1].protocolo = RANURA_NMEA;
  Config.Puertos[1].nombre_protocolo = "";
  static std::vector<std::pair<std::string, std::string>> cajas;
  static std::thread::id hilo_caja;
  cajas.clear();
  Application_MessageBox_Guion(
      [](void*, const char* texto, const char* titulo, int) {
        cajas.push_back({texto, titulo});
        hilo_caja = std::this_thread::get_id();
        return 1;
      },
      nullptr);
  const int avisos = ThreadPitidos.Numero_Avisos();
  TControlFlota& flota = v.marco->Datos().flota;
  ASSERT_TRUE(flota.Activate(1, v.marco->Datos().GetEvento(), nullptr));
  ASSERT_TRUE(Espera_Hasta(
      [] {
        wxTheApp->Yield(true);
        return !cajas.empty();
      },
      20000));
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(hilo_caja, std::this_thread::get_id()) << "shown from the main loop";
  EXPECT_EQ(cajas[0].first.rfind("GPS #2 ", 0), 0u) << cajas[0].first;
  EXPECT_NE(cajas[0].first.find(Texto_Idioma("Comunicaciones", 63).c_str()), std::string::npos) << cajas[0].first;
  EXPECT_EQ(cajas[0].second, Texto_Idioma("DirizAVE", 1).c_str());
  EXPECT_EQ(ThreadPitidos.Numero_Avisos(), avisos + 1) << "the port-error voice notice";
  EXPECT_FALSE(flota.EsActivo(1));
  EXPECT_EQ(flota.Thread_Puerto(1), nullptr);
  for (int i = 0; i < flota.Numero(); i++) EXPECT_NE(flota[i].puerto, 1);
  Application_MessageBox_Guion(Responde_Si_Frame, nullptr);
  Config.Puertos[1] = antes;
  Enlaces_Flota_TiempoReal() = enlaces;
}
