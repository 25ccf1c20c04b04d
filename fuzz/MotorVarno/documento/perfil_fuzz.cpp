// The workspace-set reader: any bytes give a set or a refusal with its text, never a fault;
// a set read writes back and reads again with the same lists.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/perfil.h"

namespace {

void Mismos(const TPerfil& a, const TPerfil& b) {
  FUZZ_CHECK(a.mapas.Numero() == b.mapas.Numero());
  FUZZ_CHECK(a.tracks.Numero() == b.tracks.Numero());
  FUZZ_CHECK(a.relieves.Numero() == b.relieves.Numero());
  FUZZ_CHECK(a.rutas.Numero() == b.rutas.Numero());
  FUZZ_CHECK(a.balizas.Numero() == b.balizas.Numero());
  FUZZ_CHECK(a.conjuntos.Numero() == b.conjuntos.Numero());
  FUZZ_CHECK((a.libro.strlen() > 0) == (b.libro.strlen() > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.cjt", data, size);
  TPerfil p;
  DString error;
  if (!p.Abre(TStringNomFitx(entrada.c_str()), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  const std::string salida = c.file("out.cjt");
  FUZZ_CHECK(p.Graba_CJT(TStringNomFitx(salida.c_str()), error));
  TPerfil q;
  if (!q.Abre(TStringNomFitx(salida.c_str()), error))
    varno_fuzz::Falla("a written set does not read: %s\n%s", error.c_str(), c.Lee("out.cjt").c_str());
  Mismos(p, q);
  return 0;
}
