// Drop targets of controls on real toolkit windows: which bindings install one, and how a drop
// is routed: file names to the application's callback, anything else to OnDragDrop, and the
// program's own drags through OnDragOver. The toolkit's fetch is replaced by data put into the
// composite beforehand, as the toolkit puts it.
#include "forms/comun/wx_vcl_dnd.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "../wx/EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/comun/wx_vcl_controls.h"

namespace {

class TZona : public wxPanel, public TwxVCLsize {
 public:
  explicit TZona(wxWindow* padre) : wxPanel(padre), TwxVCLsize(this) {}
  void* Creat(TControl*) override { return this; }
  void DragOver(TvclObject*, TvclObject* source, int x, int y, TDragState, bool& acepta) {
    sobre.push_back({source, x, y});
    acepta = aceptar;
  }
  void DragDrop(TvclObject*, TvclObject* source, int x, int y) { caidas.push_back({source, x, y}); }
  void EndDrag(TvclObject*, TvclObject* source, int x, int y) { finales.push_back({source, x, y}); }
  struct Paso {
    TvclObject* source;
    int x, y;
  };
  std::vector<Paso> sobre, caidas, finales;
  bool aceptar = true;
};

// A target whose fetch answers as told, over the data the test put into its composite.
class TDestinoPrueba : public TDropTargetVCL {
 public:
  using TDropTargetVCL::TDropTargetVCL;
  bool GetData() override { return leer; }
  bool leer = true;
};

struct Recibidos {
  std::vector<std::string> nombres;
  TPointIG punto;
  int llamadas = 0;
};

void Recibe(void* c, Vector<TStringNomFitx>& v, TPointIG p) {
  auto* r = static_cast<Recibidos*>(c);
  r->llamadas++;
  for (int i = 0; i < v.Numero(); i++) r->nombres.push_back(v[i].c_str());
  r->punto = p;
}

class DragDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    marco = new wxFrame(nullptr, wxID_ANY, "dnd");
    zona = new TZona(marco);
    otra = new TZona(marco);
    Application->OnDropFiles = Recibe;
    Application->contexto = &recibidos;
  }
  void TearDown() override {
    Source_DnD = nullptr;
    if (Application) {
      Application->OnDropFiles = nullptr;
      Application->contexto = nullptr;
    }
    if (marco) marco->Destroy();
    if (wxTheApp) wxTheApp->ProcessIdle();  // none when the toolkit did not start (skipped)
  }
  void Enlaza(eTipoEventos k) {
    if (k == evOnDragDrop) zona->AddEvent_RunTime(zona, EventoVCL(&TZona::DragDrop), k);
    if (k == evOnDragOver) zona->AddEvent_RunTime(zona, EventoVCL(&TZona::DragOver), k);
  }
  // The test's target in place of the control's own, known to the control as its own.
  TDestinoPrueba* Pon_Destino() {
    auto* t = new TDestinoPrueba(zona);
    zona->SetDropTarget(t);
    zona->dropTarget = t;
    return t;
  }
  wxFrame* marco = nullptr;
  TZona *zona = nullptr, *otra = nullptr;
  Recibidos recibidos;
};

TEST_F(DragDrop, OneTargetPerControlThatBindsADragKind) {
  EXPECT_EQ(zona->dropTarget, nullptr);
  zona->AddEvent_RunTime(zona, EventoVCL(&TZona::EndDrag), evOnEndDrag);
  EXPECT_EQ(zona->dropTarget, nullptr);
  Enlaza(evOnDragOver);
  void* primero = zona->dropTarget;
  ASSERT_NE(primero, nullptr);
  EXPECT_EQ(zona->GetDropTarget(), primero);
  Enlaza(evOnDragDrop);
  EXPECT_EQ(zona->dropTarget, primero);
  EXPECT_EQ(otra->dropTarget, nullptr);
  EXPECT_EQ(otra->GetDropTarget(), nullptr);
}

TEST_F(DragDrop, DroppedFilesGoToTheApplicationInOrderWithTheClientPoint) {
  Enlaza(evOnDragDrop);
  TDestinoPrueba* t = Pon_Destino();
  const std::string uris = "file:///tmp/uno.gpx\r\nfile:///tmp/dos%20tres.trk\r\n";
  ASSERT_TRUE(t->Composite()->SetData(wxDataFormat(wxDF_FILENAME), uris.size(), uris.data()));
  EXPECT_EQ(t->OnDragOver(5, 6, wxDragCopy), wxDragCopy);  // from outside: the proposal stands
  EXPECT_TRUE(t->OnDrop(5, 6));
  EXPECT_EQ(t->OnData(7, 9, wxDragCopy), wxDragCopy);
  EXPECT_EQ(recibidos.llamadas, 1);
  EXPECT_EQ(recibidos.nombres, (std::vector<std::string>{"/tmp/uno.gpx", "/tmp/dos tres.trk"}));
  EXPECT_EQ(recibidos.punto.x, 7);
  EXPECT_EQ(recibidos.punto.y, 9);
  EXPECT_TRUE(zona->caidas.empty());
  // A later drop brings only its own names.
  const std::string otra_uri = "file:///tmp/cuatro.kml\r\n";
  ASSERT_TRUE(t->Composite()->SetData(wxDataFormat(wxDF_FILENAME), otra_uri.size(), otra_uri.data()));
  recibidos.nombres.clear();
  t->OnData(1, 1, wxDragCopy);
  EXPECT_EQ(recibidos.nombres, (std::vector<std::string>{"/tmp/cuatro.kml"}));
  // Without a callback installed the drop is simply dropped.
  Application->OnDropFiles = nullptr;
  EXPECT_EQ(t->OnData(7, 9, wxDragCopy), wxDragCopy);
  EXPECT_EQ(recibidos.llamadas, 2);
  EXPECT_TRUE(zona->caidas.empty());
}

TEST_F(DragDrop, TextOrAFailedFetchReachesOnDragDrop) {
  Enlaza(evOnDragDrop);
  TDestinoPrueba* t = Pon_Destino();
  const std::string texto = "hola";
  ASSERT_TRUE(t->Composite()->SetData(wxDataFormat(wxDF_UNICODETEXT), texto.size(), texto.data()));
  Source_DnD = otra;
  EXPECT_EQ(t->OnData(3, 4, wxDragMove), wxDragMove);
  t->leer = false;
  Source_DnD = nullptr;
  EXPECT_EQ(t->OnData(8, 2, wxDragCopy), wxDragCopy);
  ASSERT_EQ(zona->caidas.size(), 2u);
  EXPECT_EQ(zona->caidas[0].source, otra);
  EXPECT_EQ(zona->caidas[0].x, 3);
  EXPECT_EQ(zona->caidas[0].y, 4);
  EXPECT_EQ(zona->caidas[1].source, nullptr);
  EXPECT_EQ(recibidos.llamadas, 0);
}

TEST_F(DragDrop, OwnDragsAskOnDragOver) {
  TDestinoPrueba* t = Pon_Destino();
  Source_DnD = otra;
  // No OnDragOver handler: accepted.
  EXPECT_EQ(t->OnDragOver(1, 2, wxDragMove), wxDragCopy);
  Enlaza(evOnDragOver);
  zona->aceptar = false;
  EXPECT_EQ(t->OnDragOver(1, 2, wxDragMove), wxDragNone);
  zona->aceptar = true;
  EXPECT_EQ(t->OnDragOver(10, 20, wxDragMove), wxDragCopy);
  ASSERT_EQ(zona->sobre.size(), 2u);
  EXPECT_EQ(zona->sobre[1].source, otra);
  EXPECT_EQ(zona->sobre[1].x, 10);
  EXPECT_EQ(zona->sobre[1].y, 20);
  // From outside the handler is not asked.
  Source_DnD = nullptr;
  EXPECT_EQ(t->OnDragOver(1, 2, wxDragLink), wxDragLink);
  EXPECT_EQ(zona->sobre.size(), 2u);
}

}  // namespace
