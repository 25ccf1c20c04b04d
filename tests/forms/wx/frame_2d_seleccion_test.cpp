// The map panel's selection popup in a real window under xvfb-run, over a blank UTM map at one
// pixel per metre: a drag of the selection tool ends in it, what the rectangle selected chooses
// the entries shown, a rectangle under 5 pixels shows nothing, and the entries act on the
// selection (sub-track range, point deletion undone, waypoint deletion, hole filling over the
// area). Menus are answered through the panel's MuestraMenu, and once through the real popup.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"

namespace {

// Overrides the viewer's hole filling so that a call only leaves a count and its last rectangle,
// which the test compares with the area it selected. No relief is touched.
struct VisorSelect : TVisor_Varnoxiswx {
  int huecos = 0;
  TRectCoordi rect_huecos;
  void FixDemHolesRect(TRectCoordi& r) override {
    huecos++;
    rect_huecos = r;
  }
};

// The layouts are read from the data folder.
struct Ruta_Exe_Seleccion {
  // Member initialisers run before the constructor body, so this reads the current folder before
  // it is replaced. The setter is given a file name inside a folder, which is why both calls add a
  // last component to the path.
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  Ruta_Exe_Seleccion() { TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str()); }
  ~Ruta_Exe_Seleccion() { TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str()); }
};

// The destructor switches the mode off whatever it was before, so this guard does not nest: an
// inner one ending would switch the mode off for the outer one too.
struct Desarrollador {
  explicit Desarrollador(bool on) { Set_Modo_Desarrollador(on); }
  ~Desarrollador() { Set_Modo_Desarrollador(false); }
};

// What the panel writes to the common log goes to a file of the test, not to the program's
// main log that other tests read.
struct LogPropio {
  // The order of the members matters: the folder must exist before the log opens a file in it, and
  // must outlive the log. The previous common log is noted before the constructor body replaces
  // it.
  varno_test::TempDir dir;
  TRegistra log{(dir.path() + "/log.txt").c_str(), true, true};
  TRegistra* antes = TRegistra::Comun();
  LogPropio() { TRegistra::SetComun(&log); }
  // The destructor body runs before the members are destroyed, so the common log is back to the
  // earlier one by the time this log goes.
  ~LogPropio() { TRegistra::SetComun(antes); }
};

// A map panel of 260 x 200 over a blank 20 km UTM map, (430000, 4580000) at the middle pixel.
struct Mapa_Seleccion {
  // Members are built in this order and destroyed in reverse. The log and the folder of the
  // layouts are in place before the constructor body creates the panel, and the document, which
  // holds the viewer's address, goes before the viewer.
  LogPropio log;
  Ruta_Exe_Seleccion ruta_exe;
  VisorSelect visor;
  TDatos_Varnoxis datos{&visor};
  wxFrame* marco = nullptr;
  TFrame_2D* panel = nullptr;
  TBalizas* wpts = nullptr;
  TPointIG centro;
  // What the popup showed (names of the entries), and the entry to choose by name.
  std::vector<std::string> mostradas;
  int popups = 0;
  std::string elegir;

  Mapa_Seleccion() {
    Registro_Iniciado();
    marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(300, 240));
    panel = new TFrame_2D(marco, wxSize(260, 200));
    Init_Frame_2D(panel, visor, &datos);
    marco->Show();
    // Handles the pending show and layout events, so that the client size read next is that of a
    // window already laid out.
    for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
    const wxSize s = panel->Caja()->GetClientSize();
    IDC_Varnoxis& v = visor.vista_win;
    // The view takes its size from the box here, so the centre and the matrices below do not wait
    // for a first paint.
    v.clientWidth = (float)s.x;
    v.clientHeight = (float)s.y;
    TProyeccion utm = vista_prueba::Utm31();
    TRectCoord extension;
    extension.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
    extension.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
    visor.Recarga_Chart_Vacia(extension, &utm);
    // An odd size rounds down: 259 pixels give column 129. Pixel() starts from this same value, so
    // the tests and the view agree on the middle.
    centro = TPointIG(s.x / 2, s.y / 2);
    v.SetCenterPixel(centro);
    // At scale 1 a metre is a pixel, which lets Pixel() and En() take the same offsets. The
    // matrices are computed after the centre and the scale are set, since they derive from them.
    v.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
    v.Calcula_Matrices();
    // Stands in for the modal popup: it notes the entries shown and answers with the id of the one
    // named in elegir. If that name is not among them it answers wxID_NONE, so asking for a hidden
    // entry runs nothing.
    panel->MuestraMenu = [this](wxMenu&, const wxPoint&) {
      popups++;
      int id = wxID_NONE;
      // An entry counts as shown when it has a menu id of 0 or more. The names are gathered in the
      // order of Entradas(), not read from the wxMenu, so expected lists must follow that order.
      for (TMenuItem* m : Entradas())
        if (m->menuId >= 0) {
          mostradas.push_back(m->dfm.Name.c_str());
          if (elegir == m->dfm.Name.c_str()) id = m->menuId;
        }
      return id;
    };
  }
  ~Mapa_Seleccion() {
    // The panel lets go of the viewer first. Destroying a top-level window is deferred to idle
    // time, so the events are run here, while the viewer and the document still exist.
    panel->Init(nullptr);
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    // The document is destroyed before the viewer, so the viewer must drop its pointer to it now.
    visor.SetDatos(nullptr);
  }
  // The order of this list is the order in which mostradas is filled, so changing it breaks the
  // expected lists of several tests.
  std::vector<TMenuItem*> Entradas() const {
    TFrame_2D& f = *panel;
    return {f.PupupSelectCrearSubtrack, f.PupupSelectEliminarPuntos, f.PopupSelectCerrarTracks,
            f.PopupSelectEliminarWaypoints, f.PopupSelectGuardarCjtoBalizas, f.PopupSelectEliminarPolig,
            f.PopupSelectBuscarMapaRect, f.PopupSelectCrearSubMapa, f.PopupSelectCreaSubDEM,
            f.PopupSelectFixDemHoles, f.PopupSelectImprimir, f.PopupSelectGuardarObjetos,
            f.PopupSelectCreaSubMapaPDA, f.PopupSelectCreaSubDEM_PDA};
  }
  // The pixel dx right and dy up of the middle, and the position drawn there.
  TPointIG Pixel(int dx, int dy) const { return TPointIG(centro.x + dx, centro.y - dy); }
  // The position in metres east and north of the centre. En(10, 5) is (430010, 4580005) and is
  // drawn at column centro.x + 10, row centro.y - 5, because rows grow downwards and northings
  // upwards.
  static TPuntoCoord En(double dx, double dy) { return vista_prueba::Utm(430000 + dx, 4580000 + dy); }
  // The first call creates the waypoint set and adds it to the document; later calls add to that
  // same set. The reference returned is to the stored object itself, so tests can compare its
  // address after a deletion.
  TBaliza& Baliza(int dx, int dy) {
    if (!wpts) {
      wpts = new TBalizas(nullptr);
      EXPECT_TRUE(datos.Anyade_Objeto(*wpts));
    }
    auto* w = new TBaliza(wpts);
    w->posicion = En(dx, dy);
    wpts->balizas.Anyade(*w);
    return *w;
  }
  // A track through the points, a minute apart (no times when asked), placed where the last
  // paint would have drawn them; its points keep the flags a new point has.
  TVolGPS& Track(std::initializer_list<std::pair<int, int>> puntos, bool con_tiempos = true) {
    auto* t = volgps_prueba::Crea(nullptr);
    double segundos = 1.7e9;
    for (auto& p : puntos) {
      TPuntVol q;
      q.coord = En(p.first, p.second);
      // The clock advances before it is stored: the first point gets 1700000060, the second
      // 1700000120. Without times the field keeps its default value.
      if (con_tiempos) q.tiempo = segundos += 60;
// The screen position is set on the point stored in the track, reached through the index that
// adding it returns, and not on the local q.
volgps_prueba::Punto((*t), volgps_prueba::Anyade_Punto_cp(*t, q)).pos_pantalla = Pixel(p.first, p.second);
    }
    volgps_prueba::sin_tiempos(*t) = !con_tiempos;
    EXPECT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    return *t;
  }
  // A rectangle of pixels from (dx0, dy0) to (dx1, dy1) around the middle.
  void Selecciona(int dx0, int dy0, int dx1, int dy1, const std::string& entrada = "") {
    // The names shown and the choice start afresh at each selection, but popups keeps adding up,
    // so a test can tell whether a second rectangle opened another popup.
    mostradas.clear();
    elegir = entrada;
    const TPointIG a = Pixel(dx0, dy0), b = Pixel(dx1, dy1);
    // Puts the corners in order. From (-40, -40) to (40, 40) the first corner is the lower left on
    // screen, so the rectangle runs from centro.x - 40, centro.y - 40 to centro.x + 40, centro.y +
    // 40. The second argument is the corner where the drag would end.
    panel->Realizado_Select(TRectIG(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)),
                            b);
  }
  int Seleccionados() { return datos.Multiple().seleccionados.Numero(); }
};

TEST(Frame2DSeleccion, TheLayoutHoldsTheFourteenEntriesWithTheirCaptions) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  // A missing entry stops the test here, before its caption is read through a null pointer.
  for (TMenuItem* e : m.Entradas()) ASSERT_NE(e, nullptr);
  auto texto = [](TMenuItem* e) { return std::string(e->caption.c_str()); };
  EXPECT_EQ(texto(m.panel->PopupSelectEliminarPolig), "Eliminar Poligonos");
  EXPECT_EQ(texto(m.panel->PopupSelectFixDemHoles), "Fix Dem Holes");
  for (TMenuItem* e : m.Entradas()) EXPECT_EQ(texto(e).find("_???_"), std::string::npos) << texto(e);
}

TEST(Frame2DSeleccion, WhatTheRectangleSelectsChoosesTheEntries) {
  VARNO_REQUIRE_WX();
  varno_test::TempDir dir;
  const std::string rejilla = dir.path() + "/rejilla";
  // A geographic grid of 0.01 degree cells around the view (2.16 E, 41.37 N).
  Escribe_Rejilla(rejilla, 40, 40, std::vector<int16_t>(1600, 300), 2.0, 41.6, 0.01);
  using V = std::vector<std::string>;
  const std::string mapa = "PopupSelectBuscarMapaRect", imprimir = "PopupSelectImprimir";
  // The elements and modes of one case, with the names expected in the order of Entradas().
  struct Caso {
    const char* nombre;
    bool baliza, track, relieve, mapa_lleno, desarrollador;
    int modo3D;
    V esperadas;
  } casos[] = {
      {"nothing: find a map and print", false, false, false, false, false, 0, {mapa, imprimir}},
      {"a waypoint", true, false, false, false, false, 0,
       {"PopupSelectEliminarWaypoints", "PopupSelectGuardarCjtoBalizas", mapa, imprimir}},
      {"a track", false, true, false, false, false, 0,
       {"PupupSelectCrearSubtrack", "PupupSelectEliminarPuntos", "PopupSelectCerrarTracks", mapa, imprimir}},
      {"a relief", false, false, true, false, false, 0, {mapa, "PopupSelectCreaSubDEM", imprimir}},
      {"a relief in developer mode", false, false, true, false, true, 0,
       {mapa, "PopupSelectCreaSubDEM", "PopupSelectFixDemHoles", imprimir}},
      {"a map with something to cut", false, false, false, true, false, 0, {mapa, "PopupSelectCrearSubMapa", imprimir}},
      {"in 3D neither maps nor reliefs, nor print", true, false, true, true, true, 1,
       {"PopupSelectEliminarWaypoints", "PopupSelectGuardarCjtoBalizas", mapa}},
  };
  // Each case gets its own map. The developer mode is set before the panel is built and lasts
  // until after it is destroyed.
  for (const Caso& c : casos) {
    Desarrollador dev(c.desarrollador);
    Mapa_Seleccion m;
    if (c.baliza) m.Baliza(10, 10);
    if (c.track) m.Track({{-10, -10}, {10, -20}});
    if (c.relieve) ASSERT_NE(Anyade_Relieve(m.datos.relieves, rejilla + ".hdr"), nullptr);
    // The blank map loaded by the fixture is the first chart. Clearing its empty mark and naming
    // it makes it pass for a map with contents without reading any file.
    TMapa* chart = dynamic_cast<TMapa*>(m.datos.charts.ElemN(0));
    ASSERT_NE(chart, nullptr);
    if (c.mapa_lleno) {
      chart->MapaVacio = false;
      chart->nombre = "mapa.map";
    }
    m.visor.vista_win.modo3D = c.modo3D;
    // The count expected below has one element more than the case adds: the first case gives 0 + 0
    // + 0 + 1 = 1, and the last 1 + 0 + 1 + 1 = 3.
    m.Selecciona(-40, -40, 40, 40);
    // The popup's choice is not for want of a selection: the rectangle took every element.
    EXPECT_EQ(m.Seleccionados(), (int)c.baliza + (int)c.track + (int)c.relieve + 1) << c.nombre;
    EXPECT_EQ(m.mostradas, c.esperadas) << c.nombre;
    // Back to 2D before the fixture is torn down.
    m.visor.vista_win.modo3D = 0;
  }
}

TEST(Frame2DSeleccion, AThinRectangleSelectsButOffersNothing) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  TBaliza& w = m.Baliza(0, 0);
  m.Selecciona(-2, -20, 2, 20);  // 4 pixels wide
  ASSERT_GE(m.Seleccionados(), 1);
  // The waypoint was selected, so the missing popup comes from the width of the rectangle and not
  // from an empty selection.
  EXPECT_EQ(&m.datos.Multiple().seleccionados[0], &w);
  EXPECT_EQ(m.popups, 0);
  m.Selecciona(-20, -2, 20, 2);  // 4 pixels high
  EXPECT_EQ(m.popups, 0);
  // From -3 to 2 is 5 pixels high, the smallest side that opens the popup. The count goes from 0
  // to 1.
  m.Selecciona(-20, -3, 20, 2);
  EXPECT_EQ(m.popups, 1);
}

TEST(Frame2DSeleccion, WhileEditingLinesTheRectangleSelectsVerticesAndEndsTheTool) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  m.Baliza(0, 0);
  // These lines live on the stack and are not part of the document. They are destroyed before the
  // fixture, so the viewer's pointer to them is cleared as soon as the selection is done.
  TCjtoPolilineasCoords lineas(nullptr);
  auto* l = new TPolilineaCoords(&lineas);
  l->Anyade_Punto(Mapa_Seleccion::En(-10, 0));
  l->Anyade_Punto(Mapa_Seleccion::En(10, 0));
  lineas.Anyade_Linea(*l);
  m.visor.polilineas_editando = &lineas;
  m.visor.Click_Command_Vistas_Modo_Seleccion();
  m.Selecciona(-20, -20, 20, 20);
  m.visor.polilineas_editando = nullptr;
  EXPECT_EQ(m.popups, 0);
  // The tool was switched on just before the selection, so mode 0 shows that finishing the
  // rectangle switched it off.
  EXPECT_EQ(m.visor.vista_win.modo, 0);
}

TEST(Frame2DSeleccion, DeletingTheSelectedPointsIsUndoneAsOneStep) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  // The rectangle reaches 30 pixels each way, so the three middle points fall inside and the ends
  // at -60 and 60 stay.
  TVolGPS& t = m.Track({{-60, 0}, {-10, 0}, {0, 5}, {10, 0}, {60, 0}});
  const int entradas = m.datos.Undo().Numero();
  m.Selecciona(-30, -30, 30, 30, "PupupSelectEliminarPuntos");
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 2);
  EXPECT_EQ(m.Seleccionados(), 0);
  // Three points went but the undo list grew by one entry, so a single undo brings them all back.
  EXPECT_EQ(m.datos.Undo().Numero(), entradas + 1);
  // The last point, index 4 before the deletion, is now at index 1.
  EXPECT_TRUE(volgps_prueba::Punto(t, 1).coord == Mapa_Seleccion::En(60, 0));
  ASSERT_TRUE(m.datos.Undo().Undo());
  ASSERT_TRUE(m.datos.vuelos.vuelos.Existe(0));
  // The track is fetched again from the document after the undo, and the earlier reference is not
  // used any more, so the test does not depend on the undo keeping the same object.
  TVolGPS* vuelta = &m.datos.vuelos.vuelos[0];
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*vuelta), 5);
  // A rectangle over no point of the track deletes nothing and pushes nothing.
  m.Baliza(100, 100);
  // This rectangle surrounds only the new waypoint, far from the track. The entry asked for is not
  // offered, so the popup answers with no choice and the track keeps its five points.
  m.Selecciona(90, 90, 110, 110, "PupupSelectEliminarPuntos");
  EXPECT_EQ(std::count(m.mostradas.begin(), m.mostradas.end(), "PupupSelectEliminarPuntos"), 0)
      << "no track: no such entry";
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*vuelta), 5);
}

TEST(Frame2DSeleccion, AReadOnlyTrackEndsThePointDeletion) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  // Each of the three tracks has two points inside the rectangle and one at (60, 60) outside, so a
  // track that is handled goes from 3 points to 1. The order in which they are added is the order
  // the expectations below rely on.
  TVolGPS& antes = m.Track({{-10, 0}, {10, 0}, {60, 60}});
  TVolGPS& fija = m.Track({{-10, 5}, {10, 5}, {60, 60}});
  TVolGPS& despues = m.Track({{-10, -5}, {10, -5}, {60, 60}});
  volgps_prueba::flags(fija) |= FLAG_ELEM_SOLO_LECTURA;
  m.Selecciona(-20, -20, 20, 20, "PupupSelectEliminarPuntos");
  EXPECT_EQ(volgps_prueba::NumeroPuntos(antes), 1) << "handled before the refusal: keeps its change";
  EXPECT_EQ(volgps_prueba::NumeroPuntos(fija), 3);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(despues), 3) << "the refusal ended the action";
  EXPECT_EQ(m.Seleccionados(), 0);
}

TEST(Frame2DSeleccion, TheSubtrackRangeFollowsTheSelectedPoints) {
  VARNO_REQUIRE_WX();
  struct Caso {
    const char* nombre;
    bool tiempos, dos_tracks;
  } casos[] = {{"by time", true, false}, {"by distance without times", false, false}, {"two tracks", true, true}};
  for (const Caso& c : casos) {
    Mapa_Seleccion m;
    TVolGPS& t = m.Track({{-60, 0}, {-10, 0}, {0, 5}, {10, 0}, {60, 0}}, c.tiempos);
    // Both points of the second track are inside the rectangle too. With two tracks selected there
    // is no single range to take, and the interval stays null.
    if (c.dos_tracks) m.Track({{0, -10}, {0, 10}});
    m.Selecciona(-30, -30, 30, 30, "PupupSelectCrearSubtrack");
    const TIntervalSubtrack& i = m.visor.intervalo_subtrack;
    if (c.dos_tracks) {
      EXPECT_TRUE(i.Es_NULL()) << c.nombre;
    } else if (c.tiempos) {
      EXPECT_FALSE(i.por_distancia);
      // The rectangle holds points 1 to 3, so the range runs from 1700000120 to 1700000240, the
      // times of the first and last selected points.
      EXPECT_DOUBLE_EQ(i.inicio, volgps_prueba::Punto(t, 1).tiempo.segs);
      EXPECT_DOUBLE_EQ(i.fin, volgps_prueba::Punto(t, 3).tiempo.segs);
    } else {
      EXPECT_TRUE(i.por_distancia);
      EXPECT_NEAR(i.distancia_inicio, volgps_prueba::Distancia_Total_Hasta(t, 1), 1e-3);
      EXPECT_NEAR(i.distancia_fin, volgps_prueba::Distancia_Total_Hasta(t, 3), 1e-3);
      // The path goes from (-10, 0) through (0, 5) to (10, 0): two legs of about 11.2 metres, some
      // 22.4 in all. The bound of 15 leaves room and still rules out an empty range.
      EXPECT_GT(i.distancia_fin - i.distancia_inicio, 15);
    }
  }
}

TEST(Frame2DSeleccion, ClosingTracksClosesThoseTheRectangleCrossed) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  TVolGPS& dentro = m.Track({{-10, 0}, {10, 0}});
  TVolGPS& fuera = m.Track({{80, 80}, {90, 90}});
  volgps_prueba::flags(dentro) &= ~FLAG_ELEM_MODIFICADO;  // saved: it closes without a question
  m.Selecciona(-20, -20, 20, 20, "PopupSelectCerrarTracks");
  // Stops the test unless one track is left, since the next line reads element 0.
  ASSERT_EQ(m.datos.vuelos.vuelos.Numero(), 1);
  EXPECT_EQ(&m.datos.vuelos.vuelos[0], &fuera);
  EXPECT_EQ(m.Seleccionados(), 0);
}

TEST(Frame2DSeleccion, DeletingWaypointsTakesOnlyTheSelectedOnes) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  m.Baliza(0, 0);
  m.Baliza(5, 5);
  TBaliza& fuera = m.Baliza(80, 80);
  m.Selecciona(-20, -20, 20, 20, "PopupSelectEliminarWaypoints");
  ASSERT_EQ(m.wpts->balizas.Numero(), 1);
  EXPECT_EQ(&m.wpts->balizas[0], &fuera);
  EXPECT_EQ(m.Seleccionados(), 0);
}

// The file dialog answers with the names queued, once; without any it is cancelled.
std::vector<std::string> respuestas;
// Counts every request for a file name, also the cancelled ones, so a test can check that no
// dialog was opened at all.
int dialogos = 0;
// Takes the place of the file dialog. Emptying the queue after an answer makes a second request in
// the same test a cancelled one, instead of writing to the same file again.
bool Dialogo_Seleccion(TPeticionDialogoArchivo& p) {
  dialogos++;
  if (respuestas.empty()) return false;
  for (const std::string& r : respuestas) p.nombres.Anyade(DString(r.c_str()));
  respuestas.clear();
  return true;
}
// Installs the scripted dialog for the length of a test. Count and queue are globals, so the count
// is reset on entry and names left over are dropped on exit, before another test could be answered
// with them.
struct DialogoArchivo {
  DialogoArchivo() {
    Enlaza_Servicios_Archivos_Documento();
    Enlaza_Dialogo_Archivo(Dialogo_Seleccion);
    dialogos = 0;
  }
  ~DialogoArchivo() {
    Enlaza_Dialogo_Archivo(nullptr);
    respuestas.clear();
  }
};

TEST(Frame2DSeleccion, SavingWaypointsWritesCopiesOfTheSelectedOnesToANewFile) {
  VARNO_REQUIRE_WX();
  varno_test::TempDir dir;
  DialogoArchivo dialogo;
  Mapa_Seleccion m;
  m.Baliza(0, 0).SetSubString(TBaliza::TXT_NOMBRE, "PRIMERO");
  m.Baliza(5, 5).SetSubString(TBaliza::TXT_NOMBRE, "SEGUNDO");
  m.Baliza(80, 80).SetSubString(TBaliza::TXT_NOMBRE, "FUERA");
  const int ficheros = m.datos.balizas.Numero();
  // Queued before the selection because the entry runs, and asks for its file, inside that call.
  respuestas = {dir.file("sel.gpx")};
  m.Selecciona(-20, -20, 20, 20, "PopupSelectGuardarCjtoBalizas");
  EXPECT_EQ(dialogos, 1);
  const std::string gpx = varno_test::ReadFile(dir.file("sel.gpx"));
  EXPECT_NE(gpx.find("<name>PRIMERO</name>"), std::string::npos) << gpx;
  EXPECT_NE(gpx.find("<name>SEGUNDO</name>"), std::string::npos);
  EXPECT_EQ(gpx.find("FUERA"), std::string::npos);
  // The document keeps its own waypoints and gains no file; the selection is empty.
  EXPECT_EQ(m.wpts->balizas.Numero(), 3);
  EXPECT_EQ(m.datos.balizas.Numero(), ficheros);
  EXPECT_EQ(m.Seleccionados(), 0);
}

TEST(Frame2DSeleccion, AWaypointFileAloneIsNeitherDeletedNorSaved) {
  VARNO_REQUIRE_WX();
  DialogoArchivo dialogo;
  Mapa_Seleccion m;
  m.Baliza(0, 0);
  using Accion = void (TFrame_2D::*)(TvclObject*);
  // The handlers are called directly, without the popup, because what is under test is how they
  // act on a selection holding the waypoint set itself and none of its waypoints.
  for (Accion a : {&TFrame_2D::PopupSelectEliminarWaypointsClick, &TFrame_2D::PopupSelectGuardarCjtoBalizasClick}) {
    // Each handler leaves the selection empty, so the set is put back for the next one.
    m.datos.Multiple().seleccionados.Anyade(*m.wpts);
    (m.panel->*a)(nullptr);
    EXPECT_EQ(m.Seleccionados(), 0);
    EXPECT_EQ(m.wpts->balizas.Numero(), 1);
    EXPECT_EQ(dialogos, 0) << "nothing to save: no name asked";
  }
}

TEST(Frame2DSeleccion, HoleFillingTakesTheSelectedArea) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  m.Selecciona(-50, -50, 50, 50);
  // No entry was chosen in the popup, so this call is the first to fill. It works from the
  // selection that the rectangle left behind.
  m.panel->PopupSelectFixDemHolesClick(nullptr);
  ASSERT_EQ(m.visor.huecos, 1);
  TRectCoord r, esperado;
  m.visor.rect_huecos.Exporta_RectCoord(r);
  // The upper left and lower right corners on screen. A positive dy is upwards, so Pixel(-50, 50)
  // has the smaller row.
  const TPointIG a = m.Pixel(-50, 50), b = m.Pixel(50, -50);
  ASSERT_TRUE(m.visor.vista_win.cvar_inv(TRectIG(a.x, a.y, b.x, b.y), esperado));
  double x[4], y[4];
  r.Exporta_LatLon84(x[0], x[1], x[2], x[3]);
  esperado.Exporta_LatLon84(y[0], y[1], y[2], y[3]);
  // The tolerance is in degrees: 1e-6 is about a tenth of a metre, well under a pixel at this
  // scale.
  for (int i = 0; i < 4; i++) EXPECT_NEAR(x[i], y[i], 1e-6) << i;
  EXPECT_GT(x[2] - x[0], 5e-4);  // some 100 metres, not a point
  // Without a projection the area cannot be placed: nothing is filled.
  m.visor.vista_win.Set_Proyeccion(TProyeccion());
  m.panel->PopupSelectFixDemHolesClick(nullptr);
  // The selection is still the same one, so the unchanged count is due to the missing projection.
  EXPECT_EQ(m.visor.huecos, 1);
}

}  // namespace

namespace {

// Hands the event straight to the box's handler, which runs it before returning, so its effects
// can be checked at once. The izq argument tells whether the left button is held, which is what
// makes a motion a drag.
void Raton_Seleccion(TFrame_2D& panel, wxEventType tipo, const TPointIG& p, bool izq) {
  wxMouseEvent e(tipo);
  e.SetEventObject(panel.Caja());
  e.m_x = p.x;
  e.m_y = p.y;
  e.m_leftDown = izq;
  panel.Caja()->GetEventHandler()->ProcessEvent(e);
}

// A drag of the selection tool over the map, as the pointer makes it.
void Arrastra_Seleccion(Mapa_Seleccion& m, const TPointIG& a, const TPointIG& b) {
  m.visor.Click_Command_Vistas_Modo_Seleccion();
  // Mode 3 is the selection tool. An ASSERT in a helper returns only from the helper: the calling
  // test goes on, and its own expectations fail.
  ASSERT_EQ(m.visor.vista_win.modo, 3);
  Raton_Seleccion(*m.panel, wxEVT_LEFT_DOWN, a, false);
  Raton_Seleccion(*m.panel, wxEVT_MOTION, TPointIG((a.x + b.x) / 2, (a.y + b.y) / 2), true);
  Raton_Seleccion(*m.panel, wxEVT_MOTION, b, true);
  Raton_Seleccion(*m.panel, wxEVT_LEFT_UP, b, false);
}

TEST(Frame2DSeleccion, TheSelectionToolsDragEndsInThePopup) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  m.Baliza(0, 0);
  TBaliza& fuera = m.Baliza(80, 80);
  // Set by hand because the drag reaches the popup through the mouse events and not through
  // Selecciona(), which would set it.
  m.elegir = "PopupSelectEliminarWaypoints";
  // Dragged up and to the left: the rectangle is the same.
  Arrastra_Seleccion(m, m.Pixel(20, -20), m.Pixel(-20, 20));
  EXPECT_EQ(m.popups, 1);
  EXPECT_EQ(m.mostradas, (std::vector<std::string>{"PopupSelectEliminarWaypoints", "PopupSelectGuardarCjtoBalizas",
                                                   "PopupSelectBuscarMapaRect", "PopupSelectImprimir"}));
  ASSERT_EQ(m.wpts->balizas.Numero(), 1);
  EXPECT_EQ(&m.wpts->balizas[0], &fuera);
}

TEST(Frame2DSeleccion, UI_TheRealPopupShowsTheEntriesAndFiresTheChosenOne) {
  VARNO_REQUIRE_WX();
  Mapa_Seleccion m;
  // With no function set the panel opens the real popup, which blocks until it is closed. The
  // probe that answers it must therefore exist before the selection is made.
  m.panel->MuestraMenu = nullptr;  // the toolkit's own modal popup
  // Simulated keys go to the window that has the focus, so the frame is brought to the front and
  // the events are run first.
  m.marco->Raise();
  for (int i = 0; i < 10; i++) wxTheApp->Yield(true);
  m.Baliza(0, 0);
  m.Baliza(80, 80);
  wxMenu* menu = m.panel->PopupMenuMultiSelect;
  std::vector<std::string> textos;
  wxUIActionSimulator sim;
  // While the menu is up: note its entries, then choose the first (delete waypoints) by keys.
  varno_test::Sonda sonda([&]() {
    // Returns false while the menu has no window or no entries yet, so that no key is sent before
    // there is something to receive it.
    if (!m.panel->PopupMenuMultiSelect->ventana || menu->GetMenuItemCount() == 0) return false;
    for (size_t i = 0; i < menu->GetMenuItemCount(); i++)
      textos.push_back(menu->FindItemByPosition(i)->GetItemLabelText().ToStdString());
    // Down highlights the first entry and Return fires it, which also closes the menu and lets the
    // selection call return.
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    return true;
  });
  m.Selecciona(-20, -20, 20, 20);
  // Without this check a popup that never opened would show up only as a wrong number of texts.
  ASSERT_TRUE(sonda.hecho) << "no popup";
  ASSERT_EQ(textos.size(), 4u);
  EXPECT_EQ(textos[0], std::string(m.panel->PopupSelectEliminarWaypoints->caption.c_str()));
  // One of the two waypoints is left, the one at (80, 80) outside the rectangle: the entry chosen
  // by keys reached its handler.
  EXPECT_EQ(m.wpts->balizas.Numero(), 1);
  EXPECT_EQ(menu->GetMenuItemCount(), 0u) << "empty again between popups";
}

}  // namespace
