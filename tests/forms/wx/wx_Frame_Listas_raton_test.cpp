// The element list driven by mouse and key events on its paint box, in a real window under
// xvfb-run: a border drag resizes a column and holds the width without storing it, a header
// drag moves the column and stores the order with the widths, the cursor shows the borders,
// a pressed row travels into a drag that carries its element, and the keys walk the table.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "RatonPrueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_Frame_Listas.h"

namespace {

using namespace raton_prueba;

void Bombea_Raton() {
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

class RatonLista : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    campos_antes = Config.campos.Lista_Puntos.c_str();
    Config.campos.Lista_Puntos = "343:40,6:50,56:60,";  // number, altitude, pulse
    lee_antes = TEnlacesVisor::lee_control_drag;
    arrastre_antes = TFrame_Lista_Elementos::fn_Inicia_Arrastre;
    Enlaza_Frame_Listas();
    Enlaza_Arrastre_Elementos();
    marco = new wxFrame(nullptr, wxID_ANY, "raton", wxDefaultPosition, wxSize(600, 400));
    panel = new TCFrame_Listas;
    panel->Create(marco);
    panel->Construct();
    marco->Show();
    track = volgps_prueba::Crea(nullptr);
    volgps_prueba::nombre(*track) = "/tmp/raton.trk";
    for (int i = 0; i < 6; i++) {
      TPuntVol* p = new TPuntVol(volgps_prueba::Elem(track));
      p->coord = vista_prueba::Grados(2.0 + i * 1e-4, 41.0);
      p->SetAlturaGPS((float)(100 + (i * 37) % 11));
      volgps_prueba::Anyade_Punto(*track, *p, -1, false);
    }
    ASSERT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*track)));
    panel->Activa(volgps_prueba::Elem(track), 0, &v.visor, nullptr);
    Bombea_Raton();
    caja = dynamic_cast<TFrame_Listas*>(panel->Form())->Tabla();
  }
  void TearDown() override {
    if (!marco) return;
    delete panel;
    marco->Destroy();
    Bombea_Raton();
    TFrame_Lista_Elementos::fn_Inicia_Arrastre = arrastre_antes;
    TEnlacesVisor::Enlaza_Lee_Control_Drag(lee_antes);
    Config.campos.Lista_Puntos = campos_antes.c_str();
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TFrameListasDatos& D() { return panel->datos; }
  const TPropertyTable2D_QRB& T() { return panel->datos.tabla; }
  void Tecla(int codigo, bool shift = false) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = codigo;
    e.m_shiftDown = shift;
    e.SetEventObject(caja);
    caja->GetEventHandler()->ProcessEvent(e);
  }

  std::string campos_antes, exe_antes;
  TEnlacesVisor::TLeeControlDrag lee_antes = nullptr;
  void (*arrastre_antes)(TControl&) = nullptr;
  visor_prueba::Visor v;
  wxFrame* marco = nullptr;
  TCFrame_Listas* panel = nullptr;
  TVolGPS* track = nullptr;
  TFrame_Lista_Elementos* caja = nullptr;
};

TEST_F(RatonLista, ABorderDragResizesAndAHeaderDragMovesTheColumnStoringTheWidths) {
  ASSERT_EQ(T().columnas.size(), 3u);
  // Hovering a border asks for the resize cursors; a cell for the plain one.
  struct Cursor {
    TPointIG p;
    int esperado;
  };
  const Cursor cursores[] = {
      {Borde(T(), 1), TCFrame_Listas::cursorBordeColumna},
      {TPointIG(T().origen.x + 25, T().origen.y + T().altura_header + 2 * T().altura_fila), TCFrame_Listas::cursorBordeFila},
      {Celda(T(), 1, 1), TCFrame_Listas::cursorNormal},
  };
  for (const Cursor& c : cursores) {
    Evento(caja, wxEVT_MOTION, c.p);
    EXPECT_EQ(caja->cursor, c.esperado) << c.p.x << "," << c.p.y;
  }

  const TPointIG borde = Borde(T(), 1);
  Arrastra(caja, borde, borde + TPointIG(30, 0));
  EXPECT_EQ(T().columnas[1].ancho, 50 + 32);
  EXPECT_EQ(D().campos[1].ancho, 50 + 32);
  EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "343:40,6:50,56:60,");  // resizing alone stores nothing

  // Dropped at its own place a column stays and nothing is stored.
  const TPointIG pulso = Cabecera(T(), 2);
  Arrastra(caja, pulso, TPointIG(T().origen.x + T().Derecha(2) - 2, pulso.y));
  EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "343:40,6:50,56:60,");
  EXPECT_EQ(D().campo_orden, -1);  // a drag is no click: no sort either

  // Dragged to the left edge, the pulse comes first, stored with every width shown.
  Arrastra(caja, pulso, TPointIG(T().origen.x + 2, pulso.y));
  EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "56:60,343:40,6:82,");
  ASSERT_EQ(T().columnas.size(), 3u);
  EXPECT_EQ(T().columnas[2].ancho, 82);
  EXPECT_EQ(T().modo_raton, TPropertyTable2D_QRB::modoNada);
}

TEST_F(RatonLista, APressedRowTravelsIntoADragCarryingItsElementOnlyFromARow) {
  static int arrastres;
  static TElementoGPS* llevado;
  static TVisor_Escritorio* visor;
  arrastres = 0;
  llevado = nullptr;
  visor = &v.escritorio;
  TFrame_Lista_Elementos::fn_Inicia_Arrastre = [](TControl& origen) {
    arrastres++;
    llevado = visor->LeeElementoDrag_VCL(&origen);
  };
  struct Caso {
    TPointIG desde, hasta;
    int arrastres;
  };
  const TPointIG fila2 = Celda(T(), 2, 1);
  const Caso casos[] = {
      {fila2, fila2 + TPointIG(2, 1), 0},                        // a click's jitter
      {Cabecera(T(), 1), Cabecera(T(), 1) + TPointIG(0, 40), 0},  // a header press
      {Borde(T(), 0), Borde(T(), 0) + TPointIG(0, 40), 0},        // a border press
      {fila2, fila2 + TPointIG(0, 40), 1},                        // once per press
  };
  for (const Caso& c : casos) {
    arrastres = 0;
    Arrastra(caja, c.desde, c.hasta);
    EXPECT_EQ(arrastres, c.arrastres) << c.desde.x << "," << c.desde.y;
  }
  EXPECT_EQ(llevado, &D().filas[2]);
  EXPECT_EQ(D().GetSelItem(), 2);
  EXPECT_EQ(T().modo_raton, TPropertyTable2D_QRB::modoNada);  // the drop ended the press
}

TEST_F(RatonLista, KeysOnThePaintBoxWalkTheTableAndTellTheViewer) {
  Tecla(WXK_DOWN);  // from nothing: row 1
  EXPECT_EQ(D().GetSelItem(), 1);
  EXPECT_EQ(v.datos.GetElemSelect(), &D().filas[1]);
  Tecla(WXK_DOWN, true);
  EXPECT_EQ(T().Seleccion(), (std::vector<int>{1, 2}));
  EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 2);
  Tecla(WXK_END);
  EXPECT_EQ(D().GetSelItem(), 5);
  Tecla(WXK_RIGHT);
  Tecla(WXK_RIGHT);
  Tecla(WXK_RIGHT);
  EXPECT_EQ(T().columna_foco, 2);
  // A Ctrl click keeps the anchor and adds the row; Shift then spans from that anchor.
  Clic(caja, Celda(T(), 0, 0));
  Clic(caja, Celda(T(), 3, 0), kCtrl);
  Clic(caja, Celda(T(), 1, 0), kShift);
  EXPECT_EQ(T().Seleccion(), (std::vector<int>{1, 2, 3}));
  // A context click keeps a selection it falls in, takes an outside row alone, and on the
  // header tells that no row was hit.
  EXPECT_FALSE(panel->PreContextrMenu(Celda(T(), 2, 1)));
  EXPECT_EQ(T().Seleccion(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(panel->PreContextrMenu(Celda(T(), 5, 1)));
  EXPECT_EQ(T().Seleccion(), (std::vector<int>{5}));
  EXPECT_TRUE(panel->PreContextrMenu(Cabecera(T(), 1)));
  EXPECT_EQ(T().modo_raton, TPropertyTable2D_QRB::modoNada);
}

// Columns wider than the window are reached with the bar under the table: it shows once a
// border drag widened a column past the right edge, real clicks at its right end bring the
// last column into view, where a click on its caption sorts by it; the arrow keys bring the
// focus column back into view and the bar's thumb follows; narrowed again, the columns fit
// and the bar goes.
TEST_F(RatonLista, UI_ColumnsPastTheRightEdgeAreReachedWithTheBarUnderTheTable) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  wxScrollBar* b = f->Barra_Horizontal();
  ASSERT_NE(b, nullptr);
  f->Invalidate2();
  EXPECT_FALSE(b->IsShown());
  const TPointIG borde = Borde(T(), 0);
  Arrastra(caja, borde, borde + TPointIG(900, 0));
  Bombea_Raton();
  ASSERT_TRUE(b->IsShown());
  EXPECT_EQ(T().scroll_x, 0);
  const int ancho = caja->GetClientSize().x - TPropertyTable2D_QRB::kMarcoArea;
  EXPECT_GT(Cabecera(T(), 2).x, ancho) << "the last caption lies past the right edge";
  // The table and the bar share the width, the bar lying under the table.
  EXPECT_EQ(b->GetPosition().y, caja->GetPosition().y + caja->GetSize().y);

  wxUIActionSimulator u;
  // A loaded display server may take a while to deliver the clicks: up to ten, half a second each.
  for (int i = 0; i < 10 && Cabecera(T(), 2).x >= ancho; i++) {
    const wxSize tb = b->GetClientSize();
    u.MouseMove(b->ClientToScreen(wxPoint(tb.x - 4, tb.y / 2)));
    Bombea_Raton();
    u.MouseClick();
    for (int k = 0; k < 50 && Cabecera(T(), 2).x >= ancho; k++) {
      wxMilliSleep(10);
      Bombea_Raton();
    }
  }
  EXPECT_GT(T().scroll_x, 0);
  EXPECT_EQ(b->GetThumbPosition(), T().scroll_x);
  caja->Refresh();
  caja->Update();
  const TPointIG pulso = Cabecera(T(), 2);
  ASSERT_LT(pulso.x, ancho) << "scrolled into view";
  ASSERT_GT(pulso.x, 0);
  EXPECT_EQ(T().ColumnaEn(pulso.x), 2);
  Clic(caja, pulso);
  EXPECT_EQ(D().campo_orden, D().campos[2].campo);

  // The focus column walked back to the first scrolls the table back to its left edge.
  Tecla(WXK_LEFT);
  Tecla(WXK_LEFT);
  EXPECT_EQ(T().columna_foco, 0);
  EXPECT_EQ(T().scroll_x, 0);
  EXPECT_EQ(b->GetThumbPosition(), 0);

  // Narrowed back, everything fits: no bar, and the columns start at the left edge again.
  Arrastra(caja, Borde(T(), 0), Borde(T(), 0) - TPointIG(880, 0));
  Bombea_Raton();
  f->Invalidate2();
  EXPECT_FALSE(b->IsShown());
  EXPECT_EQ(T().scroll_x, 0);
}

TEST_F(RatonLista, TheChooserButtonOpensTheFieldChooser) {
  caja->Refresh();
  caja->Update();  // the button lies where the last paint put it
  ASSERT_TRUE(T().selector_campos);
  const TRectIG& r = T().rect_selector;
  ASSERT_GT(r.right, r.left);
  TForm::Vacia_Resultados_Modales();
  TForm::Encola_Resultado_Modal(2);  // cancelled
  Clic(caja, TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "343:40,6:50,56:60,");
  EXPECT_EQ(D().campo_orden, -1);
}

}  // namespace
