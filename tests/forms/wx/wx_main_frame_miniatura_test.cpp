// The main window reopens the overview window at start-up, as the settings say, once the
// files it opened show on the map; with the setting off it stays closed.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_main_frame.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

int Responde_Si_Frame_miniatura(void*, const char*, const char*, int) { return 6; }

void Gira_Frame_miniatura(int n = 40) {
  for (int i = 0; i < n; i++) {
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

}  // namespace

TEST(MyFrameMiniatura, TheStartUpReopensTheOverviewOnceTheOpenedFilesShow) {
  VARNO_REQUIRE_WX();
  TempDir d;
  const std::string gpx = d.file("t.gpx");
  WriteFile(gpx,
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<trk><name>T</name><trkseg><trkpt lat=\"41\" lon=\"2\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
            "</gpx>\n");
  char prog[] = "varnoxis";
  std::vector<char> nombre(gpx.begin(), gpx.end());
  nombre.push_back('\0');
  for (bool abierta : {true, false}) {
    SCOPED_TRACE(abierta);
    char* argv[] = {prog, nombre.data(), nullptr};
    Ejecuta_CmdLineP(2, argv);
    EntornoConfig entorno;
    TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
    Application_MessageBox_Guion(Responde_Si_Frame_miniatura, nullptr);
    Config.vistas.View_Tree = false;
    Config.vistas.Ver_Mapa_Miniatura = abierta;
    MyFrame* marco = new MyFrame(nullptr);
    marco->Show();
    ASSERT_NE(marco->Panel(), nullptr);
    EXPECT_FALSE(marco->Panel()->isFormMiniaturaOn()) << "nothing before the files open";
    Gira_Frame_miniatura();
    EXPECT_EQ(marco->Datos().vuelos.Numero(), 1);
    EXPECT_EQ(marco->Panel()->isFormMiniaturaOn(), abierta);
    if (abierta) {
      // The paints after it opened gave it the image of the whole track; the view fitted to
      // the track shows more than it, so no frame is drawn until the view zooms in.
      Gira_Frame_miniatura();
      EXPECT_NE(Escritorio_Visor(&marco->Visor())->imagen_miniatura, nullptr);
      EXPECT_FALSE(marco->Panel()->Form_Miniatura()->con_marco);
      visor_prueba::ZoomDins(*Visor_Varnoxis(&marco->Visor()), nullptr, true, -1, -1);
      visor_prueba::ZoomDins(*Visor_Varnoxis(&marco->Visor()), nullptr, true, -1, -1);
      Gira_Frame_miniatura();
      EXPECT_TRUE(marco->Panel()->Form_Miniatura()->con_marco);
    }
    marco->Destroy();
    Gira_Frame_miniatura(10);
    Application_MessageBox_Guion(nullptr, nullptr);
    Config.vistas.View_Tree.ResetValor();
    Config.vistas.Ver_Mapa_Miniatura.ResetValor();
  }
  char* solo[] = {prog, nullptr};
  Ejecuta_CmdLineP(1, solo);
}
