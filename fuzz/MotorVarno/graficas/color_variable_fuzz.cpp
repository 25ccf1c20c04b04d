// Colour tables ("hipcolrs" binary files of value stops): any bytes give a table or a refusal
// with a text that leaves the table as it was, never reading past the file; a table read keeps
// its stops in value order, answers a colour for any value, its own range's ends and beyond,
// by both lookups, and saves and reads back with the same stops.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/graficas/color_variable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe("hipcolrs", data, size);
  TColorVariableParams t;
  DString error;
  if (!t.LeeBin(TStringNomFitx(f.c_str()), error)) {
    if (error.strlen() == 0) varno_fuzz::Falla("table refused without a text");
    FUZZ_CHECK(t.Numero() == 6);  // the stops it had before
    return 0;
  }
  FUZZ_CHECK((int64_t)t.Numero() * 21 <= (int64_t)size);
  for (int i = 1; i < t.Numero(); i++)
    if (!std::isnan(t[i].Valor()) && !std::isnan(t[i - 1].Valor())) FUZZ_CHECK(t[i - 1].Valor() <= t[i].Valor());
  const TColorIG defecto(0x123456);
  for (double v : {t.valor_min, t.valor_max, (t.valor_min + t.valor_max) / 2, -1e300, 1e300, 0.0, (double)NAN})
    t.ColorParam(v, defecto);
  t.InitFast();
  for (int v : {-2147483647, -11000, 0, 1, 4000, 2147483647}) t.ColorParamFi(v, defecto);
  const std::string salida = c.file("out.hipcolrs");
  FUZZ_CHECK(t.GuardaBin(TStringNomFitx(salida.c_str()), error));
  TColorVariableParams r;
  FUZZ_CHECK(r.LeeBin(TStringNomFitx(salida.c_str()), error));
  FUZZ_CHECK(r.Numero() == t.Numero());
  t.SetExtremos(-100, 8000);
  for (double v : {-1e9, -100.0, 0.0, 4000.0, 8000.0, 1e9}) t.ColorParam(v, defecto);
  return 0;
}
