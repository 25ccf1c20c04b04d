// The Magellan receiver emulator checked by gpsbabel, which talks to it as to a receiver,
// and our uploads as the receiver logged them, read back by gpsbabel.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_magellan.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Leaves the port closed after starting the emulator, because its user differs: in one test
// gpsbabel opens the device itself, in the other a TPuertoCom does. Both tests compare through
// gpsbabel's unicsv text, which Filas cuts into rows. The first proves the emulator against a
// foreign host; the second uploads with our protocol, closes the port and gives gpsbabel the
// emulator's log as if it were a Magellan file.
class Emulador_Magellan {
 public:
  Emulador_Magellan() {
    varno_test::Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/receptor_magellan.py' '" +
                    dir.file("path") + "' '" + dir.file("log") + "' >/dev/null 2>&1 & echo $! > '" + dir.file("pid") + "'");
    std::ifstream(dir.file("pid")) >> pid;
    varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
    std::ifstream(dir.file("path")) >> ruta;
  }
  ~Emulador_Magellan() {
    if (pid > 0) kill(pid, SIGTERM);
  }
  TempDir dir;
  int pid = 0;
  std::string ruta;
};

// gpsbabel's unicsv rows after the header.
std::vector<std::vector<std::string>> Filas(const std::string& salida) {
  std::vector<std::vector<std::string>> r;
  std::istringstream s(salida);
  std::string l;
  // Drops the header. With empty output this read and the next one fail, and the result has no
  // rows.
  std::getline(s, l);
  while (std::getline(s, l)) r.push_back(Campos(l));
  return r;
}

}  // namespace

TEST(ProtocoloMagellanOracle, GpsbabelTalksToTheEmulator) {
  VARNO_REQUIRE_TOOL("python3");
  VARNO_REQUIRE_TOOL("gpsbabel");
  struct Caso {
    const char* opcion;
    size_t filas;
  } casos[] = {{"-w", 3}, {"-r", 3}, {"-t", 4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcion);
    // A new emulator for each option, so the log searched below holds a single session.
    Emulador_Magellan e;
    ASSERT_FALSE(e.ruta.empty());
    // timeout ends a gpsbabel stuck on a silent link with a status other than 0. utc=0 writes the
    // times in UTC, so the search for 10:25:11 does not depend on the machine's time zone.
    auto r = varno_test::Run(std::string("timeout 20 gpsbabel ") + c.opcion + " -i magellan -f '" + e.ruta +
                             "' -o unicsv,utc=0 -F - 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    auto filas = Filas(r.output);
    ASSERT_EQ(filas.size(), c.filas) << r.output;
    std::string log;
    std::getline(std::ifstream(e.dir.file("log")), log, '\0');
    // gpsbabel acknowledges the version sentence with its checksum, as a host must.
    EXPECT_NE(log.find("$PMGNCSM,58*"), std::string::npos) << log;
    if (std::string(c.opcion) == "-t") EXPECT_NE(r.output.find("10:25:11"), std::string::npos) << r.output;
  }
}

TEST(ProtocoloMagellanOracle, GpsbabelReadsOurUploads) {
  VARNO_REQUIRE_TOOL("python3");
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  Emulador_Magellan e;
  ASSERT_FALSE(e.ruta.empty());
  TPuertoCom puerto;
  puerto.SetDispositivo(e.ruta.c_str());
  ASSERT_TRUE(puerto.Init(0, 4800, false));
  TProtocoloMagellan p;
  p.pausa_baliza_ms = p.pausa_punto_ms = 0;
  TEventoGPSMonitor monitor;
  struct W {
    const char* nombre;
    double lat, lon;
  } ws[] = {{"ALFA", 41.5, 2.25}, {"BETA", -33.875, -70.0125}, {"GAMMA", 0.001, 179.99}};
  TRuta ruta(nullptr);
  for (const W& w : ws) {
    TBaliza* b = new TBaliza(&ruta);
    b->SetSubString(TBaliza::TXT_NOMBRE, w.nombre);
    // The longitude goes first in TPuntoGrados, the reverse of the order in W.
    b->posicion = TPuntoGrados(w.lon, w.lat, 0.0f);
    ruta.Anyade(*b);
  }
  // No waypoints are sent on their own in this test: the three that gpsbabel finds with -w below
  // come from this call, which sends them along with the route.
  p.Enviar_Ruta(monitor, ruta, puerto);
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  tracks.Anyade(*t);
  for (int i = 0; i < 3; i++) {
    TPuntVol q;
    q.coord = TPuntoGrados(-3.5, 40.25 + i * 0.01, 600.0f);
    q.tiempo = 1797638400.0 + i * 5;  // 2026-12-19 00:00:00 UTC
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  p.Enviar_Tracks(monitor, tracks, puerto);
  // The emulator reads and logs in its own process; without this wait the last sentences could be
  // missing from the log.
  usleep(300000);
  puerto.Cierra();

  auto w = varno_test::Run("gpsbabel -w -i magellan -f '" + e.dir.file("log") + "' -o unicsv -F -");
  auto filas = Filas(w.output);
  ASSERT_EQ(filas.size(), 3u) << w.output;
  for (size_t i = 0; i < 3; i++) {
    // Column 1 is the latitude, 2 the longitude and 3 the name. The sentences carry minutes with
    // three decimals, steps of about 1.7e-5 degrees, but these positions are whole thousandths of
    // a minute (0.001 degrees is 0.060 minutes), so 1e-5 is enough.
    EXPECT_NEAR(std::stod(filas[i][1]), ws[i].lat, 1e-5) << w.output;
    EXPECT_NEAR(std::stod(filas[i][2]), ws[i].lon, 1e-5) << w.output;
    EXPECT_EQ(filas[i][3], ws[i].nombre);
  }
  auto r = varno_test::Run("gpsbabel -r -i magellan -f '" + e.dir.file("log") + "' -o unicsv -F -");
  EXPECT_EQ(Filas(r.output).size(), 3u) << r.output;
  auto k = varno_test::Run("gpsbabel -t -i magellan -f '" + e.dir.file("log") + "' -o unicsv,utc=0 -F -");
  auto puntos = Filas(k.output);
  ASSERT_EQ(puntos.size(), 3u) << k.output;
  // The third point: 40.25 + 2 * 0.01 degrees, and 2 * 5 s after midnight, hence the 00:00:10
  // searched for below.
  EXPECT_NEAR(std::stod(puntos[2][1]), 40.27, 1e-5);
  EXPECT_NEAR(std::stod(puntos[2][2]), -3.5, 1e-5);
  EXPECT_NE(k.output.find("00:00:10"), std::string::npos) << k.output;
}
