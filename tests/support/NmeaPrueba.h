#pragma once
// NMEA lines for tests of the files and devices that speak it.
#include <cstdio>
#include <string>

namespace varno_test {

// "$" + cuerpo + "*" + the XOR checksum of cuerpo in two hex digits + CR LF.
inline std::string Con_Checksum(const std::string& cuerpo) {
  unsigned x = 0;
  for (unsigned char c : cuerpo) x ^= c;
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n", x);
  return "$" + cuerpo + cola;
}

}  // namespace varno_test
