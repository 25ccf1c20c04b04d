// The map transparency panel in a real window under xvfb-run: the sliders start where the map
// and the track setting stand, each slider event (sent to the slider, so the layout's binding
// is what runs) stores its value and repaints, the multiply box waits for the next move, and
// the grey scale is probed pixel by pixel.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "forms/wx/wx_Frame_Transparencia.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

// Yield(true) returns quietly if a yield is already running; the repeated passes pick up events
// queued by the handlers of an earlier pass.
void Gira_Transparencia() {
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

class Transparencia : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    pista_antes = Config.tracks.TrackTransparency2;
    Enlaza_Frame_Transparencia();
    // The hook below is a lambda without captures, so the fixture reaches it through this context
    // pointer, which the lambda casts back to count repaints.
    visor.ctx_GUI = this;
    visor_prueba::Fn_InvalidateAll(*propio) = [](void* c, TTipoInvalidate*) {
      static_cast<Transparencia*>(c)->repintados++;
    };
    marco = new wxFrame(nullptr, wxID_ANY, "transparencia", wxDefaultPosition, wxSize(200, 360));
    panel = new TCFrame_Transparencia;
    panel->Create(marco);
    panel->Construct();
    marco->Show();
    Gira_Transparencia();
  }
  void TearDown() override {
    // A test skipped in SetUp has no frame and saved nothing; going on would write an empty path
    // and a 0 track transparency into the global settings.
    if (!marco) return;
    // The panel was created inside the frame, so it goes first, while its parent still exists.
    // Destroy() on a frame only schedules the deletion, which the event passes after it carry out.
    delete panel;
    marco->Destroy();
    Gira_Transparencia();
    Config.tracks.TrackTransparency2 = pista_antes;
    Set_Modo_Desarrollador(false);
    // The setter is given a path that ends in a file name, so a dummy name follows the saved
    // folder.
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TFrame_Transparencia& F() { return *dynamic_cast<TFrame_Transparencia*>(panel->Form()); }
  // Moves a slider as the user does: its value, then the toolkit's event.
  void Mueve(TTrackBar* t, int v) {
    // Setting the value in code raises no scroll event, so one is built by hand. ProcessEvent runs
    // the handlers before it returns, and the tests can check the result at once.
    t->SetValue(v);
    wxScrollEvent e(wxEVT_SCROLL_CHANGED, t->GetId(), v);
    e.SetEventObject(t);
    t->GetEventHandler()->ProcessEvent(e);
  }

  std::string exe_antes;
  int pista_antes = 0;
  int repintados = 0;
  // Must stay declared before visor, which is initialised from it: members are built in
  // declaration order.
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor_Ventana();  // the main window's
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TMapa mapa{nullptr};
  wxFrame* marco = nullptr;
  TCFrame_Transparencia* panel = nullptr;
};

TEST_F(Transparencia, TheSlidersOpenWhereTheMapAndTheTrackSettingStand) {
  ASSERT_NE(panel->Form(), nullptr);
  ASSERT_NE(F().TrackBarTranspMapa, nullptr);
  ASSERT_EQ(F().TrackBarTranspMapa->GetMax(), 100);
  struct Caso {
    // The slider shows transparency and the map stores opacity, so the scales run opposite ways:
    // 127 gives (255 - 127) * 100 / 255 = 50.2, shown as 50. 257 lies above the opacity range; it
    // is the value stored for multiply, and opens at 0.
    int transparencia, posicion;
  } casos[] = {{255, 0}, {0, 100}, {127, 50}, {257, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.transparencia);
    mapa.Opacidad = c.transparencia;
    Config.tracks.TrackTransparency2 = 40;
    panel->Init(propio.get(), &mapa);
    EXPECT_EQ(F().TrackBarTranspMapa->GetValue(), c.posicion);
    EXPECT_TRUE(F().TrackBarTranspMapa->IsEnabled());
    EXPECT_EQ(F().TrackBarTranspTrack->GetValue(), 40);
  }
  EXPECT_EQ(repintados, 0) << "opening stores nothing";
  EXPECT_EQ(F().LabelMap->GetLabel().ToStdString().find(':'), std::string::npos);
  EXPECT_FALSE(F().PanelTransVect->IsShown()) << "vector options are for developers";
  Set_Modo_Desarrollador(true);
  panel->Init(propio.get(), &mapa);
  EXPECT_TRUE(F().PanelTransVect->IsShown());
}

TEST_F(Transparencia, MovingTheSlidersStoresTheirValuesAndRepaints) {
  ASSERT_NE(panel->Form(), nullptr);
  mapa.Opacidad = 255;
  panel->Init(propio.get(), &mapa);
  Mueve(F().TrackBarTranspMapa, 50);
  EXPECT_EQ(mapa.Opacidad, 127) << "127.5 is cut";
  EXPECT_TRUE(mapa.Transparente);
  EXPECT_EQ(repintados, 1);
  Mueve(F().TrackBarTranspMapa, 0);
  EXPECT_EQ(mapa.Opacidad, 255);
  EXPECT_FALSE(mapa.Transparente);

  // The multiply box acts at the next move only, and then on every move.
  F().CheckBoxMult->SetValue(true);
  EXPECT_EQ(mapa.Opacidad, 255);
  Mueve(F().TrackBarTranspMapa, 30);
  // The position is ignored while the box is checked: 30 would otherwise store 178 and 80 would
  // store 51.
  EXPECT_EQ(mapa.Opacidad, 257);
  Mueve(F().TrackBarTranspMapa, 80);
  EXPECT_EQ(mapa.Opacidad, 257);
  F().CheckBoxMult->SetValue(false);
  Mueve(F().TrackBarTranspMapa, 100);
  EXPECT_EQ(mapa.Opacidad, 0);

  // The five map moves above have already repainted, so only the difference from here is checked.
  const int antes = repintados;
  struct Caso {
    int posicion, guardado;
  } casos[] = {{255, 254}, {254, 254}, {100, 100}, {0, 0}};
  for (const Caso& c : casos) {
    Mueve(F().TrackBarTranspTrack, c.posicion);
    EXPECT_EQ((int)Config.tracks.TrackTransparency2, c.guardado) << c.posicion;
  }
  EXPECT_EQ(repintados, antes + 4);
}

TEST_F(Transparencia, AClosedMapIsNoLongerTouched) {
  ASSERT_NE(panel->Form(), nullptr);
  mapa.Opacidad = 200;
  panel->Init(propio.get(), &mapa);
  F().Suelta_Mapa();
  // With the map still attached, this move would store 25 and repaint.
  Mueve(F().TrackBarTranspMapa, 90);
  EXPECT_EQ(mapa.Opacidad, 200);
  EXPECT_EQ(repintados, 0);
}

TEST_F(Transparencia, TheGreyScaleRunsFromBlackDownToAlmostWhite) {
  ASSERT_NE(panel->Form(), nullptr);
  TPaintBox& caja = *F().PaintBoxGraduado;
  // At 256 rows each row has one expected grey, 255 * y / 256 cut to a whole number: row 128 gives
  // 127 and row 255 gives 254.
  caja.SetSize(16, 256);
  ASSERT_EQ(caja.Height(), 256);
  wxBitmap bmp(caja.Width(), caja.Height(), 24);
  wxMemoryDC mdc(bmp);
  caja.PintaEn(mdc);
  ASSERT_NE(caja.Canvas.Bitmap(), nullptr);
  // The pixels are read from the box's own canvas, not from bmp, which only gives PintaEn a target
  // to draw on.
  const TDibIG& im = *caja.Canvas.Bitmap();
  ASSERT_EQ(im.AbsHeight(), 256);
  for (int y = 0; y < 256; y++) {
    const uint32_t g = (uint32_t)(255 * y / 256);
    const uint32_t gris = g | (g << 8) | (g << 16);
    // The mask drops the top byte, which is not part of the colour. The three channels are equal,
    // so their order does not matter.
    ASSERT_EQ((uint32_t)im.GetPixel(5, y) & 0xFFFFFF, gris) << "row " << y;
  }
  EXPECT_EQ((uint32_t)im.GetPixel(5, 255) & 0xFF, 254u) << "the last row is not white";
}

}  // namespace
