// Gzip files and zlib blocks in memory. A gzip file unpacks into its target or is refused
// leaving neither the target nor a temporary file behind; a zlib block unpacks into no more
// than its buffer and, packed again, unpacks into the same bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/Desenzipador.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string gz = dir.Escribe("a.gz", data, size);
  const bool ok = Desen_GZ(TStringNomFitx(gz.c_str()), TStringNomFitx(dir.file("a").c_str()));
  std::vector<std::string> todo;
  varno_fuzz::Lista(dir.path(), todo);
  if (todo.size() != (ok ? 2u : 1u)) varno_fuzz::Falla("gzip %s left %zu files", ok ? "unpacked" : "refused", todo.size());
  if (ok) FUZZ_CHECK(todo[0] == "/a" || todo[1] == "/a");

  // Blocks: the capacity offered is taken from the input's first bytes.
  if (size < 2) return 0;
  int capacidad = (data[0] | (data[1] << 8)) * 16;
  std::vector<unsigned char> out((size_t)capacidad + 1, 0xA5);
  int n = capacidad;
  if (!Desenzipa_MEM_MEM(data + 2, (int)size - 2, out.data(), n)) return 0;
  FUZZ_CHECK(n >= 0 && n <= capacidad);
  FUZZ_CHECK(out[(size_t)capacidad] == 0xA5);
  int m = 0;
  void* packed = Enzipa_MEM_MEM(out.data(), n, m);
  FUZZ_CHECK(packed != nullptr);
  std::vector<unsigned char> again((size_t)n + 1);
  int k = n;
  FUZZ_CHECK(Desenzipa_MEM_MEM(packed, m, again.data(), k));
  FUZZ_CHECK(k == n && std::equal(out.begin(), out.begin() + n, again.begin()));
  std::free(packed);
  return 0;
}
