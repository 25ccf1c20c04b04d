// Linking the networks of neighbouring maps: the node search over networks the network
// compiler made, the newest numbered map, and the link file's errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/red_creator.h"
#include "support/TestSupport.h"

namespace {

// A straight road through nodes at these longitudes on 41 N.
struct RedLinkar {
  TRedMapa red{true, nullptr};
  std::vector<int32_t> id;
  RedLinkar(std::vector<double> lons, int id_internacional) {
    TRedCompilar f;
    for (double x : lons) f.nodos.push_back({x, 41.0});
    for (size_t i = 0; i + 1 < lons.size(); i++) {
      TEnlaceCompilar e;
      e.a = (int)i, e.b = (int)i + 1, e.tramo = (int)i + 1, e.metros = 800;
      f.enlaces.push_back(e);
    }
    DString err;
    EXPECT_TRUE(Compila_Red_Celdas(f, red, nullptr, id, err)) << err.c_str();
    red.id_internacional[0] = id_internacional;
    red.id_internacional[1] = 1;
  }
  TNodoMapaEx& Frontera(int n) {
    return red.AnyadeNodoInternacionalVacio(id[(size_t)n], vector2Df{0, 0});
  }
};

}  // namespace

TEST(Linkar, BorderNodesLinkBothWaysAndOnlyToBorderNodes) {
  RedLinkar a({3.00, 3.01}, 5), b({3.00, 3.01, 3.02}, 6);
  a.Frontera(0);  // lies on a node of b that is not on b's border
  a.Frontera(1);
  TNodoMapaEx& otro = a.Frontera(1);  // linked to a third map: left as it is
  otro.id_mapa = 77, otro.nodo_mapa = 3;
  b.Frontera(1);
  b.Frontera(2);  // nothing of a there
  for (int pasada = 0; pasada < 2; pasada++) {
    TMapImport::Linka_Redes_vmap(a.red, b.red);
    EXPECT_EQ(a.red.nodos_ex[0].id_mapa, 0) << pasada;
    EXPECT_EQ(a.red.nodos_ex[1].id_mapa, 6) << pasada;
    EXPECT_EQ(a.red.nodos_ex[1].nodo_mapa, b.id[1]) << pasada;
    EXPECT_EQ(a.red.nodos_ex[2].id_mapa, 77) << pasada;
    EXPECT_EQ(b.red.nodos_ex[0].id_mapa, 5) << pasada;
    EXPECT_EQ(b.red.nodos_ex[0].nodo_mapa, a.id[1]) << pasada;
    EXPECT_EQ(b.red.nodos_ex[1].id_mapa, 0) << pasada;
  }
  // A link to b that no longer holds is dropped.
  b.red.nodos_ex.Vacia();
  b.Frontera(2);
  TMapImport::Linka_Redes_vmap(a.red, b.red);
  EXPECT_EQ(a.red.nodos_ex[1].id_mapa, 0);
  EXPECT_EQ(a.red.nodos_ex[1].nodo_mapa, 0);
}

TEST(Linkar, TheNewestNumberedMapIsTaken) {
  varno_test::TempDir d;
  for (const char* n : {"map_3.vmap", "map_12.vmap", "map_7.vmap", "map_20.mpvf", "other_99.vmap"})
    varno_test::WriteFile(d.file(n), "x");
  EXPECT_EQ(std::string(TMapImport::BuscaUltimo(TStringNomFitx(d.file("map.vmap").c_str())).c_str()),
            d.file("map_12.vmap"));
  EXPECT_EQ(std::string(TMapImport::BuscaUltimo(TStringNomFitx(d.file("none.vmap").c_str())).c_str()),
            d.file("none.vmap"));
}

TEST(Linkar, LinkFilesThatCannotBeCarriedOutSayWhy) {
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("ok_1.vmap"), "not a map");
  const std::string path = d.path() + "/";
  struct Caso {
    std::string texto, error;
  } casos[] = {
      {"linkA1=a\nlinkA2=b\nlinkA3=c\nlinkB1=a\nlinkB2=b\n", "linkA != linkB"},
      {"path=" + path + "\n", "No hay suficientes vmap para linkar correctamente"},
      {"path=" + path + "\nlinkA1=missing.vmap\nlinkB1=ok_1.vmap\n",
       "Can't open map " + path + "missing.vmap path: " + path},
      {"path=" + path + "\nlinkA1=../etc/x.vmap\nlinkB1=ok_1.vmap\n",
       "Can't open map " + path + "../etc/x.vmap path: " + path},
      {"path=" + path + "\nlinkA1=/etc/passwd\nlinkB1=ok_1.vmap\n",
       "Can't open map " + path + "/etc/passwd path: " + path},
      {"path=" + path + "\nlinkA1=ok.vmap\nlinkB1=ok.vmap\n", "Can't open map " + path + "ok_1.vmap path: " + path},
  };
  for (const Caso& c : casos) {
    varno_test::WriteFile(d.file("x.creatorX"), c.texto);
    DString error;
    EXPECT_FALSE(TMapImport::MapImport(d.file("x.creatorX").c_str(), nullptr, error)) << c.texto;
    EXPECT_EQ(std::string(error.c_str()), c.error) << c.texto;
  }
  EXPECT_EQ(varno_test::ReadFile(d.file("ok_1.vmap")), "not a map");
}
