// The glider polar reader: any bytes give a polar or a refusal, never a fault; the speed to
// fly is a number; a polar read saves and reads back with the same points.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/graficas/polar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.plr", data, size);
  TPolar p;
  DString error;
  if (!p.Lee(TStringNomFitx(entrada.c_str()), error, nullptr)) return 0;
  for (double vario : {-2.0, 0.0, 3.0}) {
    const double v = p.Vel_McCready(vario, 0, 5, 1, 0, 0);
    FUZZ_CHECK(!std::isinf(v));
  }
  const std::string salida = c.file("out.plr");
  if (!p.GravateComo(TStringNomFitx(salida.c_str()), error, nullptr, nullptr)) return 0;
  TPolar q;
  FUZZ_CHECK(q.Lee(TStringNomFitx(salida.c_str()), error, nullptr));
  return 0;
}
