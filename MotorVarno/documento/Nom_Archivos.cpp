/*
 * Obtains a file name to open or save, and enters names in the recent-file lists.
 * Get_Nombre_Archivo gives the whole request to the host callback when one is set; otherwise it
 * builds the request from the type's filter rows and passes it to the linked dialog function. On
 * the host path, Rellena fills the structure, the callback changes it in place, and the accepted
 * name is then completed and recorded. Both hooks are file-level pointers that start null, and
 * without either a request that needs a dialog answers false.
 */
#include "MotorVarno/documento/Nom_Archivos.h"

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/programa/procesos_lentos.h"

namespace {

TCallbackFileOpen callback_host = nullptr;
void* datos_host = nullptr;
TFuncDialogoArchivo dialogo_archivo = nullptr;

// The first extension of a row, unless the row stands for many (all supported, all files).
DString Extension_Fila(const TVecDatosSubtipo& filas, int fila) {
  // fila counts from 0, so the -1 of a failed search also ends here with an empty answer.
  if (fila < 0 || fila >= filas.Numero() || filas[fila].extensiones.Numero() == 0) return DString("");
  const DString& e = filas[fila].extensiones[0];
  if (e.strchr('*') >= 0) return DString("");
  return e;
}

bool Por_Host(ETipoArchivo tipo, TStringNomFitx& nombre, EModo_Get_Nombre_Archivo modo, const char* titulo,
              Vector<TStringNomFitx>* nombres, ESubtipoArchivo* subtipo, TFuncFiltroArchivos filtro, void* datos) {
  TOpenFileNameVarnoPriv p;
  if (!p.Rellena(tipo, nombre, modo, titulo, nullptr, nullptr)) {
    MessageBox_Procesos_Lentos("", "Unknown extension", 0);
    return false;
  }
  p.func_filtro = filtro;
  p.datos_filtro = datos;
  p.valido = true;
  // The answer is read from p as soon as this returns, so the callback must have set aceptado and
  // the name by then.
  callback_host(datos_host, p);
  if (!p.aceptado) return false;
  nombre = p.nombre;
  DString ext = p.ext_defecto;
  // indice_filtro counts from 1: a value of 3 picks filas[2], and 0 picks no row and keeps the
  // default extension.
  int fila = p.indice_filtro - 1;
  if (fila >= 0 && fila < p.filas.Numero()) {
    // This replaces the default even when it is empty, so a row that stands for many files adds no
    // extension to the name.
    ext = Extension_Fila(p.filas, fila);
    if (subtipo) *subtipo = p.filas[fila].subtipo;
  }
  if (tipo == TA_CUALQUIERA) Config.windows.Last_Open_Format = p.indice_filtro;
  if (ext.strlen() && nombre.strlen()) nombre.Anyade_Ext_sinohay(ext.c_str());
  Set_Dir_Usuario(tipo, nombre.npath().c_str());
  Nuevo_Archivo_Recent(nombre, TIPO_OBJ_NINGUNO, TA_NINGUNO);
  if (nombres) nombres->Anyade(nombre);
  return true;
}

}  // namespace

// datos is kept as a bare pointer and must stay valid while the callback is set. A null callback
// brings back the linked dialog.
void NomArchivos_SetCallbackFileOpen(TCallbackFileOpen callback, void* datos) {
  callback_host = callback;
  datos_host = datos;
}

void Enlaza_Dialogo_Archivo(TFuncDialogoArchivo funcion) { dialogo_archivo = funcion; }

bool TOpenFileNameVarnoPriv::Rellena(ETipoArchivo tipo, TStringNomFitx& nombre_in, EModo_Get_Nombre_Archivo m,
                                     const char* tit, const char* carp, ESubtipoArchivo* subtipo) {
  never_show_other_folders = Config.directorios.never_show_other_folders;
  const bool guardando = Modo_Guardando(m);
  DString r1, r2;
  filas.Vacia();
  if (!Obten_Strings_Tipo(tipo, filtro, ext_defecto, carpeta, r1, r2, guardando, nombre_in, filas, indice_filtro))
    return false;
  TStringNomFitx n(nombre_in);
  // Taken before the extension may be cut from n below, so the name's own one survives as the
  // default.
  if (guardando && n.extension().strlen()) ext_defecto = n.extension();
  int fila = subtipo ? filas.Busca(*subtipo) : -1;
  if (fila >= 0) {
    indice_filtro = fila + 1;
  } else if (guardando && n.strlen()) {
    fila = filas.Busca_Por_Extension(n);
    if (fila >= 0) {
      indice_filtro = fila + 1;
      // The row now carries the extension; Por_Host adds that of the row finally chosen, so
      // changing the row changes the format.
      n.Elimina_Ultima_Extension();
    }
  }
  if (carp && *carp) carpeta = carp;
  modo = m;
  titulo = tit ? tit : "";
  nombre = n;
  if (m == GNA_TOMAR || m == GNA_TOMAR_GUARDAR) {
    nombre = n.nom_fitx_sinext();
    DString dir = n.npath();
    if (nombre.strlen() && dir.strlen()) carpeta = dir;
  }
  // Each row adds its folder and a "|", even when the folder is empty, so positions match the
  // rows: "a", "" and "b" give "a||b|".
  carpetas_filas = "";
  for (int i = 0; i < filas.Numero(); i++) carpetas_filas << filas[i].carpeta << "|";
  fila = indice_filtro - 1;
  // The last folder set wins: the type's, then carp, then the name's own in the two GNA_TOMAR
  // modes, then the selected row's.
  if (fila >= 0 && fila < filas.Numero() && filas[fila].carpeta.strlen()) carpeta = filas[fila].carpeta;
  return true;
}

bool Get_Nombre_Archivo(ETipoArchivo tipo, TStringNomFitx& nombre, EModo_Get_Nombre_Archivo modo, const char* titulo,
                        Vector<TStringNomFitx>* nombres, const char* carpeta, ESubtipoArchivo* subtipo,
                        TFuncFiltroArchivos filtro, TFileThumbPaint* miniaturas, void* datos, bool* flag) {
  if (callback_host) return Por_Host(tipo, nombre, modo, titulo, nombres, subtipo, filtro, datos);

  const bool guardando = Modo_Guardando(modo);
  TVecDatosSubtipo filas;
  TPeticionDialogoArchivo p;
  DString ext, r1, r2;
  int indice = 0;
  const bool conocido = Obten_Strings_Tipo(tipo, p.filtro, ext, p.carpeta, r1, r2, guardando, nombre, filas, indice);
  if (guardando && nombre.extension().strlen()) ext = nombre.extension();
  int fila = subtipo ? filas.Busca(*subtipo) : -1;
  if (fila >= 0) {
    indice = fila + 1;
  } else if (guardando && nombre.strlen()) {
    fila = filas.Busca_Por_Extension(nombre);
    if (fila >= 0)
      indice = fila + 1;
    else
      nombre.Elimina_Ultima_Extension();
  }
  if (carpeta && *carpeta) p.carpeta = carpeta;
  if (!conocido) {
    MessageBox_Procesos_Lentos(ext.c_str(), "Unknown extension", 0);
    return false;
  }
  // A web address has no folder to start from and is dropped; an absolute path overrides even the
  // carpeta argument.
  if (nombre.strstr("://") >= 0) nombre = "";
  if (nombre.Path_Absoluto()) p.carpeta = nombre.npath();
  DString t(titulo ? titulo : "");
  t.Sustituye("&", "");
  p.titulo = t;
  if (flag) *flag = false;

  // These modes show no dialog: the caller gets nombre as adjusted above.
  if (modo == GNA_TOMAR || modo == GNA_TOMAR_GUARDAR) return true;
  p.modo = modo;
  p.miniaturas = miniaturas;
  if (!dialogo_archivo || !dialogo_archivo(p) || p.nombres.Numero() == 0) return false;
  // The filter marks with "*" the names it keeps out (the other files of one catalogued map).
  VectorP<TStringNomFitx> elegidos(p.nombres.Numero() + 1, 10, true);
  for (int i = 0; i < p.nombres.Numero(); i++) elegidos.Anyade(*new TStringNomFitx(p.nombres[i].c_str()));
  if (filtro && modo == GNA_ABRIR_VARIOS) filtro(datos, elegidos);
  // With several files, nombre ends as the last one kept: "a", "*b", "c" put a and c in nombres
  // and leave c in nombre. Other modes stop at the first.
  for (int i = 0; i < elegidos.Numero(); i++) {
    if (!elegidos.Existe(i) || elegidos[i].c_str()[0] == '*') continue;
    nombre = elegidos[i];
    if (modo != GNA_ABRIR_VARIOS) break;
    if (nombres) nombres->Anyade(nombre);
  }
  if (modo == GNA_GUARDAR && nombre.extension().strlen() == 0) {
    // Every saver picks its format by the extension: a bare name takes the chosen row's.
    DString e = Extension_Fila(filas, p.indice_filtro);
    // A row for many files has no extension to give, so the one found before the dialog is used.
    if (e.strlen() == 0) e = ext;
    if (e.strlen()) {
      e.A_Minusculas();
      nombre.Anyade_Ext_sinohay(e.c_str());
    }
  }
  // Done last so that the list receives the name with its extension; the loop has already added
  // the names of GNA_ABRIR_VARIOS.
  if (modo != GNA_ABRIR_VARIOS && nombres) nombres->Anyade(nombre);
  return true;
}

void Nuevo_Archivo_Recent(const TStringNomFitx& nombre, TTipoObjetoGPS tipo, ETipoArchivo tipo_archivo) {
  // Temporary files are deleted at exit and would leave dead entries in the lists.
  if (nombre.strlen() == 0 || GestorArchivosTemporales.IsInTemporalFolder(nombre)) return;
  Config.files.RecentFiles.Nuevo_Archivo(nombre.c_str());
  switch (TipoExtension(nombre, tipo, tipo_archivo)) {
    case TIPO_OBJ_TRACK: Config.files.Recent_Tracks.Nuevo_Archivo(nombre.c_str()); break;
    case TIPO_OBJ_RUTA: Config.files.Recent_Rtes.Nuevo_Archivo(nombre.c_str()); break;
    case TIPO_OBJ_BALIZAS: Config.files.Recent_Wpts.Nuevo_Archivo(nombre.c_str()); break;
    // Entered in both lists, so an elevation model also appears among the recent maps.
    case TIPO_OBJ_RELIEVE:
      Config.files.Recent_Dems.Nuevo_Archivo(nombre.c_str());
      Config.files.Recent_Maps.Nuevo_Archivo(nombre.c_str());
      break;
    case TIPO_OBJ_MAPA: Config.files.Recent_Maps.Nuevo_Archivo(nombre.c_str()); break;
    default: break;
  }
}
