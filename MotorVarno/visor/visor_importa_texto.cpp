// Waypoints and tracks from delimited text, and opening a waypoint file.
#include <cstring>
#include <memory>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/importador_datos.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// The columns each import offers, in the dialog's order.
void Campos_Waypoints(TCampos& campos) {
  static const TEnumCampo lista[] = {-1, 2501, 2502, 2503, 701, 702, 704, 706, 707, 726, 708, 709, 713, 716, 727, 728};
  for (TEnumCampo c : lista) campos.Anyade(c);
  if (Modo_Desarrollador()) campos.Anyade(CAMPOBALIZA_radar_orientado);
  // Date, time and link come after the optional developer field, so their place in the list
  // depends on the mode: the date is the 17th entry normally and the 18th when
  // Modo_Desarrollador() is true.
  campos.Anyade(CAMPOBALIZA_fecha);
  campos.Anyade(CAMPOBALIZA_hora);
  campos.Anyade(CAMPOBALIZA_enlace);
}

// The list is the same in every mode, unlike the one for waypoints.
void Campos_Tracks(TCampos& campos) {
  static const TEnumCampo lista[] = {-1, 1, 2, 2501, 2502, 2503, 43, 336, 44, 56, 94, 13};
  for (TEnumCampo c : lista) campos.Anyade(c);
}

// The projection and datum of the coordinates, asked once per command.
bool Pregunta_Proyeccion_Datum(TSchemaImportDataGPS& schema, const DString& titulo,
                               const Vector<TStringNomFitx>& ficheros) {
  // The question works on a local datum, which reaches the schema only once the user accepts. The
  // projection is handed over directly, so after a false result the callers drop the schema rather
  // than go on with it.
  int datum = schema.datum;
  // Origen() gives the index of the first element, so nothing here assumes that a vector starts at
  // 0. An empty list gives an empty name instead of an out-of-range read.
  const TStringNomFitx primero = ficheros.Numero() ? ficheros[ficheros.Origen()] : TStringNomFitx();
  if (!Pregunta_Proyeccion_Import(schema.proyeccion, datum, titulo.c_str(), ficheros.Numero() > 1, primero))
    return false;
  schema.datum = datum;
  return true;
}

// The files of a command: the one given, or those the dialog chooses.
bool Ficheros_Import(const DString& dado, ETipoArchivo tipo, const char* titulo, Vector<TStringNomFitx>& ficheros) {
  // The list is emptied first, so the result holds the files of this command and nothing from an
  // earlier use of the vector.
  ficheros.Vacia();
  // A given name is taken as it stands, without a dialog or a check that the file exists; a bad
  // name only shows when the import tries to read it.
  if (dado.strlen()) {
    ficheros.Anyade(TStringNomFitx(dado.c_str()));
    return true;
  }
  TStringNomFitx nombre;
  if (!Get_Nombre_Archivo(tipo, nombre, GNA_ABRIR_VARIOS, titulo, &ficheros)) return false;
  // The dialog may answer through the list or through the single name. The name is added only when
  // the list is empty, so a file is not imported twice.
  if (ficheros.Numero() == 0 && nombre.strlen()) ficheros.Anyade(nombre);
  // An accepted dialog that yields no name counts as a cancel.
  return ficheros.Numero() > 0;
}

}  // namespace

// Returns the last waypoint set that the document accepted, or null when the command ends early or
// no set was accepted. Files come first, then the schema, then one import per file with that same
// schema.
TBalizas* TVisor_Varnoxis::Click_Command_Waypoints_Import_TXT(const char* param) {
  Anula_ZoomPan();
  if (!datos) return nullptr;
  // "file|schema": the schema file replaces both dialogs when it reads.
  DString texto(param ? param : "");
  DString fichero = texto;
  TSchemaImportDataGPS schema(nullptr);
  bool con_schema = false;
  // The search starts at the second character, so a leading bar belongs to the file name.
  // "a.txt|s.sch" splits into "a.txt" and "s.sch", while "|s.sch" stays whole; the length test
  // keeps c_str() + 1 inside the text.
  const char* barra = texto.strlen() > 1 ? std::strchr(texto.c_str() + 1, '|') : nullptr;
  if (barra) {
    fichero = std::string(texto.c_str(), barra - texto.c_str()).c_str();
    DString error;
    con_schema = schema.LeeEx(TStringNomFitx(barra + 1), error, nullptr, false, nullptr);
  }
  Vector<TStringNomFitx> ficheros;
  const DString titulo = Texto_Idioma("Menu", 156, "Import waypoints from text");
  if (!Ficheros_Import(fichero, TA_IMPORT_TXT_WAYPOINTS, titulo.c_str(), ficheros)) return nullptr;
  if (!con_schema) {
    TCampos campos;
    Campos_Waypoints(campos);
    // The columns are settled on the first file only and then applied to all the chosen files, so
    // these need the same layout.
    if (!Dialogo_Importar_TXT(titulo.c_str(), ficheros[ficheros.Origen()], campos, schema)) return nullptr;
    if (!Pregunta_Proyeccion_Datum(schema, titulo, ficheros)) return nullptr;
  }
  TBalizas* ultimo = nullptr;
  for (int i = ficheros.Origen(); i < ficheros.Origen() + ficheros.Numero(); i++) {
    DString error;
    // The new set belongs to this loop until the document takes it.
    TBalizas* b = ImportTxtWpt::Run(ficheros[i], &schema, error);
    if (!b) {
      DString t;
      t.Dsprintf_Verificado("s", "Cannot open the file %s",
                            Texto_Idioma("DirizAVE", 51, "Cannot open the file %s").c_str(), ficheros[i].c_str());
      datos->MessageBoxGPS(t.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0x10, 0, nullptr);
      return nullptr;
    }
    // The set gets the path of its text file with another extension: "ruta.txt" becomes
    // "ruta.wpt", so its name no longer points at the source text.
    b->nombre = ficheros[i];
    b->nombre.Cambia_Ext("wpt");
    b->TeModifique();
    // A refused set is still owned here and must be deleted; the loop then goes on with the next
    // file.
    if (!datos->Anyade_Archivo_Balizas(*b)) {
      delete b;
      continue;
    }
    ultimo = b;
    // Lines that made no waypoint are said, not hidden.
    if (error.strlen() && error[0] == '@')
      ElemsIO.MessageBoxIO_Warning(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str());
  }
  Modificado_Objetos(true, nullptr);
  Actu_Checks_Global();
  return ultimo;
}

// The command's parameter is ignored: the files always come from the dialog, which the empty name
// passed to Ficheros_Import brings about.
void TVisor_Varnoxis::Click_Command_Vuelos_Importar(const char*) {
  Anula_ZoomPan();
  if (!datos) return;
  const DString titulo = Texto_Idioma("Menu", 155, "Import tracks from text");
  Vector<TStringNomFitx> ficheros;
  if (!Ficheros_Import(DString(), TA_IMPORT_TXT_TRACKS, titulo.c_str(), ficheros)) return;
  TSchemaImportDataGPS schema(nullptr);
  // Set before the dialog, so that the dialog and the import work with the same schema.
  schema.linea_sin_posicion_corta = true;
  TCampos campos;
  Campos_Tracks(campos);
  if (!Dialogo_Importar_TXT(titulo.c_str(), ficheros[ficheros.Origen()], campos, schema)) return;
  // Track positions are read as latitude and longitude; the dialog may still name a datum.
  schema.proyeccion = TProyeccion();
  // This must follow the column dialog, to replace whatever projection it left, and precede the
  // question below, which then starts from degrees and datum 0.
  schema.proyeccion.Set_Proyeccion(PROY_LATLON);
  schema.proyeccion.SetUnidadMetros(false);
  schema.datum = 0;
  if (!Pregunta_Proyeccion_Datum(schema, titulo, ficheros)) return;
  Importa_Tracks_Texto(ficheros, schema);
}

// Returns how many tracks the document accepted. With three files, a second one that cannot be
// read ends the loop with 1, whereas a second one that the document refuses is skipped and the
// result can still be 2.
int TVisor_Varnoxis::Importa_Tracks_Texto(const Vector<TStringNomFitx>& ficheros, const TSchemaImportDataGPS& schema) {
  int importados = 0;
  for (int i = ficheros.Origen(); i < ficheros.Origen() + ficheros.Numero(); i++) {
    DString error;
    std::unique_ptr<TVolGPS> t(ImportTxtTrack::Run(ficheros[i], &schema, error));
    if (!t) break;  // silently, as the files already imported stay
    // The track is recalculated before the document gets it, so it is not added with its derived
    // data pending.
    t->Recalculate(true, false);
    t->nombre = ficheros[i];
    t->nombre.Cambia_Ext("trk");
    t->TeModifique();
    // Ownership leaves the smart pointer before the call, because an accepted track belongs to the
    // document. The raw pointer is kept so that a refused one can be deleted.
    TVolGPS* track = t.release();
    if (!datos || !datos->Anyade_Objeto(*track)) {
      delete track;
      continue;
    }
    importados++;
    Modificado_Objetos(false, nullptr);
  }
  Actu_Checks_Global();
  return importados;
}

TBalizas* TVisor_Varnoxis::Click_Command_Waypoints_Abrir(const char* param) {
  Anula_ZoomPan();
  if (!datos) return nullptr;
  // The smart pointer frees the new set on each early return; release() comes only after the
  // document has accepted it.
  std::unique_ptr<TBalizas> b(new TBalizas(&datos->balizas));
  // Only the dialog can set zoom, so a file named in the command leaves the view where it is.
  bool ok, zoom = false;
  if (param && *param) {
    TStringNomFitx fichero(param);
    DString error;
    ok = ElemsIO.Abre_Elemento(*b, fichero, error, -1, true, nullptr, nullptr);
    // A failure without text stays silent, and so does a failed or cancelled dialog as far as this
    // method goes.
    if (!ok && error.strlen()) ElemsIO.MessageBoxIO2(false, error.c_str());
  } else {
    TFileThumbPaintVarno miniaturas(this);
    ok = ElemsIO.Abre_Elemento_Preguntando(*b, &miniaturas, &zoom);
  }
  // The order of the test matters: a set that was not read is never offered to the document.
  if (!ok || !datos->Anyade_Archivo_Balizas(*b)) return nullptr;
  TBalizas* r = b.release();
  if (zoom) Zoom_To_it(r, -1, 100, true);
  Modificado_Objetos(false, nullptr);
  SetObjetoSeleccionado(r);
  Actu_Checks_Global();
  return r;
}

namespace {

bool Cmd_Waypoints_Abrir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // It answers whether it opened anything: a cancelled dialog is its answer.
  x.respuesta = v.Click_Command_Waypoints_Abrir(x.param) != nullptr;
  // True is returned even when nothing was opened; the outcome travels in respuesta.
  return true;
}

bool Cmd_Waypoints_Import_TXT(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  x.respuesta = v.Click_Command_Waypoints_Import_TXT(x.param) != nullptr;
  return true;
}

bool Cmd_Vuelos_Importar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Unlike the waypoint commands, this one leaves respuesta untouched.
  v.Click_Command_Vuelos_Importar(x.param);
  return true;
}

}  // namespace

TTablaComandas Comandas_Importa_Texto() {
  // The rows are static, so they stay valid after the function returns.
  static const TRegistroComanda filas[] = {
      {Command_Waypoints_Abrir, Cmd_Waypoints_Abrir, kCaminoPlano},
      {Command_Waypoints_Import_TXT, Cmd_Waypoints_Import_TXT, kCaminoPlano},
      {Command_Vuelos_Importar, Cmd_Vuelos_Importar, kCaminoPlano},
  };
  return Tabla_Comandas(filas, "Importa_Texto");
}
