/*
 * Runs gpsbabel with unicsv output to stdout and turns the text into one map per data row, keyed
 * by the names in the header line. Unicsv does the running and the splitting, and the two readers
 * then take cells out of one row. An absent value comes back as NaN, which compares unequal to
 * everything, itself included.
 */
#pragma once
// gpsbabel's unicsv output read by column name, for the interchange oracle tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/tiempo/tiempo.h"
#include "support/TestSupport.h"

namespace varno_test {

using FilaUnicsv = std::map<std::string, std::string>;

inline std::vector<FilaUnicsv> Unicsv(const std::string& argumentos) {
  // 2>&1 puts gpsbabel's messages into r.output, so a failed run shows its reason. utc=0 asks for
  // UTC times, which SegundosUnicsv counts on.
  auto r = Run("gpsbabel " + argumentos + " -o unicsv,utc=0 -F - 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<FilaUnicsv> filas;
  std::istringstream in(r.output);
  std::string linea;
  std::vector<std::string> cabecera;
  auto campos = [](const std::string& l) {
    std::vector<std::string> c;
    std::string x;
    bool comillas = false;
    for (char ch : l) {
      if (ch == '"') {
        // Quotes are dropped and only switch the state: "a,b",c gives the two cells a,b and c.
        comillas = !comillas;
      } else if (ch == ',' && !comillas) {
        c.push_back(x);
        x.clear();
      } else if (ch != '\r') {
        x += ch;
      }
    }
    // The last cell has no comma after it, so "a," gives two cells, the second empty.
    c.push_back(x);
    return c;
  };
  while (std::getline(in, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty()) continue;
    if (cabecera.empty()) {
      cabecera = campos(linea);
      continue;
    }
    std::vector<std::string> c = campos(linea);
    FilaUnicsv f;
    // A short row leaves its last columns out of the map, cells beyond the header are dropped, and
    // of two columns with one name the later wins.
    for (size_t i = 0; i < cabecera.size() && i < c.size(); i++) f[cabecera[i]] = c[i];
    filas.push_back(f);
  }
  return filas;
}

inline double NumUnicsv(const FilaUnicsv& f, const char* k) {
  auto i = f.find(k);
  // stod throws on text that does not start with a number.
  return i == f.end() || i->second.empty() ? NAN : std::stod(i->second);
}

// "2020/05/06" and "07:08:09" as seconds since 1970; NaN without a date.
inline double SegundosUnicsv(const FilaUnicsv& f) {
  auto d = f.find("Date"), t = f.find("Time");
  // An empty Time passes here and ends as NaN at its sscanf.
  if (d == f.end() || t == f.end() || d->second.empty()) return NAN;
  int a, m, dia, h, mi;
  double s;
  if (std::sscanf(d->second.c_str(), "%d/%d/%d", &a, &m, &dia) != 3) return NAN;
  if (std::sscanf(t->second.c_str(), "%d:%d:%lf", &h, &mi, &s) != 3) return NAN;
  return TTempsUTC(a, m, dia, h, mi, s).Segs1970();
}

}  // namespace varno_test
