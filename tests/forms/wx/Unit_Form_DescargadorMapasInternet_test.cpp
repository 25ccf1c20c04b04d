// The map-download dialog over a loopback map server: a real modal run downloads the area's
// file and closes by itself; a cancel asks nothing of the server.
#include "forms/wx/Unit_Form_DescargadorMapasInternet.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/TestSupport.h"

namespace {

class DescargadorMapas : public ::testing::Test {
 protected:
  varno_test::TempDir carpeta;
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                    "/tests/MotorVarno/visor/servidor_mapas.py' '" + srv.path() + "' >/dev/null 2>&1 &");
    for (int i = 0; i < 800 && port == 0; i++) {
      std::ifstream f(srv.file("port"));
      if (!(f >> port >> pid)) {
        port = 0;
        usleep(25000);
      }
    }
    ASSERT_GT(port, 0) << "the loopback server did not start";
    varno_test::WriteFile(srv.file("answer"), "tile bytes");
    host = TVisor_Varnoxis::servidor_mapas.c_str();
    mapas = Config.Mapas.Get().c_str();
    TVisor_Varnoxis::servidor_mapas = ("127.0.0.1:" + std::to_string(port)).c_str();
    Config.Mapas = carpeta.path().c_str();
    rect.Incrementa(vista_prueba::Grados(2, 41), 0, true);
    rect.Incrementa(vista_prueba::Grados(2.1, 41.1), 0, true);
  }
  void TearDown() override {
    if (pid > 0) kill(pid, SIGTERM);
    TVisor_Varnoxis::servidor_mapas = host.c_str();
    Config.Mapas = mapas.c_str();
    TForm::Vacia_Resultados_Modales();
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
  // The run's main log stays unopened: the suite's other tests read what they write to it.
  visor_prueba::LogCapturado log{carpeta.file("log.txt")};
  std::string Pedidos() { return varno_test::ReadFile(srv.file("requests")); }
  varno_test::TempDir srv;
  int port = 0, pid = 0;
  std::string exe, host, mapas;
  TRectCoord rect;
};

TEST_F(DescargadorMapas, ACancelAsksNothingOfTheServer) {
  TVisor_Varnoxis visor;
  TForm_DescargadorMapasInternet f(visor);
  TForm::Encola_Resultado_Modal(TForm_DescargadorMapasInternet::kCancelar);
  DString fichero;
  EXPECT_FALSE(f.Ejecuta(1, rect, 10.0, fichero));
  EXPECT_EQ(fichero.strlen(), 0);
  EXPECT_EQ(Pedidos(), "");
}

TEST_F(DescargadorMapas, UI_AModalRunDownloadsTheAreaAndClosesByItself) {
  TVisor_Varnoxis visor;
  TForm_DescargadorMapasInternet f(visor);
  DString fichero;
  ASSERT_TRUE(f.Ejecuta(1, rect, 10.0, fichero));
  EXPECT_FALSE(f.IsShown());
  EXPECT_STREQ(fichero.c_str(), carpeta.file("download_1.jpg").c_str());
  EXPECT_EQ(varno_test::ReadFile(fichero.c_str()), "tile bytes");
  const std::string p = Pedidos();
  EXPECT_EQ(p.find("/mapserver/download.php?kind=1&lat1=41.000000&lon1=2.000000&lat2=41.100000&lon2=2.100000"
                   "&res=10.000000&instid="),
            0u)
      << p;
}

TEST_F(DescargadorMapas, UI_AModelessRunAnswersAtOnceAndDownloadsWhenTheLoopTurns) {
  TVisor_Varnoxis visor;
  TForm_DescargadorMapasInternet f(visor);
  DString fichero;
  ASSERT_TRUE(f.Ejecuta_Modeless(1, rect, 10.0, fichero, nullptr));
  EXPECT_TRUE(f.IsShown());
  EXPECT_EQ(Pedidos(), "") << "nothing is fetched before the loop turns";
  EXPECT_FALSE(f.Ejecuta_Modeless(1, rect, 10.0, fichero, nullptr)) << "one download at a time";
  for (int i = 0; i < 200 && f.IsShown(); i++) {
    wxTheApp->Yield(true);
    usleep(5000);
  }
  EXPECT_FALSE(f.IsShown());
  EXPECT_STREQ(visor.nom_mapa_descargando.c_str(), carpeta.file("download_1.jpg").c_str());
  EXPECT_EQ(varno_test::ReadFile(carpeta.file("download_1.jpg")), "tile bytes");
}

}  // namespace
