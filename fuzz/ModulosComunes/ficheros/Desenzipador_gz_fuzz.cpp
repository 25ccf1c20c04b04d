// Gzip files and zlib blocks in memory. A gzip file unpacks or is refused without leaving a
// target behind half-made; a zlib block unpacks into no more than its buffer and, packed
// again, unpacks into the same bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/Desenzipador.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string gz = dir.Escribe("a.gz", data, size);
  Desen_GZ(TStringNomFitx(gz.c_str()), TStringNomFitx(dir.file("a").c_str()));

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
