// The map panel's relief brush and selection popup in a real window under xvfb-run: with
// pointer tool 4 a plain press, the moves with the button held and the release make one
// stroke, a press with a modifier key does not paint, and the popup of a selected rectangle
// fills the holes inside it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <sstream>
#include <string>

#include "EntornoWx.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"

namespace {

struct VisorPincel : TVisor_Varnoxiswx {
  std::string llamadas;
  TRectCoordi rect;
  void Anota(const char* n, const TPointIG& p) {
    std::ostringstream s;
    s << n << " " << p.x << "," << p.y << ";";
    llamadas += s.str();
  }
  void ManchaPincelRelieve(TPointIG& p, int radio) override {
    Anota("Mancha", p);
    llamadas += std::to_string(radio) + ";";
  }
  void FinManchaPincelRelieve() override { llamadas += "Fin;"; }
  void FixDemHolesRect(TRectCoordi& r) override {
    llamadas += "Huecos;";
    rect = r;
  }
  void LButtonDown(const TPointIG& p) override { Anota("LDown", p); }
  void CntrButtonDown(TPointIG& p) override { Anota("CntrDown", p); }
  void LButtonUp(const TPointIG& p) override { Anota("LUp", p); }
  void CntrButtonUp(const TPointIG& p) override { Anota("CntrUp", p); }
  void MouseMove(const TPointIG& p, int, bool, int&) override { Anota("Move", p); }
};

struct Ventana {
  wxFrame* marco;
  TFrame_2D* panel;
  explicit Ventana(TVisor_Varnoxiswx& visor) {
    marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(260, 200));
    panel = new TFrame_2D(marco, wxSize(200, 150));
    Init_Frame_2D(panel, visor, nullptr);
    marco->Show();
    for (int i = 0; i < 10; i++) wxTheApp->Yield(true);
  }
  ~Ventana() {
    panel->Init(nullptr);
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  }
};

void Raton(TFrame_2D& panel, wxEventType tipo, int x, int y, bool izq, bool ctrl = false) {
  wxMouseEvent e(tipo);
  e.SetEventObject(panel.Caja());
  e.m_x = x;
  e.m_y = y;
  e.m_leftDown = izq;
  e.m_controlDown = ctrl;
  panel.Caja()->GetEventHandler()->ProcessEvent(e);
}

TEST(Frame2DRelieve, BrushToolPaintsOneStrokeFromPressToRelease) {
  VARNO_REQUIRE_WX();
  VisorPincel visor;
  Ventana v(visor);
  visor.vista_win.modo = TFrame_2D::kHerramientaPincelRelieve;
  Raton(*v.panel, wxEVT_LEFT_DOWN, 10, 20, false);
  Raton(*v.panel, wxEVT_MOTION, 12, 21, true);
  Raton(*v.panel, wxEVT_LEFT_UP, 12, 21, false);
  Raton(*v.panel, wxEVT_MOTION, 14, 22, false);  // no button: an ordinary move
  EXPECT_EQ(visor.llamadas, "Mancha 10,20;16;Mancha 12,21;16;Fin;Move 14,22;");
  // With Control held the press is the viewer's own.
  visor.llamadas.clear();
  Raton(*v.panel, wxEVT_LEFT_DOWN, 10, 20, false, true);
  Raton(*v.panel, wxEVT_LEFT_UP, 10, 20, false, true);
  EXPECT_EQ(visor.llamadas, "CntrDown 10,20;CntrUp 10,20;");
  // Another tool: no brush.
  visor.llamadas.clear();
  visor.vista_win.modo = 0;
  Raton(*v.panel, wxEVT_LEFT_DOWN, 10, 20, false);
  Raton(*v.panel, wxEVT_LEFT_UP, 10, 20, false);
  EXPECT_EQ(visor.llamadas, "LDown 10,20;LUp 10,20;");
}

TEST(Frame2DRelieve, SelectionPopupFillsHolesInsideTheRectangle) {
  VARNO_REQUIRE_WX();
  VisorPincel visor;
  Ventana v(visor);
  TProyeccion utm = vista_prueba::Utm31();
  visor.vista_win.Set_Proyeccion(utm);
  visor.vista_win.SetCenterPixel(TPointIG(100, 75));
  visor.vista_win.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
  visor.vista_win.Calcula_Matrices();
  int elegido = wxID_NONE;
  v.panel->MuestraMenu = [&](wxMenu& m, const wxPoint&) {
    EXPECT_EQ(m.GetMenuItemCount(), 1u);
    return elegido;
  };
  v.panel->Realizado_Select(TRectIG(50, 25, 150, 125), TPointIG(150, 125));
  EXPECT_EQ(visor.llamadas, "");  // dismissed
  elegido = TFrame_2D::kIdRellenarHuecosRect;
  v.panel->Realizado_Select(TRectIG(50, 25, 150, 125), TPointIG(150, 125));
  ASSERT_EQ(visor.llamadas, "Huecos;");
  // The screen rectangle as the view places it.
  TRectCoord r, esperado;
  visor.rect.Exporta_RectCoord(r);
  ASSERT_TRUE(visor.vista_win.cvar_inv(TRectIG(50, 25, 150, 125), esperado));
  double a[4], b[4];
  r.Exporta_LatLon84(a[0], a[1], a[2], a[3]);
  esperado.Exporta_LatLon84(b[0], b[1], b[2], b[3]);
  for (int i = 0; i < 4; i++) EXPECT_NEAR(a[i], b[i], 1e-6) << i;
  EXPECT_GT(a[2] - a[0], 1e-4);  // some 100 metres, not a point
}

}  // namespace
