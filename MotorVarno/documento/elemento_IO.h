#pragma once
// ElemsIO: the one service around the elements' own readers and writers. It opens a file into
// an element on the calling thread or as a slow process, saves under the element's own name
// or after a save-as question, asks before a modified element is dropped, writes an element's
// fields as a tab-separated table and shows its outcome through one message-box entry (the
// host's, installed with the slow processes).
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TCallbackVarno;
class TCampos;
class TElementoGPS;
class TFileThumbPaint;
class TMonitorProc;
class TProyeccion;
template <class T> class VectorP;

class TElemsIO {
 public:
  // Answers 1 OK, 2 Cancel, 6 Yes, 7 No (2 without a host); 1 at once while one of its boxes
  // is already open.
  int MessageBoxIO(const char* texto, const char* titulo, int flags);
  // The text without its first character (the "@" of a warning), information icon.
  int MessageBoxIO_Warning(const char* texto, const char* titulo);
  // The outcome of an operation: a failure's text with the error icon; after success only
  // a warning ("@...") is shown.
  void MessageBoxIO2(bool ok, const char* texto);

  bool Abre_Elemento_noTh(TElementoGPS& e, TStringNomFitx& fichero, const char* opciones, DString& error,
                          TMonitorProc* monitor);
  bool Abre_Elemento(TElementoGPS& e, TStringNomFitx& fichero, DString& error, int ignorado, bool en_thread,
                     const char* opciones, TMonitorProc* monitor);
  bool Abre_Elemento_Msg(TElementoGPS& e, TStringNomFitx& fichero, int ignorado, bool en_thread,
                         const char* opciones);
  bool Abre_Elemento_Preguntando(TElementoGPS& e, TFileThumbPaint* miniaturas, bool* flag_dialogo);

  bool Guarda_Elemento_Directo(const TStringNomFitx& fichero, TElementoGPS& e, const char* opciones);
  bool Guarda_Elemento(TElementoGPS& e);
  // tipo_archivo: an ETipoArchivo, -1 the element's own.
  bool Guarda_Elemento_Como(TElementoGPS& e, int tipo_archivo = -1);
  // subtipo: in and out, an ESubtipoArchivo (-1 none); may be null.
  bool Pregunta_Guardar_Como(TElementoGPS& e, TStringNomFitx& antiguo, TStringNomFitx& nuevo, int tipo_archivo,
                             const char* titulo, int* subtipo);
  void Titulo_Guardar(TElementoGPS& e, DString& titulo);
  // The ETipoArchivo of the element's dialogs, -1 when it has none.
  int Tipo_Archivo_Elemento(TElementoGPS& e);

  // One by one stops at the first file that cannot be written and tells the user every file
  // left unsaved (that one and the rest); together, each failure's text is shown at the end.
  bool Guarda_Elementos(VectorP<TElementoGPS>& lista, bool uno_a_uno, TCallbackVarno* callback);
  // "These files were not saved:" and the names, one a line, with the error icon; nothing for
  // an empty list.
  void Informa_No_Guardados(const std::vector<std::string>& ficheros);
  bool Guarda_Elementos_Dir(VectorP<TElementoGPS>& lista, TCallbackVarno* ignorado, const char* opciones);
  // False when the user cancelled or the save failed.
  bool Guarda_Elemento_Preguntando(TElementoGPS& e, bool con_cancelar);

  // One row per track point, or per child of any other element; lines end "\r\n".
  bool Guarda_Elemento_CSV(const TStringNomFitx& fichero, TElementoGPS& e, TCampos& campos);

  // What saving an element saves (the document binds it: a track of a file of several
  // elements saves that file); null, or an answer of the element itself, saves the element.
  TElementoGPS* (*fichero_de)(void* ctx, TElementoGPS& e) = nullptr;
  void* ctx_fichero_de = nullptr;

 private:
  // The last save of Guarda_Elemento_Directo tried to write and failed (not a cancelled
  // question).
  bool escritura_fallida = false;
};

extern TElemsIO ElemsIO;

// The name's text, "" for a null name.
DString FriendlyNameFitx(const TStringNomFitx& nombre);

// The projection question of a save (the projection dialog lives with the windows): true when
// accepted. Unbound, the export projection is kept as it stands.
typedef bool (*TFuncPreguntaProyeccion)(TProyeccion& proyeccion, int& datum);
void ElemsIO_Enlaza_Pregunta_Proyeccion(TFuncPreguntaProyeccion f);
// The same question for any caller: true when accepted; unbound it counts as cancelled.
bool ElemsIO_Pregunta_Proyeccion(TProyeccion& proyeccion, int& datum);

// Binds the map layers' file services (servicios_archivos.h) to TipoExtension and ElemsIO.
void Enlaza_Servicios_Archivos_Documento();
