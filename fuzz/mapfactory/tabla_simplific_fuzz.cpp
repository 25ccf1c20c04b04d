// The joined-segment table "TablaSimplif.tabla_sim" from any bytes: a refused file throws the
// table's text; a read one has its count of records, every element in at most one live
// chain, and saves to a file that reads back to the same records.
#include <string>

#include "FuzzSupport.h"
#include "mapfactory/red_creator_teleatlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta::Una().Escribe("t.tabla_sim", data, size);
  const std::string f = varno_fuzz::Carpeta::Una().path() + "/t.tabla_sim";
  TTablaSimplific t;
  try {
    FUZZ_CHECK(t.Lee(f.c_str()));
  } catch (const DString& e) {
    FUZZ_CHECK(std::string(e.c_str()) == "Error en la tabla simplificada");
    FUZZ_CHECK(t.tripletes.empty());
    return 0;
  }
  FUZZ_CHECK(8 + 42 * t.tripletes.size() <= size);
  for (const TTablaSimplific::TTripet& r : t.tripletes) {
    const int c = t.BuscaTramoUnidoPorTramito(r.elem1);
    FUZZ_CHECK(c >= 0 && c < t.NumTramos() && t.Tramo(c));
    FUZZ_CHECK(t.Tramo(c)->BuscaTramito(r.elem1, false) >= 0);
  }
  const std::string g = varno_fuzz::Carpeta::Una().path() + "/g.tabla_sim";
  t.Guarda(g.c_str());
  TTablaSimplific otra;
  FUZZ_CHECK(otra.Lee(g.c_str()));
  FUZZ_CHECK(otra.tripletes.size() == t.tripletes.size());
  for (size_t i = 0; i < t.tripletes.size(); i++) {
    FUZZ_CHECK(otra.tripletes[i].clave == t.tripletes[i].clave);
    FUZZ_CHECK(otra.tripletes[i].elem2 == t.tripletes[i].elem2);
    FUZZ_CHECK(otra.tripletes[i].dir1 == t.tripletes[i].dir1);
  }
  return 0;
}
