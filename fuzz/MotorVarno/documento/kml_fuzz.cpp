// The KML reader, over a KML file or a KMZ archive (an input starting "PK"): any bytes give
// elements or a refusal with its text, never a fault; what it read writes again as KML and
// reads back to the same waypoints and track points.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/documento/documento_fuzz.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/kml.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

namespace {

// Waypoints and track points.
void Cuenta(VectorP<TElementoGPS>& l, int n[2]) {
  n[0] = n[1] = 0;
  for (int i = 0; i < l.Numero(); i++) {
    if (!l.Existe(i)) continue;
    TElementoGPS& e = l[i];
    if (TBalizas* b = dynamic_cast<TBalizas*>(&e)) n[0] += b->Numero();
    else if (TVolGPS* v = Como_Track(&e)) n[1] += volgps_prueba::NumeroPuntos(*v);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  static const bool zip = [] {
    Registra_Zip_Backend();
    return true;
  }();
  (void)zip;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const bool kmz = size >= 2 && data[0] == 'P' && data[1] == 'K';
  const std::string entrada = c.Escribe(kmz ? "in.kmz" : "in.kml", data, size);
  VectorP<TElementoGPS> leidos(10, 10, true);
  const bool ok = varno_fuzz::Lee_Documento(entrada, leidos);
  if (!ok || leidos.Numero() == 0) return 0;
  int n[2];
  Cuenta(leidos, n);

  const std::string salida = c.file("out.kml");
  DString e2;
  FUZZ_CHECK(Guarda_KML(TStringNomFitx(salida.c_str()), leidos, e2, nullptr));
  VectorP<TElementoGPS> otra(10, 10, true);
  TLectorKML lector;
  DString e3;
  if (!lector.Lee(TStringNomFitx(salida.c_str()), TStringNomFitx(salida.c_str()), otra, e3,
                  nullptr))
    varno_fuzz::Falla("a written file does not read: %s\n%s", e3.c_str(), c.Lee("out.kml").c_str());
  int m[2];
  Cuenta(otra, m);
  FUZZ_CHECK(m[0] == n[0] && m[1] == n[1]);
  return 0;
}
