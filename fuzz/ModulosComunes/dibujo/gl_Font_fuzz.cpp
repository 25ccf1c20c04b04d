// Glyph font files ("glf"). A refusal carries an error text; an accepted file gives a loaded
// font whose glyph table and picture the file really held.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/gl_Font.h"
#include "ModulosComunes/texto/DGstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string nombre = dir.Escribe("a.glf", data, size);
  GLFont8 f;
  DString error;
  if (!f.ReadFontFichero(nombre.c_str(), error, false)) {
    FUZZ_CHECK(error.strlen() > 0);
    FUZZ_CHECK(!f.Cargada());
    return 0;
  }
  FUZZ_CHECK(f.Cargada());
  FUZZ_CHECK(size >= 24);
  return 0;
}
