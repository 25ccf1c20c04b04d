// The start-up bindings of every owner of hooks, and the release of the program-wide services.
#include "Varnoxis/arranque.h"

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "ModulosComunes/ficheros/temporales_pendientes.h"
#include "ModulosComunes/internet/Thread_FileDownload.h"
#include "ModulosComunes/texto/DgStringF.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/tracks/volgps_fwd.h"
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
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_enlaces.h"
#include "MotorVarno/visor/visor_escritorio.h"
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
#include "ModulosComunes/dibujo/enlaces_opengl.h"
#include "MotorVarno/comandas/enlaces_comandas.h"
#include "MotorVarno/documento/enlaces_documento.h"
#include "MotorVarno/mapas/enlaces_mapas.h"
#include "MotorVarno/routing/enlaces_routing.h"
#include "MotorVarno/tracks/enlaces_tracks.h"

namespace {

// Warnings outside developer mode: the errors (level 1) go to the main log, unstamped.
void Warning_Al_Registro(void*, int codigo, const char* texto, int nivel) {
  if (nivel != 1) return;
  DString linea("Warning ");
  linea << codigo << ": " << (texto ? texto : "");
  RegistraComun(linea.c_str(), false);
}

// The variable-colour menu lists the fields that can colour a track.
void Lista_Campos_Colorear(Vector<TCampoColorear>& lista) {
  TCampos campos;
  campos.Set_Campos_Disponibles_Colorv();
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    TCampoColorear& c = lista.Anyade(-1);
    c.campo = campos[i].campo;
    Nombre_Campo(c.campo, c.nombre, 0);
    c.icono = IDicon_Campo(c.campo);
  }
}

}  // namespace

void Enlaza_Capas() {
  Enlaza_Codecs({[](const char* texto) { RegistraComun(texto, false); }});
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
  // Plug-in maps load their symbol pack through the icon cache; maps drawn as elements take
  // their frame from the viewer's selection record.
  Enlaza_Mapas({[](const char* pack) { CacheBMP.CargaTodoZip(pack); },
                [](TTElementoGPS_Sels& s, const TElementoGPS& e) { return s.GetSelMask(&e) | (s.flags & 4); }});
  Enlaza_Formato_Varnoxis();
  Enlaza_Cabeceras_DEM();
  Enlaza_Iconos_Skin_Cache();
  Enlaza_Iconos_Campos_Cache();
  Enlaza_Iconos_Adjuntos_Cache();
  Enlaza_Escalas_Norm_Campos();
  Enlaza_Iconos_3D_Visor();
  Enlaza_Luz_Visor();
  Enlaza_Transiciones_Visor();
  Enlaza_OpenGL({Warning_Varnoxis, [] { return Config.vista3d.Usar_Texturas_24.Get(); }});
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
  // ---- take-off sites (begin)
  Enlaza_Tracks({Obten_Despegue_Global});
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
  // ---- waypoint formats and POI folders (begin)
  Enlaza_Iconos_Capas_Cache();
  // ---- (end)
  // ---- document and its shells (begin)
  Enlaza_Documento_Protocolos();
  // ---- (end)
  // ---- file kinds and open-save service (begin)
  // The map layers reach the kind by extension and the open and save service through it.
  Enlaza_Servicios_Archivos_Documento();
  // The open and save service asks its projection in a dialog; the text import asks its
  // columns, and its projection and datum, in the import dialog.
  Enlaza_Documento({Pregunta_Proyeccion_Form, Dialogo_Importar_TXT_Form, Pregunta_Proyeccion_Import_Form});
  // ---- (end)
  // ---- file types and name dialog (begin)
  Enlaza_Dialogo_Archivo_wx();
  // The engine's short-text questions, its notices with a check box and its choice dialog.
  Enlaza_Preguntas_Usuario({Execute_Dialog_Input,
                            [](const char* texto, const char* titulo, int flags, bool& check) {
                              return Form_MessageBox_Check().Ejecuta(texto, titulo, flags, check, true);
                            },
                            Pregunta_Radios_Form});
  // ---- (end)
  // ---- command catalogue and generated menus (begin)
  // The mode of use: flights measure and show their values as the air mode asks, field
  // names and presets follow it, and land-only commands are offered neither at sea nor in
  // the air.
  Enlaza_Modos_Uso_Visor();
  // Command files offer their developer items while the viewer is in developer mode.
  Enlaza_Comandas({Modo_Desarrollador, Lista_Campos_Colorear});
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
  Enlaza_Propiedades({[](TVisor_Varnoxis* v, TElementoGPS& e, TEnumCampo c, TValCampo& x) {
    return v && Escritorio_Visor(v)->Modifica_Campo_Global3(e, c, x);
  }});
  // ---- options, command editor, field lists, datums and about box (begin)
  Enlaza_Dialogos_Opciones_Wx();
  // ---- (end)
  // ---- vector-map editing (begin)
  // Addresses take their icons from the icon cache; the viewer builds the road network of an
  // edited vector map with the factory's compiler; builders' networks wait in the program's
  // temporary files; signpost panels take their pictures from the icon cache.
  Enlaza_Routing({[](const char* pack, const char* nombre) { return CacheBMP.Carga_DIB_dezip(pack, nombre); },
                  TRedCreator::Nuevo,
                  {[](const char* n) { return GestorArchivosTemporales.Nuevo(n); },
                   [](const TStringNomFitx& f) { GestorArchivosTemporales.Fin(f); }},
                  {[](const char* n) { return CacheBMP.Carga_DIB_searching(n); },
                   [](const char* pack, const char* n) { return CacheBMP.Carga_DIB_dezip(pack, n); }}});
  // ---- (end)
  // The viewer's dialogs: road alternatives, map downloads and chart conversion, the choice
  // question (-1 when cancelled), sub-tracks, waypoint selection and projection, the range of
  // the colouring field.
  TEnlacesVisor::TDialogosVisor dialogos;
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
  TEnlacesVisor::Enlaza_Dialogos(dialogos);
  // ---- Garmin uploads: the question before a track upload, on the main thread (begin)
  Enlaza_Garmin({Pregunta_Nombre_Track_Garmin_wx});
  // ---- (end)
}

// Each member's release; they run in the order of the declaration.
TServiciosPrograma::TServiciosPrograma()
    : // The sound queue plays nothing on this platform and has no thread to join; the download
      // thread's destructor cancels the transfer and joins.
      trabajadores(orden,
                   [] {
                     EndProcesosLentos();
                     Fin_Vistas_Previas();
                     delete ThreadFileDownload;
                     ThreadFileDownload = nullptr;
                   }),
      idioma(orden,
             [] {
               delete PtrIdiomaDef;
               PtrIdiomaDef = nullptr;
             }),
      campos(orden,
             [] {
               Campos_DeleteGlobals();
               CamposXML.DeleteGlobals();
             }),
      ficheros_multiples(orden, CloseMultipleFiles),
      ajustes(orden, [] { Config.Flush(); }),
      mapas_vectoriales(orden, TMapaVectorialFast::DeleteGlobals),
      iconos(orden, [] { CacheBMP.Vacia(); }),
      coordenadas(orden, TCoordsManager::DeleteInstance),
      comandas(orden, Libera_Vectores_Comandas),
      dibujos_vectoriales(orden, TDibVect::DeleteGlobals),
      temporales(orden, TGestorArchivosTemporales::DeleteGlobals),
      contextos_dibujo(orden, IDC::DeleteGlobals),
      tracks(orden, DeleteGlobals_Tracks),
      registro(orden,
               [] {
                 delete RegistraGPS;
                 RegistraGPS = nullptr;
               }),
      nombres_ficheros(orden, TStringNomFitx::DeleteGlobals),
      cadenas(orden, DStringF::Close),
      ficheros_qrb(orden, TFicheroQRB::DeleteGlobals),
      ventanas(orden, Delete_Globals_VCLwx) {}
