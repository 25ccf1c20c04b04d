// Script texts: the token tree is built or refused with a text; the interpreter and the
// runner run the script to its end or stop with an error text. Scripts with loops are only
// built, not run: a loop that never ends is the script's own meaning.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/script/varno_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  const std::string t = varno_fuzz::Texto(data, size);
  TTokenCS raiz;
  try {
    TVarnoScriptGrammarParser().TokenString(t, raiz);
  } catch (const TXErrorScript& e) {
    FUZZ_CHECK(!e.mensaje.empty());
  }
  if (t.find("for") != std::string::npos || t.find("while") != std::string::npos) return 0;
  TVarnoScriptBase base;
  DString error;
  if (!base.Ejecuta(t, error)) FUZZ_CHECK(error.strlen() > 0);
  TVarnoScript runner;
  error = "";
  if (!runner.Ejecuta(t, error)) FUZZ_CHECK(error.strlen() > 0);
  return 0;
}
