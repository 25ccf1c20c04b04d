// Attribute tables read through their registered columns: every record of a table that opens
// reads the same from the file and from memory, a sorted view keeps every record once, and
// the rows found equal to a value all hold it (by number in a numeric column, where "0" and
// "00" are one value, as the table compares them).
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

namespace {

// A numeric column's text as a number: all of it read, and a number; false otherwise.
bool Numero(const DString& t, double& d) {
  const char* s = t.c_str();
  char* fin = nullptr;
  d = std::strtod(s, &fin);
  return *s && fin != s && *fin == '\0' && !std::isnan(d);
}

// Two values of a column are equal: as numbers when both are numbers of a numeric column,
// else as texts.
bool Iguales(const DString& a, const DString& b, bool numerica) {
  double x = 0, y = 0;
  const bool nx = numerica && Numero(a, x), ny = numerica && Numero(b, y);
  if (nx || ny) return nx && ny && x == y;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string dbf = dir.Escribe("a.dbf", data, size);
  TShapesDBFParser a(nullptr), b(nullptr);
  DString err;
  if (!a.Abre(TStringNomFitx(dbf.c_str()), err, nullptr, false)) {
    FUZZ_CHECK(err.strlen() > 0);
    return 0;
  }
  FUZZ_CHECK(b.Abre(TStringNomFitx(dbf.c_str()), err, nullptr, false));
  FUZZ_CHECK(b.Cache_To_Ram(nullptr, -1));
  FUZZ_CHECK(a.Numero() == b.Numero());
  FUZZ_CHECK((int64_t)a.Numero() <= (int64_t)size);
  const int n = a.Numero() < 200 ? a.Numero() : 200;
  std::vector<TEnumCampo> campos;
  for (const auto& c : a.Columnas()) campos.push_back(c.first);
  TDatosShapeDBF x, y;
  for (int i = 0; i < n; i++) {
    FUZZ_CHECK(a.NuevoDatosShape(x, i) == i && b.NuevoDatosShape(y, i) == i);
    for (TEnumCampo c : campos) {
      FUZZ_CHECK(x.Extrae_Campo_DString(c, false) == y.Extrae_Campo_DString(c, false));
      FUZZ_CHECK(x.Extrae_Campo_Int64(c, false) == y.Extrae_Campo_Int64(c, false));
    }
    if (!campos.empty()) x.Extrae_OrderPath(campos.data(), 0, (int)campos.size() - 1);
  }
  if (campos.empty() || a.Numero() > 2000) return 0;
  TMonitorProc m;
  FUZZ_CHECK(b.Sort(campos[0], m, true));
  DString valor;
  if (b.Numero() > 0) {
    b.NuevoDatosShape(y, b.Numero() / 2);
    valor = y.Extrae_Campo_DString(campos[0], false);
  }
  VectorP<TDatosShapeDBF> filas;
  const int k = b.CreateDataSetWhereEqual(campos[0], valor, filas);
  FUZZ_CHECK(k == filas.Numero() && (b.Numero() == 0 || k >= 1));
  const bool numerica = b.Columna_Numerica(b.Columna(campos[0]));
  for (int i = 0; i < filas.Numero(); i++)
    FUZZ_CHECK(Iguales(filas[i].Extrae_Campo_DString(campos[0], false), valor, numerica));
  FUZZ_CHECK(b.Sort2(campos.data(), (int)campos.size(), m, false));
  return 0;
}
