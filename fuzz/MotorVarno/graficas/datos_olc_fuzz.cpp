// Contest claim files as the route reads them: every waypoint taken from a claim lies on the
// globe.
#include <cmath>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/graficas/datos_olc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  std::string f = c.Escribe("claim.olc", data, size);
  TRuta r(nullptr);
  DString error;
  if (!Lee_Ruta_OLC_Enlace(TStringNomFitx(f.c_str()), error, r)) return 0;
  for (int i = 0; i < r.Numero(); i++) {
    if (!r.Existe(i)) continue;
    const TPuntoCoord& p = r[i].posicion;
    FUZZ_CHECK(std::fabs(p.Lat()) <= 90.0001 && std::fabs(p.Lon()) <= 360.0001);
  }
  return 0;
}
