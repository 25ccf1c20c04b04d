// The map catalogue commands and the start-up map-index read.
#include "MotorVarno/visor/visor_varnoxis_catalogo.h"

#include <atomic>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Null until Enlaza_Protocolos_PlugIns stores a function. It is atomic because the start-up read
// loads it from the task thread, whichever thread did the linking.
std::atomic<TCreaProtocolosPlugIns> crea_protocolos{nullptr};

// A catalogue scan as a slow process in the task thread, titled as every catalogue job.
void Escanea(TFuncProcesoLento funcion, void* datos) {
  // Both texts stay in named locals because the process record takes bare c_str() pointers, which
  // must remain valid until Ejecuta returns.
  const DString titulo = Texto_Idioma("Mapas", 179, "Reading the map index...");
  const DString texto = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  TProcesosLentos p;
  p.funcion = funcion;
  p.datos = datos;
  p.titulo = titulo.c_str();
  p.texto = texto.c_str();
  p.usar_thread = true;
  p.Ejecuta();
}

}  // namespace

void Enlaza_Protocolos_PlugIns(TCreaProtocolosPlugIns crea) { crea_protocolos.store(crea); }

// Loads the pointer once, so the test and the call use the same function. The result is null when
// none is linked; otherwise the caller owns it, as the start-up read does through
// protocolos.reset.
TProtocolosPlugInsAparte* Crea_Protocolos_PlugIns(const TListaMapasPlugIn& plugins) {
  TCreaProtocolosPlugIns c = crea_protocolos.load();
  return c ? c(plugins) : nullptr;
}

// ------------------------------------------------------------------------------ start-up read

bool TVisor_Varnoxis::func_leer_mapas5(void* v, DString& error, TMonitorProc* monitor) {
  // The argument must be the viewer itself, with lectura_mapas already set; without either there
  // is nothing to read and the job still reports success.
  auto* visor = static_cast<TVisor_Varnoxis*>(v);
  TLecturaMapasInicio* l = visor ? visor->lectura_mapas : nullptr;
  if (!l) return true;
  // Everything lands in the job's own lists: the main thread keeps reading the program's.
  // A deferred rest is left for the first file or list that needs it.
  if (!ListaMapasPlugIn.Resto_Diferido()) {
    // The protocols are built from the list this call fills, so the order of the two lines
    // matters.
    ListaMapasPlugIn.Init2_Aparte(l->plugins, l->error_plugins, monitor);
    l->protocolos.reset(Crea_Protocolos_PlugIns(l->plugins));
  }
  // The index is null when the viewer had no document at the time the job was created.
  if (l->indice) l->indice->Crea_Indice(monitor, false);
  // Must stay the last write: once Fin_MapIndexRead sees it true, it adopts the lists and deletes
  // the job object.
  l->acabada.store(true);
  return true;
}

void TVisor_Varnoxis::Start_MapIndexRead(bool redibuja) {
  if (lectura_mapas_iniciada) return;  // once per run
  // Set before the scan, so a second call arriving while it runs returns at once. Nothing here
  // clears it, even if the job does not finish.
  lectura_mapas_iniciada = true;
  // On the heap, not the stack, because a job that is given up on may go on using it after this
  // method has returned.
  lectura_mapas = new TLecturaMapasInicio(this, datos ? &datos->Indice() : nullptr);
  Escanea(func_leer_mapas5, this);
  Fin_MapIndexRead(redibuja);
}

// Takes the results over into the program's own lists. Start_MapIndexRead calls it whether or not
// the job ended, and acabada tells the two cases apart.
void TVisor_Varnoxis::Fin_MapIndexRead(bool redibuja) {
  TLecturaMapasInicio* l = lectura_mapas;
  if (!l) return;
  // Detached first, so a repeated call finds null and does nothing.
  lectura_mapas = nullptr;
  if (!l->acabada.load()) {
    // A job given up on may still be writing into its lists: they are left to its thread.
    RegistraComun("The map index read did not end: its plug-ins are not installed\n", true);
    return;
  }
  ListaMapasPlugIn.Adopta(l->plugins);
  // Loaded whole here: the next start may defer them by what they declared.
  if (!ListaMapasPlugIn.Resto_Diferido()) ListaMapasPlugIn.Guarda_Registro_Resto();
  // Null when the rest was deferred or no creator function was linked.
  if (l->protocolos) l->protocolos->Instala();
  if (l->error_plugins.strlen()) RegistraComun(l->error_plugins.c_str(), true);
  // Copied before the job object that holds the text is deleted.
  error_plugins_inicio = l->error_plugins;
  delete l;
  if (redibuja) Datos_Modificados(nullptr);
}

// Passes true to Crea_Indice, where the start-up read passes false. A null index counts as
// success.
bool TVisor_Varnoxis::func_leer_mapas6(void* indice, DString&, TMonitorProc* monitor) {
  if (indice) static_cast<TIndiceMapas*>(indice)->Crea_Indice(monitor, true);
  return true;
}

// The same scan for callers that hold the document instead of its index.
bool TVisor_Varnoxis::func_leer_mapas3(void* datos, DString& error, TMonitorProc* monitor) {
  return datos ? func_leer_mapas6(&static_cast<TDatos_Varnoxis*>(datos)->Indice(), error, monitor) : true;
}

// ------------------------------------------------------------------------------ commands

void TVisor_Varnoxis::Click_Command_Mapas_ScanIndexMap(TElementoGPS* e) {
  if (!datos) return;
  // A null element or one of another type gives null here, and the document's own index is scanned
  // instead.
  auto* indice = dynamic_cast<TIndiceMapas*>(e);
  // The pointer travels as void* and func_leer_mapas6 casts it straight back to TIndiceMapas*, so
  // exactly that type must be passed, not the TElementoGPS base.
  Escanea(func_leer_mapas6, indice ? indice : &datos->Indice());
  Datos_Modificados(nullptr);
  // The options tree keeps its own copy of the map folders.
  if (GetConfigManagerMain(false)) Config.directorios.Maps2.Init(true);
}

void TVisor_Varnoxis::Click_Command_Mapas_Define_Index() {
  Anula_ZoomPan();
  TStringNomFitx nombre;
  const DString titulo = Texto_Idioma("Mapas", 52, "Index map");
  // A cancelled dialog or an empty name leaves the configured index map as it was.
  if (!Get_Nombre_Archivo(TA_MAPAS, nombre, GNA_ABRIR, titulo.c_str()) || !nombre.strlen()) return;
  // Stored whatever the file turns out to be.
  Config.mapa.Index_Map = nombre.c_str();
  Abre_Archivo(nombre.c_str(), nullptr, nullptr, false, -1);
}

void TVisor_Varnoxis::Click_Command_Mapas_Abrir_Index() {
  const DString nombre = Config.mapa.Index_Map.Get();
  if (nombre.strlen()) {
    Abre_Archivo(nombre.c_str(), nullptr, nullptr, false, -1);
    Actu_Checks_Global();
    return;
  }
  if (!datos) return;
  const DString pregunta = Texto_Idioma("Mapas", 109, "No index map is defined. Define it now?");
  // Only answer 6 goes on to choose a file; with any other reply the index map stays undefined.
  if (datos->MessageBoxGPS(pregunta.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 4, 0, nullptr) == 6)
    Click_Command_Mapas_Define_Index();
}

void TVisor_Varnoxis::Click_Command_Mapas_Crear_Veltaroa() {
  if (!datos) return;
  Datos_Modificados(datos->charts.Crea_Veltaroa());
}

void TVisor_Varnoxis::Click_Command_Vistas_Ver_MapaTotal() {
  if (!isFormMiniaturaOn()) {
    if (fn_Muestra_Vista_Total) fn_Muestra_Vista_Total(ctx_GUI, true);
    vista_total_en_uso = true;
    Repinta_Ventana_Miniatura();
    Invalidate(&InvTodo);
  } else if (fn_Muestra_Vista_Total) {
    fn_Muestra_Vista_Total(ctx_GUI, false);
  }
  Actu_Checks_Global();
}

namespace {

// The Cmd_ functions adapt the viewer's methods to the signature the table needs. They return true
// even when the method had nothing to do, for instance without a document.
bool Cmd_Vistas_Ver_MapaTotal(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Ver_MapaTotal();
  return true;
}

bool Cmd_Mapas_Abrir_Index(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Abrir_Index();
  return true;
}

bool Cmd_Mapas_Define_Index(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Define_Index();
  return true;
}

bool Cmd_Mapas_Crea_Veltaroa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Crear_Veltaroa();
  return true;
}

bool Cmd_Mapas_ScanIndexMap(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The element may be of any type or null, since the method falls back to the document's index.
  v.Click_Command_Mapas_ScanIndexMap(x.elemento);
  // The element request goes on to the main window as unhandled.
  if (x.de_elemento) x.respuesta = false;
  return true;
}

}  // namespace

TTablaComandas Comandas_Catalogo() {
  // Static, so the rows outlive the call that hands them to Tabla_Comandas.
  static const TRegistroComanda filas[] = {
      {Command_Vistas_Ver_MapaTotal, Cmd_Vistas_Ver_MapaTotal, kCaminoPlano},
      {Command_Mapas_Abrir_Index, Cmd_Mapas_Abrir_Index, kCaminoPlano},
      {Command_Mapas_Define_Index, Cmd_Mapas_Define_Index, kCaminoPlano},
      {Command_Mapas_Crea_Veltaroa, Cmd_Mapas_Crea_Veltaroa, kCaminoPlano},
      {Command_Mapas_ScanIndexMap, Cmd_Mapas_ScanIndexMap},
  };
  return Tabla_Comandas(filas, "Catalogo");
}

// ------------------------------------------------------------------------------ catalogue queries

int TVisor_Varnoxis::AbreMapas_Indice_Rect(const TRectCoord& rect) {
  if (!datos) return 0;
  // Copies of the names: opening a map may rebuild its catalogue entry.
  Vector<TStringNomFitx> ficheros(0, 10);
  {
    // The inner block destroys this list before the first map is opened, so no reference to a
    // catalogue entry survives into the opening loop.
    VectorP<TMapa> lista(10, 10, false);
    datos->Indice().Busca_Lista_Mapas_Rect(rect, lista);
    for (int i = 0; i < lista.Numero(); i++)
      if (lista.Existe(i)) ficheros.Anyade(TStringNomFitx(lista[i].nombre));
  }
  for (int i = 0; i < ficheros.Numero(); i++) Abre_Archivo(ficheros[i].c_str(), nullptr, nullptr, false, -1);
  // Counts the maps found, not those opened: with three names of which one fails to open, the
  // result is still 3.
  return ficheros.Numero();
}

void TVisor_Varnoxis::Activa_Recuadro_Mapa_Ideal() {
  if (!datos || !vista) return;
  try {
    TPuntoCoord p;
    if (!GetCoordsPantallaSuperf(punto_raton, p)) return;
    TIndiceMapas& indice = datos->Indice();
    const int i = indice.Busca_Mejor_Mapa_En(p, false, -1, 1, 0xFFFF);
    // Held while the entry is used. The search ran before the lock was taken, so the position is
    // checked again with Existe before drawing.
    auto lectura = indice.Lock_Lectura();
    if (i >= 0 && indice.ListaMapas.Existe(i)) indice.ListaMapas[i].Pinta_Marcos(*vista, 1);
  } catch (...) {
    // A pointer that maps to no place draws nothing.
  }
}

TMapa* TVisor_Varnoxis::Swap_Exluir_Mapa_MovingMap() {
  if (!datos) return nullptr;
  // A selected map wins. Otherwise the sole loaded chart is used; with two charts and no map
  // selected the choice is ambiguous and the result is null.
  TMapa* mapa = dynamic_cast<TMapa*>(datos->GetElemSelect());
  if (!mapa && datos->charts.VecCharts.Numero() == 1 && datos->charts.VecCharts.Existe(0))
    mapa = &datos->charts.VecCharts[0];
  if (!mapa) return nullptr;
  // Any nonzero value becomes 0 and 0 becomes 1. The flip comes before GuardaAux and the index
  // update, so both run with the new value.
  mapa->Ignorar_en_MovingMap = mapa->Ignorar_en_MovingMap ? 0 : 1;
  mapa->GuardaAux();
  datos->Indice().Anyade_Chart_Lista_Marcos(TStringNomFitx(mapa->nombre), false);
  return mapa;
}

void TVisor_Varnoxis::Delete_Chart_y_Dib() {
  // The two steps are independent: without a view the charts are still emptied, and without a
  // document the view still drops its projection.
  if (vista) vista->Proyeccion_NULL();
  if (datos) datos->charts.Vacia();
}
