#pragma once
// What the tests against independent tools share: a seeded generator, cs2cs run on a batch
// of points, and the fields of a CSV line as gpsbabel writes it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace varno_test {

// A small seeded generator, so random cases repeat from run to run.
struct Azar {
  uint64_t s;
  // Uniform in [0, 1).
  double operator()() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (double)(s >> 11) / 9007199254740992.0;
  }
  // Uniform in [a, b).
  double operator()(double a, double b) { return a + (b - a) * (*this)(); }
};

// Runs "cs2cs -f %.6f " + args on points with members x (longitude) and y (latitude), each
// written with `digitos` significant digits, and answers each output row split into numbers.
template <class Punto>
std::vector<std::vector<double>> Cs2csPuntos(const std::string& args, const std::vector<Punto>& puntos,
                                             int digitos) {
  std::string entrada;
  char linea[96];
  for (const Punto& p : puntos) {
    std::snprintf(linea, sizeof linea, "%.*g %.*g\n", digitos, (double)p.x, digitos, (double)p.y);
    entrada += linea;
  }
  return RunNumbers("cs2cs -f %.6f " + args, entrada);
}

// The fields of a comma-separated line; commas between double quotes stay in the field, the
// quotes go.
inline std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> c;
  std::string campo;
  bool comillas = false;
  for (char ch : linea) {
    if (ch == '"') comillas = !comillas;
    else if (ch == ',' && !comillas) c.push_back(campo), campo.clear();
    else campo += ch;
  }
  c.push_back(campo);
  return c;
}

}  // namespace varno_test
