// Field-style files: any text reads into a relation whose codes all translate.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string f = dir.Escribe("a.prt", data, size);
  TDatosPRT prt;
  DString err;
  const bool ok = prt.Lee_PRT(TStringNomFitx(f.c_str()), &err);
  // Success and a non-empty relation must agree, so a file yielding no entries has to count as
  // refused.
  FUZZ_CHECK(ok == (prt.relacion.Numero() > 0));
  FUZZ_CHECK(ok || err.strlen() > 0);
  for (const auto& r : prt.relacion.tabla) {
    DString v(r.first.c_str());
    // c_str() ends at the first NUL, so a key "a\0b" would be looked up as "a", which need not be
    // in the table.
    if (r.first.find('\0') != std::string::npos) continue;
    FUZZ_CHECK(prt.relacion.TranslateData(v));
  }
  return 0;
}
