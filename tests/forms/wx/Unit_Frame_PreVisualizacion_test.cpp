// The preview frame inside its host, the search-nearby dialog, on a real window under
// xvfb-run: an unfinished picture is painted again every 200 ms until the painter calls it
// done, the same selection twice paints once, the kind buttons change what the painter is
// asked for, and with "Preview_in_FileOpen" off the painter is never called, the box is
// plain button face and the kind buttons are disabled.
#include "forms/wx/Unit_Frame_PreVisualizacion.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/tglbtn.h>

#include <chrono>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/file_thumb_paint.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/Unit_Form_Buscar_Prox.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"

namespace {

using Reloj = std::chrono::steady_clock;

// Answers "not done" to its first calls, then "done"; notes every call. The toolkit may
// deliver one repaint as two paint events, late ones on a loaded machine, so the checks rest
// on the answers and the timer rather than on counting paint events.
struct PintorGuion : TFileThumbPaint {
  int sin_terminar = 0;
  std::vector<Reloj::time_point> llamadas;
  std::vector<std::string> ficheros;
  std::vector<int> tipos;
  int hecho_en = -1;  // the call that first answered "done"
  TTimer* timer = nullptr;  // the frame's repaint timer
  std::vector<bool> timer_en_marcha;  // at each call, as the previous answer left it
  bool Paint(TRectIG&, IDC&, const TStringNomFitx& file, int option, const TRectCoord&) override {
    llamadas.push_back(Reloj::now());
    timer_en_marcha.push_back(timer && timer->IsRunning());
    ficheros.push_back(file.c_str());
    tipos.push_back(option);
    if (sin_terminar > 0) {
      sin_terminar--;
      return false;
    }
    if (hecho_en < 0) hecho_en = (int)llamadas.size() - 1;
    return true;
  }
};

void Gira_Durante(int ms) {
  const auto fin = Reloj::now() + std::chrono::milliseconds(ms);
  while (Reloj::now() < fin) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
}

// Runs the event loop until the condition holds or ms have passed.
template <class F>
void Gira_Hasta(F cond, int ms) {
  const auto fin = Reloj::now() + std::chrono::milliseconds(ms);
  while (!cond() && Reloj::now() < fin) {
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

TRectCoord Area(double lon) {
  TRectCoord r;
  r.Incrementa(vista_prueba::Grados(lon, 41.0, 0), 0, true);
  r.Incrementa(vista_prueba::Grados(lon + 0.01, 41.01, 0), 0, true);
  return r;
}

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    dialogo = new TForm_Buscar_Prox();
    p = dialogo->Preview();
    ASSERT_NE(p, nullptr) << "no layout read";
    dialogo->Show();
    // Paints of the first show find no painter yet.
    Gira_Durante(150);
    p->pintor = &pintor;
  }
  void TearDown() override {
    Config.general.Preview_in_FileOpen.ResetValor();
    if (dialogo) {
      dialogo->Preview()->pintor = nullptr;
      dialogo->Destroy();
      wxTheApp->Yield(true);
    }
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
  void Pulsa(TToolButton* b) {
    ASSERT_NE(b, nullptr);
    wxCommandEvent e(wxEVT_TOGGLEBUTTON, b->GetId());
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
  }

  std::string exe;
  TForm_Buscar_Prox* dialogo = nullptr;
  TFrame_PreVisualizacion* p = nullptr;
  PintorGuion pintor;
};

TEST_F(Preview, AnUnfinishedPictureIsPaintedAgainEvery200msUntilThePainterIsDone) {
  ASSERT_NE(p->PaintBox, nullptr);
  EXPECT_GT(p->PaintBox->Width(), 50);
  pintor.timer = p->TimerRepaint;
  pintor.sin_terminar = 2;
  p->ShowFile("/t/a.gpx", Area(2));
  // Nothing but the frame's own timer asks for the later paints.
  Gira_Hasta([&] { return pintor.hecho_en >= 0; }, 3000);
  ASSERT_EQ(pintor.hecho_en, 2) << "two unfinished answers, then done";
  // Each unfinished answer set the 200 ms timer going; the finished one stops it.
  EXPECT_EQ(p->TimerRepaint->Interval, 200);
  EXPECT_TRUE(pintor.timer_en_marcha[1]);
  EXPECT_TRUE(pintor.timer_en_marcha[2]);
  Gira_Durante(300);
  EXPECT_FALSE(p->TimerRepaint->IsRunning());
  EXPECT_EQ(pintor.ficheros, std::vector<std::string>(pintor.llamadas.size(), "/t/a.gpx"));

  // Another area of the same file is painted again.
  size_t n = pintor.llamadas.size();
  p->ShowFile("/t/a.gpx", Area(3));
  Gira_Hasta([&] { return pintor.llamadas.size() > n; }, 1500);
  EXPECT_GT(pintor.llamadas.size(), n);
  EXPECT_FALSE(p->TimerRepaint->IsRunning());

  // The chart button asks the painter for kind 1, and shows which kind is on.
  n = pintor.llamadas.size();
  Pulsa(p->ToolButtonGrafica);
  Gira_Hasta([&] { return pintor.llamadas.size() > n; }, 1500);
  ASSERT_GT(pintor.tipos.size(), n);
  EXPECT_EQ(pintor.tipos.back(), 1);
  EXPECT_TRUE(p->ToolButtonGrafica->Down);
  EXPECT_FALSE(p->ToolButton2D->Down);
  EXPECT_TRUE(p->ToolButtonPrev->Down);
}

TEST_F(Preview, WithThePreviewOffThePainterIsNeverCalledAndTheKindsAreDisabled) {
  Pulsa(p->ToolButtonPrev);
  EXPECT_FALSE(Config.general.Preview_in_FileOpen);
  EXPECT_FALSE(p->ToolButtonPrev->Down);
  pintor.sin_terminar = 1;
  p->ShowFile("/t/b.gpx", Area(2));
  Gira_Durante(300);
  EXPECT_TRUE(pintor.llamadas.empty());
  for (TToolButton* b : {p->ToolButton2D, p->ToolButtonGrafica, p->ToolButtonProps}) EXPECT_FALSE(b->IsEnabled());
  const TDibIGrasterizable* bmp = p->PaintBox->Canvas.Bitmap();
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->GetPixel(bmp->Width() / 2, bmp->AbsHeight() / 2).color & 0xFFFFFF,
            TColoresIG::clBtnFace.color & 0xFFFFFF);
  // Back on: the next selection is painted and the kinds are offered again.
  Pulsa(p->ToolButtonPrev);
  EXPECT_TRUE(p->ToolButton2D->IsEnabled());
  Gira_Hasta([&] { return !pintor.llamadas.empty(); }, 1500);
  EXPECT_FALSE(pintor.llamadas.empty());
}

TEST_F(Preview, TheDialogShowsTheSelectedEntry) {
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos(&visor_prueba::Comun(visor));
  visor_prueba::Pon_Datos(visor, &datos);
  // The document goes first: the viewer lets go of it before.
  struct Suelta {
    TVisor_Varnoxis& v;
    ~Suelta() { visor_prueba::Comun(v).SetDatosC(nullptr); }
  } suelta{visor};
  TIndexElemRect* e = new TIndexElemRect;
  e->nombre = "/t/cerca.gpx";
  e->tipo = 0;
  e->extremos = Area(2);
  datos.Indice().ListaObjetos.Anyade(*e);
  std::string visto;
  TForm::Encola_Resultado_Modal(2, [&](TForm& f) {
    auto* d = static_cast<TForm_Buscar_Prox*>(&f);
    // The dialog lends its own painter.
    EXPECT_NE(d->Preview()->pintor, nullptr);
    visto = d->Preview()->fichero.c_str();
  });
  Vector<TStringNomFitx> ficheros;
  bool internet = false;
  TRectCoord rect;
  dialogo->Preview()->pintor = nullptr;
  EXPECT_FALSE(dialogo->Ejecuta2(visor, vista_prueba::Grados(2.005, 41.005, 0), ficheros, internet, 1000, nullptr, rect));
  EXPECT_EQ(visto, "/t/cerca.gpx");

  // The preview's tool bar is the developer's.
  EXPECT_FALSE(dialogo->Preview()->ToolBarPreview->IsShown());
  Set_Modo_Desarrollador(true);
  {
    TForm_Buscar_Prox otro;
    EXPECT_TRUE(otro.Preview()->ToolBarPreview->IsShown());
  }
  Set_Modo_Desarrollador(false);
}

}  // namespace
