// The TIF picture plug-in on TIFF pictures (strips and tiles, planes, palettes, GeoTIFF tags):
// as a picture, and for its calibration, which is a text or a refusal with its text; a
// calibration's corners are finite and on the Earth.
#include "plugins/plugin_tif.cpp"

#include <sstream>

#define VARNO_FUZZ_EXT "tif"
#include "plugins/plugin_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz_plugin::Prueba(data, size);
  const std::string f = varno_fuzz::Carpeta::Una().Escribe("cal.tif", data, size);
  varno_fuzz_plugin::Texto cal, error;
  if (!VarnoPlugIn_Lee_Calibracion(f.c_str(), &cal, &error)) {
    FUZZ_CHECK(!error.t.empty());
    return 0;
  }
  // "Pn=col,row,A,x,y" or "Pn=col,row,zone,x,y": the last two numbers of each corner line.
  std::istringstream lineas(cal.t);
  std::string l;
  while (std::getline(lineas, l)) {
    if (l.size() < 3 || l[0] != 'P' || l[1] < '0' || l[1] > '9') continue;
    const size_t b = l.rfind(','), a = l.rfind(',', b - 1);
    FUZZ_CHECK(b != std::string::npos && a != std::string::npos);
    const double x = std::strtod(l.c_str() + a + 1, nullptr), y = std::strtod(l.c_str() + b + 1, nullptr);
    FUZZ_CHECK(std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kMaxMetrosUTM && std::fabs(y) <= kMaxMetrosUTM);
  }
  return 0;
}
