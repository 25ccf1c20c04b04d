// Joining area shapefiles and tables: two copies of the input, as a main file and as a
// table, either join or stop with a text; a joined main file's length field and index agree
// with its size, and nothing is left half-written.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapStats.h"

namespace {

uint32_t Be32(const std::string& s, size_t p) {
  return ((uint32_t)(unsigned char)s[p] << 24) | ((unsigned char)s[p + 1] << 16) | ((unsigned char)s[p + 2] << 8) |
         (unsigned char)s[p + 3];
}

std::string Lee(const std::string& p) {
  std::string r;
  if (FILE* f = std::fopen(p.c_str(), "rb")) {
    char b[4096];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0) r.append(b, n);
    std::fclose(f);
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  TMapImportRX m{TStringNomFitx("run.creator")};
  for (const char* c : {"a1", "a2", "temp"}) FUZZ_CHECK(::mkdir(dir.file(c).c_str(), 0700) == 0);
  for (const char* c : {"a1/x.shp", "a2/x.shp", "a1/x.dbf", "a2/x.dbf"}) dir.Escribe(c, data, size);
  m.carpetas.Anyade(DString((dir.file("a1") + "/").c_str()));
  m.carpetas.Anyade(DString((dir.file("a2") + "/").c_str()));
  m.carpetaTemp = (dir.file("temp") + "/").c_str();
  TMapStats st("Process");
  std::string error;
  try {
    m.JoinFiles(nullptr, st, "x", "", "", 0, "", true);
  } catch (const char* e) {
    error = e;
  } catch (DString& e) {
    error = e.c_str();
  }
  std::vector<std::string> todo;
  varno_fuzz::Lista(dir.file("temp"), todo);
  for (const std::string& p : todo)
    if (p.find(".part") != std::string::npos) varno_fuzz::Falla("half-written %s left", p.c_str());
  const std::string shp = Lee(dir.file("temp/x.shp"));
  if (!shp.empty()) {
    FUZZ_CHECK(shp.size() >= 100 && (uint64_t)Be32(shp, 24) * 2 == shp.size());
    const std::string shx = Lee(dir.file("temp/x.shx"));
    FUZZ_CHECK(shx.size() >= 100 && (uint64_t)Be32(shx, 24) * 2 == shx.size());
    for (size_t i = 100; i + 8 <= shx.size(); i += 8) {
      const uint64_t at = (uint64_t)Be32(shx, i) * 2;
      FUZZ_CHECK(at + 8 <= shp.size() && Be32(shp, at + 4) == Be32(shx, i + 4));
    }
  }
  if (error.empty() && shp.empty() && size > 0) {
    // Neither file contributed: no output at all.
    FUZZ_CHECK(todo.empty() || Lee(dir.file("temp/x.dbf")).size() > 0);
  }
  return 0;
}
