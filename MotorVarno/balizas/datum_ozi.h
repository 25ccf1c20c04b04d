#pragma once
// The datum line of OziExplorer track and waypoint files.
#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"

// The refusal of a datum not in the table: the language text, then the name the file gave.
inline DString Texto_Datum_Desconocido(const char* nombre) {
  DString t = Texto_Idioma("DirizAVE", 56, "Unknown datum:");
  if (!nombre || !*nombre) return t;
  // The name as a person reads it: no control bytes, and no more of a long line than a name takes.
  DString limpio;
  for (const char* c = nombre; *c && limpio.strlen() < 40; c++) limpio += (unsigned char)*c < 0x20 ? '?' : *c;
  t << " " << limpio.c_str();
  return t;
}

// The datum the line names; false with the language text and the line for a datum not in the
// table.
inline bool Lee_Datum_Ozi(const DString& linea, int& datum, DString& error) {
  datum = Datums.Obten_Datum_Str(linea.c_str());
  if (datum >= 0) return true;
  error = Texto_Datum_Desconocido(linea.c_str());
  return false;
}
