#pragma once
// A test-side writer of compiled vector map files: every header field is a knob, so a test
// can write any version, a damaged field or an out-of-range count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

namespace mpvf_test {

// An address-index block of version 1 with no entries (no position inside it is absolute, so
// it can stand anywhere in a file).
inline std::string Indice_Vacio() {
  std::string b;
  auto N = [&b](auto v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
  N((int32_t)1), N((uint32_t)16), N((uint32_t)36), N((uint32_t)100), N((uint8_t)4), N((int32_t)0);
  N((int32_t)0), N((int32_t)0), N((int32_t)0), N((int32_t)0), N((int32_t)0);  // no entries
  return b;
}

// A road-network block of one version-57 network, written by hand: two compact nodes joined
// by one link (segment 1, 100 m, speed class 10), one 14-bit cell, its zlib payload, which
// must start at inicio + the block's size before it (payload positions are absolute).
inline std::string Bloque_Red(int64_t inicio) {
  std::string b;
  auto N = [&b](auto v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
  // The node buffer in its stored form: links hold the speed halved and bit 18 set.
  const uint32_t nodos[6] = {0x90000000u | 1 | (1u << 14), 1 | (1u << 30), 0x90000000u | 16000 | (16000u << 14),
                             0x3FFFF | (1u << 30), 5 | (1u << 8), 100 | (1u << 18)};
  unsigned char z[128];
  uLongf nz = sizeof z;
  compress(z, &nz, reinterpret_cast<const Bytef*>(nodos), sizeof nodos);
  N((uint32_t)0xFF894512u), N((int32_t)1), N((int32_t)1);
  N((int8_t)57), N((int32_t)2), N((int32_t)16), N((int32_t)1), N((int8_t)2), N((double)4.5e-6), N((int32_t)0);
  N((int32_t)1);                 // zlib payloads
  N((int32_t)0), N((int32_t)12);  // no international nodes
  N((int32_t)0), N((int32_t)0);   // an empty TMC table
  const int64_t payload = inicio + (int64_t)b.size() + 66;
  N(2.0f), N(41.0f), N(2.01f), N(41.01f), N((int32_t)0), N((int32_t)1), N((int32_t)24), N((int32_t)nz), N(payload);
  N((int32_t)1), N((int32_t)16), N((int32_t)0), N((int32_t)0), N((int32_t)0), N((int16_t)0), N((int16_t)0),
      N((int16_t)0);
  b.append(reinterpret_cast<const char*>(z), nz);
  return b;
}

// The per-user cache folder moved to a test folder while it lives.
struct CacheUsuario {
  std::string antes;
  bool habia;
  explicit CacheUsuario(const std::string& carpeta) {
    const char* a = getenv("XDG_CACHE_HOME");
    habia = a != nullptr;
    if (a) antes = a;
    setenv("XDG_CACHE_HOME", carpeta.c_str(), 1);
  }
  ~CacheUsuario() {
    if (habia) setenv("XDG_CACHE_HOME", antes.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
  }
};

struct Nivel {
  int32_t nx = 2, ny = 2;
  double escala = 50;
  int8_t bits = 12;
  std::vector<std::string> celdas;  // records, row-major; missing ones are empty strings
  bool vacio = false;               // a directory entry of 0
  int32_t nx_cabecera = 0;          // NX the header claims (0: nx)
};

struct Capa {
  int32_t id;
  std::string nombre;
  // Style fields of the record; the defaults are a layer without a style.
  int32_t color1 = -1, color2 = -1, ancho = 2, transparencia = -1, estilo16 = -1, estilo8 = -1;
  float ancho_m = -1;
  float mpix_min = 0, mpix_max = 0;
};

struct Mapa {
  int32_t v = 26;
  std::string datum = "WGS 84";
  std::string nombre = "m|Title";
  double sw[3] = {2, 41, 0}, ne[3] = {3, 42, 0};
  std::string proy = "UTM,31,N";
  double xy[4] = {400000, 4500000, 480000, 4650000};
  double escala = 10;
  int32_t flags = 1;
  int32_t codepage = 0;
  std::vector<std::string> idiomas = {"English", "Catalan"};
  int32_t id_int = 3, serie = 7;
  // Per country: (name, language) pairs.
  std::vector<std::vector<std::pair<std::string, int>>> paises = {{{"Spain", 0}, {"Espanya", 1}}};
  int32_t bordes = 0;
  std::string iconos = "poi_icons.cbmp";
  std::string bytes_iconos;
  std::vector<Capa> capas = {{1, "roads"}, {2, "areas"}};
  int32_t version_capas = 18;
  std::string red;  // the network block's bytes; none when empty
  bool red_valida = false;  // a road network of two nodes (Bloque_Red) in place of red
  // The network block given where it starts in the file (its payload positions are absolute).
  std::function<std::string(int64_t)> red_en;
  int32_t E = 0;
  int32_t num_mapa = 0;
  uint8_t indice = 0;
  std::string bytes_indice = Indice_Vacio();
  int32_t nl = -1;  // -1: the number of levels
  std::vector<Nivel> niveles = {Nivel()};
};

struct Escritor {
  std::string b;
  template <class T>
  void N(T v) {
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void T(const std::string& t) {
    N<uint16_t>((uint16_t)t.size());
    b += t;
    b += '\0';
  }
  template <class T>
  void En(size_t pos, T v) {
    std::memcpy(&b[pos], &v, sizeof v);
  }
};

inline std::string Escribe(const Mapa& m) {
  Escritor w;
  const int v = m.v;
  w.N<int32_t>(v);
  w.T(m.datum);
  if (v >= 24) w.T(m.nombre);
  for (double d : m.sw) w.N(d);
  for (double d : m.ne) w.N(d);
  w.T(m.proy);
  for (double d : m.xy) w.N(d);
  if (v >= 11) w.N(m.escala);
  if (v >= 14) w.N(m.flags);
  if (v >= 19) w.N(m.codepage);
  if (v >= 26) {
    w.N<int32_t>((int32_t)m.idiomas.size());
    for (auto& t : m.idiomas) w.T(t);
  }
  if (v >= 23) {
    w.N(m.id_int);
    w.N(m.serie);
    w.N<uint8_t>(m.paises.empty() ? 0 : 1);
    if (!m.paises.empty()) {
      w.N<int16_t>((int16_t)m.paises.size());
      for (auto& p : m.paises) {
        if (v >= 26) {
          w.N<uint8_t>((uint8_t)p.size());
          for (auto& n : p) {
            w.T(n.first);
            w.N<uint8_t>((uint8_t)n.second);
          }
        } else {
          w.T(p.empty() ? "" : p[0].first);
        }
      }
    }
  }
  if (v >= 26) {
    w.N(m.bordes);
    for (int i = 0; i < m.bordes && i < 1; i++) {
      w.N<int32_t>(3);
      const double pts[6] = {2, 41, 3, 41, 3, 42};
      for (double d : pts) w.N(d);
    }
  }
  if (v >= 19) w.T(m.iconos);
  if (v >= 20) {
    w.N<uint32_t>((uint32_t)m.bytes_iconos.size());
    w.b += m.bytes_iconos;
  }
  if (v >= 6) {
    w.N(m.version_capas);
    w.N<int32_t>((int32_t)m.capas.size());
    for (auto& c : m.capas) {
      w.N(c.id);
      w.T(c.nombre);
      w.N<uint8_t>(1);
      w.N<int32_t>(-1);  // kind
      w.N(c.color1);
      w.N(c.color2);
      w.N(c.ancho);
      w.N(c.transparencia);
      w.N<float>(0);
      w.N<float>(0);
      w.N(c.estilo16);
      w.N(c.estilo8);
      w.N(c.ancho_m);
      w.N<int32_t>(-1);
      w.N<uint8_t>(c.id == 1);
      w.N<float>(0);
      w.T("");
      if (m.version_capas >= 18) {
        w.N(c.mpix_min);
        w.N(c.mpix_max);
      }
    }
    const std::string red = m.red_en       ? m.red_en((int64_t)w.b.size() + 9)
                            : m.red_valida ? Bloque_Red((int64_t)w.b.size() + 9)
                                           : m.red;
    w.N<uint8_t>(red.empty() ? 0 : 1);
    if (!red.empty()) {
      w.N<int64_t>((int64_t)red.size() + 8);
      w.b += red;
    }
  }
  if (v >= 7) w.N(m.E);
  if (v >= 9) {
    w.N(m.num_mapa);
    w.T("");
  }
  if (v >= 10) {
    w.N(m.indice);
    if (m.indice) {
      const size_t p = w.b.size();
      w.N<int32_t>(-234343);
      if (v >= 24 && m.indice == 2) w.N<int32_t>(-234343);
      w.b += m.bytes_indice;
      w.En<int32_t>(p, (int32_t)(w.b.size() - p));
      if (v >= 24 && m.indice == 2) w.En<int32_t>(p + 4, (int32_t)(p + 8));
    }
  }
  if (v >= 15) {
    w.N<int32_t>(2026);
    w.N<int32_t>(12);
    w.N<int32_t>(19);
    w.N<double>(31536000.0);
    w.T("");
  }
  const int nl = m.nl >= 0 ? m.nl : (int)m.niveles.size();
  w.N<int32_t>(nl);
  const size_t dir = w.b.size();
  for (int i = 0; i < nl; i++) w.N<int64_t>(0);
  for (int i = 0; i < (int)m.niveles.size() && i < nl; i++) {
    const Nivel& n = m.niveles[i];
    if (n.vacio) continue;
    w.En<int64_t>(dir + 8 * i, (int64_t)w.b.size());
    w.N(n.nx_cabecera ? n.nx_cabecera : n.nx);
    w.N(n.ny);
    w.N(n.escala);
    if (v >= 20) w.N(n.bits);
    const size_t dc = w.b.size();
    for (int k = 0; k < n.nx * n.ny; k++) w.N<int64_t>(0);
    for (int k = 0; k < n.nx * n.ny; k++) {
      w.En<int64_t>(dc + 8 * k, (int64_t)w.b.size());
      if (k < (int)n.celdas.size()) w.b += n.celdas[k];
    }
  }
  return w.b;
}

}  // namespace mpvf_test
