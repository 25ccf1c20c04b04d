#pragma once
// Numbers out of texts and out of gdalinfo's description of a file, for the map tests.
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace mapa_prueba {

// Every number of a text, in order.
inline std::vector<double> Numeros(const std::string& texto) {
  std::vector<double> v;
  std::istringstream in(texto);
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// The numbers a python snippet prints from `gdalinfo -json` of a file (the JSON as d).
inline std::vector<double> Numeros_gdalinfo(const std::string& fichero, const std::string& python) {
  varno_test::WriteFile(fichero + ".py", "import json,sys\nd=json.load(sys.stdin)\n" + python);
  varno_test::RunResult r =
      varno_test::Run("gdalinfo -json '" + fichero + "' | " + varno_test::Python() + " '" + fichero + ".py'");
  return Numeros(r.output);
}

}  // namespace mapa_prueba
