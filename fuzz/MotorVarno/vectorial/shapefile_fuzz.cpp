// Shapefiles. The input is the three files in one: uint32 LE length of the geometry file,
// uint32 LE length of the index, the geometry file, the index, and the rest the table.
// Whatever the bytes, reading answers with entities or an error text; every entity has
// points, and the ring counts of a polygon add up to its points.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/shapefile_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  if (size < 8) return 0;
  uint32_t a, b;
  std::memcpy(&a, data, 4);
  std::memcpy(&b, data + 4, 4);
  const size_t resto = size - 8;
  if (a > resto || b > resto - a) return 0;
  const char* p = (const char*)data + 8;
  const std::string shp(p, a), shx(p + a, b), dbf(p + a + b, resto - a - b);
  TCjtoPolilineasCoords cjto(nullptr);
  DString error;
  if (!Lee_Shapefile_Datos(shp, shx, dbf, TProyeccion(), 0, "", cjto, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    const TPolilineaCoords& l = cjto.lineas[i];
    FUZZ_CHECK(l.Numero_Puntos() > 0);
    FUZZ_CHECK(cjto.capas.Busca(l.capa_id) != nullptr);
    // House numbers out of the field's range are none, never a wrapped value.
    if (l.ruta)
      for (uint16_t n : l.ruta->numeros) FUZZ_CHECK(n < 65535);
    if (l.anillos.empty()) continue;
    int suma = 0;
    for (int32_t n : l.anillos) suma += n;
    FUZZ_CHECK(suma == l.Numero_Puntos());
  }
  return 0;
}
