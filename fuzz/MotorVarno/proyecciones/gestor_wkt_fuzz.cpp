// Well-known-text descriptions. A refusal carries an error text; a node read keeps its depth
// within the reader's limit.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/proyecciones/gestor_wkt.h"

namespace {

int Profundidad(const TItemXML& n) {
  int d = 0;
  for (int i = 0; i < n.Numero(); i++)
    if (n.Existe(i)) d = std::max(d, Profundidad(n[i]));
  return d + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFicheroQRBdatos f(mfLectura | mfBinario, data, (int)size);
  TItemXML raiz;
  DString error;
  TGestorWKT g;
  if (!g.Lee(f, raiz, error)) FUZZ_CHECK(error.strlen() > 0);
  FUZZ_CHECK(Profundidad(raiz) <= TGestorWKT::MaxProfundidad + 2);
  return 0;
}
