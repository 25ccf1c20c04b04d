// The smaller viewer operations: point reduction through its dialog, the terrain editing
// entry, the position-upload error check and the slow-process workers of quality control and
// map import.
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/envio_posiciones.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/Reductor_Puntos_Tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_resto.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Runs quality control and map import as slow-process workers, and carries out smaller viewer
// commands on tracks, elevation models and position upload. The workers take an untyped context
// and turn any exception into a false result with an error text. Point reduction comes in two
// steps: the menu command stores the pending dialog state and asks for a number, and
// Reduce_Puntos_Track does the work once a count is known.
TFuncImportaMapas func_importa_mapas = nullptr;
TFuncUnirRios func_unir_rios = nullptr;

}  // namespace

void SetFuncImportaMapas(TFuncImportaMapas f) { func_importa_mapas = f; }
void SetFuncUnirRios(TFuncUnirRios f) { func_unir_rios = f; }
// Null until SetFuncUnirRios has been given a function, so the caller has to test it.
TFuncUnirRios GetFuncUnirRios() { return func_unir_rios; }

// contexto must have been passed as a TCjtoCharts pointer, because the cast from void cannot check
// it. A null one returns false and leaves error untouched.
bool func_quality_control_international(void* contexto, DString& error, TMonitorProc* monitor) {
  try {
    TCjtoCharts* charts = static_cast<TCjtoCharts*>(contexto);
    return charts && charts->QualityControl(monitor);
  } catch (DString& s) {
    error = s;
  } catch (...) {
    error = "undef error func_quality_control_international";
  }
  return false;
}

// Takes a single map as contexto and finds the collection through its parent. A map whose parent
// is not a TCjtoCharts gives false with no error text.
bool func_quality_control(void* contexto, DString& error, TMonitorProc* monitor) {
  try {
    TMapa* mapa = static_cast<TMapa*>(contexto);
    TCjtoCharts* charts = mapa ? dynamic_cast<TCjtoCharts*>(mapa->Padre()) : nullptr;
    return charts && charts->QualityControl(*mapa, monitor);
  } catch (DString& s) {
    error = s;
  } catch (...) {
    error = "undef error func_quality_control";
  }
  return false;
}

// contexto is the name as a C string, which must stay valid until the worker ends; null is handed
// on as an empty name.
bool func_import_maps(void* contexto, DString& error, TMonitorProc* monitor) {
  const char* nombre = static_cast<const char*>(contexto);
  try {
    // The importer belongs to the map factory, which a program without it leaves unbound.
    if (!func_importa_mapas) {
      error = "undef error func_import_maps: this program has no map importer";
      return false;
    }
    return func_importa_mapas(nombre ? nombre : "", monitor, error);
  } catch (DString& s) {
    error = s;
  } catch (const char* s) {
    error = s ? s : "";
  } catch (...) {
    error = "undef error func_import_maps";
  }
  return false;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Reducir_Puntos(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || !datos->Pregunta_Firma_Editable(*t, false)) return;
  DString n;
  // The current number of points is offered as the starting value.
  n << t->NumeroPuntos();
  // The host may answer later, through EndInputTextC: the state is set before asking.
  estado_dlg = DLG_REDUCIR_PUNTOS;
  objeto_dlg = t;
  bool preguntado = false;
  if (!Show_Dialog_Input(Texto_Idioma("Vuelos", 232, "Number of points:").c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(),
                         n.c_str(), preguntado, 0) ||
      !preguntado) {
    // Undone when the dialog could not be shown or was not answered as asked, so that a later
    // answer does not act on this track.
    estado_dlg = DLG_NINGUNO;
    objeto_dlg = nullptr;
  }
}

bool TVisor_Varnoxis_Comun::Reduce_Puntos_Track(TElementoGPS* e, int n) {
  // The element is verified before it is looked up, because the track may have been removed since
  // the number was asked for.
  TVolGPS* t = datos && Verifica_Objeto(e) ? datos->Busca_Vuelo(e) : nullptr;
  // At least two points must remain and at least one must go: a track of 500 accepts 2 to 499.
  if (!t || n < 2 || n >= t->NumeroPuntos()) return false;
  // Compacting comes before the reducer is built, which reads the point count afresh afterwards.
  t->puntos.Compacta();
  TVolPolilinea vista(*t);
  TReductorPuntosTrack reductor(vista, t->NumeroPuntos());
  reductor.Reduce(n);
  t->Recalculate(true, false);
  t->TeModifique();
  Modificado_Objetos(false, t);
  Invalidate(&InvTodo);
  return true;
}

bool TVisor_Varnoxis_Comun::Crear_Nuevo_Relieve_3dr() {
  // Nothing has been changed yet, so a refusal at the saving question leaves the loaded models as
  // they were.
  if (!datos || !datos->Guardar_Relieves_Preguntando(true)) return false;
  // References are dropped while the models still exist; after Vacia the viewer could be left
  // pointing at removed ones.
  for (int i = 0; i < datos->relieves.Numero(); i++)
    if (datos->relieves.Existe(i)) Cancela_Referencias_A(datos->relieves[i]);
  datos->relieves.Vacia();
  TRelieve* r = new TRelieve(&datos->relieves);
  r->nombre = TStringNomFitx("New Landscape.3dr");
  r->flags |= FLAG_ELEM_GUARDAR_COMO;
  datos->relieves.Anyade(*r);
  datos->relieves.Actu_Lista_Refs();
  if (vista) Repinta_Modo(*vista);
  Datos_Modificados(&datos->relieves);
  Invalidate(&InvTodo);
  return true;
}

// Editing needs exactly one elevation model: with none a new one is created, a single one must be
// editable, and several are refused.
void TVisor_Varnoxis_Comun::Click_Command_Mapa3D_Editar() {
  Anula_ZoomPan();
  if (!datos) return;
  const DString titulo = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  if (datos->charts.Numero() == 0) {
    datos->MessageBoxGPS(Texto_Idioma("DirizAVE", 66, "Open a map first.").c_str(), titulo.c_str(), 16, 0, nullptr);
    return;
  }
  if (datos->relieves.Numero() > 1) {
    datos->MessageBoxGPS(Texto_Idioma("Relieves", 37, "Only one elevation model can be edited at a time.").c_str(),
                         titulo.c_str(), 16, 0, nullptr);
    return;
  }
  if (datos->relieves.Numero() == 1) {
    if (datos->relieves.Existe(0) && !datos->relieves[0].Editable()) {
      datos->MessageBoxGPS(Texto_Idioma("Relieves", 38, "This elevation model cannot be edited.").c_str(), titulo.c_str(),
                           16, 0, nullptr);
      return;
    }
  } else {
    Crear_Nuevo_Relieve_3dr();
  }
  Actu_Cursor_Arrow();
  Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Verifica_Errores_MLP() {
  TEnvioPosiciones* hilo = PtrEnvioPosiciones;
  if (!hilo || !hilo->Ejecutandose() || !hilo->HayError()) return;
  // The text and the description are taken from the thread object before it is deleted below.
  DString texto = hilo->TextoError();
  if (!texto.strlen()) {
    texto = "Error NULL! ";
    texto << hilo->Descripcion().c_str();
  }
  delete hilo;
  // Cleared straight after the deletion, so the next check stops at its first test instead of
  // using a dead object.
  PtrEnvioPosiciones = nullptr;
  // Sending is switched off before the message is shown, so the state is already settled while the
  // box is open.
  Config.gprs.GPRS_Sending_Enabled = false;
  Actu_Checks_Global();
  if (datos) datos->MessageBoxGPS(texto.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16, 0, nullptr);
}
