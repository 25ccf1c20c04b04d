#include "mapfactory/indice_geocodes_mpvf_creator_teleatlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/area_admin_crt.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/red_creator_teleatlas.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

using namespace varno_test;

namespace {

// The delivery's tables written by pyshp from a JSON description.
bool EntregaTA(const std::string& carpeta, const std::string& json) {
  WriteFile(carpeta + "/desc.json", json);
  const std::string script = SourceDir() + "/tests/mapfactory/indice_geocodes_teleatlas_entrega.py";
  return Run(std::string(Python()) + " " + script + " " + carpeta + " " + carpeta + "/desc.json >/dev/null 2>&1 && echo ok")
             .output == "ok\n";
}

// The code path of a level: ESP, region 09, province 08 (levels 2 to 6 empty), then more.
std::string OrdenTA(const std::vector<std::string>& mas = {}) {
  std::vector<std::string> o = {"ESP", "09", "", "", "", "", "", "08"};
  for (const std::string& m : mas) o.push_back(m);
  std::string t = "[";
  for (size_t i = 0; i < o.size(); i++) t += (i ? ",\"" : "\"") + o[i] + "\"";
  return t + "]";
}

// A country, a region, an unnamed level-3 area, a province, three cities and a part of the
// first; the map is the square of 10 km from (2 E, 41 N).
const std::string kAreas =
    "\"a0\":[{\"id\":1,\"name\":\" Espanya\\t\",\"namelc\":\"SPA\",\"orders\":[\"ESP\"],\"box\":[0,0,10000]},"
    "{\"id\":2,\"name\":\"\",\"orders\":[\"XXX\"],\"box\":[0,0,10000]}],"
    "\"a1\":[{\"id\":10,\"name\":\"Catalunya\",\"orders\":[\"ESP\",\"09\"],\"box\":[0,0,10000]}],"
    "\"a3\":[{\"id\":30,\"name\":\"\",\"orders\":[\"ESP\",\"09\",\"\",\"Z3\"],\"box\":[0,0,10000]}],"
    "\"a7\":[{\"id\":707000,\"name\":\"Barcelona P\",\"orders\":" + OrdenTA() + ",\"box\":[0,0,10000]}],"
    "\"a8\":[{\"id\":800,\"name\":\"Barcelona\",\"citycenter\":5000,\"orders\":" + OrdenTA({"08019"}) +
    ",\"box\":[0,0,4000]},"
    "{\"id\":801,\"name\":\"Badalona\",\"orders\":" + OrdenTA({"08015"}) + ",\"box\":[5000,0,4000]},"
    "{\"id\":802,\"name\":\"Hospitalet\",\"citycenter\":5001,\"orders\":" + OrdenTA({"08101"}) +
    ",\"box\":[0,5000,4000]}],"
    "\"a9\":[{\"id\":900,\"name\":\"Gracia\",\"orders\":" + OrdenTA({"08019", "G1"}) + ",\"box\":[0,0,1000]}]";

// The built-up areas: one of the first city, one outside the map giving the third city its
// postcode, one of class 8 named as its city (not an area).
const std::string kSM =
    "\"sm\":[{\"id\":5000,\"adminclass\":10,\"name\":\"Eixample\",\"buaid\":950,\"axid\":800,\"postcode\":\"08001\","
    "\"axname\":\"Barcelona\",\"box\":[100,100,500]},"
    "{\"id\":5001,\"adminclass\":10,\"name\":\"Lluny\",\"buaid\":951,\"axid\":802,\"postcode\":\"08999\","
    "\"axname\":\"Hospitalet\",\"box\":[60000,60000,500]},"
    "{\"id\":5002,\"adminclass\":8,\"name\":\"Same\",\"buaid\":952,\"axid\":800,\"postcode\":\"08002\","
    "\"axname\":\"Same\",\"box\":[200,200,500]}]";

TPuntoCoord PuntoTA(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

struct IndiceTA {
  std::vector<DString> idiomas;
  TIndiceGeoCodesMPVFCreatorTeleatlas b{nullptr, 1252, 1252};
  IndiceTA(const std::string& carpeta, int version_mapa) {
    b.idiomas = &idiomas;
    b.carpeta_datos = carpeta.c_str();
    b.SetVersion(version_mapa);
    b.rect_mapa[0] = PuntoTA(2.0, 41.0);
    b.rect_mapa[1] = PuntoTA(2.12, 41.09);
    b.restringe = 1;
  }
  TAreaAdmin_CRT* Area(int64_t id) { return b.Busca_Area_Id64_f9(id, 10); }
  int64_t Padre(int64_t id) {
    TAreaAdmin_CRT* a = Area(id);
    return a && a->padre ? a->padre->id64 : -1;
  }
};

std::set<std::string> CallesTA(TAreaAdmin_CRT* a) {
  std::set<std::string> s;
  if (!a || !a->calles) return s;
  for (const auto& c : a->calles->calles) s.insert(c->nom.c_str());
  for (const auto& c : a->calles->arbol) s.insert(c.second->nom.c_str());
  return s;
}

}  // namespace

// The area maps by level: codes place each area; an unnamed country is left out, an unnamed
// level-3 area is not; names are trimmed; parts of a city are level 9 from map version 24 and
// cities of the province before (and after 35); the built-up areas are parts of their city with its postcode,
// one outside the map still gives its postcode to the city it is the centre of.
TEST(IndiceGeoCodesTeleatlas, AreaLevelsAndBuiltUpAreas) {
  TempDir d;
  ASSERT_TRUE(EntregaTA(d.path(), "{" + kAreas + "," + kSM + "}")) << "python";
  struct Caso {
    int version_mapa;
    int nivel_a9;
    int64_t padre_a9;
    int nivel_sm;
  } casos[] = {{23, 8, 707000, 8}, {24, 9, 800, 9}, {26, 9, 800, 9}, {35, 9, 800, 9}, {36, 8, 707000, 8}};
  for (const Caso& k : casos) {
    IndiceTA x(d.path(), k.version_mapa);
    DString error;
    ASSERT_TRUE(x.b.CreateAdministrativeTree(nullptr, "", error));
    EXPECT_EQ(x.Area(2), nullptr);
    ASSERT_NE(x.Area(1), nullptr);
    EXPECT_STREQ(x.Area(1)->nom.c_str(), "Espanya");
    EXPECT_EQ(x.Padre(10), 1);
    ASSERT_NE(x.Area(30), nullptr);
    EXPECT_EQ(x.Area(30)->nivel, 3);
    EXPECT_EQ(x.Padre(707000), 10);
    EXPECT_EQ(x.Padre(800), 707000);
    EXPECT_EQ(x.Area(800)->nivel, 8);
    ASSERT_NE(x.Area(900), nullptr) << k.version_mapa;
    EXPECT_EQ(x.Area(900)->nivel, k.nivel_a9) << k.version_mapa;
    EXPECT_EQ(x.Padre(900), k.padre_a9) << k.version_mapa;
    ASSERT_NE(x.Area(950), nullptr) << k.version_mapa;
    EXPECT_EQ(x.Area(950)->nivel, k.nivel_sm) << k.version_mapa;
    EXPECT_EQ(x.Padre(950), 800);
    EXPECT_EQ(x.Area(950)->zips.count("08001"), 1u);
    EXPECT_EQ(x.Area(800)->zips.count("08001"), 1u);
    EXPECT_EQ(x.Area(951), nullptr);
    EXPECT_EQ(x.Area(952), nullptr);
    EXPECT_EQ(x.Area(802)->zips.count("08999"), 1u);
    EXPECT_TRUE(x.b.centros.empty());
  }
  // Without the built-up areas ("NotUseSM").
  IndiceTA x(d.path(), 24);
  x.b.anyade_sm = false;
  DString error;
  ASSERT_TRUE(x.b.CreateAdministrativeTree(nullptr, "", error));
  EXPECT_EQ(x.Area(950), nullptr);
  EXPECT_TRUE(x.Area(800)->zips.empty());
}

// Index areas: under their parent place, under an index area placed before, under an area
// standing for a parent missing from the tree (same id without its first two digits), or
// recorded with a connected index area already in the tree; the rest counted in warning
// 28000; replaced areas removed; names of both kinds in the languages the builder knows.
TEST(IndiceGeoCodesTeleatlas, IndexAreas) {
  TempDir d;
  const std::string json =
      "{" + kAreas +
      ",\"oa06\":["
      "{\"id\":9001,\"name\":\"Barri\",\"indorder\":8,\"box\":[0,0,500]},"
      "{\"id\":9002,\"name\":\"Subbarri\",\"indorder\":9,\"box\":[0,0,200]},"
      "{\"id\":9003,\"name\":\"Connectat\",\"indorder\":8,\"box\":[0,0,200]},"
      "{\"id\":9005,\"name\":\"Prefix\",\"indorder\":8,\"box\":[0,0,200]},"
      "{\"id\":9006,\"name\":\"Orfe\",\"indorder\":7,\"box\":[0,0,200]},"
      "{\"id\":9007,\"name\":\"Sol\",\"indorder\":3,\"box\":[0,0,200]},"
      "{\"id\":9008,\"name\":\" \",\"indorder\":8,\"box\":[0,0,200]},"
      "{\"id\":9009,\"name\":\"Fora\",\"indorder\":8,\"box\":[80000,80000,200]}],"
      "\"pp\":[[9001,1119,707000,3],[9002,9200,9001,3],[9005,1119,997000,3],[9006,9200,555,3],"
      "[9007,1119,707000,2],[9009,1119,707000,3]],"
      "\"cn\":[[9003,9200,\"OA06\",9001],[9007,9200,\"XX06\",9001],[9007,1,\"OA06\",9001]],"
      "\"ai\":[[801]],"
      "\"an\":[[800,\"Barcelona EN\",\"ENG\"],[800,\"Barcelone\",\"XXX\"]],"
      "\"oanm\":[[9001,9200,\"Neighbourhood\",\"ENG\"],[9002,1111,\"Not\",\"ENG\"]]}";
  ASSERT_TRUE(EntregaTA(d.path(), json)) << "python";
  IndiceTA x(d.path(), 26);
  const int antes = Numero_Avisos_Varnoxis();
  DString error;
  ASSERT_TRUE(x.b.CreateAdministrativeTree(nullptr, "", error));
  EXPECT_EQ(x.Padre(9001), 707000);
  EXPECT_EQ(x.Padre(9002), 9001);
  EXPECT_EQ(x.Area(9002)->nivel, 9);
  EXPECT_EQ(x.Area(9003), nullptr);
  EXPECT_EQ(x.Area(9001)->otros_ids, std::vector<int64_t>{9003});
  EXPECT_EQ(x.b.SearchDuplicatedAreaId(9003, 10, 0), x.Area(9001));
  EXPECT_EQ(x.Padre(9005), 707000);
  for (int64_t id : {9006, 9007, 9008, 9009, 801}) EXPECT_EQ(x.Area(id), nullptr) << id;
  EXPECT_EQ(x.b.index_sin_padre, 2);
  EXPECT_EQ(x.b.index_sin_padre_7, 1);
  EXPECT_GT(Numero_Avisos_Varnoxis(), antes);
  EXPECT_STREQ(Ultimo_Aviso_Texto().c_str(), "Index Areas without parent: 2  ||  (lvl >=7): 1");
  ASSERT_EQ(x.Area(800)->otros_nombres.size(), 1u);
  EXPECT_STREQ(x.Area(800)->otros_nombres[0].nombre.c_str(), "Barcelona EN");
  EXPECT_STREQ(x.Area(800)->otros_nombres[0].idioma.c_str(), "en");
  EXPECT_EQ(x.Area(9001)->otros_nombres.size(), 1u);
  EXPECT_TRUE(x.Area(9002)->otros_nombres.empty());
}

// A connection list holds what the lists of its ids hold, through chains of them.
TEST(IndiceGeoCodesTeleatlas, ConnectionChains) {
  TempDir d;
  ASSERT_TRUE(EntregaTA(d.path(), "{\"cn\":[[10,9200,\"OA06\",11],[11,9200,\"OA06\",12],[12,9200,\"OA06\",13],"
                                "[10,9200,\"OA06\",11],[20,9200,\"OA06\",10],[30,1,\"OA06\",10]]}"))
      << "python";
  IndiceTA x(d.path(), 26);
  std::vector<TIndexRelList> l;
  x.b.LeeFicheroCN(l, nullptr);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].id, 10);
  EXPECT_EQ(l[0].ids, (std::vector<int64_t>{11, 12, 13}));
  EXPECT_EQ(l[3].id, 20);
  EXPECT_EQ(l[3].ids, (std::vector<int64_t>{10, 11, 12, 13}));
}

// The areas of road elements: which area types count by index version, and the count of
// elements without area, the last row's element included.
TEST(IndiceGeoCodesTeleatlas, AreaRelationsOfRoadElements) {
  TempDir tipos;
  ASSERT_TRUE(EntregaTA(tipos.path(), "{" + kAreas + ",\"ta\":[[1,4110,800,1120,0],[2,4110,800,3110,0],"
                                                    "[3,4110,800,1119,1],[4,4110,707000,1119,0]]}"))
      << "python";
  struct Tipos {
    int version_mapa;
    std::vector<int64_t> elementos;
  } por_version[] = {{23, {2, 3}}, {24, {3}}, {25, {3}}, {26, {1, 2, 3}}, {27, {1, 2, 3}}};
  for (const Tipos& k : por_version) {
    IndiceTA x(tipos.path(), k.version_mapa);
    DString error;
    ASSERT_TRUE(x.b.CreateAdministrativeTree(nullptr, "", error));
    std::vector<TIndexRel> r;
    LeeTA(x.b, r, nullptr);
    std::vector<int64_t> e;
    for (const TIndexRel& t : r) e.push_back(t.id);
    EXPECT_EQ(e, k.elementos) << k.version_mapa;
    EXPECT_TRUE(x.b.memo_duplicados.empty());
  }
  struct Cuenta {
    std::string filas;
    std::string aviso;  // empty: none
  } cuentas[] = {
      {"[5,4110,1,1119,0],[5,4110,2,1119,0],[7,4110,800,1119,0]", "Geocoding without area found 1 (1)"},
      {"[5,4110,800,1119,0],[5,4110,2,1119,0],[7,4110,1,1119,0]", "Geocoding without area found 1 (1)"},
      {"[5,4110,1,1119,0],[7,4110,1,1119,0]", "Geocoding without area found 2 (0)"},
      {"[5,4110,800,1119,0],[7,4110,800,1119,0]", ""},
  };
  for (const Cuenta& k : cuentas) {
    TempDir d;
    ASSERT_TRUE(EntregaTA(d.path(), "{" + kAreas + ",\"ta\":[" + k.filas + "]}")) << "python";
    IndiceTA x(d.path(), 26);
    DString error;
    ASSERT_TRUE(x.b.CreateAdministrativeTree(nullptr, "", error));
    std::vector<TIndexRel> r;
    const int antes = Numero_Avisos_Varnoxis();
    LeeTA(x.b, r, nullptr);
    if (k.aviso.empty()) {
      EXPECT_EQ(Numero_Avisos_Varnoxis(), antes) << k.filas;
      continue;
    }
    EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1) << k.filas;
    EXPECT_EQ(Ultimo_Aviso_Codigo(), 28101);
    EXPECT_EQ(std::string(Ultimo_Aviso_Texto().c_str()), k.aviso);
  }
}

// Streets: each GC row of a network road under the areas of its sides (one side standing for
// both, two cities both filing it); FULLNAME for an empty NAME counted; rows outside the
// network or inside a joined segment add nothing; segments without area warned of.
TEST(IndiceGeoCodesTeleatlas, StreetsUnderTheirAreas) {
  TempDir d;
  const std::string json =
      "{" + kAreas +
      ",\"ta\":[[1001,4110,800,1119,0],[1002,4110,800,1119,2],[1003,4110,800,1119,1],[1003,4110,802,1119,2],"
      "[1004,4110,800,1119,0],[1005,4110,800,1119,0],[1006,4110,800,1119,0]],"
      "\"gc\":[{\"id\":1001,\"name\":\"MAJOR\",\"nameprefix\":\"CALLE\",\"l_f_add\":1,\"l_t_add\":9,"
      "\"r_f_add\":2,\"r_t_add\":10,\"l_pc\":\"08012\",\"r_pc\":\"08012\"},"
      "{\"id\":1002,\"name\":\"DRETA\"},{\"id\":1003,\"name\":\"LIMIT\"},"
      "{\"id\":1004,\"fullname\":\"Carrer Nou\"},{\"id\":1005,\"name\":\"UNIT\"},{\"id\":1006,\"name\":\"FORA\"},"
      "{\"id\":1007,\"name\":\"SENSE\"},{\"id\":1008,\"fullname\":\"Fora Xarxa\"}]}";
  ASSERT_TRUE(EntregaTA(d.path(), json)) << "python";
  IndiceTA x(d.path(), 26);
  DString error;
  ASSERT_TRUE(x.b.CreateAdministrativeTree(nullptr, "", error));
  // Road records 0 to 6 for elements 1001 to 1007; 1006's road is not in the network.
  TTablaTeleAtlasVarno tabla;
  TListaCarreteras carreteras;
  for (int i = 0; i < 7; i++) {
    tabla.AnyadeEq(1001 + i, i);
    if (i == 5) continue;
    auto c = std::make_unique<TCarretera2>();
    c->id = i;
    c->extremo1 = i == 0 ? -1 : 10 + i;
    c->extremo2 = 20 + i;
    carreteras.push_back(std::move(c));
  }
  tabla.Ordena();
  TTablaSimplific s;
  s.Anyade(7000, 1005, 1099, 7001, 7002, 1, 1);
  s.Reordena();
  s.CreaTablaTramos();
  const int antes = Numero_Avisos_Varnoxis();
  EXPECT_EQ(Anyade_Geocodes(x.b, &s, tabla, carreteras, nullptr, error), 2) << error.c_str();
  EXPECT_EQ(CallesTA(x.Area(800)), (std::set<std::string>{"MAJOR", "DRETA", "LIMIT", "Carrer Nou"}));
  EXPECT_EQ(CallesTA(x.Area(802)), std::set<std::string>{"LIMIT"});
  // The first segment: its road record, its end joint (no start joint), its numbers.
  const TCalle_CRT* major = nullptr;
  for (const auto& c : x.Area(800)->calles->arbol)
    if (std::string(c.second->nom.c_str()) == "MAJOR") major = c.second.get();
  ASSERT_NE(major, nullptr);
  ASSERT_EQ(major->tramos.size(), 1u);
  EXPECT_EQ(major->tramos[0].id_tramo, 0);
  EXPECT_EQ(major->tramos[0].id_nodo, 20);
  EXPECT_EQ(std::vector<int>(major->tramos[0].num, major->tramos[0].num + 4), (std::vector<int>{1, 9, 2, 10}));
  EXPECT_EQ(x.Area(800)->zips.count("08012"), 1u);
  EXPECT_EQ(x.b.BuscaTipoPrefix(DString("CALLE")), major->prefijo);
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);  // every element of TA has its area
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 28100);
  EXPECT_STREQ(Ultimo_Aviso_Texto().c_str(), "Geocoding without area 1");
  // Without the joined segments the element inside one is a street too.
  IndiceTA y(d.path(), 26);
  ASSERT_TRUE(y.b.CreateAdministrativeTree(nullptr, "", error));
  Anyade_Geocodes(y.b, nullptr, tabla, carreteras, nullptr, error);
  EXPECT_EQ(CallesTA(y.Area(800)).count("UNIT"), 1u);
  // A table lacking a column stops the build with the reader's text; NAMESUFFIX may be absent.
  struct Falta {
    const char* columna;
    const char* texto;
  } faltas[] = {{"NAME", "Error Obteniento String"}, {"R_T_ADD", "Error Obteniento Int64"}, {"NAMESUFFIX", ""}};
  for (const Falta& f : faltas) {
    TempDir g;
    ASSERT_TRUE(EntregaTA(g.path(), "{" + kAreas + ",\"gc_drop\":[\"" + f.columna +
                                        "\"],\"gc\":[{\"id\":1001,\"name\":\"MAJOR\"}]}"))
        << "python";
    IndiceTA w(g.path(), 26);
    ASSERT_TRUE(w.b.CreateAdministrativeTree(nullptr, "", error));
    std::string lanzado;
    try {
      Anyade_Geocodes(w.b, nullptr, tabla, carreteras, nullptr, error);
    } catch (const DString& e) {
      lanzado = e.c_str();
    }
    EXPECT_EQ(lanzado, f.texto) << f.columna;
  }
  // No geocoding table: nothing, with the reason.
  TempDir vacia;
  IndiceTA z(vacia.path(), 26);
  error = "";
  EXPECT_EQ(Anyade_Geocodes(z.b, nullptr, tabla, carreteras, nullptr, error), 0);
  EXPECT_GT(error.strlen(), 0);
}

// The importer's index builder: the compiler's, with the built-up areas unless "NotUseSM".
TEST(IndiceGeoCodesTeleatlas, ImporterBuilder) {
  for (bool sm : {true, false}) {
    TMapImportTeleatlas imp(TStringNomFitx("x.ta_creator"));
    imp.flags = sm ? (imp.flags | TMapImport::UseSM) : (imp.flags & ~TMapImport::UseSM);
    TRedCreator_Teleatlas creador;
    TRedMapa red;
    std::unique_ptr<TIndiceGeoCodesMPVFCreator> b(imp.SetCreatorIndex(creador, 3, red));
    auto* ta = dynamic_cast<TIndiceGeoCodesMPVFCreatorTeleatlas*>(b.get());
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(ta->anyade_sm, sm);
    EXPECT_EQ(creador.indice, static_cast<TEntradaIndiceDirecciones*>(b.get()));
  }
}
