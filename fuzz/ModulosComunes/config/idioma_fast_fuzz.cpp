// The language cache "idioma.fst" beside a fixed small language file. A refused cache
// leaves the dictionary and the default code page as they were; an accepted one writes
// back into a cache that reads into the same texts.
#include <string>

#include "IdiomaFuzz.h"
#include "ModulosComunes/texto/unicode_str.h"

namespace {

// The same dictionary the seeds were made from (make_seeds.py).
const char kDef[] =
    "[Idiomas]\n\"English|en|1252|1|1|AB\"\n\"Catal\xC3\xA0|ca|1252\"\nFINIDIOMA\n"
    "[Textos]\nnumero=2\n"
    "uno=\n\"one {B1}\"\n\"un\"\nFINIDIOMA\n"
    "\"<1/land><0/air>\"\nFINIDIOMA\n";

std::string Utf16(const std::string& u8) {
  std::string s = "\xFF\xFE";
  for (unsigned char c : u8) {
    s += (char)c;
    s += '\0';
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int cp_inicial = 65001;
  DUString::default_codepage = cp_inicial;
  const std::string def = varno_fuzz::PreparaCarpetas();
  // Latin-1 bytes as code units: the file's own text is not what is fuzzed here.
  varno_fuzz::Carpeta::Una().Escribe("idioma.def", Utf16(kDef));
  varno_fuzz::Carpeta::Una().Escribe("idioma.fst", data + 1, size - 1);
  const bool sin_comprobar = data[0] & 1;

  varno_fuzz::DicFuzz d(def, 0);
  const std::string antes = d.Vuelca();
  if (!d.Lee_Fast(sin_comprobar)) {
    FUZZ_CHECK(DUString::default_codepage == cp_inicial);
    FUZZ_CHECK(d.Vuelca() == antes);
    return 0;
  }
  const std::string una = d.Vuelca();
  const int cp = DUString::default_codepage;
  DString error;
  FUZZ_CHECK(d.Grava_Fast(error));
  varno_fuzz::DicFuzz e(def, 0);
  FUZZ_CHECK(e.Lee_Fast(true));
  const std::string dos = e.Vuelca();
  if (una != dos) varno_fuzz::Falla("the cache written back reads other texts:\n%s\n---\n%s", una.c_str(), dos.c_str());
  FUZZ_CHECK(DUString::default_codepage == cp);
  return 0;
}
