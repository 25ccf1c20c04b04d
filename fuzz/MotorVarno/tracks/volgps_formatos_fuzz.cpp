// Track files of other programs (PLT, CMP, HRM, CSV, APRS), the first byte choosing the format:
// any bytes give a track or a refusal with its text, never a fault; a PLT that reads writes
// back and reads again with the same points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  Enlaza_Lector_APRS_Tracks();
  static const char* const ext[] = {"plt", "cmp", "hrm", "csv", "aprs"};
  const char* e = ext[data[0] % 5];
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const TStringNomFitx f(c.Escribe(std::string("in.") + e, data + 1, size - 1).c_str());
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  const bool ok = volgps_prueba::LeeEx(v, f, error, nullptr, false, nullptr);
  FUZZ_CHECK(ok || error.strlen() > 0);
  if (!ok || data[0] % 5 != 0) return 0;
  const TStringNomFitx g(c.file("out.plt").c_str());
  FUZZ_CHECK(volgps_prueba::GravateComo(v, g, error, nullptr, nullptr));
  auto w_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& w = *w_propio;
  FUZZ_CHECK(volgps_prueba::LeeEx(w, g, error, nullptr, false, nullptr));
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(w) == volgps_prueba::NumeroPuntos(v));
  return 0;
}
