// The viewer's road for files: every file reaches the document through Abre_Archivos, and
// workspace sets are saved from and applied to what is open and the view.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/ajustes_autoopen.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/kml.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/cjto_fotos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/perfil.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_libro_vuelos.h"
#include "MotorVarno/visor/visor_descarga.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const char* Texto_E(int n, const char* defecto) { return Texto_Diccionario("DirizAVE", n, defecto); }
const char* Texto_K(int n, const char* defecto) {
  return Texto_Diccionario("Mapas", n, defecto);
}

bool Empieza(const char* s, const char* p) { return std::strncmp(s, p, std::strlen(p)) == 0; }

bool Es_Intercambio(const TStringNomFitx& f) {
  return f.es_extension("gpx") || f.es_extension("kmz") || f.es_extension("kml");
}

// Kinds of file this road opens.
const int kTipoPerfil = 19;
const int kTipoRDS = 46;
const int kTipoScript = 58;
// Options word of a file that came from a waypoint's link: opened as a remote source is.
const char* const kOpcionEnlace = "/fromlink";

// The request of one Abre_Archivos, handed to the slow-process worker.
struct TDatosAbreArchivos {
  const Vector<TStringNomFitx>& ficheros;
  VectorP<TElementoGPS> abiertos{10, 10, false};
  const TPointIG* punto;
  TVisor_Varnoxis* visor;
  bool zoom;
  TRectCoord rect;
  const char* opciones;
  int filtro;
  // Notices ("@" texts, without the mark) of the batch, one a line; shown even when
  // something opened.
  DString avisos;

  TDatosAbreArchivos(const Vector<TStringNomFitx>& f, const TPointIG* p, TVisor_Varnoxis* v, bool z,
                     const char* o, int fi)
      : ficheros(f), punto(p), visor(v), zoom(z), opciones(o), filtro(fi) {}
};

void Anyade_Linea(DString& texto, const char* linea) {
  if (texto.strlen()) texto << "\n";
  texto << linea;
}

bool func_abre_archivos(void* datos, DString& error, TMonitorProc* monitor) {
  TDatosAbreArchivos& d = *static_cast<TDatosAbreArchivos*>(datos);
  int n = d.ficheros.Numero();
  if (n > 1 && monitor) monitor->Start(n * 1000);
  DString opciones(d.opciones ? d.opciones : "");
  // A large batch of TIFF pictures is read in tiles.
  if (n > 5 && d.ficheros.Existe(0) && d.ficheros[0].es_extension("tif")) opciones = "/forcetiles";
  d.visor->abriendo_archivos = true;
  // The user asked for these files: a document's network link may fetch what it names.
  TAperturaUsuarioKML apertura_usuario;
  int validos = 0;
  for (int i = 0; i < n; i++)
    if (d.ficheros.Existe(i)) validos++;
  for (int i = 0; i < n; i++) {
    if (!d.ficheros.Existe(i)) continue;
    const TStringNomFitx& f = d.ficheros[i];
    TMonitorProc* m = monitor;
    TMonitorProcHijo* hijo = nullptr;
    if (n > 1 && monitor) {
      monitor->str_paso = f.nom_fitx_ext();
      m = hijo = new TMonitorProcHijo(monitor, 1000);
    }
    // Each file has its own text, so that one failure does not hide another.
    DString error_f;
    TElementoGPS* e = d.visor->Abre_Archivo_priv(f, error_f, d.punto, m, opciones.c_str(), d.filtro);
    if (e) d.abiertos.Anyade(*e);
    delete hijo;
    if (error_f.strlen()) {
      bool aviso = error_f.c_str()[0] == '@';
      const char* texto = error_f.c_str() + (aviso ? 1 : 0);
      DString linea;
      // Every text says which file failed: the whole address in a batch, the name for a lone
      // file whose text does not name it already.
      const DString donde = Direccion_Sin_Credenciales(f.c_str());
      const DString nombre = TStringNomFitx(donde.c_str()).nom_fitx_ext();
      if (validos > 1)
        linea << donde.c_str() << ": ";
      else if (!std::strstr(texto, nombre.c_str()))
        linea << nombre.c_str() << ": ";
      // Bytes a reader took from a broken file show as marks, not as control codes.
      for (const char* c = texto; *c; c++)
        linea += (unsigned char)*c < 0x20 && *c != '\n' && *c != '\t' ? '?' : *c;
      Anyade_Linea(aviso ? d.avisos : error, linea.c_str());
      if (!aviso) {
        DString registro("Error opening ");
        registro << Direccion_Sin_Credenciales(f.c_str()).c_str() << ": " << texto;
        RegistraComun(registro.c_str(), true);
      }
    }
    if (monitor && monitor->HayStop()) break;
    if (d.zoom && e) e->Incre_Extremos(d.rect);
  }
  d.visor->abriendo_archivos = false;
  return true;
}

bool Es_Carpeta_Fotos(const TStringNomFitx& nombre) {
  struct stat st;
  return nombre.strlen() > 0 && stat(nombre.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Kinds that run something or hand the file to another program: never from a remote source.
bool Tipo_Activo(int tipo, const TStringNomFitx& nombre) {
  switch (tipo) {
    case kTipoPerfil:
    case 37:  // video
    case 58:  // script
    case 62:  // map-factory creator
    case 63:  // quality control
      return true;
    case 65:  // sound: only WAV is played by the program itself
      return !nombre.es_extension("wav");
    default:
      return false;
  }
}

}  // namespace

TMapa* FuncAbrirChartVisor(void* visor, const TStringNomFitx& fichero) {
  // The context is the common viewer the document was given (SetDatosC).
  auto* v = visor ? dynamic_cast<TVisor_Varnoxis*>(static_cast<TVisor_Varnoxis_Comun*>(visor)) : nullptr;
  if (!v) return nullptr;
  TMonitorProc monitor;
  TElementoGPS* e = v->Abre_Archivo_noThread(fichero.c_str(), &monitor, nullptr);
  return e && e->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(e) : nullptr;
}

// ------------------------------------------------------------------------------ file opening

TElementoGPS* TVisor_Varnoxis::Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones,
                                            bool zoom, int filtro) {
  if (!fichero || !*fichero) return nullptr;
  Vector<TStringNomFitx> lista(1, 10);
  lista.Anyade(TStringNomFitx(fichero));
  return Abre_Archivos(lista, punto, zoom, filtro, opciones);
}

bool TVisor_Varnoxis::FileOpen(const char* nombre, int filtro, const char* titulo) {
  if ((nombre && *nombre) || fn_FileOpen) return TVisor_Varnoxis_Comun::FileOpen(nombre, filtro, titulo);
  const char* t = titulo && *titulo ? titulo : Texto_Diccionario("Menu", 138, "Open");
  TStringNomFitx elegido;
  Vector<TStringNomFitx> ficheros(4, 16);
  TFileThumbPaintVarno miniaturas(this);
  bool zoom = false;
  if (!Get_Nombre_Archivo((ETipoArchivo)filtro, elegido, GNA_ABRIR_VARIOS, t, &ficheros, nullptr, nullptr,
                          Filtro_Catalogo_Dlg, &miniaturas, datos ? &datos->Indice() : nullptr, &zoom))
    return false;
  if (ficheros.Numero() == 0 && elegido.strlen()) ficheros.Anyade(elegido);
  if (ficheros.Numero() == 0) return false;
  // An empty view has nothing to keep: it is fitted to what the user opens.
  return Abre_Archivos(ficheros, nullptr, zoom || Visor2DVacio(), filtro, nullptr) != nullptr;
}

TElementoGPS* TVisor_Varnoxis::Abre_Archivo_noThread(const char* fichero, TMonitorProc*, const char* opciones) {
  DString o(opciones ? opciones : "");
  o << "/nothread";
  return Abre_Archivo(fichero, nullptr, o.c_str(), false, -1);
}

bool TVisor_Varnoxis::LoadElement(TStringNomFitx& fichero) {
  return Abre_Archivo(fichero.c_str(), nullptr, nullptr, false, -1) != nullptr;
}

TElementoGPS* TVisor_Varnoxis::Abre_Archivos(const Vector<TStringNomFitx>& ficheros, const TPointIG* punto,
                                             bool zoom, int filtro, const char* opciones) {
  if (!datos) return nullptr;
  TDatosAbreArchivos d(ficheros, punto, this, zoom, opciones, filtro);
  DString titulo("Opening Files...");
  if (ficheros.Numero() == 1 && ficheros.Existe(0)) {
    DString amigo = FriendlyNameFitx(ficheros[0]);
    titulo.Dsprintf_Verificado("s", "Opening %s", Texto_E(82, "Opening %s"), amigo.c_str());
  }
  const char* caption = Texto_E(1, "Varnoxis");

  bool principal = TThreadQRB::InMainThreadNow();
  bool en_thread = principal && !(opciones && std::strstr(opciones, "/nothread"));
  bool hay_mapa = false;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    if (Empieza(ficheros[i].c_str(), "ISTREAM:")) en_thread = false;
    int tipo = TipoExtension(ficheros[i], -1, filtro);
    // Workspace sets and scripts drive the window (views, commands, message boxes): they run
    // where the window lives.
    // So do map-factory runs, which close the maps and start a slow process of their own.
    if (tipo == kTipoPerfil || tipo == kTipoScript || tipo == 62 || tipo == 63) en_thread = false;
    // The logbook is the program's one global: it is filled where the window reads it.
    if (TLibro_de_Vuelos::Es_Libro_GPX(ficheros[i])) en_thread = false;
    // Photo folders join the document's photo set, which the painting reads unlocked.
    if (tipo == TIPO_OBJ_FOTOS || (tipo < 0 && Es_Carpeta_Fotos(ficheros[i]))) en_thread = false;
    if (tipo == TIPO_OBJ_MAPA) hay_mapa = true;
  }
  // A live fleet draws from the map set: maps then open in the caller's thread.
  if (hay_mapa && datos->flota.EsActivo()) en_thread = false;
  // New maps may change the view's projection: the view is kept to be restored.
  TPerfil vista_previa;
  bool vista_guardada = hay_mapa && !zoom && Guarda_Vista_Perfil(vista_previa);

  TProcesosLentos p;
  p.funcion = func_abre_archivos;
  p.datos = &d;
  p.titulo = titulo.c_str();
  p.texto = caption;
  p.usar_thread = en_thread;
  bool ok = p.Ejecuta();
  DString error(p.error);

  TElementoGPS* e = ok && d.abiertos.Numero() > 0 ? &d.abiertos[0] : nullptr;
  if (hay_mapa && e && vista_guardada) Set_Vista_Perfil(vista_previa);
  if (!principal) return e;

  // Notices and failures are shown once, whatever else opened: each failed file by name with
  // its reason.
  if (d.avisos.strlen()) {
    DString aviso("@");
    aviso << d.avisos.c_str();
    ElemsIO.MessageBoxIO_Warning(aviso.c_str(), caption);
  }
  if (error.strlen()) {
    if (error.c_str()[0] == '@')
      ElemsIO.MessageBoxIO_Warning(error.c_str(), caption);
    else
      datos->MessageBoxGPS(error.c_str(), caption, 0x1010, 0, nullptr);
  }
  if (zoom && vista) {
    TRectCoord r = d.rect;
    if (!r.lleno && e) e->Incre_Extremos(r);
    if (r.lleno) vista->Set_Rect_Vista(r, true);
  }
  if (e) {
    Modificado_Objetos(false, e);
    datos->SetElemSelect(e);
  }
  return e;
}

TElementoGPS* TVisor_Varnoxis::Abre_Archivo_priv(const TStringNomFitx& fichero, DString& error, const TPointIG*,
                                                 TMonitorProc* monitor, const char* opciones, int filtro) {
  if (!fichero.strlen() || !datos) return nullptr;
  DString linea;
  linea.Dsprintf("---> Opening file: %s", Direccion_Sin_Credenciales(fichero.c_str()).c_str());
  RegistraComun(linea.c_str(), true);

  TStringNomFitx nombre(fichero);
  TElementoGPS* sel = datos->GetElemSelect();
  if (Empieza(nombre.c_str(), "|sel:") && sel) {
    TElementoGPS* p = sel->GetPersistentElem();
    TStringNomFitx base(p ? p->nombre : sel->nombre);
    TStringNomFitx n(base.Obten_Carpeta());
    n << (fichero.c_str() + 5);
    nombre = n;
  }
  Config.Sustituye_MacrosVarnoxis(nombre);

  // A source from the web or from a waypoint's link is data only.
  bool remoto = opciones && std::strstr(opciones, kOpcionEnlace);
  TStringNomFitx local;       // the downloaded copy
  DString fuente;             // the source as the user may read it
  bool local_temporal = false;
  if (Es_Direccion_Remota(nombre.c_str())) {
    remoto = true;
    DString direccion(nombre.c_str());
    fuente = Direccion_Sin_Credenciales(direccion.c_str());
    DString nom = Nombre_Descarga_Direccion(direccion.c_str());
    const char* q = std::strchr(direccion.c_str() + 1, '?');
    bool permanente = Config.internet.Save_Downloads_Permanent.Get();
    if (q) {
      // A query names no file: a temporary one with the address's extension.
      DString ext = TStringNomFitx(Direccion_Sin_Credenciales(direccion.c_str()).c_str()).ExtensionInet();
      DString n("download");
      if (ext.strlen()) n << "." << Nombre_Descarga_Seguro(ext.c_str()).c_str();
      local = GestorArchivosTemporales.Nuevo(n.c_str());
      local_temporal = true;
    } else if (permanente) {
      DString dir = Config.directorios.dir_downloads.Get();
      TStringNomFitx carpeta(dir.c_str());
      Config.Sustituye_MacrosVarnoxis(carpeta);
      TFitxUtils::Crea_Carpeta(carpeta.c_str());
      local = Nombre_Libre_En(carpeta.c_str(), nom.c_str());
    } else {
      local = GestorArchivosTemporales.Nuevo(TStringNomFitx(nom.c_str()));
      local_temporal = true;
    }
    if (!local.strlen()) {
      error = "Cannot make a local file for ";
      error << Direccion_Sin_Credenciales(direccion.c_str()).c_str();
      return nullptr;
    }
    DString servidor;
    ultimo_error_descarga = "";
    if (!DownloadInternetUrl_File_Dialog(direccion, local, "Downloading...", &servidor)) {
      if (local_temporal) GestorArchivosTemporales.Fin(local);
      else TFitxUtils::Delete_File(local.c_str());
      error = ultimo_error_descarga;
      return nullptr;
    }
    if (servidor.strlen()) {
      // The server's name is only a suggestion: its last component, made safe, in the same
      // folder, never over an existing file.
      TStringNomFitx nuevo = Nombre_Libre_En(local.Obten_Carpeta().c_str(), servidor.c_str());
      if (nuevo.strlen() && std::strcmp(nuevo.c_str(), local.c_str()) != 0) {
        bool movido = local_temporal ? GestorArchivosTemporales.Renombra(local, nuevo)
                                     : TFitxUtils::Move_File(local.c_str(), nuevo.c_str());
        if (movido) local = nuevo;
      }
    }
    nombre = local;
  } else {
    Nuevo_Archivo_Recent(nombre, TIPO_OBJ_NINGUNO, (ETipoArchivo)filtro);
  }

  TElementoGPS* e = nullptr;
  if (TElementoGPS* ya = datos->Busca_Elemento_GPS_nom(nombre)) {
    // Already open: not read again.
    datos->Reabriendo_Archivo(ya);
    e = ya;
  } else {
    int tipo = TipoExtension(nombre, -1, filtro);
    // A folder that no other kind claims is a folder of photos.
    if (tipo < 0 && Es_Carpeta_Fotos(nombre)) {
      tipo = TIPO_OBJ_FOTOS;
      std::string sin_barra(nombre.c_str());
      while (sin_barra.size() > 1 && sin_barra.back() == '/') sin_barra.pop_back();
      nombre = TStringNomFitx(sin_barra.c_str());
    }
    // A GPX logbook goes into the logbook, not among the tracks.
    if (TLibro_de_Vuelos::Es_Libro_GPX(nombre)) {
      if (Abre_Libro_Vuelos(nombre, error)) e = &Libro_de_Vuelos;
      tipo = -2;
    }
    if (remoto && Tipo_Activo(tipo, nombre)) {
      error = "Refused to open a file of this kind from the web or a link: ";
      error << (fuente.strlen() ? fuente.c_str() : nombre.c_str());
      tipo = -2;
    }
    switch (tipo) {
      case -2:
        break;
      case TIPO_OBJ_TRACK:
      case TIPO_OBJ_RUTA:
      case TIPO_OBJ_BALIZAS:
      case TIPO_OBJ_RELIEVE:
      case TIPO_OBJ_FOTO:
        e = datos->Abre_Archivo_pr(tipo, nombre, opciones, error, monitor);
        break;
      case TIPO_OBJ_FOTOS:
        e = datos->Abre_Archivo_pr(tipo, nombre, opciones, error, monitor);
        // The photos that were left out, and why, as a notice beside those shown.
        if (TFotos* f = dynamic_cast<TFotos*>(e)) {
          const DString aviso = f->Aviso_No_Leidas();
          if (aviso.strlen() && !error.strlen()) {
            error = "@";
            error << aviso.c_str();
          }
        }
        break;
      case TIPO_OBJ_MAPA:
        e = datos->Abrir_Archivo_Chart(nombre, error, monitor, opciones);
        // The first map gives the view its projection.
        if (e && vista && datos->charts.VecCharts.Numero() == 1) Set_IDC_Projection();
        break;
      case kTipoPerfil:
        Abrir_Perfil(nombre, error, monitor, true);
        break;
      case 37:  // video
        Ejecuta_Archivo_Externo(nombre, nullptr, error);
        break;
      case kTipoRDS:  // nothing to open
        break;
      case 49:  // GPX, KML, KMZ
        e = datos->Abrir_Perfil_xml(nombre, error, monitor);
        break;
      case kTipoScript:
        Abre_Script(nombre, opciones, monitor);
        break;
      case 62:
        // On the window's thread the run gets a progress window of its own; it shows its
        // failures itself.
        RunMapFactory(nombre.c_str(), TThreadQRB::InMainThreadNow() ? nullptr : monitor);
        break;
      case 63:
        try {
          Ejecuta_Control_Calidad(nombre.c_str(), monitor);
        } catch (DString& s) {
          error = s;
        } catch (const char* s) {
          error = s ? s : "";
        } catch (...) {
          error = "undef error Ejecuta_Control_Calidad";
        }
        break;
      case 65:
        if (nombre.es_extension("wav")) ThreadPitidos.Ejecuta_WAV(nombre, false, 0, 3);
        else Ejecuta_Archivo_Externo(nombre, nullptr, error);
        break;
      default: {
        error = Texto_K(24, "Unknown file type:");
        error << " " << nombre.extension().c_str();
        break;
      }
    }
  }
  // A temporary copy has been read: it goes; a kept download stays.
  if (local_temporal) GestorArchivosTemporales.Fin(local);
  if (e) {
    linea << " [MEM: " << (int)e->MemoriaUsada() << " bytes]";
    RegistraComun(linea.c_str(), true);
  }
  return e;
}

bool TVisor_Varnoxis::Ejecuta_Archivo_Externo(const TStringNomFitx& fichero, const DString* parametros,
                                              DString& error) {
  if (!fn_Ejecuta_Archivo_Externo) return true;
  return fn_Ejecuta_Archivo_Externo(ctx_GUI, fichero, parametros, error);
}

bool TVisor_Varnoxis::Click_Command_Popup_Archivo_Navigate_Url(TElementoGPS* e) {
  TBaliza* b = e && datos ? datos->Busca_Waypoint(e) : nullptr;
  if (!b) return false;
  DString enlace(b->GetSubString(4));
  if (!enlace.strlen()) return false;
  TStringNomFitx f(enlace.c_str());
  if (TipoExtension(f, -1, -1) < 0) {
    Start_Web_Navigator(enlace.c_str(), false, nullptr);
    return true;
  }
  Abre_Archivo(enlace.c_str(), nullptr, kOpcionEnlace, false, -1);
  return true;
}

bool TVisor_Varnoxis::Click_Command_Archivo_RecentFiles_n(int n, const char* param) {
  TConfigRecent* lista = &Config.files.RecentFiles.recent;
  int filtro = -1;
  if (param && std::strlen(param) >= 2) {
    switch (param[0]) {
      case 'D': lista = &Config.files.Recent_Dems; break;
      case 'M': lista = &Config.files.Recent_Maps; filtro = 2; break;
      case 'R': lista = &Config.files.Recent_Rtes; filtro = 5; break;
      case 'T': lista = &Config.files.Recent_Tracks; filtro = 0; break;
      case 'W': lista = &Config.files.Recent_Wpts; filtro = 4; break;
      default: break;
    }
  }
  if (n < 1 || n > TConfigRecent::NumEntradas) return false;
  lista->ReadRecents();
  DString entrada = (*lista)[n - 1];
  if (!entrada.strlen()) return false;
  return Abre_Archivo(entrada.c_str(), nullptr, nullptr, false, filtro) != nullptr;
}

// ------------------------------------------------------------------------------ start-up

const TStringNomFitx& TVisor_Varnoxis::Nom_Perfil() {
  if (!nom_perfil.strlen()) {
    nom_perfil = "default.cjt";
    nom_perfil.Set_Path_AppData();
  }
  return nom_perfil;
}

void TVisor_Varnoxis::Carga_AutoOpen() {
  Nom_Perfil();
  Vector<TStringNomFitx> linea_comandos(0, 10);
  if (GetFiles_CmdLine(linea_comandos)) {
    // The view shows what the user asked to see: every opened map and track.
    Abre_Archivos(linea_comandos, nullptr, true, -1, nullptr);
    return;
  }
  TstringConfig* auto_open[] = {&Config.autoopen.AutoOpen_Tracks, &Config.autoopen.AutoOpen_Marcas, &Config.autoopen.AutoOpen_Mapas};
  for (TstringConfig* a : auto_open) {
    DString n = a->Get();
    Abre_Archivo(n.c_str(), nullptr, nullptr, false, -1);
  }
  if (Config.windows.Cargar_Ultimos_Objetos.Get()) {
    if (TFitxUtils::Verifica_Existencia_Archivo(nom_perfil.c_str())) {
      TPerfil perfil;
      DString error;
      bool leido = perfil.Abre(nom_perfil, error);
      // Set aside before anything opens: a set that breaks the start is not met again.
      TStringNomFitx viejo(nom_perfil);
      viejo.Cambia_Ext("cjtold");
      TFitxUtils::Delete_File(viejo.c_str());
      TFitxUtils::Move_File(nom_perfil.c_str(), viejo.c_str());
      if (!leido && error.strlen()) RegistraComun(error.c_str(), true);
      if (leido) {
        if (perfil.libro.strlen()) {
          Config.logbook.Logbook_Name = perfil.libro.c_str();
          Muestra_Libro_Vuelo();
        }
        Abrir_Perfil(perfil, nullptr);
      }
    }
  } else if (Config.windows.Cargar_Mapa_Unico.Get() && datos && datos->Indice().Numero_Mapas() == 1) {
    TStringNomFitx mapa;
    if (datos->Indice().Fichero_Mapa(0, mapa)) Abre_Archivo(mapa.c_str(), nullptr, nullptr, false, -1);
  }
  if (!datos) return;
  datos->Abre_BalizasPoi(nullptr);
  if (Config.balizas.Use_Active_WPT_File.Get()) {
    datos->balizas.Abre_Baliza_Active();
    Modificado_Objetos(false, nullptr);
  }
}

// ------------------------------------------------------------------------------ workspace sets

bool TVisor_Varnoxis::Guarda_Vista_Perfil(TPerfil& perfil) {
  perfil.vista_ok = perfil.rect_ok = false;
  perfil.modo3d = 0;
  if (!vista) return false;
  TRectCoord r;
  if (!vista->cvar_inv(vista->GetClientRect(), r) || !r.lleno) return false;
  perfil.rect = r;
  perfil.vista_ok = perfil.rect_ok = true;
  TProyeccion* proy = vista->Proyeccion();
  if (vista->modo3D != 0 && proy) {
    TPuntoCoord objetivo, ojo;
    if (proy->Proyeccion_a_Coords(vista->centroVista, objetivo, -1) && proy->Proyeccion_a_Coords(vista->ojo, ojo, -1)) {
      objetivo.altura = (float)vista->centroVista.z;
      ojo.altura = (float)vista->ojo.z;
      perfil.modo3d = vista->modo3D;
      perfil.objetivo = objetivo;
      perfil.ojo = ojo;
      perfil.rumbo = vista->rumbo;
      perfil.inclinacion = vista->anguloX;
    }
  }
  return true;
}

bool TVisor_Varnoxis::Set_Vista_Perfil(const TPerfil& perfil) {
  if (!vista || !perfil.vista_ok) return false;
  if (perfil.modo3d == 0) {
    // A set stored in 2D brings the view back to 2D.
    vista->modo3D = 0;
    vista->Set_Rect_Vista(perfil.rect, false);
  } else {
    vista->Set_Vista_3D(perfil.modo3d, perfil.ojo, perfil.objetivo, perfil.rumbo, perfil.inclinacion);
  }
  vista->Calcula_Matrices();
  Config.vistas.Preferred_3Dmode = perfil.modo3d;
  return true;
}

bool TVisor_Varnoxis::Guarda_Perfil(const TStringNomFitx& fichero, DString& error) {
  if (!datos) return false;
  if (Es_Intercambio(fichero)) {
    // One interchange file: waypoint files, routes and tracks, in the document's order.
    VectorP<TElementoGPS> lista(10, 10, false);
    for (int i = 0; i < datos->balizas.ficheros.Numero(); i++)
      if (datos->balizas.ficheros.Existe(i)) lista.Anyade(datos->balizas.ficheros[i]);
    for (int i = 0; i < datos->rutas.rutas.Numero(); i++)
      if (datos->rutas.rutas.Existe(i)) lista.Anyade(datos->rutas.rutas[i]);
    for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++)
      if (datos->vuelos.vuelos.Existe(i)) lista.Anyade(datos->vuelos.vuelos[i]);
    // Then what the opened groups hold (their tracks are in the track list already).
    datos->conjunto.Elementos_Fichero(lista);
    TGestorGPXvarno gpx;
    TMonitorProc monitor;
    return gpx.Guarda(fichero, lista, error, &monitor);
  }
  TPerfil perfil;
  if (!Guarda_Vista_Perfil(perfil)) return false;
  // Elements never saved have no file to reopen; waypoint files are listed all the same.
  auto guardado = [](TElementoGPS& e) { return !(e.flags & FLAG_ELEM_GUARDAR_COMO) && e.nombre.strlen() > 0; };
  {
    // Maps may be added or closed meanwhile by the thread that opens files.
    TThreadBlockElem lectura(datos->charts, false, "Guarda_Perfil");
    for (int i = 0; i < datos->charts.VecCharts.Numero(); i++)
      if (datos->charts.VecCharts.Existe(i) && datos->charts.VecCharts[i].nombre.strlen())
        perfil.mapas.Anyade(*new TFitxPerfil(datos->charts.VecCharts[i].nombre.c_str()));
  }
  for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++)
    if (datos->vuelos.vuelos.Existe(i) && guardado(datos->vuelos.vuelos[i]))
      perfil.tracks.Anyade(*new TStringNomFitx(datos->vuelos.vuelos[i].nombre));
  for (int i = 0; i < datos->balizas.ficheros.Numero(); i++)
    if (datos->balizas.ficheros.Existe(i))
      perfil.balizas.Anyade(*new TStringNomFitx(datos->balizas.ficheros[i].nombre));
  for (int i = 0; i < datos->relieves.Numero_Propios(); i++) {
    TMapa* r = datos->relieves.Relieve_Propio(i);
    if (r && guardado(*r)) perfil.relieves.Anyade(*new TStringNomFitx(r->nombre));
  }
  for (int i = 0; i < datos->rutas.rutas.Numero(); i++)
    if (datos->rutas.rutas.Existe(i) && guardado(datos->rutas.rutas[i]))
      perfil.rutas.Anyade(*new TStringNomFitx(datos->rutas.rutas[i].nombre));
  if (Libro_de_Vuelos.Abierto()) perfil.libro = Libro_de_Vuelos.nombre;
  VectorP<TElementoGPS> grupos(10, 10, false);
  datos->conjunto.GetElementosTipo(TIPO_OBJ_CONJUNTO, grupos);
  for (int i = 0; i < grupos.Numero(); i++)
    if (grupos.Existe(i) && grupos[i].nombre.strlen()) perfil.conjuntos.Anyade(*new TStringNomFitx(grupos[i].nombre));
  return perfil.GravateComo(fichero, error);
}

bool TVisor_Varnoxis::Abrir_Perfil(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                   bool limpiar) {
  if (Es_Intercambio(fichero)) {
    // An interchange file only adds its elements.
    return Abre_Archivo_noThread(fichero.c_str(), monitor, nullptr) != nullptr;
  }
  if (limpiar && !Clear_All_b(false)) return false;
  TPerfil perfil;
  if (!perfil.Abre(fichero, error)) return false;
  return Abrir_Perfil(perfil, monitor);
}

bool TVisor_Varnoxis::Abrir_Perfil(TPerfil& perfil, TMonitorProc*) {
  Vector<TStringNomFitx> lista(0, 10);
  auto completa = [&lista](const TStringNomFitx& n, const DString& carpeta) {
    TStringNomFitx f(n);
    if (!f.Path_Absoluto() && carpeta.strlen()) {
      TStringNomFitx c(carpeta.c_str());
      if (c.strlen() && c.c_str()[c.strlen() - 1] != '/') c << "/";
      c << n.c_str();
      f = c;
    }
    lista.Anyade(f);
  };
  for (int i = 0; i < perfil.mapas.Numero(); i++)
    if (perfil.mapas.Existe(i) && perfil.mapas[i].nombre.strlen()) lista.Anyade(perfil.mapas[i].nombre);
  DString dir = Config.GetDirVuelos(false);
  for (int i = 0; i < perfil.tracks.Numero(); i++)
    if (perfil.tracks.Existe(i) && perfil.tracks[i].strlen()) completa(perfil.tracks[i], dir);
  dir = Config.GetDirWpts(false);
  for (int i = 0; i < perfil.balizas.Numero(); i++)
    if (perfil.balizas.Existe(i) && perfil.balizas[i].strlen()) completa(perfil.balizas[i], dir);
  dir = Config.GetDirMapas(false);
  for (int i = 0; i < perfil.relieves.Numero(); i++)
    if (perfil.relieves.Existe(i) && perfil.relieves[i].strlen()) completa(perfil.relieves[i], dir);
  dir = Config.GetDirRutas(false);
  for (int i = 0; i < perfil.rutas.Numero(); i++)
    if (perfil.rutas.Existe(i) && perfil.rutas[i].extension().strlen()) completa(perfil.rutas[i], dir);
  for (int i = 0; i < perfil.conjuntos.Numero(); i++)
    if (perfil.conjuntos.Existe(i) && perfil.conjuntos[i].strlen()) completa(perfil.conjuntos[i], dir);
  Abre_Archivos(lista, nullptr, false, -1, nullptr);
  if (perfil.libro.strlen()) Abrir_Libro(perfil.libro);
  // The view draws in the primary map's projection before it shows the stored rectangle.
  if (vista && !vista->Proyeccion()) Set_IDC_Projection();
  Set_Vista_Perfil(perfil);
  return true;
}
