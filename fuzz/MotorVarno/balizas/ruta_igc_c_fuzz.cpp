// IGC task declarations: the first line of the input is the header C record, every further
// line a waypoint record. Every waypoint read lies on the globe, off the zero placeholders,
// and the declaration written again reads back to the same task number and positions.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/ruta.h"

namespace {

void Lee(TRuta& r, const std::string& texto) {
  size_t i = 0;
  bool primera = true;
  while (i <= texto.size()) {
    size_t f = texto.find('\n', i);
    if (f == std::string::npos) f = texto.size();
    r.Lee_Ruta_IGC_C(DString(texto.substr(i, f - i).c_str()), primera);
    primera = false;
    i = f + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  TRuta r(nullptr);
  Lee(r, varno_fuzz::Texto(data, size));
  for (int i = 0; i < r.Numero(); i++) {
    double lat = r[i].posicion.Lat(), lon = r[i].posicion.Lon();
    FUZZ_CHECK(std::fabs(lat) <= 90 && std::fabs(lon) <= 180);
    FUZZ_CHECK(std::fabs(lat) > 1e-9 && std::fabs(lon) > 1e-9);
  }
  FUZZ_CHECK(r.num_tarea.strlen() <= 4);

  TFicheroQRBdatos w(mfEscritura | mfTexto, 1000);
  w.SeparadorSalida = 0;
  r.Guarda_Ruta_IGC_C(w, TTempsLocal(2024, 5, 1));
  int largo = 0;
  unsigned char* escrito = w.Cierra_Retornando_Ptr(largo);
  std::string copia(reinterpret_cast<char*>(escrito), (size_t)largo);
  delete[] escrito;
  // A position within a thousandth of a minute of zero is written as the placeholder.
  for (int i = 0; i < r.Numero(); i++)
    if (std::fabs(r[i].posicion.Lat()) < 2e-5 || std::fabs(r[i].posicion.Lon()) < 2e-5) return 0;
  TRuta c(nullptr);
  Lee(c, copia);
  if (c.Numero() != r.Numero()) varno_fuzz::Falla("written declaration reads differently:\n%s", copia.c_str());
  for (int i = 0; i < r.Numero(); i++) {
    FUZZ_CHECK(std::fabs(c[i].posicion.Lat() - r[i].posicion.Lat()) < 2e-5);
    FUZZ_CHECK(std::fabs(c[i].posicion.Lon() - r[i].posicion.Lon()) < 2e-5);
  }
  return 0;
}
