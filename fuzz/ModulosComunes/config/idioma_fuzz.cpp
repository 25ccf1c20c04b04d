// The language file "idioma.def". A refusal carries an error text; an accepted file leaves a
// cache that a fresh dictionary reads into the same texts.
#include <string>

#include "IdiomaFuzz.h"
#include "ModulosComunes/texto/unicode_str.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  DUString::default_codepage = 65001;
  const std::string def = varno_fuzz::PreparaCarpetas();
  varno_fuzz::Carpeta::Una().Escribe("idioma.def", data + 1, size - 1);
  const int idioma = data[0] % 4;

  varno_fuzz::DicFuzz d(def, idioma);
  DString error;
  if (!d.Lee(error, true)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  const std::string una = d.Vuelca();
  const int cp = DUString::default_codepage;
  varno_fuzz::DicFuzz e(def, idioma);
  FUZZ_CHECK(e.Lee_Fast(false));
  const std::string dos = e.Vuelca();
  if (una != dos) varno_fuzz::Falla("the cache reads other texts:\n%s\n---\n%s", una.c_str(), dos.c_str());
  FUZZ_CHECK(DUString::default_codepage == cp);
  return 0;
}
