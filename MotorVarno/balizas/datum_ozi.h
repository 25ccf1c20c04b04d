#pragma once
// The datum line of OziExplorer track and waypoint files.
#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"

// The datum the line names; false with the language text and the line for a datum not in the
// table.
inline bool Lee_Datum_Ozi(const DString& linea, int& datum, DString& error) {
  datum = Datums.Obten_Datum_Str(linea.c_str());
  if (datum >= 0) return true;
  error = Texto_Lengua("DirizAVE", 56, "Unknown datum:");
  // The name as a person reads it: no control bytes, and no more of a long line than a name takes.
  DString nombre;
  for (const char* c = linea.c_str(); c && *c && nombre.strlen() < 40; c++)
    nombre += (unsigned char)*c < 0x20 ? '?' : *c;
  error << " " << nombre.c_str();
  return false;
}
