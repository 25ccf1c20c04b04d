// NMEA and Magellan track logs and Magellan UPT waypoint files through their readers. A
// refusal carries an error text (GS always refuses); a Magellan log or UPT file that reads
// writes back into one that reads again to as many points, at the same places.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/balizas.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/codec_nmea_gps.h"

namespace {

bool Cerca(const TPuntoCoord& a, const TPuntoCoord& b) {
  return std::fabs(a.Lat() - b.Lat()) < 1e-6 &&
         (std::fabs(a.Lon() - b.Lon()) < 1e-6 || std::fabs(std::fabs(a.Lon() - b.Lon()) - 360) < 1e-6);
}

void Pista(const std::string& fichero, bool log) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  TStringNomFitx nombre(fichero.c_str());
  bool ok = log ? volgps_prueba::Lee_LOG_Magellan(v, nombre, error) : volgps_prueba::Lee_NMEA(v, nombre, error);
  if (!ok) {
    FUZZ_CHECK(error.strlen() > 0);
    return;
  }
  if (!log) {
    // Whatever was read writes out. The export gives one fix per second of the track (up to
    // two days of them): a long track is a long export, not a fault, so the run writes only
    // tracks of an hour or less.
    if (volgps_prueba::Duracion(v) <= 3600) FUZZ_CHECK(volgps_prueba::Guarda_NMEA(v, TStringNomFitx((fichero + ".out").c_str()), error));
    return;
  }
  volgps_prueba::nombre(v) = (fichero + ".log").c_str();
  FUZZ_CHECK(volgps_prueba::Guarda_LOG_Magellan(v, error));
  auto otra_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otra = *otra_propio;
  FUZZ_CHECK(volgps_prueba::Lee_LOG_Magellan(otra, volgps_prueba::nombre(v), error));
  FUZZ_CHECK(volgps_prueba::NumeroPuntos(otra) == volgps_prueba::NumeroPuntos(v));
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) FUZZ_CHECK(Cerca(volgps_prueba::Punto(v, i).coord, volgps_prueba::Punto(otra, i).coord));
}

void Balizas(const std::string& fichero) {
  TBalizas b(nullptr);
  DString error;
  FUZZ_CHECK(!b.Lee_GS_Magellan(TStringNomFitx(fichero.c_str()), error));
  if (!b.Lee_UPT_Magellan(TStringNomFitx(fichero.c_str()), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return;
  }
  b.nombre = (fichero + ".upt").c_str();
  FUZZ_CHECK(b.Guarda_UPT_Magellan(error));
  TBalizas otra(nullptr);
  FUZZ_CHECK(otra.Lee_UPT_Magellan(b.nombre, error));
  FUZZ_CHECK(otra.Numero() == b.Numero());
  for (int i = 0; i < b.Numero(); i++) FUZZ_CHECK(Cerca(b[i].posicion, otra[i].posicion));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  static bool enlazado = (Registra_Codec_NMEA(), true);
  (void)enlazado;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string fichero = c.Escribe("entrada", data, size);
  Pista(fichero, false);
  Pista(fichero, true);
  Balizas(fichero);
  return 0;
}
