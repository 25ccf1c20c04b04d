#pragma once
// Photo fixtures of the EXIF and photo-folder tests: JPEGs made by convert and tagged by
// exiftool, the segments of a JPEG up to its scan, and hand-built EXIF blocks for the cases
// no tool writes.
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace fotos_prueba {

// A w x h gradient JPEG with convert's JFIF segment.
inline bool Jpeg(const std::string& path, int w, int h) {
  return varno_test::Run("convert -size " + std::to_string(w) + "x" + std::to_string(h) +
                         " gradient:navy-orange -quality 85 '" + path + "' 2>&1")
             .status == 0;
}

inline bool Exiftool(const std::string& args, const std::string& path) {
  return varno_test::Run("exiftool -q -q -overwrite_original " + args + " '" + path + "' 2>&1").status == 0;
}

struct Segmento {
  uint8_t marcador;
  std::string bytes;  // the whole segment, marker included
};

// The segments between SOI and the scan, and everything from the scan's marker on.
inline bool Segmentos(const std::string& j, std::vector<Segmento>& segs, std::string& resto) {
  segs.clear();
  if (j.size() < 4 || (uint8_t)j[0] != 0xFF || (uint8_t)j[1] != 0xD8) return false;
  size_t p = 2;
  while (p + 4 <= j.size()) {
    if ((uint8_t)j[p] != 0xFF) return false;
    const uint8_t m = (uint8_t)j[p + 1];
    if (m == 0xDA) {
      resto = j.substr(p);
      return true;
    }
    const size_t len = (uint8_t)j[p + 2] << 8 | (uint8_t)j[p + 3];
    if (p + 2 + len > j.size()) return false;
    segs.push_back({m, j.substr(p, 2 + len)});
    p += 2 + len;
  }
  return false;
}

inline bool Es_Exif(const Segmento& s) { return s.marcador == 0xE1 && s.bytes.compare(4, 6, std::string("Exif\0\0", 6)) == 0; }

// The segments other than the EXIF one.
inline std::vector<std::string> Otros_Segmentos(const std::string& j) {
  std::vector<Segmento> segs;
  std::string resto;
  std::vector<std::string> r;
  if (!Segmentos(j, segs, resto)) return r;
  for (const Segmento& s : segs)
    if (!Es_Exif(s)) r.push_back(s.bytes);
  return r;
}

inline std::string Desde_SOS(const std::string& j) {
  std::vector<Segmento> segs;
  std::string resto;
  return Segmentos(j, segs, resto) ? resto : std::string();
}

// Little-endian TIFF directories by hand.
struct Entrada {
  uint16_t tag, tipo;
  uint32_t count, valor;
};

inline void Pon16(std::string& s, uint16_t v) {
  s += (char)(v & 0xFF);
  s += (char)(v >> 8);
}
inline void Pon32(std::string& s, uint32_t v) {
  Pon16(s, (uint16_t)v);
  Pon16(s, (uint16_t)(v >> 16));
}

inline std::string Directorio(const std::vector<Entrada>& e, uint32_t siguiente) {
  std::string s;
  Pon16(s, (uint16_t)e.size());
  for (const Entrada& x : e) {
    Pon16(s, x.tag);
    Pon16(s, x.tipo);
    Pon32(s, x.count);
    Pon32(s, x.valor);
  }
  Pon32(s, siguiente);
  return s;
}

// A JPEG of SOI, the APP1 "Exif" segment of the TIFF block, a quantisation table and a
// token scan: enough for the EXIF reader, which stops at the table.
inline std::string Jpeg_Con_Tiff(const std::string& tiff) {
  std::string app1 = std::string("Exif\0\0", 6) + tiff;
  std::string j("\xFF\xD8\xFF\xE1", 4);
  j += (char)((app1.size() + 2) >> 8);
  j += (char)((app1.size() + 2) & 0xFF);
  j += app1;
  j += std::string("\xFF\xDB\x00\x04\x00\x00\xFF\xD9", 8);
  return j;
}

}  // namespace fotos_prueba
