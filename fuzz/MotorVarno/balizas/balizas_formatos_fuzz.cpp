// Waypoint files of other programs read by name: the first byte picks LOC, BWPT or a
// speed-camera table, the rest is the file. A refusal carries its text; a BWPT file that
// reads writes again and reads back to the same waypoints; no header count makes the reader
// reserve more than the file can fill.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/fichero_bloques.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  static const bool enlazado = [] {
    Enlaza_Ficheros_Bloques();
    return true;
  }();
  (void)enlazado;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  static const char* const exts[] = {"loc", "bwpt", "csv"};
  const int tipo = data[0] % 3;
  const std::string nombre = c.Escribe(std::string("in.") + exts[tipo], data + 1, size - 1);
  TBalizasPOIs b(nullptr, true);
  DString error;
  const bool ok = b.LeeEx(TStringNomFitx(nombre.c_str()), error, nullptr, false, nullptr);
  FUZZ_CHECK(ok || error.strlen() > 0);
  if (tipo == 1) {
    // Slots beyond the reservation only come with waypoints actually read.
    const int reserva = (int)((size - 1) / 8) + 2;
    FUZZ_CHECK(b.balizas.Maximo() <= (reserva > b.Numero() + 1004 ? reserva : b.Numero() + 1004));
  }
  if (!ok || tipo != 1) return 0;
  const std::string otro = c.file("out.bwpt");
  FUZZ_CHECK(b.GravateComo(TStringNomFitx(otro.c_str()), error, nullptr, nullptr));
  TBalizas d(nullptr);
  FUZZ_CHECK(d.LeeEx(TStringNomFitx(otro.c_str()), error, nullptr, false, nullptr));
  FUZZ_CHECK(d.Numero() == b.Numero());
  for (int i = 0; i < d.Numero(); i++) FUZZ_CHECK(d[i].posicion.lat == b[i].posicion.lat);
  return 0;
}
