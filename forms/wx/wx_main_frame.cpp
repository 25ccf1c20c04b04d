// The main window: start-up order, hook table, command entry, closing, warnings and the
// idle animation.
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Graficas.h"  // graphs panel
#include "forms/wx/Unit_Frame_Simulador_Routing.h"  // routing simulator and warnings panels
#include "forms/wx/Unit_Frame_Warnings.h"
#include "forms/wx/Unit_Frame_Visor_Campos.h"  // field viewer panel
#include "forms/wx/wx_main_frame.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/mimetype.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/timer.h>

#include <algorithm>
#include <mutex>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/importacion/charts_a_ecw.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/script/varno_script.h"
#include "MotorVarno/script/varno_script_html.h"
#include "MotorVarno/visor/visor_varnoscript.h"
#include "mapfactory/mapFactoryUtils.h"
#include "forms/wx/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Informe_Vuelo.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/Unit_Form_Seleccionar_Tecla.h"
#include "forms/wx/Unit_Form_Guardar_Todo.h"
#include "forms/wx/Unit_Form_Dialog_Coords.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/Unit_Form_Seleccion_Baliza.h"
#include "forms/wx/Unit_Form_Seleccion_Objetos.h"
#include "forms/wx/dialogo_input.h"
#include "forms/wx/dialogo_ver_foto.h"
#include "forms/wx/Unit_Form_Offset_Track.h"
#include "forms/wx/Unit_Form_Buscar_Prox.h"
#include "forms/wx/Unit_Form_Tiempos_Tracks.h"
#include "forms/wx/Unit_Form_Unir_Tracks.h"
#include "forms/wx/Unit_Form_Seleccion_Campos.h"
#include "forms/wx/Unit_Form_Opciones_New.h"  // opciones
#include "forms/wx/Unit_Form_Vista_Total.h"
// dispositivo
#include "forms/wx/Unit_Form_Anillo_Fijo.h"
#include "forms/wx/Unit_Form_Anillo_Variable.h"
#include "forms/wx/Unit_Form_MessageBoxEx.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_3.h"
#include "forms/wx/wx_Frame_Arbol_Datos.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/comun/tcFrame_2D.h"
#include "forms/comun/tcFrame_Arbol.h"
// properties panel
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/error_tiempo_real.h"
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/wx_Frame_Propiedades.h"
#include "forms/comun/tcFrame_Warnings.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "forms/wx/wx_Font_Render.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
// lists panel
#include "forms/comun/tcFrame_Listas.h"
#include "forms/wx/wx_Frame_Listas.h"
// other panels and the print window
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/tracks/tabla_proximidad_wpts_tracks.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/wx/Unit_Frame_Calibrar_Inferior.h"  // calib
#include "forms/comun/tcFrame_Graficas_2011.h"
#include "forms/comun/tcFrame_Image_Library.h"
#include "forms/comun/tcFrame_Simulador.h"
#include "forms/comun/tcFrame_Transparencia.h"
#include "forms/comun/tcFrame_Visor_Campos.h"
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "forms/wx/Unit_Form_Imprimir_Mapa.h"
#include "forms/wx/wx_Frame_Web_Navigator.h"
// transparency and image library panels
#include "forms/wx/wx_Frame_Image_Library.h"
#include "forms/wx/wx_Frame_Transparencia.h"

namespace {

void Texto_Barra(void* barra, int item, const char* texto) {
  auto* b = static_cast<wxStatusBar*>(barra);
  if (b && item >= 0 && item < b->GetFieldsCount()) b->SetStatusText(wxString::FromUTF8(texto ? texto : ""), item);
}

MyFrame* Marco(void* ctx) { return static_cast<MyFrame*>(ctx); }

// A real-time message on its way to the main thread. The serious error's record travels
// with it: one that is never handled (the window went first) is freed with the message.
struct Mensaje_Tiempo_Real_Marco {
  uintptr_t codigo = 0, carga = 0;
  ~Mensaje_Tiempo_Real_Marco() {
    if (codigo == 1) delete reinterpret_cast<TErrorTiempoReal*>(carga);
  }
};

// The hint of the first window: how to open a file or a map.
wxString Pista_Inicio() {
  DString pista = Texto_Idioma("Menu", 575,
      "To begin, open a track, waypoints or a map with File > Open..., or drop a file on the window");
  return wxString::FromUTF8(pista.c_str());
}

// The window that takes warnings. The warnings callback runs outside its own lock, on any
// thread, so a worker may call it while the window goes: the window is reached only under
// this lock, and the destructor clears it under the same lock.
std::recursive_mutex mutex_avisos;  // a log write may warn again on the same thread
MyFrame* marco_avisos = nullptr;

// Outside developer mode (or with no window) an error is logged, unstamped.
void Registra_Aviso(int codigo, const char* texto, int nivel) {
  if (nivel != 1) return;
  DString linea("Warning ");
  linea << codigo << ": " << (texto ? texto : "");
  RegistraComun(linea.c_str(), false);
}

}  // namespace

bool Ejecuta_Archivo_Externo_wx(void* ctx, const TStringNomFitx& fichero, const DString* parametros, DString& error) {
  if (!fichero.strlen()) return false;
  if (!wxThread::IsMain()) {
    // Files open in the task thread; the toolkit is reached from the main thread only.
    TStringNomFitx f(fichero);
    bool con_parametros = parametros != nullptr;
    DString p(parametros ? parametros->c_str() : "");
    wxTheApp->CallAfter([ctx, f, con_parametros, p] {
      DString e;
      Ejecuta_Archivo_Externo_wx(ctx, f, con_parametros ? &p : nullptr, e);
      if (e.strlen()) RegistraComun(e.c_str(), true);
    });
    return true;
  }
  if (!parametros || !parametros->strlen()) {
    if (wxLaunchDefaultApplication(wxString::FromUTF8(fichero.c_str()))) return true;
    error = "Cannot open ";
    error << fichero.c_str();
    return false;
  }
  // A program with its arguments, one per word; no shell sees them.
  std::vector<std::string> palabras{fichero.c_str()};
  std::string p = parametros->c_str(), w;
  for (char c : p) {
    if (c == ' ' || c == '\t') {
      if (!w.empty()) palabras.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) palabras.push_back(w);
  std::vector<const wchar_t*> argv;
  std::vector<wxString> guardadas;
  guardadas.reserve(palabras.size());
  for (const std::string& s : palabras) guardadas.push_back(wxString::FromUTF8(s.c_str()));
  for (const wxString& s : guardadas) argv.push_back(s.wc_str());
  argv.push_back(nullptr);
  if (wxExecute(argv.data(), wxEXEC_ASYNC) > 0) return true;
  error = "Cannot run ";
  error << fichero.c_str();
  return false;
}


wxDEFINE_EVENT(WM_QRB_WARNING, wxCommandEvent);
wxDEFINE_EVENT(WM_QRB_AUTOOPEN, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
  EVT_CLOSE(MyFrame::OnClose)
  EVT_IDLE(MyFrame::OnIdle)
  EVT_SIZE(MyFrame::OnSize)
  EVT_TIMER(1, MyFrame::OnTimerMapas)
  EVT_DROP_FILES(MyFrame::OnDropFile)
  EVT_MENU(wxID_ABOUT, MyFrame::OnAbout)
  EVT_MENU(wxID_PREFERENCES, MyFrame::OnAbout)
  EVT_MENU_OPEN(MyFrame::OnMenuOpen)
  EVT_MENU_RANGE(0, 10000, MyFrame::OnMenuClick)
  EVT_TOOL_RANGE(0, 10000, MyFrame::OnMenuClick)
  EVT_MENU_RANGE(MyFrame::kPrimerIdTecla, MyFrame::kPrimerIdTecla + TVectorComandas::MaxItems, MyFrame::OnTeclaMapa)
  EVT_COMMAND(wxID_ANY, WM_QRB_WARNING, MyFrame::OnWarningEvent)
  EVT_COMMAND(wxID_ANY, WM_QRB_AUTOOPEN, MyFrame::OnCargaAutoOpen)
wxEND_EVENT_TABLE()
// clang-format on

// The favourites bar's list: command 554 for every file of the favourites list. Built on the
// main thread; Run is the body a thread would have.
class TDatosCrearFavoritos : public TThreadQRB {
 public:
  TDatosCrearFavoritos() : TThreadQRB("Favoritos") {}
  ~TDatosCrearFavoritos() override { Fin(); }

  int Run() override {
    estado = 2;
    CreaLista();
    estado = 3;
    return 1;
  }

  void CreaLista() {
    numero = 0;
    Fin();
    for (int i = 0; i < TConfigRecent::NumEntradas; i++) {
      Config.files.Favorites_Files.ReadRecents();
      DString f = Config.files.Favorites_Files[i];
      if (!f.strlen()) continue;
      TStringNomFitx nombre(f.c_str());
      const DString ext = nombre.extension();
      favoritos.Anyade_Comanda(Command_Archivo_Abrir, false, ext.c_str(), f.c_str(), "", -1, false);
      numero++;
    }
  }

  void Fin() {
    for (int i = 0; i < temporales.Numero(); i++) GestorArchivosTemporales.Fin(temporales[i]);
    temporales.Vacia();
    favoritos.Vacia();
    numero = 0;
  }

  TVectorComandas favoritos;
  VectorP<TStringNomFitx> temporales{20, 20, true};
  int estado = 0;
  int numero = 0;
};

// ---- construction

MyFrame::MyFrame(TVisor_Varnoxiswx* propio) : wxFrame(), TControl(this) {
  wxFrame::Create(nullptr, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
  window = this;
  visor.reset(propio ? propio : new TVisor_Varnoxiswx());
  datos = std::make_unique<TDatos_Varnoxis_PC>(visor.get());
  datos->visor = visor.get();
  // Files dropped on any control open through the viewer.
  Application->contexto = visor.get();
  Application->OnDropFiles = [](void* ctx, Vector<TStringNomFitx>& ficheros, TPointIG punto) {
    static_cast<TVisor_Varnoxiswx*>(ctx)->Abre_Archivos(ficheros, &punto, false, -1, nullptr);
  };
  DragAcceptFiles(true);
  Config.Crea_Carpetas();
  const int ancho = Config.windows.WindowsForcedWidth, alto = Config.windows.WindowsForcedHeight;
  const int modo = Config.windows.WindowsMaximizeMode;
  if (ancho > 0 && alto > 0 && modo == 1) {
    SetSize(Config.windows.WindowsForcedPosX, Config.windows.WindowsForcedPosY, ancho, alto, wxSIZE_AUTO);
  } else {
    // Without a rectangle of its own the window fills the screen's work area, also where no
    // window manager honours the maximising below.
    SetSize(wxDisplay(0u).GetClientArea());
  }
  if (modo == 2) Maximize(true);
  CreateStatusBar(3, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
  FormCreate();
  // A first look at the window says how to begin, until a document is opened.
  if (wxStatusBar* b = GetStatusBar()) b->SetStatusText(Pista_Inicio(), 0);
  ActivateSplash();
  // ---- overview window: a docked overview follows the main window as it moves
  Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
    e.Skip();
    if (frame_2d) frame_2d->FormMainMoved();
  });
}

MyFrame::~MyFrame() {
  // The menu builder outlives the window; a later menu must not ask a viewer that is gone.
  if (MenuVarnoM.visor == visor.get()) MenuVarnoM.visor = nullptr;
  Destruye_Paneles();
  delete Form_Recursos;
  Form_Recursos = nullptr;
  if (timer_mapas) timer_mapas->Stop();
  delete favoritos;
  favoritos = nullptr;
  delete timer_mapas;
  timer_mapas = nullptr;
  // A window neither maximised nor minimised keeps its rectangle for the next run.
  if (!IsMaximized() && !IsIconized()) {
    const wxRect r = GetRect();
    Config.windows.WindowsForcedWidth = r.width;
    Config.windows.WindowsForcedHeight = r.height;
    Config.windows.WindowsForcedPosX = r.x;
    Config.windows.WindowsForcedPosY = r.y;
  }
  {
    std::lock_guard<std::recursive_mutex> bloqueo(mutex_avisos);
    if (marco_avisos == this) marco_avisos = nullptr;
  }
  // Later warnings still reach the log.
  if (CallbackWarningsVarnoxis.contexto == this) CallbackWarningsVarnoxis.Instala(&MyFrame::onWarning, nullptr);
  if (Application && Application->contexto == visor.get()) {
    Application->contexto = nullptr;
    Application->OnDropFiles = nullptr;
  }
  // The panel lets go of the viewer before the document and the viewer go, in that order.
  if (frame_2d) frame_2d->Init(nullptr);
  visor->ctx_GUI = nullptr;
  visor->status_bar = nullptr;
  // The viewer outlives the document it no longer refers to.
  visor->SetDatosC(nullptr);
  // The print window outlives it too: its closing must not reach back into this one.
  if (Form_Print && Form_Print->ctx_Cerrada == this) {
    Form_Print->fn_Cerrada = nullptr;
    Form_Print->ctx_Cerrada = nullptr;
  }
  datos.reset();
  visor.reset();
}

void MyFrame::FormCreate() {
  fuentes = std::make_unique<TFontRender>();
  fuentes->Instala();
  TForm_Esperar_Proceso::InitCallbacks(this);
  Crea_Paneles();
  {
    std::lock_guard<std::recursive_mutex> bloqueo(mutex_avisos);
    marco_avisos = this;
  }
  CallbackWarningsVarnoxis.Instala(&MyFrame::onWarning, this);
  // The program's start loaded the tables already; a window made without it loads them here.
  if (CodePageHelper && CodePageHelper->NumTablas() == 0) CodePageHelper->Init();
  DString error;
  bool fatal = false;
  if (!visor->Inicializa1(error, fatal)) Application_MessageBox(error.c_str(), "Varnoxis", 16);
  if (!Form_Recursos) Form_Recursos = new TRecursosVarnoxis();  // loads its strips
  // Until the dock areas exist the map fills the client area below the button bars.
  Carga_Menus_Ppal();
  SetTitulo();
}

void MyFrame::ActivateSplash() {
  SkinVarnoxis.Init(false);
  diferir_menus = visor->plugins_tras_ventana;
  Actu_Botones_Configurables();
  diferir_menus = false;
  Actu_Paneles_Nocturno(false);
  if (Config.vistas.View_Tree.Get() && gestor && !gestor->Busca<TCFrame_Arbol_Datos>()) Click_Command_Vistas_Ver_Arbol_Datos();
  // The auto-open runs on the first turn of the event loop, after the constructor returned.
  if (!visor->plugins_tras_ventana) {
    visor->Start_MapIndexRead();
    wxQueueEvent(this, new wxCommandEvent(WM_QRB_AUTOOPEN, 0));
    return;
  }
  // The map-index read loads the other plug-ins once the window is up (Tras_Ventana, as the
  // main loop starts); a later turn of the loop does it when nobody called that.
  tras_ventana_pendiente = true;
  CallAfter([this] { Tras_Ventana(); });
}

void MyFrame::Tras_Ventana() {
  if (!tras_ventana_pendiente) return;
  tras_ventana_pendiente = false;
  // The auto-open follows the read (its progress window may run the event loop meanwhile),
  // so the files it opens find every plug-in and the catalogue. The read's end leaves its
  // redraw to the auto-open (the event's 1), so the window is drawn once for both; both run
  // before the loop's first drawing, which is then the settled window.
  visor->Start_MapIndexRead(false);
  if (visor->error_plugins_inicio.strlen())
    Application_MessageBox(visor->error_plugins_inicio.c_str(), "Varnoxis", 16);
  wxCommandEvent e(WM_QRB_AUTOOPEN, 0);
  e.SetInt(1);
  ProcessWindowEvent(e);
  // The toolkit maps the map box (made in its parking window, then moved here) on an idle
  // pass: one now, so the first drawing has the map in it instead of a second drawing.
  wxTheApp->ProcessIdle();
}

void MyFrame::Init_Frame_2D(TFrame_2D* panel, TVisor_Varnoxiswx& v) {
  v.SetDatos(datos.get());
  v.ctx_GUI = this;
  v.fn_SetTitulo = [](void* c) { Marco(c)->SetTitulo(); };
  v.fn_Actu_Checks_Global = [](void* c) { Marco(c)->Actu_Checks_Global(); };
  v.fn_HayTimerPlayOn = [](void* c) { return Marco(c)->Play(); };
  v.fn_Datos_Modificados = [](void* c, TElementoGPS* e) { Marco(c)->Datos_Modificados(e); };
  v.fn_Cambia_Objeto_Seleccionado = [](void* c) { Marco(c)->Cambia_Objeto_Seleccionado(); };
  v.fn_Set_Boton_Play = nullptr;
  v.fn_Set_Boton_Stop = nullptr;
  v.fn_Set_Boton_Pause = nullptr;
  v.fn_Invalidate = [](void* c) { Marco(c)->Invalidate(); };
  v.fn_isFrameOn = [](void* c, TComandasVarnoxis k) { return Marco(c)->isFrameOn(k); };
  v.fn_PostMessage = [](void* c, uintptr_t codigo, uintptr_t carga) {
    auto m = std::make_shared<Mensaje_Tiempo_Real_Marco>();
    m->codigo = codigo;
    m->carga = carga;
    MyFrame* marco = Marco(c);
    marco->CallAfter([marco, m] {
      const uintptr_t codigo = m->codigo, carga = m->carga;
      m->codigo = m->carga = 0;  // the handler frees the record
      marco->Visor().MsgTiempoReal((unsigned)codigo, carga);
    });
    return true;
  };
  v.fn_Guardar_Todo = [](void*, VectorP<TElementoGPS>& lista, bool cerrando) {
    return Form_Guardar_Todo().Ejecuta(lista, cerrando);
  };
  v.fn_Muestra_Vista_Total = [](void* c, bool mostrar) {
    // Made on first showing and kept for the run, as the dialogs used again and again are.
    static TForm_Vista_Total* vista_total = nullptr;
    if (!mostrar) {
      if (vista_total) vista_total->Hide();
      return;
    }
    if (!vista_total) vista_total = new TForm_Vista_Total;
    vista_total->Activa(&Marco(c)->Visor(), nullptr, nullptr, 0);
  };
  v.fn_isFramePropsVisibible = [](void* c) { return Marco(c)->isFramePropsVis(); };
  v.fn_isFormMiniaturaOn = nullptr;
  // The panels these open come later: the hooks answer as a missing panel would.
  v.fn_Muestra_Propiedades = [](void* c, TElementoGPS* e, bool modal, TEnumCampo campo, bool flag, const char* t) {
    return Marco(c)->EvMuestraPropiedades(e, modal, campo, flag, t);
  };
  // Lists panel: one at a time, a new list replaces the open one.
  v.fn_Muestra_Lista = [](void* c, TElementoGPS* e, TCampos* campos, const char* titulo, int numero, int modo) {
    return Marco(c)->EvMuestraLista(e, campos, titulo, numero, modo);
  };
  v.fn_Muestra_Libro_Vuelo = [](void* c) { return Marco(c)->Muestra_LibroTracks(); };
  v.fn_Muestra_Informe = [](void* c, const TInformeVuelo& i) { Muestra_Informe_Vuelo(Marco(c), i); };
  v.fn_Muestra_Imagen = [](void* c, const char* t, const char* pie, const TDibIGrasterizable& i) {
    Muestra_Imagen_Vuelo(Marco(c), t, pie, i);
  };
  v.fn_Muestra_Graficas = [](void* c, TElementoGPS* e) { return Marco(c)->EvMuestraGraficas(e); };
  v.fn_Muestra_Image_Library = [](void* c) { return Marco(c)->EvMuestraImgLib(); };
  v.fn_Muestra_Frame_Transparencias = [](void* c) { return Marco(c)->EvMuestraFrameTransparencias(); };
  v.fn_Muestra_Simulador_OnRoad = [](void* c, TBaliza* b, bool f) { Marco(c)->Muestra_Simulador_OnRoad(b, f); };
  v.fn_Muestra_Visor_Campos = [](void* c) { Marco(c)->MuestraVisorCampos(); };
  v.fn_Set_Modo_Calibracion = [](void* c, bool on, TMapa* m, bool s) { Marco(c)->Set_Modo_Calibracion(on, m, s); };
  v.fn_Start_Web_Navigator = [](void* c, const char* p, bool a, const char* t) {
    Marco(c)->Start_Web_Navigator(p, a, t);
  };
  // print window
  v.fn_Prepara_Imprimir = [](void* c, double escala, bool orientacion, bool paginas) {
    TForm_Imprimir_Mapa& f = Verif_Form_Print();
    // Closing the window takes the page frames off the map.
    f.ctx_Cerrada = c;
    f.fn_Cerrada = [](void* m) {
      if (Marco(m)->Visor().marcos_print) Marco(m)->Visor().marcos_print->marco.Vacia();
      Marco(m)->Invalidate();
    };
    f.escala = escala;
    f.orientacion = orientacion;
    f.paginas_multiples = paginas;
    f.Init();
  };
  v.fn_StartTimerPlay = [](void* c, bool b) { return Marco(c)->onStartTimerPlay(b); };
  v.fn_Actu_Botones_Configurables = [](void* c) { Marco(c)->Actu_Botones_Configurables(); };
  v.fn_Actu_Favoritos = [](void* c, bool) { Marco(c)->Actu_Favoritos(); };
  v.fn_InvalidateAll = [](void* c, TTipoInvalidate*) { Marco(c)->Invalidate(); };
  v.fn_Traduce_Todo = [](void* c) { Marco(c)->Traduce_Todo(); };
  v.fn_Abre_Script = [](void* c, const TStringNomFitx& f, const char* t, TMonitorProc* m) {
    return Marco(c)->Abre_Script(f, t, m);
  };
  v.fn_Ejecuta_Archivo_Externo = Ejecuta_Archivo_Externo_wx;
  v.fn_Ver_Foto = [](void*, const TStringNomFitx& f, const char* titulo, DString& error) {
    return Ver_Foto(f.c_str(), titulo, error);
  };
  // The compression ratio of a JPEG 2000 (or ECW) picture, kept in the settings.
  v.fn_Pregunta_Compresion = [](void*) { return (float)Pregunta_Compresion(); };
  // tracks: the offset, times and merged-data dialogs
  v.fn_Offset_Track = [](void*, vector2D& d, float& dz, float& dz_baro, TDifTemps& dt, const char* titulo,
                         bool posicion, bool baro, bool tiempo, bool polar) {
    return Form_Offset_Track().Ejecuta(d, dz, dz_baro, dt, titulo, posicion, baro, tiempo, polar);
  };
  v.fn_Tiempos_Tracks = [](void*, TVolGPS& t) { return Form_Tiempos_Tracks().Ejecuta(t); };
  v.fn_Unir_Tracks = [](void*, TVolGPS& t, TVolGPS& otro, int tipo) {
    return Form_Unir_Tracks().Execute(t, otro, tipo);
  };
  // the same offset dialog moves a relief and a map's calibration
  v.fn_Dialogo_Offset_Relieve = [](void*, const char* titulo, bool, double& dx, double& dy, double& dz) {
    vector2D d(dx, dy);
    float z = (float)dz, baro = 0;
    TDifTemps dt;
    if (!Form_Offset_Track().Ejecuta(d, z, baro, dt, titulo, true, false, false, false)) return false;
    dx = d.x, dy = d.y, dz = z;
    return true;
  };
  v.fn_Pregunta_Offset_Mapa = [](void*, vector2D& d, const char* titulo) {
    float z = 0, baro = 0;
    TDifTemps dt;
    return Form_Offset_Track().Ejecuta(d, z, baro, dt, titulo, true, false, false, false);
  };
  // the nearby-search dialog, made on first use and kept
  TVisor_Varnoxis::Enlaza_Buscar_Proximidad([](TVisor_Varnoxis& visor, const TPuntoCoord& p,
                                               Vector<TStringNomFitx>& f, bool& descargar, float radio,
                                               const char* param, TRectCoord& rect) {
    static TForm_Buscar_Prox* dialogo = new TForm_Buscar_Prox;
    return dialogo->Ejecuta2(visor, p, f, descargar, radio, param, rect);
  });
  v.status_bar = status_bar ? static_cast<wxStatusBar*>(status_bar) : GetStatusBar();
  v.fn_SetStatusBarText = Texto_Barra;
  // dispositivo: the copy's overwrite question and the ring dialogs
  v.fn_MessageBoxEx = [](void*, const char* t, const char* titulo, const char* b1, const char* b2, const char* b3,
                         const char* b4) { return Form_MessageBoxEx().Ejecuta(t, titulo, b1, b2, b3, b4); };
  v.fn_Anillo_Fijo = [](void*) { return Form_Anillo_Fijo().Ejecuta(); };
  // a short text (an angle, a name, a number) and a position, asked in their titled dialogs
  v.fn_Execute_Dialog_Input = [](void*, const char* prompt, const char* titulo, DString& texto) {
    return Execute_Dialog_Input(prompt, titulo, texto);
  };
  // navigation: the route to follow and the waypoint to go to, picked by name
  v.fn_Elige_Ruta = [](void* c) {
    auto* f = new TForm_Seleccion_Objetos;
    const int r = f->EjecutaRutas(&Marco(c)->Visor(), false);
    f->Destroy();
    return r;
  };
  v.fn_Elige_Baliza = [](void*, TBalizas& fichero) {
    int i = -1;
    return Form_Seleccion_Baliza().Ejecuta(i, fichero, false) ? i : -1;
  };
  v.fn_Dialogo_Coordenadas = [](void* c, const char* titulo, TPuntoCoord& p) {
    return Ejecuta_TDialogUTM(p, titulo, false, false, false, -1, nullptr, nullptr, &Marco(c)->Datos());
  };
  v.fn_Anillo_Variable = [](void*) { return Form_Anillo_Variable().Ejecuta(); };
  v.fn_Wizard_Connect = [](void*, TListStorageElementsBase* lista) { Ejecuta_Wizard_Connect_iPhone(lista); };
  if (panel) panel->Init(&v);
}

void MyFrame::SetTitulo() {
  DString titulo;
  visor->GetTituloVarno(titulo);
  SetTitle(wxString::FromUTF8(titulo.c_str()));
  // Once the title names a document the first window's hint has done its work.
  wxStatusBar* b = GetStatusBar();
  if (b && b->GetStatusText(0) == Pista_Inicio() && visor->datos && !visor->datos->DatosVacio())
    b->SetStatusText("", 0);
}

void MyFrame::Carga_Menus_Ppal() {
  // The menus left empty refer to the vectors read again here.
  Completa_Menus();
  visor->Carga_Menus();
}

void MyFrame::Completa_Menus() {
  if (menus_pendientes.empty()) return;
  std::vector<TMenuVarnoxisCreator::TMenuPendiente> p;
  p.swap(menus_pendientes);
  MenuVarnoM.visor = visor.get();
  for (const auto& m : p) MenuVarnoM.Completa_Menu_Barra(m);
  MenuVarnoM.Olvida_Estados();
  Actu_Menu_Config();
}

bool MyFrame::Ofrece_Paneles(TComandasVarnoxis comanda, const char* parametro) {
  return gestor && gestor->Ejecuta_Comanda(comanda, parametro);
}

bool MyFrame::Calibrando() const { return gestor && gestor->Busca<TCFrame_Calibrar_Inferior>() != nullptr; }

// ---- bars, menus, state

void MyFrame::Actu_Botones_Configurables() {
  if (!barras) {
    barras = new TFrame_ToolBarVarno();
    barras->Create_WX(this);
    barras->contexto = this;
    barras->fn_Comanda = &MyFrame::onEjecutaComanda;
  }
  barras->Crea_Botones(0, TipoComandas_ToolBar, nullptr, visor.get(), 24, false);
  barras->Crea_Botones(1, TipoComandas_ToolBar_MovingMap, nullptr, visor.get(), 24, false);
  Enlaza_Combo_Escala();
  MenuVarnoM.visor = visor.get();
  if (panel_mapa) panel_mapa->Actu_Botones();
  Actu_Favoritos();
  Configura_Menu_Ppal();
  Aplica_Mapa_Teclas();
}

void MyFrame::Aplica_Mapa_Teclas() {
  comandas_teclas.clear();
  teclas_mapa.clear();
  std::vector<wxAcceleratorEntry> entradas;
  std::vector<int> usadas;
  auto Recorre = [&](TVectorComandas& v, auto& recorre) -> void {
    for (int i = 0; i < v.Numero(); i++) {
      if (!v.Existe(i)) continue;
      const TItemComanda& it = v[i];
      if (it.submenu) recorre(*it.submenu, recorre);
      int codigo = 0, flags = 0;
      if (it.comanda <= 0 || it.comanda == TVectorComandas::SEPARADOR || !it.tecla ||
          !Tecla_A_wx(it.tecla, codigo, flags) || (int)comandas_teclas.size() >= TVectorComandas::MaxItems)
        continue;
      // A key given twice runs its first command, as the key map's check reports.
      if (std::find(usadas.begin(), usadas.end(), it.tecla) != usadas.end()) continue;
      usadas.push_back(it.tecla);
      const int vk = it.tecla & Tecla_Mascara_VK;
      if (!(it.tecla & (Tecla_Ctrl | Tecla_Alt)) && !(vk >= 0x70 && vk <= 0x87)) {
        teclas_mapa.push_back({it.tecla, {it.comanda, it.parametro}});
        continue;
      }
      entradas.emplace_back(flags, codigo, kPrimerIdTecla + (int)comandas_teclas.size());
      comandas_teclas.push_back({it.comanda, it.parametro});
    }
  };
  Recorre(CjtoComandas_Teclas, Recorre);
  SetAcceleratorTable(entradas.empty() ? wxNullAcceleratorTable
                                       : wxAcceleratorTable((int)entradas.size(), entradas.data()));
}

void MyFrame::Configura_Menu_Ppal() {
  if (CjtoComandas_MenuPpal.Numero() == 0) return;
  if (menu_bar) {
    for (int i = (int)menu_bar->GetMenuCount() - 1; i >= 0; i--) delete menu_bar->Remove(i);
  }
  menus_pendientes.clear();
  MenuVarnoM.Olvida_Estados();
  const bool nueva = !menu_bar;
  if (nueva) menu_bar = new wxMenuBar();
  MenuVarnoM.visor = visor.get();
  if (diferir_menus)
    MenuVarnoM.CreaMainMenu_WX(menu_bar, CjtoComandas_MenuPpal, menus_pendientes);
  else
    MenuVarnoM.CreaMainMenu_WX(menu_bar, CjtoComandas_MenuPpal);
  if (nueva) SetMenuBar(menu_bar);
}

void MyFrame::Actu_Menu_Config() {
  // Once the window has been drawn, whoever reads the menus finds their items.
  if (ventana_dibujada) Completa_Menus();
  if (CjtoComandas_MenuPpal.Numero() == 0 || !menu_bar || Calibrando()) return;
  MenuVarnoM.Actu_Menu_Config(menu_bar);
}

void MyFrame::Actu_Checks_Global() {
  if (gestor) gestor->Actu_Checks_Global();
  if (barras) {
    barras->Actu_Botones();
    barras->SetBarVisible(1, datos && datos->flota.EsActivo());
    const bool visible = !Calibrando();
    if (barras->IsShown() != visible) {
      barras->Show(visible);
      ReLayout();
    }
  }
  Actu_Menu_Config();
}

void MyFrame::Actu_Paneles_Nocturno(bool forzar) {
  SkinVarnoxis.Init(forzar);
  if (barras) barras->SetColors(TColorIG(0x008C9496), SkinVarnoxis.TextWin);
}

void MyFrame::Traduce_Menu() { Carga_Menus_Ppal(); }

void MyFrame::Traduce_Todo() {
  Carga_Menus_Ppal();
  visor->Init_Nombres();
  if (gestor) gestor->Traduce_Todo();
  Actu_Botones_Configurables();
  Campos_ReTranslate();
  // The options tree only when it was ever made: making it here would read it for nothing.
  if (TConfigManagerMain* opciones = visor->GetConfigManagerMain(false)) opciones->ReTranslate();
  // ---- opciones: an open options window follows the language
  if (Form_Opciones_New) Form_Opciones_New->ReTranslate();
}

void MyFrame::ReLayout() {
  if (!barras) return;
  const wxRect r = GetClientRect();
  int h = 0;
  if (barras->IsShown()) {
    h = barras->GetBestSize().y;
    barras->SetSize(0, 0, r.width, h);
  }
  // The dock areas take the rest; until they exist the main map does.
  if (gestor)
    gestor->SetSize(wxRect(r.x, h, r.width, std::max(0, r.height - h)));
  else if (frame_2d)
    frame_2d->SetSize(r.x, h, r.width, std::max(0, r.height - h));
}

bool MyFrame::Layout() {
  ReLayout();
  return wxFrame::Layout();
}

// ---- command entry

int MyFrame::Ejecuta_Comanda(TComandasVarnoxis comanda, const char* parametro, bool forzar, TMonitorProc*,
                             TVisor_Varnoxiswx* v) {
  if ((comanda == Command_Archivo_Guardar_Tracks_Web || comanda == Command_Waypoints_Mostrar) && gestor) {
    // The tracks saved as their list shows them, waypoints imported into the waypoint list: the
    // list opens when it is not open, and does it itself.
    const int de_lista = comanda == Command_Archivo_Guardar_Tracks_Web ? Command_Vuelos_Muestra_Lista : Command_Waypoints_Lista;
    auto lista = [this, de_lista]() -> TCFrame_Listas* {
      for (int i = 0; i < gestor->Numero(); i++)
        if (auto* l = dynamic_cast<TCFrame_Listas*>(gestor->Frame(i)))
          if (l->EsListadoCommand(de_lista)) return l;
      return nullptr;
    };
    if (!lista()) visor->Ejecuta_Comanda_ObjD((TComandasVarnoxis)de_lista, nullptr, false);
    if (TCFrame_Listas* l = lista()) l->Ejecuta_Comanda(comanda, parametro);
    Actu_Checks_Global();
    return 0;
  }
  if (Ofrece_Paneles(comanda, parametro)) return 0;
  switch (comanda) {
    case Command_Vistas_Ver_Arbol_Datos:
      Click_Command_Vistas_Ver_Arbol_Datos();
      return 0;
    case Command_Vistas_Abrir_Segunda_Vista:
      Click_Command_Vistas_Abrir_Segunda_Vista();
      return 0;
    case Command_Archivo_Close:
      Close(true);
      return 0;
    case Command_Archivo_Test1:
      Click_Command_Archivo_DebugAux1();
      return 0;
    case Command_Vistas_Combo_Escala:
      // From a menu the scale box asks its percentage, as its own entry does.
      if (TFrame_Combo_Escala* combo = barras ? barras->ComboEscala() : nullptr) combo->SelectEscalaPorcClick();
      return 0;
    case Command_Vistas_Campos_Hints_Mapa:
      // The fields of the map's hints, in the field selection dialog.
      Verif_Form_Seleccion_Campos();
      if (Form_Seleccion_Campos) Form_Seleccion_Campos->Ejecuta_Hint_Mapas();
      return 0;
    case Command_EditPol_Buscar_DBF:
      // Lists panel: the search bar of the open list.
      if (TCFrame_Listas* l = gestor ? gestor->Busca<TCFrame_Listas>() : nullptr) l->Click_Command_EditPol_Buscar_DBF();
      return 0;
    default:
      break;
  }
  TVisor_Varnoxiswx* destino = v ? v : visor.get();
  const int r = destino->Ejecuta_Comanda_ObjD(comanda, parametro, forzar) ? 1 : 0;
  if (r == 0) return 0;
  Actu_Checks_Global();
  return r == 1 ? 0 : r;
}

int MyFrame::EvEjecutaComanda(TComandasVarnoxis comanda, const char* parametro, TMonitorProc* monitor,
                              TVisor_Varnoxiswx* v) {
  return Ejecuta_Comanda(comanda, parametro, false, monitor, v);
}

int MyFrame::onEjecutaComanda(void* ctx, TComandasVarnoxis comanda, const char* parametro, TMonitorProc* monitor,
                              TVisor_Varnoxiswx* v) {
  return Marco(ctx)->EvEjecutaComanda(comanda, parametro, monitor, v);
}

void MyFrame::Invalidate() {
  if (gestor)
    gestor->InvalidateAll(nullptr);
  else if (frame_2d && frame_2d->Caja())
    frame_2d->Caja()->Refresh(false);
}

int MyFrame::OnKeyEvent(wxKeyEvent& e) {
  // The panel manager takes no key yet: map keys are the map window's own.
  if (gestor && gestor->ExecKeyDownUp(e.GetKeyCode(), e.GetEventType() == wxEVT_KEY_DOWN)) return 1;
  return -1;
}

void MyFrame::Click_Command_Archivo_DebugAux1() {
  Warning_Varnoxis(25003, "Click_Command_Archivo_DebugAux1", 1);
  TProcesosLentos::Test1();
}

// ---- notices from the engine

void MyFrame::Datos_Modificados(TElementoGPS* e) {
  visor->Verifica_Objetos_SenySelec();
  if (gestor) gestor->Datos_Modificados(e);
  Invalidate();
  Actu_Checks_Global();
}

void MyFrame::Cambia_Objeto_Seleccionado() {
  visor->Verifica_Objetos_SenySelec();
  if (gestor) gestor->Set_Seleccionado(datos->GetElemSelect(), visor->Get_SubObjeto_Select());
}

void MyFrame::EvOnAfterPaint(TFrame_2D* mapa) {
  if (!ventana_dibujada) {
    // The map is drawn with the window's first drawing; the menus' items come on the next turn.
    ventana_dibujada = true;
    if (!menus_pendientes.empty()) CallAfter([this] { Completa_Menus(); });
  }
  if (!gestor) return;
  TVisor_Varnoxiswx* v = mapa && mapa->Visor() ? mapa->Visor() : visor.get();
  gestor->Pinta_2D(v->vista_win);
}

bool MyFrame::onStartTimerPlay(bool play_on) {
  if (play_on) {
    if (!play) {
      play = true;
      Invalidate();
      wxWakeUpIdle();
    }
    return true;
  }
  if (play) return true;
  if (!timer_mapas) timer_mapas = new wxTimer(this, 1);
  if (!timer_mapas->IsRunning()) timer_mapas->Start(300, wxTIMER_CONTINUOUS);
  return true;
}

void MyFrame::Revisa_ThreadsCharts(bool forzar) {
  if (timer_mapas) timer_mapas->Stop();
  float porcentaje = 100.0f, porcentaje2 = 100.0f;
  bool mas = false;
  DString texto;
  bool procesos = false;
  if (datos) procesos = datos->charts.EstadoProcesos(porcentaje, texto, porcentaje2, mas, visor->vista_win);
  const bool ocupado = forzar || procesos;
  if (status_bar) {
    if (ocupado) {
      DString t(texto);
      t << " " << porcentaje << "%";
      status_bar->SetStatusText(wxString::FromUTF8(t.c_str()), 2);
    } else {
      status_bar->SetStatusText("", 2);
    }
  }
  if (frame_2d) frame_2d->Actu_Cursor_Arrow(false);
  if (forzar || (ocupado && visor->Puedo_Repintar_Ahora())) Invalidate();
  if ((ocupado || mas) && timer_mapas) timer_mapas->Start(-1, wxTIMER_CONTINUOUS);
}

void MyFrame::EvWarning(int codigo, const char* texto, int nivel) {
  if (Modo_Desarrollador()) {
    auto* e = new wxCommandEvent(WM_QRB_WARNING, 0);
    e->SetInt(codigo);
    e->SetString(wxString::FromUTF8(texto ? texto : ""));
    wxQueueEvent(this, e);
    return;
  }
  Registra_Aviso(codigo, texto, nivel);
}

void MyFrame::onWarning(void* ctx, int codigo, const char* texto, int nivel) {
  std::lock_guard<std::recursive_mutex> bloqueo(mutex_avisos);
  if (ctx && ctx == marco_avisos)
    marco_avisos->EvWarning(codigo, texto, nivel);
  else
    Registra_Aviso(codigo, texto, nivel);
}

void MyFrame::Actu_Favoritos() {
  Config.files.Favorites_Files.ReadRecents();
  if (favoritos) {
    if (favoritos->estado != 3) {
      Warning_Varnoxis(25001, "Thread BMP-Favorites does not stop!", 1);
      return;
    }
    delete favoritos;
    favoritos = nullptr;
  }
  favoritos = new TDatosCrearFavoritos();
  {
    TRelojTierra reloj;
    TRelojTierra::Activa();
    favoritos->CreaLista();
  }
  favoritos->estado = 3;
  Func_Fin_Actu_Favoritos();
}

void MyFrame::Func_Fin_Actu_Favoritos() {
  if (!favoritos) return;
  if (barras) {
    barras->Crea_Botones(2, TipoComandas_Menu_Boton, &favoritos->favoritos, visor.get(), 24, true);
    barras->SetBarVisible(2, favoritos->numero > 0);
    Enlaza_Combo_Escala();
  }
  favoritos->Fin();
  ReLayout();
}

// ---- scripts: the interpreter is bound, nothing runs yet

void MyFrame::PreparaVarnoScript(TVarnoScript& script) {
  script.ventana = this;
  if (visor) Enlaza_VarnoScript(*visor, script);
  // Scripts reach the window's commands and repaint through the runner's hooks.
  script.hooks.ejecuta_comanda = [this](int, int comanda, const char* parametro, TMonitorProc* monitor,
                                        int) -> TElementoGPS* {
    Ejecuta_Comanda(comanda, parametro ? parametro : "", false, monitor, nullptr);
    return nullptr;
  };
  script.hooks.repinta = [this]() { Invalidate(); };
  script.hooks.crea_cxml = [](const std::string& entrada, const std::string& salida, const std::string& item,
                              const std::string& plataformas, std::string& error) {
    DString e;
    const bool ok =
        TMapFactoryUtils::CreateSpecificCXML(entrada.c_str(), salida.c_str(), item.c_str(), plataformas.c_str(), e);
    error = e.c_str();
    return ok;
  };
}

// A script drives the window from the window's thread. While it runs, between its statements
// the toolkit's events are served: the window repaints and answers, a progress window with
// Cancel shows after a moment, the rest of the window is disabled so that nothing else starts,
// and a close request stops the run (the window then closes).
class TScriptEnCurso {
 public:
  TScriptEnCurso(MyFrame& marco_, TVarnoScript& s_, const std::string& nombre_)
      : marco(marco_), s(s_), nombre(nombre_), inicio(std::chrono::steady_clock::now()) {
    marco.script_en_curso = this;
    s.latido = [this] { Latido(); };
  }
  ~TScriptEnCurso() {
    s.latido = nullptr;
    if (progreso) {
      if (progreso->TimerVentanaEsperar) progreso->TimerVentanaEsperar->Enabled = false;
      progreso->Hide();
      progreso.reset();
    }
    for (wxWeakRef<wxWindow>& w : desactivadas)
      if (w) w->Enable();
    wxMenuBar* barra = marco.GetMenuBar();
    if (barra)
      for (size_t i : menus)
        if (i < barra->GetMenuCount()) barra->EnableTop(i, true);
    marco.script_en_curso = nullptr;
  }
  // The run was stopped by Cancel or by the close request.
  bool Parado() const { return s.monitor && s.monitor->HayStop(); }
  void Para() {
    if (s.monitor) s.monitor->Cancelar();
  }

 private:
  void Latido() {
    if (!progreso && std::chrono::steady_clock::now() - inicio >= std::chrono::milliseconds(300)) Muestra();
    if (wxTheApp) wxTheApp->Yield(true);
    if (Parado()) throw TXErrorScript(0, Texto_Idioma("DirizAVE", 81, "Process cancelled by the user").c_str());
  }
  void Muestra() {
    if (!s.monitor) s.monitor = &s.monitor_propio;
    // Cancel shows once the monitor has started; a script's own Monitor.Start restarts it.
    if (s.monitor->pos.load() < 0) s.monitor->Start(1);
    progreso = std::make_unique<TForm_Esperar_Proceso>(nullptr);
    DString texto;
    texto.Dsprintf_Verificado("s", "Running %s", Texto_Idioma("DirizAVE", 384, "Running %s").c_str(), nombre.c_str());
    bool no_responde = false;
    progreso->Display_Proceso(*s.monitor, texto.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), no_responde,
                              false);
    for (wxWindow* w : marco.GetChildren())
      if (!w->IsTopLevel() && w->IsEnabled()) Desactiva(w);
    for (wxWindow* w : wxTopLevelWindows)
      if (w != &marco && w != progreso.get() && w->IsEnabled()) Desactiva(w);
    if (wxMenuBar* barra = marco.GetMenuBar())
      for (size_t i = 0; i < barra->GetMenuCount(); i++)
        if (barra->IsEnabledTop(i)) {
          barra->EnableTop(i, false);
          menus.push_back(i);
        }
    progreso->Show();
    progreso->Raise();
  }
  void Desactiva(wxWindow* w) {
    w->Disable();
    desactivadas.emplace_back(w);
  }

  MyFrame& marco;
  TVarnoScript& s;
  std::string nombre;
  std::chrono::steady_clock::time_point inicio;
  std::unique_ptr<TForm_Esperar_Proceso> progreso;
  std::vector<wxWeakRef<wxWindow>> desactivadas;
  std::vector<size_t> menus;
};

bool MyFrame::Ejecuta_VarnoScript(const char* texto, DString& error, DString& resultado, bool, TVarnoScript* script,
                                  TMonitorProc* monitor) {
  TVarnoScript local;
  TVarnoScript& s = script ? *script : local;
  PreparaVarnoScript(s);
  if (monitor) s.monitor = monitor;
  const size_t antes = s.salida.size();
  // Only the outermost run serves the window: a script a script started runs within it.
  std::unique_ptr<TScriptEnCurso> en_curso;
  if (!script_en_curso && wxThread::IsMain()) {
    std::string nombre = s.fichero.empty() ? std::string("script") : s.fichero;
    const size_t barra = nombre.find_last_of('/');
    if (barra != std::string::npos) nombre = nombre.substr(barra + 1);
    en_curso = std::make_unique<TScriptEnCurso>(*this, s, nombre);
  }
  const bool ok = s.Ejecuta(texto ? texto : "", error);
  resultado << s.salida.substr(antes).c_str();
  if (en_curso) {
    // Stopped on purpose: nothing failed, and no box stands in the way of a close.
    if (!ok && en_curso->Parado()) error = "";
    en_curso.reset();
    if (cerrar_tras_script) {
      cerrar_tras_script = false;
      CallAfter([this] { Close(); });
    }
  }
  return ok;
}

bool MyFrame::Ejecuta_VarnoScriptMsg(const char* texto, bool b, TVarnoScript* script, TMonitorProc* monitor) {
  TVarnoScript local;
  TVarnoScript& s = script ? *script : local;
  DString error, resultado;
  Ejecuta_VarnoScript(texto, error, resultado, b, &s, monitor);
  if (error.strlen()) {
    // What failed, and where.
    DString texto_caja(error.c_str());
    if (!s.lugar_error.empty()) texto_caja << "\n" << s.lugar_error.c_str();
    Application_MessageBox(texto_caja.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 0);
  }
  Datos_Modificados(nullptr);
  return true;
}

bool MyFrame::Abre_Script(const TStringNomFitx& fichero, const char* prefijo, TMonitorProc* monitor) {
  TFicheroQRB f;
  if (!f.Abre(fichero, 9, nullptr)) {
    DString texto;
    texto.Dsprintf_Verificado("s", "Cannot open %s", Texto_Idioma("DirizAVE", 50).c_str(), fichero.c_str());
    Application_MessageBox(texto.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
    return false;
  }
  DString texto(prefijo ? prefijo : "");
  DString todo;
  f.Lee_Todo_Str(todo);
  TVarnoScript s;
  s.fichero = fichero.c_str();
  s.inicio_fichero = (int32_t)texto.strlen();
  texto << todo.c_str();
  Ejecuta_VarnoScriptMsg(texto.c_str(), true, &s, monitor);
  return true;
}

// ---- status bar

wxStatusBar* MyFrame::OnCreateStatusBar(int campos, long estilo, wxWindowID id, const wxString& nombre) {
  auto* barra = new TStatusBar();
  barra->wxStatusBar::Create(this, id, estilo, nombre);
  barra->window = barra;
  barra->SetFieldsCount(campos);
  status_bar = barra;
  barra->AddEvent_RunTime(this, EventoVCL(&MyFrame::StatusBarGPSDblClick), evOnDblClick);
  barra->AddEvent_RunTime(this, EventoVCL(&MyFrame::PopupMenuBarraStatusPopup), evOnContextPopup);
  const int anchos[3] = {-1, 100, 200};
  if (campos == 3) barra->SetStatusWidths(3, anchos);
  return barra;
}

// The field choice of the status bar comes with its dialog; until then a double click does
// nothing.
// The user chooses the data fields the status bar shows.
void MyFrame::StatusBarGPSDblClick(TvclObject*) {
  Verif_Form_Seleccion_Campos();
  if (Form_Seleccion_Campos) Form_Seleccion_Campos->Ejecuta_Barra_Status1();
}

void MyFrame::PopupMenuBarraStatusPopup(TvclObject*) {}

// ---- toolkit handlers

void MyFrame::OnClose(wxCloseEvent&) {
  // A running script stops at its next statement; the window closes once it has.
  if (script_en_curso) {
    cerrar_tras_script = true;
    script_en_curso->Para();
    return;
  }
  // A running slow process keeps the window and everything it works on: nothing is asked,
  // saved or emptied while a worker may still read the data.
  if (Procesos_Lentos_On()) return;
  if (!visor->CanCloseV()) return;
  // The question above may have started one.
  if (Procesos_Lentos_On()) return;
  Destroy();
}

void MyFrame::OnIdle(wxIdleEvent& e) {
  if (!play) return;
  const bool actividad = gestor ? gestor->EvTimer() : frame_2d && frame_2d->EvTimer();
  if (!actividad) play = false;
  Invalidate();
  e.RequestMore();
}

void MyFrame::OnSize(wxSizeEvent& e) {
  ReLayout();
  e.Skip();
}

void MyFrame::OnTimerMapas(wxTimerEvent&) { Revisa_ThreadsCharts(false); }

void MyFrame::OnDropFile(wxDropFilesEvent& e) {
  if (script_en_curso) return;
  Vector<TStringNomFitx> ficheros(0, 10);
  for (int i = 0; i < e.GetNumberOfFiles(); i++) {
    ficheros.Anyade(-1) = TStringNomFitx(e.GetFiles()[i].utf8_str().data());
  }
  const TPointIG p(e.GetPosition().x, e.GetPosition().y);
  visor->Abre_Archivos(ficheros, &p, false, -1, nullptr);
}

// The About and the Preferences items both show the About box.
void MyFrame::OnAbout(wxCommandEvent&) { visor->Ejecuta_Comanda_ObjD(Command_Ayuda_About, "", false); }

void MyFrame::OnMenuOpen(wxMenuEvent& e) {
  // A menu of the bar shows the commands' state of this moment: greyed with their reason,
  // checked as their settings read.
  e.Skip();
  if (!e.IsPopup()) Completa_Menus();
  if (e.IsPopup() || !e.GetMenu() || CjtoComandas_MenuPpal.Numero() == 0 || !menu_bar || Calibrando()) return;
  MenuVarnoM.Actu_Menu_Config(e.GetMenu());
}

void MyFrame::OnMenuClick(wxCommandEvent& e) {
  if (script_en_curso) return;  // the script has the window
  int comanda = e.GetId();
  DString parametro;
  MenuVarnoM.GetCommandString(comanda, parametro);
  Ejecuta_Comanda(comanda, parametro.c_str(), false, nullptr, visor.get());
}

bool MyFrame::Tecla_Usuario(int tecla) {
  for (const auto& t : teclas_mapa) {
    if (t.first != tecla) continue;
    const TComandaTecla c = t.second;
    Ejecuta_Comanda((TComandasVarnoxis)c.comanda, c.parametro.c_str(), false, nullptr, visor.get());
    return true;
  }
  return false;
}

void MyFrame::OnTeclaMapa(wxCommandEvent& e) {
  if (script_en_curso) return;  // the script has the window
  const int i = e.GetId() - kPrimerIdTecla;
  if (i < 0 || i >= (int)comandas_teclas.size()) return;
  // A copy: the command may rebuild the key map.
  const TComandaTecla c = comandas_teclas[(size_t)i];
  Ejecuta_Comanda((TComandasVarnoxis)c.comanda, c.parametro.c_str(), false, nullptr, visor.get());
}

void MyFrame::OnWarningEvent(wxCommandEvent& e) {
  const DString texto(e.GetString().utf8_str().data());
  RegistraComun(texto.c_str(), true);
  if (!gestor) return;
  TCFrame_Warnings* panel = gestor->Busca<TCFrame_Warnings>();
  if (!panel) {
    panel = new TCFrame_Warnings();
    Set_Frame_Inferior_new(panel);
  }
  panel->NewWarining(e.GetInt(), texto.c_str());
}

void MyFrame::OnCargaAutoOpen(wxCommandEvent& e) {
  const int avisos = visor->avisos_modificados;
  visor->Carga_AutoOpen();
  // The map-index read's redraw, when the auto-open's own notice did not already ask for one.
  if (e.GetInt() == 1 && visor->avisos_modificados == avisos) visor->Datos_Modificados(nullptr);
  // ---- overview window: the magnifier and the overview reopen as the settings say
  if (frame_2d) frame_2d->Pide_Restaurar_Ventanas();
  visor->Invalidate();
  // The map takes the keys from the start: they pan and zoom once the window has the focus,
  // before any click on the map.
  if (frame_2d && frame_2d->Caja()) frame_2d->Caja()->SetFocus();
}

void MyFrame::OnQuit(wxCommandEvent&) { Close(true); }

// ---- dock areas and panels

void MyFrame::Crea_Paneles() {
  Enlaza_Frame_2D();
  Enlaza_Frame_Arbol_Datos();
  Enlaza_Frame_Propiedades();  // properties panel
  Enlaza_Frame_Listas();  // lists panel
  Enlaza_Frame_Web_Navigator();  // web page panel
  Enlaza_Graficas_Wx();  // graphs panel
  Enlaza_Frame_Transparencia();  // transparency and image library panels
  Enlaza_Frame_Image_Library();
  // routing simulator and warnings panels
  Enlaza_Frame_Simulador();
  Enlaza_Frame_Warnings();
  Enlaza_Frame_Visor_Campos();  // field viewer panel
  gestor = new TGestorFormsPpal(this);
  gestor->ctx = this;
  gestor->fn_Frames_Cambiados = &MyFrame::onCambiosFrames;
  gestor->fn_Add_Button = &MyFrame::onAddButtonClick;
  panel_mapa = new TCFrame_2D();
  panel_mapa->Set_nFrame(1);
  // Docking makes the map window; only then can the viewer be bound to it.
  Set_Frame_Inferior_new(panel_mapa);
  frame_2d = dynamic_cast<TFrame_2D*>(panel_mapa->Frame_2D());
  Enlaza_Barras_Vista(frame_2d);
  Init_Frame_2D(frame_2d, *visor);
  if (frame_2d) frame_2d->TeclaUsuario = [this](int tecla) { return Tecla_Usuario(tecla); };
  Enlaza_Combo_Escala();
  if (frame_2d) frame_2d->OnDespuesPintar = [this] { EvOnAfterPaint(frame_2d); };
  // ---- calib (begin)
  // Picks on the map reach the open calibration panel, whose point pages show the cross.
  Enlaza_Frame_Calibrar();
  if (frame_2d)
    frame_2d->ProveedorCalibracion = [this]() -> TCFrame_Calibrar_Inferior* {
      return gestor ? gestor->Busca<TCFrame_Calibrar_Inferior>() : nullptr;
    };
  // ---- (end)
}

void MyFrame::Destruye_Paneles() {
  if (!gestor) return;
  TGestorFormsPpal* g = gestor;
  gestor = nullptr;
  delete g;
  panel_mapa = nullptr;
  frame_2d = nullptr;
}

// A map view's buttons run as the main window's: the window's own commands (a second view, the
// panels) are no viewer's, and the others still act on that view.
void MyFrame::Enlaza_Barras_Vista(TFrame_2D* f) {
  if (!f || !f->barras) return;
  f->barras->contexto = this;
  f->barras->fn_Comanda = &MyFrame::onEjecutaComanda;
}

void MyFrame::onCambiosFrames(void* ctx) { Marco(ctx)->Actu_Checks_Global(); }

void MyFrame::onAddButtonClick(void* ctx) { Marco(ctx)->Click_Command_Vistas_Abrir_Segunda_Vista(); }

void MyFrame::Set_Frame_Inferior_new(TFrameFlotante* frame) {
  if (!gestor || !frame || gestor->Busca(frame) >= 0) return;
  gestor->AnyadeFrame8s(frame);
  Actu_Checks_Global();
}

void MyFrame::Cierra_Frame_new(TFrameFlotante* frame, bool borrar, bool forzar) {
  if (gestor) gestor->Cierra_Frame_8s(frame, borrar, forzar);
  visor->Modificado_Objetos(false, nullptr);
  Actu_Checks_Global();
}

void MyFrame::Cierra_Todos_Frames() {
  if (gestor) gestor->Cierra_Todos(panel_mapa);
}

bool MyFrame::isFrameOn(TComandasVarnoxis comanda) {
  if (!gestor) return false;
  switch (comanda) {
    case Command_Vistas_Ver_Arbol_Datos:
      return gestor->Busca<TCFrame_Arbol_Datos>() != nullptr;
    case Command_Vistas_Muestra_Image_Library:
      return gestor->Busca<TCFrame_Image_Library>() != nullptr;
    case Command_MovingMap_Muestra_Lista:
    case Command_Mapas_Muestra_Lista:
    case Command_Waypoints_Lista:
    case Command_Mapa3D_Muestra_Lista:
    case Command_Vuelos_Muestra_Lista:
    case Command_Rutas_Muestra_Lista:
    case Command_Popup_Vuelos_Editar_Roadbook: {
      TCFrame_Listas* l = gestor->Busca<TCFrame_Listas>();
      return l && l->EsListadoCommand(comanda);
    }
    case Command_Mapas_Muestra_Frame_Transparencias:
      return gestor->Busca<TCFrame_Transparencia>() != nullptr;
    case Command_Vuelos_Muestra_Graficas:
      return gestor->Busca<TCFrame_Graficas_2011>() != nullptr;
    case Command_Rutas_Optimizar_Ruta:
      return gestor->Busca<TCFrame_Simulador>() != nullptr;
    default:
      return false;
  }
}

void MyFrame::Click_Command_Vistas_Abrir_Segunda_Vista() {
  if (!gestor) return;
  TRelojTierra reloj;
  TRelojTierra::Activa();
  // The smallest number from 2 up that no open map view carries.
  int n = 2;
  for (bool usado = true; usado;) {
    usado = false;
    for (int i = 0; i < gestor->Numero(); i++) {
      auto* p = dynamic_cast<TCFrame_2D*>(gestor->Frame(i));
      if (p && p->Get_nFrame() == n) {
        usado = true;
        n++;
        break;
      }
    }
  }
  auto* panel = new TCFrame_2D();
  panel->Set_nFrame(n);
  auto* nuevo = new TVisor_Varnoxiswx();
  // The hook table with this window as context; the panel binds once docked.
  Init_Frame_2D(nullptr, *nuevo);
  // Attaching a viewer makes it the document's map opener and attachment player: those stay
  // with the main viewer, which outlives every further view.
  visor->SetDatosC(datos.get());
  TVistaIDCgps vista;
  visor->vista_win.Guarda_Vista(vista);
  nuevo->vista_win.Restaura_Vista(vista);
  Set_Frame_Inferior_new(panel);
  panel->Init(nuevo);
  Enlaza_Barras_Vista(dynamic_cast<TFrame_2D*>(panel->Frame_2D()));
  if (!panel->Frame_2D()) {
    // No map window: nothing would delete the viewer with the panel.
    delete nuevo;
    nuevo = nullptr;
  }
  panel->Actu_Botones();
  if (nuevo) {
    nuevo->Cambio_View();
    if (nuevo->fn_InvalidateAll) nuevo->fn_InvalidateAll(nuevo->ctx_GUI, nullptr);
  }
}

// Lists panel
bool MyFrame::Muestra_Lista(TElementoGPS* e, TCampos* campos, const char* titulo, int modo) {
  if (!gestor || !e) return false;
  Activa_Frame_Listas(e, campos, titulo, modo);
  return true;
}

void MyFrame::Click_Command_Vistas_Ver_Arbol_Datos() {
  if (!gestor) return;
  if (TCFrame_Arbol_Datos* arbol = gestor->Busca<TCFrame_Arbol_Datos>()) {
    Cierra_Frame_new(arbol, true, false);
  } else {
    auto* nuevo = new TCFrame_Arbol_Datos();
    Set_Frame_Inferior_new(nuevo);
    nuevo->Init(visor.get(), nullptr);
    Config.vistas.View_Tree = true;
  }
  Actu_Checks_Global();
}

// ---- properties panel (begin)
bool MyFrame::isFramePropsVis() const { return gestor && gestor->Busca<TCFrame_Propiedades>() != nullptr; }

bool MyFrame::EvMuestraPropiedades(TElementoGPS* e, bool modal, TEnumCampo campo, bool flag, const char* texto) {
  if (!gestor) return false;
  if (modal) return gestor->Ejecuta_Frame_Props_Modal(e, visor.get(), flag, texto, campo);
  visor->SetObjetoSeleccionado(e);
  TDatos_Varnoxis* d = visor->datos;
  TElementoGPS* mostrar = nullptr;
  if (d) mostrar = d->Multiple().seleccionados.Numero() > 1 ? &d->Multiple() : d->GetElemSelect();
  if (!mostrar) return false;
  auto* panel = gestor->Busca<TCFrame_Propiedades>();
  if (panel) {
    gestor->SetVisible(panel);
    if (panel->GetElem() == mostrar) return true;
  } else {
    panel = new TCFrame_Propiedades();
    Set_Frame_Inferior_new(panel);
  }
  panel->Init(mostrar, visor.get(), false);
  Datos_Modificados(mostrar);
  Actu_Checks_Global();
  if (campo != -1 && gestor->EsVisible(panel)) panel->Edita_Campo(campo, true);
  return true;
}
// ---- properties panel (end)

// ---- other panels (begin)
bool MyFrame::EvMuestraLista(TElementoGPS* e, TCampos* campos, const char* titulo, int numero, int modo) {
  if (!gestor || !e) return true;
  TCFrame_Listas* abierto = gestor->Busca<TCFrame_Listas>();
  if (abierto && abierto->GetETipo() == TFrameListasDatos::Tipo_Lista(e, numero)) {
    if (modo != 1) Cierra_Frame_new(abierto, true, true);
    return true;
  }
  if (modo != 0) Activa_Frame_Listas(e, campos, titulo, numero);
  return true;
}

void MyFrame::Activa_Frame_Listas(TElementoGPS* e, TCampos* campos, const char* titulo, int numero) {
  if (!gestor) return;
  if (TCFrame_Listas* abierto = gestor->Busca<TCFrame_Listas>()) Cierra_Frame_new(abierto, true, true);
  auto* lista = new TCFrame_Listas();
  if (titulo) lista->titulo = titulo;
  Set_Frame_Inferior_new(lista);
  lista->Activa(e, numero, visor.get(), campos);
  Actu_Checks_Global();
}

bool MyFrame::EvMuestraGraficas(TElementoGPS* e) {
  if (!gestor) return false;
  TVolGPS* track = e && e->Tipo() == TIPO_OBJ_TRACK ? Como_Track(e) : nullptr;
  TCFrame_Graficas_2011* panel = gestor->Busca<TCFrame_Graficas_2011>();
  if (panel && !track) {
    Cierra_Frame_new(panel, true, true);
    return false;
  }
  if (Modo_Uso_Aire() || Config.tracks.Draw_LandAltitude_Graph.Get()) visor->Carga_DEM_Para_Altura_Suelo_Track();
  if (datos->vuelos.vuelos.Numero() > 0) {
    if (!datos->tabla_proximidades) {
      datos->tabla_proximidades = std::make_unique<TTablaProximidades>();
      datos->tabla_proximidades->documento = datos.get();
      datos->tabla_proximidades->Recalculate();
    }
    if (!panel) {
      panel = new TCFrame_Graficas_2011();
      Set_Frame_Inferior_new(panel);
    }
    panel->Activate(track, visor.get());
  }
  Actu_Checks_Global();
  return false;
}

bool MyFrame::EvMuestraImgLib() {
  if (!gestor) return true;
  if (TCFrame_Image_Library* abierto = gestor->Busca<TCFrame_Image_Library>())
    Cierra_Frame_new(abierto, true, true);
  else
    Set_Frame_Inferior_new(new TCFrame_Image_Library(this, visor.get()));
  Actu_Checks_Global();
  return true;
}

bool MyFrame::EvMuestraFrameTransparencias() {
  TCjtoCharts& charts = datos->charts;
  if (!gestor || charts.VecCharts.Numero() == 0) return false;
  TElementoGPS* sel = datos->GetElemSelect();
  TMapa* mapa = dynamic_cast<TMapa*>(sel);
  bool en_set = false;
  for (int i = 0; mapa && i < charts.VecCharts.Numero(); i++)
    en_set |= charts.VecCharts.Existe(i) && &charts.Mapa(i) == mapa;
  if (!en_set) mapa = &charts.Mapa(0);
  charts.Pon_Delante(*mapa);
  visor->Invalidate(&InvTodo);
  if (TCFrame_Transparencia* abierto = gestor->Busca<TCFrame_Transparencia>()) {
    Cierra_Frame_new(abierto, true, true);
    return false;
  }
  auto* panel = new TCFrame_Transparencia();
  Set_Frame_Inferior_new(panel);
  panel->Init(visor.get(), mapa);
  return true;
}

void MyFrame::Muestra_Simulador_OnRoad(TBaliza* wpt, bool flag) {
  if (!gestor || !Modo_Desarrollador()) return;
  if (TCFrame_Simulador* abierto = gestor->Busca<TCFrame_Simulador>()) {
    if (!wpt)
      Cierra_Frame_new(abierto, true, true);
    else
      abierto->SetWpt(flag, *wpt);
    return;
  }
  auto* panel = new TCFrame_Simulador();
  Set_Frame_Inferior_new(panel);
  panel->Activate(visor.get());
  if (wpt) panel->SetWpt(flag, *wpt);
}

void MyFrame::Start_Web_Navigator(const char* pagina, bool ancho, const char* texto) {
  if (!wxThread::IsMain()) {
    // Windows are the main thread's: the request waits for its event loop.
    const std::string p = pagina ? pagina : "", t = texto ? texto : "";
    CallAfter([this, p, ancho, t] { Start_Web_Navigator(p.c_str(), ancho, t.c_str()); });
    return;
  }
  if (!gestor) return;
  const char* p = pagina ? pagina : "";
  TCFrame_Web_Navigator* panel = gestor->Busca<TCFrame_Web_Navigator>();
  if (!*p) {
    if (panel) Cierra_Frame_new(panel, true, true);
    return;
  }
  std::string local;
  DString error;
  // Web addresses are the desktop browser's: the panel shows no remote page.
  if (Destino_Direccion_Web(p, local, error) == destWebNavegador) {
    Lanza_Navegador(p);  // a failure is told to the user there
    return;
  }
  if (panel)
    Cierra_Frame_new(panel, false, true);
  else
    panel = new TCFrame_Web_Navigator();
  panel->ancho_recomendado = ancho ? 2100 : 1800;
  TVarnoScriptHtml script;
  PreparaVarnoScript(script);
  TStringNomFitx url(p), generada;
  error = "";
  bool ok = panel->ParseVarnoScript(url, generada, script, error);
  if (ok && Destino_Direccion_Web(url.c_str(), local, error) != destWebPanel) ok = false;
  if (!ok) {
    delete panel;
    RegistraComun(error.c_str(), true);
    Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
    return;
  }
  Set_Frame_Inferior_new(panel);
  panel->Init(url.c_str(), texto);
}

void MyFrame::MuestraVisorCampos() {
  if (!gestor) return;
  auto* panel = new TCFrame_Visor_Campos();
  Set_Frame_Inferior_new(panel);
  panel->Init(visor.get());
}

void MyFrame::Set_Modo_Calibracion(bool on, TMapa* mapa, bool silencio) {
  if (!gestor) return;
  if (TCFrame_Calibrar_Inferior* abierto = gestor->Busca<TCFrame_Calibrar_Inferior>()) {
    const DString pregunta = Texto_Idioma("Mapas", 41), titulo = Texto_Idioma("DirizAVE", 1);
    if (!silencio && Application_MessageBox(pregunta.c_str(), titulo.c_str(), 4) != 6) return;
    // An image opened only to be calibrated goes with its calibration (the viewer empties the
    // map set); the view then has no projection to keep.
    TCjtoCharts& charts = datos->charts;
    TMapa* primario = charts.VecCharts.Numero() > 0 ? charts.Primario() : nullptr;
    if (primario && (primario->Calibrando || !primario->nombre.strlen()) && visor->vista)
      visor->vista->Proyeccion_NULL();
    Cierra_Frame_new(abierto, true, true);
    visor->Fin_Calibracion_Mapa();
    visor->Aborta2();
    Invalidate();
  }
  if (on) {
    Cierra_Todos_Frames();
    auto* panel = new TCFrame_Calibrar_Inferior();
    Set_Frame_Inferior_new(panel);
    if (mapa) {
      panel->Activate(mapa, visor.get());
      visor->Calibrar_Mapa(mapa);
    }
  }
  Actu_Checks_Global();
  SetTitulo();
}
// ---- (end)

// ---- main button bars

void MyFrame::Enlaza_Combo_Escala() {
  if (!frame_2d) return;
  TFrame_Combo_Escala* combo = barras ? barras->ComboEscala() : nullptr;
  frame_2d->frame_escala = combo;
  if (!combo) return;
  frame_2d->Set_Frame_Escala(combo);
  frame_2d->SetComboEscala(frame_2d->escala_combo);
}
