#pragma once
// The one way the engine asks the user for a file name: the file-type table gives the filter,
// default extension and initial folder; the toolkit's file dialog (reached through the hook
// below, which the window layer fills) or a host callback asks. Also the recent-file lists.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"

class TFileThumbPaint;
enum TTipoObjetoGPS : int;

enum EModo_Get_Nombre_Archivo : int {
  GNA_ABRIR = 0,          // open one file
  GNA_ABRIR_VARIOS = 1,   // open several files
  GNA_TOMAR = 2,          // take the given name (saving side), no dialog
  GNA_GUARDAR = 3,        // save
  GNA_TOMAR_GUARDAR = 4,  // take the given name (saving side), no dialog
};

inline bool Modo_Guardando(EModo_Get_Nombre_Archivo m) {
  return m == GNA_TOMAR || m == GNA_GUARDAR || m == GNA_TOMAR_GUARDAR;
}

// Lets a host dialog hide names (the chosen files in, the kept ones out).
typedef bool (*TFuncFiltroArchivos)(void* datos, VectorP<TStringNomFitx>& nombres);

// The request handed to a host callback.
class TOpenFileNameVarno {
 public:
  virtual ~TOpenFileNameVarno() = default;

  bool valido = false;    // set before the call
  bool aceptado = false;  // set by the host when the user confirmed
  EModo_Get_Nombre_Archivo modo = GNA_ABRIR;
  TStringNomFitx nombre;  // in: the proposed name; out: the chosen one
  DString titulo;
  DString carpeta;  // initial folder
  DString filtro;
  DString carpetas_filas;  // each row's folder followed by "|", in row order
  int indice_filtro = 0;   // 1-based entry to preselect; out: the entry chosen
  TFuncFiltroArchivos func_filtro = nullptr;
  void* datos_filtro = nullptr;
  bool never_show_other_folders = false;
  DString ext_defecto;
  TVecDatosSubtipo filas;
};

class TOpenFileNameVarnoPriv : public TOpenFileNameVarno {
 public:
  // False when the type is unknown.
  bool Rellena(ETipoArchivo tipo, TStringNomFitx& nombre, EModo_Get_Nombre_Archivo modo, const char* titulo,
               const char* carpeta, ESubtipoArchivo* subtipo);
};

// The host's file dialog; answers are read from the request's accepted flag.
typedef int (*TCallbackFileOpen)(void* datos, TOpenFileNameVarno& peticion);
void NomArchivos_SetCallbackFileOpen(TCallbackFileOpen callback, void* datos);

// Asks for a file name of a type. True when a name was chosen (modes 0, 1, 3) or taken (2, 4).
// nombres (may be null) receives every name chosen. carpeta (may be null) replaces the initial
// folder and subtipo (may be null) preselects its row on the toolkit path; with a host callback
// both are ignored going in and the chosen row's subtype comes back through subtipo. filtro and
// datos go only to a host callback; the preview painter (may be null, not owned) goes to the
// toolkit's dialog, which shows the preview of the file under the cursor; flag (may be null)
// is cleared on the toolkit path.
bool Get_Nombre_Archivo(ETipoArchivo tipo, TStringNomFitx& nombre, EModo_Get_Nombre_Archivo modo,
                        const char* titulo, Vector<TStringNomFitx>* nombres = nullptr,
                        const char* carpeta = nullptr, ESubtipoArchivo* subtipo = nullptr,
                        TFuncFiltroArchivos filtro = nullptr, TFileThumbPaint* miniaturas = nullptr,
                        void* datos = nullptr, bool* flag = nullptr);

// Files an opened name into the recent lists: the general one and the one of its kind.
// Names in the temporary folder are left out.
void Nuevo_Archivo_Recent(const TStringNomFitx& nombre, TTipoObjetoGPS tipo, ETipoArchivo tipo_archivo);

// --- the toolkit's file dialog, which lives with the windows

struct TPeticionDialogoArchivo {
  EModo_Get_Nombre_Archivo modo = GNA_ABRIR;  // 0, 1 or 3
  DString titulo;
  DString carpeta;
  DString filtro;  // "description|*.A;*.B|..."
  // Draws the preview of the file under the cursor; null: no preview. Not owned.
  TFileThumbPaint* miniaturas = nullptr;
  // out
  Vector<DString> nombres{4, 8};  // the chosen paths, in the dialog's order
  int indice_filtro = -1;         // the 0-based filter entry in force when confirmed
};
// True when the user confirmed.
typedef bool (*TFuncDialogoArchivo)(TPeticionDialogoArchivo& peticion);
// Unbound, every dialog counts as cancelled.
void Enlaza_Dialogo_Archivo(TFuncDialogoArchivo funcion);
