// The map-download dialog over a loopback map server: a real modal run downloads the area's
// file and closes by itself; a cancel asks nothing of the server. Elevation sources pick their
// downloader by the area, download tiles from `python3 -m http.server` on a task thread, add
// and open the grid, say why a download failed and end on cancel while a server stalls.
#include "forms/wx/Unit_Form_DescargadorMapasInternet.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/visor/camara_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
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
    host = visor_prueba::Servidor_Mapas_Fijo().c_str();
    mapas = Config.directorios.Mapas.Get().c_str();
    visor_prueba::Servidor_Mapas_Fijo() = ("127.0.0.1:" + std::to_string(port)).c_str();
    Config.directorios.Mapas = carpeta.path().c_str();
    rect.Incrementa(vista_prueba::Grados(2, 41), 0, true);
    rect.Incrementa(vista_prueba::Grados(2.1, 41.1), 0, true);
  }
  void TearDown() override {
    if (pid > 0) kill(pid, SIGTERM);
    visor_prueba::Servidor_Mapas_Fijo() = host.c_str();
    Config.directorios.Mapas = mapas.c_str();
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
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TForm_DescargadorMapasInternet f(*propio);
  TForm::Encola_Resultado_Modal(TForm_DescargadorMapasInternet::kCancelar);
  DString fichero;
  EXPECT_FALSE(f.Ejecuta(1, rect, 10.0, fichero));
  EXPECT_EQ(fichero.strlen(), 0);
  EXPECT_EQ(Pedidos(), "");
}

TEST_F(DescargadorMapas, UI_AModalRunDownloadsTheAreaAndClosesByItself) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TForm_DescargadorMapasInternet f(*propio);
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
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TForm_DescargadorMapasInternet f(*propio);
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

// Tiles under /SRTM3/Eurasia/ from python's own server, or a handler that stalls on every
// request after a few bytes.
struct ServidorDem {
  varno_test::TempDir dir;
  int puerto = 0;
  std::string pid;
  explicit ServidorDem(bool lento) {
    varno_test::WriteFile(dir.file("lento.py"),
                          "import http.server, sys, time\n"
                          "class H(http.server.BaseHTTPRequestHandler):\n"
                          "    def do_GET(self):\n"
                          "        self.send_response(200)\n"
                          "        self.send_header('Content-Length', '1000000')\n"
                          "        self.end_headers()\n"
                          "        self.wfile.write(b'x' * 1000)\n"
                          "        self.wfile.flush()\n"
                          "        time.sleep(300)\n"
                          "    def log_message(self, *a): pass\n"
                          "http.server.ThreadingHTTPServer.daemon_threads = True\n"
                          "http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), H).serve_forever()\n");
    std::filesystem::create_directories(dir.file("www/SRTM3/Eurasia"));
    varno_test::Run(std::string(varno_test::Python()) +
                    " -c \"import struct, zipfile; z = zipfile.ZipFile('" + dir.file("www/SRTM3/Eurasia/N41E002.hgt.zip") +
                    "', 'w'); z.writestr('N41E002.hgt', b''.join(struct.pack('>h', 100 + i) for i in range(121))); "
                    "z.close()\"");
    puerto = varno_test::PuertoLocalLibre();
    const std::string orden = lento ? "'" + dir.file("lento.py") + "' " + std::to_string(puerto)
                                    : "-m http.server " + std::to_string(puerto) + " --bind 127.0.0.1 --directory '" +
                                          dir.file("www") + "'";
    pid = varno_test::Run(std::string(varno_test::Python()) + " " + orden + " >/dev/null 2>&1 & echo $!").output;
    varno_test::Espera_Hasta([&] {
      return varno_test::Run(std::string(varno_test::Python()) +
                             " -c \"import socket; socket.create_connection(('127.0.0.1', " + std::to_string(puerto) +
                             "), 1)\" 2>/dev/null")
                 .status == 0;
    });
    url = Config.internet.DEM_SRTM_URL.Get().c_str();
    Config.internet.DEM_SRTM_URL = ("http://127.0.0.1:" + std::to_string(puerto)).c_str();
  }
  ~ServidorDem() {
    Config.internet.DEM_SRTM_URL = url.c_str();
    if (atoi(pid.c_str()) > 0) kill(atoi(pid.c_str()), SIGTERM);
  }
  std::string url;
};

std::vector<std::string> avisos_dem, navegados_dem;

class DescargadorDem : public DescargadorMapas {
 protected:
  void SetUp() override {
    DescargadorMapas::SetUp();
    avisos_dem.clear();
    Application_MessageBox_Guion(
        [](void*, const char* t, const char*, int flags) {
          avisos_dem.push_back(std::string(t) + "|" + std::to_string(flags));
          return 1;
        },
        nullptr);
  }
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    DescargadorMapas::TearDown();
  }
  static void Espera(const std::function<bool()>& hecho) {
    varno_test::Espera_Hasta([&] {
      wxTheApp->Yield(true);
      return hecho();
    });
  }
};

TEST_F(DescargadorDem, TheSourceAndTheAreaPickTheDownloaderItsLinksAndTitle) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TForm_DescargadorMapasInternet f(*propio);
  TRectCoord colorado, arctico;
  colorado.Incrementa(vista_prueba::Grados(-105.5, 39.2), 0, true);
  colorado.Incrementa(vista_prueba::Grados(-104.5, 40.1), 0, true);
  arctico.Incrementa(vista_prueba::Grados(10, 75), 0, true);
  arctico.Incrementa(vista_prueba::Grados(11, 76), 0, true);
  struct Caso {
    int tipo;
    const TRectCoord& r;
    const char* titulo;  // null: no downloader
  } casos[] = {
      {2, rect, "Elevation model DTED level 0"},    {3, rect, "Elevation model SRTM 90 m"},
      {4, colorado, "Elevation model SRTM 30 m"},   {4, rect, "Elevation model SRTM 90 m"},
      {4, arctico, "Elevation model DTED level 0"}, {5, rect, "Elevation model SRTM 30 m"},
      {3, arctico, "Elevation model SRTM 90 m"},    {1, rect, nullptr},
      {6, rect, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(f.Decide_Descargador(c.tipo, c.r) != nullptr, c.titulo != nullptr);
    if (!c.titulo) continue;
    DString fichero;
    ASSERT_TRUE(f.Ejecuta_Modeless(c.tipo, c.r, 30.0, fichero, nullptr));
    EXPECT_FALSE(f.Ejecuta_Modeless(c.tipo, c.r, 30.0, fichero, nullptr)) << "a second start while shown";
    EXPECT_EQ(f.GetTitle().ToStdString(), c.titulo);
    // Available everywhere: even outside the tile zones the button is offered.
    EXPECT_TRUE(f.BotonDescargar->IsShown() && f.BotonDescargar->IsEnabled());
    EXPECT_EQ(f.BotonDescargar->GetLabel().ToStdString(), "&Download");
    const bool dted = c.tipo == 2 || &c.r == &arctico && c.tipo == 4;
    EXPECT_EQ(f.LabelInternet1->IsShown(), !dted);
    if (!dted) {
      EXPECT_EQ(f.LabelInternet1->GetLabel().ToStdString(), Config.internet.DEM_SRTM_URL.Get().c_str());
      // The link goes to the desktop browser.
      navegados_dem.clear();
      Enlaza_Lanza_Navegador([](const char* d) {
        navegados_dem.push_back(d);
        return true;
      });
      f.LabelInternet1Click(nullptr);
      Enlaza_Lanza_Navegador(nullptr);
      EXPECT_EQ(navegados_dem, std::vector<std::string>{Config.internet.DEM_SRTM_URL.Get().c_str()});
    }
    EXPECT_FALSE(f.LabelInternet2->IsShown());
    EXPECT_FALSE(f.BotImportar->IsShown());
    f.BotCancelClick(nullptr);
    EXPECT_FALSE(f.IsShown());
  }
  EXPECT_TRUE(avisos_dem.empty());
}

TEST_F(DescargadorDem, UI_ADownloadedGridIsAddedAndOpenedOrItsFailureShown) {
  ServidorDem srv(false);
  // The grid opens over a map, as the command asks for one.
  visor_prueba::Visor v;
  ASSERT_NO_FATAL_FAILURE(Abre_Mapa_Camara(v, carpeta));
  TForm_DescargadorMapasInternet f(v.visor);
  TRectCoord tesela;
  tesela.Incrementa(vista_prueba::Grados(2.2, 41.2), 0, true);
  tesela.Incrementa(vista_prueba::Grados(2.8, 41.8), 0, true);

  // Modal: the viewer gets the grid's name.
  f.CallAfter([&f] { f.BotonDescargarClick(nullptr); });
  DString fichero;
  ASSERT_TRUE(f.Ejecuta(3, tesela, 90.0, fichero));
  EXPECT_STREQ(fichero.c_str(), carpeta.file("srtm3_N41E002_1x1.hdr").c_str());
  EXPECT_TRUE(std::filesystem::exists(carpeta.file("srtm3_N41E002_1x1.bil")));
  EXPECT_NE(f.lblStatus->GetLabel().ToStdString(), "");

  // Modeless: the dialog adds the grid to the catalogue, opens it and hides.
  const int dems = v.datos.Indice().ListaDems.Numero();
  ASSERT_TRUE(f.Ejecuta_Modeless(3, tesela, 90.0, fichero, nullptr));
  f.BotonDescargarClick(nullptr);
  Espera([&] { return !f.IsShown(); });
  EXPECT_FALSE(f.IsShown());
  EXPECT_STREQ(v.escritorio.nom_mapa_descargando.c_str(), carpeta.file("srtm3_N41E002_1x1_2.hdr").c_str());
  ASSERT_EQ(v.datos.Indice().ListaDems.Numero(), dems + 1) << "catalogued";
  EXPECT_STREQ(v.datos.Indice().ListaDems[dems].nombre.c_str(), carpeta.file("srtm3_N41E002_1x1_2.hdr").c_str());
  ASSERT_EQ(v.datos.relieves.Numero(), 1) << "opened";
  EXPECT_STREQ(v.datos.relieves.Base()->nombre.c_str(), carpeta.file("srtm3_N41E002_1x1_2.hdr").c_str());
  EXPECT_TRUE(avisos_dem.empty());

  // An area the server has no tile of: the error is shown, the dialog stays with its button
  // off until cancelled.
  TRectCoord mar;
  mar.Incrementa(vista_prueba::Grados(20.2, 41.2), 0, true);
  mar.Incrementa(vista_prueba::Grados(20.8, 41.8), 0, true);
  ASSERT_TRUE(f.Ejecuta_Modeless(3, mar, 90.0, fichero, nullptr));
  f.BotonDescargarClick(nullptr);
  Espera([&] { return !avisos_dem.empty(); });
  ASSERT_EQ(avisos_dem.size(), 1u);
  EXPECT_EQ(avisos_dem[0], "The source has no elevation data for the area|0");
  EXPECT_TRUE(f.IsShown());
  EXPECT_FALSE(f.BotonDescargar->IsEnabled());
  f.Close();
  EXPECT_FALSE(f.IsShown()) << "closing is a cancel";
}

TEST_F(DescargadorDem, UI_CancelEndsTheDialogWhileTheServerStalls) {
  ServidorDem srv(true);
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TForm_DescargadorMapasInternet f(*propio);
  std::string progreso;
  f.CallAfter([&f, &progreso] {
    f.BotonDescargarClick(nullptr);
    // Cancel once the stalled tile has started to arrive.
    varno_test::Espera_Hasta([&f] { return f.Descargador()->Monitor().pos > 0; });
    f.TimerProcesoTimer();
    progreso = f.lblStatus->GetLabel().ToStdString();
    f.BotCancelClick(nullptr);
  });
  DString fichero;
  EXPECT_FALSE(f.Ejecuta(3, rect, 90.0, fichero));
  EXPECT_FALSE(f.IsShown());
  EXPECT_EQ(fichero.strlen(), 0);
  EXPECT_TRUE(avisos_dem.empty());
  // The bytes so far of the expected ones, in the progress text's words.
  EXPECT_NE(progreso.find(" of 1000000"), std::string::npos) << progreso;
  for (const auto& e : std::filesystem::directory_iterator(carpeta.path()))
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

}  // namespace
