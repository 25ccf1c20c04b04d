#pragma once
// Slow-process workers of the viewer (run by Ejecuta_Proceso_Lento) and the hook through which
// the map factory lends its importer to the engine.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TGeoCode;
class TMonitorProc;
class TVisor_Varnoxis_Comun;

// Imports the maps a file names; false with the error text on failure.
typedef bool (*TFuncImportaMapas)(const char* fichero, TMonitorProc* monitor, DString& error);
// Bound at start-up by a program that carries the map factory; null unbinds.
void SetFuncImportaMapas(TFuncImportaMapas f);

class TCjtoPolilineasCoords;
// Chains the river pieces of an edited polyline set (the map factory's topographic joining).
typedef void (*TFuncUnirRios)(TCjtoPolilineasCoords& cjto, const char* mapa);
// Bound at start-up with the importer; unbound, the viewer's command does nothing.
void SetFuncUnirRios(TFuncUnirRios f);
TFuncUnirRios GetFuncUnirRios();

// Context: the map set; routing quality control over all its maps.
bool func_quality_control_international(void* contexto, DString& error, TMonitorProc* monitor);
// Context: one map; its map set's quality control of that map, false outside a map set.
bool func_quality_control(void* contexto, DString& error, TMonitorProc* monitor);
// Context: the file name (const char*).
bool func_import_maps(void* contexto, DString& error, TMonitorProc* monitor);

// The arguments of a POI search of the viewer run as a slow process.
struct TDatos_func_GetProximityPOIS {
  TVisor_Varnoxis_Comun* visor = nullptr;
  int flags = 0;
  TElementoGPS* categoria = nullptr;
  int tipo_centro = 0;
  TGeoCode* direccion = nullptr;
  DString nombre_mapa;
  VectorP<TElementoGPS>* categorias = nullptr;
  Vector<TGeoCode>* resultados = nullptr;
  bool resultado = false;
};
// Context: TDatos_func_GetProximityPOIS; the viewer's GetProximityPOIS_2 with the job's monitor.
bool func_GetProximityPOIS(void* contexto, DString& error, TMonitorProc* monitor);
