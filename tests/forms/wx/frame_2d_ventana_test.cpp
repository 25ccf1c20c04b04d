// The map panel built from its layout, in a real window under xvfb-run: the named controls
// exist and the scroll bars take their place around the map; the bars follow the view and
// pan it, unless the whole image fits; the magnifier follows a stored point after a paint;
// a waypoint dragged from a panel and dropped moves there as one undoable step; Space gives
// back the tool a cancel took away.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

struct VisorMapa : TVisor_Varnoxiswx {
  int modificados = 0;
  std::vector<int> comandas;
  bool Ejecuta_Comanda(TComandasVarnoxis c, bool, const char*, int) override {
    comandas.push_back((int)c);
    return true;
  }
  void Modificado_Objetos(bool ajustar, TElementoGPS* e) override {
    modificados++;
    TVisor_Varnoxiswx::Modificado_Objetos(ajustar, e);
  }
};

// The layouts are read from the data folder.
struct Ruta_Exe_Ventana {
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  Ruta_Exe_Ventana() { TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str()); }
  ~Ruta_Exe_Ventana() { TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str()); }
};

// A map panel over a blank 20 km UTM map at one pixel per metre, (430000, 4580000) in the
// middle of the map box, with one waypoint.
struct Mapa_Ventana {
  Ruta_Exe_Ventana ruta_exe;
  VisorMapa visor;
  TDatos_Varnoxis datos{&visor};
  wxFrame* marco = nullptr;
  TFrame_2D* panel = nullptr;
  TBaliza* wpt = nullptr;
  TRectCoord extension;
  Mapa_Ventana() {
    Registro_Iniciado();
    marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(300, 240));
    panel = new TFrame_2D(marco, wxSize(260, 200));
    Init_Frame_2D(panel, visor, &datos);
    marco->Show();
    for (int i = 0; i < 40; i++) {
      wxTheApp->Yield(true);
      wxMilliSleep(2);
    }
    const wxSize s = panel->Caja()->GetClientSize();
    IDC_Varnoxis& v = visor.vista_win;
    v.clientWidth = (float)s.x;
    v.clientHeight = (float)s.y;
    TProyeccion utm = vista_prueba::Utm31();
    extension.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
    extension.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
    visor.Recarga_Chart_Vacia(extension, &utm);
    v.SetCenterPixel(TPointIG(s.x / 2, s.y / 2));
    v.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
    v.Calcula_Matrices();
    auto* wpts = new TBalizas(nullptr);
    EXPECT_TRUE(datos.Anyade_Objeto(*wpts));
    wpt = new TBaliza(wpts);
    wpt->posicion = vista_prueba::Utm(430020, 4580000);
    wpts->balizas.Anyade(*wpt);
  }
  ~Mapa_Ventana() {
    panel->Init(nullptr);
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    visor.SetDatos(nullptr);
  }
  TPuntoCoord Centro() {
    const wxSize s = panel->Caja()->GetClientSize();
    TPuntoCoord c;
    visor.vista_win.Calcula_Matrices();
    EXPECT_TRUE(visor.vista_win.cvar_inv(TPointIG(s.x / 2, s.y / 2), c));
    return c;
  }
  void Pinta() {
    wxBitmap bmp(panel->Caja()->Width(), panel->Caja()->Height(), 24);
    wxMemoryDC mdc(bmp);
    panel->Caja()->PintaEn(mdc);
  }
};

TEST(Frame2DLayout, TheLayoutGivesTheMapItsControlsAndTheBarsTheirPlace) {
  VARNO_REQUIRE_WX();
  Mapa_Ventana m;
  TFrame_2D& f = *m.panel;
  ASSERT_NE(f.PaintBoxGPS, nullptr) << "the layout is read";
  EXPECT_EQ(f.Caja(), f.PaintBoxGPS);
  for (void* c : std::vector<void*>{f.PanelToolBars, f.Panel_Mapa, f.Panel_Mapa_2, f.PanelHorizDerecha,
                                    f.PanelScrollHoriz, f.ScrollBarVertical, f.ScrollBarHorizontal,
                                    f.PopupMenuMultiSelect, f.PopupMenuNew, f.PopupDebugSetClipRect})
    EXPECT_NE(c, nullptr);
  EXPECT_EQ(f.Caja()->GetParent(), f.Panel_Mapa_2);
  EXPECT_EQ(f.PanelHorizDerecha->GetSize(), wxSize(20, 20));
  EXPECT_EQ(f.PanelScrollHoriz->GetSize().y, 20);
  EXPECT_TRUE(f.ScrollBarVertical->IsVertical());
  EXPECT_FALSE(f.ScrollBarHorizontal->IsVertical());
  // The map and the bars share the map panel.
  const wxSize con = f.Caja()->GetSize();
  EXPECT_EQ(con.x + f.ScrollBarVertical->GetSize().x, f.Panel_Mapa->GetClientSize().x);
  EXPECT_EQ(con.y + 20, f.Panel_Mapa->GetClientSize().y);
  f.Set_Scrolls_Visible(false);
  EXPECT_FALSE(f.ScrollBarVertical->IsShown());
  EXPECT_FALSE(f.PanelScrollHoriz->IsShown());
  EXPECT_EQ(f.Caja()->GetSize(), f.Panel_Mapa->GetClientSize());
  f.Set_Scrolls_Visible(true);
  EXPECT_EQ(f.Caja()->GetSize(), con);
}

TEST(Frame2DLayout, ScrollBarsFollowTheViewAndPanItUnlessTheImageFits) {
  VARNO_REQUIRE_WX();
  Mapa_Ventana m;
  TFrame_2D& f = *m.panel;
  ASSERT_NE(f.ScrollBarVertical, nullptr);
  IDC_Varnoxis& v = m.visor.vista_win;
  v.rectExtension = m.extension;
  v.Actualiza_Scrolls();
  TScrollBar& barra = *f.ScrollBarVertical;
  // A view some 200 m high in 20 km, in the middle.
  const int alto = f.Caja()->GetClientSize().y;
  EXPECT_EQ(barra.GetRange(), TFrame_2D::kRangoScroll);
  EXPECT_NEAR(barra.GetThumbSize(), alto * TFrame_2D::kRangoScroll / 20000.0, 5);
  EXPECT_NEAR(barra.GetThumbPosition(), (TFrame_2D::kRangoScroll - barra.GetThumbSize()) / 2.0, 3);
  // The thumb at the top brings the view to the northern edge of the image.
  const TPuntoCoord antes = m.Centro();
  barra.SetThumbPosition(0);
  f.ScrollBarVerticalChange(&barra);
  const TPuntoCoord norte = m.Centro();
  EXPECT_GT(norte.lat, antes.lat);
  EXPECT_GT(norte.lat, vista_prueba::Utm(430000, 4589500).lat) << "some 9.9 km north";
  EXPECT_LT(norte.lat, vista_prueba::Utm(430000, 4590500).lat);
  // A bar whose range is its thumb (the image fits, or the bar is off) moves nothing.
  for (double tamanyo : {1.0, -1.0}) {
    f.ActuScroll(true, 0.5, tamanyo);
    EXPECT_EQ(barra.GetThumbSize(), barra.GetRange());
    const TPuntoCoord quieto = m.Centro();
    f.ScrollBarVerticalChange(&barra);
    EXPECT_DOUBLE_EQ(m.Centro().lat, quieto.lat) << tamanyo;
  }
}

// Placing the view moves both thumbs at once, before any paint: each thumb is the share of
// the image that the window shows, at the share of the rest lying above or left of it. The
// image is the UTM box around the corners of the 20 km square's degree box.
TEST(Frame2DLayout, BothThumbsFollowEachPlacingOfTheView) {
  VARNO_REQUIRE_WX();
  Mapa_Ventana m;
  TFrame_2D& f = *m.panel;
  ASSERT_NE(f.ScrollBarVertical, nullptr);
  ASSERT_NE(f.ScrollBarHorizontal, nullptr);
  IDC_Varnoxis& v = m.visor.vista_win;
  v.rectExtension = m.extension;
  double oeste = 1e9, este = -1e9, sur = 1e9, norte = -1e9;
  TPuntoCoord esquinas[4];
  m.extension.Exporta_Perimetro(esquinas);
  const TProyeccion utm = vista_prueba::Utm31();
  for (const TPuntoCoord& e : esquinas) {
    vector2D p;
    ASSERT_TRUE(utm.Coords_a_Proyeccion(e, p, -1));
    oeste = std::min(oeste, p.x), este = std::max(este, p.x), sur = std::min(sur, p.y), norte = std::max(norte, p.y);
  }
  const double R = TFrame_2D::kRangoScroll, w = v.GetClientRect().Width(), h = v.GetClientRect().Height();
  struct Caso {
    double x, y, metros_pixel;
  } casos[] = {{430000, 4580000, 1}, {425000, 4585000, 10}, {436000, 4574000, 20}, {430000, 4580000, 400}};
  for (const Caso& c : casos) {
    v.Posiciona_Centro_y_Escala(vista_prueba::Utm(c.x, c.y), (float)(1 / c.metros_pixel));
    const double ancho = w * c.metros_pixel, alto = h * c.metros_pixel;  // metres shown
    for (TScrollBar* b : {f.ScrollBarHorizontal, f.ScrollBarVertical}) {
      const bool vertical = b == f.ScrollBarVertical;
      const double visto = vertical ? alto : ancho, imagen = vertical ? norte - sur : este - oeste;
      // Metres of image beyond the top (or left) edge of the window.
      const double antes = vertical ? norte - (c.y + alto / 2) : c.x - ancho / 2 - oeste;
      EXPECT_EQ(b->GetRange(), (int)R);
      if (visto >= imagen) {
        EXPECT_EQ(b->GetThumbSize(), (int)R) << "the whole image fits at " << c.metros_pixel << " m/px";
        continue;
      }
      // The image's edges fall on whole pixels: a pixel of slack at each.
      const double pulgar = R * visto / imagen, holgura = 2 * c.metros_pixel;
      EXPECT_NEAR(b->GetThumbSize(), pulgar, 1 + R * holgura / imagen) << vertical << " at " << c.x << " " << c.y;
      EXPECT_NEAR(b->GetThumbPosition(), antes / (imagen - visto) * (R - pulgar), 1 + R * holgura / (imagen - visto))
          << vertical << " at " << c.x << " " << c.y;
    }
  }
}

// The command vectors of the three map bars, for one test.
struct Vectores_Barras {
  TVectorComandas guardados[3];
  TVectorComandas* vectores[3] = {&CjtoComandas_Botones2D, &CjtoComandas_Botones3D, &CjtoComandas_EditPolilineas};
  Vectores_Barras() {
    const int comandas[3][4] = {{132, 10, 111, 133}, {134, 0, 0, 0}, {135, 0, 0, 0}};
    for (int i = 0; i < 3; i++) {
      guardados[i] = *vectores[i];
      vectores[i]->Vacia();
      for (int c : comandas[i])
        if (c) vectores[i]->Anyade_Comanda(c);
    }
  }
  ~Vectores_Barras() {
    for (int i = 0; i < 3; i++) {
      vectores[i]->Vacia();
      *vectores[i] = guardados[i];
    }
  }
};

TEST(Frame2DLayout, TheMapBarsFollowTheViewAndRunTheirCommands) {
  VARNO_REQUIRE_WX();
  Vectores_Barras vectores;
  Mapa_Ventana m;
  TFrame_2D& f = *m.panel;
  ASSERT_NE(f.barras, nullptr);
  f.Actu_Botones();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  TToolBarsVarno& b = f.barras->Pila();
  ASSERT_NE(b.Existe(2), nullptr);
  ASSERT_EQ(b.Existe(0)->tools.size(), 4u);
  // The scale box of the bar shows the view's scale.
  TFrame_Combo_Escala* combo = f.barras->ComboEscala();
  ASSERT_NE(combo, nullptr);
  f.SetComboEscala(2.0f);
  EXPECT_FALSE(combo->texto_porc.strlen() == 0);
  struct Caso {
    int modo3D;
    bool editando;
    bool visibles[3];
  } casos[] = {{0, false, {true, false, false}}, {1, false, {false, true, false}}, {0, true, {true, false, true}}};
  TCjtoPolilineasCoords* editando = m.visor.polilineas_editando;
  for (const Caso& c : casos) {
    m.visor.vista_win.modo3D = c.modo3D;
    m.visor.polilineas_editando = c.editando ? reinterpret_cast<TCjtoPolilineasCoords*>(&m) : nullptr;
    f.Actu_Checks_Global_Frame();
    for (int i = 0; i < 3; i++) EXPECT_EQ(f.barras->BarVisible(i), c.visibles[i]) << c.modo3D << " " << i;
    // The strip is as tall as the bars shown, taken from the map.
    EXPECT_EQ(f.PanelToolBars->GetSize().y, f.barras->Pila().Height());
    EXPECT_EQ(f.Caja()->GetSize().y + f.barras->Pila().Height() + 20, f.GetClientSize().y);
  }
  m.visor.polilineas_editando = editando;
  m.visor.vista_win.modo3D = 0;
  f.Actu_Checks_Global_Frame();
  // A click on the last button of the 2D bar runs its command.
  wxBitmap bmp(f.barras->PaintBox->GetClientSize().x, f.barras->Pila().Height(), 24);
  {
    wxMemoryDC mdc(bmp);
    b.Pinta(mdc, f.barras->PaintBox->GetClientSize());
  }
  const wxPoint centro = b.Existe(0)->tools[3]->rect.GetPosition() + wxPoint(2, 2);
  EXPECT_TRUE(b.MouseDown(centro, true));
  EXPECT_TRUE(b.MouseUp(centro, true));
  EXPECT_EQ(m.visor.comandas, std::vector<int>{133});
  // The strip follows the frame's width.
  for (int ancho : {360, 240}) {
    f.SetSize(ancho, 200);
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    EXPECT_EQ(f.barras->GetSize().x, f.GetClientSize().x) << ancho;
  }
  f.Actu_Ocultar_Botones(true);
  EXPECT_FALSE(f.PanelToolBars->IsShown());
  EXPECT_EQ(f.Caja()->GetSize().y + 20, f.GetClientSize().y);
}

TEST(Frame2DLayout, TheMagnifierFollowsAStoredPointAfterThePaint) {
  VARNO_REQUIRE_WX();
  Mapa_Ventana m;
  EXPECT_EQ(m.panel->Punto_Lupa().x, -1000);
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(m.panel->isFormLupaOn());
  TFrame_Lupa& f = *Form_Lupa->frame;
  f.punto = TPointIG(-1, -1);
  m.Pinta();
  EXPECT_EQ(f.punto, TPointIG(-1, -1)) << "no point at the start";
  struct Caso {
    TPointIG punto;
    bool sigue;
  } casos[] = {{{5, 7}, true}, {{-9, 3}, true}, {{-10, 3}, false}};
  for (const Caso& c : casos) {
    f.punto = TPointIG(-1, -1);
    m.panel->Actu_Form_Lupa1(c.punto);
    EXPECT_EQ(f.punto, TPointIG(-1, -1)) << "stored, not shown yet";
    m.Pinta();
    EXPECT_EQ(f.punto, c.sigue ? c.punto : TPointIG(-1, -1)) << c.punto.x;
    EXPECT_EQ(m.panel->Punto_Lupa().x, c.sigue ? -10000 : c.punto.x);
  }
  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  EXPECT_FALSE(m.panel->isFormLupaOn());
}

TEST(Frame2DLayout, AWaypointDroppedOnTheMapMovesThereAsOneUndoableStep) {
  VARNO_REQUIRE_WX();
  Enlaza_Arrastre_Elementos();
  Mapa_Ventana m;
  TPaintBox& caja = *m.panel->Caja();
  const wxSize s = caja.GetClientSize();
  auto* ruta = new TRuta(nullptr);
  ASSERT_TRUE(m.datos.Anyade_Objeto(*ruta));
  TArrastreElemento de_ruta(ruta), de_wpt(m.wpt);
  // Through the box's drop target, as the toolkit calls it.
  Source_DnD = &de_ruta;
  EXPECT_EQ(caja.OnDragOverW(s.x / 2 + 30, s.y / 2, wxDragCopy), wxDragNone) << "a route is refused";
  Source_DnD = &de_wpt;
  EXPECT_EQ(caja.OnDragOverW(s.x / 2 + 30, s.y / 2, wxDragCopy), wxDragCopy);
  const TPuntoCoord antes = m.wpt->posicion;
  const int deshacer = m.datos.Undo().Numero();
  caja.OnDragDropW(s.x / 2 + 30, s.y / 2);
  Source_DnD = nullptr;
  TPuntoCoord destino;
  ASSERT_TRUE(m.visor.vista_win.cvar_inv(TPointIG(s.x / 2 + 30, s.y / 2), destino));
  EXPECT_NEAR(m.wpt->posicion.lon, destino.lon, 1e-9);
  EXPECT_NEAR(m.wpt->posicion.lat, destino.lat, 1e-9);
  EXPECT_EQ(m.datos.Undo().Numero(), deshacer + 1);
  // The viewer hears of it once the drop is over.
  const int modificados = m.visor.modificados;
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  EXPECT_EQ(m.visor.modificados, modificados + 1);
  ASSERT_TRUE(m.datos.Undo().Undo());
  EXPECT_NEAR(m.wpt->posicion.lon, antes.lon, 1e-9);
  EXPECT_NEAR(m.wpt->posicion.lat, antes.lat, 1e-9);
}

TEST(Frame2DLayout, SpaceGivesBackTheToolACancelTookAway) {
  VARNO_REQUIRE_WX();
  Mapa_Ventana m;
  TFrame_2D& f = *m.panel;
  IDC_Varnoxis& v = m.visor.vista_win;
  auto espacio = [&] {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = WXK_SPACE;
    e.SetEventObject(f.Caja());
    f.Caja()->GetEventHandler()->ProcessEvent(e);
  };
  // A pan tool cancelled comes back once.
  v.modo = 2;
  f.Anula_ZoomPan();
  EXPECT_EQ(v.modo, 0);
  espacio();
  EXPECT_EQ(v.modo, 2);
  EXPECT_EQ(f.Cursor(), TFrame_2D::crCursorMano);
  v.modo = 0;
  espacio();
  EXPECT_EQ(v.modo, 0) << "given back once";
  // A saved drawing mode comes back in place of the pointer tool; a cancel leaves drawing
  // modes alone.
  v.modo = 1;
  m.visor.modo_edicion = 2;
  f.Anula_ZoomPan();
  EXPECT_EQ(m.visor.modo_edicion, 2);
  m.visor.modo_edicion = 0;
  f.modo_pintar_previo = 3;
  espacio();
  EXPECT_EQ(m.visor.modo_edicion, 3);
  EXPECT_EQ(v.modo, 0) << "the drawing mode wins over the tool";
  EXPECT_EQ(f.idc_modo_previo, 0);
  EXPECT_EQ(f.modo_pintar_previo, 0);
  m.visor.modo_edicion = 0;
}

}  // namespace
