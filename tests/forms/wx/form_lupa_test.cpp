// The magnifier in real windows under xvfb-run, fed by a real map panel: the view's command
// opens, closes and holds it; its menu's factor and size steps; the enlarged picture against
// the map box's own pixels, block by block or smoothed; the window reopens where it was left.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>

#include "EntornoWx.h"
#include "mapa_panel_prueba.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Espera;

// The map panel; each paint ends with a black left half, a white right half from x = 100 on
// and a red 2 x 2 block at (100, 50).
struct Mapa : varno_test::MapaPanel {
  Mapa() {
    const wxSize s = panel->Caja()->GetClientSize();
    panel->OnDespuesPintar = [this, s] {
      IDC& dc = vista_win;
      auto caja = [&](TRectIG r, uint32_t c) {
        dc.SetPen(TColorIG(c), 1, 0);
        dc.SetBrush(TColorIG(c));
        dc.Rectangle(r);
      };
      caja(TRectIG(0, 0, 100, s.y), 0x000000);
      caja(TRectIG(100, 0, s.x, s.y), 0xFFFFFF);
      caja(TRectIG(100, 50, 102, 52), 0x0000FF);
    };
  }
  // The magnifier's picture after one paint of its box.
  const TDibIG& Lupa() {
    TPaintBox& caja = *Form_Lupa->frame->PaintBoxLupa;
    wxBitmap bmp(caja.Width(), caja.Height(), 24);
    wxMemoryDC mdc(bmp);
    caja.PintaEn(mdc);
    return *caja.Canvas.Bitmap();
  }
};

// The magnifier lives for the whole run: each test starts from it closed, unheld, unfollowing.
void Cierra_Lupa() {
  if (!Form_Lupa) return;
  Form_Lupa->Hide();
  Form_Lupa->retenida = Form_Lupa->sigue = false;
}

}  // namespace

// Whatever this suite writes to the main log goes to a folder of its own, not the data folder.
class Lupa : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static varno_test::TempDir carpeta;
    TStringNomFitx::Set_this_Path_de_AppData(carpeta.path().c_str());
  }
};

TEST_F(Lupa, TheCommandOpensClosesAndHoldsTheMagnifier) {
  VARNO_REQUIRE_WX();
  Mapa m;
  Cierra_Lupa();
  TFrame_2D& f = *m.panel;
  f.Click_Command_Vistas_Ver_Lupa("2");  // open or not, "2" on a hidden one toggles hold only
  if (!f.isFormLupaOn()) f.Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(f.isFormLupaOn());
  EXPECT_TRUE((bool)Config.vistas.Ver_Vista_Lupa);
  Form_Lupa->retenida = false;
  m.Pinta();
  f.Actu_Form_Lupa2(TPointIG(30, 40));
  EXPECT_EQ(Form_Lupa->frame->punto, TPointIG(30, 40));

  f.Click_Command_Vistas_Ver_Lupa("2");
  EXPECT_TRUE(f.isFormLupaOn()) << "holding does not close";
  f.Actu_Form_Lupa2(TPointIG(70, 80));
  EXPECT_EQ(Form_Lupa->frame->punto, TPointIG(30, 40)) << "held";
  // Held and following: the spot stays, the window goes with the pointer.
  Form_Lupa->MenuFollowMouseClick(nullptr);
  f.Actu_Form_Lupa2(TPointIG(70, 80));
  Espera();
  const wxPoint pantalla = f.Caja()->ClientToScreen(wxPoint(70, 80));
  EXPECT_EQ(Form_Lupa->GetPosition(), wxPoint(pantalla.x + 10, pantalla.y + 10));
  EXPECT_EQ(Form_Lupa->frame->punto, TPointIG(30, 40));
  f.Click_Command_Vistas_Ver_Lupa("2");
  f.Actu_Form_Lupa2(TPointIG(70, 80));
  EXPECT_EQ(Form_Lupa->frame->punto, TPointIG(70, 80)) << "freed";

  f.Click_Command_Vistas_Ver_Lupa("");
  EXPECT_FALSE(f.isFormLupaOn());
  EXPECT_FALSE((bool)Config.vistas.Ver_Vista_Lupa);
  f.Actu_Form_Lupa2(TPointIG(5, 5));
  EXPECT_EQ(Form_Lupa->frame->punto, TPointIG(70, 80)) << "hidden, it follows nothing";
  Cierra_Lupa();
}

TEST_F(Lupa, FactorAndSizeStepsAndTheCaptionOfASecondView) {
  VARNO_REQUIRE_WX();
  Mapa m;
  Cierra_Lupa();
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(Form_Lupa && Form_Lupa->frame);
  TFrame_Lupa& fr = *Form_Lupa->frame;
  struct Paso {
    int antes;
    bool acerca;
    int despues;
  } pasos[] = {{4, false, 2}, {2, false, 2}, {3, false, 1}, {2, true, 4}, {32, true, 64}, {64, true, 64}};
  for (const Paso& p : pasos) {
    fr.factor = p.antes;
    if (p.acerca) Form_Lupa->MenuZoomInClick(nullptr);
    else Form_Lupa->MenuZoomOutClick(nullptr);
    EXPECT_EQ(fr.factor, p.despues) << p.antes << (p.acerca ? " in" : " out");
  }
  const bool pixels = fr.pixels;
  Form_Lupa->MenuPixelsClick(nullptr);
  EXPECT_EQ(fr.pixels, !pixels);
  EXPECT_EQ(Form_Lupa->MenuPixels->Checked, !pixels);
  Form_Lupa->MenuPixelsClick(nullptr);

  Form_Lupa->SetClientSize(60, 60);
  Form_Lupa->MenuSmallerClick(nullptr);
  EXPECT_EQ(Form_Lupa->GetClientSize(), wxSize(30, 30));
  Form_Lupa->MenuSmallerClick(nullptr);
  EXPECT_EQ(Form_Lupa->GetClientSize(), wxSize(30, 30)) << "below 50 it stays";
  Form_Lupa->MenuBiggerClick(nullptr);
  EXPECT_EQ(Form_Lupa->GetClientSize(), wxSize(60, 60));

  // A second view names itself in the caption.
  Form_Lupa->Activa(true, m.propio.get(), m.panel, 2);
  EXPECT_EQ(Form_Lupa->GetTitle(), "#2");
  Form_Lupa->SetClientSize(200, 200);
  Cierra_Lupa();
}

TEST_F(Lupa, TheEnlargementIsTheMapBoxsPixelsBlockByBlockOrSmoothed) {
  VARNO_REQUIRE_WX();
  Mapa m;
  Cierra_Lupa();
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(Form_Lupa && Form_Lupa->frame && Form_Lupa->frame->PaintBoxLupa);
  Form_Lupa->SetClientSize(200, 200);
  Espera();
  m.Pinta();
  const TDibIG& mapa = *m.panel->Caja()->Canvas.Bitmap();
  ASSERT_EQ(mapa.GetPixel(100, 50), mapa.GetPixel(101, 51));
  ASSERT_NE(mapa.GetPixel(99, 50), mapa.GetPixel(102, 50));
  const TPointIG centro(100, 50);
  TFrame_Lupa& fr = *Form_Lupa->frame;
  m.panel->Actu_Form_Lupa2(centro);
  for (int factor : {2, 4}) {
    fr.factor = factor;
    fr.pixels = true;
    const TDibIG& lupa = m.Lupa();
    const int w = fr.PaintBoxLupa->Width(), h = fr.PaintBoxLupa->Height();
    ASSERT_GT(w, 20);
    int distintos = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const int dx = x - w / 2, dy = y - h / 2;
        const int sx = centro.x + (dx >= 0 ? dx / factor : -((-dx + factor - 1) / factor));
        const int sy = centro.y + (dy >= 0 ? dy / factor : -((-dy + factor - 1) / factor));
        if (sx < 0 || sy < 0 || sx >= mapa.Width() || sy >= mapa.AbsHeight()) continue;
        distintos += (uint32_t)lupa.GetPixel(x, y) != (uint32_t)mapa.GetPixel(sx, sy);
      }
    EXPECT_EQ(distintos, 0) << "factor " << factor;
    // The red block of 2 x 2 pixels covers 2 factor pixels from the centre on.
    EXPECT_EQ(lupa.GetPixel(w / 2, h / 2), mapa.GetPixel(100, 50));
    EXPECT_EQ(lupa.GetPixel(w / 2 + 2 * factor - 1, h / 2), mapa.GetPixel(101, 50));
    EXPECT_NE(lupa.GetPixel(w / 2 + 2 * factor, h / 2), mapa.GetPixel(101, 50));
  }
  // Smoothed, the black-to-white edge passes through greys; block by block it never does.
  fr.factor = 4;
  for (bool pixels : {true, false}) {
    fr.pixels = pixels;
    const TDibIG& lupa = m.Lupa();
    const int y = fr.PaintBoxLupa->Height() / 2 + 20;  // below the red block
    int grises = 0;
    for (int x = 0; x < fr.PaintBoxLupa->Width(); x++) {
      const int g = lupa.GetPixel(x, y).Verde();
      grises += g > 10 && g < 245;
    }
    EXPECT_EQ(grises > 0, !pixels) << (pixels ? "pixels" : "smoothed");
  }
  Cierra_Lupa();
}

TEST_F(Lupa, TheWindowReopensWhereItWasMovedOrClosed) {
  VARNO_REQUIRE_WX();
  Mapa m;
  Cierra_Lupa();
  Config.vistas.Pos_X_Lupa = 300;
  Config.vistas.Pos_Y_Lupa = 600;
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(m.panel->isFormLupaOn());
  Espera();
  EXPECT_EQ(Form_Lupa->GetPosition(), wxPoint(300, 600));
  Form_Lupa->Move(wxPoint(120, 140));
  Espera();
  EXPECT_EQ((int)Config.vistas.Pos_X_Lupa, 120);
  EXPECT_EQ((int)Config.vistas.Pos_Y_Lupa, 140);
  // The user's close hides it, keeps where it was and tells the view.
  EXPECT_TRUE((bool)Config.vistas.Ver_Vista_Lupa);
  Form_Lupa->Close();
  Espera();
  EXPECT_FALSE(m.panel->isFormLupaOn());
  EXPECT_FALSE((bool)Config.vistas.Ver_Vista_Lupa);
  Config.vistas.Pos_X_Lupa = 0;
  Config.vistas.Pos_Y_Lupa = 0;
  Form_Lupa->Move(wxPoint(160, 180));  // hidden moves are not the user's
  EXPECT_EQ((int)Config.vistas.Pos_X_Lupa, 0);
  Config.vistas.Pos_X_Lupa = 160;
  Config.vistas.Pos_Y_Lupa = 180;
  m.panel->Actu_Lupa_y_Miniatura();
  EXPECT_FALSE(m.panel->isFormLupaOn()) << "the settings say it was closed";
  // The start-up restore opens it where it was left.
  Config.vistas.Ver_Vista_Lupa = true;
  m.panel->Actu_Lupa_y_Miniatura();
  Espera();
  EXPECT_TRUE(m.panel->isFormLupaOn());
  EXPECT_EQ(Form_Lupa->GetPosition(), wxPoint(160, 180));
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  EXPECT_FALSE((bool)Config.vistas.Ver_Vista_Lupa);
  Cierra_Lupa();
}
