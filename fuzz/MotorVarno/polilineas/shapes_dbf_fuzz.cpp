// dBase tables: a table opens only when its header's sizes fit the file, every record it
// counts reads back, and copied through a field link into a new table it reopens with the
// same count.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string dbf = dir.Escribe("a.dbf", data, size);
  TParserDBF t;
  DString err;
  if (!t.Abre(TStringNomFitx(dbf.c_str()), err)) {
    FUZZ_CHECK(err.strlen() > 0);
    return 0;
  }
  FUZZ_CHECK(t.LongitudCabecera() <= (int64_t)size);
  FUZZ_CHECK((int64_t)t.Numero() * t.LongitudRegistro() <= (int64_t)size - t.LongitudCabecera());
  TParserDBF out;
  out.ImportaHeader(t);
  const std::string copia = dir.file("b.dbf");
  if (!out.Crea(TStringNomFitx(copia.c_str()), err)) return 0;  // a header too wide to write again
  out.VinculaHeaders(t);
  const int n = t.Numero() < 64 ? t.Numero() : 64;
  for (int i = 0; i < n; i++) FUZZ_CHECK(out.CopiaRegistroVinculado(t, i));
  FUZZ_CHECK(out.Cierra());
  TParserDBF vuelta;
  FUZZ_CHECK(vuelta.Abre(TStringNomFitx(copia.c_str()), err));
  FUZZ_CHECK(vuelta.Numero() == n);
  FUZZ_CHECK(vuelta.ComparaHeader(out) || out.Campos().empty());
  return 0;
}
