#pragma once
// Writes small NTv2 grid files for the tests.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace rejilla_prueba {

inline void Registro(std::string& s, const char* nombre, const void* valor, size_t n) {
  char r[16];
  std::memset(r, ' ', 8);
  std::memcpy(r, nombre, std::strlen(nombre));
  std::memset(r + 8, 0, 8);
  std::memcpy(r + 8, valor, n);
  s.append(r, 16);
}
inline void Int(std::string& s, const char* n, int32_t v) { Registro(s, n, &v, 4); }
inline void Dbl(std::string& s, const char* n, double v) { Registro(s, n, &v, 8); }
inline void Txt(std::string& s, const char* n, const char* t) {
  char v[8];
  std::memset(v, ' ', 8);
  std::memcpy(v, t, std::strlen(t) < 8 ? std::strlen(t) : 8);
  Registro(s, n, v, 8);
}

struct SubRejilla {
  // Bounds in degrees (east longitude positive); the file stores seconds, west positive.
  double sur, norte, este, oeste, paso;
  // Shifts in seconds at node (i from the east, j from the south): latitude, west longitude.
  std::function<void(int i, int j, float& dlat, float& dlon)> nodo;
  int nodos_menos = 0;  // announces and writes fewer nodes than rows x columns
};

inline std::string Overview(int n_sub, const char* origen, const char* destino, const char* primero = "NUM_OREC") {
  std::string s;
  Int(s, primero, 11);
  Int(s, "NUM_SREC", 11);
  Int(s, "NUM_FILE", n_sub);
  Txt(s, "GS_TYPE", "SECONDS");
  Txt(s, "VERSION", "NTv2.0");
  Txt(s, "SYSTEM_F", origen);
  Txt(s, "SYSTEM_T", destino);
  Dbl(s, "MAJOR_F", 6378388.0);
  Dbl(s, "MINOR_F", 6356911.946);
  Dbl(s, "MAJOR_T", 6378137.0);
  Dbl(s, "MINOR_T", 6356752.314);
  return s;
}

inline std::string Fichero(const std::vector<SubRejilla>& subs, const char* origen = "ED50",
                           const char* destino = "WGS84", const char* primero = "NUM_OREC") {
  std::string s = Overview((int)subs.size(), origen, destino, primero);
  for (const SubRejilla& g : subs) {
    int filas = (int)((g.norte - g.sur) / g.paso + 1.1), columnas = (int)((g.este - g.oeste) / g.paso + 1.1);
    // West-positive seconds: the eastern bound is the smaller value.
    Txt(s, "SUB_NAME", "TEST");
    Txt(s, "PARENT", "NONE");
    Txt(s, "CREATED", "");
    Txt(s, "UPDATED", "");
    Dbl(s, "S_LAT", g.sur * 3600);
    Dbl(s, "N_LAT", g.norte * 3600);
    Dbl(s, "E_LONG", -g.este * 3600);
    Dbl(s, "W_LONG", -g.oeste * 3600);
    Dbl(s, "LAT_INC", g.paso * 3600);
    Dbl(s, "LONG_INC", g.paso * 3600);
    Int(s, "GS_COUNT", filas * columnas - g.nodos_menos);
    for (int j = 0; j < filas; j++)
      for (int i = 0; i < columnas; i++) {
        if (j * columnas + i >= filas * columnas - g.nodos_menos) break;
        float v[4] = {0, 0, 0.01f, 0.01f};
        g.nodo(i, j, v[0], v[1]);
        s.append((const char*)v, 16);
      }
  }
  Txt(s, "END", "");
  return s;
}

}  // namespace rejilla_prueba
