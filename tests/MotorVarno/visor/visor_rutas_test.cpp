/*
 * Drives route editing in the viewer, mainly with raw mouse events over a view of one pixel per
 * metre, and checks the result by projecting the waypoints back to pixels. A fixture puts a map
 * and a three-waypoint route into a document and starts editing; tests then set the selected index
 * or the sub-mode, which decide where a click lands in the route. Changes are also followed
 * through the undo stack, and the route is looked up again in the document after an undo. The last
 * test checks the links through which the detailing thread gets its networks and heights.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"

using vista_prueba::Utm;

namespace {

// The ground under a pixel is the plain view conversion, and the element under the pointer
// is the waypoint of the edited route within 5 pixels.
struct VisorRutas : TVisor_Varnoxis {
  explicit VisorRutas(IDC_Varnoxis& v) : TVisor_Varnoxis(v) {}
  bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& c) override { return vista->cvar_inv(p, c); }
  TElementoGPS* Busca_Objeto_en(const TPointIG& p, int64_t& sub, bool) override {
    sub = -1;
    TRuta* r = dynamic_cast<TRuta*>(GetObjetoEditando());
    for (int i = 0; r && i < r->Numero(); i++) {
      TPointIG q;
      // The distance is the sum of both offsets: 3 and 2 still hit, 3 and 3 do not. A waypoint the
      // view cannot project is skipped.
      if (vista->cvar(r->balizas[i].posicion, q) && std::abs(q.x - p.x) + std::abs(q.y - p.y) <= 5)
        return &r->balizas[i];
    }
    return nullptr;
  }
};

// A route of three waypoints at pixels (100, 300), (400, 300) and (700, 300) of a UTM view of
// one pixel per metre over a loaded map, being edited with its last waypoint selected.
class EdicionRuta : public ::testing::Test {
 protected:
  void SetUp() override {
    recentrar = Config.tracks.Recenter_Screen_Adding_WPT.Get();
    Config.tracks.Recenter_Screen_Adding_WPT = false;
    visor.SetDatos(&datos);
    vista.Set_Proyeccion(vista_prueba::Utm31());
    vista.Posiciona_Centro_y_Escala(Utm(500000, 4500000), 1.0f);
    ASSERT_TRUE(vista.Calcula_Matrices());
    DString error;
    // A click on the ground adds a waypoint only with a map loaded, so the fixture needs one.
    ASSERT_TRUE(datos.charts.Anyade_Chart(*new TMapa(nullptr), error, nullptr, ""));
    ruta = new TRuta(nullptr);
    for (int x : {100, 400, 700}) ruta->Anyade_coord(Suelo(x, 300), "");
    ASSERT_TRUE(datos.Anyade_Objeto(*ruta));
    visor.Click_Command_Popup_Rutas_Editar(ruta);
  }
  void TearDown() override {
    Config.tracks.Recenter_Screen_Adding_WPT = recentrar;
    // Members are destroyed in reverse order, datos before visor, so the viewer lets go of the
    // document here.
    visor.SetDatos(nullptr);
  }
  TPuntoCoord Suelo(int x, int y) {
    TPuntoCoord c;
    EXPECT_TRUE(vista.cvar_inv(TPointIG(x, y), c));
    return c;
  }
  TPointIG Pixel(int i) {
    TPointIG p;
    EXPECT_TRUE(vista.cvar(ruta->balizas[i].posicion, p));
    return p;
  }
  // Pixels come back within one of where they were clicked.
  void En_Pixel(int i, int x, int y) {
    EXPECT_NEAR(Pixel(i).x, x, 1);
    EXPECT_NEAR(Pixel(i).y, y, 1);
  }
  void Click(int x, int y) {
    visor.MouseDown(x, y, 1, 0);
    visor.MouseUp(x, y, 1);
  }

  // Declaration order matters: visor is built on vista and datos gets the address of visor.
  vista_prueba::Vista vista;
  VisorRutas visor{vista};
  TDatos_Varnoxis datos{&visor};
  TRuta* ruta = nullptr;
  bool recentrar = true;
};

}  // namespace

TEST_F(EdicionRuta, EditingARouteEntersTheRouteStateWithItsLastWaypoint) {
  EXPECT_EQ(visor.estado, 23);
  EXPECT_EQ(visor.GetObjetoEditando(), ruta);
  EXPECT_EQ(visor.GetObjetoSeleccionado(), ruta);
  EXPECT_EQ(visor.indice_seleccionado, 2);
}

TEST_F(EdicionRuta, AClickInsertsAfterTheSelectedWaypointAndUndoTakesItOut) {
  visor.indice_seleccionado = 0;
  Click(250, 200);
  ASSERT_EQ(ruta->Numero(), 4);
  En_Pixel(1, 250, 200);
  EXPECT_EQ(visor.indice_seleccionado, 1);
  ASSERT_EQ(datos.Undo().Numero(), 1);
  ASSERT_TRUE(datos.Undo().Undo());
  // The route is fetched from the document again, since the undo may have put another object in
  // place of the one ruta points to.
  TRuta* tras = datos.Busca_Ruta(datos.rutas.ElemN(0));
  ASSERT_NE(tras, nullptr);
  ASSERT_EQ(tras->Numero(), 3);
  EXPECT_EQ(tras->balizas[1].posicion.lon, Suelo(400, 300).lon);
}

TEST_F(EdicionRuta, SubModesPlaceTheClickBeforeTheFirstOrAfterTheLast) {
  struct Caso {
    int modo;
    int seleccionado;
    int esperado;  // index of the new waypoint
  };
  // Plain insertion after the selected one would give 1, 1 and 2; the expected 0, 3 and 3 can
  // therefore only come from the sub-mode: 1 puts the point first, 2 puts it last.
  const Caso casos[] = {{1, 0, 0}, {2, 0, 3}, {2, 1, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo * 10 + c.seleccionado);
    // Restarts the fixture for each case. TearDown goes first, since it writes back the user's
    // setting before SetUp saves it again; the document is not emptied, so ruta is a further route
    // in it.
    TearDown();
    SetUp();
    visor.modo_edicion = c.modo;
    visor.indice_seleccionado = c.seleccionado;
    int entradas = datos.Undo().Numero();
    Click(400, 500);
    ASSERT_EQ(ruta->Numero(), 4);
    En_Pixel(c.esperado, 400, 500);
    // Every click of either end stays undoable.
    EXPECT_EQ(datos.Undo().Numero(), entradas + 1);
  }
}

TEST_F(EdicionRuta, SubMode2AppendsEveryClickWhateverIsSelected) {
  visor.modo_edicion = 2;
  visor.indice_seleccionado = 0;
  for (int y : {100, 200, 500}) {
    Click(300, y);
    // Moves the selection away from the end before the next click, so that inserting after it
    // would show: after index 1 a point would land at 2, not last.
    visor.indice_seleccionado = 1;
  }
  ASSERT_EQ(ruta->Numero(), 6);
  En_Pixel(3, 300, 100);
  En_Pixel(4, 300, 200);
  En_Pixel(5, 300, 500);
  EXPECT_EQ(datos.Undo().Numero(), 3);
}

TEST_F(EdicionRuta, OnlyAReleaseWithinFourPixelsIsAClick) {
  struct Caso {
    int dx, dy;
    int puntos;
  };
  // The offsets are added: 2 and 2 make 4, a click that gives a fourth waypoint; 3 and 2 make 5
  // and are refused, although the straight distance is only about 3.6.
  const Caso casos[] = {{4, 0, 4}, {2, 2, 4}, {5, 0, 3}, {3, 2, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dx * 10 + c.dy);
    TearDown();
    SetUp();
    visor.MouseDown(250, 200, 1, 0);
    visor.MouseUp(250 + c.dx, 200 + c.dy, 1);
    EXPECT_EQ(ruta->Numero(), c.puntos);
  }
}

TEST_F(EdicionRuta, WithoutAMapAClickDoesNothing) {
  datos.charts.Vacia();
  Click(250, 200);
  EXPECT_EQ(ruta->Numero(), 3);
  EXPECT_EQ(datos.Undo().Numero(), 0);
}

TEST_F(EdicionRuta, APressOnAWaypointSelectsItAndStartsItsDrag) {
  TPointIG p = Pixel(1);
  // Two pixels aside lies within the pick distance of 5, so the press takes the waypoint instead
  // of the ground. No release follows, which leaves the drag open to be read.
  visor.MouseDown(p.x + 2, p.y, 1, 0);
  EXPECT_EQ(visor.indice_seleccionado, 1);
  EXPECT_EQ(visor.objeto_drag, ruta);
  EXPECT_EQ(visor.indice_drag, 1);
  EXPECT_FALSE(visor.arrastre_copia);
  EXPECT_EQ(ruta->Numero(), 3);
}

TEST_F(EdicionRuta, MovingTheSelectedWaypointToAPixelIsUndoneExactly) {
  visor.indice_seleccionado = 1;
  TPuntoCoord antes = ruta->balizas[1].posicion;
  // The true asks for the selected waypoint to be moved, so the count stays at 3; -1 stands for no
  // road alternative.
  ASSERT_TRUE(visor.Crea_Baliza_Ruta_Aqui(*ruta, TPointIG(420, 150), true, -1));
  ASSERT_EQ(ruta->Numero(), 3);
  En_Pixel(1, 420, 150);
  ASSERT_TRUE(datos.Undo().Undo());
  TRuta* tras = datos.Busca_Ruta(datos.rutas.ElemN(0));
  ASSERT_NE(tras, nullptr);
  EXPECT_EQ(tras->balizas[1].posicion.lon, antes.lon);
  EXPECT_EQ(tras->balizas[1].posicion.lat, antes.lat);
}

TEST_F(EdicionRuta, DeletingTheSelectedWaypointCanBeUndone) {
  visor.indice_seleccionado = 1;
  visor.TVisor_Varnoxis_Comun::Click_Command_EditPol_Borra_Punto();
  ASSERT_EQ(ruta->Numero(), 2);
  EXPECT_EQ(visor.indice_seleccionado, 0);
  En_Pixel(1, 700, 300);
  ASSERT_TRUE(datos.Undo().Undo());
  TRuta* tras = datos.Busca_Ruta(datos.rutas.ElemN(0));
  ASSERT_NE(tras, nullptr);
  EXPECT_EQ(tras->Numero(), 3);
  // Nothing to delete leaves no entry behind.
  visor.indice_seleccionado = 7;
  int n = datos.Undo().Numero();
  visor.TVisor_Varnoxis_Comun::Click_Command_EditPol_Borra_Punto();
  EXPECT_EQ(datos.Undo().Numero(), n);
}

TEST_F(EdicionRuta, ANewRouteHereWithoutTerrainStartsAtMinus9999AndIsEdited) {
  visor.punto_popup = TPointIG(200, 100);
  visor.Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(nullptr, "alps");
  ASSERT_EQ(datos.rutas.Numero(), 2);
  TRuta* nueva = &datos.rutas.rutas[1];
  ASSERT_EQ(nueva->Numero(), 1);
  EXPECT_FLOAT_EQ(nueva->balizas[0].posicion.altura, -9999);
  EXPECT_EQ(nueva->balizas[0].Nombre()[0], 'r');
  EXPECT_STREQ(nueva->nombre.nom_fitx_ext().c_str(), "alps.rte");
  EXPECT_EQ(nueva->flags & FLAG_ELEM_GUARDAR_COMO, 0);
  EXPECT_EQ(visor.GetObjetoEditando(), nueva);
  EXPECT_EQ(visor.indice_seleccionado, 0);
  // A waypoint given is copied as the first one.
  visor.Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(&ruta->balizas[2], nullptr);
  ASSERT_EQ(datos.rutas.Numero(), 3);
  EXPECT_EQ(datos.rutas.rutas[2].balizas[0].posicion.lon, ruta->balizas[2].posicion.lon);
}

TEST_F(EdicionRuta, ReversingTheRouteAndMakingAFileActive) {
  // A copy, since the reversal changes what the index refers to. The command gets a waypoint but
  // works on its whole route.
  TPuntoCoord ultimo = ruta->balizas[2].posicion;
  visor.Ejecuta_Comanda_Obj(Command_Popup_Rutas_Invertir, &ruta->balizas[1], false, nullptr, -1);
  EXPECT_EQ(ruta->balizas[0].posicion.lon, ultimo.lon);
  TBalizas* b = new TBalizas(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(*b));
  visor.Ejecuta_Comanda_Obj(Command_Waypoints_Set_As_Active, b, false, nullptr, -1);
  EXPECT_EQ(datos.balizas.Activo(), b);
  // Editing a waypoint file only selects it.
  visor.estado = 0;
  visor.Click_Command_Popup_Rutas_Editar(b);
  EXPECT_EQ(visor.estado, 23);
  EXPECT_EQ(visor.GetObjetoSeleccionado(), b);
}

TEST_F(EdicionRuta, ARoadAlternativeAddsItsEndWithTheRoadAsTheLegBeforeIt) {
  TAlternativasRuta* alternativas = new TAlternativasRuta;  // the viewer's from now on
  visor.alternativas = alternativas;
  TAlternativaRuta* camino = new TAlternativaRuta();
  camino->geometria.nombre = "Main Street";
  for (auto p : {TPointIG(700, 300), TPointIG(700, 400), TPointIG(750, 450)})
    camino->geometria.Anyade_Punto(Suelo(p.x, p.y));
  // The end is the third road point, at (750, 450). The alternative supplies the place, so the
  // calls below pass an empty pixel.
  camino->punto_fin = camino->geometria.Punto(2);
  ASSERT_EQ(alternativas->Anyade(camino), 0);
  ASSERT_TRUE(visor.Crea_Baliza_Ruta_Aqui(*ruta, TPointIG(), false, 0));
  ASSERT_EQ(ruta->Numero(), 4);
  En_Pixel(3, 750, 450);
  EXPECT_STREQ(ruta->balizas[3].Nombre(), "Main Street");
  // Leg 2 joins waypoints 2 and 3; it keeps the bend of the road and so has at least the three
  // points.
  ASSERT_NE(ruta->Polilinea(2), nullptr);
  EXPECT_GE(ruta->Polilinea(2)->Numero_Puntos(), 3);
  EXPECT_EQ(datos.Undo().Numero(), 1);
  // From the first waypoint the end comes before it, without a road.
  visor.indice_seleccionado = 0;
  ASSERT_TRUE(visor.Crea_Baliza_Ruta_Aqui(*ruta, TPointIG(), false, 0));
  ASSERT_EQ(ruta->Numero(), 5);
  En_Pixel(0, 750, 450);
  EXPECT_EQ(ruta->Polilinea(0), nullptr);
  // An alternative that is not offered adds nothing.
  EXPECT_FALSE(visor.Crea_Baliza_Ruta_Aqui(*ruta, TPointIG(), false, 3));
  EXPECT_EQ(ruta->Numero(), 5);
}

namespace {
// A route that refuses every click with a reason.
struct RutaCerrada : TRuta {
  RutaCerrada() : TRuta(nullptr) {}
  bool Click_Edit(TPuntoCoord&, long long&, TElementoGPS*, DString& error, unsigned short) override {
    error = "closed";
    return false;
  }
};
std::string ultimo_mensaje;
// Stands in for the message box; a null text is kept as empty, as a std::string cannot be assigned
// from null.
int Mensaje_Rutas(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  ultimo_mensaje = texto ? texto : "";
  return 1;
}
}  // namespace

TEST_F(EdicionRuta, ARefusedClickShowsItsReasonAndLeavesNoUndoEntry) {
  TBalizas* otro = new TBalizas(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(*otro));
  // With this older entry on the stack, the checks also show that a refused click does not cost
  // another action its entry: one is left afterwards and it still belongs to otro.
  ASSERT_TRUE(datos.Undo().Empila(*otro, UNDO_ELEM_MODIFICADO, false));  // an earlier action
  RutaCerrada* cerrada = new RutaCerrada;
  cerrada->Anyade_coord(Suelo(100, 100), "");
  ASSERT_TRUE(datos.Anyade_Objeto(*cerrada));
  visor.Click_Command_Popup_Rutas_Editar(cerrada);
  SetCallbackProcesosLentos(nullptr, Mensaje_Rutas, nullptr);
  ultimo_mensaje.clear();
  Click(250, 200);
  // Removed right after the click, before any check can end the test and leave it in place.
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EXPECT_EQ(ultimo_mensaje, "closed");
  ASSERT_EQ(datos.Undo().Numero(), 1);
  EXPECT_EQ(datos.Undo()[0].elemento, otro);
}

TEST(VisorRutasDetallado, TheDetailingThreadWorksOverTheDocumentsMapSetAndTheViewersHeights) {
  TVisor_Varnoxis visor;
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  // A copy, because the links are global and Enlaza_Detallado_Visor overwrites them; it is written
  // back at the end.
  const TEnlacesDetallado antes = Enlaces_Detallado();
  Enlaza_Detallado_Visor();
  const TEnlacesDetallado& e = Enlaces_Detallado();
  ASSERT_TRUE(e.redes && e.descarga_celdas && e.alturas);
  EXPECT_EQ(e.redes(&visor), datos.charts.GetRedes());
  EXPECT_EQ(e.alturas(&visor), static_cast<TAltServer*>(&visor));
  e.descarga_celdas(&visor);  // nothing loaded: nothing to fail
  // Without a document there is no network and nothing to unload.
  TVisor_Varnoxis solo;
  EXPECT_EQ(e.redes(&solo), nullptr);
  e.descarga_celdas(&solo);
  Enlaces_Detallado() = antes;
  visor.SetDatos(nullptr);
}
