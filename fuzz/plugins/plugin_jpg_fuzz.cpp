// The JPG picture plug-in on JPEG pictures (JFIF, EXIF, progressive, greyscale and CMYK).
#include "plugins/plugin_jpg.cpp"

#define VARNO_FUZZ_EXT "jpg"
#include "plugins/plugin_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz_plugin::Prueba(data, size);
  return 0;
}
