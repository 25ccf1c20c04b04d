#pragma once
// A small flight recorder file made by hand: the labelled date record, a zone of 1.5 h, an
// I record with two extension columns, a declared task, header and point L records and a
// flight across midnight UTC.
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

// 2019-12-31 23:59:50 UTC.
constexpr double kPrimerFix = 1577836790.0;

}  // namespace igc_prueba
