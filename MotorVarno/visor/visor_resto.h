#pragma once
// Slow-process workers of the viewer (run by Ejecuta_Proceso_Lento) and the hook through which
// the map factory lends its importer to the engine.
#include "ModulosComunes/texto/DGstring.h"

class TMonitorProc;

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
