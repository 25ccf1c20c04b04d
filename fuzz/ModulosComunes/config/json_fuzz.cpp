// The JSON parser. A refusal carries an error text; a value read prints into text that reads
// again into a value printing the same (formatted and unformatted alike).
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/config/json.h"

namespace {

std::string Imprime(const CJSON& j, bool formato) {
  DString out;
  FUZZ_CHECK(formato ? j.Print(out) : j.PrintUnformatted(out));
  return std::string(out.c_str(), out.strlen());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DString texto(varno_fuzz::Texto(data, size).c_str());
  CJSON j;
  DString error;
  if (!j.Parse(texto, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  for (bool formato : {false, true}) {
    const std::string una = Imprime(j, formato);
    CJSON k;
    DString t2(una.c_str()), error2;
    if (!k.Parse(t2, error2)) varno_fuzz::Falla("printed value does not read again: %s\n%s", error2.c_str(), una.c_str());
    const std::string dos = Imprime(k, formato);
    if (una != dos) varno_fuzz::Falla("value changed on a second reading:\n%s\n---\n%s", una.c_str(), dos.c_str());
  }
  return 0;
}
