// The generic importer over a Polish MP source: one joined MP file gives the roads and areas,
// the POI map and the settlement map of a compiled map, each kind keyed to its layers.
#include "mapfactory/mapImportRX.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"
#include "tests/mapfactory/mapImport_prueba.h"

using mapimport_prueba::Ejecucion;

namespace {

const char* const kMP =
    "[IMG ID]\nID=5\nName=Prueba\n[END-IMG ID]\n"
    "[POLYLINE]\nType=0x16\nLabel=Path\nRoadID=1\nData0=(41.01,2.01),(41.05,2.1),(41.09,2.19)\n"
    "Nod0=0,11,0\nNod1=2,12,0\n[END]\n"
    "[POLYLINE]\nType=0x0D\nLabel=Track\nData0=(41.02,2.02),(41.08,2.18)\n[END]\n"
    "[POLYGON]\nType=0x53\nLabel=Lake\nData0=(41.02,2.02),(41.02,2.08),(41.07,2.08),(41.07,2.02),(41.02,2.02)\n"
    "Data0=(41.04,2.04),(41.04,2.05),(41.05,2.05),(41.05,2.04),(41.04,2.04)\n[END]\n"
    "[POI]\nType=0x2A00\nLabel=Inn\nData0=(41.03,2.03)\n[END]\n"
    "[POI]\nType=0x2F08\nLabel=Station\nData0=(41.06,2.15)\n[END]\n"
    "[POI]\nType=0x0B00\nLabel=Vila\nData0=(41.08,2.07)\n[END]\n"
    "[Restrict]\nNod=12\nTraffPoints=11,12,13\nTraffRoads=1,2\n[END-Restrict]\n";

const char* const kClayMP = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer id="25" name="paths"/><layer id="11" name="tracks"/><layer id="7197" name="lakes"/>
<layer id="4353" name="inns"/><layer id="4609" name="stations"/><layer id="8196" name="towns"/></layers>
)";

// The file of the folder whose name ends so; empty when none.
std::string Acabado_En(const std::string& carpeta, const std::string& fin) {
  std::string r;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > fin.size() && n.substr(n.size() - fin.size()) == fin) r = carpeta + n;
    }
    ::closedir(d);
  }
  return r;
}

// Compiles an MP text as the one source of a run; the warnings it raised go to avisos.
struct CompilaMP {
  Ejecucion e{"NotRoutableMap=1\nSaveMPVMaps=1\n", "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\ncapasNoUsar=4353,11\n",
              "factorX=3000\nfactorY=3000\nformatoFuentes=MP\ntheMap=todo.mp\nmapList=todo.mp\n"
              "networkMap=todo\nmapListPOIs=todo\nlocalityMap=todo\n"};
  std::map<int, std::vector<std::string>> avisos;
  std::string vmap;

  bool Corre(const std::string& mp, DString& error) {
    varno_test::WriteFile(e.run + "src/todo.mp", mp);
    ::mkdir((e.config + "clay").c_str(), 0700);
    varno_test::WriteFile(e.config + "clay/layers.clay", kClayMP);
    CallbackWarningsVarnoxis.Instala(
        [](void* c, int codigo, const char* t, int) {
          (*static_cast<std::map<int, std::vector<std::string>>*>(c))[codigo].push_back(t);
        },
        &avisos);
    const bool ok = TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error);
    CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
    vmap = Acabado_En(e.run + "output_2010/", ".vmap");
    return ok;
  }
  // Distinct entities of level 0 per layer.
  std::map<int, int> Nivel0() {
    std::map<int, std::set<int>> ids;
    TMapaVectorialFast m(nullptr);
    for (const creador_test::Leida& l : creador_test::Lee(vmap, m))
      if (l.nivel == 0) ids[l.capa].insert(l.id);
    std::map<int, int> r;
    for (const auto& [capa, s] : ids) r[capa] = (int)s.size();
    return r;
  }
};

}  // namespace

TEST(MapImportRX, AnMPSourceCompilesWithItsKindsOnTheirLayers) {
  Registro_Iniciado();
  CompilaMP c;
  DString error;
  ASSERT_TRUE(c.Corre(kMP, error)) << error.c_str();
  ASSERT_FALSE(c.vmap.empty());
  Ejecucion& e = c.e;
  auto& textos = c.avisos;
  // Level 0: the lines and the area from the network map, the used POI and the town; the
  // POI of a layer not used stays out of the map and is named in its warning.
  EXPECT_EQ(c.Nivel0(), (std::map<int, int>{{25, 1}, {4609, 1}, {7197, 1}, {8196, 1}}));
  EXPECT_EQ(textos[25005], std::vector<std::string>{"Unknown POIs layers not used (1): 10752 [0x2A00]"});
  // The track's layer is not used either: left out of the map, its MP type named.
  EXPECT_EQ(textos[25004], std::vector<std::string>{"Unknown layers not used (1): 13 [0xD]"});
  EXPECT_TRUE(textos[25003].empty());

  // The developer's copies of the POI and settlement maps, beside the map.
  for (const auto& [paso, cuenta] : {std::pair{"_pois.mpv", 2}, {"_localities.mpv", 1}}) {
    const std::string f = Acabado_En(e.run + "output_2010/", paso);
    ASSERT_FALSE(f.empty()) << paso;
    TMapaVectorial v(nullptr);
    DString err;
    ASSERT_TRUE(v.Lee_MPV(TStringNomFitx(f.c_str()), err, nullptr)) << err.c_str();
    EXPECT_EQ(v.cjto.Numero(), cuenta) << paso;
  }
}

TEST(MapImportRX, AnMPSourceThatBreaksOffKeepsWhatCameBeforeAndSaysSo) {
  Registro_Iniciado();
  CompilaMP c;
  DString error;
  ASSERT_TRUE(c.Corre(std::string(kMP) + "[POI]\nType=0x2F08\nData0=(41.06,2.16)\n", error)) << error.c_str();
  // The lines, the area and the town read before the fault stay; the POI file adds nothing.
  EXPECT_EQ(c.Nivel0(), (std::map<int, int>{{25, 1}, {7197, 1}, {8196, 1}}));
  ASSERT_EQ(c.avisos[25001].size(), 1u);
  EXPECT_NE(c.avisos[25001][0].find("the file ends inside a section"), std::string::npos) << c.avisos[25001][0];
  EXPECT_EQ(c.avisos[25003].size(), 2u) << "the POI map and the saving of the network map";
}

// Without the datum table no map head can be written: the run ends with a text saying so,
// through the creator entry and through the pipeline called directly, and nothing escapes.
TEST(MapImportRX, ARunWithoutTheDatumTableEndsWithItsText) {
  Registro_Iniciado();
  Datums.Vacia();
  CompilaMP c;
  DString error;
  EXPECT_FALSE(c.Corre(kMP, error));
  EXPECT_NE(std::string(error.c_str()).find("datum table"), std::string::npos) << error.c_str();
  EXPECT_TRUE(c.vmap.empty());

  TMapImportRX imp(TStringNomFitx((c.e.run + "x.creator").c_str()));
  TMonitorProc proc;
  DString directo;
  bool hecho = true;
  EXPECT_NO_THROW(hecho = imp.GenerateMap(proc, directo));
  EXPECT_FALSE(hecho);
  EXPECT_NE(std::string(directo.c_str()).find("datum table"), std::string::npos) << directo.c_str();

  // The same run compiles once the table is back.
  Carga_Tabla_Datums();
  ASSERT_GT(Datums.Numero(), 0);
  CompilaMP otra;
  error = "";
  EXPECT_TRUE(otra.Corre(kMP, error)) << error.c_str();
  EXPECT_FALSE(otra.vmap.empty());
}
