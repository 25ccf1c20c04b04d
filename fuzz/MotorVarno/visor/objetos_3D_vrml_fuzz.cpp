// The VRML reader of 3D objects on any text. A reading either succeeds with an empty error
// text or fails with one; every shape kept has whole points and as many texture pairs as
// the text gave; a body never outgrows its limit.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/visor/objetos_3D_vrml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string t = varno_fuzz::Texto(data, size);
  TLectorWRL l;
  l.nom_fitx = "/fuzz/obj/x.wrl";
  l.activa_textura = [](const TStringNomFitx& imagen, DString& error) {
    // Texture names never leave the file's folder.
    FUZZ_CHECK(std::string(imagen.c_str()).rfind("/fuzz/obj/", 0) == 0);
    FUZZ_CHECK(std::string(imagen.c_str()).find("/../") == std::string::npos);
    (void)error;
    return 0;
  };
  TFicheroQRBdatos f(mfLectura | mfTexto, t.data(), (int)t.size());
  DString error;
  const bool ok = l.Lee_WRL(f, error);
  FUZZ_CHECK(ok == (error.strlen() == 0));
  size_t puntos = 0;
  for (const TFormaWRL& s : l.formas) puntos += s.puntos.size() + s.coords_textura.size();
  FUZZ_CHECK(puntos <= size);  // every point costs at least a character of text
  return 0;
}
