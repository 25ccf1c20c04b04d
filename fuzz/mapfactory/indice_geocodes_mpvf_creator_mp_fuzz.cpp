// Any text as the MP file of an address index: its countries, regions, cities and city
// outlines make the administrative tree, which is then compiled into the index tables. The
// tree is built or refused with the reader's text, and compiles or says why; never a crash or
// a huge allocation.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  TFicheroQRBdatos f(mfLectura | mfTexto, data, (int)size);
  TIndiceGeoCodesMPVFCreatorMP b(nullptr, 1252, 1252);
  DString error;
  try {
    if (!b.CreateAdministrativeTree(nullptr, f, error)) {
      FUZZ_CHECK(error.strlen() > 0);
      return 0;
    }
  } catch (const char* e) {
    FUZZ_CHECK(e && *e);
    return 0;
  }
  for (auto it = b.lista_areas.begin(); it != b.lista_areas.end(); ++it) FUZZ_CHECK(it->second->nivel <= 9);
  DString e;
  if (!b.Crea_Estructura_Compilada(e, 7)) FUZZ_CHECK(e.strlen() > 0);
  return 0;
}
