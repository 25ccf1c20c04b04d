// The TIF picture plug-in on TIFF pictures (strips and tiles, planes, palettes, GeoTIFF tags):
// as a picture, and for its calibration, which is a text or a refusal with its text.
#include "plugins/plugin_tif.cpp"

#define VARNO_FUZZ_EXT "tif"
#include "plugins/plugin_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz_plugin::Prueba(data, size);
  const std::string f = varno_fuzz::Carpeta::Una().Escribe("cal.tif", data, size);
  varno_fuzz_plugin::Texto cal, error;
  if (!VarnoPlugIn_Lee_Calibracion(f.c_str(), &cal, &error)) FUZZ_CHECK(!error.t.empty());
  return 0;
}
