// The least address-index builder inside a written map: the python3 struct parser finds the
// index flag 2, every length mark filled and the POI position inside the file, and the
// map reader takes the countries and the POI position back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"

using namespace creador_test;

TEST(IndiceGeoCodesMPVFCreator, VersionsFrom24EndTheIndexWithThePOIs) {
  for (int v : {23, 24, 26}) {
    SCOPED_TRACE(v);
    Escritura w;
    TIndiceGeoCodesMPVFCreatorMinimo indice;
    indice.paises = {{{DString("Spain"), 0}, {DString("Espanya"), 1}}, {{DString("Andorra"), 0}}};
    w.c->indice_creador = &indice;
    w.c->version_formato = v;
    w.c->idiomas = {DString("English"), DString("Catalan")};
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    const int64_t tam = (int64_t)varno_test::ReadFile(w.fichero).size();

    varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + varno_test::SourceDir() +
                                              "/tests/MotorVarno/vectorial_fast/mpvf_layout.py --header " +
                                              w.fichero + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream in(r.output);
    std::string palabra;
    int flag = -1, marcas = -1;
    long long longitud = 0, pois = 0;
    while (in >> palabra) {
      if (palabra == "index") in >> flag >> longitud >> pois;
      if (palabra == "placeholders") in >> marcas;
    }
    EXPECT_EQ(marcas, 0) << "no length mark is left";
    EXPECT_EQ(flag, v >= 24 ? 2 : 1);
    EXPECT_GE(longitud, v >= 24 ? 12 : 8);
    if (v >= 24) {
      EXPECT_GT(pois, 0);
      EXPECT_LT(pois, tam);
    } else {
      EXPECT_EQ(pois, -1);
    }

    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    ASSERT_TRUE(m.indice);
    EXPECT_EQ(m.indice->pos_pois, pois);
    ASSERT_EQ(m.paises.size(), 2u);
    EXPECT_STREQ(m.paises[0].c_str(), "Spain");
    EXPECT_STREQ(m.paises[1].c_str(), "Andorra");
    DString informe;
    w.c.reset(new TMapaVectorialFastCreator(nullptr));
    indice.GetStats(informe);
    EXPECT_NE(std::string(informe.c_str()).find("Countries: 2"), std::string::npos) << informe.c_str();
  }
}

TEST(IndiceGeoCodesMPVFCreator, TheStartUpHookMakesOneForASourceWithAnAddressIndex) {
  Enlaza_Indice_GeoCodes_MPVF();
  int fuente = 0;
  for (void* indice : {(void*)nullptr, (void*)&fuente}) {
    Escritura w;
    w.c->indice_direcciones = indice;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    EXPECT_EQ(m.indice != nullptr, indice != nullptr);
  }
  Enlaza_Fabrica_Indice_MPVF(nullptr);
}
