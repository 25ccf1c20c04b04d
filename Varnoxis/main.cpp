// Program entry: binds the layers' hooks, opens the settings, makes the program folders,
// reads the command line, loads the language, the datum table, the projections and the
// plug-ins, then runs the main window until it is closed.
#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "ModulosComunes/ficheros/temporales_pendientes.h"
#include "ModulosComunes/internet/Thread_FileDownload.h"
#include "ModulosComunes/texto/DgStringF.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/sistema/carpetas_programa.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/texto/codepages.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/balizas_mapas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/documento/manager_files_listas.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "MotorVarno/graficas/despegues.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/PlugInVectors.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/movingmap/quarn_logger.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/superposiciones/escalas_norm.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/enlace_despegues.h"
#include "MotorVarno/tracks/tabla_proximidad_wpts_tracks.h"
#include "MotorVarno/visor/cache_3d.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/dibujos_vectoriales.h"
#include "MotorVarno/visor/luz_normals.h"
#include "MotorVarno/visor/simbolos_navegacion.h"
#include "MotorVarno/visor/transiciones.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo_aprs_terminal.h"
#include "Protocolos_GPS/protocolos.h"
#include "Protocolos_GPS/registra_gps.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/TextureMerger.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/red_creator.h"  // vector-map editing
#include "MotorVarno/routing/signpost_paint.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "forms/wx/Unit_Form_Alternativas_Ruta.h"
#include "forms/wx/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/Unit_Form_MessageBox_Check.h"
#include "forms/comun/Unit_Form_Proyeccion.h"
#include "forms/wx/dialogo_archivo_wx.h"
#include "forms/wx/dialogo_input.h"
#include "forms/wx/menu_send_to.h"
#include "forms/wx/wx_vcl_Form.h"
#include "forms/wx/wx_main_frame.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/wx/Unit_Form_Opciones_New.h"  // options dialogs
// map files, merges and downloads
#include "MotorVarno/importacion/charts_a_ecw.h"
#include "MotorVarno/importacion/importador_mapas.h"
#include "forms/wx/Unit_Form_DescargadorMapasInternet.h"
#include "forms/wx/Unit_Form_Pregunta_Radios.h"
#include "forms/comun/property_controls.h"
#include "forms/wx/property_controls_wx.h"  // property grid
#include "forms/wx/Unit_Form_Importar_TXT.h"  // text import
#include "forms/wx/Unit_Form_Proyeccion_Datum.h"
#include "MotorVarno/documento/importador_datos.h"
#include "forms/wx/Unit_Form_Propiedades_Subtrack.h"  // sub-tracks
#include "forms/wx/Unit_Form_Alarmas_Campos.h"      // rutas
#include "forms/wx/Unit_Form_Proyectar_Waypoint.h"  // rutas
#include "forms/wx/Unit_Form_Seleccion_Baliza.h"    // rutas
// ---- Garmin uploads (begin)
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "forms/wx/wx_pregunta_track_garmin.h"
// ---- (end)

namespace {

// Warnings outside developer mode: the errors (level 1) go to the main log, unstamped.
void Warning_Al_Registro(void*, int codigo, const char* texto, int nivel) {
  if (nivel != 1) return;
  DString linea("Warning ");
  linea << codigo << ": " << (texto ? texto : "");
  RegistraComun(linea.c_str(), false);
}

// Lower layers reach the upper ones only through the hooks they own; every one is bound
// here, before anything else runs.
void Enlaza_Capas() {
  Enlaza_Registro_PacketBits([](const char* texto) { RegistraComun(texto, false); });
  Enlaza_Proyector_Coordenadas();
  Enlaza_Menu_SendTo();
  Registra_Protocolos_Puertos();
  Enlaza_Modo_Desarrollador_Visor();
  Enlaza_Opciones_Visor();
  Enlaza_QuarnLogger_Idioma();
  Registra_Zip_Backend();
  Enlaza_Temporales_Imagenes();
  Enlaza_Ficheros_Bloques();
  Enlaza_PlugIns_Imagenes();
  Enlaza_PlugIns_Vectoriales();
  Enlaza_Carga_Pack_Simbolos([](const char* pack) { CacheBMP.CargaTodoZip(pack); });
  TGeoCode::Enlaza_Iconos([](const char* pack, const char* nombre) { return CacheBMP.Carga_DIB_dezip(pack, nombre); });
  Enlaza_Formato_Varnoxis();
  Enlaza_Cabeceras_DEM();
  Enlaza_Mascara_Seleccion_Mapas(
      [](TTElementoGPS_Sels& s, const TElementoGPS& e) { return s.GetSelMask(&e) | (s.flags & 4); });
  Enlaza_Iconos_Skin_Cache();
  Enlaza_Iconos_Campos_Cache();
  Enlaza_Iconos_Adjuntos_Cache();
  Enlaza_Escalas_Norm_Campos();
  Enlaza_Iconos_3D_Visor();
  Enlaza_Luz_Visor();
  Enlaza_Transiciones_Visor();
  Enlaza_Aviso_OpenGL(Warning_Varnoxis);
  Enlaza_Usar_Texturas_24([] { return Config.Usar_Texturas_24.Get(); });
  CallbackWarningsVarnoxis.Instala(Warning_Al_Registro, nullptr);
  TForm_Esperar_Proceso::InitCallbacks(nullptr);
  Enlaza_Procesos_Lentos_Internet();
  // ---- route formats (begin)
  Enlaces_Formatos().lee_olc = Lee_Ruta_OLC_Enlace;
  // ---- (end)
  // ---- GPX and text readers (begin)
  Enlaza_Lectores_GPX_TXT();
  Enlaza_Gestores_Listas();
  // ---- (end)
  // ---- NMEA codec (begin)
  Registra_Codec_NMEA();
  // ---- (end)
  // ---- IGC files (begin)
  // ---- (end)
  // ---- take-off sites (begin)
  Enlaza_Obten_Despegue(Obten_Despegue_Global);
  // ---- (end)
  // ---- route lists and detailing (begin)
  Enlaza_Ruta_a_Routing();
  Enlaza_Detallado_Visor();
  Enlaza_Track_a_Ruta();
  // The maps' marine-chart queries and routing tests reach waypoints through it.
  Enlaza_Balizas_a_Mapas();
  // ---- (end)
  // ---- track cleaning and track list (begin)
  // The near-tracks table reads the document's first track and waypoint-file lists.
  Enlaza_Documento_Proximidad();
  // ---- (end)
  // ---- other track formats and APRS (begin)
  Enlaza_Lector_APRS_Tracks();
  Enlaza_NMEA_APRS();
  // ---- (end)
  // ---- NMEA and Magellan (begin)
  // ---- (end)
  // ---- GPX tracks (begin)
  Enlaza_Escritor_GPX();
  // ---- (end)
  // ---- compiled map writer (begin)
  Enlaza_Indice_GeoCodes_MPVF();
  Enlaza_Atlas_Texturas();
  // ---- (end)
  // ---- KML, KMZ and TCX (begin)
  Enlaza_Escritor_TCX();
  // ---- (end)
  // ---- plug-ins and vector exports (begin)
  Enlaza_Dibujo_Vectorial_Visor();
  // ---- (end)
  // ---- point reduction and contest routes (begin)
  // ---- (end)
  // ---- waypoint formats and POI folders (begin)
  Enlaza_Iconos_Capas_Cache();
  // ---- (end)
  // ---- document and its shells (begin)
  Enlaza_Documento_Protocolos();
  // ---- (end)
  // ---- file kinds and open-save service (begin)
  // The map layers reach the kind by extension and the open and save service through it.
  Enlaza_Servicios_Archivos_Documento();
  ElemsIO_Enlaza_Pregunta_Proyeccion(Pregunta_Proyeccion_Form);
  // ---- (end)
  // ---- file types and name dialog (begin)
  Enlaza_Dialogo_Archivo_wx();
  // The engine's short-text questions and its notices with a check box.
  Enlaza_Pregunta_Texto(Execute_Dialog_Input);
  Enlaza_MessageBox_Check([](const char* texto, const char* titulo, int flags, bool& check) {
    return Form_MessageBox_Check().Ejecuta(texto, titulo, flags, check, true);
  });
  // The save-as question of the open and save service asks its projection in a dialog.
  ElemsIO_Enlaza_Pregunta_Proyeccion(Pregunta_Proyeccion_Form);
  // ---- (end)
  // ---- text import (begin)
  Enlaza_Dialogo_Importar_TXT(Dialogo_Importar_TXT_Form);
  Enlaza_Pregunta_Proyeccion_Import(Pregunta_Proyeccion_Import_Form);
  // ---- (end)
  // ---- workspace sets and viewer opening (begin)
  // Command files offer their developer items while the viewer is in developer mode.
  Enlaza_Modo_Desarrollador_Comandas(Modo_Desarrollador);
  // ---- (end)
  // ---- calibration model (begin)
  // ---- (end)
  // ---- map object (begin)
  // ---- (end)
  // ---- calibration files (begin)
  // ---- (end)
  // ---- interchange files (begin)
  // ---- (end)
  // ---- command catalogue and generated menus (begin)
  // The mode of use: flights measure and show their values as the air mode asks, field
  // names and presets follow it, and land-only commands are offered neither at sea nor in
  // the air.
  Enlaza_Modos_Uso_Visor();
  // The variable-colour menu lists the fields that can colour a track.
  Enlaza_Campos_Colorear([](Vector<TCampoColorear>& lista) {
    TCampos campos;
    campos.Set_Campos_Disponibles_Colorv();
    for (int i = 0; i < campos.Numero(); i++) {
      if (!campos.Existe(i)) continue;
      TCampoColorear& c = lista.Anyade(-1);
      c.campo = campos[i].campo;
      Nombre_Campo(c.campo, c.nombre, 0);
      c.icono = IDicon_Campo(c.campo);
    }
  });
  // ---- (end)
  // Navigation symbols: turn pictures follow the night vision setting.
  Enlaza_Simbolos_Navegacion();
  // The mobiles' 3D icons.
  Enlaza_Modelo_Movil();
  // ---- map factory runs (begin)
  Enlaza_Importador_Mapas();
  // ---- (end)
  // Map and DEM import commands of the viewer.
  Enlaza_ImportadorMapas_Visor();
  // property grid: the in-place editor's toolkit controls
  Enlaza_Controles_Editor_Wx();
  // Property writes go through the viewer, which records their undo.
  Enlaza_Modifica_Campo_Props([](TVisor_Varnoxis* v, TElementoGPS& e, TEnumCampo c, TValCampo& x) {
    return v && v->Modifica_Campo_Global3(e, c, x);
  });
  // ---- options, command editor, field lists, datums and about box (begin)
  Enlaza_Dialogos_Opciones_Wx();
  // ---- (end)
  // ---- map files, merges and downloads (begin)
  Enlaza_Pregunta_Radios(Pregunta_Radios_Form);
  // ---- (end)
  // ---- vector-map editing (begin)
  // The viewer builds the road network of an edited vector map with the factory's compiler.
  Enlaza_Fabrica_RedCreator(TRedCreator::Nuevo);
  // Road networks: builders' networks wait in the program's temporary files; signpost panels
  // take their pictures from the icon cache.
  Enlaza_Temporales_Red({[](const char* n) { return GestorArchivosTemporales.Nuevo(n); },
                         [](const TStringNomFitx& f) { GestorArchivosTemporales.Fin(f); }});
  Enlaza_Iconos_Signpost({[](const char* n) { return CacheBMP.Carga_DIB_searching(n); },
                          [](const char* pack, const char* n) { return CacheBMP.Carga_DIB_dezip(pack, n); }});
  // ---- (end)
  // The viewer's dialogs: road alternatives, map downloads and chart conversion, the choice
  // question (-1 when cancelled), sub-tracks, waypoint selection and projection, the range of
  // the colouring field.
  TVisor_Varnoxis::TDialogosVisor dialogos;
  dialogos.ventana_alternativas = Actu_Form_Alternativas_Ruta;
  dialogos.descargador_mapas = Descargador_Mapas_Form;
  dialogos.convierte_charts = Convierte_Charts;
  dialogos.pregunta_radios = [](void*, const char* titulo, const char* pregunta, const std::vector<DString>& opciones,
                                int pre) {
    Vector<DString> textos;
    for (const DString& o : opciones) textos.Anyade(o);
    int elegido = pre;
    return Pregunta_Radios(textos, elegido, titulo, pregunta) ? elegido : -1;
  };
  dialogos.subtrack_activa = Activa_Form_Propiedades_Subtrack;
  dialogos.subtrack_ejecuta = Ejecuta_Form_Propiedades_Subtrack;
  dialogos.seleccion_balizas = [](TVisor_Varnoxis&, TBalizasBase& origen, VectorP<TBaliza>& elegidas) {
    return Form_Seleccion_Baliza().Ejecuta(elegidas, origen, false);
  };
  dialogos.proyectar_waypoint = [](TVisor_Varnoxis& v, TBaliza& w, TBalizas& destino) {
    Form_Proyectar_Waypoint().Inicia(w, destino, &v);
    return true;
  };
  dialogos.pinta_proyeccion = Pinta_Proyeccion_Visor;
  dialogos.alarma_campo = [](TVisor_Varnoxis&, TAlarmaCampo& alarma, TEnumCampo campo) {
    return Form_Alarmas_Campos().Ejecuta(alarma, campo, false);
  };
  TVisor_Varnoxis::Enlaza_Dialogos(dialogos);
  // ---- Garmin uploads: the question before a track upload, on the main thread (begin)
  fn_Pregunta_Nombre_Track_Garmin = Pregunta_Nombre_Track_Garmin_wx;
  // ---- (end)
}

// The global services the run made, deleted once at exit in a fixed order. The workers go
// first: a download or slow process still running would write to the log and the settings
// after they were gone. The log goes after every global that may still write to it.
void Limpia_Globales() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  // Workers: slow processes left behind, file previews, then the download thread (its
  // destructor cancels the transfer and joins). The sound queue plays nothing on this
  // platform and has no thread to join.
  EndProcesosLentos();
  Fin_Vistas_Previas();
  delete ThreadFileDownload;
  ThreadFileDownload = nullptr;

  delete PtrIdiomaDef;
  PtrIdiomaDef = nullptr;
  Campos_DeleteGlobals();
  CamposXML.DeleteGlobals();
  CloseMultipleFiles();
  // The datum table, the units and the element open and save service are objects of their
  // own and go with the static destructors; the settings write "gps.ini" now, while the log
  // can still take a failure.
  Config.Flush();
  // The raster cell and tile caches free their cells with their readers here.
  TMapaVectorialFast::DeleteGlobals();
  // The navigation-event logger, the projections, the plug-in list and the code-page tables
  // are objects of their own or stay for the static destructors that still reach them.
  CacheBMP.Vacia();
  // The coordinates manager made on the first request for a position's fields.
  TCoordsManager::DeleteInstance();
  // Command vectors: the desktop ones emptied, the device ones deleted.
  Libera_Vectores_Comandas();
  TDibVect::DeleteGlobals();
  TGestorArchivosTemporales::DeleteGlobals();
  IDC::DeleteGlobals();
  TVolGPS::DeleteGlobals();
  // Nothing above writes to the log any more: its "End" entry closes the run.
  delete RegistraGPS;
  RegistraGPS = nullptr;
  TStringNomFitx::DeleteGlobals();
  DStringF::Close();
  TFicheroQRB::DeleteGlobals();
  Delete_Globals_VCLwx();
}

// The application object: one main window; the program ends when it closes. There is no
// request to open a document while running here: desktop files pass files as arguments.
class MyApp : public wxApp {
 public:
  bool OnInit() override {
    // Forms and layouts: numbers keep the "." whatever locale GTK took from the environment.
    Locale_Numerico_C();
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
    Limpia_Globales();
    wxApp::CleanUp();
  }

 private:
  MyFrame* marco = nullptr;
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
  if (!con_ventana) ListaMapasPlugIn.Init2(error_plugins, nullptr);
  // The protocols the plug-ins declare join the device protocols.
  LProtocolos.Aynade_Protocolos_PlugIns();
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
    // Only the program's name reaches the toolkit: the files were taken above.
    int argc_wx = 1;
    char* argv_wx[] = {argv[0], nullptr};
    rc = wxEntry(argc_wx, argv_wx);
  }
  // Also when no window ran.
  Limpia_Globales();
  return rc;
}
