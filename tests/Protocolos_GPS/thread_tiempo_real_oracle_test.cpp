// A live receiver end to end against independent tools: gpsbabel plays a drive as NMEA into
// a socat pseudo-terminal pair; the port's real-time thread hands the fixes to the fleet,
// whose mobile records its track. The recorded track equals gpsbabel's reading of the same
// sentences, and the odometers equal the sum of GeodSolve's steps on the 6,371 km sphere from
// the moving speed up, the first steps of the mobile included.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/thread_tiempo_real_flota.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"
#include "tests/support/TestSupport.h"

using namespace varno_test;

namespace {

const double kT0_Real = 1709640000;  // 2024-03-05 12:00:00 UTC

// The condition is tested before the clock, so even a zero wait checks it once. A false return
// means it was still unmet after the deadline, with about 10 ms between checks.
bool Espera_Hasta(const std::function<bool()>& hecho, int ms) {
  auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!hecho()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A drive north-east at about 8 m/s with a stop of three seconds and a climb, a point a second.
std::string GPX_Real(int& n) {
  std::string s =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
  double lat = 41.0, lon = 2.0;
  n = 0;
  for (int i = 0; i < 16; i++, n++) {
    // Points 7, 8 and 9 repeat the position of point 6 while their times advance. That gives three
    // steps of zero length, which must add nothing to the odometers.
    const bool parado = i >= 7 && i <= 9;
    if (i > 0 && !parado) {
      // The latitude step grows with i, so the speed changes at each moving second. Point 1 lies
      // about 7.7 m from point 0, and point 15 about 11.7 m from point 14.
      lat += 0.00005 + 0.000003 * i;
      lon += 0.00006;
    }
    TTempsUTC t;
    t.SetSegs1970(kT0_Real + i);
    char b[320];
    std::snprintf(b, sizeof b,
                  "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>"
                  "<fix>3d</fix><sat>8</sat></trkpt>\n",
                  lat, lon, 100.0 + i, t.anyo, t.mes, t.dia, t.hora, t.minuto, (int)t.segundos);
    s += b;
  }
  return s + "</trkseg></trk></gpx>\n";
}

// Owns a background socat that joins two pseudo-terminals: what is written to one end can be read
// at the other. The test plays into a and the program's port is pointed at b. The directory passed
// in must outlive the object, because the links live there.
class ParPty_Real {
 public:
  ParPty_Real(const TempDir& dir) : a(dir.file("gpsa")), b(dir.file("gpsb")) {
    const std::string pidf = dir.file("socat.pid");
    // The shell leaves socat running and writes its process number to the file, which is the only
    // handle the destructor has to stop it.
    Run("socat pty,raw,echo=0,link='" + a + "' pty,raw,echo=0,link='" + b + "' >/dev/null 2>&1 & echo $! > '" +
        pidf + "'");
    std::ifstream(pidf) >> pid;
    // socat makes the links some time after the shell has returned, so the constructor waits for
    // both names to exist before anyone opens them.
    Espera_Hasta([&] { return access(a.c_str(), 0) == 0 && access(b.c_str(), 0) == 0; }, 5000);
  }
  ~ParPty_Real() {
    // With no number read, pid stays 0, and kill with 0 would signal the test's whole process
    // group.
    if (pid > 0) kill(pid, SIGTERM);
  }
  std::string a, b;
  int pid = 0;
};

// A position in degrees and its time in seconds since 1970, the common form in which the recorded
// track and gpsbabel's reading are compared.
struct Fila {
  double lat, lon, t;
};

// gpsbabel's reading of the capture. It misreads its own RMC-before-GGA order (each
// position one second late), so each second's GGA goes first: the same sentences.
std::vector<Fila> Lee_Gpsbabel(const TempDir& dir, const std::string& gpx) {
  Run("gpsbabel -i gpx -f '" + gpx + "' -o nmea -F '" + dir.file("capture") + "'");
  std::ifstream in(dir.file("capture"));
  std::string linea, rmc, orden;
  while (std::getline(in, linea)) {
    if (linea.rfind("$GPRMC", 0) == 0) {
      rmc = linea;
    } else if (linea.rfind("$GPGGA", 0) == 0) {
      // Each RMC is held until the GGA that follows it, then written after it. Other sentences are
      // dropped, and clearing the held one keeps it from being paired twice.
      orden += linea + "\n" + rmc + "\n";
      rmc.clear();
    }
  }
  WriteFile(dir.file("capture2"), orden);
  const auto r = Run("gpsbabel -t -i nmea -f '" + dir.file("capture2") + "' -o unicsv,utc=0 -F -");
  std::vector<Fila> filas;
  std::istringstream s(r.output);
  std::getline(s, linea);  // header: No,Latitude,Longitude,...,Date,Time
  while (std::getline(s, linea)) {
    std::vector<std::string> c;
    std::stringstream ls(linea);
    std::string campo;
    while (std::getline(ls, campo, ',')) c.push_back(campo);
    // Date and time are read from columns 8 and 9, so a shorter row is skipped before they are
    // indexed.
    if (c.size() < 10) continue;
    int Y, M, D, h, m, sec;
    std::sscanf(c[8].c_str(), "%d/%d/%d", &Y, &M, &D);
    std::sscanf(c[9].c_str(), "%d:%d:%d", &h, &m, &sec);
    TTempsUTC t(Y, M, D, h, m, sec);
    filas.push_back({std::atof(c[1].c_str()), std::atof(c[2].c_str()), t.Segs1970()});
  }
  return filas;
}

}  // namespace

TEST(ThreadTiempoRealOracle, TheRecordedTrackAndTheOdometersOfAGpsbabelDrive) {
  VARNO_REQUIRE_TOOL("socat");
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("GeodSolve");
  Carga_Tabla_Datums();
  LProtocolos.Init();
  TempDir dir;
  int n = 0;
  WriteFile(dir.file("drive.gpx"), GPX_Real(n));
  ParPty_Real par(dir);
  PuertosPrueba puertos(par.b);
  EsperasCortas esperas(1500);
  const TConfigPuerto antes = Config.Puertos[0];
  Config.Puertos[0].puerto = 0;
  Config.Puertos[0].protocolo = RANURA_NMEA;
  Config.Puertos[0].nombre_protocolo = "";
  Config.Puertos[0].velocidad = -1;
  Config.tiempo_real.Modo_Intervalo_Grabacion = 0;
  Config.tiempo_real.Intervalo_Grabacion = 1;
  // The partial and total odometers start from zero so that they can be compared with the same sum
  // as the session one.
  for (TfloatConfig* a : {&Config.tiempo_real.Append_Odometro_Parcial, &Config.tiempo_real.Total_Odometer}) *a = 0.0f;
  const TEnlacesFlotaTiempoReal enlaces = Enlaces_Flota_TiempoReal();
  Enlaza_Flota_TiempoReal();

  // Results are copied out here because the fleet and its track are gone when the inner block
  // ends, before the comparison starts.
  std::vector<double> odometros;
  int puntos = 0;
  std::vector<Fila> grabado;
  {
    TControlFlota flota(nullptr, nullptr);
    auto track_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& track = *track_propio;
    volgps_prueba::nombre(track) = dir.file("grabado.trk").c_str();
    ASSERT_TRUE(flota.Activate(0, nullptr, &track));
    TDatosMovilMovingMap* m = flota.MovilSeleccionado();
    ASSERT_NE(m, nullptr);
    const auto r = varno_test::Run("gpsbabel -i gpx -f '" + dir.file("drive.gpx") + "' -o nmea,pause=0.2 -F '" + par.a + "'");
    ASSERT_EQ(r.status, 0);
    // Every fix in: an RMC and a GGA a second.
    EXPECT_TRUE(Espera_Hasta([&] { return m->registrados.load() >= 2 * n; }, 20000)) << m->registrados.load();
    // The port closes before the points are counted and copied. The mobile is still read after
    // this call, so Desactivate has to come last.
    flota.Cierra_Puerto(0, false);
    puntos = volgps_prueba::NumeroPuntos(track);
    for (int i = 0; i < volgps_prueba::NumeroPuntos(track); i++)
      grabado.push_back({volgps_prueba::Punto(track, i).coord.Lat(), volgps_prueba::Punto(track, i).coord.Lon(), volgps_prueba::Punto(track, i).tiempo.segs});
    for (int k : {ODOMETRO_PARCIAL, ODOMETRO_TOTAL, ODOMETRO_SESION}) odometros.push_back(m->Odometros[k].GetValue());
    flota.Desactivate(0, nullptr);
  }
  Enlaces_Flota_TiempoReal() = enlaces;
  Config.Puertos[0] = antes;

  const std::vector<Fila> esperado = Lee_Gpsbabel(dir, dir.file("drive.gpx"));
  ASSERT_EQ((int)esperado.size(), n);
  // Two fixes arrive for each second but one point is expected: 32 fixes for a track of 16 points.
  ASSERT_EQ(puntos, n);
  for (int i = 0; i < n; i++) {
    // A millionth of a degree is about 0.11 m of latitude.
    EXPECT_NEAR(grabado[i].lat, esperado[i].lat, 1e-6) << i;
    EXPECT_NEAR(grabado[i].lon, esperado[i].lon, 1e-6) << i;
    EXPECT_EQ(grabado[i].t, esperado[i].t) << i;
  }

  std::string pares;
  for (int i = 1; i < n; i++) {
    // The pairs come from gpsbabel's positions, not from the recorded track, so the reference
    // distance owes nothing to the program under test.
    char b[160];
    std::snprintf(b, sizeof b, "%.9f %.9f %.9f %.9f\n", esperado[i - 1].lat, esperado[i - 1].lon, esperado[i].lat,
                  esperado[i].lon);
    pares += b;
  }
  // Zero flattening makes the ellipsoid a sphere. The inverse problem prints two azimuths and then
  // the distance in metres, hence p[2] below. Sixteen points give fifteen steps.
  const auto pasos = RunNumbers("GeodSolve -e 6371000 0 -i", pares);
  ASSERT_EQ((int)pasos.size(), n - 1);
  double suma = 0;
  for (const auto& p : pasos)
    if (p.size() >= 3 && p[2] / 1.0 >= Config.tiempo_real.MinSpeed_Moving.GetValor()) suma += p[2];  // a second a step
  // The twelve moving steps add up to about 116 m. The floor stops the comparison from passing on
  // a sum that is empty or nearly so.
  EXPECT_GT(suma, 100);
  // The shortest moving step is over 7 m, so a single step lost or counted twice exceeds the 1 m
  // tolerance.
  for (double o : odometros) EXPECT_NEAR(o, suma, 1.0);
}
