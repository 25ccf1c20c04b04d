// Program entry: binds the layers' hooks, opens the settings, makes the program folders,
// reads the command line, loads the language, the datum table, the projections and the
// plug-ins, then runs the main window until it is closed.
#include <fontconfig/fontconfig.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/ficheros/temporales_pendientes.h"
#include "ModulosComunes/sistema/carpetas_programa.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/registra_gps.h"
#include "Varnoxis/arranque.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/flechas_arbol.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_vcl_Form.h"

namespace {

// Made once the hooks are bound; released at exit, also when no window ran. An early error
// return leaves the services to the process's end, as it always has.
TServiciosPrograma* servicios = nullptr;

void Limpia_Globales() {
  delete servicios;
  servicios = nullptr;
}

// The end of a deferred plug-in load, on whichever thread asked, with other askers waiting:
// the box is queued for the main thread, never waited for.
void Tras_Carga_PlugIns(const DString& error) {
  LProtocolos.Aynade_Protocolos_PlugIns(ListaMapasPlugIn);
  if (error.strlen() == 0) return;
  if (RegistraGPS) RegistraGPS->Reg(error.c_str(), true);
  if (wxTheApp)
    wxTheApp->CallAfter([texto = std::string(error.c_str())] { Application_MessageBox(texto.c_str(), "Varnoxis", 16); });
}

// The application object: one main window; the program ends when it closes. There is no
// request to open a document while running here: desktop files pass files as arguments.
class MyApp : public wxApp {
 public:
  bool OnInit() override {
    // Forms and layouts: numbers keep the "." whatever locale GTK took from the environment.
    Locale_Numerico_C();
    // The trees' arrows without the desktop icon theme, which their first paint would load.
    Instala_Flechas_Arbol();
    // The command line was read before the toolkit started; the toolkit must not parse it.
    // The window comes first: the plug-ins other than the picture ones load on the first turn
    // of the event loop, before the files of the command line open.
    auto* visor = new TVisor_Varnoxiswx();
    visor->plugins_tras_ventana = true;
    marco = new MyFrame(visor);
    marco->Show();
    SetTopWindow(marco);
    // A confirmed close ends the program: the dialogs kept for the run are windows too, and
    // would otherwise hold the loop after the main window has gone.
    marco->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
      e.Skip();
      if (e.GetEventObject() != marco) return;
      marco = nullptr;
      ExitMainLoop();
    });
    return true;
  }

  // The main loop's start, before its first turn: the map-index read and the auto-open run
  // here, so the window's first drawing is already the one it settles on.
  void OnEventLoopEnter(wxEventLoopBase* bucle) override {
    wxApp::OnEventLoopEnter(bucle);
    if (!bucle || !bucle->IsMain() || arranque_hecho || !marco) return;
    arranque_hecho = true;
    marco->Tras_Ventana();
  }

  int OnExit() override {
    marco = nullptr;
    return wxApp::OnExit();
  }

  // Key-down events go to the main window first; it answers 1 to take the key.
  int FilterEvent(wxEvent& e) override {
    if (marco && e.GetEventType() == wxEVT_KEY_DOWN) return marco->OnKeyEvent(static_cast<wxKeyEvent&>(e));
    return -1;
  }

  void CleanUp() override {
    // A loop ended with the window still up (the session's end, an error out of a handler)
    // leaves the window to the toolkit's clean-up: it goes first, while the globals its
    // destructor lets go of are still there.
    DeleteAllTLWs();
    Limpia_Globales();
    wxApp::CleanUp();
  }

 private:
  MyFrame* marco = nullptr;
  bool arranque_hecho = false;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(MyApp);

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker: the font and desktop libraries keep their caches until the process
// ends; what they hold then is not this program's leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libdbus-1.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libpango\n";
}
#endif

int main(int argc, char** argv) {
  Enlaza_Capas();
  servicios = new TServiciosPrograma();
  Inicializa_Carpetas_Programa();
  // The code-page tables before any setting: an older "gps.ini" without a mark is 1252 text,
  // and its values are converted as they are read.
  if (CodePageHelper) CodePageHelper->Init();
  Config.Init();
  // "--land", "--air" and "--sea" choose the mode of use before anything reads it.
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--land") == 0) Cambia_Modo_Uso(1);
    if (std::strcmp(argv[i], "--air") == 0) Cambia_Modo_Uso(0);
    if (std::strcmp(argv[i], "--sea") == 0) Cambia_Modo_Uso(4);
  }
  Ejecuta_CmdLineP(argc, argv);
  // "General"/"Modo_Proto" non-zero in "gps.ini" turns developer mode on for the whole run.
  Set_Modo_Desarrollador(Config.general.Modo_Proto.Get() != 0);
  if (!Config.Crea_Carpetas()) {
    std::fprintf(stderr, "Varnoxis: the program folders could not be created\n");
    return 1;
  }
  // Saves note their temporary files here; what a save cut by a crash or a kill left goes now.
  Temporales_Pendientes_Carpeta(std::string(TStringNomFitx::Ret_Path_AppData().c_str()) + "/pending_saves");
  const int abandonados = Limpia_Temporales_Abandonados();
  DString error;
  if (!Inicia_Idioma_Varnoxis(error)) {
    std::fprintf(stderr, "Varnoxis: %s\n", error.c_str());
    return 1;
  }
  if (!Datums.Lee(error)) {
    std::fprintf(stderr, "Varnoxis: %s\n", error.c_str());
    return 1;
  }
  // Duplicated projection names are reported but every projection stays usable.
  if (!ListaProyecciones->Init(error) && RegistraGPS) RegistraGPS->Reg(error.c_str(), true);
  colores_hipsometricos.Lee();
  // The colours only: the skin's images load when a control first draws with them.
  SkinVarnoxis.Init(false);
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool con_ventana = (x11 && *x11) || (wayland && *wayland);
  // Format plug-ins, from the program's own plug-in folder only: the JPG and PNG ones first
  // (every picture the program reads goes through a plug-in), then the rest of the folder,
  // which the window's start-up map-index read loads once the window is up.
  DString error_plugins;
  ListaMapasPlugIn.Init1(error_plugins);
  if (error_plugins.strlen() > 0 && RegistraGPS) RegistraGPS->Reg(error_plugins.c_str(), true);
  error_plugins = "";
  if (!con_ventana) {
    ListaMapasPlugIn.Init2(error_plugins, nullptr);
  } else {
    // The rest loads when a file, a format list or a protocol first needs it; its protocols
    // then join the device protocols, and what failed is told as the start-up tells it.
    ListaMapasPlugIn.Difiere_Resto(Tras_Carga_PlugIns);
  }
  // The protocols the plug-ins declare join the device protocols (a deferred rest's, when it loads).
  if (!ListaMapasPlugIn.Resto_Diferido()) LProtocolos.Aynade_Protocolos_PlugIns();
  if (error_plugins.strlen() > 0 && RegistraGPS) RegistraGPS->Reg(error_plugins.c_str(), true);
  if (abandonados > 0 && RegistraGPS) {
    DString t("Temporary files of interrupted saves removed: ");
    t << abandonados;
    RegistraGPS->Reg(t.c_str(), true);
  }
  if (RegistraGPS) RegistraGPS->Reg("Start-up done", true);
  int rc = 0;
  if (!con_ventana) {
    // Nothing to show the window on: the start-up alone has run.
    std::fprintf(stderr, "Varnoxis: no display to show the main window on\n");
    if (RegistraGPS) RegistraGPS->Reg("No display: the main window was not opened", true);
    rc = 2;
  } else {
    // The button and tree strips are read while the toolkit starts; the window takes them.
    Adelanta_Tiras_Recursos();
    // The font configuration too: the toolkit's first text waits for it otherwise.
    std::thread fuentes;
    try {
      fuentes = std::thread([] {
        // Below the main thread, as the strips' thread.
        Baja_Prioridad_Hilo(10);
        FcInit();
      });
    } catch (const std::system_error&) {
    }
    // Only the program's name reaches the toolkit: the files were taken above.
    int argc_wx = 1;
    char* argv_wx[] = {argv[0], nullptr};
    rc = wxEntry(argc_wx, argv_wx);
    if (fuentes.joinable()) fuentes.join();
    Termina_Tiras_Recursos();
  }
  // Also when no window ran.
  Limpia_Globales();
  return rc;
}
