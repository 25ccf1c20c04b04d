// Any bytes as every TeleAtlas attribute table at once (manoeuvres, signs, lanes, lane
// connections, TMC codes, speed limits, structures) over a node of four roads: a refused
// table stops with one of the compiler's texts, never a crash or a huge allocation; the
// tables it keeps are sized by the road records.
#include <memory>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator_teleatlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta::Una().Escribe("t.dbf", data, size);
  const TStringNomFitx f((varno_fuzz::Carpeta::Una().path() + "/t").c_str());
  TRedCreator_Teleatlas t;
  t.version_mapa = 26;
  t.num_registros = 4;
  for (int i = 0; i < 5; i++) {
    auto j = std::make_unique<TExtremoLinea>();
    j->pos[0] = 2.0f + (float)i * 1e-5f;
    j->pos[1] = 41.0f;
    t.extremos.push_back(std::move(j));
  }
  for (int i = 0; i < 4; i++) {
    auto c = std::make_unique<TCarretera2>();
    c->id = i;
    c->longitud = 10;
    c->extremo1 = i + 1, c->extremo2 = 0;
    t.extremos[0]->carreteras.push_back(i);
    t.extremos[(size_t)i + 1]->carreteras.push_back(i);
    t.carreteras.push_back(std::move(c));
    t.tabla_tramos.AnyadeEq(100 + i, i);
  }
  t.tabla_tramos.Ordena();
  t.tabla_jc.AnyadeEq(5000, 0);
  TRedMapa red;
  static const std::set<std::string> textos = {"Error Obteniento Int64", "Error Obteniento String", "Error SG.IMP",
                                               "Error LP.DBF", "Error SI.DBF", "Error LN.IMP",
                                               "Inconsistent lane info data",
                                               "Inconsistent lane info data lp data id",
                                               "Inconsistent lane info lp data seq", "Lane inform parsing error"};
  auto Texto = [](const DString& e) {
    const std::string s = e.c_str();
    FUZZ_CHECK(textos.count(s) || s.rfind("Unexistent lane separator ", 0) == 0);
  };
  try {
    t.Anyade_Lane_Info(f, f, f, f);
    t.Anyade_Velocidades_Maximas(f);
    FUZZ_CHECK(t.velocidades_maximas.size() == 4);
    t.Anyade_Info_Tuneles(f, f, f, f);
    FUZZ_CHECK(t.estructuras.size() == 4);
    t.Anyade_Info_TMC(red, f);
  } catch (const DString& e) {
    Texto(e);
  }
  for (const auto& v : t.carriles.vias)
    if (v) FUZZ_CHECK((size_t)v->Numero() <= size);
  t.Separa_Por_Celdas(red, t.extremos, false, nullptr, 1000);
  t.Crea_RedDefinitiva(red, t.extremos, t.carreteras, nullptr, false);
  for (int paso = 0; paso < 3; paso++) {
    try {
      if (paso == 0) t.Anyade_Maniobras(red, f, f);
      if (paso == 1) t.Anyade_Signpost_Info(red, f, f, f);
      if (paso == 2) t.Anyade_Relaciones_Carriles(red, f, f);
    } catch (const DString& e) {
      Texto(e);
    }
  }
  t.Comprime_vecinos2(red);
  return 0;
}
