// Tar archives unpacked into a folder: whatever the archive holds, only plain files and
// folders appear, all below that folder, and a refused archive writes nothing.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/Desenzipador.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string tar = dir.Escribe("a.tar", data, size);
  const std::string destino = dir.file("out");
  FUZZ_CHECK(::mkdir(destino.c_str(), 0700) == 0);
  DString err;
  const bool ok = Desen_TAR(TStringNomFitx(tar.c_str()), TStringNomFitx(destino.c_str()), nullptr, &err);
  std::vector<std::string> todo;
  varno_fuzz::Lista(dir.path(), todo);
  for (const std::string& p : todo) {
    if (p == "/a.tar" || p == "/out") continue;
    if (p.compare(0, 5, "/out/") != 0) varno_fuzz::Falla("%s written outside the folder", p.c_str());
    struct stat st;
    FUZZ_CHECK(::lstat((dir.path() + p).c_str(), &st) == 0);
    FUZZ_CHECK(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
  }
  if (!ok) {
    FUZZ_CHECK(err.strlen() > 0);
    FUZZ_CHECK(todo.size() == 2);
  }
  return 0;
}
