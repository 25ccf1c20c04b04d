// The web page panel opened by the main window on a real window under xvfb-run: a template of
// the application-data folder runs with the address's parameters and its page is shown, a
// template outside that folder is refused in the error box, the panel's HTML view fills it
// with every image handler registered, "Can_Close_Web_Frame" off keeps it open, and a script
// file opened from the window runs, its error in the message box.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "ventana_principal_prueba.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "forms/wx/wx_Frame_Web_Navigator.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct Cajas_Web {
  std::vector<std::string> textos;
  static int Responde(void* c, const char* texto, const char*, int flags) {
    static_cast<Cajas_Web*>(c)->textos.push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
    return 1;
  }
};

class PanelWeb : public varno_test::VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    if (IsSkipped()) return;
    Application_MessageBox_Guion(&Cajas_Web::Responde, &cajas);
  }
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    Config.vistas.Can_Close_Web_Frame.ResetValor();
    VentanaPrincipal::TearDown();
  }
  static std::string Real(const std::string& f) {
    char r[4096];
    return realpath(f.c_str(), r) ? r : "";
  }

  varno_test::EntornoConfig entorno;
  Cajas_Web cajas;
};

TEST_F(PanelWeb, ATemplateOfTheDataFolderRunsWithItsParametersAndItsPageIsShown) {
  ASSERT_NE(g, nullptr);
  varno_test::WriteFile(entorno.App("list.hqvs"), "<html><body><@@@[VarnoScript.Echo(a);]@@@>-<@@@[VarnoScript.Echo(b);]@@@></body></html>");
  // The view registers the picture handlers itself.
  wxImage::CleanUpHandlers();
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, "$(VarnoxisData)/list.hqvs?a=1&b=2", false, nullptr, nullptr);
  Gira();
  EXPECT_TRUE(cajas.textos.empty());
  auto* web = g->Busca<TCFrame_Web_Navigator>();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(g->Area(posFrameDerecha).Busca(web), 0);
  EXPECT_EQ(varno_test::ReadFile(entorno.App("list.html")), "<html><body>1-2</body></html>");
  EXPECT_EQ(web->Pagina(), Real(entorno.App("list.html")));
  auto* vista = dynamic_cast<TFrame_Web_Navigator*>(web->Vista());
  ASSERT_NE(vista, nullptr);
  EXPECT_NE(vista->GetOpenedPage().Find("list.html"), wxNOT_FOUND);
  EXPECT_EQ(vista->ToText().Trim(), "1-2");
  for (wxBitmapType t : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_TIFF})
    EXPECT_NE(wxImage::FindHandler(t), nullptr) << t;
  // The view fills the panel, also after a resize.
  EXPECT_EQ(vista->GetRect(), web->Ventana()->GetClientRect());
  web->Ventana()->SetSize(300, 240);
  Gira();
  EXPECT_EQ(vista->GetSize(), web->Ventana()->GetClientSize());

  // The encoded separator stays in the value: b is no parameter, and the template that
  // shows it fails without touching the page shown before.
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, "$(VarnoxisData)/list.hqvs?a=1%3Bb%3D2", false, nullptr, nullptr);
  ASSERT_EQ(cajas.textos.size(), 1u);
  EXPECT_EQ(cajas.textos[0], "Unknown variable 'b' |16");
  EXPECT_EQ(g->Busca<TCFrame_Web_Navigator>(), nullptr);
  EXPECT_EQ(varno_test::ReadFile(entorno.App("list.html")), "<html><body>1-2</body></html>");
}

TEST_F(PanelWeb, ATemplateOutsideTheDataFolderIsRefusedInTheErrorBox) {
  ASSERT_NE(g, nullptr);
  const std::string arriba = entorno.App("../x.hqvs");
  varno_test::WriteFile(arriba, "x");
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, "$(VarnoxisData)/../x.hqvs", false, nullptr, nullptr);
  ASSERT_EQ(cajas.textos.size(), 1u);
  EXPECT_EQ(cajas.textos[0], "Only pages of the program's own folders are shown: $(VarnoxisData)/../x.hqvs|16");
  EXPECT_EQ(g->Busca<TCFrame_Web_Navigator>(), nullptr);
  EXPECT_FALSE(varno_test::EntornoConfig::Existe(entorno.App("../x.html")));
}

TEST_F(PanelWeb, CanCloseWebFrameOffKeepsThePanelOpen) {
  ASSERT_NE(g, nullptr);
  varno_test::WriteFile(entorno.App("help.html"), "<html><body>help</body></html>");
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, "$(VarnoxisData)/help.html", false, nullptr, nullptr);
  auto* web = g->Busca<TCFrame_Web_Navigator>();
  ASSERT_NE(web, nullptr);
  Config.vistas.Can_Close_Web_Frame = false;
  EXPECT_FALSE(g->Cierra_Frame_8s(web, true, false));
  web->Close(false);
  Gira();
  EXPECT_EQ(g->Busca<TCFrame_Web_Navigator>(), web);
  Config.vistas.Can_Close_Web_Frame = true;
  web->Close(false);
  Gira();
  EXPECT_EQ(g->Busca<TCFrame_Web_Navigator>(), nullptr);
}

TEST_F(PanelWeb, AScriptFileOpenedFromTheWindowRunsAndItsErrorIsShown) {
  ASSERT_NE(g, nullptr);
  const std::string carpeta = entorno.App("made/by/script");
  varno_test::WriteFile(entorno.App("make.qvs"), "VarnoScript.CreateDirectory('" + carpeta + "');");
  varno_test::WriteFile(entorno.App("bad.qvs"), "a = b;");
  Escritorio_Visor(&marco->Visor())->Abre_Archivo(entorno.App("make.qvs").c_str(), nullptr, nullptr, false, -1);
  struct stat st;
  EXPECT_TRUE(stat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  EXPECT_TRUE(cajas.textos.empty());
  Escritorio_Visor(&marco->Visor())->Abre_Archivo(entorno.App("bad.qvs").c_str(), nullptr, nullptr, false, -1);
  ASSERT_EQ(cajas.textos.size(), 1u);
  // What failed, then where: the file, the line and its text.
  EXPECT_EQ(cajas.textos[0], "Unknown variable 'b' \n" + entorno.App("bad.qvs") + ", line 1: a = b;|0");
}

}  // namespace
