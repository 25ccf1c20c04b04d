// APRS positions decoded here beside an independent decoder (direwolf's decode_aprs) on the
// same packets: plain, time-stamped, objects alive and killed, Mic-E in every quadrant and
// past 100 degrees, raw NMEA.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/protocolo_aprs_terminal.h"
#include "support/TestSupport.h"

using namespace varno_test;

// Runs the whole packet list through the external tool once, collects its positions in order, then
// decodes each packet here and compares the two by index. VARNO_REQUIRE_TOOL comes first because
// there is nothing to compare against without the tool.
TEST(ProtocoloAPRSOracle, PositionsMatchDecodeAprs) {
  VARNO_REQUIRE_TOOL("decode_aprs");
  Carga_Tabla_Datums();
  Enlaza_NMEA_APRS();
  const std::vector<std::string> paquetes = {
      "EA1ABC>APRS,WIDE2-1:!4903.50N/07201.75W-Test",
      "EA1ABC>APRS:=4025.50S\\00341.25E>",
      "EA1ABC>APRS:@092345z4903.50N/07201.75W>moving",
      "EA1ABC>APRS:@092345h3312.11S/15102.99E>",
      "EA1ABC>APRS:;LEADER   *092345z4903.50N/07201.75W>",
      "EA1ABC>APRS:;LEADER   _092345z4903.50N/07201.75W>",
      "EA1ABC>S32U6T:`(_fn\"Oj/",
      "EA1ABC>S32568:`(_fn\"Oj/",
      "EA1ABC>S3256Y:`(_fn\"Oj/",
      "EA1ABC>S32U68:`(_fn\"Oj/",
      "EA1ABC>S32UPY:`t_fn\"Oj/",
      "EA1ABC>T2SP0W:`c_Vm6hk/",
      "EB2XY>GPSLK:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
  };
  TempDir dir;
  std::string todo;
  for (const std::string& p : paquetes) todo += p + "\n";
  WriteFile(dir.file("p.txt"), todo);
  // The sed strips colour and cursor escapes; one left at the start of a line would keep the ^ of
  // the pattern below from matching. Stderr is merged in so that the failure message further down
  // shows it too.
  const RunResult r = varno_test::Run("decode_aprs '" + dir.file("p.txt") + "' 2>&1 | sed 's/\\x1b\\[[0-9;]*[mJ]//g'");
  // Each packet's echo is followed by its description and a position line.
  const std::regex posicion("^([NS]) (\\d+) ([\\d.]+), ([EW]) (\\d+) ([\\d.]+)");
  std::vector<std::pair<double, double>> suyas;
  std::istringstream in(r.output);
  // Set by an echo line and cleared by the first position after it, so one echo yields at most one
  // entry in suyas.
  bool tras_paquete = false;
  for (std::string l; std::getline(in, l);) {
    if (l.find('>') != std::string::npos && l.find(':') != std::string::npos) {
      tras_paquete = true;
      continue;
    }
    std::smatch m;
    if (tras_paquete && std::regex_search(l, m, posicion)) {
      // Whole degrees plus minutes over 60: "N 49 03.5000, W 72 01.7500" gives 49.058333 and
      // 72.029167, and the W then makes the longitude negative.
      double lat = std::stod(m[2]) + std::stod(m[3]) / 60, lon = std::stod(m[5]) + std::stod(m[6]) / 60;
      if (m[1] == "S") lat = -lat;
      if (m[4] == "W") lon = -lon;
      suyas.push_back({lat, lon});
      tras_paquete = false;
    }
  }
  // Entries pair up by index alone, so one packet without a position would shift all later pairs;
  // a count mismatch therefore stops the test here.
  ASSERT_EQ(suyas.size(), paquetes.size()) << r.output;
  for (size_t i = 0; i < paquetes.size(); i++) {
    SCOPED_TRACE(paquetes[i]);
    // A new decoder and fix for each packet, so no position can be left over from the one before.
    TProtocolo_APRS aprs;
    TDatosGPSActual fix;
    DString linea(paquetes[i].c_str()), error;
    ASSERT_TRUE(aprs.Lee_Posicion_ID(linea, fix, false, error));
    ASSERT_TRUE(fix.tiene_posicion);
    TPuntoGrados g;
    fix.posicion.A_Grados(g, -1);
    // y is the latitude and x the longitude; 1e-4 degrees is about 11 m of latitude.
    EXPECT_NEAR(g.y, suyas[i].first, 1e-4);
    EXPECT_NEAR(g.x, suyas[i].second, 1e-4);
  }
}
