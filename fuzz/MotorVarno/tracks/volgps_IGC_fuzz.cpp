// The IGC flight reader: any bytes give a flight or a refusal with its text, never a fault; a
// header-only read never reads more points than the whole read; a flight read writes again
// unsigned and reads back with the same points; signed by the system, the file it writes
// verifies when read.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/tracks/volgps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.igc", data, size);
  TVolGPS v(nullptr);
  DString error;
  const bool ok = v.Lee_IGC(TStringNomFitx(entrada.c_str()), error, nullptr, false);
  FUZZ_CHECK(ok || error.strlen() > 0);
  TVolGPS cab(nullptr);
  DString error_cab;
  cab.Lee_IGC(TStringNomFitx(entrada.c_str()), error_cab, nullptr, true);
  FUZZ_CHECK(cab.NumeroPuntos() <= v.NumeroPuntos());
  if (!ok) return 0;
  v.nombre = c.file("out.igc").c_str();
  FUZZ_CHECK(v.Guarda_IGC(error, false, nullptr));
  TVolGPS otra(nullptr);
  FUZZ_CHECK(otra.Lee_IGC(v.nombre, error, nullptr, false));
  FUZZ_CHECK(otra.NumeroPuntos() == v.NumeroPuntos());
  otra.CancelaFirmaIGC_ModifPuntos();
  otra.Firma_Vuelo_Varnoxis();
  FUZZ_CHECK(otra.Guarda_IGC(error, true, nullptr));
  TVolGPS firmada(nullptr);
  FUZZ_CHECK(firmada.Lee_IGC(otra.nombre, error, nullptr, false));
  FUZZ_CHECK(firmada.Tipo_Firma() == 1);
  return 0;
}
