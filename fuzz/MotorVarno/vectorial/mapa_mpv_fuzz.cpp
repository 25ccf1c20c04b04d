// The editable vector map's own file (MPV). Whatever the bytes, reading answers with a map or
// an error text, never reads past the end nor allocates more than the file can fill; a map
// that reads writes back a file that reads again to the same layers, entities and points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMapaVectorial m(nullptr);
  DString error;
  if (!m.Lee_MPV_Datos(data, size, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    FUZZ_CHECK(m.cjto.Numero() == 0);
    return 0;
  }
  std::string escrito;
  m.Guarda_MPV_Datos(escrito);
  TMapaVectorial r(nullptr);
  if (!r.Lee_MPV_Datos(escrito.data(), escrito.size(), error))
    varno_fuzz::Falla("a written map does not read: %s", error.c_str());
  FUZZ_CHECK(r.cjto.Numero() == m.cjto.Numero());
  FUZZ_CHECK(r.cjto.capas.Numero() == m.cjto.capas.Numero());
  FUZZ_CHECK(r.cjto.subcapas.Numero() == m.cjto.subcapas.Numero());
  for (int i = 0; i < m.cjto.Numero(); i++) {
    FUZZ_CHECK(r.cjto.lineas[i].Numero_Puntos() == m.cjto.lineas[i].Numero_Puntos());
    FUZZ_CHECK(r.cjto.lineas[i].tipo_linea == m.cjto.lineas[i].tipo_linea);
    for (int j = 0; j < m.cjto.lineas[i].Numero_Puntos(); j++)
      FUZZ_CHECK(r.cjto.lineas[i].Punto(j) == m.cjto.lineas[i].Punto(j));
  }
  std::string otra;
  r.Guarda_MPV_Datos(otra);
  FUZZ_CHECK(otra == escrito);
  return 0;
}
