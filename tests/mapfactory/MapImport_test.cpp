// The creator-file entry of the map factory: dispatch by extension, batches, the error text of
// a run, and the engine's import worker reaching it once bound.
#include "mapfactory/MapImport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/visor/visor_resto.h"
#include "support/TestSupport.h"
#include "tests/mapfactory/mapImport_prueba.h"

using mapimport_prueba::Ejecucion;

namespace {

// A run that ends well after its configuration: nothing but the configuration is done.
const char* const kSoloConfig = "DecompressOnly=1\n";

}  // namespace

TEST(MapImport, DispatchByExtension) {
  Ejecucion e;
  struct Case {
    const char* nombre;
    bool escribir;
    std::string error;
  } cases[] = {
      {"x.mq_creator", true, "Solo archivos ta_creator, mq_creator y creator!"},
      {"x.txt", true, "Solo archivos ta_creator, mq_creator y creator!"},
      {"x.creatorX", true, "No hay suficientes vmap para linkar correctamente"},  // the job runs: no pair named
      {"x.TA_CREATORE", true, "Error en mapa_3dbf"},  // the job runs: its creator names no footprint map
      {"x.cnig_creator", true, "Carpeta planimetria no encontrada"},  // the job runs: no folder named
      {"x.map_conversor", true, "This program cannot read DBF conversion files yet: " + e.run + "x.map_conversor"},
      {"gone.creator", false, "Cannot open file " + e.run + "gone.creator"},
      // Each source gets its importer, which reads the whole configuration before it stops.
      // A vendor delivery goes on to its sources, and needs its street map.
      {"a.ta_creator", true, "map.cfg names no road network map (networkMap)"},
      {"a.nq_creator", true, "map.cfg names no road network map (networkMap)"},
      // A shapefile set goes on to its sources, and needs its extent.
      {"a.Creator", true, "a.Creator: the key lat1, lon1, lat2, lon2 is missing or not valid"},
  };
  int contador = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    if (c.escribir) e.Creador(c.nombre, "");
    DString error;
    TMonitorProc monitor;
    EXPECT_FALSE(TMapImport::MapImport((e.run + c.nombre).c_str(), &monitor, error));
    EXPECT_EQ(std::string(error.c_str()), c.error);
    // Only the importers name a map, each taking the next build number.
    if (c.error.find("map generation") != std::string::npos || c.error.find("lat1") != std::string::npos ||
        c.error.find("networkMap") != std::string::npos) {
      contador++;
      EXPECT_NE(e.Autonum().find("Autonum_2010=" + std::to_string(contador)), std::string::npos) << e.Autonum();
    }
  }
  // A run that asks for the configuration only succeeds.
  e.Version(kSoloConfig);
  DString error;
  EXPECT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
}

TEST(MapImport, BatchesRunTheirMembersInTurn) {
  Ejecucion e(kSoloConfig);
  // A member that ran made its output folder beside its creator file; a run that only
  // prepares its sources takes no build number.
  auto corrio = [&](const std::string& carpeta) {
    struct stat st;
    return ::stat((e.run + carpeta + "output_2010").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  for (const char* c : {"s1", "s2"}) {
    ::mkdir((e.run + c).c_str(), 0700);
    varno_test::WriteFile(e.run + c + "/version.ini", varno_test::ReadFile(e.run + "version.ini"));
  }
  struct Case {
    const char* lote;
    const char* texto;
    const char* miembro;  // member file written, with its extension
    bool ok;
    std::vector<std::string> corridos;  // folders of the members that ran
  } cases[] = {
      // A gap ends the batch: "map3" never runs (its file is not even there).
      {"b.creatorB", "map1= a \nmap3=missing\n", "a.creator", true, {""}},
      {"b.creatorB", "map1=s1/a\nmap2=s2/a\n", "", true, {"s1/", "s2/"}},
      // "mapType" chooses the members' kind, over the batch's own extension.
      {"b.creatorB", "mapType=NQ\nmap1=n\n", "n.nq_creator", true, {""}},
      {"b.ta_creatorB", "map1=t\n", "t.ta_creator", true, {""}},
      {"b.nq_creatorB", "mapType=TA\nmap1=t\n", "t.ta_creator", true, {""}},
      // A failing member ends the batch with its text, after the members before it ran.
      {"b.creatorB", "map1=missing\nmap2=a\n", "a.creator", false, {}},
      {"b.creatorB", "map1=s1/a\nmap2=missing\n", "", false, {"s1/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texto);
    for (const char* d : {"", "s1/", "s2/"}) ::rmdir((e.run + d + "output_2010").c_str());
    e.Creador(*c.miembro ? c.miembro : "s1/a.creator", "");
    if (!*c.miembro) e.Creador("s2/a.creator", "");
    varno_test::WriteFile(e.run + c.lote, c.texto);
    DString error;
    EXPECT_EQ(TMapImport::MapImport((e.run + c.lote).c_str(), nullptr, error), c.ok) << error.c_str();
    if (!c.ok) {
      EXPECT_EQ(std::string(error.c_str()), "Cannot open file " + e.run + "missing.creator");
    }
    for (const std::string& d : c.corridos) EXPECT_TRUE(corrio(d)) << d;
    if (c.corridos.empty()) {
      EXPECT_FALSE(corrio(""));
    }
    EXPECT_EQ(e.Autonum().find("Autonum_2010"), std::string::npos) << e.Autonum();
    ::remove((e.run + c.miembro).c_str());
  }
  // A cancelled monitor stops after the running member.
  e.Creador("a.creator", "");
  varno_test::WriteFile(e.run + "c.creatorB", "map1=a\nmap2=missing\n");
  TMonitorProc monitor;
  monitor.stop = true;
  DString error;
  EXPECT_TRUE(TMapImport::MapImport((e.run + "c.creatorB").c_str(), &monitor, error)) << error.c_str();
  // An unreadable batch: the reader's text.
  EXPECT_FALSE(TMapImport::MapImport((e.run + "none.creatorB").c_str(), nullptr, error));
  EXPECT_NE(std::string(error.c_str()).find("none.creatorB"), std::string::npos) << error.c_str();
}

TEST(MapImport, EngineWorkerReachesTheBoundImporter) {
  Ejecucion e("", "Keyboard=\n");
  Enlaza_Importador_Mapas();
  DString error;
  const std::string n = e.run + "x.creator";
  EXPECT_FALSE(func_import_maps((void*)n.c_str(), error, nullptr));
  EXPECT_STREQ(error.c_str(), "x.creator: the key Keyboard is missing or not valid");
  SetFuncImportaMapas(nullptr);
}

// The run prepares its folders and joins the areas' parts of each listed layer before it
// stops (here at the end of the preparation).
TEST(MapImport, ARunJoinsTheAreasPartsIntoItsTemporaryFolder) {
  Ejecucion e(kSoloConfig, "",
              "factorX=3000\nfactorY=3000\nSubcarpetas=1\nformatoFuentes=txt\ntheMap=todo.txt\nmapList=rios,pozos\n"
              "NombresParciales=es_\n");
  for (const char* area : {"src/a1", "src/a2"}) ::mkdir((e.run + area).c_str(), 0700);
  varno_test::WriteFile(e.run + "src/a1/es_rios", "r1\n");
  varno_test::WriteFile(e.run + "src/a2/es_rios", "r2\n");
  varno_test::WriteFile(e.run + "src/a2/es_pozos", "p2\n");
  varno_test::WriteFile(e.run + "src/a1/otro", "x\n");
  DString error;
  ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
  EXPECT_EQ(varno_test::ReadFile(e.run + "temp_2010/x/todo.txt"), "r1\nr2\np2\n");
  struct stat st;
  EXPECT_EQ(::stat((e.run + "output_2010").c_str(), &st), 0);
}
