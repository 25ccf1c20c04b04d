/*
 * Runs the logbook commands on one shared object in memory, Libro_de_Vuelos. The table at the end
 * maps each command to a small handler, which passes the viewer on as its common base class.
 * Opening and saving take the file name from the command or ask for one, and accept only the gpx
 * extension. Abre_Libro_Vuelos shows nothing itself: it returns the reason in error, and the
 * caller shows the message or refreshes the view. Messages go out through Aviso_Libro, which needs
 * the viewer's document.
 */
#include "MotorVarno/visor/visor_libro_vuelos.h"
#include "ModulosComunes/config/textos_lengua.h"

#include <cstring>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

const char* Titulo_Libro() {
  // With no language loaded the section is null and "Varnoxis" is given as the default text.
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis");
}

void Aviso_Libro(TVisor_Varnoxis_Comun& visor, const char* texto, int flags) {
  // Without a document the message is dropped.
  if (visor.datos) visor.datos->MessageBoxGPS(texto, Titulo_Libro(), flags, 0, nullptr);
}

// The logbook file itself is never opened or created: the logbook lives in memory.
DString Texto_En_Memoria() {
  return Texto_Idioma("Vuelos", 352,
                      "The logbook is kept in memory: its flights come from the fleet or from a GPX logbook. "
                      "Open or save it as a GPX logbook (*.gpx).");
}

// A file name given with the command; the viewer's own options are none.
TStringNomFitx Fichero_Param(const char* param) {
  // The 7 is the length of "/force=", so "/force=1" counts as no file name and leads to the
  // dialog, while "vuelos.gpx" is used directly.
  if (!param || !*param || std::strncmp(param, "/force=", 7) == 0) return TStringNomFitx();
  return TStringNomFitx(param);
}

// The dialog opens only when the command brought no name, and cancelling it ends the command
// without a message. The view is told of a change only after a successful read.
void Abre_Desde_Dialogo(TVisor_Varnoxis_Comun& visor, const char* param) {
  TStringNomFitx fichero = Fichero_Param(param);
  const DString titulo = Titulo_Comanda(Command_LibroVuelo_Abrir, "Open Logbook...");
  if (!fichero.strlen() && !Get_Nombre_Archivo(TA_LIBRO_VUELOS, fichero, GNA_ABRIR, titulo.c_str())) return;
  DString error;
  if (!Abre_Libro_Vuelos(fichero, error)) Aviso_Libro(visor, error.c_str(), 16);
  else visor.Modificado_Objetos(false, &Libro_de_Vuelos);
}

void Guarda_Como(TVisor_Varnoxis_Comun& visor, const char* param) {
  TStringNomFitx fichero = Fichero_Param(param);
  const DString titulo = Titulo_Comanda(Command_LibroVuelo_Guardar_Como, "Save Logbook As...");
  if (!fichero.strlen() && !Get_Nombre_Archivo(TA_LIBRO_VUELOS, fichero, GNA_GUARDAR, titulo.c_str())) return;
  DString error;
  // The extension is tested after the name is known, so it covers names from the command and from
  // the dialog alike. Another extension writes nothing and brings up the explanation.
  if (!fichero.es_extension("gpx")) {
    Aviso_Libro(visor, Texto_En_Memoria().c_str(), 48);
    return;
  }
  if (!Libro_de_Vuelos.Guarda_Libro_GPX(fichero, error)) Aviso_Libro(visor, error.c_str(), 16);
}

}  // namespace

bool Abre_Libro_Vuelos(const TStringNomFitx& fichero, DString& error) {
  if (!fichero.es_extension("gpx")) {
    // Whatever Abre_Fitx reports is replaced by the general explanation, and the result is false
    // in every case.
    Libro_de_Vuelos.Abre_Fitx(fichero, error);
    error = Texto_En_Memoria();
    return false;
  }
  if (!Libro_de_Vuelos.Lee_Libro_GPX(fichero, error)) {
    // The message is built apart because error is also its source. A failed read of "vuelos.gpx"
    // gives "vuelos.gpx: " followed by the reason.
    DString t(fichero.c_str());
    t << ": " << error.c_str();
    error = t;
    return false;
  }
  return true;
}

namespace {

bool Cmd_LibroVuelo_Abrir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& b = v;
  Abre_Desde_Dialogo(b, x.param);
  return true;
}

bool Cmd_LibroVuelo_Guardar_Como(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& b = v;
  Guarda_Como(b, x.param);
  return true;
}

bool Cmd_LibroVuelo_Nuevo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& b = v;
  // Creating a logbook file fails by design; the user is told what to do instead.
  DString error;
  // The reason returned here is not shown; the general explanation takes its place.
  Libro_de_Vuelos.Crea_Libro(error);
  Aviso_Libro(b, Texto_En_Memoria().c_str(), 48);
  return true;
}

bool Cmd_LibroVuelo_Propiedades(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& b = v;
  // The logbook's statistics are the fields of its properties.
  b.Click_Command_Popup_Vistas_Ver_Propiedades(&Libro_de_Vuelos);
  return true;
}

bool Cmd_LibroVuelo_Buscar_Vuelos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& b = v;
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  // The logbook's flights are never drawn on the map: the check mark stays off.
  b.Comanda_Sin_Accion(c, e);
  return true;
}

bool Cmd_LibroVuelo_Abrir_Track(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& b = v;
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  // This is the one handler here that can return false: it does so when nothing is selected or the
  // element is not a logbook entry, and then no message appears.
  if (!e || e->Tipo() != TIPO_OBJ_LIBRO_VUELO) return false;
  Aviso_Libro(b,
              Texto_Idioma("Vuelos", 353,
                           "The logbook keeps only the summary of this flight and its reduced track; the recorded "
                           "track is not stored.")
                  .c_str(),
              64);
  return true;
}

}  // namespace

TTablaComandas Comandas_Libro_Vuelos() {
  // Static rows outlive the call, so the returned table can refer to them.
  static const TRegistroComanda filas[] = {
      {Command_LibroVuelo_Nuevo, Cmd_LibroVuelo_Nuevo}, {Command_LibroVuelo_Abrir, Cmd_LibroVuelo_Abrir},
      {Command_LibroVuelo_Guardar_Como, Cmd_LibroVuelo_Guardar_Como},
      {Command_LibroVuelo_Buscar_Vuelos, Cmd_LibroVuelo_Buscar_Vuelos},
      {Command_LibroVuelo_Propiedades, Cmd_LibroVuelo_Propiedades},
      {Command_LibroVuelo_Abrir_Track, Cmd_LibroVuelo_Abrir_Track},
  };
  return Tabla_Comandas(filas, "Libro_Vuelos");
}
