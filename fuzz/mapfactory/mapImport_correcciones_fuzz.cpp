// Any bytes as the network table of a TeleAtlas run: the rewrite of its road classes and
// route numbers stops with a text, or keeps the table's size and header and writes the
// marker; a second run changes nothing. No temporary file stays either way.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mapfactory/mapImportTeleatlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  dir.Escribe("nw.dbf", data, size);
  TMapImportTeleatlas m{TStringNomFitx("run.ta_creator")};
  m.nombreFecha = size > 0 && (data[0] & 1) ? "08Q1" : "08q1";
  const TStringNomFitx red(dir.file("nw.imp").c_str());
  auto Corre = [&]() {
    try {
      m.Fusiona_Campos_FRC_TOW(red, nullptr);
    } catch (const DString& e) {
      FUZZ_CHECK(e.strlen() > 0);
      return false;
    } catch (const char* e) {
      FUZZ_CHECK(e && *e);
      return false;
    }
    return true;
  };
  const bool ok = Corre();
  const std::string antes = varno_fuzz::Texto(data, size), despues = dir.Lee("nw.dbf");
  std::vector<std::string> todo;
  varno_fuzz::Lista(dir.path(), todo);
  for (const std::string& f : todo) FUZZ_CHECK(f == "/nw.dbf" || f == "/nw.dbfok");
  if (!ok) {
    FUZZ_CHECK(despues == antes);
    return 0;
  }
  FUZZ_CHECK(despues.size() == antes.size());
  if (dir.Lee("nw.dbfok").empty()) {
    FUZZ_CHECK(despues == antes);
    return 0;
  }
  // The header (and so the layout) stays; the second run finds the marker.
  const size_t cabecera = size >= 10 ? (size_t)(data[8] | (data[9] << 8)) : 0;
  FUZZ_CHECK(despues.compare(0, cabecera, antes, 0, cabecera) == 0);
  FUZZ_CHECK(Corre());
  FUZZ_CHECK(dir.Lee("nw.dbf") == despues);
  return 0;
}
