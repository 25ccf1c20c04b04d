// Track files of other programs (PLT, CMP, HRM, CSV, APRS), the first byte choosing the format:
// any bytes give a track or a refusal with its text, never a fault; a PLT that reads writes
// back and reads again with the same points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"
#include "MotorVarno/tracks/volgps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  Enlaza_Lector_APRS_Tracks();
  static const char* const ext[] = {"plt", "cmp", "hrm", "csv", "aprs"};
  const char* e = ext[data[0] % 5];
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const TStringNomFitx f(c.Escribe(std::string("in.") + e, data + 1, size - 1).c_str());
  TVolGPS v(nullptr);
  DString error;
  const bool ok = v.LeeEx(f, error, nullptr, false, nullptr);
  FUZZ_CHECK(ok || error.strlen() > 0);
  if (!ok || data[0] % 5 != 0) return 0;
  const TStringNomFitx g(c.file("out.plt").c_str());
  FUZZ_CHECK(v.GravateComo(g, error, nullptr, nullptr));
  TVolGPS w(nullptr);
  FUZZ_CHECK(w.LeeEx(g, error, nullptr, false, nullptr));
  FUZZ_CHECK(w.NumeroPuntos() == v.NumeroPuntos());
  return 0;
}
