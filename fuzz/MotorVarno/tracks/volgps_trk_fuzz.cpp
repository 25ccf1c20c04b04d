// The TRK track reader: any bytes give a track or a refusal with its text, never a fault; a
// track read writes again and reads back with the same points; a header-only read never
// reads more points than the whole read.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/tracks/volgps.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.trk", data, size);
  TVolGPS v(nullptr);
  DString error;
  const bool ok = v.Lee_TRK(TStringNomFitx(entrada.c_str()), error, nullptr, false);
  FUZZ_CHECK(ok || error.strlen() > 0);
  TVolGPS cab(nullptr);
  DString error_cab;
  cab.Lee_TRK(TStringNomFitx(entrada.c_str()), error_cab, nullptr, true);
  FUZZ_CHECK(cab.NumeroPuntos() <= v.NumeroPuntos());
  if (!ok) return 0;
  v.nombre = c.file("out.trk").c_str();
  FUZZ_CHECK(v.Guarda_TRK(error, nullptr));
  TVolGPS otra(nullptr);
  FUZZ_CHECK(otra.Lee_TRK(v.nombre, error, nullptr, false));
  FUZZ_CHECK(otra.NumeroPuntos() == v.NumeroPuntos());
  return 0;
}
