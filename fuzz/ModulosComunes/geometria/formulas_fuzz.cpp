// Formulas typed by the user or read from layouts: they end, a failure gives 0 (or leaves
// the vector as it was) with its reason, and every variable found names itself at its
// recorded place in the kept text.
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/geometria/formulas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texto = varno_fuzz::Texto(data, size);
  DString t(texto.c_str());
  TLectorFormulas l;
  const double x = l.Lee_Escalar(t);
  if (l.Error().strlen() > 0) FUZZ_CHECK(x == 0);

  const vector3D antes(1.5, -2.5, 3.5);
  vector3D v = antes;
  if (!l.Lee_Vector(t, v)) FUZZ_CHECK(std::memcmp(&v, &antes, sizeof v) == 0);

  TLectorFormulas vars;
  vars.InitFormulaVars(t);
  const char* kept = vars.formula.c_str();
  const int len = vars.formula.strlen();
  for (int i = 0; i < vars.Numero(); i++) {
    TVarFormula& var = vars[i];
    FUZZ_CHECK(var.inicio >= 0 && var.inicio <= var.fin && var.fin < len);
    FUZZ_CHECK(var.nombre.strlen() == var.fin - var.inicio + 1);
    FUZZ_CHECK(std::strncmp(kept + var.inicio, var.nombre.c_str(), (size_t)var.nombre.strlen()) == 0);
    var.valor = i + 0.5;
  }
  const double y = vars.Lee_Escalar_Vars();
  if (vars.Error().strlen() > 0) FUZZ_CHECK(y == 0);
  return 0;
}
