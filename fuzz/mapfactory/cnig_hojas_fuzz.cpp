// The topographic sheet table "hojas.txt": any bytes read as a table, then every lookup of
// its codes. A refused table ends with one of its two texts, never a crash.
#include <string>

#include "FuzzSupport.h"
#include "mapfactory/cnig_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta::Una().Escribe("hojas.txt", data, size);
  THusoHojasCnig t;
  try {
    t.Lee(varno_fuzz::Carpeta::Una().path().c_str());
  } catch (const char*) {
  }
  for (int i = 0; i < t.Hojas().Numero(); i++) {
    const std::string f = "X" + std::string(t.Hojas()[i].codigo.c_str()) + ".dgn";
    t.GetUsoCnig(f.c_str(), (i & 1) != 0);
    t.MapaRectOk(f.c_str(), 39, 41, -4, 0);
  }
  return 0;
}
