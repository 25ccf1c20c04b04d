// The training-centre reader: any bytes give tracks or a refusal with its text, never a
// fault; every track read writes as a course that reads back with its points that carry a
// time (a course point without one is not written).
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/documento/documento_fuzz.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.tcx", data, size);
  VectorP<TElementoGPS> leidos(10, 10, true);
  const bool ok = varno_fuzz::Lee_Documento(entrada, leidos);
  if (!ok) return 0;
  const std::string salida = c.file("out.crs");
  for (int i = 0; i < leidos.Numero(); i++) {
    TVolGPS* v = leidos.Existe(i) ? Como_Track(&leidos[i]) : nullptr;
    FUZZ_CHECK(v != nullptr);
    DString e2;
    FUZZ_CHECK(Guarda_TCX_Course(TStringNomFitx(salida.c_str()), *v, e2, nullptr));
    VectorP<TElementoGPS> otra(4, 4, true);
    DString e3;
    if (!Lee_TCX(TStringNomFitx(salida.c_str()), otra, e3, nullptr))
      varno_fuzz::Falla("a written course does not read: %s\n%s", e3.c_str(), c.Lee("out.crs").c_str());
    FUZZ_CHECK(otra.Numero() == 1);
    TVolGPS* r = Como_Track(&otra[0]);
    FUZZ_CHECK(r && volgps_prueba::NumeroPuntos(*r) == volgps_prueba::NumeroPuntos(*v));
  }
  return 0;
}
