// Forms and frames read from the program's own dfm.zip, as real windows on the test's display:
// controls by class, the warnings of binding by name, layout by Align and Anchors, embedded
// frames, deferred calls, the modal seam, and mouse and keys through the toolkit's simulator.
#include "forms/wx/wx_vcl_Form.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "forms/wx/EntornoWx.h"
#include "support/TestSupport.h"

namespace {

// A plain panel control of the tests; relleno insets its children as a group box does.
class TPruebaPanel : public wxPanel, public TwxVCLsize {
 public:
  explicit TPruebaPanel(int relleno = 0) : wxPanel(), TwxVCLsize(this), relleno(relleno) {}
  void* Creat(TControl* padre) override {
    TRectwxDlg r(dfm, padre);
    wxPanel::Create(padre->window, GetID(), wxPoint(r.x, r.y), wxSize(r.width, r.height),
                    wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      wxRect c = GetClientRect();
      if (this->relleno) c = wxRect(c.x + 5, c.y + 5, c.width - 10, c.height - 15);
      RelayoutVCL(c);
    });
    return static_cast<TPruebaPanel*>(this);
  }
  // A click needs the press and the release.
  bool CreaEvento_WX(eTipoEventos k) override {
    if (k == evOnClick) return TControl::CreaEvento_WX(evOnMouseDown) && TControl::CreaEvento_WX(evOnMouseUp);
    return TControl::CreaEvento_WX(k);
  }
  int relleno;
};

std::vector<std::string> stand_ins;  // classes this test made up because none was registered

void Registra_Clases_Prueba() {
  Registra_Clases_VCL();
  Registra_Clase_VCL("TPruebaPanel", []() -> TControl* { return new TPruebaPanel; });
  if (!stand_ins.empty()) return;
  for (const char* c : {"TPanel", "TStatusBar"})
    if (!Clase_VCL_Registrada(c)) {
      Registra_Clase_VCL(c, []() -> TControl* { return new TPruebaPanel; });
      stand_ins.push_back(c);
    }
  if (!Clase_VCL_Registrada("TGroupBox")) {
    Registra_Clase_VCL("TGroupBox", []() -> TControl* { return new TPruebaPanel(5); });
    stand_ins.push_back("TGroupBox");
  }
}

std::vector<std::string> avisos_Form;
void Recoge_Form(void*, int codigo, const char* texto, int) {
  if (codigo == 31001) avisos_Form.push_back(texto);
}

bool Hay(const std::string& t) { return std::find(avisos_Form.begin(), avisos_Form.end(), t) != avisos_Form.end(); }

void Bombea_Form(int veces = 5) {
  for (int i = 0; i < veces; i++) {
    wxMilliSleep(10);
    wxYield();
  }
}

}  // namespace

int diferidas = 0;

class TForm_PruebaVCL : public TForm {
 public:
  TForm_PruebaVCL() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    Zona = static_cast<TPruebaPanel*>(GetVCL_control("Zona"));
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, ZonaClick);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, ZonaMouseDown);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, ZonaMouseUp);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, ZonaKeyDown);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, ZonaKeyUp);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, Fantasma);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, ZonaContexto);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, FormCloseQuery);
    DECLARA_EVENTO_VCL(TForm_PruebaVCL, FormClose);
  }
  void ZonaContexto(TvclObject*, TPointIG&, bool& hecho) {
    log.push_back("contexto");
    hecho = true;
  }
  void FormCloseQuery(TvclObject*, bool& permite) {
    log.push_back("query");
    permite = dejarCerrar;
  }
  void FormClose(TvclObject*, TCloseAction&) {
    log.push_back("close");
    ModalResult = 5;
  }
  bool dejarCerrar = true;
  void ZonaClick(TvclObject* s) { log.push_back(s == static_cast<TvclObject*>(Zona) ? "click" : "click2"); }
  void ZonaMouseDown(TvclObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); }
  void ZonaMouseUp(TvclObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); }
  void ZonaKeyDown(TvclObject*, unsigned short& k, TShiftState) { abajo.push_back(k); }
  void ZonaKeyUp(TvclObject*, unsigned short& k, TShiftState) { arriba.push_back(k); }
  void Fantasma(TvclObject*) {}
  void Diferido(TvclObject*) { log.push_back("diferido"); }
  void Cuenta(TvclObject*) { diferidas++; }

  TPruebaPanel* Zona = nullptr;
  std::vector<std::string> log;
  std::vector<int> abajo, arriba;
};

class TFrame_PruebaMarco : public TFrame {
 public:
  explicit TFrame_PruebaMarco(TControl* padre) : TFrame(padre) {
    scale = 0;
    Create_wx(padre);
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TFrame_PruebaMarco, DentroClick);
    DECLARA_EVENTO_VCL(TFrame_PruebaMarco, FrameResize);
  }
  void DentroClick(TvclObject*) { propios++; }
  // Resizes itself: the size handler must not run again inside.
  void FrameResize(TvclObject*) {
    profundidad++;
    maxima = std::max(maxima, profundidad);
    SetSize(GetSize().x, GetSize().y + 1);
    profundidad--;
  }
  int propios = 0, profundidad = 0, maxima = 0;
};

class TForm_PruebaLayout : public TForm {
 public:
  TForm_PruebaLayout() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TForm_PruebaLayout, MarcoDentroClick);
    TControl* padre = nullptr;
    int indice = -1;
    BuscaDatosFrame("Marco", padre, indice);
    if (indice < 0) return;
    marco = new TFrame_PruebaMarco(padre);
    marco->InitWithData(*this, indice);
  }
  void MarcoDentroClick(TvclObject*) { delForm++; }
  TFrame_PruebaMarco* marco = nullptr;
  int delForm = 0;
};

class FormsVCL : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Registra_Clases_Prueba();
    avisos_Form.clear();
    CallbackWarningsVarnoxis.Reinicia();
    CallbackWarningsVarnoxis.Instala(Recoge_Form, nullptr);
  }
  void TearDown() override {
    CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  std::string exe_antes;
};

TEST_F(FormsVCL, EveryClassIsItsToolkitClassAndBindingProblemsAreWarned) {
  auto* f = new TForm_PruebaVCL;
  ASSERT_NE(f->Zona, nullptr);
  EXPECT_EQ(f->Nombre_Layout(), "Unit_Form_PruebaVCL");
  EXPECT_EQ(f->dfm.Name, "Form_PruebaVCL");

  struct Fila {
    const char *nombre, *clase, *toolkit;
  };
  const Fila filas[] = {
      {"Zona", "TPruebaPanel", "wxPanel"},       {"Etiqueta", "TLabel", "wxStaticText"},
      {"Edicion", "TEdit", "wxTextCtrl"},         {"Memo", "TMemo", "wxTextCtrl"},
      {"EdicionEtiqueta", "TLabeledEdit", "wxTextCtrl"}, {"Rica", "TRichEdit", "wxTextCtrl"},
      {"Popup", "TPopupMenu", "wxMenu"},          {"Lista", "TListView", "wxListView"},
      {"Arbol", "TTreeView", "wxTreeCtrl"},       {"Paginas", "TPageControl", "wxNotebook"},
      {"Hoja", "TTabSheet", "wxWindow"},          {"Boton", "TButton", "wxButton"},
      {"BotonBmp", "TBitBtn", "wxBitmapButton"},  {"Casilla", "TCheckBox", "wxCheckBox"},
      {"ListaCasillas", "TCheckListBox", "wxCheckListBox"}, {"Radio", "TRadioButton", "wxRadioButton"},
      {"GrupoRadio", "TRadioGroup", "wxRadioBox"}, {"Rejilla", "TStringGrid", "wxGrid"},
      {"Combo", "TComboBox", "wxOwnerDrawnComboBox"}, {"ListaSimple", "TListBox", "wxListBox"},
      {"Divisor", "TSplitter", "wxPanel"},        {"Grupo", "TGroupBox", "wxPanel"},
      {"Fecha", "TDateTimePicker", "wxPanel"},    {"Pista", "TTrackBar", "wxSlider"},
      {"Panel", "TPanel", "wxPanel"},             {"Imagenes", "TImageList", "wxImageList"},
      {"Pintura", "TPaintBox", "wxWindow"},       {"Imagen", "TImage", "wxWindow"},
      {"Herramientas", "TToolBar", "wxToolBar"},  {"Reloj", "TTimer", "wxTimer"},
      {"Progreso", "TProgressBar", "wxGauge"},    {"Desplaza", "TScrollBar", "wxScrollBar"},
      {"Estado", "TStatusBar", "wxStatusBar"},
  };
  int vistas = 0;
  for (const Fila& r : filas) {
    // Classes of the standard controls join the factory with them; made-up ones prove nothing.
    if (!Clase_VCL_Registrada(r.clase) ||
        std::find(stand_ins.begin(), stand_ins.end(), r.clase) != stand_ins.end())
      continue;
    TControl* c = f->Control<TControl>(r.nombre);
    ASSERT_NE(c, nullptr) << r.nombre;
    EXPECT_EQ(c->dfm.ClassName, r.clase);
    // The toolkit's timer has no class information of its own.
    if (std::string(r.toolkit) == "wxTimer") {
      EXPECT_NE(dynamic_cast<wxTimer*>(c), nullptr) << r.nombre;
      vistas++;
      continue;
    }
    auto* o = dynamic_cast<wxObject*>(c);
    ASSERT_NE(o, nullptr) << r.nombre;
    EXPECT_TRUE(o->IsKindOf(wxClassInfo::FindClass(r.toolkit))) << r.nombre << " is no " << r.toolkit;
    vistas++;
  }
  EXPECT_GE(vistas, 1);
  // Check boxes, radio buttons and sliders laid out smaller than the toolkit's least size take
  // that size (the toolkit warns on every layout otherwise).
  for (const char* n : {"Casilla", "Radio", "Pista"}) {
    auto* w = dynamic_cast<wxWindow*>(f->Control<TControl>(n));
    if (!w) continue;
    EXPECT_GE(w->GetSize().y, w->GetBestSize().y) << n;
  }

  EXPECT_TRUE(Hay("Event Not Found in WX-VCL TForm_PruebaVCL::Fantasma"));
  EXPECT_TRUE(Hay("Event not linked SinDeclarar en: Zona en: Form_PruebaVCL"));
  EXPECT_TRUE(Hay("Event not created in WX ZonaClick en: Zona"));  // no toolkit event for OnChange
  avisos_Form.clear();
  EXPECT_EQ(f->GetVCL_control("Rara"), nullptr);
  EXPECT_EQ(avisos_Form, std::vector<std::string>{"Control con p-void = NULL    Rara"});
  avisos_Form.clear();
  EXPECT_EQ(f->GetVCL_control("NoEsta"), nullptr);
  EXPECT_TRUE(avisos_Form.empty());

  // One handler serves every control whose layout names it.
  auto* z2 = f->Control<TPruebaPanel>("Zona2");
  ASSERT_NE(z2, nullptr);
  EXPECT_TRUE(z2->DoEvent(evOnClick));
  EXPECT_EQ(f->log, std::vector<std::string>{"click2"});
  // A binding made in code after the layout's is not the one called.
  z2->AddEvent_RunTime(f, EventoVCL(&TForm_PruebaVCL::Diferido), evOnClick);
  z2->DoEvent(evOnClick);
  EXPECT_EQ(f->log, (std::vector<std::string>{"click2", "click2"}));
  delete f;
}

// No layout of this name is in the archive.
class TForm_SinLayout : public TForm {
 public:
  TForm_SinLayout() { Create_wx(); }
  void DeclareControls() override {
    boton = GetVCL_control("Boton");
    DECLARA_EVENTO_VCL(TForm_SinLayout, BotonClick);
  }
  void BotonClick(TvclObject*) {}
  void* boton = this;
};

TEST_F(FormsVCL, AMissingLayoutLeavesAnEmptyWorkingForm) {
  auto* f = new TForm_SinLayout;
  EXPECT_EQ(f->boton, nullptr);
  EXPECT_EQ(avisos_Form, std::vector<std::string>{"Event Not Found in WX-VCL TForm_SinLayout::BotonClick"});
  TForm::Vacia_Resultados_Modales();
  TForm::Encola_Resultado_Modal(2);
  EXPECT_EQ(f->ShowModal(), 2);
  delete f;
}

TEST_F(FormsVCL, LayoutByAlignAndAnchorsAtScaleZero) {
  auto* f = new TForm_PruebaLayout;
  ASSERT_NE(f->marco, nullptr);
  f->Show();
  f->SetClientSize(600, 400);
  for (int i = 0; i < 50 && f->GetClientSize() != wxSize(600, 400); i++) Bombea_Form(1);
  ASSERT_EQ(f->GetClientSize(), wxSize(600, 400));
  Bombea_Form();
  auto rect = [&](const char* n) { return f->Busca_Control(n) ? f->Busca_Control(n)->GetRect() : wxRect(); };
  EXPECT_EQ(rect("Derecha"), wxRect(530, 40, 60, 20));    // keeps its 10 px to the right edge
  EXPECT_EQ(rect("Estirado"), wxRect(60, 70, 400, 20));   // anchored both ways: stretches
  EXPECT_EQ(rect("Arriba"), wxRect(0, 0, 600, 30));
  // The status bar ends lowest, though after Abajo in the layout (a real one keeps its own
  // height).
  int h = rect("Estado").height;
  EXPECT_GT(h, 0);
  EXPECT_EQ(rect("Estado"), wxRect(0, 400 - h, 600, h));
  EXPECT_EQ(rect("Abajo"), wxRect(0, 400 - h - 25, 600, 25));
  EXPECT_EQ(rect("Izquierda"), wxRect(0, 30, 50, 400 - h - 25 - 30));
  EXPECT_EQ(rect("Centro"), wxRect(50, 30, 550, 400 - h - 25 - 30));
  EXPECT_EQ(rect("Grupo"), wxRect(60, 100, 400, 200));
  EXPECT_EQ(rect("EnGrupo"), wxRect(5, 5, 390, 185));
  // Anchors inside the group box measure from its inner size, as if it started at 0.
  EXPECT_EQ(rect("EnGrupoDerecha"), wxRect(390 - 20 - 30, 10, 30, 10));
  // The embedded frame sits where the form's layout puts it; its OnResize handler resizes it
  // again, which re-enters neither the handler nor the frame's layout.
  EXPECT_EQ(f->marco->GetRect(), wxRect(270, 100, 120, 80));
  f->marco->SetSize(130, 80);
  EXPECT_EQ(f->marco->maxima, 1);
  EXPECT_EQ(f->marco->GetSize(), wxSize(130, 81));
  // The form's override of the frame's handler replaces the frame's own.
  auto* dentro = f->marco->Control<TPruebaPanel>("Dentro");
  ASSERT_NE(dentro, nullptr);
  EXPECT_TRUE(dentro->DoEvent(evOnClick));
  EXPECT_EQ(f->delForm, 1);
  EXPECT_EQ(f->marco->propios, 0);
  EXPECT_EQ(f->marco->GetTopForm(), f);
  EXPECT_EQ(dentro->GetForm(), f);
  EXPECT_TRUE(avisos_Form.empty()) << avisos_Form.front();
  delete f;
}

TEST_F(FormsVCL, DeferredCallsRunInOrderAndNeverAfterTheirForm) {
  auto* f = new TForm_PruebaVCL;
  f->PostExecuteF(EventoVCL(&TForm_PruebaVCL::Diferido));
  f->PostExecuteF(EventoVCL(&TForm_PruebaVCL::ZonaClick));
  EXPECT_TRUE(f->log.empty());
  Bombea_Form();
  EXPECT_EQ(f->log, (std::vector<std::string>{"diferido", "click2"}));

  auto* g = new TForm_PruebaVCL;
  diferidas = 0;
  g->PostExecuteF(EventoVCL(&TForm_PruebaVCL::Cuenta));
  delete g;
  Bombea_Form();
  EXPECT_EQ(diferidas, 0);
  delete f;
}

TEST_F(FormsVCL, ModalSeamAnswersQueuedResultsAfterTheHook) {
  auto* f = new TForm_PruebaVCL;
  TForm::Vacia_Resultados_Modales();
  bool visto = false;
  TForm::Encola_Resultado_Modal(1, [&](TForm& d) {
    visto = &d == f;
    d.ModalResult = 7;  // the queued answer wins
  });
  TForm::Encola_Resultado_Modal(2);
  EXPECT_EQ(f->ShowModal(), 1);
  EXPECT_TRUE(visto);
  EXPECT_EQ(f->ShowModal(), 2);
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  delete f;
}

TEST_F(FormsVCL, UI_SimulatedClicksAndNavigationKeys) {
  auto* f = new TForm_PruebaVCL;
  ASSERT_NE(f->Zona, nullptr);
  f->Show();
  f->Raise();
  Bombea_Form(10);
  wxUIActionSimulator sim;
  wxPoint centro = f->Zona->ClientToScreen(wxPoint(60, 40));
  sim.MouseMove(centro);
  Bombea_Form();
  sim.MouseDown();
  sim.MouseUp();
  Bombea_Form();
  EXPECT_EQ(f->log, (std::vector<std::string>{"down", "up", "click"}));

  // One pixel along both axes is a drag, not a click (away from the first click, which a
  // press close by would turn into a double click).
  f->log.clear();
  centro += wxPoint(20, 20);
  sim.MouseMove(centro);
  Bombea_Form();
  sim.MouseDown();
  Bombea_Form();
  sim.MouseMove(centro + wxPoint(1, 1));
  Bombea_Form();
  sim.MouseUp();
  Bombea_Form();
  EXPECT_EQ(f->log, (std::vector<std::string>{"down", "up"}));

  // A right click takes the context-menu path instead of OnClick.
  f->log.clear();
  centro += wxPoint(-40, 0);
  sim.MouseMove(centro);
  Bombea_Form();
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  Bombea_Form();
  EXPECT_EQ(f->log, (std::vector<std::string>{"down", "up", "contexto"}));

  f->Zona->SetFocus();
  Bombea_Form();
  for (int k : {WXK_END, WXK_LEFT, WXK_NUMPAD_END, WXK_NUMPAD_LEFT}) {
    sim.KeyDown(k);
    sim.KeyUp(k);
    Bombea_Form(3);
  }
  EXPECT_EQ(f->abajo, (std::vector<int>{35, 37, 35, 37}));
  EXPECT_EQ(f->arriba, (std::vector<int>{35, 37, 35, 37}));
  delete f;
}

TEST_F(FormsVCL, UI_ModalRunEndsWhenTheCloseRequestIsAllowed) {
  auto* f = new TForm_PruebaVCL;
  TForm::Vacia_Resultados_Modales();
  f->dejarCerrar = false;
  int paso = 0;
  varno_test::Sonda sonda([&]() {
    if (!f->IsModal()) return false;
    paso++;
    if (paso == 1) {
      f->Close();  // vetoed: the dialog stays
      return false;
    }
    f->dejarCerrar = true;
    f->Close();
    return true;
  });
  EXPECT_EQ(f->ShowModal(), 5);
  EXPECT_EQ(f->log, (std::vector<std::string>{"query", "query", "close"}));
  delete f;
}

TEST(LocaleVCL, NumbersKeepTheCLocaleAfterTheToolkitStarts) {
  VARNO_REQUIRE_WX();
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
