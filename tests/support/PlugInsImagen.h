#pragma once
// The picture plug-ins built with the program (build/plugins, beside the tests' folder as
// beside the program's), loaded as the start-up loads them and bound to the image files'
// hooks: every PNG, JPEG or TIFF a test reads or writes goes through them.
#include <cmath>
#include <cstdint>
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

// Peak signal-to-noise ratio of two byte strings of one picture, in dB (99 when equal, 0 when
// they cannot be compared).
inline double Psnr(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double e = 0;
  for (size_t i = 0; i < a.size(); i++) {
    double d = (uint8_t)a[i] - (double)(uint8_t)b[i];
    e += d * d;
  }
  e /= a.size();
  return e == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / e);
}

}  // namespace varno_test
