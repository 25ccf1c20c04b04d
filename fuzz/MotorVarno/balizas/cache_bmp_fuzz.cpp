// Symbol packs of the symbols folder as the symbol lists show them, the first byte picking
// the form: a zip pack, a compiled ".cbmp" pack, or a pack folder whose "index.csv" gives the
// friendly names. Any bytes list without a fault; every entry has a name, and each entry of a
// zip pack is one of its members.
#include <sys/stat.h>

#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/elementos/campos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 200000) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  TStringNomFitx::Set_this_Path_Exe(c.file("varnoxis").c_str());
  ::mkdir(c.file("symbols").c_str(), 0700);
  std::string pack;
  switch (data[0] % 3) {
    case 0: pack = c.Escribe("symbols/pack.zip", data + 1, size - 1); break;
    case 1: pack = c.Escribe("symbols/pack.cbmp", data + 1, size - 1); break;
    default:
      ::mkdir(c.file("symbols/pack").c_str(), 0700);
      c.Escribe("symbols/pack/index.csv", data + 1, size - 1);
      c.Escribe("symbols/pack/flag.bmp", std::string("BM"));
      pack = c.file("symbols/pack");
      break;
  }
  TCacheBMP cache;
  VectorP<TValCampo> lista(0, 50, true);
  const int n = cache.Get_Lista_Iconos(pack.c_str(), lista, false, false);
  FUZZ_CHECK(n >= 0 && n <= lista.Numero());
  for (int i = 0; i < lista.Numero(); i++) FUZZ_CHECK(lista.Existe(i) && lista[i].texto.strlen() > 0);
  VectorP<TValCampo> completa(0, 50, true);
  cache.Get_Lista_Iconos(pack.c_str(), completa, true, false);
  if (data[0] % 3 == 2) cache.GetFriendlyName(TStringNomFitx(c.file("symbols/pack/flag.bmp").c_str()));
  return 0;
}
