// The MapSource text reader: any bytes fill the waypoint file, route and track or give a
// refusal with its text, never a fault; every route point is a copy of a waypoint read.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/lector_txt_mapsource.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const TStringNomFitx f(c.Escribe("in.txt", data, size).c_str());
  TBalizas b(nullptr);
  TRuta r(nullptr);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  TLectorTXTMapsource lector;
  const bool ok = lector.Lee(f, error, &b, &r, &v);
  FUZZ_CHECK(ok || error.strlen() > 0);
  for (int i = 0; i < r.Numero(); i++) {
    FUZZ_CHECK(r.Existe(i) && r[i].Padre() == &r);
    FUZZ_CHECK(b.Busca(r[i].Nombre()) >= 0);
  }
  // The route alone collects its waypoints in a list of its own.
  TRuta sola(nullptr);
  DString e2;
  TLectorTXTMapsource otro;
  otro.Lee(f, e2, nullptr, &sola, nullptr);
  FUZZ_CHECK(sola.Numero() == r.Numero());
  return 0;
}
