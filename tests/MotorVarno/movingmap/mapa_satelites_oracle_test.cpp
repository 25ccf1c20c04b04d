// Satellites read from a GSA and GSV log beside gpsd's own decoder (gpsdecode's SKY report):
// number, elevation, azimuth, use in the fix, and the signal as twice the SNR capped at 100.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "MotorVarno/movingmap/mapa_satelites.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Builds an NMEA log with valid checksums, passes it to gpsdecode and to TMapaSatelites, and
// compares the two satellite lists. The tool's JSON is reduced to one entry per satellite and
// sorted by number, the order in which the map keeps its own, so the lists can be compared index
// by index.
std::string Nmea_Satelites(const std::string& cuerpo) {
  unsigned x = 0;
  // The checksum is the exclusive or of the characters between the dollar sign and the asterisk,
  // neither included.
  for (char c : cuerpo) x ^= (unsigned char)c;
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n", x);
  return "$" + cuerpo + cola;
}

}  // namespace

TEST(TMapaSatelitesOracle, SatellitesMatchGpsdecode) {
  VARNO_REQUIRE_TOOL("gpsdecode");
  // The GSA sentence names 5, 12 and 3 as used. Satellite 12 comes twice in the GSV group with
  // different values, which tests that the first one stays.
  const std::string log = Nmea_Satelites("GPGSA,A,3,05,12,03,,,,,,,,,,1.8,1.0,1.5") +
                          Nmea_Satelites("GPGSV,3,1,09,03,45,090,40,04,15,270,00,06,90,000,35,13,06,292,20") +
                          Nmea_Satelites("GPGSV,3,2,09,21,10,180,,12,33,045,60,05,71,300,44,07,20,120,30") +
                          Nmea_Satelites("GPGSV,3,3,09,12,34,046,50");
  TempDir dir;
  WriteFile(dir.file("s.nmea"), log);
  const RunResult r = varno_test::Run("gpsdecode -j < '" + dir.file("s.nmea") + "'");
  // The decoder may print several SKY reports; the last one is taken.
  const size_t sky = r.output.rfind("{\"class\":\"SKY\"");
  ASSERT_NE(sky, std::string::npos) << r.output;
  const std::string json = r.output.substr(sky);
  const std::regex sat("\\{\"PRN\":(\\d+),\"el\":([\\d.]+),\"az\":([\\d.]+),\"ss\":([\\d.]+),\"used\":(true|false)");
  struct Suyo {
    int prn;
    double el, az, ss;
    bool used;
  };
  std::vector<Suyo> suyos;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), sat); it != std::sregex_iterator(); ++it) {
    Suyo s{std::stoi((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5] == "true"};
    bool visto = false;
    for (const Suyo& o : suyos) visto |= o.prn == s.prn;  // the first report of a satellite counts
    if (!visto) suyos.push_back(s);
  }
  std::sort(suyos.begin(), suyos.end(), [](const Suyo& a, const Suyo& b) { return a.prn < b.prn; });
  TMapaSatelites m;
  m.Lee_Satelites(DString(log.c_str()), true, true, 0);
  ASSERT_EQ(m.satelites.size(), suyos.size());
  for (size_t i = 0; i < suyos.size(); i++) {
    SCOPED_TRACE(suyos[i].prn);
    EXPECT_EQ(m.satelites[i].numero, suyos[i].prn);
    EXPECT_FLOAT_EQ(m.satelites[i].elevacion, (float)suyos[i].el);
    EXPECT_FLOAT_EQ(m.satelites[i].azimut, (float)suyos[i].az);
    EXPECT_EQ(m.satelites[i].usado, suyos[i].used);
    // The map keeps the signal as a fraction: an SNR of 40 gives 0.8, and 60 would give 1.2 but
    // stops at 1.
    EXPECT_NEAR(m.satelites[i].senyal * 100, std::min(100.0, 2 * suyos[i].ss), 1e-4);
  }
}
