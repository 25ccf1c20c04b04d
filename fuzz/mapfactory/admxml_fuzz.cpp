// Administrative trees read from any ".admxml" text: a refused text says why; a read tree is
// cleaned, merged and compiled into index tables whose parents all come before their areas.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  DString texto(varno_fuzz::Texto(data, size).c_str());
  TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
  DString error;
  if (!b.Lee_Arbol_Admin_Xml_Str(texto, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  b.UnificaEstructura();
  if (b.Crea_Estructura_Compilada(error, 7)) {
    FUZZ_CHECK(b.numero_areas >= 1);
    for (int i = 1; i < b.numero_areas; i++) FUZZ_CHECK(b.GetParentArea(i) < i);
  } else {
    FUZZ_CHECK(error.strlen() > 0);
  }
  return 0;
}
