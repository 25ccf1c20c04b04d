// The writer's sizes in the map factory's statistics tree: the header, the address index and
// each level's header and cells, which add up to the file.
#include <gtest/gtest.h>

#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/mapStats_mpvf.h"

using namespace creador_test;

TEST(NodoStatsMapa, TheWriterMeasuresEveryPartOfTheFile) {
  for (bool bandas : {false, true}) {
    SCOPED_TRACE(bandas);
    Escritura w;
    TMapStats raiz("map", false, 5);
    TNodoStatsMapa nodo(raiz);
    TIndiceGeoCodesMPVFCreatorMinimo indice;
    w.c->stats = &nodo;
    w.c->indice_creador = &indice;
    w.c->version_formato = 24;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    if (bandas) {
      ASSERT_TRUE(w.c->Guarda_Pincelada(0, nullptr, 0, -1, e)) << e.c_str();
      ASSERT_TRUE(w.c->Guarda_Pincelada(1, nullptr, 0, -1, e)) << e.c_str();
      ASSERT_TRUE(w.c->Cierra(nullptr, e));
      ASSERT_TRUE(w.c->ReGuardaCapas());
    } else {
      ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    }
    w.c.reset();
    const int64_t tam = (int64_t)varno_test::ReadFile(w.fichero).size();
    TMapStats& capas = raiz.Get("Layers", false, 5);
    int64_t suma = raiz.Get("MapHead", false, 5).Codificados() + raiz.Get("Geocoding", false, 5).Codificados();
    for (const char* n : {"Layer0", "Layer1"})
      for (const char* parte : {"Head", "Cells"}) {
        // Every cell is measured under the one child "Cell" of its level's "Cells".
        TMapStats& en = capas.Get(n, false, 5).Get(parte, false, 5);
        TMapStats& nodo_parte = std::string(parte) == "Cells" ? en.Get("Cell", false, 5) : en;
        EXPECT_GT(nodo_parte.Codificados(), 0) << n << " " << parte;
        suma += nodo_parte.Codificados();
      }
    EXPECT_EQ(suma, tam);
    TMapStats& celdas0 = capas.Get("Layer0", false, 5).Get("Cells", false, 5);
    EXPECT_EQ(celdas0.CuentaHijos(), bandas);
    if (bandas) EXPECT_EQ(celdas0.Get("Cell", false, 5).Usos(), 4 + 2) << "four cells, and two look-ups here";
    TMapStats& geo = raiz.Get("Geocoding", false, 5);
    EXPECT_EQ(geo.Codificados(), geo.Get("Head", false, 5).Codificados() + geo.Get("Index", false, 5).Codificados() +
                                     geo.Get("POIs", false, 5).Codificados());
  }
}
