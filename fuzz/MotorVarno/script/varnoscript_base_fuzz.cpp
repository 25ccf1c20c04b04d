// Script texts: the token tree is built or refused with a text; the interpreter and the
// runner run the script to its end or stop with an error text. A loop that never ends is the
// script's own meaning: runs are stopped after a moment, as Cancel stops them.
#include <chrono>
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
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  auto corta = [limite] {
    if (std::chrono::steady_clock::now() > limite) throw TXErrorScript(0, "stopped");
  };
  // Sleeps are the script's own waiting, not the interpreter's.
  if (t.find("Sleep") != std::string::npos) return 0;
  TVarnoScriptBase base;
  base.latido = corta;
  DString error;
  if (!base.Ejecuta(t, error)) FUZZ_CHECK(error.strlen() > 0);
  TVarnoScript runner;
  runner.latido = corta;
  error = "";
  if (!runner.Ejecuta(t, error)) FUZZ_CHECK(error.strlen() > 0);
  return 0;
}
