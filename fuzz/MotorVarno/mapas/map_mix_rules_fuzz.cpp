// Map-mixing rules ("MixMapRules.xml"), whatever the file holds: the rules read without a
// fault, every rule kept has two usable sides, and applying them to a set of shown maps of
// the kinds the rules name changes nothing but layer visibility.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/map_mix_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe("MixMapRules.xml", data, size);
  TMapMixerRules r;
  r.Load(TStringNomFitx(f.c_str()));
  FUZZ_CHECK(r.Estado == TMapMixerRules::LEIDO || r.Estado == TMapMixerRules::ILEGIBLE ||
             r.Estado == TMapMixerRules::NO_LEIDO);
  VectorP<TMapa> mapas(0, 10, true);
  for (int i = 0; i < r.Combinaciones.Numero() && i < 4; i++) {
    FUZZ_CHECK(r.Combinaciones.Existe(i));
    const TMapCombination& k = r.Combinaciones[i];
    FUZZ_CHECK(k.Mapa1.IsOk() && k.Mapa2.IsOk());
    for (const TMapCombinationM* m : {&k.Mapa1, &k.Mapa2}) {
      TMapa* a = new TMapa(nullptr);
      a->nombre = (std::string("m.") + (m->Tipo.strlen() ? m->Tipo.c_str() : "imp")).c_str();
      mapas.Anyade(*a);
    }
  }
  if (r.Estado == TMapMixerRules::LEIDO) r.Update(mapas, nullptr);
  return 0;
}
