// The Garmin device emulator that the protocol tests talk to, checked with gpsbabel: it must
// identify itself and hand over its waypoints, route and track, and its PVT stream must read
// in gpsbabel as it reads in our protocol.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"

using namespace varno_test;

namespace {

using Emulador = EmuladorGarmin;

int Cuenta(const std::string& t, const std::string& que) {
  int n = 0;
  for (size_t p = t.find(que); p != std::string::npos; p = t.find(que, p + 1)) n++;
  return n;
}

TEST(GarminEmuladorOracle, GpsbabelReadsWaypointsRouteAndTrack) {
  Emulador gps;
  std::string gpx = gps.dir.file("out.gpx");
  // The timeout stops gpsbabel after 30 seconds if the transfer hangs, so the test fails on the
  // file's content rather than blocking.
  varno_test::Run("timeout 30 gpsbabel -w -r -t -i garmin -f '" + gps.enlace + "' -o gpx -F '" + gpx + "' 2>&1");
  std::string t = ReadFile(gpx);
  EXPECT_EQ(Cuenta(t, "<wpt "), 3) << t;
  EXPECT_EQ(Cuenta(t, "<rtept "), 3);
  EXPECT_EQ(Cuenta(t, "<trkpt "), 5);
  for (const char* s : {"<name>CASA</name>", "<name>CIMA</name>", "<name>PUERTO</name>", "<name>RUTA1</name>",
                        "<name>TRACK1</name>", "<ele>2913.000</ele>", "<time>2024-03-23T12:35:39Z</time>",
                        "lat=\"42.499999981\" lon=\"1.499999994\""})
    EXPECT_NE(t.find(s), std::string::npos) << s;
}

// ddmm.mmm and its hemisphere letter as signed degrees.
double Grados(const std::string& v, const std::string& h) {
  // For 4807.038 N the degrees are floor(48.07038) = 48 and the minutes 7.038, so 48 + 7.038 / 60
  // = 48.1173; S or W turns the sign.
  double x = std::stod(v);
  double g = std::floor(x / 100) + std::fmod(x, 100) / 60;
  return h == "S" || h == "W" ? -g : g;
}

TEST(GarminEmuladorOracle, PvtStreamReadsAsInGpsbabel) {
  Emulador gps;
  std::string nmea = gps.dir.file("pvt.nmea");
  // Realtime tracking (-T) goes on until it is stopped, so here the timeout is the normal end, and
  // what was written in those 3 seconds is read.
  varno_test::Run("timeout 3 gpsbabel -T -i garmin -f '" + gps.enlace + "' -o nmea -F '" + nmea + "' 2>&1");
  std::string t = ReadFile(nmea);
  size_t p = t.find("$GPRMC,");
  ASSERT_NE(p, std::string::npos) << t;
  std::vector<std::string> c;
  std::string linea = t.substr(p, t.find('\n', p) - p);
  // Empty fields are kept, as the checks below go by field number: "a,,b" gives three. The last
  // field has no comma after it, so b is moved to the end of the line; the next a then lies beyond
  // it, which ends the loop.
  for (size_t a = 0, b; (b = linea.find(',', a)) != std::string::npos || a < linea.size(); a = b + 1) {
    if (b == std::string::npos) b = linea.size();
    c.push_back(linea.substr(a, b - a));
  }
  ASSERT_GE(c.size(), 10u) << linea;

  Emulador otro;  // gpsbabel left the first one streaming
  TPuertoCom puerto;
  puerto.SetDispositivo(otro.enlace.c_str());
  puerto.Init(0, 9600, false);
  TProtocoloGarmin protocolo;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS v;
  TErrorPr error;
  ASSERT_TRUE(protocolo.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
  TVecDatosGPSActual fixes;
  ASSERT_TRUE(protocolo.Pregunta_Datos_Actual(fixes, puerto, false, error, monitor));
  // f refers into fixes, which must stay unchanged until the checks are done.
  const TDatosGPSActual& f = fixes.Ultimo();
  puerto.Cierra();

  // Minutes rounded to three decimals are off by up to 0.0005 / 60, about 8.3e-6 degrees, which
  // the tolerance of 2e-5 covers.
  EXPECT_NEAR(f.posicion.Lat(), Grados(c[3], c[4]), 2e-5);
  EXPECT_NEAR(f.posicion.Lon(), Grados(c[5], c[6]), 2e-5);
  // Our fix holds metres per second and radians; the sentence holds knots and degrees.
  EXPECT_NEAR(f.velocidad / 0.514444, std::stod(c[7]), 0.01);
  EXPECT_NEAR(f.rumbo * 180 / M_PI, std::stod(c[8]), 0.01);
  char hora[32];
  // Time and date are compared as exact text although the two readings come from separate
  // emulators at different moments, so both streams have to report the same time.
  std::snprintf(hora, sizeof hora, "%02d%02d%02d.000", f.tiempo.hora, f.tiempo.minuto, (int)f.tiempo.segundos);
  EXPECT_EQ(c[1], hora);
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%02d%02d%02d", f.tiempo.dia, f.tiempo.mes, f.tiempo.anyo % 100);
  EXPECT_EQ(c[9], fecha);
}

}  // namespace
