// The standard controls and the windowless components of a layout of the program's dfm.zip,
// as real windows on the test's display: what each layout property makes of its widget, the
// modal result of buttons, panel insets, the popup menu through a real right click and keys,
// and the timer.
#include "forms/wx/wx_vcl_StdCtrls.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "support/TestSupport.h"

namespace {
void Bombea_StdCtrls(int veces = 5) {
  for (int i = 0; i < veces; i++) {
    wxMilliSleep(10);
    wxYield();
  }
}
}  // namespace

class TForm_PruebaControles : public TForm {
 public:
  TForm_PruebaControles() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TForm_PruebaControles, EdicionChange);
    DECLARA_EVENTO_VCL(TForm_PruebaControles, AceptarClick);
    DECLARA_EVENTO_VCL(TForm_PruebaControles, UnoClick);
    DECLARA_EVENTO_VCL(TForm_PruebaControles, TresClick);
    DECLARA_EVENTO_VCL(TForm_PruebaControles, RelojTimer);
  }
  void EdicionChange(TvclObject*) { log.push_back("change"); }
  void AceptarClick(TvclObject*) { log.push_back("ok"); }
  void UnoClick(TvclObject*) { log.push_back("one"); }
  void TresClick(TvclObject*) {
    log.push_back("three");
    if (borraMenu) delete Control<TPopupMenu>("Menu");
  }
  void RelojTimer(TvclObject*) { ticks++; }
  template <class T>
  T& C(const char* n) {
    T* c = Control<T>(n);
    EXPECT_NE(c, nullptr) << n;
    return *c;
  }
  std::vector<std::string> log;
  int ticks = 0;
  bool borraMenu = false;
};

class StdCtrls : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_PruebaControles;
    ASSERT_NE(f->Control<TControl>("Libre"), nullptr) << "no layout read";
  }
  void TearDown() override {
    delete f;
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TForm_PruebaControles* f = nullptr;
  std::string exe_antes;
};

TEST_F(StdCtrls, LayoutPropertiesShapeTheirWidgets) {
  // Only a left-aligned label without wrapping fits itself to its text.
  EXPECT_LT(f->C<TLabel>("Libre").GetSize().x, 100);
  EXPECT_EQ(f->C<TLabel>("Envuelta").GetSize().x, 200);
  TLabel& d = f->C<TLabel>("Derecha");
  EXPECT_EQ(d.GetSize().x, 200);
  EXPECT_TRUE(d.HasFlag(wxALIGN_RIGHT));
  EXPECT_TRUE(d.GetFont().GetUnderlined());
  EXPECT_EQ(d.GetForegroundColour(), wxColour(0, 0, 0x77));
  EXPECT_FALSE(f->C<TLabel>("Libre").GetFont().GetUnderlined());

  // Orientation by the layout's width and height (equal: horizontal); the track bar's own Max.
  TTrackBar& v = f->C<TTrackBar>("Vertical");
  EXPECT_TRUE(v.HasFlag(wxSL_VERTICAL));
  EXPECT_EQ(v.GetMax(), 50);
  EXPECT_EQ(v.Max, 50);
  EXPECT_TRUE(f->C<TTrackBar>("Cuadrada").HasFlag(wxSL_HORIZONTAL));
  EXPECT_EQ(f->C<TTrackBar>("Cuadrada").GetMax(), 100);
  EXPECT_TRUE(f->C<TScrollBar>("Barra").IsVertical());
  EXPECT_FALSE(f->C<TScrollBar>("Barra").AcceptsFocus());
  // The gauge's range is its own, whatever the layout's Max.
  EXPECT_EQ(f->C<TProgressBar>("Progreso").GetRange(), 33);
  EXPECT_EQ(f->C<TProgressBar>("Progreso").GetValue(), 0);
  // The status bar goes to the bottom whatever the layout says.
  EXPECT_EQ(f->C<TStatusBar>("Estado").dfm.Align, 2);
  TStatusBar& e = f->C<TStatusBar>("Estado");
  e.Panels[1]->Text = "second";
  e.SimpleText = DString("first");
  EXPECT_EQ(e.GetStatusText(1), "second");
  EXPECT_EQ(e.GetStatusText(0), "first");
  // An image list of width 0 holds 16 x 16 images.
  TImageList& il = f->C<TImageList>("Imagenes");
  int w = 0, h = 0;
  il.GetSize(0, w, h);
  EXPECT_EQ(il.width, 16);
  EXPECT_EQ(il.height, 16);

  // Selections are set, never read back; changes of the text fire OnChange.
  TEdit& ed = f->C<TEdit>("Edicion");
  ed.SelStart = 1;
  ed.SelLength = 3;
  long a = -1, b = -1;
  ed.GetSelection(&a, &b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ((int)ed.SelStart, 0);
  EXPECT_EQ((int)ed.SelLength, 0);
  ed.SetValue("x");
  EXPECT_EQ(f->log, std::vector<std::string>{"change"});
}

TEST_F(StdCtrls, ButtonsCloseTheirFormOnlyWithAModalResult) {
  f->Show();
  Bombea_StdCtrls();
  auto pulsa = [&](TButton& b) {
    wxCommandEvent e(wxEVT_BUTTON, b.GetId());
    e.SetEventObject(&b);
    b.GetEventHandler()->ProcessEvent(e);
  };
  f->ModalResult = 0;
  pulsa(f->C<TButton>("Nada"));
  EXPECT_EQ(f->ModalResult, 0);
  pulsa(f->C<TButton>("Aceptar"));
  EXPECT_EQ(f->log, std::vector<std::string>{"ok"});
  EXPECT_EQ(f->ModalResult, 1);
}

TEST_F(StdCtrls, PanelsLayTheirChildrenInsideTheirBevel) {
  f->Show();
  f->SetClientSize(400, 300);
  Bombea_StdCtrls();
  TPanel& plano = f->C<TPanel>("Plano");
  TPanel& alzado = f->C<TPanel>("Alzado");
  plano.SetSize(80, 60);
  alzado.SetSize(70, 60);
  Bombea_StdCtrls();
  EXPECT_EQ(f->C<TPanel>("EnPlano").GetRect(), wxRect(wxPoint(0, 0), plano.GetClientSize()));
  const wxSize c = alzado.GetClientSize();
  EXPECT_EQ(f->C<TPanel>("EnAlzado").GetRect(), wxRect(1, 1, c.x - 2, c.y - 2));
  EXPECT_EQ((int)plano.Bevel, 0);
  EXPECT_EQ((int)alzado.Bevel, 2);
}

TEST_F(StdCtrls, UI_RightClickShowsThePopupWhoseEntriesFireTheirItems) {
  f->Show();
  f->Raise();
  Bombea_StdCtrls(20);
  TPopupMenu& menu = f->C<TPopupMenu>("Menu");
  TPanel& zona = f->C<TPanel>("Alzado");
  std::vector<int> ids;
  int entradas = -1, separadores = 0;
  wxUIActionSimulator sim;
  // While the menu is up: note its entries, then pick the second one by keys.
  varno_test::Sonda sonda([&]() {
    if (!menu.ventana) return false;
    entradas = (int)menu.GetMenuItemCount();
    for (size_t i = 0; i < menu.GetMenuItemCount(); i++) {
      wxMenuItem* m = menu.FindItemByPosition(i);
      if (m->IsSeparator())
        separadores++;
      else
        ids.push_back(m->GetId());
    }
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    return true;
  });
  const wxPoint centro = zona.ClientToScreen(wxPoint(zona.GetSize().x / 2, zona.GetSize().y / 2));
  sim.MouseMove(centro);
  Bombea_StdCtrls();
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  for (int i = 0; i < 100 && f->log.empty(); i++) Bombea_StdCtrls(1);
  ASSERT_TRUE(sonda.hecho) << "no popup";
  EXPECT_EQ(entradas, 4);
  EXPECT_EQ(separadores, 1);
  EXPECT_EQ(ids, (std::vector<int>{113, 114, 115})) << "the hidden item takes no id";
  EXPECT_EQ(f->log, std::vector<std::string>{"three"});
  // Empty between popups, separators too.
  EXPECT_EQ(menu.GetMenuItemCount(), 0u);
  EXPECT_EQ(menu.ventana, nullptr);

  // A handler that deletes the menu while it is up: the popup ends without touching it.
  f->borraMenu = true;
  varno_test::Sonda otra([&]() {
    if (!menu.ventana) return false;
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    return true;
  });
  // Shown the way the context menu of the panel shows it.
  ASSERT_TRUE(Muestra_PopupMenu_VCL(&menu, &zona, wxPoint(5, 5)));
  EXPECT_TRUE(otra.hecho) << "no second popup";
  EXPECT_EQ(f->log, (std::vector<std::string>{"three", "three"}));
  // The layout's record still names the deleted menu.
  for (int i = 0; i < f->controls.Numero(); i++)
    if (f->controls[i].Name == "Menu") f->controls[i].control = nullptr, f->controls[i].object = nullptr;
}

TEST_F(StdCtrls, TimersRunOnlyWhileEnabled) {
  TTimer& t = f->C<TTimer>("Reloj");
  EXPECT_EQ(t.Interval, 10);
  Bombea_StdCtrls(10);
  EXPECT_EQ(f->ticks, 0) << "a layout timer with Enabled False waits";
  t.Enabled = true;
  for (int i = 0; i < 50 && f->ticks < 2; i++) Bombea_StdCtrls(1);
  EXPECT_GE(f->ticks, 2);
  t.Enabled = false;
  const int n = f->ticks;
  Bombea_StdCtrls(10);
  EXPECT_EQ(f->ticks, n);
}
