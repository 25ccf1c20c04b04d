// The map panel in a real window under xvfb-run: a paint that throws leaves its text at
// (20, 20) every frame and only the first nine in the main log; pointer, wheel and keys reach
// the viewer's entry points; the idle animation runs while a step reports activity; an OpenGL
// frame runs on Mesa's software renderer with the compatibility profile; an OpenGL start that
// fails paints in 2D and tells the user once.
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/wx/frame_2d.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "Protocolos_GPS/registra_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/dialogo_input.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/wx_Font_Render.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/DriverGL.h"
#include "support/TestSupport.h"

namespace {

double reloj_ms = 1000;
double Ticks() { return reloj_ms; }
// A clock that moves 16 ms at every reading.
double TicksQueAvanzan() { return reloj_ms += 16; }

// A viewer that records what the panel hands it.
struct VisorPrueba : TVisor_Varnoxiswx {
  std::string llamadas;
  std::function<void(void*)> pinta;
  int pasos_activos = 0;
  int pasos = 0;
  VisorPrueba() { vista_win.relojes.ticks = Ticks; }
  void Pinta_Panel(void* destino_gl) override {
    if (pinta) pinta(destino_gl);
  }
  bool EvTimer(int, bool& actividad) override {
    pasos++;
    actividad = pasos_activos > 0;
    return pasos_activos-- > 0;
  }
  using TVisor_Varnoxis::EvTimer;
  void Anota(const char* n, const TPointIG& p) {
    std::ostringstream s;
    s << n << " " << p.x << "," << p.y << ";";
    llamadas += s.str();
  }
  void LButtonDown(const TPointIG& p) override { Anota("LDown", p); }
  void CntrButtonDown(TPointIG& p) override { Anota("CntrDown", p); }
  void ShiftButtonDown(TPointIG& p) override { Anota("ShiftDown", p); }
  void AltButtonDown(TPointIG& p) override { Anota("AltDown", p); }
  void LButtonUp(const TPointIG& p) override { Anota("LUp", p); }
  void ShiftButtonUp(TPointIG& p) override { Anota("ShiftUp", p); }
  void CntrButtonUp(const TPointIG& p) override { Anota("CntrUp", p); }
  void MouseMove(const TPointIG& p, int botones, bool control, int& cursor) override {
    std::ostringstream s;
    s << "Move " << p.x << "," << p.y << " " << botones << (control ? " c" : "") << " " << cursor << ";";
    llamadas += s.str();
    if (cursor_pedido) {
      cursor = *cursor_pedido;
      return;
    }
    throw std::runtime_error("a move that fails is swallowed");
  }
  bool CursorFlechas_KeyUp(int tecla, int t) override {
    llamadas += "Flecha " + std::to_string(tecla) + " " + std::to_string(t) + ";";
    return true;
  }
  void ZoomDins(const TPointIG* p, bool empila, float f, int t) override {
    llamadas += std::string("Dins ") + (p ? "p" : "null") + (empila ? " empila" : "") + ";";
  }
  void ZoomFora(const TPointIG* p, bool empila, float f, int t) override {
    llamadas += std::string("Fora ") + (p ? "p" : "null") + (empila ? " empila" : "") + ";";
  }
  TPointIG pixel_normal, pixel_rumbo;
  const int* cursor_pedido = nullptr;  // set: moves ask for this cursor and do not fail
  void SetPixelPosMobile(TPointIG& normal, TPointIG& rumbo) override {
    pixel_normal = normal;
    pixel_rumbo = rumbo;
  }
  bool Ejecuta_Comanda(TComandasVarnoxis c, bool, const char*, int) override {
    llamadas += "Comanda " + std::to_string((int)c) + ";";
    return true;
  }
  void ZoomWheel(int pasos_rueda, const TPointIG& p, float f) override {
    std::ostringstream s;
    s << "Rueda " << pasos_rueda << " " << p.x << "," << p.y << " " << f << ";";
    llamadas += s.str();
  }
};

struct Ventana_2d {
  wxFrame* marco;
  TFrame_2D* panel;
  Ventana_2d(TVisor_Varnoxiswx& visor, bool mostrar = true, TDatos_Varnoxis* datos = nullptr) {
    marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(260, 200));
    panel = new TFrame_2D(marco, wxSize(200, 150));
    Init_Frame_2D(panel, visor, datos);
    if (mostrar) marco->Show();
    // The nested windows of the layout are mapped a while after the frame shows.
    for (int i = 0; i < 40; i++) {
      wxTheApp->Yield(true);
      wxMilliSleep(2);
    }
  }
  ~Ventana_2d() {
    panel->Init(nullptr);
    varno_test::FijaDriverGL();
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  }
};

// One 2D frame onto a picture of the box's size.
wxImage Pinta2D(TFrame_2D& panel) {
  wxBitmap bmp(panel.Caja()->Width(), panel.Caja()->Height(), 24);
  {
    wxMemoryDC mdc(bmp);
    panel.Caja()->PintaEn(mdc);
  }
  return bmp.ConvertToImage();
}

int Lineas(const std::string& texto, const std::string& buscada) {
  int n = 0;
  for (size_t p = texto.find(buscada); p != std::string::npos; p = texto.find(buscada, p + 1)) n++;
  return n;
}

class Frame2D : public ::testing::Test {
 protected:
  // The main log writes into a folder of the suite's own for the whole run.
  static void SetUpTestSuite() {
    carpeta = new varno_test::TempDir;
    TStringNomFitx::Set_this_Path_de_AppData(carpeta->path().c_str());
    // The program's main log is the common log the panel writes to; naming it links it in.
    ASSERT_NE(RegistraGPS, nullptr);
  }
  // Wherever the main log went when it was first written in this run (an earlier suite may
  // have written it first).
  static std::string Log() { return varno_test::ReadFile(RegistraGPS->Nombre().c_str()); }
  void SetUp() override { VARNO_REQUIRE_WX(); }
  static inline varno_test::TempDir* carpeta = nullptr;
};

TEST_F(Frame2D, PintadoQueFallaEscribeSuTextoYSoloNueveAlLog) {
  TFontRender fuentes;
  fuentes.Instala();
  VisorPrueba visor;
  Ventana_2d v(visor);
  ASSERT_EQ(TFrame_2D::Errores_Pintado(), 0) << "no other test breaks a paint";
  // The maps fill the background, then the waypoints fail: the frame differs from one that
  // stops after the maps only where the text goes.
  IDC& dc = visor.vista_win;
  visor.pinta = [&dc](void*) { dc.Clear(TColoresIG::LtBlue); };
  const wxImage vacio = Pinta2D(*v.panel);
  visor.pinta = [&dc](void*) {
    dc.Clear(TColoresIG::LtBlue);
    tr2d = 56;
    throw DString("waypoints");
  };
  const std::string texto = "Undefined Internal Error Drawing (...)56";
  for (int frame = 0; frame < 12; frame++) {
    SCOPED_TRACE(frame);
    wxImage im = Pinta2D(*v.panel);
    ASSERT_TRUE(im.IsOk());
    int oscuros = 0, fuera = 0;
    for (int y = 0; y < im.GetHeight(); y++)
      for (int x = 0; x < im.GetWidth(); x++) {
        const bool cambia = im.GetRed(x, y) != vacio.GetRed(x, y) || im.GetBlue(x, y) != vacio.GetBlue(x, y);
        if (cambia && (x < 20 || y < 20)) fuera++;
        if (cambia && im.GetRed(x, y) < 100) oscuros++;
      }
    EXPECT_GT(oscuros, 20) << "glyphs from (20, 20) on";
    EXPECT_EQ(fuera, 0);
  }
  EXPECT_EQ(TFrame_2D::Errores_Pintado(), 12);
  EXPECT_EQ(Lineas(Log(), texto), 9) << Log();
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(Frame2D, RatonRuedaYTeclasLleganAlVisor) {
  VisorPrueba visor;
  Ventana_2d v(visor);
  TPaintBox* caja = v.panel->Caja();
  auto raton = [&](wxEventType tipo, int x, int y, bool ctrl, bool shift, bool alt, bool izq = false) {
    wxMouseEvent e(tipo);
    e.SetEventObject(caja);
    e.m_x = x;
    e.m_y = y;
    e.m_controlDown = ctrl;
    e.m_shiftDown = shift;
    e.m_altDown = alt;
    e.m_leftDown = izq;
    caja->GetEventHandler()->ProcessEvent(e);
  };
  struct Caso {
    wxEventType tipo;
    bool ctrl, shift, alt, izq;
    const char* esperado;
  };
  // Control wins over Shift and Shift over Alt on a press; Shift over Control on a release.
  const Caso casos[] = {
      {wxEVT_LEFT_DOWN, true, true, true, false, "CntrDown 10,20;"},
      {wxEVT_MOTION, true, false, false, true, "Move 10,20 1 c 134217727;"},
      {wxEVT_LEFT_UP, true, true, false, false, "ShiftUp 10,20;"},
      {wxEVT_MOTION, false, false, false, true, "Move 10,20 0 134217727;"},
      {wxEVT_LEFT_DOWN, false, true, true, false, "ShiftDown 10,20;"},
      {wxEVT_LEFT_UP, true, false, false, false, "CntrUp 10,20;"},
      {wxEVT_LEFT_DOWN, false, false, true, false, "AltDown 10,20;"},
      {wxEVT_LEFT_UP, false, false, false, false, "LUp 10,20;"},
      {wxEVT_LEFT_DOWN, false, false, false, false, "LDown 10,20;"},
      {wxEVT_LEFT_UP, false, false, false, false, "LUp 10,20;"},
  };
  for (const Caso& c : casos) {
    visor.llamadas.clear();
    raton(c.tipo, 10, 20, c.ctrl, c.shift, c.alt, c.izq);
    EXPECT_EQ(visor.llamadas, c.esperado);
  }

  visor.llamadas.clear();
  wxMouseEvent rueda(wxEVT_MOUSEWHEEL);
  rueda.m_x = 30;
  rueda.m_y = 40;
  rueda.m_wheelDelta = 120;
  rueda.m_wheelRotation = -240;
  caja->GetEventHandler()->ProcessEvent(rueda);
  EXPECT_EQ(visor.llamadas, "Rueda -2 30,40 -1;");

  auto tecla = [&](int k) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.SetEventObject(caja);
    e.m_keyCode = k;
    caja->GetEventHandler()->ProcessEvent(e);
  };
  // The arrows carry the ms since the previous arrow key, 1 after a pause of over 1 s.
  visor.llamadas.clear();
  tecla(WXK_LEFT);
  reloj_ms += 40;
  tecla(WXK_UP);
  reloj_ms += 1000;
  tecla(WXK_RIGHT);
  reloj_ms += 1001;
  tecla(WXK_DOWN);
  tecla(WXK_PAGEUP);
  tecla(WXK_PAGEDOWN);
  EXPECT_EQ(visor.llamadas, "Flecha 37 1;Flecha 38 40;Flecha 39 1000;Flecha 40 1;Dins null empila;Fora null empila;");
}

// Zooms and pans of the viewer's own forms reach the view: the wheel changes the scale.
TEST_F(Frame2D, LaRuedaAmpliaLaVista) {
  TVisor_Varnoxiswx visor;
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(260, 200));
  TFrame_2D* panel = new TFrame_2D(marco, wxSize(200, 150));
  Init_Frame_2D(panel, visor, nullptr);
  marco->Show();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  const float antes = visor.vista_win.escala;
  wxMouseEvent rueda(wxEVT_MOUSEWHEEL);
  rueda.m_x = 100;
  rueda.m_y = 75;
  rueda.m_wheelDelta = 120;
  rueda.m_wheelRotation = -120;  // the default scale of the wheel zooms in on a negative count
  panel->Caja()->GetEventHandler()->ProcessEvent(rueda);
  EXPECT_GT(visor.vista_win.escala, antes);
  panel->Init(nullptr);
  marco->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

// The main window destroys the viewer before its panel: the panel paints nothing more and
// takes nothing back from it when it goes.
TEST_F(Frame2D, ElVisorSeVaAntesQueElPanel) {
  auto visor = std::make_unique<VisorPrueba>();
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(260, 200));
  TFrame_2D* panel = new TFrame_2D(marco, wxSize(200, 150));
  Init_Frame_2D(panel, *visor, nullptr);
  marco->Show();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  visor.reset();
  EXPECT_EQ(panel->Visor(), nullptr);
  Pinta2D(*panel);
  panel->Set_Play(true);
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  marco->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

TEST_F(Frame2D, AnimacionEnOciosoMientrasHayActividad) {
  VisorPrueba visor;
  int pintados = 0;
  visor.pinta = [&](void*) { pintados++; };
  Ventana_2d v(visor);
  visor.vista_win.relojes.ticks = TicksQueAvanzan;
  pintados = 0;
  visor.pasos_activos = 3;
  EXPECT_TRUE(visor.StartTimerPlay(true));
  EXPECT_TRUE(visor.HayTimerPlayOn());
  for (int i = 0; i < 50 && v.panel->Play(); i++) wxTheApp->Yield(true);
  EXPECT_FALSE(v.panel->Play()) << "no activity: the play flag goes off";
  EXPECT_FALSE(visor.HayTimerPlayOn());
  EXPECT_EQ(visor.pasos, 4) << "three active steps and the one that ends it";
  EXPECT_GE(pintados, 4) << "every step repaints";
}

TEST_F(Frame2D, MarcoOpenGLEnLlvmpipe) {
  if (!TPaintBox::OpenGLDisponible()) GTEST_SKIP() << "no OpenGL visual on this display";
  VisorPrueba visor;
  Ventana_2d v(visor);
  visor.vista_win.modo3D = 2;
  TPaintBox* caja = v.panel->Caja();
  const int w = caja->Width(), h = caja->Height();
  std::vector<uint8_t> px((size_t)w * h * 4);
  std::string renderer;
  GLint perfil = 0, mayor = 0, menor = 0;
  void* destino = nullptr;
  visor.pinta = [&](void* d) {
    destino = d;
    IDC& dc = visor.vista_win;
    dc.BeginPaintDBuffer(nullptr, d, 3, false);
    DString e;
    ASSERT_TRUE(dc.BeginOpenGL("mapa", e)) << e.c_str();
    renderer = (const char*)glGetString(GL_RENDERER);
    glGetIntegerv(GL_MAJOR_VERSION, &mayor);
    glGetIntegerv(GL_MINOR_VERSION, &menor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &perfil);
    dc.SetOpenGLActivo(true);
    dc.SetBrush(TColoresIG::LtBlue);
    dc.Rectangle(TRectIG(0, 0, w / 2, h));
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    dc.EndPaintDBuffer(nullptr);
  };
  caja->PintaAhora();
  EXPECT_EQ(destino, (void*)caja) << "the box is the OpenGL target handed to the viewer";
  EXPECT_NE(renderer.find("llvmpipe"), std::string::npos) << renderer;
  if (mayor > 3 || (mayor == 3 && menor >= 2)) {
    EXPECT_TRUE(perfil & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
  }
  const uint8_t* izq = &px[((size_t)(h / 2) * w + 5) * 4];
  const uint8_t* der = &px[((size_t)(h / 2) * w + w - 5) * 4];
  EXPECT_GE(izq[2], 253);
  EXPECT_EQ(der[2], 0);
  EXPECT_EQ(visor.vista_win.modo3D, 2);
  caja->ShowGLwindow(false);
}

// A box that is not on screen has no window to make the context current on: OpenGL does
// not start there.
TEST_F(Frame2D, FalloDeOpenGLPintaEn2DYAvisaUnaVez) {
  static std::vector<std::string> avisos;
  Application_MessageBox_Guion(
      [](void*, const char* texto, const char* titulo, int flags) {
        avisos.push_back(std::string(texto) + "|" + std::to_string(flags));
        return 1;
      },
      nullptr);
  wxAssertHandler_t previo = wxSetAssertHandler(nullptr);
  VisorPrueba visor;
  std::vector<void*> destinos;
  visor.pinta = [&](void* d) { destinos.push_back(d); };
  {
    Ventana_2d v(visor, false);
    for (int i = 0; i < 2; i++) {
      visor.vista_win.modo3D = 2;
      wxImage im = Pinta2D(*v.panel);
      EXPECT_EQ(visor.vista_win.modo3D, 0) << "back to 2D";
    }
  }
  wxSetAssertHandler(previo);
  Application_MessageBox_Guion(nullptr, nullptr);
  EXPECT_TRUE(TFrame_2D::Fallo_OpenGL());
  ASSERT_EQ(avisos.size(), 1u) << "one message per run";
  EXPECT_NE(avisos[0].find("2D"), std::string::npos) << avisos[0];
  EXPECT_NE(avisos[0].find("|16"), std::string::npos);
  EXPECT_EQ(destinos, (std::vector<void*>{nullptr, nullptr})) << "both frames painted in 2D";
  EXPECT_EQ(Lineas(Log(), "OpenGL could not start"), 1);
}

}  // namespace

// The whole road: the panel paints the real viewer's pipeline, which draws the document's track.
TEST_F(Frame2D, ElVisorPintaElTrackDelDocumentoEnElPanel) {
  Registro_Iniciado();
  const int errores = TFrame_2D::Errores_Pintado();
  TVisor_Varnoxiswx visor;
  TDatos_Varnoxis datos(&visor);
  {
    Ventana_2d v(visor, true, &datos);
    visor.vista_win.Set_Proyeccion(vista_prueba::Utm31());
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i <= 10; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2.0 + 0.02 * i, 41.0 + 0.01 * i, 100);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    const wxImage sin_track = Pinta2D(*v.panel);
    ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    visor.Modificado_Objetos(true, volgps_prueba::Elem(t));
    const wxImage con_track = Pinta2D(*v.panel);
    ASSERT_TRUE(sin_track.IsOk() && con_track.IsOk());
    int cambian = 0;
    for (int y = 0; y < con_track.GetHeight(); y++)
      for (int x = 0; x < con_track.GetWidth(); x++)
        if (con_track.GetRed(x, y) != sin_track.GetRed(x, y) || con_track.GetGreen(x, y) != sin_track.GetGreen(x, y) ||
            con_track.GetBlue(x, y) != sin_track.GetBlue(x, y))
          cambian++;
    // A line across most of the box, a few pixels wide.
    EXPECT_GT(cambian, 100);
    EXPECT_EQ(TFrame_2D::Errores_Pintado(), errores) << "the track paints without failing";
  }
  visor.SetDatos(nullptr);
}

// ---- map view input (begin)
// A 400 x 300 map: the edge bands are 8 pixels wide, 10 at the bottom; a press on an edge arrow
// repeats its pan command until the release, which gives back the mouse mode.
TEST_F(Frame2D, FlechasDeLosBordesRepitenSuDesplazamiento) {
  VisorPrueba visor;
  Ventana_2d v(visor);
  TPaintBox* caja = v.panel->Caja();
  // The scroll bars and tool bars take their share around the map.
  const wxSize resto = v.marco->GetClientSize() - caja->GetClientSize();
  v.marco->SetClientSize(400 + resto.x, 300 + resto.y);
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  ASSERT_EQ(caja->GetClientSize(), wxSize(400, 300));
  // A followed mobile: in the middle, or four fifths down when the view turns with it.
  EXPECT_EQ(visor.pixel_normal.x, 200);
  EXPECT_EQ(visor.pixel_normal.y, 150);
  EXPECT_EQ(visor.pixel_rumbo.x, 200);
  EXPECT_EQ(visor.pixel_rumbo.y, 240);
  struct Caso {
    int x, y, cursor;
  } casos[] = {
      {393, 150, TFrame_2D::crCursorRight}, {392, 150, TFrame_2D::crCursorArrow},
      {200, 291, TFrame_2D::crCursorDown},  {200, 290, TFrame_2D::crCursorArrow},
      {7, 150, TFrame_2D::crCursorLeft},    {8, 150, TFrame_2D::crCursorArrow},
      {200, 7, TFrame_2D::crCursorUp},      {3, 3, TFrame_2D::crCursorUpLeft},
      {396, 3, TFrame_2D::crCursorUpRight}, {3, 296, TFrame_2D::crCursorDownLeft},
      {396, 296, TFrame_2D::crCursorDownRight},
  };
  for (const Caso& c : casos) {
    v.panel->Actu_Cursor_Pan(c.x, c.y);
    EXPECT_EQ(v.panel->Cursor(), c.cursor) << c.x << "," << c.y;
  }

  auto raton = [&](wxEventType tipo, int x, int y) {
    wxMouseEvent e(tipo);
    e.SetEventObject(caja);
    e.m_x = x;
    e.m_y = y;
    caja->GetEventHandler()->ProcessEvent(e);
  };
  v.panel->Actu_Cursor_Pan(200, 150);
  visor.vista_win.modo = 3;
  visor.llamadas.clear();
  raton(wxEVT_LEFT_DOWN, 3, 3);
  EXPECT_TRUE(v.panel->Pan_Pendiente());
  EXPECT_EQ(v.panel->Cursor(), TFrame_2D::crCursorUpLeft);
  EXPECT_EQ(visor.vista_win.modo, 0);
  for (int i = 0; i < 40 && Lineas(visor.llamadas, "Comanda 158;") < 3; i++) {
    wxMilliSleep(20);
    wxTheApp->Yield(true);
  }
  EXPECT_GE(Lineas(visor.llamadas, "Comanda 158;"), 3) << visor.llamadas;
  raton(wxEVT_LEFT_UP, 3, 3);
  const std::string hasta_soltar = visor.llamadas;
  for (int i = 0; i < 10; i++) {
    wxMilliSleep(20);
    wxTheApp->Yield(true);
  }
  EXPECT_EQ(visor.llamadas, hasta_soltar) << "the release stops it";
  EXPECT_EQ(Lineas(hasta_soltar, "Comanda 158;"), Lineas(hasta_soltar, ";")) << "the viewer sees no press";
  EXPECT_FALSE(v.panel->Pan_Pendiente());
  EXPECT_EQ(visor.vista_win.modo, 3);
}

// The cursor follows the view's state; a cursor the viewer asks for during a move stays while
// it asks, and the one before comes back.
TEST_F(Frame2D, ElCursorQuePideElVisorDuraMientrasLoPide) {
  VisorPrueba visor;
  Ventana_2d v(visor);
  TPaintBox* caja = v.panel->Caja();
  auto mover = [&](int x) {
    wxMouseEvent e(wxEVT_MOTION);
    e.SetEventObject(caja);
    e.m_x = x;
    e.m_y = 60;
    caja->GetEventHandler()->ProcessEvent(e);
  };
  // The cursor for the state: the mouse mode, and busy only where no mode says otherwise.
  struct Estado {
    int modo;
    bool ocupado;
    int cursor;
  } estados[] = {{0, false, TFrame_2D::crCursorArrow}, {0, true, TFrame_2D::crOcupado},
                 {4, true, TFrame_2D::crCursorPincelCirc}, {2, false, TFrame_2D::crCursorMano},
                 {3, false, TFrame_2D::crCursorSeleccion}, {1, false, TFrame_2D::crCursorZoom}};
  for (const Estado& s : estados) {
    visor.vista_win.modo = s.modo;
    v.panel->ocupado = s.ocupado;
    v.panel->Actu_Cursor_Arrow(false);
    EXPECT_EQ(v.panel->Cursor(), s.cursor) << s.modo << " " << s.ocupado;
  }
  ASSERT_EQ(v.panel->Cursor(), TFrame_2D::crCursorZoom);
  struct Paso {
    int pide, queda;
  } pasos[] = {{TFrame_2D::crCursorSeleccion, TFrame_2D::crCursorSeleccion},
               {TFrame_2D::crCursorEditLinea, TFrame_2D::crCursorSeleccion},
               {0x7FFFFFF, TFrame_2D::crCursorZoom}};
  for (const Paso& p : pasos) {
    visor.cursor_pedido = &p.pide;
    mover(50);
    EXPECT_EQ(v.panel->Cursor(), p.queda) << p.pide;
  }
  // Ctrl held during a move cancels the mode.
  wxMouseEvent e(wxEVT_MOTION);
  e.SetEventObject(caja);
  e.m_controlDown = true;
  caja->GetEventHandler()->ProcessEvent(e);
  EXPECT_EQ(visor.vista_win.modo, 0);
  EXPECT_EQ(v.panel->Cursor(), TFrame_2D::crCursorArrow);
}

// The map window's key events reach its key operation: a zoom key acts as it goes down, so one
// press zooms once; the wheel zooms only over the map.
TEST_F(Frame2D, UnaTeclaDeZoomAmpliaUnaVez) {
  VisorPrueba visor;
  Ventana_2d v(visor);
  TPaintBox* caja = v.panel->Caja();
  auto tecla = [&](wxEventType tipo, int k) {
    wxKeyEvent e(tipo);
    e.SetEventObject(caja);
    e.m_keyCode = k;
    caja->GetEventHandler()->ProcessEvent(e);
  };
  visor.llamadas.clear();
  for (int k : {WXK_PAGEUP, WXK_PAGEDOWN}) {
    tecla(wxEVT_KEY_DOWN, k);
    tecla(wxEVT_KEY_UP, k);
  }
  EXPECT_EQ(visor.llamadas, "Dins null empila;Fora null empila;");

  // Alt+F8 and Alt+F7 turn the heading by a hundredth of a radian; F8 alone does nothing.
  auto alt = [&](int k, bool con_alt) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.SetEventObject(caja);
    e.m_keyCode = k;
    e.m_altDown = con_alt;
    caja->GetEventHandler()->ProcessEvent(e);
  };
  visor.vista_win.escala = 2;
  alt(WXK_F8, true);
  EXPECT_FLOAT_EQ(visor.vista_win.rumbo, -0.01f);
  alt(WXK_F7, true);
  alt(WXK_F7, true);
  alt(WXK_F8, false);
  EXPECT_FLOAT_EQ(visor.vista_win.rumbo, 0.01f);
  EXPECT_FLOAT_EQ(visor.vista_win.escala, 2);

  // A wheel turn outside the map is left to the windows under it.
  visor.llamadas.clear();
  const int ancho = caja->GetClientSize().GetWidth();
  for (int x : {-1, ancho + 1, 100}) {
    wxMouseEvent rueda(wxEVT_MOUSEWHEEL);
    rueda.m_x = x;
    rueda.m_y = 40;
    rueda.m_wheelDelta = 120;
    rueda.m_wheelRotation = 120;
    caja->GetEventHandler()->ProcessEvent(rueda);
  }
  EXPECT_EQ(visor.llamadas, "Rueda 1 100,40 -1;");
}

// The scale box shows the view's scale and its choices zoom the view about its centre.
TEST_F(Frame2D, LaCajaDeEscalaAmpliaLaVista) {
  VisorPrueba visor;
  Ventana_2d v(visor);
  auto* combo = new TFrame_Combo_Escala(v.marco);
  combo->Init();
  v.panel->Set_Frame_Escala(combo);
  visor.vista_win.escala = 5;
  v.panel->SetComboEscala(5);
  EXPECT_EQ(combo->LabelComboEscala->GetLabel(), "500%");
  combo->ItemClick(8);  // 1000 % of the map's own scale of 1
  EXPECT_FLOAT_EQ(visor.vista_win.escala, 10);
  EXPECT_EQ(combo->LabelComboEscala->GetLabel(), "1000%");
  Execute_Dialog_Input_Guion(
      [](void*, const char*, const char*, DString& valor) {
        valor = "-5";
        return true;
      },
      nullptr);
  combo->SelectEscalaPorcClick();
  Execute_Dialog_Input_Guion(nullptr, nullptr);
  v.panel->onChangeComboEscala(0);
  EXPECT_FLOAT_EQ(visor.vista_win.escala, 10);
}
// ---- (end)

TEST_F(Frame2D, AViewDrawingAtAMultipleOfScreenResolutionIsNotPainted) {
  VisorPrueba visor;
  Ventana_2d v(visor);
  int pintados = 0;
  visor.pinta = [&](void*) { pintados++; };
  for (int factor : {2, 1}) {
    const int antes = pintados;
    visor.vista_win.fontScale = factor;
    Pinta2D(*v.panel);
    EXPECT_EQ(pintados - antes, factor > 1 ? 0 : 1) << factor;
  }
}
