// APRS packet lines: any line decodes or not, never a fault, never an error text (no decoding
// path here gives one), and a decoded valid position lies on the globe.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carga_Datums();
  const std::string todo((const char*)data, size);
  size_t ini = 0;
  while (ini <= todo.size()) {
    size_t fin = todo.find('\n', ini);
    if (fin == std::string::npos) fin = todo.size();
    DString linea(todo.substr(ini, fin - ini).c_str());
    ini = fin + 1;
    TProtocolo_APRS aprs;
    TDatosGPSActual fix;
    DString error;
    const bool ok = aprs.Lee_Posicion_ID(linea, fix, (size & 1) != 0, error);
    FUZZ_CHECK(error.strlen() == 0);
    if (ok && fix.tiene_posicion) {
      TPuntoGrados g;
      fix.posicion.A_Grados(g, -1);
      FUZZ_CHECK(std::fabs(g.y) <= 90.001 && std::fabs(g.x) <= 180.001);
    }
  }
  return 0;
}
