// The map view panel over a stand-in map window: it binds the viewer only once its window
// exists, forwards the panel operations, and a further view deletes its own viewer while the
// main map leaves the main viewer alone.
#include "forms/comun/tcFrame_2D.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

#include "../wx/EntornoWx.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"

namespace {

std::string diario;

struct VisorContado : TVisor_Varnoxiswx {
  ~VisorContado() override { diario += "visor borrado;"; }
};

struct MapaPrueba : TFrame_2D_Base {
  explicit MapaPrueba(wxWindow* padre) : ventana(new wxPanel(padre)) {}
  wxWindow* Ventana() override { return ventana; }
  void Init(TVisor_Varnoxiswx* v) override { visor = v; }
  TVisor_Varnoxiswx* Visor() const override { return visor; }
  void Invalidate2(TTipoInvalidate*) override { diario += "invalidate;"; }
  bool EvTimer() override {
    diario += "paso;";
    return true;
  }
  bool ExecKeyDownUp(int k, bool) override { return k == 37; }
  wxWindow* ventana;
  TVisor_Varnoxiswx* visor = nullptr;
};

class Vista2D : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    diario.clear();
    Enlaza_Crea_Frame_2D([](wxWindow* padre, TCFrame_2D*) -> TFrame_2D_Base* { return new MapaPrueba(padre); });
    marco = new wxFrame(nullptr, wxID_ANY, "vista");
  }
  void TearDown() override {
    Enlaza_Crea_Frame_2D(nullptr);
    if (marco) marco->Destroy();
  }
  // Docked as an area would: window, then contents.
  void Acopla(TCFrame_2D& p) {
    p.Create(marco);
    p.Construct();
  }
  wxFrame* marco = nullptr;
};

TEST_F(Vista2D, TheViewerBindsOnceTheMapWindowExistsAndTheOperationsReachIt) {
  TVisor_Varnoxiswx visor;
  auto* p = new TCFrame_2D();
  p->Init(&visor);  // no window yet: nothing to bind
  EXPECT_EQ(p->Frame_2D(), nullptr);
  EXPECT_FALSE(p->EvTimer());
  Acopla(*p);
  ASSERT_NE(p->Frame_2D(), nullptr);
  EXPECT_EQ(p->Frame_2D()->Visor(), nullptr);
  p->Init(&visor);
  EXPECT_EQ(p->Frame_2D()->Visor(), &visor);
  EXPECT_EQ(p->GetFrame(), p->Frame_2D()->Ventana());

  EXPECT_TRUE(p->EvTimer());
  p->Set_Seleccionado(nullptr, 3);
  EXPECT_TRUE(p->ExecKeyDownUp(37, true));
  EXPECT_FALSE(p->ExecKeyDownUp(38, true));
  EXPECT_EQ(diario, "paso;invalidate;");

  int w = -1, h = -1;
  p->GetRecomendedSizes(w, h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(p->GetDefaultPos(), posFrameCentro);
  EXPECT_FALSE(p->CanClose());
  EXPECT_FALSE(p->PuedeMoverse());
  DString nombre("x");
  EXPECT_FALSE(p->GetFrameName(nombre));
  EXPECT_STREQ(nombre.c_str(), "x");
  // The main map leaves the main viewer to the main window.
  delete p;
  EXPECT_EQ(diario.find("visor borrado"), std::string::npos);
}

TEST_F(Vista2D, AFurtherViewDeletesItsOwnViewer) {
  auto* p = new TCFrame_2D();
  p->Set_nFrame(2);
  EXPECT_TRUE(p->CanClose());
  EXPECT_TRUE(p->PuedeMoverse());
  Acopla(*p);
  p->Init(new VisorContado());
  delete p;
  EXPECT_EQ(diario, "visor borrado;");
}

}  // namespace
