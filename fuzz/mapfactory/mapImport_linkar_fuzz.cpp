// Any bytes as a link run over two neighbouring compiled maps: two little-endian lengths, the
// link file's own lines (after the folder line the run gives), then the maps "a_1.vmap" and
// "b_1.vmap". The run links the maps or stops with a text; a map it rewrote still opens.
// Never a crash, a huge allocation or a file written outside the folder.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/MapImport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // link lines, map a, map b
  if (!varno_fuzz::Partes(data, size, 2, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  c.Escribe("a_1.vmap", p[1]);
  c.Escribe("b_1.vmap", p[2]);
  // The first line of a key is the one read: the folder stays the scratch folder.
  const std::string f = c.Escribe("x.creatorX", "path=" + c.path() + "/\n" + p[0]);
  TMonitorProc proc;
  DString err;
  const bool ok = TMapImport::Unifica_Mapas(TStringNomFitx(f.c_str()), proc, err);
  if (!ok) FUZZ_CHECK(err.strlen() > 0);
  std::vector<std::string> todo;
  varno_fuzz::Lista(c.path(), todo);
  for (const std::string& n : todo) FUZZ_CHECK(n == "/a_1.vmap" || n == "/b_1.vmap" || n == "/x.creatorX");
  if (ok) {
    for (const char* n : {"a_1.vmap", "b_1.vmap"}) {
      if (c.Lee(n) == p[n[0] == 'a' ? 1 : 2]) continue;
      TMapaVectorialFast m(nullptr);
      DString e;
      if (!m.Abre(TStringNomFitx(c.file(n).c_str()), e, false, nullptr, nullptr))
        varno_fuzz::Falla("%s rewritten does not open: %s", n, e.c_str());
    }
  }
  return 0;
}
