// Polish MP administrative sections from any text: the reader ends with its answer or one of
// its texts; every area it gives has an id of its kind and a parent of the kind above.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "mapfactory/mpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  TFicheroQRBdatos f(mfLectura | mfTexto, data, (int)size);
  std::vector<TMpReader::TAreaMP> areas;
  try {
    TMpReader r(f, nullptr);
    const bool ok = r.GetAdminAreas(areas);
    FUZZ_CHECK(ok == (r.error.strlen() == 0));
  } catch (const char*) {
  }
  for (const auto& a : areas) {
    const int64_t tipo = a.area->id64 & 0x30000;
    FUZZ_CHECK(tipo == (a.area->nivel == 0 ? 0 : a.area->nivel == 1 ? 65536 : 131072));
    FUZZ_CHECK(a.id_padre >= 0);
  }
  return 0;
}
