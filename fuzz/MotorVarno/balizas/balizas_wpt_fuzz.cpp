// Waypoint files read through the WPT reader: the own text with its header, attachment lines
// and extension blocks, OziExplorer files and fs-WPT lists. A file of the own format that
// reads, with plain names and filled positions, writes back into a text that reads again to
// the same number of waypoints.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/balizas.h"

namespace {

bool Lee(TBalizas& b, const void* datos, int n, bool cabecera) {
  TFicheroQRBdatos f(mfLectura | mfTexto, datos, n);
  if (!f.Lee_BOM()) f.CodepageFitx = 1;
  DString error;
  return b.Lee_WPT(f, error, nullptr, cabecera);
}

bool Simples(const TBalizas& b) {
  for (int i = 0; i < b.Numero(); i++) {
    if (!b.Existe(i) || !b[i].posicion.Rellenado()) return false;
    for (const char* t = b[i].Nombre(); *t; t++)
      if ((unsigned char)*t < ' ' || *t == ' ' || *t == ',') return false;
    if (!*b[i].Nombre()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  const int n = (int)size;
  TBalizas cabecera(nullptr);
  Lee(cabecera, data, n, true);

  TBalizas b(nullptr);
  bool ok = Lee(b, data, n, false);
  if (!ok || b.origen_ozi || b.Numero() == 0 || !Simples(b)) return 0;
  if (size >= 7 && std::memcmp(data, "$Format", 7) == 0) return 0;

  TFicheroQRBdatos w(mfEscritura | mfTexto, 1000);
  DString error;
  FUZZ_CHECK(b.Guarda_WPT(w, error, nullptr));
  int largo = 0;
  unsigned char* escrito = w.Cierra_Retornando_Ptr(largo);
  std::string copia(reinterpret_cast<char*>(escrito), (size_t)largo);
  delete[] escrito;
  TBalizas c(nullptr);
  if (!Lee(c, copia.data(), (int)copia.size(), false))
    varno_fuzz::Falla("a written file does not read:\n%s", copia.c_str());
  FUZZ_CHECK(c.Numero() == b.Numero());
  return 0;
}
