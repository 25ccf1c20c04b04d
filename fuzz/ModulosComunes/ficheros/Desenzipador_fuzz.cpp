// Extraction of a whole zip archive into a folder that already holds a link to outside:
// whatever the entry names say (paths that climb, absolute paths, links, the link's own
// name), nothing is written outside the target folder, and a refusal carries an error text.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/Desenzipador.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string zip = dir.Escribe("a.zip", data, size);
  // The target lies two levels down: a name climbing out of it lands in a folder we watch.
  ::mkdir(dir.file("x").c_str(), 0700);
  ::mkdir(dir.file("x/y").c_str(), 0700);
  FUZZ_CHECK(::symlink(dir.path().c_str(), dir.file("x/y/enlace").c_str()) == 0);
  TStringNomFitx carpeta(dir.file("x/y/").c_str());
  DString error;
  if (!Desen_ZIP_Monitor(TStringNomFitx(zip.c_str()), carpeta, error)) FUZZ_CHECK(error.strlen() > 0);

  std::vector<std::string> todo;
  varno_fuzz::Lista(dir.path(), todo);
  for (const std::string& p : todo) {
    if (p == "/a.zip" || p == "/x" || p == "/x/y" || p.compare(0, 5, "/x/y/") == 0) continue;
    varno_fuzz::Falla("extraction wrote outside its folder: %s", p.c_str());
  }
  // Nor through a link left inside it.
  std::vector<std::string> dentro;
  varno_fuzz::Lista(dir.file("x/y"), dentro);
  for (const std::string& p : dentro) {
    if (p == "/enlace") continue;
    struct stat st;
    FUZZ_CHECK(::lstat(dir.file("x/y" + p).c_str(), &st) == 0);
    if (S_ISLNK(st.st_mode)) varno_fuzz::Falla("extraction left a link: %s", p.c_str());
  }
  return 0;
}
