// The track writers whose files the program reads again, the first byte picking the format
// (TRK, BTRK, IGC, GPX, KML, TCX, PLT, NMEA, Magellan LOG) and the rest a TRK file to start
// from: a track that reads is written in the format, read back, written again and read
// again; the second reading gives the same points as the first (count, positions, times
// and altitudes), so what a format keeps survives any number of saves.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/codec_nmea_gps.h"

namespace {

std::string Puntos(const TVolGPS& v) {
  std::string s;
  char b[160];
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) {
    const TPuntVol& p = volgps_prueba::Punto(v, i);
    const float a = p.Altura();
    std::snprintf(b, sizeof b, "%d %d %.3f %.1f\n", (int)p.coord.lon, (int)p.coord.lat, p.tiempo.segs,
                  std::isfinite(a) && a > -999 ? (double)a : -9999.0);
    s += b;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  varno_fuzz::Carga_Datums();
  // The interchange readers and writers as the program binds them at start-up.
  Enlaza_Ficheros_Bloques();
  Enlaza_Escritor_GPX();
  Enlaza_Lectores_GPX_TXT();
  Enlaza_Escritor_TCX();
  static bool nmea = (Registra_Codec_NMEA(), true);
  (void)nmea;
  static const char* const ext[] = {"trk", "btrk", "igc", "gpx", "kml", "tcx", "plt", "nmea", "log"};
  const char* e = ext[data[0] % 9];
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.trk", data + 1, size - 1);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  if (!volgps_prueba::Lee_TRK(v, TStringNomFitx(entrada.c_str()), error, nullptr, false) || volgps_prueba::NumeroPuntos(v) == 0) return 0;
  // NMEA gives one fix per second of the track: a long track is a long export, not a fault.
  if (data[0] % 9 == 7 && volgps_prueba::Duracion(v) > 3600) return 0;
  const TStringNomFitx uno((c.path() + "/uno." + e).c_str()), dos((c.path() + "/dos." + e).c_str());
  if (!volgps_prueba::GravateComo(v, uno, error, nullptr, nullptr)) varno_fuzz::Falla("%s not written: %s", e, error.c_str());
  auto a_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& a = *a_propio;
  if (!volgps_prueba::LeeEx(a, uno, error, nullptr, false, nullptr)) varno_fuzz::Falla("written %s does not read: %s", e, error.c_str());
  if (!volgps_prueba::GravateComo(a, dos, error, nullptr, nullptr)) varno_fuzz::Falla("%s not written again: %s", e, error.c_str());
  auto b_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& b = *b_propio;
  if (!volgps_prueba::LeeEx(b, dos, error, nullptr, false, nullptr)) varno_fuzz::Falla("%s written again does not read: %s", e, error.c_str());
  const std::string pa = Puntos(a), pb = Puntos(b);
  if (pa != pb) varno_fuzz::Falla("%s changes on a second save:\n%s---\n%s", e, pa.c_str(), pb.c_str());
  return 0;
}
