// The IGC flight reader: any bytes give a flight or a refusal with its text, never a fault; a
// header-only read never reads more points than the whole read; a flight read writes again
// unsigned and reads back with the same points; signed by the system, the file it writes
// verifies when read.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.igc", data, size);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  const bool ok = volgps_prueba::Lee_IGC(v, TStringNomFitx(entrada.c_str()), error, nullptr, false);
  FUZZ_CHECK(ok || error.strlen() > 0);
  auto cab_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& cab = *cab_propio;
  DString error_cab;
  volgps_prueba::Lee_IGC(cab, TStringNomFitx(entrada.c_str()), error_cab, nullptr, true);
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(cab) <= volgps_prueba::NumeroPuntos(v));
  if (!ok) return 0;
  volgps_prueba::nombre(v) = c.file("out.igc").c_str();
  FUZZ_CHECK(volgps_prueba::Guarda_IGC(v, error, false, nullptr));
  auto otra_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otra = *otra_propio;
  FUZZ_CHECK(volgps_prueba::Lee_IGC(otra, volgps_prueba::nombre(v), error, nullptr, false));
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(otra) == volgps_prueba::NumeroPuntos(v));
  volgps_prueba::CancelaFirmaIGC_ModifPuntos(otra);
  volgps_prueba::Firma_Vuelo_Varnoxis(otra);
  FUZZ_CHECK(volgps_prueba::Guarda_IGC(otra, error, true, nullptr));
  auto firmada_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& firmada = *firmada_propio;
  FUZZ_CHECK(volgps_prueba::Lee_IGC(firmada, volgps_prueba::nombre(otra), error, nullptr, false));
  FUZZ_CHECK(volgps_prueba::Tipo_Firma(firmada) == 1);
  return 0;
}
