#pragma once
// TMapImport: the map factory's entry for a creator file. The creator's extension names the
// vendor data it describes (TeleAtlas, Navteq, generic shapefile sets); this program carries
// no importer of vendor data yet, so each kind fails with its own clear text.
#include "ModulosComunes/texto/DGstring.h"

class TMonitorProc;

class TMapImport {
 public:
  // Runs the factory on the creator file; false with the error text. A text or DString
  // exception may also leave it (the engine's worker catches both).
  static bool MapImport(const char* nombre, TMonitorProc* monitor, DString& error);
};

// Binds MapImport as the engine's map importer (SetFuncImportaMapas); at start-up.
void Enlaza_Importador_Mapas();
