#pragma once
// Batch conversion of maps: every map of a list is opened from its file, its picture or
// vector data is built, and it is saved beside its source in the target format: the
// program's own multi-level raster ("RMAP"), or a JPEG 2000 picture ("JP2", through its
// plug-in, at the compression ratio asked) with an IMP calibration beside it. No ECW encoder
// is part of the program, so an ECW run asks and keeps the compression ratio and then fails
// on its first map instead of claiming files it did not write.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TMonitorProc;

// The data of one conversion run.
struct TDatosGuardarTodosECW {
  const Vector<TStringNomFitx>* ficheros = nullptr;  // borrowed
  double compresion = 0;                             // 0 when not asked
  DString formato;                                   // upper case
  DString opciones;                                  // handed to the map's saving
};

// Converts every file of the list; true when all were converted. A failure is shown in an
// error message box.
bool Convierte_Charts(const Vector<TStringNomFitx>& ficheros, const char* formato, const char* opciones);
// The compression ratio, offered as the whole part of "Mapa"/"ECW_Compresion" and kept
// there; -1 when the user cancels (or gives no positive number).
double Pregunta_Compresion();
// The slow-process body (datos: a TDatosGuardarTodosECW).
bool func_guardar_todos_ecw(void* datos, DString& error, TMonitorProc* monitor);
