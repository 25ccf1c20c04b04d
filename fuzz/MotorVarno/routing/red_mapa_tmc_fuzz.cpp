// Any bytes as the TMC location table of a map's networks: the table is read (count and width
// checked against the file), its texts decoded when a code is asked for, and every code
// answered. A table that reads writes back and reads again with the same codes; never a crash
// or a huge allocation.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/routing/red_mapa_tmc.h"

namespace {

// The codes of a table read from the file, or false.
bool Codigos(const std::string& f, std::vector<std::string>& out, int& ancho) {
  TFicheroThreaded fichero;
  if (!fichero.Abre(TStringNomFitx(f.c_str()), mfLectura | mfBinario)) return false;
  TTablaTMCGlobal t;
  if (!t.Lee_Fitx(fichero, 0, true)) return false;
  ancho = t.Ancho();
  out.clear();
  DString s;
  for (int i = 0; i < t.Numero(); i++) {
    FUZZ_CHECK(t.GetString(i, s));
    out.push_back(s.c_str());
  }
  FUZZ_CHECK(!t.GetString(t.Numero(), s) && !t.GetString(-1, s));
  // Written again from the map it was read from.
  TFicheroQRB w;
  if (!w.Abre(TStringNomFitx((f + ".w").c_str()), mfEscritura | mfBinario)) varno_fuzz::Falla("cannot write");
  FUZZ_CHECK(t.Guarda_Fitx(w, 0));
  FUZZ_CHECK(w.Cierra());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  const std::string f = c.Escribe("tmc.dat", data, size);
  std::vector<std::string> a, b;
  int wa = 0, wb = 0;
  if (!Codigos(f, a, wa)) return 0;
  FUZZ_CHECK(Codigos(f + ".w", b, wb));
  FUZZ_CHECK(a == b);
  FUZZ_CHECK(a.empty() || wa == wb);
  return 0;
}
