#include "ModulosComunes/sistema/Seleccion_Directorio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "ModulosComunes/texto/DGstring.h"
#include "tests/support/TestSupport.h"

namespace {

// Without a display the test runs itself again under a virtual one.
bool HayPantalla() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void EnPantallaVirtual() {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // No accessibility bus or settings daemon in the virtual display; never wait forever.
  std::string orden = std::string("NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory timeout 60 xvfb-run -a '") + exe +
                      "' --gtest_filter=" + info->test_suite_name() + "." + info->name() + " 2>&1";
  varno_test::RunResult r = varno_test::Run(orden);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
}

// Answers the folder dialog once it is shown, the way its buttons would. The toolkit's own
// dialog is not among the program's windows; the modal hook sees it go modal.
class Respuesta : public wxTimer, public wxModalDialogHook {
 public:
  explicit Respuesta(bool acepta) : acepta_(acepta) {
    Register();
    Start(50);
  }
  ~Respuesta() override { Unregister(); }

  wxDirDialog* visto = nullptr;
  wxString mensaje, nombre, carpeta_inicial;
  long estilo = 0;
  bool padre_con_foco = false;

 protected:
  int Enter(wxDialog* dialogo) override {
    visto = dynamic_cast<wxDirDialog*>(dialogo);
    if (visto) {
      mensaje = visto->GetMessage();
      nombre = visto->GetName();
      estilo = visto->GetWindowStyleFlag();
      // Dialogs sit over the top-level window of the parent they are given.
      padre_con_foco = foco_ && visto->GetParent() == wxGetTopLevelParent(foco_);
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

  void Notify() override {
    if (!visto) return;
    // Give the dialog a moment to come up, then answer.
    if (++vueltas_ < 3) return;
    Stop();
    if (acepta_)
      visto->GTKOnAccept();
    else
      visto->GTKOnCancel();
  }

 public:
  wxWindow* foco_ = nullptr;

 private:
  bool acepta_;
  int vueltas_ = 0;
};

TEST(SelectDirectory, ConfirmedFolderAndCancel) {
  if (!HayPantalla()) {
    VARNO_REQUIRE_TOOL("xvfb-run");
    EnPantallaVirtual();
    return;
  }
  int argc = 1;
  char nombre[] = "varnoxis-test";
  char* argv[] = {nombre, nullptr};
  wxApp::SetInstance(new wxApp);
  ASSERT_TRUE(wxEntryStart(argc, argv));
  {
    wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "main");
    wxTextCtrl* campo = new wxTextCtrl(marco, wxID_ANY);
    marco->Show();
    campo->SetFocus();
    for (int i = 0; i < 20 && wxWindow::FindFocus() != campo; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }

    varno_test::TempDir tmp;
    std::string elegida = tmp.file("mapas");
    ASSERT_EQ(mkdir(elegida.c_str(), 0700), 0);

    Respuesta acepta(true);
    acepta.foco_ = wxWindow::FindFocus();
    DString carpeta(elegida.c_str());
    EXPECT_TRUE(SelectDirectory(nullptr, "Carpeta de mapas", carpeta, tmp.path().c_str()));
    ASSERT_NE(acepta.visto, nullptr) << "no dialog was shown";
    EXPECT_EQ(acepta.mensaje, "Carpeta de mapas");
    EXPECT_EQ(acepta.nombre, "wxDirCtrl");
    EXPECT_EQ(acepta.estilo & wxDD_DEFAULT_STYLE, long(wxDD_DEFAULT_STYLE));
    EXPECT_TRUE(acepta.padre_con_foco) << "the dialog sits over the window with the focus";
    EXPECT_STREQ(carpeta.c_str(), elegida.c_str());

    Respuesta cancela(false);
    DString otra("/nonexistent/folder");
    EXPECT_FALSE(SelectDirectory(nullptr, nullptr, otra, nullptr));
    EXPECT_NE(cancela.visto, nullptr);
    EXPECT_STREQ(otra.c_str(), "/nonexistent/folder");

    marco->Destroy();
  }
  wxEntryCleanup();
}

}  // namespace
