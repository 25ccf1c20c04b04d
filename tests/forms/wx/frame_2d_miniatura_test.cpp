// The map panel's overview window in real windows under xvfb-run: the viewer's command shows
// and hides it, the buttons follow it, and the next paint gives it an image of the whole map
// with a converter from its pixels; its frame follows the view; a second view names itself
// and leaves the settings alone; closed or hidden, it reopens where it was left, and the
// start-up restore opens it once the map shows something; the user's resize gives a larger
// image, and a wheel turn on the map over the docked window zooms through it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EntornoWx.h"
#include "mapa_panel_prueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/tcFrame_2D.h"
#include "forms/wx/Unit_Form_Vista_Total.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

using varno_test::Espera;

// The map panel of view n, with a waypoint at two corners of its map: the data span the map.
struct Mapa_Miniatura : varno_test::MapaPanel {
  explicit Mapa_Miniatura(int n = 1) : MapaPanel(n) {
    auto* wpts = new TBalizas(nullptr);
    EXPECT_TRUE(datos.Anyade_Objeto(*wpts));
    for (double e : {0.0, 20000.0}) {
      auto* w = new TBaliza(wpts);
      w->posicion = vista_prueba::Utm(420000 + e, 4570000 + e);
      wpts->balizas.Anyade(*w);
    }
    Centra(430000, 4580000);
  }
  TForm_Vista_Total* Total() { return panel->Form_Miniatura(); }
  // The overview button: (ticked, enabled).
  std::pair<int, bool> Boton(int comanda) {
    int tipo = 0, valor = 0;
    bool visible = false, enabled = false;
    EXPECT_TRUE(visor.Obten_Estado_Boton_2(comanda, tipo, valor, visible, enabled, nullptr));
    EXPECT_EQ(tipo, 1);
    return {valor, enabled};
  }
};

// Within tol degrees.
void Cerca_Miniatura(const TPuntoCoord& a, const TPuntoCoord& b, double tol) {
  EXPECT_NEAR(a.Lon(), b.Lon(), tol);
  EXPECT_NEAR(a.Lat(), b.Lat(), tol);
}

}  // namespace

class Miniatura : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static varno_test::TempDir carpeta;
    TStringNomFitx::Set_this_Path_de_AppData(carpeta.path().c_str());
  }
  void SetUp() override {
    ver = Config.vistas.Ver_Mapa_Miniatura;
    dock = Config.vistas.Dock_Miniature;
    x = Config.vistas.Pos_X_Mapa_Miniatura;
    y = Config.vistas.Pos_Y_Mapa_Miniatura;
    Config.vistas.Dock_Miniature = false;
  }
  void TearDown() override {
    Config.vistas.Ver_Mapa_Miniatura = ver;
    Config.vistas.Dock_Miniature = dock;
    Config.vistas.Pos_X_Mapa_Miniatura = x;
    Config.vistas.Pos_Y_Mapa_Miniatura = y;
  }
  bool ver = false, dock = false;
  int x = 0, y = 0;
};

TEST_F(Miniatura, TheViewersCommandShowsTheWholeMapWithAConverterAndTheFrameFollowsTheView) {
  VARNO_REQUIRE_WX();
  Mapa_Miniatura m;
  EXPECT_EQ(m.Boton(Command_Vistas_Ver_MapaTotal), std::make_pair(0, true));
  ASSERT_TRUE(m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0));
  ASSERT_NE(m.Total(), nullptr);
  EXPECT_TRUE(visor_prueba::isFormMiniaturaOn(*m.propio));
  EXPECT_TRUE((bool)Config.vistas.Ver_Mapa_Miniatura);
  EXPECT_EQ(m.Boton(Command_Vistas_Ver_MapaTotal).first, 1);
  // The thumbnail takes the aspect of the whole image, within the 300 x 300 area; the view's
  // 260 x 200 metres are a few pixels of it in the middle.
  TForm_Vista_Total& f = *m.Total();
  const TRectIG r = visor_prueba::Rect_Miniatura(*m.propio);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(std::max(r.right, r.bottom), 300);
  EXPECT_GT(std::min(r.right, r.bottom), 280);
  EXPECT_TRUE(f.con_marco);
  auto centro_marco = [&] {
    return TPointIG((f.rect_visible.left + f.rect_visible.right) / 2, (f.rect_visible.top + f.rect_visible.bottom) / 2);
  };
  EXPECT_NEAR(centro_marco().x, r.right / 2, 2);
  EXPECT_NEAR(centro_marco().y, r.bottom / 2, 2);
  EXPECT_LE(f.rect_visible.right - f.rect_visible.left, 5);

  // The next paint builds the overview image, thumbnail-sized, and the converter of its pixels:
  // the frame's centre is the view's centre, within a pixel (about 70 m).
  m.Pinta();
  ASSERT_NE(m.visor.imagen_miniatura, nullptr);
  ASSERT_NE(m.visor.idc_miniatura, nullptr);
  EXPECT_EQ(m.visor.imagen_miniatura->dib.Width(), r.right);
  EXPECT_EQ(m.visor.imagen_miniatura->dib.AbsHeight(), r.bottom);
  auto centro_vista = [&] {
    TPuntoCoord c;
    float escala = 0;
    EXPECT_TRUE(m.vista_win.Get_Centro_y_Escala(c, escala));
    return c;
  };
  auto convierte = [&](const TPointIG& p) {
    TPuntoCoord c;
    EXPECT_TRUE(m.visor.idc_miniatura->cvar_inv(p, c));
    return c;
  };
  Cerca_Miniatura(convierte(centro_marco()), centro_vista(), 1e-3);
  // Through that converter a press centres the view, and the next paint brings the frame there.
  const TPointIG p(75, 60);
  f.Pulsa(p);
  Cerca_Miniatura(centro_vista(), convierte(p), 1e-4);
  m.vista_win.Calcula_Matrices();
  m.Pinta();
  EXPECT_NEAR(centro_marco().x, p.x, 1);
  EXPECT_NEAR(centro_marco().y, p.y, 1);
  // The view moved elsewhere: the frame follows it.
  m.Centra(435000, 4575000);
  m.Pinta();
  Cerca_Miniatura(convierte(centro_marco()), centro_vista(), 1e-3);
  EXPECT_GT(centro_marco().x, r.right / 2 + 50);
  EXPECT_GT(centro_marco().y, r.bottom / 2 + 50);

  // Again: hidden, the setting and the button follow; the window stays for the next time.
  ASSERT_TRUE(m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0));
  EXPECT_FALSE(visor_prueba::isFormMiniaturaOn(*m.propio));
  EXPECT_FALSE((bool)Config.vistas.Ver_Mapa_Miniatura);
  EXPECT_EQ(m.Boton(Command_Vistas_Ver_MapaTotal).first, 0);
  EXPECT_EQ(m.Total(), &f);
  // Shown again, a view switched to 3D hides it when the thumbnail is next recomputed.
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  ASSERT_TRUE(m.panel->isFormMiniaturaOn());
  m.vista_win.modo3D = 1;
  m.panel->Repinta_Ventana_Miniatura();
  EXPECT_FALSE(m.panel->isFormMiniaturaOn());
  m.vista_win.modo3D = 0;
}

TEST_F(Miniatura, ASecondViewNamesItsWindowsAndLeavesTheSettingsAlone) {
  VARNO_REQUIRE_WX();
  Mapa_Miniatura m(2);
  Config.vistas.Ver_Mapa_Miniatura = false;
  const bool lupa = Config.vistas.Ver_Vista_Lupa;
  Config.vistas.Ver_Vista_Lupa = false;
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  ASSERT_TRUE(m.panel->isFormMiniaturaOn());
  EXPECT_TRUE(m.Total()->GetTitle().EndsWith(" #2")) << m.Total()->GetTitle();
  EXPECT_FALSE((bool)Config.vistas.Ver_Mapa_Miniatura);
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(m.panel->isFormLupaOn());
  EXPECT_EQ(Form_Lupa->GetTitle(), "#2");
  EXPECT_FALSE((bool)Config.vistas.Ver_Vista_Lupa);
  EXPECT_EQ(m.Boton(Command_Vistas_Ver_Lupa), std::make_pair(1, true));
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  Config.vistas.Ver_Vista_Lupa = lupa;
}

TEST_F(Miniatura, ClosedOrHiddenItReopensWhereItWasLeftOrDocked) {
  VARNO_REQUIRE_WX();
  Mapa_Miniatura m;
  Config.vistas.Pos_X_Mapa_Miniatura = 400;
  Config.vistas.Pos_Y_Mapa_Miniatura = 300;
  m.panel->Click_Command_Vistas_Ver_MapaTotal();
  ASSERT_TRUE(m.panel->isFormMiniaturaOn());
  TForm_Vista_Total& f = *m.Total();
  Espera();
  EXPECT_EQ(f.GetPosition(), wxPoint(400, 300));
  f.Move(wxPoint(120, 140));
  Espera();
  // The user's close hides it, keeps where it was and tells the map.
  f.Close();
  Espera();
  EXPECT_FALSE(m.panel->isFormMiniaturaOn());
  EXPECT_FALSE((bool)Config.vistas.Ver_Mapa_Miniatura);
  EXPECT_EQ((int)Config.vistas.Pos_X_Mapa_Miniatura, 120);
  EXPECT_EQ((int)Config.vistas.Pos_Y_Mapa_Miniatura, 140);
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  Espera();
  EXPECT_EQ(f.GetPosition(), wxPoint(120, 140));
  // A place off every screen is not taken, for the overview nor for the magnifier.
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  Config.vistas.Pos_X_Mapa_Miniatura = 20000;
  Config.vistas.Pos_Y_Mapa_Miniatura = 20000;
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  Espera();
  EXPECT_EQ(f.GetPosition(), wxPoint(120, 140));
  const int lx = Config.vistas.Pos_X_Lupa, ly = Config.vistas.Pos_Y_Lupa;
  Config.vistas.Pos_X_Lupa = -20000;
  Config.vistas.Pos_Y_Lupa = -20000;
  if (m.panel->isFormLupaOn()) m.panel->Click_Command_Vistas_Ver_Lupa("1");
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  Espera();
  EXPECT_NE(wxDisplay::GetFromPoint(Form_Lupa->GetPosition()), wxNOT_FOUND);
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  Config.vistas.Pos_X_Lupa = lx;
  Config.vistas.Pos_Y_Lupa = ly;

  // Docked, it opens in the map's bottom-right corner, and follows the map as it moves.
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  f.anclado = true;
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  Espera();
  auto esquina = [&] {
    const wxSize s = m.panel->GetSize(), w = f.GetSize();
    return m.panel->ClientToScreen(wxPoint(s.x - w.x, s.y - w.y));
  };
  EXPECT_EQ(f.GetPosition(), esquina());
  m.marco->Move(wxPoint(30, 20));
  Espera();
  m.panel->FormMainMoved();
  Espera();
  EXPECT_EQ(f.GetPosition(), esquina());
  EXPECT_EQ((int)Config.vistas.Pos_X_Mapa_Miniatura, 120) << "docked places are not stored";
  f.anclado = false;
}

TEST_F(Miniatura, TheStartUpRestoreWaitsForAPaintThatShowsTheMap) {
  VARNO_REQUIRE_WX();
  Mapa_Miniatura m;
  Config.vistas.Ver_Mapa_Miniatura = true;
  EXPECT_EQ(m.Total(), nullptr);
  m.panel->Pide_Restaurar_Ventanas();
  m.Pinta();
  Espera();
  ASSERT_NE(m.Total(), nullptr);
  EXPECT_TRUE(m.panel->isFormMiniaturaOn());
  // Restored once only: a later paint after hiding leaves it hidden.
  m.Total()->Hide();
  m.Pinta();
  Espera();
  EXPECT_FALSE(m.panel->isFormMiniaturaOn());
  // With the setting off the restore hides it.
  m.Total()->Show();
  Config.vistas.Ver_Mapa_Miniatura = false;
  m.panel->Actu_Lupa_y_Miniatura();
  EXPECT_FALSE(m.panel->isFormMiniaturaOn());
}

TEST_F(Miniatura, AResizeByTheUserGivesALargerOverviewImage) {
  VARNO_REQUIRE_WX();
  Mapa_Miniatura m;
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  ASSERT_TRUE(m.panel->isFormMiniaturaOn());
  m.Pinta();
  Espera();
  TForm_Vista_Total& f = *m.Total();
  EXPECT_EQ(f.rect_total, TRectIG(0, 0, 300, 300)) << "its own sizes ask for nothing";
  f.SetClientSize(400, 380);
  Espera();
  EXPECT_EQ(f.rect_total, TRectIG(0, 0, 400, 400));
  m.Pinta();
  Espera();
  const TRectIG r = visor_prueba::Rect_Miniatura(*m.propio);
  EXPECT_EQ(std::max(r.right, r.bottom), 400);
  ASSERT_NE(m.visor.imagen_miniatura, nullptr);
  EXPECT_EQ(m.visor.imagen_miniatura->dib.Width(), r.right);
  EXPECT_EQ(f.GetClientSize(), wxSize(r.right, r.bottom));
  EXPECT_EQ(f.rect_total, TRectIG(0, 0, 400, 400)) << "the window taking the thumbnail's size";
}

TEST_F(Miniatura, AWheelOnTheMapOverTheDockedOverviewZoomsThroughIt) {
  VARNO_REQUIRE_WX();
  Mapa_Miniatura m;
  const float rueda = Config.vistas.Wheel_Scale;
  Config.vistas.Wheel_Scale = -1.0f;
  Config.vistas.Dock_Miniature = true;
  m.visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0);
  ASSERT_TRUE(m.panel->isFormMiniaturaOn());
  m.Pinta();
  Espera();
  TForm_Vista_Total& f = *m.Total();
  ASSERT_TRUE(f.anclado);
  // A point of the map box under the overview's thumbnail (docked, it covers the box's corner).
  const TRectIG& r = f.rect_miniatura;
  wxRect comun(f.PaintBoxTotal->ClientToScreen(wxPoint(0, 0)), wxSize(r.right, r.bottom));
  comun.Intersect(wxRect(m.panel->Caja()->ClientToScreen(wxPoint(0, 0)), m.panel->Caja()->GetClientSize()));
  ASSERT_GT(comun.width, 4);
  ASSERT_GT(comun.height, 4);
  const wxPoint dentro = m.panel->Caja()->ScreenToClient(wxPoint(comun.x + comun.width / 2, comun.y + comun.height / 2));
  const float escala = m.vista_win.Escala();
  wxMouseEvent e(wxEVT_MOUSEWHEEL);
  e.SetPosition(dentro);
  e.m_wheelRotation = 120;
  e.m_wheelDelta = 120;
  m.panel->Caja()->GetEventHandler()->ProcessEvent(e);
  // "Wheel_Scale" -1 turns a positive rotation into a zoom out by 1.3 (the map's own wheel
  // steps by another factor).
  EXPECT_NEAR(m.vista_win.Escala(), escala / 1.3f, escala * 1e-4);
  Config.vistas.Wheel_Scale = rueda;
}
