#pragma once
// UTF-16LE files for the language-file tests, built from UTF-8 text.
#include <string>

namespace varno_test {

// The UTF-8 text as UTF-16 little-endian, preceded by the mark FF FE when bom is set.
inline std::string Utf16LE(const std::string& utf8, bool bom = true) {
  std::string out;
  if (bom) out += "\xFF\xFE";
  auto unit = [&](unsigned u) {
    out += (char)(u & 0xFF);
    out += (char)(u >> 8);
  };
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    unsigned cp;
    int n;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
    else { cp = c & 0x07; n = 4; }
    for (int k = 1; k < n && i + k < utf8.size(); k++) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 | (cp >> 10));
      unit(0xDC00 | (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

}  // namespace varno_test
