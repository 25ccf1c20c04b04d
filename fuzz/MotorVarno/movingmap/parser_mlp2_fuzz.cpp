// MLP frames from the network: any bytes are refused with a message or decode into records
// of a known kind with coordinates in range; a refused read leaves the output list alone.
// The input is copied to an exact-size buffer so that any read past it is caught.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/movingmap/parser_mlp2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 70000) return 0;
  std::vector<char> b(data, data + size);
  TListaSND lista;
  lista.Anyade(*new TRegistroSND);
  DString error;
  int transporte = 7;
  const bool ok = Extract_Transport_MLP(b.data(), (int)b.size(), "fuzz", error, lista, transporte);
  FUZZ_CHECK(transporte >= -1 && transporte <= 3);
  if (!ok) {
    FUZZ_CHECK(error.strlen() > 0);
    FUZZ_CHECK(lista.Numero() == 1);
    return 0;
  }
  FUZZ_CHECK(transporte == 0 && lista.Numero() >= 1);
  for (int i = 0; i < lista.Numero(); i++) {
    const TRegistroSND& r = lista[i];
    FUZZ_CHECK(r.tipo == MLP_POSICION || r.tipo == MLP_POSICION_EXTRA ||
               r.tipo == MLP_POSICION_DIGITALES || r.tipo == MLP_POSICION_TEXTO ||
               r.tipo == MLP_ACK);
    FUZZ_CHECK(std::abs((long long)r.latitud) < 18100000LL && std::abs((long long)r.longitud) < 18100000LL);
    FUZZ_CHECK(r.tipo == MLP_ACK || r.id != 0);
  }
  // What was decoded encodes again into a frame that reads back the same.
  if (lista[0].tipo != MLP_ACK && lista.Numero() <= 3) {
    std::vector<TMLP_data> recs(lista.Numero());
    for (int i = 0; i < lista.Numero(); i++) {
      recs[i].tiempo = lista[i].tiempo;
      recs[i].latitud = lista[i].latitud;
      recs[i].longitud = lista[i].longitud;
      recs[i].altura = lista[i].altura;
      recs[i].tipo = lista[i].tipo;
      recs[i].extra = lista[i].extra;
      std::memcpy(recs[i].digitales, lista[i].digitales, 3);
      std::memcpy(recs[i].texto, lista[i].texto_registro, 256);
    }
    std::string f;
    int n = 0;
    DString e2;
    FUZZ_CHECK(Gen_MLP_data(recs.data(), (int)recs.size(), lista[0].id, f, n, MLP_MIXTO, e2));
    TListaSND otra;
    int t2 = 0;
    FUZZ_CHECK(Extract_Transport_MLP(f.data(), n, "fuzz", e2, otra, t2));
    FUZZ_CHECK(otra.Numero() == lista.Numero());
    for (int i = 0; i < otra.Numero(); i++)
      FUZZ_CHECK(otra[i].latitud == lista[i].latitud && otra[i].tiempo == lista[i].tiempo &&
                 otra[i].tipo == lista[i].tipo);
  }
  return 0;
}
