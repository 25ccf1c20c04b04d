// The BTRK track reader and the block files under it: any bytes give a track or a refusal
// with its text, never a fault nor a reservation beyond the file; a track read writes again
// and reads back with the same points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/tracks/volgps.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  Enlaza_Ficheros_Bloques();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.btrk", data, size);
  TVolGPS v(nullptr);
  DString error;
  const bool ok = v.Lee_BTRK(TStringNomFitx(entrada.c_str()), error, nullptr, false);
  FUZZ_CHECK(ok || error.strlen() > 0);
  if (!ok) return 0;
  v.nombre = c.file("out.btrk").c_str();
  FUZZ_CHECK(v.Guarda_BTRK(error, nullptr, nullptr));
  TVolGPS otra(nullptr);
  FUZZ_CHECK(otra.Lee_BTRK(v.nombre, error, nullptr, false));
  FUZZ_CHECK(otra.NumeroPuntos() == v.NumeroPuntos());
  return 0;
}
