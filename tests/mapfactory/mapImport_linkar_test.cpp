// Linking the networks of neighbouring maps: the node search over networks the network
// compiler made, the newest numbered map, and the link file's errors.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/red_creator.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"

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

// A compiled map (with the checksum at its end) whose network is a road through nodes at
// these longitudes on 41.545 N, the nodes of frontera on its border.
std::string Mapa_Linkar(std::vector<double> lons, std::vector<int> frontera, int id_int, int serie,
                        const std::string& temporal) {
  TRedCompilar f;
  for (double x : lons) f.nodos.push_back({x, 41.545});
  for (size_t i = 0; i + 1 < lons.size(); i++) {
    TEnlaceCompilar e;
    e.a = (int)i, e.b = (int)i + 1, e.tramo = (int)i + 1, e.metros = 800;
    f.enlaces.push_back(e);
  }
  celdas_test::Capas capas;
  TDibVect d;
  celdas_test::Llena(d, {{1, TPolilineaFast::LINEA, {{10, 10}, {900, 900}}, "St"}});
  d.rect = TRectIGd(449000, 451000, 4601000, 4599000);
  for (int i = 0; i < d.num_punts; i++) d.puntsf[i].x += 449000, d.puntsf[i].y += 4599000;
  DString error;
  mpvf_test::Mapa m;
  m.id_int = id_int, m.serie = serie;
  m.sw[0] = 2.38, m.sw[1] = 41.53, m.ne[0] = 2.42, m.ne[1] = 41.56;
  m.xy[0] = 449000, m.xy[1] = 4599000, m.xy[2] = 451000, m.xy[3] = 4601000;
  m.niveles[0].nx = m.niveles[0].ny = 1;
  m.niveles[0].escala = 1;
  m.niveles[0].celdas = {celdas_test::Escribe(d, capas.capas, 0, 15, error)};
  m.red_en = [f, frontera, temporal](int64_t inicio) {
    TRedesMapa hecha;
    hecha.redes[0] = new TRedMapa(true, &hecha.tmc);
    std::vector<int32_t> id;
    DString e;
    TFicheroQRB w;
    std::string b(inicio, '\0');
    if (!Compila_Red_Celdas(f, *hecha.redes[0], &hecha.tmc, id, e)) ADD_FAILURE() << e.c_str();
    for (int n : frontera) hecha.redes[0]->AnyadeNodoInternacionalVacio(id[(size_t)n], vector2Df{0, 0});
    if (!w.Abre(TStringNomFitx(temporal.c_str()), mfEscritura | mfBinario, &e) ||
        !w.PonTokenBin(b.data(), (int)b.size()) ||
        !Guarda_Bloque_Redes(w, hecha.redes[0], nullptr, 8, nullptr, nullptr, e) || !w.Cierra(&e)) {
      ADD_FAILURE() << e.c_str();
      return std::string();
    }
    return varno_test::ReadFile(temporal).substr((size_t)inicio);
  };
  // The factory ends every map in the CRC-32 of all before it.
  std::string b = mpvf_test::Escribe(m);
  const uint32_t c = (uint32_t)crc32(0L, reinterpret_cast<const Bytef*>(b.data()), (uInt)b.size());
  for (int k = 0; k < 4; k++) b += (char)(c >> (8 * k));
  return b;
}

// The international nodes of a map's network as (linked map, linked node).
std::vector<std::pair<int, int>> Enlaces_Linkar(const std::string& fichero) {
  TMapaVectorialFast m(nullptr);
  DString e;
  std::vector<std::pair<int, int>> r;
  EXPECT_TRUE(m.Abre(TStringNomFitx(fichero.c_str()), e, false, nullptr, nullptr)) << e.c_str();
  TRedesMapa* redes = m.GetRedesMapa();
  if (!redes || !redes->redes[0]) return r;
  for (int i = 0; i < redes->redes[0]->nodos_ex.Numero(); i++)
    r.emplace_back(redes->redes[0]->nodos_ex[i].id_mapa, redes->redes[0]->nodos_ex[i].nodo_mapa);
  return r;
}

}  // namespace

TEST(Linkar, MapFilesOfOneSeriesLinkAndStillCheck) {
  Carga_Tabla_Datums();
  Registro_Iniciado();
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("a_1.vmap"), Mapa_Linkar({2.39, 2.40}, {1}, 5, 7, d.file("t")));
  varno_test::WriteFile(d.file("b_1.vmap"), Mapa_Linkar({2.40, 2.41}, {0}, 6, 7, d.file("t")));
  varno_test::WriteFile(d.file("c_1.vmap"), Mapa_Linkar({2.40, 2.41}, {0}, 8, 9, d.file("t")));
  const std::string c_antes = varno_test::ReadFile(d.file("c_1.vmap"));
  const std::string a_antes = varno_test::ReadFile(d.file("a_1.vmap"));
  ASSERT_EQ(Enlaces_Linkar(d.file("a_1.vmap")), (std::vector<std::pair<int, int>>{{0, 0}}));
  // Another series: nothing changes.
  varno_test::WriteFile(d.file("x.creatorX"), "path=" + d.path() + "/\nlinkA1=a.vmap\nlinkB1=c.vmap\n");
  DString error;
  EXPECT_FALSE(TMapImport::MapImport(d.file("x.creatorX").c_str(), nullptr, error));
  EXPECT_STREQ(error.c_str(), "Los idSerie deben ser identicos!");
  EXPECT_EQ(varno_test::ReadFile(d.file("a_1.vmap")), a_antes);
  EXPECT_EQ(varno_test::ReadFile(d.file("c_1.vmap")), c_antes);
  // A map that opens but does not end in its checksum is not the factory's: the rewrite would
  // put one over its last bytes. Refused, and both maps stay as they were.
  const std::string b_bien = varno_test::ReadFile(d.file("b_1.vmap"));
  const std::string b_sin = b_bien.substr(0, b_bien.size() - 4);
  varno_test::WriteFile(d.file("b_1.vmap"), b_sin);
  varno_test::WriteFile(d.file("x.creatorX"), "path=" + d.path() + "/\nlinkA1=a.vmap\nlinkB1=b.vmap\n");
  EXPECT_FALSE(TMapImport::MapImport(d.file("x.creatorX").c_str(), nullptr, error));
  EXPECT_EQ(std::string(error.c_str()), "The map's checksum is wrong: " + d.file("b_1.vmap"));
  EXPECT_EQ(varno_test::ReadFile(d.file("a_1.vmap")), a_antes);
  EXPECT_EQ(varno_test::ReadFile(d.file("b_1.vmap")), b_sin);
  varno_test::WriteFile(d.file("b_1.vmap"), b_bien);

  varno_test::WriteFile(d.file("x.creatorX"), "path=" + d.path() + "/\nlinkA1=a.vmap\nlinkB1=b.vmap\n");
  std::string primera[2];
  for (int pasada = 0; pasada < 2; pasada++) {
    error = "";
    ASSERT_TRUE(TMapImport::MapImport(d.file("x.creatorX").c_str(), nullptr, error)) << error.c_str();
    const std::vector<std::pair<int, int>> ea = Enlaces_Linkar(d.file("a_1.vmap"));
    const std::vector<std::pair<int, int>> eb = Enlaces_Linkar(d.file("b_1.vmap"));
    ASSERT_EQ(ea.size(), 1u);
    ASSERT_EQ(eb.size(), 1u);
    EXPECT_EQ(ea[0].first, 6);
    EXPECT_EQ(eb[0].first, 5);
    for (int k = 0; k < 2; k++) {
      const std::string f = d.file(k ? "b_1.vmap" : "a_1.vmap");
      EXPECT_EQ(varno_test::Run(std::string(varno_test::Python()) +
                                " -c \"import zlib,struct,sys; b=open(sys.argv[1],'rb').read(); "
                                "sys.exit(0 if struct.unpack('<I', b[-4:])[0] == zlib.crc32(b[:-4]) else 1)\" '" +
                                f + "'")
                    .status,
                0)
          << f;
      if (pasada == 0) primera[k] = varno_test::ReadFile(f);
      else EXPECT_EQ(varno_test::ReadFile(f), primera[k]) << "a second run gives the same file";
    }
  }
}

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
