#pragma once
// The picture plug-ins built with the program (build/plugins, beside the tests' folder as
// beside the program's), loaded as the start-up loads them and bound to the image files'
// hooks: every PNG, JPEG or TIFF a test reads or writes goes through them.
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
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

// Red, green, blue of every pixel, rows top to bottom (as `convert ... rgb:-` gives them).
inline std::string Rgb(const TDibIG& d) {
  std::string s;
  for (int y = 0; y < d.AbsHeight(); y++)
    for (int x = 0; x < d.Width(); x++) {
      TColorIG c = d.GetPixel(x, d.Height() < 0 ? y : d.AbsHeight() - 1 - y);
      s += (char)c.Rojo();
      s += (char)c.Verde();
      s += (char)c.Azul();
    }
  return s;
}

}  // namespace varno_test
