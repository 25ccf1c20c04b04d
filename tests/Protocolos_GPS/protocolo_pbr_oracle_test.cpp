// A flight downloaded from the PBR instrument emulator against gpsbabel's reading of the
// file the emulator sent.
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_pbr.h"
#include "instrumento_pbr_prueba.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// The points and times of gpsbabel's first track (the pressure-altitude one).
struct TrackGpx {
  int puntos = 0;
  std::vector<double> tiempos;
};

// Only the first track counts, since the scan stops at the first closing trk tag. With no trkpt in
// the text the search starts at npos, which is never below the end, so the result is zero points
// and no times.
TrackGpx Lee_Gpx(const std::string& gpx) {
  TrackGpx r;
  size_t fin = gpx.find("</trk>");
  for (size_t i = gpx.find("<trkpt"); i < fin; i = gpx.find("<trkpt", i + 1)) {
    r.puntos++;
    size_t t = gpx.find("<time>", i);
    if (t == std::string::npos) continue;
    // strptime fills just the fields its format names, so the rest must start at zero. The offset
    // 6 skips the "<time>" tag itself, and timegm reads the fields as UTC whatever the machine's
    // time zone.
    tm c{};
    strptime(gpx.c_str() + t + 6, "%Y-%m-%dT%H:%M:%S", &c);
    r.tiempos.push_back((double)timegm(&c));
  }
  return r;
}

// Entries starting with a dot, "." and ".." among them, are left out. A folder that cannot be
// opened counts as 0.
int Ficheros(const std::string& carpeta) {
  int n = 0;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') n++;
    closedir(d);
  }
  return n;
}

}  // namespace

TEST(ProtocoloPBROracle, FlightDownloadReadsAsGpsbabelReadsTheFile) {
  VARNO_REQUIRE_TOOL("python3");
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  TempDir temporal;
  const std::string igc = temporal.file("flight.igc");
  ASSERT_TRUE(InstrumentoPBR::Escribe_Vuelo(1500, igc));
  // Both counts are taken before the download, so files that were already there do not disturb the
  // comparison at the end.
  const int ficheros_antes = Ficheros(GestorArchivosTemporales.Carpeta());
  const size_t registrados_antes = GestorArchivosTemporales.Registrados().size();

  InstrumentoPBR ins("PBR_FIRMWARE=1.14 PBR_FLIGHTS=10", igc);
  ASSERT_TRUE(ins.abierto);
  TProtocoloGalileo p;
  p.timeout_rx = 100;
  p.pausa_descarga_ms = 300;
  p.silencio_descarga_ms = 300;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS v;
  TErrorPr e;
  ASSERT_TRUE(p.ConectaP(monitor, ins.puerto, v, ORDEN_BAJAR_TRACKS, false, e)) << e.mensaje.c_str();
  EXPECT_STREQ(v.version.c_str(), "Brauniger Varnoo 1.14");
  TVectorTracksDisp lista;
  // The list comes before the download because the index sent for this firmware is counted back
  // from the number of flights: flight 0 of 10 is asked for as 10 - 1 - 0 = 09.
  p.Obten_Lista_Tracks_Disponibles(ins.puerto, lista);
  ASSERT_EQ(lista.Numero(), 10);
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  try {
    p.Bajar_Track(monitor, tracks, ins.puerto, false, 0);
  } catch (const TErrorPr& x) {
    FAIL() << x.mensaje.c_str();
  }
  // Firmware 1.14 numbers its flights from the newest.
  EXPECT_NE(ins.Recibido().find("$PBRTR,09*"), std::string::npos) << ins.Recibido();

  // With "-F -" gpsbabel writes the GPX to its standard output, which the run hands back as text.
  auto r = varno_test::Run("gpsbabel -i igc -f '" + igc + "' -o gpx -F -");
  ASSERT_EQ(r.status, 0);
  TrackGpx g = Lee_Gpx(r.output);
  ASSERT_EQ(g.puntos, 1500);
  const TVolGPS& t = tracks[0];
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), g.puntos);
  EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 0).tiempo.segs, g.tiempos.front());
  EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, volgps_prueba::NumeroPuntos(t) - 1).tiempo.segs, g.tiempos.back());

  // The downloaded text went through a private temporary file, and nothing of it stays.
  EXPECT_EQ(Ficheros(GestorArchivosTemporales.Carpeta()), ficheros_antes);
  EXPECT_EQ(GestorArchivosTemporales.Registrados().size(), registrados_antes);
  // The download must not leave its text under this fixed name in the configured temporary folder
  // either.
  const std::string fijo = std::string(Config.directorios.Temporal.Get().c_str()) + "/galileo.igc";
  EXPECT_NE(access(fijo.c_str(), F_OK), 0) << fijo;
}
