// The map panel's relief brush in a real window under xvfb-run: with pointer tool 4 a plain
// press, the moves with the button held and the release make one stroke, and a press with a
// modifier key does not paint.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <sstream>
#include <string>

#include "EntornoWx.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"

namespace {

struct VisorPincel : TVisor_Varnoxiswx {
  std::string llamadas;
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

}  // namespace
