// 3D objects opened by name as the 3D view opens them, the first byte picking the kind: KML
// model placements, VRML worlds and 3DI objects, each with the icon matrix beside it
// ("<file>.matrix", the second part of the input after a zero byte): any bytes give an
// object or a refusal with a text, and the matrix, when it reads, holds no more
// transformations than it has lines.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/visor/objeto_3D_matrix.h"
#include "MotorVarno/visor/objetos_3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  static const char* const ext[] = {"kml", "wrl", "3di"};
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const uint8_t* fin = static_cast<const uint8_t*>(std::memchr(data + 1, 0, size - 1));
  const size_t n = fin ? (size_t)(fin - data - 1) : size - 1;
  const std::string f = c.Escribe(std::string("o.") + ext[data[0] % 3], data + 1, n);
  if (fin) c.Escribe(std::string("o.") + ext[data[0] % 3] + ".matrix", fin + 1, size - n - 2);
  TObjeto3D o;
  DString error;
  if (!o.Lee(TStringNomFitx(f.c_str()), error, nullptr)) {
    if (error.strlen() == 0) varno_fuzz::Falla("object refused without a text");
  }
  TObjeto3Dmatrix m;
  if (m.Lee(TStringNomFitx(f.c_str()))) {
    // Each line is one transformation at most.
    FUZZ_CHECK(m.transformaciones.Numero() <= (int)(size - n));
  }
  return 0;
}
