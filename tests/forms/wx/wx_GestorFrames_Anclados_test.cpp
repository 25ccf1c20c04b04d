// The dock areas in a real window under xvfb-run, with small test panels: the manager's order
// rules, the splitters as panels arrive and leave, the shown panel after a removal, the tab
// strip's close box and context menu, and floating dialogs that close later.
#include "forms/wx/wx_GestorFrames_Anclados.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "forms/wx/Unit_Form_Show_Frame.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct PanelPrueba : TFrameFlotante {
  PanelPrueba(std::string n, EPosFrames p, std::string* d, int* b = nullptr) : nombre(std::move(n)), pos(p), diario(d), borrados(b) {}
  ~PanelPrueba() override {
    if (borrados) (*borrados)++;
  }
  void Construct() override { construidos++; }
  void GetTitle(DString& t) override { t = nombre.c_str(); }
  EPosFrames GetDefaultPos() override { return pos; }
  bool CanClose() override { return cerrable; }
  bool QueryClose() override { return CanClose() && !rechaza; }
  bool Ejecuta_Comanda(int c, const char*) override {
    *diario += nombre + ":" + std::to_string(c) + ";";
    return acepta;
  }
  bool EvTimer() override {
    *diario += nombre + " paso;";
    return activo;
  }
  void Set_Seleccionado(TElementoGPS*, int64_t v) override { *diario += nombre + " sel " + std::to_string(v) + ";"; }
  void GetRecomendedSizes(int& w, int& h) override {
    w = ancho;
    h = alto;
  }
  std::string nombre;
  EPosFrames pos;
  std::string* diario;
  int* borrados;
  bool cerrable = true, rechaza = false, acepta = false, activo = false;
  int ancho = 200, alto = 150, construidos = 0;
};

void Gira_Anclados(int n = 10) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

class Anclados : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    marco = new wxFrame(nullptr, wxID_ANY, "anclados", wxDefaultPosition, wxSize(900, 700));
    marco->Show();
    g = new TGestorFormsPpal(marco);
    g->SetSize(wxRect(0, 0, 800, 600));
    Gira_Anclados();
  }
  void TearDown() override {
    wxPanelAncl::fn_Muestra_Menu = menu_toolkit;
    if (!marco) return;  // skipped without a display: there is no toolkit to run
    delete g;
    marco->Destroy();
    Gira_Anclados(3);
  }
  PanelPrueba* Nuevo(const char* n, EPosFrames p) {
    auto* f = new PanelPrueba(n, p, &diario, &borrados);
    g->AnyadeFrame8s(f);
    return f;
  }
  wxPanelAncl* Panel(EPosFrames p) { return g->Area(p).panel; }
  void Raton(wxWindow* w, wxEventType tipo, const TPointIG& p) {
    wxMouseEvent e(tipo);
    e.m_x = p.x;
    e.m_y = p.y;
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
  }
  // Paints the area so that its tab strip knows where its tabs are.
  TPestanyasLee& Pinta(EPosFrames p) {
    // A window just shown is mapped by the display server a little later.
    TPestanyasLee& t = Panel(p)->pestanyas;
    t.pestanyas.Vacia();
    for (int i = 0; i < 50 && t.pestanyas.Numero() == 0; i++) {
      Panel(p)->Refresh();
      Panel(p)->Update();
      Gira_Anclados(2);
      wxMilliSleep(5);
    }
    return t;
  }
  static TPointIG Centro(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  wxFrame* marco = nullptr;
  TGestorFormsPpal* g = nullptr;
  std::string diario;
  int borrados = 0;
  decltype(wxPanelAncl::fn_Muestra_Menu) menu_toolkit = wxPanelAncl::fn_Muestra_Menu;
};

TEST_F(Anclados, CommandsGoToTheFirstTakerSelectionRunsLastFirstAndEveryPanelSteps) {
  PanelPrueba* a = Nuevo("A", posFrameCentro);
  PanelPrueba* b = Nuevo("B", posFrameIzquierda);
  PanelPrueba* c = Nuevo("C", posFrameAbajo);
  b->acepta = c->acepta = true;
  EXPECT_TRUE(g->Ejecuta_Comanda(Command_Vistas_Abrir_Segunda_Vista, ""));
  EXPECT_EQ(diario, "A:139;B:139;");
  diario.clear();
  b->acepta = c->acepta = false;
  EXPECT_FALSE(g->Ejecuta_Comanda(5, ""));
  EXPECT_EQ(diario, "A:5;B:5;C:5;");

  diario.clear();
  g->Set_Seleccionado(nullptr, 7);
  EXPECT_EQ(diario, "C sel 7;B sel 7;A sel 7;");

  // Activity in the first panel does not stop the others' steps.
  diario.clear();
  a->activo = true;
  EXPECT_TRUE(g->EvTimer());
  EXPECT_EQ(diario, "A paso;B paso;C paso;");
  a->activo = false;
  EXPECT_FALSE(g->EvTimer());

  EXPECT_EQ(g->Busca(typeid(PanelPrueba)), a);
  EXPECT_EQ(g->Busca(typeid(TFrameFlotante)), nullptr);
}

TEST_F(Anclados, AreasSplitInAsTheirFirstPanelArrivesAndUnsplitWhenTheLastLeaves) {
  wxSplitterVarno *ext = g->Splitter_Exterior(), *izq = g->Splitter_Izquierdo(), *inter = g->Splitter_Interior();
  EXPECT_FALSE(ext->IsSplit());
  EXPECT_FALSE(izq->IsSplit());
  EXPECT_FALSE(inter->IsSplit());
  EXPECT_EQ(ext->GetWindowStyleFlag() & 0x0400, 0x0400);
  EXPECT_EQ(ext->GetName(), "splitter");

  PanelPrueba* centro = Nuevo("Centre", posFrameCentro);
  PanelPrueba* abajo = Nuevo("Bottom", posFrameAbajo);
  Gira_Anclados();
  // Bottom: below the container, the sash leaving its recommended height.
  ASSERT_TRUE(ext->IsSplit());
  EXPECT_EQ(ext->GetSplitMode(), wxSPLIT_HORIZONTAL);
  EXPECT_EQ(ext->GetWindow1(), g->Contenedor());
  EXPECT_EQ(ext->GetWindow2(), Panel(posFrameAbajo));
  EXPECT_EQ(ext->GetSashPosition(), ext->GetClientSize().y - 150);

  PanelPrueba* izquierda = Nuevo("Left", posFrameIzquierda);
  Gira_Anclados();
  // Left: the first window of its splitter, the sash at its recommended width.
  ASSERT_TRUE(izq->IsSplit());
  EXPECT_EQ(izq->GetSplitMode(), wxSPLIT_VERTICAL);
  EXPECT_EQ(izq->GetWindow1(), Panel(posFrameIzquierda));
  EXPECT_EQ(izq->GetWindow2(), inter);
  EXPECT_EQ(izq->GetSashPosition(), 200);

  PanelPrueba* d1 = Nuevo("R1", posFrameDerecha);
  PanelPrueba* d2 = Nuevo("R2", posFrameDerecha);
  Gira_Anclados();
  ASSERT_TRUE(inter->IsSplit());
  EXPECT_EQ(inter->GetWindow2(), Panel(posFrameDerecha));
  // The shown panel sits under the strip, inside the 3-pixel borders.
  const wxSize s = Panel(posFrameDerecha)->GetClientSize();
  EXPECT_EQ(d2->Ventana()->GetRect(), wxRect(3, 24, s.x - 6, s.y - 27));
  EXPECT_FALSE(d1->Ventana()->IsShown());
  EXPECT_EQ(centro->construidos, 1);

  EXPECT_TRUE(g->Cierra_Frame_8s(d2, true, false));
  EXPECT_TRUE(inter->IsSplit());
  EXPECT_TRUE(g->Cierra_Frame_8s(d1, true, false));
  EXPECT_FALSE(inter->IsSplit());
  EXPECT_EQ(inter->GetWindow1(), Panel(posFrameCentro));
  EXPECT_EQ(borrados, 2);
  (void)izquierda;
}

TEST_F(Anclados, ARemovedShownPanelGivesWayToTheOneThatTookItsPlace) {
  PanelPrueba* p[4];
  for (int i = 0; i < 4; i++) p[i] = Nuevo(("T" + std::to_string(i)).c_str(), posFrameAbajo);
  TGestorPanelFlots& a = g->Area(posFrameAbajo);
  EXPECT_EQ(a.GetSelFrame(), p[3]);
  a.SetVisible(p[1]);
  EXPECT_TRUE(g->EsVisible(p[1]));
  g->Cierra_Frame_8s(p[1], true, false);
  EXPECT_EQ(a.GetSelFrame(), p[2]);
  a.SetVisible(p[3]);
  g->Cierra_Frame_8s(p[3], true, false);
  EXPECT_EQ(a.GetSelFrame(), p[2]);

  // A refusing panel stays unless forced; forced without deletion it is only taken out.
  p[0]->rechaza = true;
  EXPECT_FALSE(g->Cierra_Frame_8s(p[0], true, false));
  EXPECT_EQ(a.Busca(p[0]), 0);
  EXPECT_TRUE(g->Cierra_Frame_8s(p[0], false, true));
  EXPECT_EQ(a.Busca(p[0]), -1);
  EXPECT_EQ(g->Busca(p[0]), -1);
  EXPECT_EQ(borrados, 2);
  delete p[0];

  // Moving to its own area puts it at the end.
  PanelPrueba* q = Nuevo("Q", posFrameAbajo);
  EXPECT_TRUE(g->Mueve_Frame(p[2], posFrameAbajo));
  EXPECT_EQ(a.Busca(p[2]), 1);
  EXPECT_EQ(a.Busca(q), 0);
}

TEST_F(Anclados, TheCloseBoxClosesAClosablePanelAndAPanelThatCannotCloseHasNone) {
  PanelPrueba* fijo = Nuevo("Main", posFrameCentro);
  fijo->cerrable = false;
  PanelPrueba* otro = Nuevo("Other", posFrameCentro);
  int cambios = 0;
  g->ctx = &cambios;
  g->fn_Frames_Cambiados = [](void* c) { ++*static_cast<int*>(c); };
  TPestanyasLee& t = Pinta(posFrameCentro);
  ASSERT_EQ(t.pestanyas.Numero(), 2);
  EXPECT_EQ(t.pestanyas[0].rect_cerrar.Width(), 0);
  ASSERT_GT(t.pestanyas[1].rect_cerrar.Width(), 0);
  const TPointIG x = Centro(t.pestanyas[1].rect_cerrar);
  Raton(Panel(posFrameCentro), wxEVT_MOTION, x);
  Raton(Panel(posFrameCentro), wxEVT_LEFT_DOWN, x);
  Raton(Panel(posFrameCentro), wxEVT_LEFT_UP, x);
  EXPECT_EQ(g->Busca(otro), -1);
  EXPECT_EQ(borrados, 1);
  EXPECT_EQ(cambios, 1);
  EXPECT_EQ(g->Area(posFrameCentro).GetSelFrame(), fijo);
}

TEST_F(Anclados, TheTabMenuOffersTheMovesWithTheCurrentCheckedAndMovesTheShownPanel) {
  PanelPrueba* fijo = Nuevo("Main", posFrameCentro);
  fijo->cerrable = false;
  PanelPrueba* arbol = Nuevo("Tree", posFrameIzquierda);
  static std::vector<std::pair<int, bool>> items;
  static int respuesta;
  wxPanelAncl::fn_Muestra_Menu = [](wxWindow*, const TVectorComandas& m, const wxPoint& p) {
    items.clear();
    for (int i = 0; i < m.Numero(); i++) items.push_back({m[i].comanda, m[i].marcado});
    EXPECT_EQ(p, wxPoint(-1, -1));
    return respuesta;
  };
  auto menu = [&](EPosFrames pos, int r) {
    respuesta = r;
    TPestanyasLee& t = Pinta(pos);
    EXPECT_GT(t.pestanyas.Numero(), 0);
    const wxPoint p = Panel(pos)->ClientToScreen(wxPoint(Centro(t.pestanyas[0].rect).x, 10));
    wxContextMenuEvent e(wxEVT_CONTEXT_MENU, Panel(pos)->GetId(), p);
    e.SetEventObject(Panel(pos));
    Panel(pos)->GetEventHandler()->ProcessEvent(e);
  };
  // A panel that cannot close: the five moves, its own area checked, no close item.
  menu(posFrameCentro, wxID_NONE);
  const std::vector<std::pair<int, bool>> fijos = {
      {3103, false}, {3104, false}, {3105, false}, {3106, true}, {3101, false}};
  EXPECT_EQ(items, fijos);
  menu(posFrameIzquierda, 3104);
  EXPECT_EQ(items.size(), 7u);
  EXPECT_EQ(items.back().first, 3107);
  EXPECT_EQ(g->Area(posFrameDerecha).Busca(arbol), 0);
  EXPECT_EQ(arbol->Ventana()->GetParent(), Panel(posFrameDerecha));
  EXPECT_EQ(arbol->construidos, 1);
  EXPECT_FALSE(g->Splitter_Izquierdo()->IsSplit());
  EXPECT_TRUE(g->Splitter_Interior()->IsSplit());
  // 3107 closes and deletes it.
  menu(posFrameDerecha, 3107);
  EXPECT_EQ(borrados, 1);
  EXPECT_FALSE(g->Splitter_Interior()->IsSplit());
}

TEST_F(Anclados, AFloatingPanelClosesFromItsDialogOnlyLaterAndOnlyWhenItAgrees) {
  PanelPrueba* f = Nuevo("Float", posFrameCentro);
  ASSERT_TRUE(g->Mueve_Frame(f, posFrameFlotante));
  auto* d = dynamic_cast<wxDialogFrameFlotante*>(f->Ventana()->GetParent());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->frame, f);
  EXPECT_EQ(d->GetTitle(), "Float");
  EXPECT_TRUE(d->IsShown());

  f->rechaza = true;
  d->Close();
  Gira_Anclados();
  EXPECT_EQ(g->Busca(f), 0);
  EXPECT_EQ(f->Ventana()->GetParent(), d);

  f->rechaza = false;
  d->Close();
  EXPECT_EQ(g->Busca(f), -1);
  EXPECT_EQ(borrados, 0);  // not during the close event
  Gira_Anclados();
  EXPECT_EQ(borrados, 1);

  // Moved back from floating, a panel keeps its window and contents.
  PanelPrueba* h = Nuevo("Back", posFrameFlotante);
  wxWindow* v = h->Ventana();
  ASSERT_TRUE(g->Mueve_Frame(h, posFrameAbajo));
  EXPECT_EQ(h->Ventana(), v);
  EXPECT_EQ(v->GetParent(), Panel(posFrameAbajo));
  EXPECT_EQ(h->construidos, 1);
}

}  // namespace

namespace {

// Closes itself from inside one of the manager's calls, then still touches its own members,
// as a real handler does after asking to close.
struct PanelQueSeCierra : PanelPrueba {
  using PanelPrueba::PanelPrueba;
  enum Via { kCloseFrame8, kClose, kDelay };
  void Cierra() {
    if (!cerrar) return;
    cerrar = false;
    switch (via) {
      case kCloseFrame8: CloseFrame8(); break;
      case kClose: Close(true); break;
      case kDelay: CloseFrame8_delay(); break;
    }
    borrados_al_volver = *borrados;
    *diario += nombre + " cerrado;";
  }
  void Datos_Modificados(TElementoGPS*) override {
    *diario += nombre + " datos;";
    Cierra();
  }
  bool Ejecuta_Comanda(int c, const char* p) override {
    PanelPrueba::Ejecuta_Comanda(c, p);
    Cierra();
    return false;
  }
  Via via = kCloseFrame8;
  bool cerrar = true;
  int borrados_al_volver = -1;
};

TEST_F(Anclados, APanelClosingItselfInsideABroadcastLeavesAtOnceAndIsDeletedLater) {
  struct Case {
    const char* nombre;
    PanelQueSeCierra::Via via;
    bool por_comanda;
    const char* diario;
  };
  const Case cases[] = {
      {"data change, CloseFrame8", PanelQueSeCierra::kCloseFrame8, false, "S datos;S cerrado;N datos;"},
      {"data change, Close", PanelQueSeCierra::kClose, false, "S datos;S cerrado;N datos;"},
      {"command, CloseFrame8_delay", PanelQueSeCierra::kDelay, true, "S:7;S cerrado;N:7;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    diario.clear();
    borrados = 0;
    auto* s = new PanelQueSeCierra("S", posFrameIzquierda, &diario, &borrados);
    s->via = c.via;
    g->AnyadeFrame8s(s);
    auto* n = new PanelQueSeCierra("N", posFrameIzquierda, &diario, &borrados);
    n->cerrar = false;
    g->AnyadeFrame8s(n);
    g->EnteringFocus(s);
    ASSERT_EQ(g->Foco(), s);
    if (c.por_comanda)
      g->Ejecuta_Comanda(7, "");
    else
      g->Datos_Modificados(nullptr);
    // Out of the list and its area, the focus pointer cleared, the panel that took its slot
    // still served, and nothing deleted inside the call.
    EXPECT_EQ(diario, c.diario);
    EXPECT_EQ(s->borrados_al_volver, 0);
    EXPECT_EQ(borrados, 0);
    EXPECT_EQ(g->Busca(s), -1);
    EXPECT_EQ(g->Area(posFrameIzquierda).Busca(s), -1);
    EXPECT_EQ(g->Foco(), nullptr);
    EXPECT_EQ(g->Area(posFrameIzquierda).GetSelFrame(), n);
    Gira_Anclados();
    EXPECT_EQ(borrados, 1);
    g->Cierra_Frame_8s(n, true, false);
    EXPECT_EQ(borrados, 2);  // outside a call, at once
    EXPECT_FALSE(g->Splitter_Izquierdo()->IsSplit());
  }
}

TEST_F(Anclados, APanelAwaitingDeletionGoesWithTheManagerAndFocusMovesOnlyToANewPanel) {
  PanelQueSeCierra* s = new PanelQueSeCierra("S", posFrameAbajo, &diario, &borrados);
  g->AnyadeFrame8s(s);
  PanelPrueba* otro = Nuevo("O", posFrameCentro);
  g->EnteringFocus(otro);
  EXPECT_EQ(g->Foco(), otro);
  g->EnteringFocus(nullptr);
  EXPECT_EQ(g->Foco(), otro);
  g->Datos_Modificados(nullptr);
  EXPECT_EQ(borrados, 0);
  EXPECT_EQ(g->Foco(), otro);
  // The manager goes before the event loop turns: both panels deleted once, no event left.
  delete g;
  g = nullptr;
  EXPECT_EQ(borrados, 2);
  Gira_Anclados();
  EXPECT_EQ(borrados, 2);
}

}  // namespace

namespace {

TEST_F(Anclados, AModalPanelShowsTheButtonsOnlyWhenAskedAndAnswersWhetherItEndedWithOk) {
  struct Case {
    bool botones;
    int resultado;
    bool respuesta;
  };
  const Case cases[] = {{true, 1, true}, {true, 2, false}, {false, 1, true}, {false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.botones) + " " + std::to_string(c.resultado));
    PanelPrueba panel("Modal", posFrameCentro, &diario);
    panel.ancho = 320;
    panel.alto = 240;
    bool mostrados = !c.botones;
    wxSize cliente;
    std::string ok, cancelar;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm& f) {
      auto& host = dynamic_cast<TForm_Show_Frame&>(f);
      ASSERT_NE(host.PanelBots, nullptr);
      mostrados = host.PanelBots->IsShown();
      cliente = host.GetClientSize();
      ok = host.BotOk->GetLabel().utf8_string();
      cancelar = host.BotCancel->GetLabel().utf8_string();
    });
    EXPECT_EQ(g->Ejecuta_Frame_Modal(&panel, c.botones, "unused"), c.respuesta);
    EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
    EXPECT_EQ(mostrados, c.botones);
    // The panel's size, and the strip's height below it when the buttons show.
    EXPECT_EQ(cliente, wxSize(320, 240 + (c.botones ? 36 : 0)));
    if (c.botones) {
      EXPECT_EQ(ok, "&OK");
      EXPECT_EQ(cancelar, "&Cancel");
    }
    EXPECT_EQ(panel.Ventana(), nullptr);
  }
}

TEST_F(Anclados, APanelBuiltInItsHostRunsThereAtItsSizeAndADockedOneIsNeverTaken) {
  auto* host = new TForm_Show_Frame();
  PanelPrueba panel("Hosted", posFrameCentro, &diario);
  panel.ancho = 0;  // a sash size only: the host picks a window of its own
  panel.alto = 260;
  host->Hospeda(&panel);
  ASSERT_NE(panel.Ventana(), nullptr);
  EXPECT_EQ(panel.construidos, 1);
  EXPECT_EQ(TForm_Show_Frame::Host_De(&panel), host);
  EXPECT_EQ(host->GetTitle(), "Hosted");
  wxWindow* mostrado = nullptr;
  wxSize cliente;
  TForm::Encola_Resultado_Modal(2, [&](TForm& f) {
    cliente = f.GetClientSize();
    for (wxWindow* h : f.GetChildren())
      if (h == panel.Ventana() && h->IsShown()) mostrado = h;
  });
  EXPECT_FALSE(g->Ejecuta_Frame_Modal(&panel, true, nullptr));
  EXPECT_NE(mostrado, nullptr);
  EXPECT_EQ(cliente, wxSize(300, 260 + 36));
  EXPECT_EQ(panel.construidos, 1);
  EXPECT_EQ(panel.Ventana(), nullptr);  // went with its host

  PanelPrueba* anclado = Nuevo("Docked", posFrameIzquierda);
  wxWindow* v = anclado->Ventana();
  TForm::Encola_Resultado_Modal(1);
  EXPECT_FALSE(g->Ejecuta_Frame_Modal(anclado, true, nullptr));
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 1);
  TForm::Vacia_Resultados_Modales();
  EXPECT_EQ(anclado->Ventana(), v);
  EXPECT_EQ(v->GetParent(), Panel(posFrameIzquierda));
}

}  // namespace

namespace {

struct PanelEventos : PanelPrueba {
  using PanelPrueba::PanelPrueba;
  bool OnContextMenu(const TPointIG& p) override {
    menus.push_back(p);
    return true;
  }
  bool OnMouseWheel(const TPointIG& p, int giro) override {
    *diario += "rueda " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(giro) + ";";
    return true;
  }
  std::vector<TPointIG> menus;
};

TEST_F(Anclados, ThePanelWindowRoutesFocusMenuWheelAndCloseToThePanel) {
  // A control's menu goes on up to the area's tab strip: no real popup there.
  wxPanelAncl::fn_Muestra_Menu = [](wxWindow*, const TVectorComandas&, const wxPoint&) { return (int)wxID_NONE; };
  auto* a = new PanelEventos("A", posFrameIzquierda, &diario, &borrados);
  g->AnyadeFrame8s(a);
  auto* b = new PanelEventos("B", posFrameDerecha, &diario, &borrados);
  g->AnyadeFrame8s(b);
  Gira_Anclados();
  // Focus in a control inside a panel makes that panel the focused one.
  auto* texto = new wxTextCtrl(b->Ventana(), wxID_ANY);
  wxChildFocusEvent foco(texto);
  texto->GetEventHandler()->ProcessEvent(foco);
  EXPECT_EQ(g->Foco(), b);
  wxFocusEvent propio(wxEVT_SET_FOCUS, a->Ventana()->GetId());
  propio.SetEventObject(a->Ventana());
  a->Ventana()->GetEventHandler()->ProcessEvent(propio);
  EXPECT_EQ(g->Foco(), a);

  // A context menu at a screen point arrives in client coordinates; a control's own does not.
  const wxPoint pantalla = a->Ventana()->ClientToScreen(wxPoint(17, 23));
  wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, a->Ventana()->GetId(), pantalla);
  menu.SetEventObject(a->Ventana());
  a->Ventana()->GetEventHandler()->ProcessEvent(menu);
  ASSERT_EQ(a->menus.size(), 1u);
  EXPECT_EQ(a->menus[0].x, 17);
  EXPECT_EQ(a->menus[0].y, 23);
  wxContextMenuEvent de_control(wxEVT_CONTEXT_MENU, texto->GetId(), pantalla);
  de_control.SetEventObject(texto);
  texto->GetEventHandler()->ProcessEvent(de_control);
  EXPECT_TRUE(b->menus.empty());

  wxMouseEvent rueda(wxEVT_MOUSEWHEEL);
  rueda.m_x = 5;
  rueda.m_y = 6;
  rueda.m_wheelRotation = -120;
  rueda.SetEventObject(a->Ventana());
  a->Ventana()->GetEventHandler()->ProcessEvent(rueda);
  EXPECT_EQ(diario, "rueda 5,6 -120;");

  // Close(true) without a hook, and a close request of the window, close through the manager.
  a->Close(true);
  EXPECT_EQ(g->Busca(a), -1);
  EXPECT_EQ(g->Foco(), nullptr);
  b->Ventana()->Close();
  EXPECT_EQ(g->Busca(b), -1);
  Gira_Anclados();
  EXPECT_EQ(borrados, 2);
}

}  // namespace

namespace {

struct PanelSinTamanyo : TFrameFlotante {
  explicit PanelSinTamanyo(EPosFrames p) : pos(p) {}
  void GetTitle(DString& t) override { t = "plain"; }
  EPosFrames GetDefaultPos() override { return pos; }
  EPosFrames pos;
};

TEST_F(Anclados, APanelWithoutItsOwnSizesGetsAFirstSashOf150) {
  g->AnyadeFrame8s(new PanelSinTamanyo(posFrameIzquierda));
  g->AnyadeFrame8s(new PanelSinTamanyo(posFrameAbajo));
  Gira_Anclados();
  EXPECT_EQ(g->Splitter_Izquierdo()->GetSashPosition(), 150);
  wxSplitterVarno* ext = g->Splitter_Exterior();
  EXPECT_EQ(ext->GetClientSize().y - ext->GetSashPosition(), 150);
}

TEST_F(Anclados, APanelWiderThanTheWindowLeavesTheCentreItsMinimumAndAFloatingOneGetsItsSize) {
  Nuevo("Centre", posFrameCentro);
  auto* ancho = new PanelPrueba("Wide", posFrameDerecha, &diario);
  ancho->ancho = 2100;  // a wide page on a smaller window
  g->AnyadeFrame8s(ancho);
  Gira_Anclados();
  wxSplitterVarno* inter = g->Splitter_Interior();
  ASSERT_TRUE(inter->IsSplit());
  EXPECT_EQ(inter->GetWindow2(), Panel(posFrameDerecha));
  EXPECT_EQ(inter->GetSashPosition(), 100);

  auto* suelto = new PanelPrueba("Loose", posFrameFlotante, &diario);
  suelto->ancho = 260;
  suelto->alto = 170;
  g->AnyadeFrame8s(suelto);
  auto* d = dynamic_cast<wxDialogFrameFlotante*>(suelto->Ventana()->GetParent());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetClientSize(), wxSize(260, 170));
}

}  // namespace

// Xlib after every program header, its Screen renamed: the program's globals have that name.
#define Screen XlibScreen
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Screen

#include "MotorVarno/elementos/skins_land_air.h"
#include "support/LienzoRaster.h"

namespace {

// The window's pixels as the display shows them, 0x00RRGGBB, read once two reads a little apart
// agree (the toolkit's drawing reaches the display server in its own time).
std::vector<uint32_t> Pixeles_Pantalla(wxWindow& w) {
  static Display* d = XOpenDisplay(nullptr);
  const wxPoint o = w.ClientToScreen(wxPoint(0, 0));
  const wxSize s = w.GetClientSize();
  std::vector<uint32_t> antes, ahora;
  for (int intento = 0; intento < 40 && d; intento++) {
    Gira_Anclados(2);
    wxMilliSleep(20);
    XImage* im = XGetImage(d, DefaultRootWindow(d), o.x, o.y, (unsigned)s.x, (unsigned)s.y, AllPlanes, ZPixmap);
    if (!im) continue;
    ahora.assign((size_t)s.x * s.y, 0);
    for (int y = 0; y < s.y; y++)
      for (int x = 0; x < s.x; x++) ahora[(size_t)y * s.x + x] = (uint32_t)XGetPixel(im, x, y) & 0xFFFFFFu;
    XDestroyImage(im);
    if (intento > 2 && ahora == antes) break;
    antes = ahora;
  }
  return ahora;
}

// Read from the screen: alone on the display, where no other test's window covers it.
TEST_F(Anclados, UI_TheBorderOnScreenIsTheWholePanelsDrawingAtEveryEdgeFocusedOrNot) {
  auto* a = Nuevo("uno", posFrameIzquierda);
  Nuevo("dos", posFrameCentro);
  Gira_Anclados();
  ASSERT_NE(a->Ventana(), nullptr);
  const int alto = wxPanelAncl::kAltoPestanyas, borde = wxPanelAncl::kBorde;
  // Widths with and without the picture's rounding to four columns.
  for (const int ancho_gestor : {800, 803}) {
    for (const bool foco : {false, true}) {
      SCOPED_TRACE(::testing::Message() << ancho_gestor << (foco ? " focused" : " not focused"));
      g->SetSize(wxRect(0, 0, ancho_gestor, 600));
      if (foco) a->Ventana()->SetFocus();
      else marco->SetFocus();
      Gira_Anclados();
      wxPanelAncl& p = *Panel(posFrameIzquierda);
      ASSERT_EQ(g->GetFocusedFrame(2) == a, foco);
      Pinta(posFrameIzquierda);
      p.Refresh();
      p.Update();
      const std::vector<uint32_t> pantalla = Pixeles_Pantalla(p);
      const wxSize s = p.GetClientSize();
      ASSERT_EQ(pantalla.size(), (size_t)s.x * s.y);
      // What the panel drew into one picture of its whole size before: the background, then the
      // bottom edge and the two sides with their focus lines, in that order.
      varno_test::LienzoIDC entero((s.x + 3) & ~3, s.y);
      const TColorIG fondo = SkinVarnoxis.Background;
      auto rellena = [&](const TRectIG& r) {
        entero.dc.SetPen(fondo, 1, 0);
        entero.dc.SetBrush(fondo);
        entero.dc.Rectangle(r);
      };
      const int w = s.x, h = s.y;
      const TRectIG abajo(0, h - borde, w, h), izq(0, alto, borde, h - borde), der(w - borde, alto, w, h - borde);
      rellena(TRectIG(0, 0, w, h));
      rellena(abajo);
      rellena(izq);
      rellena(der);
      p.pestanyas.Pinta_Linea_Focus(entero.dc, true, 1, abajo, foco, -1, -1);
      p.pestanyas.Pinta_Linea_Focus(entero.dc, false, -1, izq, foco, -1, -1);
      p.pestanyas.Pinta_Linea_Focus(entero.dc, false, 1, der, foco, -1, -1);
      int distintos = 0, vistos = 0;
      for (int y = alto; y < h; y++)
        for (int x = 0; x < w; x++) {
          if (y < h - borde && x >= borde && x < w - borde) continue;  // the panel's own window
          vistos++;
          if (pantalla[(size_t)y * w + x] != entero(x, y) && distintos++ < 5)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pantalla[(size_t)y * w + x] << " against "
                          << entero(x, y);
        }
      EXPECT_EQ(distintos, 0);
      EXPECT_GT(vistos, 2 * (h - alto) * borde);
    }
  }
}

}  // namespace
