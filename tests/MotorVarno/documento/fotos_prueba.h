#pragma once
// Photo fixtures of the EXIF and photo-folder tests: JPEGs made by convert and tagged by
// exiftool, the segments of a JPEG up to its scan, and hand-built EXIF blocks for the cases
// no tool writes.
#include <cstdint>
#include <string>
#include <utility>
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

// A tag of a little-endian TIFF block with its value bytes; Tiff_Le lays the values out.
struct Etiqueta {
  uint16_t tag, tipo;
  uint32_t count;
  std::string datos;
};

inline std::string Racionales(const std::vector<std::pair<uint32_t, uint32_t>>& v) {
  std::string s;
  for (const auto& r : v) {
    Pon32(s, r.first);
    Pon32(s, r.second);
  }
  return s;
}

inline Etiqueta Ascii(uint16_t tag, const std::string& texto) {
  return Etiqueta{tag, 2, (uint32_t)texto.size() + 1, texto + std::string(1, '\0')};
}

// The GPS tags of a position in whole degrees, minutes and hundredths of a second; refs
// "N"/"S" and "E"/"W" by sign.
inline std::vector<Etiqueta> Gps_Posicion(double lat, double lon) {
  std::vector<Etiqueta> g;
  auto Dms = [](double v) {
    v = v < 0 ? -v : v;
    const uint32_t d = (uint32_t)v;
    const double m = (v - d) * 60;
    const uint32_t mi = (uint32_t)m;
    const uint32_t cs = (uint32_t)((m - mi) * 60 * 100 + 0.5);
    return Racionales({{d, 1}, {mi, 1}, {cs, 100}});
  };
  g.push_back(Ascii(1, lat < 0 ? "S" : "N"));
  g.push_back(Etiqueta{2, 5, 3, Dms(lat)});
  g.push_back(Ascii(3, lon < 0 ? "W" : "E"));
  g.push_back(Etiqueta{4, 5, 3, Dms(lon)});
  return g;
}

// One directory at offset base: its entries, next-directory 0, then the values longer than
// four bytes.
inline std::string Directorio_Le(std::vector<Etiqueta> e, uint32_t base) {
  uint32_t datos = base + 2 + 12 * (uint32_t)e.size() + 4;
  std::string cab, cola;
  Pon16(cab, (uint16_t)e.size());
  for (const Etiqueta& x : e) {
    Pon16(cab, x.tag);
    Pon16(cab, x.tipo);
    Pon32(cab, x.count);
    if (x.datos.size() <= 4) {
      cab += x.datos + std::string(4 - x.datos.size(), '\0');
    } else {
      Pon32(cab, datos + (uint32_t)cola.size());
      cola += x.datos;
      if (cola.size() % 2) cola += '\0';
    }
  }
  Pon32(cab, 0);
  return cab + cola;
}

// A little-endian TIFF block: IFD0 (with the EXIF and GPS pointers when those directories
// have tags), the EXIF directory, the GPS directory.
inline std::string Tiff_Le(std::vector<Etiqueta> ifd0, const std::vector<Etiqueta>& exif,
                           const std::vector<Etiqueta>& gps) {
  if (!exif.empty()) ifd0.push_back(Etiqueta{0x8769, 4, 1, std::string(4, '\0')});
  if (!gps.empty()) ifd0.push_back(Etiqueta{0x8825, 4, 1, std::string(4, '\0')});
  // Laid out once to learn the sizes, then with the pointers filled.
  const uint32_t t0 = 8 + (uint32_t)Directorio_Le(ifd0, 8).size();
  const uint32_t t1 = t0 + (exif.empty() ? 0 : (uint32_t)Directorio_Le(exif, t0).size());
  for (Etiqueta& x : ifd0) {
    std::string v;
    if (x.tag == 0x8769) Pon32(v, t0), x.datos = v;
    if (x.tag == 0x8825) Pon32(v, t1), x.datos = v;
  }
  std::string t("II*\0\x08\0\0\0", 8);
  t += Directorio_Le(ifd0, 8);
  if (!exif.empty()) t += Directorio_Le(exif, t0);
  if (!gps.empty()) t += Directorio_Le(gps, t1);
  return t;
}

// The JPEG with an APP1 "Exif" segment of the TIFF block right after its SOI.
inline std::string Con_Exif(const std::string& jpeg, const std::string& tiff) {
  const std::string app1 = std::string("Exif\0\0", 6) + tiff;
  std::string j = jpeg.substr(0, 2) + "\xFF\xE1";
  j += (char)((app1.size() + 2) >> 8);
  j += (char)((app1.size() + 2) & 0xFF);
  return j + app1 + jpeg.substr(2);
}

// A w x h JPEG of one colour taken at the position and time ("YYYY:MM:DD HH:MM:SS").
inline bool Foto_Geo(const std::string& path, const std::string& color, double lat, double lon,
                     const std::string& fecha, int w = 160, int h = 120) {
  if (varno_test::Run("convert -size " + std::to_string(w) + "x" + std::to_string(h) + " xc:'" + color +
                      "' -quality 95 '" + path + "' 2>&1")
          .status != 0)
    return false;
  const std::string j = varno_test::ReadFile(path);
  if (j.size() < 4) return false;
  varno_test::WriteFile(path, Con_Exif(j, Tiff_Le({}, {Ascii(0x9003, fecha)}, Gps_Posicion(lat, lon))));
  return true;
}

}  // namespace fotos_prueba
