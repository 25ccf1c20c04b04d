// The GPX reader: any bytes give elements or a refusal with its text, never a fault; what it
// read writes again as GPX and reads back to the same waypoints, route points and track
// points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/documento/documento_fuzz.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/gpx.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

namespace {

// Points per kind: waypoints, route points, track points.
void Cuenta(VectorP<TElementoGPS>& l, int n[3]) {
  n[0] = n[1] = n[2] = 0;
  for (int i = 0; i < l.Numero(); i++) {
    if (!l.Existe(i)) continue;
    TElementoGPS& e = l[i];
    if (TBalizas* b = dynamic_cast<TBalizas*>(&e)) n[0] += b->Numero();
    else if (TRuta* r = dynamic_cast<TRuta*>(&e)) n[1] += r->Numero();
    else if (TVolGPS* v = Como_Track(&e)) n[2] += volgps_prueba::NumeroPuntos(*v);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.gpx", data, size);
  VectorP<TElementoGPS> leidos(10, 10, true);
  const bool ok = varno_fuzz::Lee_Documento(entrada, leidos);
  if (!ok || leidos.Numero() == 0) return 0;
  int n[3];
  Cuenta(leidos, n);

  const std::string salida = c.file("out.gpx");
  TGestorGPXvarno escritor;
  DString e2;
  FUZZ_CHECK(escritor.Guarda(TStringNomFitx(salida.c_str()), leidos, e2, nullptr));
  VectorP<TElementoGPS> otra(10, 10, true);
  TGestorGPXvarno lector;
  DString e3;
  if (!lector.Lee(TStringNomFitx(salida.c_str()), TStringNomFitx(salida.c_str()), otra, e3,
                  nullptr))
    varno_fuzz::Falla("a written file does not read: %s\n%s", e3.c_str(), c.Lee("out.gpx").c_str());
  int m[3];
  Cuenta(otra, m);
  FUZZ_CHECK(m[0] == n[0] && m[1] == n[1] && m[2] == n[2]);
  return 0;
}
