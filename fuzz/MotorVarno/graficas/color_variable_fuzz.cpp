// The value-to-colour table file reader: any bytes give a table or a refusal that leaves the
// table as it was, never a fault; a table read saves and reads back with the same stops, and
// both lookups answer for any value.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/graficas/color_variable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.hipcolrs", data, size);
  TColorVariableParams t;
  DString error;
  if (!t.LeeBin(TStringNomFitx(entrada.c_str()), error)) {
    FUZZ_CHECK(t.Numero() == 6);
    return 0;
  }
  t.InitFast();
  for (double v : {-1e12, -11000.0, 0.0, 1.0005, 4000.0, 1e12}) {
    t.ColorParam(v, 0);
    t.ColorParamFi((int)(v > 2e9 ? 2e9 : v < -2e9 ? -2e9 : v), 0);
  }
  const std::string salida = c.file("out.hipcolrs");
  FUZZ_CHECK(t.GuardaBin(TStringNomFitx(salida.c_str()), error));
  TColorVariableParams r;
  FUZZ_CHECK(r.LeeBin(TStringNomFitx(salida.c_str()), error));
  FUZZ_CHECK(r.Numero() == t.Numero());
  return 0;
}
