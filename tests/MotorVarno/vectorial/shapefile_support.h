/*
 * Builds the bytes of a .shp, its .shx and its .dbf in memory from a list of shapes, without
 * touching the disk. Each record's contents are gathered in a buffer of their own, because the
 * record header and the index entry need their length first. The two file lengths are patched in
 * last. Lengths and offsets in .shp and .shx count 16-bit words, hence the halved sizes, and
 * bounding boxes stay zero.
 */
#pragma once
// A test-side writer of small shapefiles: lines or polygons of parts, points, with the index
// and a table of one integer column "CAPA" and one text column "NAME".
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace shp_test {

// A point shape uses just the first point of its first part, which must exist.
struct Forma {
  int tipo = 3;  // 1 point, 3 line, 5 polygon
  std::vector<std::vector<std::pair<double, double>>> partes;
  int capa = 0;
  std::string nombre;
};

struct W {
  std::string b;
  void BE(uint32_t v) {
    for (int i = 3; i >= 0; i--) b += (char)(v >> (8 * i));
  }
  void LE(uint32_t v) {
    for (int i = 0; i < 4; i++) b += (char)(v >> (8 * i));
  }
  // Shifting the copied bits, low half first, gives little-endian output on a host of either byte
  // order.
  void D(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    LE((uint32_t)u);
    LE((uint32_t)(u >> 32));
  }
  // Overwrites bytes already written; it never extends the buffer.
  void PonBE(size_t pos, uint32_t v) {
    for (int i = 0; i < 4; i++) b[pos + i] = (char)(v >> (8 * (3 - i)));
  }
};

// Writes exactly 100 bytes, with the length field at byte 24.
inline void Cabecera(W& w, int tipo) {
  w.BE(9994);
  for (int i = 0; i < 5; i++) w.BE(0);
  w.BE(0);  // length, filled in
  w.LE(1000);
  w.LE((uint32_t)tipo);
  for (int i = 0; i < 8; i++) w.D(0);
}

struct Ficheros {
  std::string shp, shx, dbf;
};

inline Ficheros Escribe(const std::vector<Forma>& formas) {
  W s, x;
  // The header takes the first shape's type, so a list should hold one type.
  const int tipo = formas.empty() ? 3 : formas[0].tipo;
  Cabecera(s, tipo);
  Cabecera(x, tipo);
  for (size_t r = 0; r < formas.size(); r++) {
    const Forma& f = formas[r];
    W c;
    c.LE((uint32_t)f.tipo);
    if (f.tipo == 1) {
      c.D(f.partes[0][0].first);
      c.D(f.partes[0][0].second);
    } else {
      uint32_t n = 0;
      for (auto& p : f.partes) n += (uint32_t)p.size();
      for (int i = 0; i < 4; i++) c.D(0);
      c.LE((uint32_t)f.partes.size());
      c.LE(n);
      // Each part is stored as the index of its first point: parts of 2 and 3 points give 0 and 2.
      uint32_t k = 0;
      for (auto& p : f.partes) {
        c.LE(k);
        k += (uint32_t)p.size();
      }
      for (auto& p : f.partes)
        for (auto& q : p) {
          c.D(q.first);
          c.D(q.second);
        }
    }
    // Must run before the record is appended, while the size of s is still this record's offset:
    // 100 / 2 = 50 for the first.
    x.BE((uint32_t)(s.b.size() / 2));
    x.BE((uint32_t)(c.b.size() / 2));
    s.BE((uint32_t)r + 1);
    s.BE((uint32_t)(c.b.size() / 2));
    s.b += c.b;
  }
  s.PonBE(24, (uint32_t)(s.b.size() / 2));
  x.PonBE(24, (uint32_t)(x.b.size() / 2));
  // Table: CAPA N(6,0), NAME C(20).
  W d;
  d.b += (char)3;
  d.b += std::string("\x7a\x0c\x13", 3);
  d.LE((uint32_t)formas.size());
  const int campos = 2, largo = 1 + 6 + 20;
  d.b += (char)((32 + 32 * campos + 1) & 0xFF);
  d.b += (char)((32 + 32 * campos + 1) >> 8);
  d.b += (char)largo;
  d.b += (char)0;
  d.b.append(20, '\0');
  auto campo = [&](const char* n, char t, int ancho) {
    std::string c(32, '\0');
    // The zero-filled descriptor ends the name, which must stay within 11 bytes because the type
    // follows.
    std::memcpy(&c[0], n, std::strlen(n));
    c[11] = t;
    c[16] = (char)ancho;
    d.b += c;
  };
  campo("CAPA", 'N', 6);
  campo("NAME", 'C', 20);
  d.b += (char)0x0D;
  for (const Forma& f : formas) {
    std::string v = std::to_string(f.capa);
    d.b += ' ';
    // Right-aligns the number, 12 becoming four blanks and \"12\". More than 6 characters would
    // wrap the unsigned subtraction and make the string constructor throw.
    d.b += std::string(6 - v.size(), ' ') + v;
    d.b += (f.nombre + std::string(20, ' ')).substr(0, 20);
  }
  d.b += (char)0x1A;
  return {s.b, x.b, d.b};
}

}  // namespace shp_test
