// The BTRK track reader and the block files under it: any bytes give a track or a refusal
// with its text, never a fault nor a reservation beyond the file; a track read writes again
// and reads back with the same points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  Enlaza_Ficheros_Bloques();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.btrk", data, size);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  const bool ok = volgps_prueba::Lee_BTRK(v, TStringNomFitx(entrada.c_str()), error, nullptr, false);
  FUZZ_CHECK(ok || error.strlen() > 0);
  if (!ok) return 0;
  volgps_prueba::nombre(v) = c.file("out.btrk").c_str();
  FUZZ_CHECK(volgps_prueba::Guarda_BTRK(v, error, nullptr, nullptr));
  auto otra_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otra = *otra_propio;
  FUZZ_CHECK(volgps_prueba::Lee_BTRK(otra, volgps_prueba::nombre(v), error, nullptr, false));
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(otra) == volgps_prueba::NumeroPuntos(v));
  return 0;
}
