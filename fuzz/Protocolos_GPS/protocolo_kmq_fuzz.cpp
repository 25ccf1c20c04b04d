// Tracking-server answers: any text parses or fails with a message; the list never ends up
// empty unless an entry took the placeholder's place; every position lies on the globe.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/datos_fuzz.h"
#include "Protocolos_GPS/protocolo_kmq.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carga_Datums();
  DString respuesta(varno_fuzz::Texto(data, size).c_str());
  Vector<DString> palabras;
  respuesta.Separa_En_Palabras("&\r\n", palabras);
  TProtocolo_KMQ p;
  TVecDatosGPSActual fixes;
  DString error;
  const bool ok = p.Anyade_Puntos_Resp(respuesta, respuesta, palabras, fixes, error, (size & 1) != 0);
  FUZZ_CHECK(ok || error.strlen() > 0);
  FUZZ_CHECK(fixes.Numero() >= 1);
  FUZZ_CHECK(p.Segs_Espera >= p.Segs_Espera_Config);
  for (int i = 0; i < fixes.Numero(); i++) {
    if (!fixes[i].Es_Posicion || !fixes[i].tiene_posicion || fixes[i].estado != 1) continue;
    TPuntoGrados g;
    fixes[i].posicion.A_Grados(g, -1);
    FUZZ_CHECK(std::isfinite(g.x) && std::isfinite(g.y));
    FUZZ_CHECK(std::fabs(g.y) <= 90.001 && std::fabs(g.x) <= 180.001);
  }
  return 0;
}
