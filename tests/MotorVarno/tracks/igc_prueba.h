#pragma once
// A small flight recorder file made by hand: the labelled date record, a zone of 1.5 h, an
// I record with two extension columns, a declared task, header and point L records and a
// flight across midnight UTC.
#include <cmath>
#include <cstdio>
#include <string>

namespace igc_prueba {

inline std::string Vuelo_A_Mano() {
  return "AXXXABC Logger|SN42\r\n"
         "HFDTEDATE:311219,01\r\n"
         "HFPLTPILOTINCHARGE:Ana Gomez\r\n"
         "HFTZOTIMEZONE:1.5\r\n"
         "HFGTYGLIDERTYPE:Rush 5\r\n"
         "HFRFWFIRMWAREVERSION:1.2\r\n"
         "I023638GSP3940SIU\r\n"
         "C311219235000311219000102Evening task\r\n"
         "C0000000N00000000ETAKEOFF\r\n"
         "C4612345N00712345EStart\r\n"
         "C4613000N00713000ETurn\r\n"
         "C0000000N00000000ELANDING\r\n"
         "LZQJ     ICON:glider\r\n"
         "LXXXFree text line\r\n"
         "B2359500412345N00212345EA0100001200003208\r\n"
         "LXXXafter first fix\r\n"
         "B2359580412355N00212355EA0110001210003308\r\n"
         "B0000060412365N00212365EA0120001220003408\r\n"
         "B0000140412375N00212375EA0130001230003508\r\n";
}

// Twenty-two minutes of a paraglider's flight as a logger writes it: two thermals drifting
// east in a 4 m/s wind, circled for five minutes each, glides of 12 m/s sinking 1.2 m/s
// between, and the ground speed in the logger's five-digit hundredths of km/h; it starts at
// the whole degrees given, north and east.
inline std::string Vuelo_Termicas(int lat0 = 46, int lon0 = 7) {
  std::string t = "AXXXLOG Logger|42\r\nHFDTE150623\r\nHFPLTPILOTINCHARGE:Ana Gomez\r\n"
                  "HFGTYGLIDERTYPE:Rush 5\r\nI023638FXA3943GSP\r\n";
  double x = 0, y = 0, z = 1500;
  int s = 11 * 3600;
  auto fix = [&](double vx, double vy, double vz) {
    x += vx, y += vy, z += vz;
    const double lat = lat0 + y / 111320, lon = lon0 + x / (111320 * std::cos(lat0 * M_PI / 180));
    const double mlat = (lat - lat0) * 60, mlon = (lon - lon0) * 60;
    char b[128];
    std::snprintf(b, sizeof b, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d012%05d\r\n", s / 3600, s / 60 % 60, s % 60, lat0,
                  (int)std::lround(mlat * 1000), lon0, (int)std::lround(mlon * 1000), (int)z, (int)z + 20,
                  (int)std::lround(std::hypot(vx, vy) * 360));
    t += b;
    s++;
  };
  for (int tramo = 0; tramo < 4; tramo++) {
    if (tramo % 2 == 0) {
      // Circles of 60 m in 25 s, climbing 2 m/s, drifting east.
      for (int i = 0; i < 300; i++) {
        const double a = 2 * M_PI * i / 25;
        fix(4 - 15.08 * std::sin(a), 15.08 * std::cos(a), 2.0);
      }
    } else {
      for (int i = 0; i < 360; i++) fix(8.5, 8.5, -1.2);
    }
  }
  return t;
}

// 2019-12-31 23:59:50 UTC.
constexpr double kPrimerFix = 1577836790.0;

}  // namespace igc_prueba
