// The datum table file (any version). A refusal carries an error text; a table read writes
// back and reads again into the same rows, and every row name is looked up.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/coordenadas/datums.h"

namespace {

bool Igual(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string f = dir.Escribe("datumsb.dat", data, size);
  TListaDatums a("datumsb.dat", "datumsbp.dat");
  DString error;
  if (!a.LeeBin(TStringNomFitx(f.c_str()), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  for (int i = 0; i < a.Numero(); i++) {
    a.Obten_Datum_Str(a[i].nombre.c_str());
    a.Obten_Datum_Geotiff(a[i].nombre.c_str());
    DString t;
    a.Obten_Str(t, i);
  }
  const std::string g = dir.file("copia.dat");
  FUZZ_CHECK(a.GuardaBin(TStringNomFitx(g.c_str()), 0, a.Numero() - 1));
  TListaDatums b("datumsb.dat", "datumsbp.dat");
  if (!b.LeeBin(TStringNomFitx(g.c_str()), error)) varno_fuzz::Falla("the written table does not read: %s", error.c_str());
  FUZZ_CHECK(b.Numero() == a.Numero());
  for (int i = 0; i < a.Numero(); i++) {
    const TDatum &x = a[i], &y = b[i];
    FUZZ_CHECK(x.nombre.Strcmp(y.nombre.c_str()) == 0 || (!x.nombre.strlen() && !y.nombre.strlen()));
    FUZZ_CHECK(x.alias.Strcmp(y.alias.c_str()) == 0 || (!x.alias.strlen() && !y.alias.strlen()));
    FUZZ_CHECK(x.num_top == y.num_top);
    FUZZ_CHECK(Igual(x.a, y.a) && Igual(x.inv_f, y.inv_f) && Igual(x.dx, y.dx) && Igual(x.dy, y.dy) && Igual(x.dz, y.dz));
  }
  return 0;
}
