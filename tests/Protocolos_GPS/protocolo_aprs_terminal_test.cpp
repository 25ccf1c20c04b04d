// APRS read live from a pseudo-terminal at 4800 baud: short and undecodable lines are passed
// over, packets become fixes of their stations, raw NMEA payloads go through the NMEA reader.
#include "Protocolos_GPS/protocolo_aprs_terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

// Writes the whole input before the first read, so a single thread can play both the radio and the
// host; each query must then return the next station's fix.
TEST(ProtocoloAPRSTerminal, ReadsPacketsFromASerialLine) {
  Carga_Tabla_Datums();
  Enlaza_NMEA_APRS();
  int maestro = -1, esclavo = -1;
  char ruta[128];
  // The test writes on the master end, while the port opens the slave end by the path returned in
  // ruta.
  ASSERT_EQ(openpty(&maestro, &esclavo, ruta, nullptr, nullptr), 0);
  TPuertoCom puerto;
  puerto.SetDispositivo(ruta);
  puerto.Init(0, 4800, false);
  TProtocolo_APRS_Terminal p;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr e;
  ASSERT_TRUE(p.ConectaP(monitor, puerto, version, 14, false, e));
  const std::string lineas =
      "ab\r\nEA1ABC>APRS:>status only\r\nEA1ABC>APRS,WIDE1-1:!4903.50N/07201.75W-Test\r\n"
      "EB2XY>GPSLK:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
  ASSERT_EQ(write(maestro, lineas.data(), lineas.size()), (ssize_t)lineas.size());
  struct Esperado {
    const char* estacion;
    // Degrees and minutes as decimal degrees, west negative: 07201.75W is -(72 + 1.75/60) =
    // -72.029167, and 4807.038,N is 48 + 7.038/60 = 48.1173.
    double lat, lon;
  } esperados[] = {{"EA1ABC", 49.058333, -72.029167}, {"EB2XY", 48.1173, 11.516667}};
  for (const Esperado& x : esperados) {
    TVecDatosGPSActual fixes;
    // The first query has to get past "ab" and the status packet before it reaches a position.
    ASSERT_TRUE(p.Pregunta_Datos_Actual(fixes, puerto, false, e, monitor)) << e.mensaje.c_str();
    const TDatosGPSActual& f = fixes.Ultimo();
    // For the second packet the station comes from the text before '>', since the RMC sentence
    // carries none.
    EXPECT_STREQ(f.identidad.c_str(), x.estacion);
    ASSERT_TRUE(f.tiene_posicion);
    TPuntoGrados g;
    f.posicion.A_Grados(g, -1);
    EXPECT_NEAR(g.y, x.lat, 1e-5);
    EXPECT_NEAR(g.x, x.lon, 1e-5);
  }
  // Only the status packet is kept here, with its CR but without the LF; the two-letter line
  // leaves no trace.
  EXPECT_STREQ(p.ultimos_rx_erroneos.c_str(), "EA1ABC>APRS:>status only\r");
  Vector<int> v;
  int defecto = 0;
  DString nota;
  p.Obten_Velocidades(v, defecto, nota);
  EXPECT_EQ(v.Numero(), 4);
  EXPECT_EQ(defecto, 4800);
  puerto.Cierra();
  close(esclavo);
  close(maestro);
}
