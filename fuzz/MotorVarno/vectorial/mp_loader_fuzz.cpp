// Polish MP files from any text: reading answers with entities or an error text; every
// entity has points, a point one, and its layer key lies in the range of its kind.
#include <cstdint>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mp_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  TFicheroQRBdatos f(mfLectura | mfTexto, data, (int)size);
  TCjtoPolilineasCoords cjto(nullptr);
  int restricciones = 0;
  cjto.usuario_restriccion = &restricciones;
  cjto.manejador_restriccion = [](void* u, TCjtoPolilineasCoords&, int, int, int) {
    ++*static_cast<int*>(u);
    return true;
  };
  DString error;
  if (!Lee_MP(f, cjto, error)) FUZZ_CHECK(error.strlen() > 0);
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    const TPolilineaCoords& l = cjto.lineas[i];
    FUZZ_CHECK(l.Numero_Puntos() > 0);
    if (l.tipo_linea == TIPO_LINEA_PUNTO) {
      FUZZ_CHECK(l.Numero_Puntos() == 1);
      FUZZ_CHECK(l.capa_id >= 0x300000 && l.capa_id <= 0x30FFFF);
    } else if (l.tipo_linea == TIPO_LINEA_POLIGONO) {
      FUZZ_CHECK(l.capa_id >= 0x100000 && l.capa_id <= 0x10FFFF);
      int suma = 0;
      for (int32_t a : l.anillos) suma += a;
      FUZZ_CHECK(l.anillos.empty() || suma == l.Numero_Puntos());
    } else {
      FUZZ_CHECK(l.capa_id >= 0 && l.capa_id <= 0xFFFF);
    }
  }
  return 0;
}
