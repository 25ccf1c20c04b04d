// The map panel in a real window under xvfb-run: data fitted while the window had no room
// yet (no area at all, or a strip) are fitted again when the window takes its size, and sit
// in its middle; once the user has zoomed, a resize leaves the view alone.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <cmath>

#include "EntornoWx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"

namespace {
void Espera_Ajuste() {
  for (int i = 0; i < 30; i++) {
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

// The pixels the track's extent covers in the view as it stands.
TRectIGd Rect_Pixeles(IDC_Varnoxis& vista, const TRectCoord& r) {
  vista.Calcula_Matrices();
  vector2D a, b;
  EXPECT_TRUE(vista.cvar(r.ExtremoSW(), a) && vista.cvar(r.ExtremoNE(), b));
  return TRectIGd(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y));
}
}  // namespace

class Frame2DAjuste : public ::testing::Test {
 protected:
  // The projections' start points the application-data folder at one that does not exist;
  // the main log, which the fit may be the first to write in the run, goes to one that does.
  static void SetUpTestSuite() {
    Registro_Iniciado();
    carpeta = new varno_test::TempDir;
    TStringNomFitx::Set_this_Path_de_AppData(carpeta->path().c_str());
  }
  void SetUp() override { VARNO_REQUIRE_WX(); }
  static inline varno_test::TempDir* carpeta = nullptr;
};

TEST_F(Frame2DAjuste, DataFittedBeforeTheWindowHadItsSizeAreFittedAgain) {
  struct Caso {
    int w0, h0;
  } casos[] = {{0, 0}, {300, 40}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.w0);
    visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor_Ventana();  // the main window's
    TVisor_Varnoxiswx& ventana = visor_prueba::Ventana(*propio);
    TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
    TDatos_Varnoxis datos(&visor);
    auto* marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(500, 400));
    auto* panel = new TFrame_2D(marco, wxSize(c.w0, c.h0));
    Init_Frame_2D(panel, ventana, &datos);
    marco->Show();
    Espera_Ajuste();
    panel->SetSize(c.w0, c.h0);
    Espera_Ajuste();
    IDC_Varnoxis& vista = visor_prueba::Vista_Ventana(ventana);
    vista.Set_Proyeccion(vista_prueba::Utm31());
    // A track twice as wide as high: its width is fitted.
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i <= 10; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2.0 + 0.04 * i, 41.0 + 0.015 * i, 100);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    visor.Modificado_Objetos(true, volgps_prueba::Elem(t));
    TRectCoord extension;
    volgps_prueba::Incre_Extremos(*t, extension);

    panel->SetSize(400, 300);
    Espera_Ajuste();
    const wxSize s = panel->Caja()->GetClientSize();
    ASSERT_GT(s.x, 300);
    TRectIGd r = Rect_Pixeles(vista, extension);
    EXPECT_NEAR(r.right - r.left, 0.9 * s.x, 3);
    EXPECT_NEAR((r.left + r.right) / 2, s.x / 2.0, 2);
    EXPECT_NEAR((r.top + r.bottom) / 2, s.y / 2.0, 2);

    // A zoom of the user's: the next resize keeps its scale.
    vista.Modifica_Escala(2, nullptr);
    const float escala = vista.escala;
    panel->SetSize(380, 280);
    Espera_Ajuste();
    EXPECT_FLOAT_EQ(vista.escala, escala);

    panel->Init(nullptr);
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    visor.SetDatos(nullptr);
  }
}
