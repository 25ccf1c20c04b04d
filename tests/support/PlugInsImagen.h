#pragma once
// The picture plug-ins built with the program (build/plugins, beside the tests' folder as
// beside the program's), loaded as the start-up loads them and bound to the image files'
// hooks: every PNG, JPEG or TIFF a test reads or writes goes through them.
#include "MotorVarno/mapas/mapas_dll.h"
#include "pda/Linux/Linux_PlugIns.h"

namespace varno_test {

inline void Carga_PlugIns_Imagen() {
  Enlaza_PlugIns_Imagenes();
  if (ListaMapasPlugIn.PngOk() && ListaMapasPlugIn.BuscaPlugInNombre("VarnoPlugIn_TIF.so") >= 0) return;
  Linux_FijaRutaExePlugIns("");
  DString error;
  ListaMapasPlugIn.Init(error);
}

}  // namespace varno_test
