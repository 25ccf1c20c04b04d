// The NMEA receiver protocol against independent programs over pseudo-terminals: gpsbabel
// plays a receiver that is polled here, gpsd reads the positions sent from here, and
// gpsbabel reads a waypoint upload.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// A linked pair of pseudo-terminals a and b made by socat, stopped by its pid.
class ParPty {
 public:
  // The name keeps several pairs apart in one directory. Both links must exist before the
  // constructor returns, since socat makes them in its own time and the tests open them at once.
  // Raw mode without echo passes the bytes unchanged and sends nothing back to the writer.
  ParPty(const TempDir& dir, const std::string& nombre)
      : a(dir.file(nombre + "a")), b(dir.file(nombre + "b")) {
    std::string pidf = dir.file(nombre + ".pid");
    varno_test::Run("socat pty,raw,echo=0,link='" + a + "' pty,raw,echo=0,link='" + b +
                    "' >/dev/null 2>&1 & echo $! > '" + pidf + "'");
    std::ifstream(pidf) >> pid;
    varno_test::Espera_Hasta([&] { return access(a.c_str(), 0) == 0 && access(b.c_str(), 0) == 0; });
  }
  ~ParPty() {
    // Without a pid there is nothing to stop, and kill with 0 would reach the test's own process
    // group.
    if (pid > 0) kill(pid, SIGTERM);
  }
  std::string a, b;
  int pid = 0;
};

// Position in degrees, height as written to the GPX, and t in seconds after kT0.
struct PuntoGPX {
  double lat, lon, alt, t;
};

const PuntoGPX kPuntos[] = {{48.1173, 11.5167, 545.4, 0},
                            {48.11741, 11.51692, 546.0, 1},
                            {48.11753, 11.51711, 547.2, 2}};
const double kT0 = 1711197319;  // 2024-03-23T12:35:19Z

// Writes kPuntos as a one-segment track for gpsbabel to play. Six decimals keep the coordinates
// whole, as they have at most five, and the times fall on whole seconds, so the cast to int loses
// nothing.
std::string GPX() {
  std::string s =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
  for (const PuntoGPX& p : kPuntos) {
    TTempsUTC t;
    t.SetSegs1970(kT0 + p.t);
    char b[256];
    std::snprintf(b, sizeof b,
                  "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele>"
                  "<time>%04d-%02d-%02dT%02d:%02d:%02dZ</time><fix>3d</fix></trkpt>\n",
                  p.lat, p.lon, p.alt, t.anyo, t.mes, t.dia, t.hora, t.minuto, (int)t.segundos);
    s += b;
  }
  return s + "</trkseg></trk></gpx>\n";
}

struct Informe {
  double t, lat, lon;
};

// Polls the port until the source has stopped and the line is quiet.
std::vector<Informe> Sondea(TProtocoloNMEA& p, const std::string& ruta, std::atomic<bool>& fin) {
  // A poll that fails ends the loop only once fin is set; before that it may just mean that the
  // source has not started or is pausing. The result is empty when the port does not open, and the
  // limit of 40 polls stops the loop if the source never falls silent.
  std::vector<Informe> r;
  TRscombase enlace;
  enlace.SetDispositivo(ruta.c_str());
  if (!enlace.Init(0, 4800, false)) return r;
  TConfigPuerto puerto(nullptr);
  TDatosGPSActual fix;
  for (int i = 0; i < 40; i++) {
    TErrorPr e;
    if (p.Pregunta_Datos_Actual(fix, enlace, puerto, e)) {
      if (fix.tiene_posicion) r.push_back({fix.tiempo.Segs1970(), fix.posicion.Lat(), fix.posicion.Lon()});
    } else if (fin) {
      break;
    }
  }
  enlace.Cierra();
  return r;
}

// Waits until something listens on the local port.
bool Espera_Escucha(int puerto_tcp) {
  for (int i = 0; i < 300; i++) {
    // A new socket for each try, because one whose connect failed cannot be relied on for another.
    // With refusals coming at once, 300 tries of 10 ms wait about 3 seconds.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)puerto_tcp);
    bool ok = connect(s, (sockaddr*)&a, sizeof a) == 0;
    close(s);
    if (ok) return true;
    usleep(10000);
  }
  return false;
}

// Skips the key, its two quotes and the colon: for "lat" that is 3 + 3 = 6 characters to the
// number. A missing key gives NAN, which fails any EXPECT_NEAR instead of passing as 0.
double Numero_JSON(const std::string& linea, const std::string& clave) {
  size_t i = linea.find("\"" + clave + "\":");
  if (i == std::string::npos) return NAN;
  return std::atof(linea.c_str() + i + clave.size() + 3);
}

}  // namespace

TEST(ProtocoloNMEAOracle, GpsbabelReceiverGivesOneFixPerSecond) {
  VARNO_REQUIRE_TOOL("socat");
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  TempDir dir;
  WriteFile(dir.file("t.gpx"), GPX());
  // Any position sentence, then only RMC, then only GGA: three receivers at once.
  const char* preferidas[] = {"", "RMC", "GGA"};
  std::vector<std::unique_ptr<TProtocoloNMEA>> protocolos;
  // The setting is shared by the program, so each protocol is built while its own value is in
  // place. It is emptied again before any polling, so the preference has to be taken at
  // construction.
  for (const char* pref : preferidas) {
    Ajuste_Set_Str("TiempoReal", "Comanda_NMEA_MovingMap", pref);
    protocolos.emplace_back(new TProtocoloNMEA);
  }
  Ajuste_Set_Str("TiempoReal", "Comanda_NMEA_MovingMap", "");
  // Held by pointer because a growing vector of plain objects would copy them and destroy the
  // originals, and that destructor stops socat.
  std::vector<std::unique_ptr<ParPty>> pares;
  for (int i = 0; i < 3; i++) pares.emplace_back(new ParPty(dir, "p" + std::to_string(i)));
  // The source pauses a second between points; a shorter wait ends the polls sooner.
  int presupuesto = Config.com.Comm_NNEA_Timeout.Get();
  // Still longer than the one-second pause, so a poll does not give up between two points. The old
  // value is put back after the threads have ended.
  Config.com.Comm_NNEA_Timeout = 1500;
  std::atomic<bool> fin{false};
  std::vector<Informe> informes[3];
  std::vector<std::thread> hilos;
  // Each thread writes its own element of informes, which is read only after the join, so no lock
  // is needed. The index is captured by value because the loop changes it.
  for (int i = 0; i < 3; i++)
    hilos.emplace_back([&, i] { informes[i] = Sondea(*protocolos[i], pares[i]->b, fin); });
  // Gives the pollers time to open their ports before the first sentence is sent.
  usleep(100000);
  std::string orden;
  // The three sources run side by side, and the final wait keeps the shell from returning until
  // all of them have ended. Only then is fin set.
  for (int i = 0; i < 3; i++)
    orden += "gpsbabel -t -i gpx -f '" + dir.file("t.gpx") + "' -o nmea,pause=1 -F '" +
             pares[i]->a + "' & ";
  auto r = varno_test::Run(orden + "wait");
  fin = true;
  for (std::thread& h : hilos) h.join();
  Config.com.Comm_NNEA_Timeout = presupuesto;
  ASSERT_EQ(r.status, 0);

  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(std::string("preferred: ") + preferidas[i]);
    // Without a preference both the RMC and the GGA of a second report.
    ASSERT_EQ(informes[i].size(), i == 0 ? 6u : 3u);
    for (size_t k = 0; k < informes[i].size(); k++) {
      // With no preference, reports come in pairs: 0 and 1 belong to the first point, 4 and 5 to
      // the third.
      const PuntoGPX& p = kPuntos[i == 0 ? k / 2 : k];
      double t = informes[i][k].t, esperado = kT0 + p.t;
      // GGA alone carries no date: only the time of day can be equal.
      if (i == 2) t = std::fmod(t, 86400), esperado = std::fmod(esperado, 86400);
      EXPECT_NEAR(t, esperado, 1e-3);
      EXPECT_NEAR(informes[i][k].lat, p.lat, 1e-5);
      EXPECT_NEAR(informes[i][k].lon, p.lon, 1e-5);
    }
  }
}

TEST(ProtocoloNMEAOracle, GpsdReadsThePositionSent) {
  VARNO_REQUIRE_TOOL("socat");
  VARNO_REQUIRE_TOOL("gpspipe");
  if (access("/usr/sbin/gpsd", X_OK) != 0) GTEST_SKIP() << "gpsd not installed";
  Carga_Tabla_Datums();
  TempDir dir;
  ParPty par(dir, "g");
  int tcp = varno_test::PuertoLocalLibre();
  std::string pidf = dir.file("gpsd.pid");
  // With -N gpsd stays in the foreground, so the pid stored is its own; -n makes it read the
  // device before a client asks.
  varno_test::Run("/usr/sbin/gpsd -N -n -b -S " + std::to_string(tcp) + " '" + par.b +
                  "' >/dev/null 2>&1 & echo $! > '" + pidf + "'");
  int pid_gpsd = 0;
  std::ifstream(pidf) >> pid_gpsd;
  if (!Espera_Escucha(tcp)) {
    // gpsd is stopped first because FAIL returns from the test at once.
    if (pid_gpsd > 0) kill(pid_gpsd, SIGTERM);
    FAIL() << "gpsd did not start";
  }

  TProtocoloNMEA p;
  TRscombase enlace;
  enlace.SetDispositivo(par.a.c_str());
  ASSERT_TRUE(enlace.Init(0, 4800, false));
  TDatosGPSActual fix;
  // 48.1173 is 48 degrees 7.038 minutes and the longitude 11 degrees 31.000, so three decimals of
  // minutes lose nothing and the checks below can be tight.
  fix.posicion = TPuntoGrados(11.516666667, 48.1173, 545.4f);  // whole thousandths of minutes
  // The half second shows that the fraction is sent too: the time expected back ends in 19.500.
  fix.tiempo.SetSegs1970(kT0 + 0.5);
  fix.satelites = 7;
  fix.tiene_posicion = true;
  std::atomic<bool> fin{false};
  // Repeats the position because gpsd and gpspipe join in at their own pace. The sending stops
  // after 40 rounds, at least 6 seconds of pauses, or as soon as the reader is done.
  std::thread envio([&] {
    for (int i = 0; i < 40 && !fin; i++) {
      p.Envia_Punto(enlace, fix, false);
      usleep(150000);
    }
  });
  auto r = varno_test::Run("timeout 8 gpspipe -w -n 14 127.0.0.1:" + std::to_string(tcp));
  // The thread must be joined before the port is closed, since it is still writing to it.
  fin = true;
  envio.join();
  enlace.Cierra();
  if (pid_gpsd > 0) kill(pid_gpsd, SIGTERM);

  // Keeps the last report that has a latitude; earlier ones may come without a position.
  std::string tpv;
  std::istringstream lineas(r.output);
  for (std::string l; std::getline(lineas, l);)
    if (l.find("\"class\":\"TPV\"") != std::string::npos && l.find("\"lat\":") != std::string::npos)
      tpv = l;
  ASSERT_FALSE(tpv.empty()) << r.output;
  EXPECT_NEAR(Numero_JSON(tpv, "lat"), 48.1173, 1e-7);
  EXPECT_NEAR(Numero_JSON(tpv, "lon"), 11.516666667, 1e-7);
  EXPECT_NEAR(Numero_JSON(tpv, "altMSL"), 545.4, 1e-3);
  EXPECT_NE(tpv.find("\"time\":\"2024-03-23T12:35:19.500Z\""), std::string::npos) << tpv;
}

TEST(ProtocoloNMEAOracle, WaypointUploadReadByGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  int maestro, esclavo;
  char ruta[128];
  // The test keeps the slave side open as well: on Linux, reading the master fails once no one
  // holds the slave.
  ASSERT_EQ(openpty(&maestro, &esclavo, ruta, nullptr, nullptr), 0);
  TRscombase enlace;
  enlace.SetDispositivo(ruta);
  ASSERT_TRUE(enlace.Init(0, 4800, false));
  struct W {
    const char* nombre;
    double lat, lon;
  };
  // Covers all four hemispheres, a name with a space, and values close to the equator and to 180
  // degrees. Each is a whole number of thousandths of a minute, such as 70.0125 = 70 degrees
  // 0.750.
  const W ws[] = {{"CUMBRE", 42.5, 1.5}, {"REFUGIO 2", -33.875, -70.0125}, {"X", 0.001, 179.99}};
  TBalizas lista(nullptr);
  for (const W& w : ws) {
    TBaliza* b = new TBaliza(&lista);  // the list adopts it
    b->SetSubString(TBaliza::TXT_NOMBRE, w.nombre);
    b->posicion = TPuntoGrados(w.lon, w.lat, 0.0f);
    lista.Anyade(*b);
  }
  TProtocoloNMEA p;
  p.pausa_baliza_ms = 0;
  TEventoGPSMonitor monitor;
  p.Enviar_Balizas(monitor, lista, enlace);
  std::string recibido;
  char buf[512];
  // Reading starts after the whole upload, which is short enough to wait in the terminal's buffer.
  // The set and the time are filled in again each round because select changes them. A silence of
  // 0.3 seconds ends the loop.
  for (;;) {
    fd_set f;
    FD_ZERO(&f);
    FD_SET(maestro, &f);
    timeval t{0, 300000};
    if (select(maestro + 1, &f, nullptr, nullptr, &t) <= 0) break;
    ssize_t n = read(maestro, buf, sizeof buf);
    if (n <= 0) break;
    recibido.append(buf, n);
  }
  enlace.Cierra();
  close(esclavo);
  close(maestro);

  TempDir dir;
  WriteFile(dir.file("w.nmea"), recibido);
  auto r = varno_test::Run("gpsbabel -w -i nmea -f '" + dir.file("w.nmea") +
                           "' -o unicsv -F - 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream lineas(r.output);
  std::string l;
  std::getline(lineas, l);  // header: No,Latitude,Longitude,Name
  int k = 0;
  // The limit on k keeps ws[k] in range, and the check after the loop catches a shorter list.
  while (std::getline(lineas, l) && k < 3) {
    // A carriage return would otherwise cling to the name, the last column.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c;
    std::istringstream campos(l);
    // A plain split at commas is enough because no name holds one. The quotes stay in the field,
    // so the expected name carries them too.
    for (std::string x; std::getline(campos, x, ',');) c.push_back(x);
    ASSERT_GE(c.size(), 4u) << l;
    EXPECT_NEAR(std::stod(c[1]), ws[k].lat, 1e-5);
    EXPECT_NEAR(std::stod(c[2]), ws[k].lon, 1e-5);
    EXPECT_EQ(c[3], std::string("\"") + ws[k].nombre + "\"") << l;
    k++;
  }
  EXPECT_EQ(k, 3) << r.output;
}
