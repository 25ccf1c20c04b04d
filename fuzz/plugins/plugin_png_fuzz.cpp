// The PNG picture plug-in on PNG pictures (every colour type and depth, interlaced, with transparency).
#include "plugins/plugin_png.cpp"

#define VARNO_FUZZ_EXT "png"
#include "plugins/plugin_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz_plugin::Prueba(data, size);
  return 0;
}
