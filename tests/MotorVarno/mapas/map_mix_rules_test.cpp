// The mixing rules of maps shown together: reading "MixMapRules.xml" (malformed rules
// dropped, a missing file disabling mixing), matching by map identifier or extension, and the
// update that restores every layer before hiding those of the rules whose maps are both shown.
#include "MotorVarno/mapas/map_mix_rules.h"

#include <gtest/gtest.h>

#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/charts_prueba.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "support/TestSupport.h"

using charts_prueba::MapaPrueba;
using charts_prueba::Datos;
using charts_prueba::Vectorial;

namespace {
const char* kReglas = R"(<?xml version="1.0" encoding="UTF-8"?>
<MapRules>
  <MapCombination>
    <map1 id="1234"/><map2 type="imp"/>
    <layer1 id="1" visible="0"/><layer1 id="2" visible="1"/><layer2 id="3"/>
    <layer2 id="99"/>
  </MapCombination>
  <MapCombination>
    <map1/><map2 type="imp"/><layer2 id="1"/>
  </MapCombination>
  <MapCombination>
    <map1 type="mpvf"/><map2 type="mpvf"/><layer1 id="2"/>
  </MapCombination>
  <Other/>
</MapRules>
)";
}  // namespace

TEST(TMapMixerRules, ReadsUsableRulesAndDropsMalformedOnes) {
  varno_test::EntornoConfig entorno;
  varno_test::WriteFile(entorno.Prog("MixMapRules.xml"), kReglas);
  TMapMixerRules reglas;
  reglas.Load();
  EXPECT_EQ(reglas.Estado, TMapMixerRules::LEIDO);
  ASSERT_EQ(reglas.Combinaciones.Numero(), 2);  // the rule without id or type for map1 is dropped
  const TMapCombination& r = reglas.Combinaciones[0];
  EXPECT_EQ(r.Mapa1.Id, 1234);
  EXPECT_STREQ(r.Mapa2.Tipo.c_str(), "imp");
  ASSERT_EQ(r.Mapa1.CapasOcultas.Numero(), 1);  // visible="1" hides nothing
  EXPECT_EQ(r.Mapa1.CapasOcultas[0], 1);
  ASSERT_EQ(r.Mapa2.CapasOcultas.Numero(), 2);  // no "visible": hidden
  EXPECT_EQ(r.Mapa2.CapasOcultas[0], 3);

  // Another root reads nothing and is read again; a missing file disables mixing for good.
  varno_test::WriteFile(entorno.Prog("MixMapRules.xml"), "<Rules><MapCombination/></Rules>");
  TMapMixerRules otra;
  otra.Load();
  EXPECT_EQ(otra.Estado, TMapMixerRules::NO_LEIDO);
  EXPECT_EQ(otra.Combinaciones.Numero(), 0);
  ::remove(entorno.Prog("MixMapRules.xml").c_str());
  otra.Load();
  EXPECT_EQ(otra.Estado, TMapMixerRules::ILEGIBLE);
  VectorP<TMapa> nada(1, 1, false);
  otra.Update(nada, nullptr);
  EXPECT_EQ(otra.Estado, TMapMixerRules::ILEGIBLE);
}

TEST(TMapMixerRules, TheMapSetHidesLayersWhileBothMapsAreShown) {
  varno_test::EntornoConfig entorno;
  varno_test::WriteFile(entorno.Prog("MixMapRules.xml"), kReglas);
  TCjtoCharts set(nullptr);
  MapaPrueba* producto = charts_prueba::Anyade(set, Vectorial("/m/topo.mpv", 2, 1234));
  EXPECT_TRUE(Datos(*producto).Visible(1));  // alone: nothing hidden
  MapaPrueba* imp = charts_prueba::Anyade(set, Vectorial("/m/calles.imp", 3));
  EXPECT_FALSE(Datos(*producto).Visible(1));
  EXPECT_TRUE(Datos(*producto).Visible(2));
  EXPECT_FALSE(Datos(*imp).Visible(3));
  EXPECT_TRUE(Datos(*imp).Visible(1));

  // Hidden and shown again: the layers come back, then the rule acts again.
  imp->Modifica_Visible(false);
  EXPECT_TRUE(Datos(*producto).Visible(1));
  EXPECT_TRUE(Datos(*imp).Visible(3));
  imp->Modifica_Visible(true);
  EXPECT_FALSE(Datos(*producto).Visible(1));
  EXPECT_FALSE(Datos(*imp).Visible(3));

  // Closing one of them ends the rule.
  EXPECT_TRUE(set.Cierra_Chart(*imp, false));
  EXPECT_TRUE(Datos(*producto).Visible(1));
}

TEST(TMapMixerRules, MatchingTakesTheFirstSideAndTheLastMapsOfTheList) {
  TMapCombination regla;
  regla.Mapa1.Tipo = "mpvf";
  regla.Mapa2.Tipo = "mpvf";
  regla.Mapa1.CapasOcultas.Anyade(2, -1);
  regla.Mapa2.CapasOcultas.Anyade(3, -1);
  // Two maps match both sides: each counts as the first map only, so nothing is hidden.
  MapaPrueba* a = Vectorial("/m/a.mpvf", 1);
  MapaPrueba* b = Vectorial("/m/b.mpvf", 1);
  VectorP<TMapa> lista(2, 2, true);
  lista.Anyade(*a);
  lista.Anyade(*b);
  regla.Update(lista);
  for (MapaPrueba* m : {a, b})
    for (int c : {1, 2, 3}) EXPECT_TRUE(Datos(*m).Visible(c)) << c;

  // Identifiers of 1 or less never match; an identifier match wins over the extension.
  TMapCombinationM lado;
  lado.Id = 1;
  MapaPrueba* uno = Vectorial("/m/x.imp", 1, 1);
  lista.Anyade(*uno);
  EXPECT_FALSE(lado.IsMap(*uno));
  lado.Id = 77;
  Datos(*uno).id_mapa = 77;
  EXPECT_TRUE(lado.IsMap(*uno));
  lado.Id = 0;
  EXPECT_FALSE(lado.IsMap(*uno));
  EXPECT_FALSE(lado.IsOk());
  lado.Tipo = "IMP";
  EXPECT_TRUE(lado.IsMap(*uno));
  EXPECT_TRUE(lado.IsOk());
}
