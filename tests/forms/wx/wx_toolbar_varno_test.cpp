// The drawn button-bar strip in a real window: clicks on the painted buttons run their command
// once with its argument, an arrow press only opens the submenu, a disabled button or a press
// dragged to another button runs nothing, a held repeating command steps on the timer, the
// strip is as high as its visible bars, and the scale box of command 111 lives and dies with
// its bar.
#include "forms/wx/wx_toolbar_varno.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/frame_edit_search_button.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

std::vector<std::string> llamadas;

int Anota_Varno(void*, TComandasVarnoxis c, const char* p, TMonitorProc*, TVisor_Varnoxiswx*) {
  llamadas.push_back(std::to_string(c) + "," + (p ? p : ""));
  return 0;
}

// The repeat timer's steps reach the viewer's own command entry.
struct VisorAnota : TVisor_Varnoxiswx {
  bool Ejecuta_Comanda(TComandasVarnoxis c, bool, const char*, int valor) override {
    pasos.push_back({c, valor});
    if (falla) throw std::runtime_error("a command that fails");
    return true;
  }
  bool falla = false;
  std::vector<std::pair<int, int>> pasos;
};

void Gira_Varno(int n = 5) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

struct Tira : ::testing::Test {
  void SetUp() override {
    VARNO_REQUIRE_WX();
    marco = new wxFrame(nullptr, wxID_ANY, "barras", wxDefaultPosition, wxSize(700, 120));
    barras = new TFrame_ToolBarVarno();
    barras->Create_WX(marco);
    barras->fn_Comanda = Anota_Varno;
    barras->fn_Popup = [this](const TVectorComandas& m, const wxPoint& p) {
      popups.push_back(m.Numero());
      donde = p;
    };
    lista.Anyade_Comanda(Command_Vistas_Centrar);  // the zoom choices: a drop-down
    lista.Anyade_Comanda(TVectorComandas::SEPARADOR);
    lista.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
    lista.Anyade_Comanda(Command_Archivo_Abrir, false, "gpx", "/tmp/a.gpx", "", -1, false);
    lista.Anyade_Comanda(Command_Vistas_ZoomDins);  // zoom in, a repeating command
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(barras, 0, wxEXPAND);
    marco->SetSizer(sizer);
    barras->Crea_Botones(0, TipoComandas_ToolBar, &lista, &visor, 24, false);
    // A viewer without maps disables the zoom buttons; these tests want them live.
    for (auto& t : barras->Pila().Get(0).tools) t->enabled = true;
    marco->Show();
    Pinta();
    llamadas.clear();
  }
  void TearDown() override {
    if (!marco) return;
    marco->Destroy();
    Gira_Varno();
  }
  void Pinta() {
    barras->PaintBox->Refresh();
    barras->PaintBox->Update();
    Gira_Varno();
  }
  TToolButtonQRB& Tool(int i, int barra = 0) { return *barras->Pila().Get(barra).tools[i]; }
  wxPoint Centro(int i) {
    const wxRect& r = Tool(i).rect;
    return wxPoint(r.x + r.width / 2 - (Tool(i).desplegable ? 4 : 0), r.y + r.height / 2);
  }
  void Raton(wxEventType tipo, wxPoint p) {
    wxMouseEvent e(tipo);
    e.m_x = p.x;
    e.m_y = p.y;
    e.m_leftDown = tipo == wxEVT_LEFT_DOWN;
    e.SetEventObject(barras->PaintBox);
    barras->PaintBox->GetEventHandler()->ProcessEvent(e);
  }
  void Clic(wxPoint abajo, wxPoint arriba) {
    Raton(wxEVT_LEFT_DOWN, abajo);
    Raton(wxEVT_LEFT_UP, arriba);
  }
  wxFrame* marco = nullptr;
  TFrame_ToolBarVarno* barras = nullptr;
  VisorAnota visor;
  TVectorComandas lista;
  std::vector<int> popups;
  wxPoint donde;
};

}  // namespace

TEST_F(Tira, PaintedButtonsRunTheirCommandOnceOnRelease) {
  ASSERT_EQ(Tool(0).rect, wxRect(2, 0, 36, 28));  // laid out by the real paint
  EXPECT_TRUE(Tool(0).desplegable);
  EXPECT_EQ(Tool(1).tipo, TToolButtonQRB::Separador);
  EXPECT_FALSE(Tool(2).desplegable);
  Tool(3).enabled = false;
  Pinta();

  struct Caso {
    const char* que;
    wxPoint abajo, arriba;
    std::vector<std::string> corre;
    size_t popups;
  };
  const wxRect& flecha = Tool(0).rect;
  const Caso casos[] = {
      {"a button", Centro(2), Centro(2), {"151,"}, 0},
      {"a repeating command, tapped", Centro(4), Centro(4), {"101,"}, 0},
      {"the drop-down's own part", Centro(0), Centro(0), {"106,"}, 0},
      {"the arrow", {flecha.GetRight() - 2, 10}, {flecha.GetRight() - 2, 10}, {}, 1},
      {"a disabled button", Centro(3), Centro(3), {}, 0},
      {"pressed on one, released on another", Centro(2), Centro(4), {}, 0},
      {"the empty end of the bar", {650, 10}, {650, 10}, {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    llamadas.clear();
    popups.clear();
    Clic(c.abajo, c.arriba);
    EXPECT_EQ(llamadas, c.corre);
    EXPECT_EQ(popups.size(), c.popups);
    EXPECT_EQ(barras->Pila().pulsado_tool, -1);
  }
  // The submenu opens under its button.
  EXPECT_EQ(donde, wxPoint(2, 28));
  // Hovering names the button; leaving clears the hover.
  Raton(wxEVT_MOTION, Centro(2));
  EXPECT_EQ(barras->Pila().encima_tool, 2);
  EXPECT_EQ(barras->PaintBox->GetToolTipText(), wxString::FromUTF8(Tool(2).caption.c_str()));
  EXPECT_FALSE(barras->PaintBox->GetToolTipText().empty());
  Raton(wxEVT_LEAVE_WINDOW, Centro(2));
  EXPECT_EQ(barras->Pila().encima_tool, -1);

  Tool(3).enabled = true;
  llamadas.clear();
  Clic(Centro(3), Centro(3));
  EXPECT_EQ(llamadas, std::vector<std::string>{"554,/tmp/a.gpx"});

  // The viewer's state disables the zoom button again; a click on it runs nothing.
  barras->Actu_Botones();
  EXPECT_FALSE(Tool(0).enabled);
  EXPECT_TRUE(Tool(2).enabled);
  llamadas.clear();
  Clic(Centro(0), Centro(0));
  EXPECT_TRUE(llamadas.empty());
}

TEST_F(Tira, AnItemsOwnPictureReplacesTheCommandsIconAndZeroMeansNone) {
  const std::string foto = varno_test::DataDir() + "/symbols/internal/foto.bmp";
  TVectorComandas propios;
  propios.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades, false, "", "", foto.c_str(), -1, false);
  propios.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades, false, "", "", "0", -1, false);
  barras->Crea_Botones(0, TipoComandas_ToolBar, &propios, &visor, 24, false);
  ASSERT_TRUE(Tool(0).imagen.IsOk());
  EXPECT_EQ(Tool(0).imagen.GetSize(), wxSize(21, 17));
  EXPECT_FALSE(Tool(1).imagen.IsOk());
  Pinta();
  EXPECT_EQ(Tool(1).rect.width, 28);  // no picture: the 24 x 24 room of a button
}

TEST_F(Tira, AHeldRepeatingCommandStepsOnTheTimerUntilRelease) {
  Raton(wxEVT_LEFT_DOWN, Centro(4));
  EXPECT_EQ(barras->ComandaRepetida(), 101);
  EXPECT_TRUE(barras->TimerComandaPulsada.IsRunning());
  const wxLongLong fin = wxGetLocalTimeMillis() + 4 * TFrame_ToolBarVarno::kIntervaloRepeticion;
  while (wxGetLocalTimeMillis() < fin) {
    Gira_Varno(1);
    wxMilliSleep(5);
  }
  Raton(wxEVT_LEFT_UP, Centro(4));
  EXPECT_EQ(barras->ComandaRepetida(), -1);
  EXPECT_FALSE(barras->TimerComandaPulsada.IsRunning());
  ASSERT_FALSE(visor.pasos.empty());
  for (const auto& p : visor.pasos) {
    EXPECT_EQ(p.first, 101);
    EXPECT_GE(p.second, TFrame_ToolBarVarno::kIntervaloRepeticion / 2);
  }
  // ... and once more at release, over its button.
  EXPECT_EQ(llamadas, std::vector<std::string>{"101,"});
}

TEST_F(Tira, RightClickOffersTheBarsContextMenuAtThePoint) {
  wxContextMenuEvent e(wxEVT_CONTEXT_MENU, barras->PaintBox->GetId(),
                       barras->PaintBox->ClientToScreen(wxPoint(600, 10)));
  e.SetEventObject(barras->PaintBox);
  barras->PaintBox->GetEventHandler()->ProcessEvent(e);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_GT(popups[0], 0);
  EXPECT_EQ(donde, wxPoint(600, 10));
}

TEST_F(Tira, TheStripIsAsHighAsItsVisibleBars) {
  EXPECT_EQ(barras->GetSize().y, 29);
  barras->Crea_Botones(1, TipoComandas_ToolBar_MovingMap, &lista, &visor, 24, false);
  EXPECT_EQ(barras->GetSize().y, 57);
  EXPECT_EQ(barras->GetBestSize().y, 57);
  barras->SetBarVisible(0, false);
  EXPECT_EQ(barras->GetSize().y, 29);
  EXPECT_FALSE(barras->BarVisible(0));
  EXPECT_FALSE(barras->BarVisible(2));  // never built
  barras->SetBarVisible(2, true);
  EXPECT_FALSE(barras->BarVisible(2));
}

// An owner that places the strip itself hears of each change of the bars' height instead.
TEST_F(Tira, AnOwnerThatPlacesTheStripHearsOfItsHeight) {
  std::vector<int> alturas;
  barras->fn_Cambia_Alto = [&] { alturas.push_back(barras->Pila().Height()); };
  barras->Crea_Botones(1, TipoComandas_ToolBar_MovingMap, &lista, &visor, 24, false);
  barras->SetBarVisible(1, false);
  EXPECT_EQ(alturas, (std::vector<int>{57, 29}));
  EXPECT_EQ(barras->GetSize().y, 29);
}

// Without a command hook a button runs in the viewer; a command that throws is contained.
TEST_F(Tira, WithoutAHookTheViewerRunsTheButtonAndItsFailureStaysThere) {
  barras->fn_Comanda = nullptr;
  visor.falla = true;
  Clic(Centro(2), Centro(2));
  EXPECT_EQ(visor.pasos, (std::vector<std::pair<int, int>>{{151, -1}}));
  EXPECT_EQ(barras->Pila().pulsado_tool, -1);
}

TEST_F(Tira, TheScaleBoxComesWith111AndGoesWithItsBar) {
  EXPECT_EQ(barras->ComboEscala(), nullptr);
  TVectorComandas con;
  con.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  con.Anyade_Comanda(Command_Vistas_Combo_Escala);
  con.Anyade_Comanda(Command_Vistas_Caja_Busqueda);
  barras->Crea_Botones(0, TipoComandas_ToolBar, &con, &visor, 24, false);
  Pinta();
  TFrame_Combo_Escala* combo = barras->ComboEscala();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetParent(), barras->PaintBox);
  EXPECT_EQ(combo->GetSize().x, 64);
  EXPECT_EQ(combo->GetPosition(), wxPoint(Tool(1).rect.x + 1, 1));
  EXPECT_EQ(Tool(1).tipo, TToolButtonQRB::Marco);
  EXPECT_NE(dynamic_cast<TFrame_EditSearchButton*>(Tool(2).marco), nullptr);
  barras->SetComboEscala(5, 1, nullptr);
  EXPECT_EQ(combo->LabelComboEscala->GetLabel(), "500%");

  barras->Crea_Botones(0, TipoComandas_ToolBar, &lista, &visor, 24, false);
  EXPECT_EQ(barras->ComboEscala(), nullptr);
  barras->SetComboEscala(5, 1, nullptr);  // must not reach the deleted box
  EXPECT_EQ(barras->PaintBox->GetChildren().GetCount(), 0u);
}

// The bar's windows (the scale and search boxes) stand where its paint puts them before the
// first paint: the paint moves none, so the window is not drawn a second time.
TEST_F(Tira, TheBarsWindowsStandWhereThePaintPutsThemBeforeItPaints) {
  const struct {
    bool labels;
    const char* titulo;
  } casos[] = {{false, nullptr}, {true, nullptr}, {false, "Moving map"}, {true, "Moving map"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.labels << " " << (c.titulo ? c.titulo : "-"));
    TVectorComandas con;
    con.Anyade_Comanda(Command_Vistas_Centrar);
    con.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
    con.Anyade_Comanda(Command_Vistas_Combo_Escala);
    con.Anyade_Comanda(TVectorComandas::SEPARADOR);
    con.Anyade_Comanda(Command_Vistas_Caja_Busqueda);
    barras->Crea_Botones(0, TipoComandas_ToolBar, &lista, &visor, 24, false);
    barras->Crea_Botones(1, TipoComandas_ToolBar_MovingMap, &con, &visor, 24, c.labels);
    if (c.titulo) barras->SetToolName(1, c.titulo);
    std::vector<wxPoint> antes;
    for (auto& t : barras->Pila().Get(1).tools)
      if (t->marco) antes.push_back(t->marco->GetPosition());
    ASSERT_EQ(antes.size(), 2u);
    Pinta();
    size_t i = 0;
    for (auto& t : barras->Pila().Get(1).tools) {
      if (!t->marco) continue;
      EXPECT_EQ(t->marco->GetPosition(), wxPoint(t->rect.x + 1, t->rect.y + 1));
      EXPECT_EQ(t->marco->GetPosition(), antes[i++]);
    }
    EXPECT_GT(antes[1].x, antes[0].x);
  }
}

TEST(TFrame_ToolBarVarno, CommandStringsSplitAtTheFirstComma) {
  const struct {
    const char* texto;
    int id;
    const char* parametro;
  } casos[] = {{"151,", 151, ""},   {"554,/tmp/a,b.gpx", 554, "/tmp/a,b.gpx"}, {"0,x", -1, "x"},
               {"abc,x", -1, "x"}, {"106", 106, ""},                          {"", -1, ""}};
  for (const auto& c : casos) {
    int id = 0;
    DString p;
    TFrame_ToolBarVarno::GetCommandButton(c.texto, id, p);
    EXPECT_EQ(id, c.id) << c.texto;
    EXPECT_STREQ(p.c_str(), c.parametro) << c.texto;
  }
}
