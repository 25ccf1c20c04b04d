// The SiRF binary receiver against independent tools: frames built by a Python script from
// the published layout, positions checked with cs2cs, and the same stream read by gpsd.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_sirf.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Plays six known positions through the SiRF receiver and compares the fixes with outside tools.
// Puntos_Sirf gets geocentric metres from cs2cs, Flujo has a Python script turn them into one byte
// stream, and Nuestros feeds that stream to TProtocolo_Sirf over a pseudo-terminal. One test
// converts the metres back with cs2cs as the reference; the other gives the same stream to gpsd
// and pairs the reports by time. The week, the time of week and kT0_Sirf must change together,
// because the expected times are counted from them.
const int kSemana = 400;          // ten bits: 2448 today
const int kTow = 3600000;         // 10:00:00 GPS on the week's Sunday
// Unix seconds of the first fix: the GPS epoch, 2448 weeks and ten hours, less the 18 leap seconds
// by which GPS is ahead of UTC. The script is given week 400, so reaching this time also needs the
// two eras of 1024 weeks added.
const double kT0_Sirf = 315964800.0 + 2448 * 604800.0 + 36000 - 18;

struct Punto_Sirf {
  double x, y, z;
};

// Receiver positions spread over the hemispheres, in whole metres as the receiver sends them.
std::vector<Punto_Sirf> Puntos_Sirf() {
  // Longitude, latitude and height, the order in which cs2cs reads them.
  const double lonlat[][3] = {{2.25, 41.5, 100},  {-70.0125, -33.875, 2500}, {151.2, -33.86, 5},
                              {-122.4, 37.77, 30}, {179.99, 0.001, 0},        {10.0, 78.2, 400}};
  std::string entrada;
  for (auto& p : lonlat) entrada += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
  std::vector<Punto_Sirf> r;
  // Rounding here means that the stream and the later reference conversion start from the same
  // whole metres. A line with fewer than three numbers is dropped, which the count of six in the
  // first test notices.
  for (auto& f : RunNumbers("cs2cs -f %.3f +proj=longlat +datum=WGS84 +to +proj=geocent +datum=WGS84", entrada))
    if (f.size() >= 3) r.push_back({std::round(f[0]), std::round(f[1]), std::round(f[2])});
  return r;
}

std::string Flujo(const TempDir& dir, const std::vector<Punto_Sirf>& puntos) {
  std::string orden = "python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/tramas_sirf.py' '" +
                      dir.file("s.bin") + "' " + std::to_string(kSemana) + " " + std::to_string(kTow);
  // The cast keeps the arguments whole; to_string on a double would add six decimals.
  for (const Punto_Sirf& p : puntos) orden += " " + std::to_string((long long)p.x) + "," + std::to_string((long long)p.y) + "," +
                                         std::to_string((long long)p.z);
  // An empty stream stands for a script that failed. The gpsd test asserts against it, and the
  // cs2cs test then gets too few fixes.
  if (Run(orden).status != 0) return "";
  std::ifstream f(dir.file("s.bin"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Informe_Sirf {
  // Seconds since 1970 in UTC, then degrees.
  double t, lat, lon;
};

// The stream through our receiver on a pseudo-terminal.
std::vector<Informe_Sirf> Nuestros(const std::string& flujo, size_t n) {
  std::vector<Informe_Sirf> r;
  int maestro, esclavo;
  char ruta[128];
  termios t;
  cfmakeraw(&t);
  if (openpty(&maestro, &esclavo, ruta, &t, nullptr) != 0) return r;
  TPuertoCom puerto;
  puerto.SetDispositivo(ruta);
  if (puerto.Init(0, 4800, false)) {
    (void)!write(maestro, flujo.data(), flujo.size());
    TProtocolo_Sirf sirf;
    TEventoGPSMonitor monitor;
    // The stream is written before the first poll, so each poll takes the next position in order.
    // A failed poll ends the loop, and the callers notice the short result by its size.
    for (size_t i = 0; i < n; i++) {
      TVecDatosGPSActual fixes;
      TErrorPr e;
      if (!sirf.Pregunta_Datos_Actual(fixes, puerto, false, e, monitor)) break;
      const TDatosGPSActual& f = fixes[0];
      EXPECT_TRUE(f.tiene_posicion);
      EXPECT_FLOAT_EQ(f.hdop, 1.8f);  // byte 9
      r.push_back({f.tiempo.Segs1970(), f.posicion.Lat(), f.posicion.Lon()});
    }
    puerto.Cierra();
  }
  close(esclavo);
  close(maestro);
  return r;
}

double Numero_JSON_Sirf(const std::string& l, const std::string& clave) {
  size_t i = l.find("\"" + clave + "\":");
  // The 3 covers the two quotes and the colon around the key. A missing key gives NAN, which fails
  // the later EXPECT_NEAR instead of passing for a zero.
  return i == std::string::npos ? NAN : std::atof(l.c_str() + i + clave.size() + 3);
}

double Tiempo_JSON(const std::string& l) {
  size_t i = l.find("\"time\":\"");
  if (i == std::string::npos) return NAN;
  tm t{};
  double s = 0;
  if (std::sscanf(l.c_str() + i + 8, "%d-%d-%dT%d:%d:%lfZ", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &s) != 6)
    return NAN;
  // tm counts years from 1900 and months from 0. timegm then reads the fields as UTC, where mktime
  // would shift them by the machine's zone.
  t.tm_year -= 1900, t.tm_mon -= 1;
  return (double)timegm(&t) + s;
}

}  // namespace

TEST(ProtocoloSirfOracle, PositionsEqualCs2cs) {
  VARNO_REQUIRE_TOOL("cs2cs");
  VARNO_REQUIRE_TOOL("python3");
  Carga_Tabla_Datums();
  TempDir dir;
  std::vector<Punto_Sirf> puntos = Puntos_Sirf();
  ASSERT_EQ(puntos.size(), 6u);
  std::string entrada;
  char l[128];
  for (const Punto_Sirf& p : puntos) std::snprintf(l, sizeof l, "%.0f %.0f %.0f\n", p.x, p.y, p.z), entrada += l;
  auto ref = RunNumbers("cs2cs -f %.10f +proj=geocent +datum=WGS84 +to +proj=longlat +datum=WGS84", entrada);
  ASSERT_EQ(ref.size(), puntos.size());

  std::vector<Informe_Sirf> nuestros = Nuestros(Flujo(dir, puntos), puntos.size());
  ASSERT_EQ(nuestros.size(), puntos.size());
  const double unidad = 360.0 / 4294967296.0 * 2;  // one step of the stored position
  for (size_t i = 0; i < puntos.size(); i++) {
    SCOPED_TRACE(i);
    TPuntoGrados g;
    ASSERT_TRUE(Posicion_ECEF_Sirf(puntos[i].x, puntos[i].y, puntos[i].z, g));
    EXPECT_NEAR(g.x, ref[i][0], 1e-7);
    EXPECT_NEAR(g.y, ref[i][1], 1e-7);
    // The fix carries a stored, rounded position, so it may be one and a half steps off, about
    // 2.5e-7 degrees or 3 cm of latitude. The conversion called directly above is held to 1e-7.
    EXPECT_NEAR(nuestros[i].lon, ref[i][0], 1.5 * unidad);
    EXPECT_NEAR(nuestros[i].lat, ref[i][1], 1.5 * unidad);
    EXPECT_DOUBLE_EQ(nuestros[i].t, kT0_Sirf + (double)i);
  }
}

// True when something accepts connections on the local TCP port.
static bool Escucha(int puerto) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in d{};
  d.sin_family = AF_INET;
  d.sin_port = htons((uint16_t)puerto);
  d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&d), sizeof d) == 0;
  close(s);
  return ok;
}

TEST(ProtocoloSirfOracle, GpsdReadsTheSameStream) {
  VARNO_REQUIRE_TOOL("cs2cs");
  VARNO_REQUIRE_TOOL("python3");
  VARNO_REQUIRE_TOOL("socat");
  VARNO_REQUIRE_TOOL("gpspipe");
  if (access("/usr/sbin/gpsd", X_OK) != 0) GTEST_SKIP() << "gpsd not installed";
  Carga_Tabla_Datums();
  TempDir dir;
  std::vector<Punto_Sirf> puntos = Puntos_Sirf();
  std::string flujo = Flujo(dir, puntos);
  ASSERT_FALSE(flujo.empty());
  std::vector<Informe_Sirf> nuestros = Nuestros(flujo, puntos.size());
  ASSERT_EQ(nuestros.size(), puntos.size());

  const std::string a = dir.file("pa"), b = dir.file("pb");
  varno_test::Run("socat pty,raw,echo=0,link='" + a + "' pty,raw,echo=0,link='" + b + "' >/dev/null 2>&1 & echo $! > '" +
      dir.file("socat.pid") + "'");
  // gpsd opens the second link as soon as it starts, so both links must exist first.
  varno_test::Espera_Hasta([&] { return access(a.c_str(), 0) == 0 && access(b.c_str(), 0) == 0; });
  const int tcp = varno_test::PuertoLocalLibre();
  // With -N gpsd stays in the foreground of its background job, so the pid written is its own and
  // the signal below reaches it. With -n it reads the device without waiting for a client.
  varno_test::Run("/usr/sbin/gpsd -N -n -b -S " + std::to_string(tcp) + " '" + b + "' >/dev/null 2>&1 & echo $! > '" +
      dir.file("gpsd.pid") + "'");
  // On a loaded machine gpsd may take a while to listen: gpspipe would find nobody.
  varno_test::Espera_Hasta([&] { return Escucha(tcp); }, 120, 50);
  // gpsd hunts for the packet kind first: the stream is sent a few times while gpspipe listens.
  varno_test::Run("(for i in 1 2 3 4 5 6; do sleep 0.4; cat '" + dir.file("s.bin") + "' > '" + a + "'; done) & "
      "timeout 5 gpspipe -w -n 16 127.0.0.1:" + std::to_string(tcp) + " > '" + dir.file("tpv.txt") + "'; wait");
  for (const char* pid : {"gpsd.pid", "socat.pid"}) {
    int n = 0;
    std::ifstream(dir.file(pid)) >> n;
    // An unreadable pid file leaves n at 0, and kill with 0 would signal the test's own process
    // group.
    if (n > 0) kill(n, SIGTERM);
  }

  std::ifstream f(dir.file("tpv.txt"));
  std::map<long long, std::string> por_tiempo;  // gpsd's reports by their time
  // The repeated sends carry the same times, so a later report replaces the earlier one for that
  // second and the map holds one report per position time.
  for (std::string l; std::getline(f, l);)
    if (l.find("\"class\":\"TPV\"") != std::string::npos && l.find("\"lat\":") != std::string::npos)
      por_tiempo[std::llround(Tiempo_JSON(l))] = l;
  ASSERT_GE(por_tiempo.size(), 3u) << "gpsd gave too few reports";
  int comparados = 0;
  for (const Informe_Sirf& n : nuestros) {
    auto it = por_tiempo.find(std::llround(n.t));
    if (it == por_tiempo.end()) continue;
    SCOPED_TRACE(it->second);
    EXPECT_DOUBLE_EQ(Tiempo_JSON(it->second), n.t);
    EXPECT_NEAR(Numero_JSON_Sirf(it->second, "lat"), n.lat, 1e-6);
    EXPECT_NEAR(Numero_JSON_Sirf(it->second, "lon"), n.lon, 1e-6);
    comparados++;
  }
  // Each gpsd report must have found a partner. A report dated in another week would be missing
  // from por_tiempo's matches and leave this count short.
  EXPECT_EQ(comparados, (int)por_tiempo.size());
}
