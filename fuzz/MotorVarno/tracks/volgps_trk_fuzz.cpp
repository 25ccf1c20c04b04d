// The TRK track reader: any bytes give a track or a refusal with its text, never a fault; a
// track read writes again and reads back with the same points; a header-only read never
// reads more points than the whole read.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.trk", data, size);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  const bool ok = volgps_prueba::Lee_TRK(v, TStringNomFitx(entrada.c_str()), error, nullptr, false);
  FUZZ_CHECK(ok || error.strlen() > 0);
  auto cab_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& cab = *cab_propio;
  DString error_cab;
  volgps_prueba::Lee_TRK(cab, TStringNomFitx(entrada.c_str()), error_cab, nullptr, true);
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(cab) <= volgps_prueba::NumeroPuntos(v));
  if (!ok) return 0;
  volgps_prueba::nombre(v) = c.file("out.trk").c_str();
  FUZZ_CHECK(volgps_prueba::Guarda_TRK(v, error, nullptr));
  auto otra_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otra = *otra_propio;
  FUZZ_CHECK(volgps_prueba::Lee_TRK(otra, volgps_prueba::nombre(v), error, nullptr, false));
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(otra) == volgps_prueba::NumeroPuntos(v));
  return 0;
}
