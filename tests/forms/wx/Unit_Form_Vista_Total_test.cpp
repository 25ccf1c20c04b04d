// The overview window from its layout: activation shows it once with the view's number in its
// caption, and a new thumbnail sizes it and decides whether the frame is drawn; the wheel and
// a press over the thumbnail zoom and centre a real viewer's view, and do nothing without a
// coordinate converter; sizes are held, docking goes to the map frame's corner, and an
// undocked move is stored.
#include "forms/wx/Unit_Form_Vista_Total.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>

#include "EntornoWx.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/TestSupport.h"

namespace {

// Whatever this suite writes to the main log goes to a folder of its own.
class FormVistaTotal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static varno_test::TempDir carpeta;
    TStringNomFitx::Set_this_Path_de_AppData(carpeta.path().c_str());
  }
};

TEST_F(FormVistaTotal, ShowsOnceAndTakesItsThumbnail) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  auto* f = new TForm_Vista_Total;
  EXPECT_NE(f->PaintBoxTotal, nullptr);
  EXPECT_NE(f->CheckBoxAnclado, nullptr);
  f->Activa(nullptr, nullptr, nullptr, 2);
  EXPECT_TRUE(f->IsShown());
  EXPECT_TRUE(f->mostrado);
  EXPECT_TRUE(f->GetTitle().EndsWith(" #2")) << f->GetTitle();
  f->rect_total = TRectIG(0, 0, 10, 10);
  f->Activa(nullptr, nullptr, nullptr, 3);  // already shown: nothing changes
  EXPECT_TRUE(f->GetTitle().EndsWith(" #2"));
  EXPECT_EQ(f->rect_total.right, 10);

  struct Caso {
    TRectIG miniatura, visible;
    bool marco;
  };
  const Caso casos[] = {
      {{0, 0, 200, 150}, {20, 20, 60, 50}, true},
      {{0, 0, 200, 150}, {-10, -10, 400, 300}, false},  // the view shows more than the map
      {{0, 0, 200, 150}, {-10, 20, 400, 60}, true},     // wider only
  };
  for (const Caso& c : casos) {
    f->Repintate(c.miniatura, c.visible, true);
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    EXPECT_EQ(f->con_marco, c.marco);
    EXPECT_EQ(f->GetClientSize(), wxSize(200, 150));
    EXPECT_FALSE(f->ocupado);
  }
  f->Repintate(casos[0].miniatura, casos[0].visible, false);
  EXPECT_FALSE(f->IsShown());
  f->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// A viewer over a blank 20 km UTM map at one pixel per metre; with converter, a 200 x 200
// thumbnail converter over the whole map (100 m a pixel).
struct VisorTotal {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor_Ventana();  // the main window's
  TVisor_Varnoxiswx& ventana = visor_prueba::Ventana(*propio);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TInterfaceGraficoGPSwin& vista_win = visor_prueba::Vista_Ventana(ventana);
  TDatos_Varnoxis datos{&visor};
  TProyeccion utm = vista_prueba::Utm31();
  TRectCoord extension;
  wxFrame* marco = nullptr;
  explicit VisorTotal(bool con_conversor) {
    Registro_Iniciado();
    // The view works bound to a map panel, as in the program.
    marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(240, 240));
    panel = new TFrame_2D(marco, wxSize(200, 200));
    Init_Frame_2D(panel, ventana, &datos);
    IDC_Varnoxis& v = vista_win;
    v.clientWidth = v.clientHeight = 200;
    extension.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
    extension.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
    visor.Recarga_Chart_Vacia(extension, &utm);
    v.SetCenterPixel(TPointIG(100, 100));
    v.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
    v.Calcula_Matrices();
    if (!con_conversor) return;
    visor.idc_miniatura = new IDC_Varnoxis;
    IDC_Varnoxis& m = *visor.idc_miniatura;
    m.clientWidth = m.clientHeight = 200;
    m.LimitarZoom = false;
    m.Set_Proyeccion(utm);
    m.Set_Rect_Vista(extension, true);
    m.Calcula_Matrices();
  }
  ~VisorTotal() {
    panel->Init(nullptr);
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    visor.SetDatos(nullptr);
  }
  TFrame_2D* panel = nullptr;
  // A thumbnail pixel through the converter.
  TPuntoCoord Punto(int x, int y) {
    TPuntoCoord c;
    EXPECT_TRUE(visor.idc_miniatura->cvar_inv(TPointIG(x, y), c));
    return c;
  }
  TPuntoCoord Centro() {
    TPuntoCoord c;
    vista_win.Calcula_Matrices();
    EXPECT_TRUE(vista_win.cvar_inv(TPointIG(100, 100), c));
    return c;
  }
};

// Within about 100 m.
void Cerca(const TPuntoCoord& a, const TPuntoCoord& b) {
  EXPECT_NEAR(a.Lon(), b.Lon(), 1e-3);
  EXPECT_NEAR(a.Lat(), b.Lat(), 1e-3);
}

struct VentanaTotal {
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TForm_Vista_Total* f = nullptr;
  VentanaTotal(TVisor_Varnoxis* v, wxWindow* marco) {
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_Vista_Total;
    f->Activa(v, dynamic_cast<TFrame*>(marco), nullptr, 1);
    f->Repintate(TRectIG(0, 0, 200, 200), TRectIG(90, 90, 110, 110), true);
    for (int i = 0; i < 10; i++) wxTheApp->Yield(true);
  }
  ~VentanaTotal() {
    f->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
  TPointIG Pantalla(int x, int y) {
    const wxPoint s = f->PaintBoxTotal->ClientToScreen(wxPoint(x, y));
    return TPointIG(s.x, s.y);
  }
};

TEST_F(FormVistaTotal, TheWheelAndAPressZoomAndCentreTheViewOnlyThroughAConverter) {
  VARNO_REQUIRE_WX();
  const float rueda = Config.vistas.Wheel_Scale;
  Config.vistas.Wheel_Scale = -1.0f;
  for (bool con_conversor : {true, false}) {
    SCOPED_TRACE(con_conversor);
    VisorTotal vt(con_conversor);
    VentanaTotal w(vt.propio.get(), nullptr);
    IDC_Varnoxis& v = vt.vista_win;
    const TPuntoCoord antes = vt.Centro();
    struct Giro {
      int rotacion;
      float factor;
    } giros[] = {{120, 1 / 1.3f}, {-120, 1.3f}, {0, 1 / 1.3f}};
    for (const Giro& g : giros) {
      const float escala = v.Escala();
      TPointIG p = w.Pantalla(150, 50);
      EXPECT_TRUE(w.f->Rueda_desde_Ppal(p, g.rotacion));
      EXPECT_NEAR(v.Escala(), con_conversor ? escala * g.factor : escala, 1e-4) << g.rotacion;
    }
    TPointIG fuera = w.Pantalla(500, 50);
    EXPECT_FALSE(w.f->Rueda_desde_Ppal(fuera, 120)) << "not over the thumbnail";
    // The view is centred on what the converter says of thumbnail pixel (150, 50), north-east
    // of the middle.
    Cerca(vt.Centro(), con_conversor ? vt.Punto(150, 50) : antes);
    if (con_conversor) EXPECT_TRUE(vt.Centro().Lon() > antes.Lon() && vt.Centro().Lat() > antes.Lat());

    // A press outside the red frame moves the frame there and the view with it.
    w.f->Pulsa(TPointIG(50, 150));
    EXPECT_EQ(w.f->rect_visible, TRectIG(40, 140, 60, 160));
    Cerca(vt.Centro(), con_conversor ? vt.Punto(50, 150) : antes);
    // Inside, the grip is kept: a drag by (10, 0) moves the frame by (10, 0).
    w.f->Pulsa(TPointIG(45, 150));
    w.f->Arrastra(TPointIG(55, 150));
    EXPECT_EQ(w.f->rect_visible, TRectIG(50, 140, 70, 160));
  }
  Config.vistas.Wheel_Scale = rueda;
}

TEST_F(FormVistaTotal, SizesAreHeldDockingTakesTheCornerAndUndockedMovesAreStored) {
  VARNO_REQUIRE_WX();
  struct Tam {
    int w, h, ew, eh;
  } tams[] = {{100, 900, 150, 600}, {300, 200, 300, 200}, {150, 600, 150, 600}, {601, 149, 600, 150}};
  for (const Tam& t : tams) {
    int w = t.w, h = t.h;
    TForm_Vista_Total::Limita_Tamanyo(w, h);
    EXPECT_EQ(wxSize(w, h), wxSize(t.ew, t.eh)) << t.w << " x " << t.h;
  }
  auto* marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxPoint(0, 0), wxSize(800, 600));
  struct MarcoMapa : TFrame {
    explicit MarcoMapa(wxWindow* p) : TFrame(nullptr) { Create(p, wxID_ANY, wxPoint(0, 0), wxSize(800, 600)); }
    void DeclareControls() override {}
  };
  auto* mapa = new MarcoMapa(marco);
  marco->Show();
  {
    VentanaTotal w(nullptr, mapa);
    w.f->SetSize(200, 150);
    w.f->Posiciona_Docked();
    EXPECT_EQ(w.f->GetPosition(), wxPoint(600, 450));
    const int x = Config.vistas.Pos_X_Mapa_Miniatura, y = Config.vistas.Pos_Y_Mapa_Miniatura;
    w.f->anclado = false;
    w.f->Move(wxPoint(70, 80));
    for (int i = 0; i < 10; i++) wxTheApp->Yield(true);
    EXPECT_EQ((int)Config.vistas.Pos_X_Mapa_Miniatura, 70);
    EXPECT_EQ((int)Config.vistas.Pos_Y_Mapa_Miniatura, 80);
    w.f->anclado = true;
    w.f->Move(wxPoint(90, 95));
    for (int i = 0; i < 10; i++) wxTheApp->Yield(true);
    EXPECT_EQ((int)Config.vistas.Pos_X_Mapa_Miniatura, 70) << "docked moves are not stored";
    Config.vistas.Pos_X_Mapa_Miniatura = x;
    Config.vistas.Pos_Y_Mapa_Miniatura = y;
  }
  marco->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

TEST_F(FormVistaTotal, ThePaintShowsTheImageOrWhiteAndTheLightRedFrame) {
  VARNO_REQUIRE_WX();
  VisorTotal vt(true);
  VentanaTotal w(vt.propio.get(), nullptr);
  auto pinta = [&]() -> const TDibIG& {
    TPaintBox& caja = *w.f->PaintBoxTotal;
    wxBitmap bmp(caja.Width(), caja.Height(), 24);
    wxMemoryDC mdc(bmp);
    caja.PintaEn(mdc);
    return *caja.Canvas.Bitmap();
  };
  const TColorIG blanco = TColoresIG::White, rojo = TColoresIG::LtRed, verde(0x0000A000u);
  for (bool con_imagen : {false, true}) {
    SCOPED_TRACE(con_imagen);
    if (con_imagen) {
      vt.visor.imagen_miniatura = new TImagenIG;
      TDibIG& d = vt.visor.imagen_miniatura->dib;
      ASSERT_TRUE(d.Crea(200, -200, 32, 0, nullptr, false));
      d.SetAllPixels(verde);  // no alpha, as the rasterizer leaves it
    }
    const TDibIG& im = pinta();
    EXPECT_EQ((uint32_t)im.GetPixel(20, 20), (uint32_t)(con_imagen ? verde : blanco));
    EXPECT_EQ((uint32_t)im.GetPixel(100, 100), (uint32_t)(con_imagen ? verde : blanco)) << "hollow";
    EXPECT_EQ((uint32_t)im.GetPixel(90, 100), (uint32_t)rojo);
    EXPECT_EQ((uint32_t)im.GetPixel(100, 90), (uint32_t)rojo);
  }
  // The docked box ticked docks and is stored.
  const bool dock = Config.vistas.Dock_Miniature;
  w.f->CheckBoxAnclado->Checked = true;
  w.f->CheckBoxAncladoClick(nullptr);
  EXPECT_TRUE(w.f->anclado);
  EXPECT_TRUE((bool)Config.vistas.Dock_Miniature);
  Config.vistas.Dock_Miniature = dock;
}

}  // namespace
