// Layer style files: any bytes give a layer tree or a refusal, never a fault; every layer
// of the tree answers whether it is drawable and is found again by its id; the tree written
// back reads again with the same ids and the same field relation.
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/polilineas/capas_polilineas.h"

namespace {

void Recorre(TCapasPolilineas& capas, TCapasPolilineas& raiz, int nivel) {
  FUZZ_CHECK(nivel < 10000);
  for (int i = 0; i < capas.Numero(); i++) {
    TCapaPolilineas& c = capas[i];
    c.EsPintable(1.0f, 0);
    c.NumEntidadesTotal();
    FUZZ_CHECK(raiz.Busca(c.id) != nullptr);
    if (c.subcapas) Recorre(*c.subcapas, raiz, nivel + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.Escribe("in.clay", data, size);
  TCapasPolilineasMain capas(nullptr);
  DString error;
  if (!capas.LeeX(TStringNomFitx(entrada.c_str()), error, nullptr)) return 0;
  Recorre(capas, capas, 0);
  std::vector<int> ids;
  capas.GetListaCapasInt(ids);
  FUZZ_CHECK(std::set<int>(ids.begin(), ids.end()).size() == ids.size());
  const std::string salida = c.file("out.clay");
  if (!capas.GravateComo(TStringNomFitx(salida.c_str()), error)) return 0;
  TCapasPolilineasMain otra(nullptr);
  FUZZ_CHECK(otra.LeeX(TStringNomFitx(salida.c_str()), error, nullptr));
  std::vector<int> otros;
  otra.GetListaCapasInt(otros);
  FUZZ_CHECK(otros == ids);
  for (int i = 0; i < TCamposDBFCapas::NUM_VALORES; i++)
    FUZZ_CHECK(otra.campos_dbf.columnas[i] == capas.campos_dbf.columnas[i]);
  return 0;
}
