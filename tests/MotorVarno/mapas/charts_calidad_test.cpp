// Routing quality control: pair and random tests over a map's road network, their waypoint
// files in the user's "debug" folder, the report file, and the routing settings put back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_mapas.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/charts_balizas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "mapa_calles_prueba.h"
#include "red_prueba.h"

using namespace red_prueba;
using charts_prueba::Anyade;

namespace {

std::string Lee(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Existe(const std::string& f) {
  struct stat st;
  return stat(f.c_str(), &st) == 0;
}

// The messages the host would show.
std::vector<std::string> mensajes;
int Mensaje(void*, const char* texto, const char* titulo, int, int, TCallbackVarno*) {
  mensajes.push_back(std::string(titulo) + ": " + texto);
  return 1;
}

// A user data folder of the test's own, and the settings the runs must leave as they were.
struct Entorno {
  varno_test::TempDir dir;
  DString app = TStringNomFitx::Ret_Path_AppData();
  int params = Config.rutas.Params_Shortest_Route.GetValor();
  bool tmc = Config.tiempo_real.Use_TMC_for_Routing.Get();
  EnlacesRutas rutas;
  Entorno() {
    TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/").c_str());
    Enlaza_Balizas_a_Mapas();
    Config.rutas.Params_Shortest_Route = 12;
    Config.tiempo_real.Use_TMC_for_Routing = true;
    mensajes.clear();
    SetCallbackProcesosLentos(nullptr, &Mensaje, nullptr);
  }
  ~Entorno() {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    Config.rutas.Params_Shortest_Route = params;
    Config.tiempo_real.Use_TMC_for_Routing = tmc;
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }
  std::string Debug(const char* f) { return dir.path() + "/debug/" + f; }
  void Ajustes_Intactos() {
    EXPECT_EQ(Config.rutas.Params_Shortest_Route.GetValor(), 12);
    EXPECT_TRUE(Config.tiempo_real.Use_TMC_for_Routing.Get());
  }
};

TEST(TCjtoChartsCalidad, RandomTestsLeaveTheSettingsAndWriteTheirFilesInTheUsersDebugFolder) {
  Entorno e;
  TCjtoCharts set(nullptr);
  const std::string fichero = e.dir.file("roads.mpvf");
  RedPrueba* red = new RedPrueba({P(0.5, 40.5), P(0.6, 40.5), P(0.7, 40.5)});
  TMapa* m = Anyade(set, new MapaRed(fichero.c_str(), 10, red));
  ASSERT_TRUE(set.QualityControl(*m, nullptr));
  e.Ajustes_Intactos();
  EXPECT_EQ(red->llamadas.size(), 1100u);
  EXPECT_TRUE(Existe(e.Debug("roads_100.wpt")));
  EXPECT_TRUE(Existe(e.Debug("roads_1000.wpt")));
  EXPECT_EQ(Lee(e.dir.file("roads.mpvf_quality")),
            "Routing test 100 attempts\r\n\t0 errors\r\n\t0 retrys\r\n\t0 slow routes\r\n"
            "Routing test 1000 attempts\r\n\t0 errors\r\n\t0 retrys\r\n\t0 slow routes\r\n");
  EXPECT_TRUE(mensajes.empty()) << "a check that passed says nothing";

  // A cancelled run stops without a report and still puts the settings back.
  TMonitorProc parado;
  parado.stop = true;
  EXPECT_FALSE(set.QualityControl(*m, &parado));
  e.Ajustes_Intactos();
}

TEST(TCjtoChartsCalidad, PairTestRunsWholePairsOfItsInputFile) {
  Entorno e;
  TCjtoCharts set(nullptr);
  const std::string fichero = e.dir.file("roads.mpvf");
  const TPuntoCoord a = P(0.5, 40.5), b = P(0.6, 40.5), c = P(0.7, 40.5);
  RedPrueba* red = new RedPrueba({a, b, c});
  red->destinos_fallidos.push_back(c);
  TMapa* m = Anyade(set, new MapaRed(fichero.c_str(), 10, red));
  {
    // Five waypoints: two pairs, the last one ignored. The second pair fails.
    std::unique_ptr<TListaPuntosCharts> in(Enlaces_Balizas_Charts().crea_lista());
    for (const TPuntoCoord& p : {a, b, a, c, b}) in->Anyade("w", p);
    DString error;
    mkdir((e.dir.path() + "/debug").c_str(), 0755);
    ASSERT_TRUE(in->Guarda(e.Debug("roads_TEST_IN.wpt").c_str(), error)) << error.c_str();
  }
  ASSERT_TRUE(set.QualityControl(*m, nullptr));
  e.Ajustes_Intactos();
  EXPECT_EQ(red->llamadas.size(), 2u);
  EXPECT_EQ(Lee(e.dir.file("roads.mpvf_quality")),
            "Routing test 2 attempts\r\n\t1 errors\r\n\t0 retrys\r\n\t0 slow routes\r\n");
  // A failed check is shown to the user with its counts.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_NE(mensajes[0].find("The routing check of roads.mpvf failed"), std::string::npos) << mensajes[0];
  EXPECT_NE(mensajes[0].find("2 attempts: 1 ko, 0 retry, 0 slow"), std::string::npos) << mensajes[0];
  std::unique_ptr<TListaPuntosCharts> out(Enlaces_Balizas_Charts().crea_lista());
  DString error;
  ASSERT_TRUE(out->Lee(e.Debug("roads_TEST_OUT.wpt").c_str(), error)) << error.c_str();
  ASSERT_EQ(out->Numero(), 5);
  EXPECT_STREQ(out->Nombre(0).c_str(), "w 0-start");
  EXPECT_STREQ(out->Nombre(1).c_str(), "w 0-end");
  EXPECT_STREQ(out->Nombre(2).c_str(), "w 1-start FAILED");
  EXPECT_STREQ(out->Nombre(3).c_str(), "w 1-end FAILED");
}

TEST(TCjtoChartsCalidad, AMapWithoutNodesCountsEveryAttemptAsRetriedAndSlow) {
  Entorno e;
  TCjtoCharts set(nullptr);
  TMapa* m = Anyade(set, new MapaRed(e.dir.file("vacio.mpvf").c_str(), 10, new RedPrueba({})));
  int reintentos = 0, lentas = 0;
  DString texto;
  EXPECT_EQ(set.ControlCalidadRouting(*m, nullptr, reintentos, lentas, texto, 100, "vacio", false), 100);
  EXPECT_EQ(reintentos, 100);
  EXPECT_EQ(lentas, 100);
  EXPECT_FALSE(Existe(e.Debug("vacio_100.wpt")));
  e.Ajustes_Intactos();
}

// The quality check on street grids compiled by the program (a square of four roads, and 12 x
// 12 streets in cells of 40 crossings): every random pair of crossings is routed, those on the
// network's edges (whose places quantise a step outside it) and on its cell cuts too.
TEST(TCjtoChartsCalidad, EveryPairOfACompiledGridIsRouted) {
  for (int lado : {2, 12}) {
    SCOPED_TRACE(lado);
    Entorno e;
    const std::string fichero = e.dir.file("calles.mpvf");
    DString error;
    ASSERT_TRUE(mapa_calles_prueba::Compila_Calles(fichero, lado, lado, 100, 40, error)) << error.c_str();
    TMapa* m = mapa_calles_prueba::Abre(fichero, error);
    ASSERT_NE(m, nullptr) << error.c_str();
    TCjtoCharts set(nullptr);
    ASSERT_TRUE(set.Anyade_Chart(*m, error, nullptr, "")) << error.c_str();
    int reintentos = 0, lentas = 0;
    DString texto;
    EXPECT_EQ(set.ControlCalidadRouting(*m, nullptr, reintentos, lentas, texto, 1000, "calles", false), 0);
    e.Ajustes_Intactos();
  }
}

}  // namespace
