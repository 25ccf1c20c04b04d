// The pointer of the desktop viewer fed by hand on a 2D UTM view at one pixel per metre: the
// pixel thresholds that tell a pan, a click and a drag apart, drags with undo, route clicks,
// waypoints by click and the state caption.
#include <gtest/gtest.h>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_prueba::VisorPuntero;

namespace {

// The matrices are recalculated before the centre is read, so that the position takes in a pan
// made since the last calculation. A failed read is reported but does not stop the test, since a
// function that returns a value cannot use ASSERT.
TPuntoCoord Centro(VisorPuntero& v) {
  TPuntoCoord c;
  v.vista.Calcula_Matrices();
  EXPECT_TRUE(v.escritorio.GetCoordCentral(c));
  return c;
}

// Easting in metres. At one pixel per metre, a difference between two eastings is also a
// horizontal distance in pixels.
double Este(const TPuntoCoord& c) {
  TPuntoUTM u;
  EXPECT_TRUE(c.A_UTM(u));
  return u.x;
}

}  // namespace

TEST(TVisor_Varnoxis_Raton, AMoveOfMoreThanTwoPixelsAfterAPressOnTheEmptyMapPans) {
  struct Caso {
    int dx;
    bool pan;
  } casos[] = {{2, false}, {3, true}};
  for (const Caso& c : casos) {
    // A fresh viewer for each case keeps the pan of one from shifting the map or the mode of the
    // next.
    VisorPuntero v;
    const TPointIG a = VisorPuntero::Pixel(100, 100);
    visor_prueba::LButtonDown(v.visor, a);
    v.Mueve(TPointIG(a.x + c.dx, a.y), 1);
    EXPECT_EQ(v.vista.modo == 2, c.pan) << c.dx;
    // The centre is read after the move that crosses the threshold, so the difference below
    // measures the next 20 pixels alone, whatever the first move did to the map.
    const double antes = Este(Centro(v));
    // For dx = 2 this move ends 22 pixels from the press, itself beyond the threshold, which is
    // why the centre is compared only in the case that was already panning.
    v.Mueve(TPointIG(a.x + c.dx + 20, a.y), 1);
    // Once panning the map follows the pointer: 20 px to the right is 20 m less east.
    if (c.pan) EXPECT_NEAR(Este(Centro(v)), antes - 20, 0.5);
    visor_prueba::LButtonUp(v.visor, TPointIG(a.x + c.dx + 20, a.y));
    EXPECT_EQ(v.vista.modo, 0) << "the pan lasts until the release";
  }
}

TEST(TVisor_Varnoxis_Raton, AReleaseNearerThanFivePixelsToThePressSelects) {
  struct Caso {
    int distancia;
    bool selecciona;
  } casos[] = {{4, true}, {5, false}};
  for (const Caso& c : casos) {
    VisorPuntero v;
    TBaliza& w = v.Baliza(0, 0);
    // The press lies beyond the pick radius, the release within it.
    const TPointIG a = VisorPuntero::Pixel(18, 0);
    visor_prueba::LButtonDown(v.visor, a);
    // Nothing may be selected yet: otherwise the check after the release could not tell which of
    // the two events made the selection.
    ASSERT_EQ(v.datos.GetElemSelect(), nullptr);
    // The waypoint is at x = 400 and the press at 418, so the releases fall at 414 and 413. The
    // one nearer to the waypoint is the one that does not select: the distance from the press
    // decides.
    visor_prueba::LButtonUp(v.visor, TPointIG(a.x - c.distancia, a.y));
    EXPECT_EQ(v.datos.GetElemSelect() == &w, c.selecciona) << c.distancia;
  }
}

TEST(TVisor_Varnoxis_Raton, ADraggedWaypointMovesOnlyBeyondTenPixelsWithOneUndoEntry) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(0, 0);
  const TPuntoCoord antes = w.posicion;
  TPointIG p = VisorPuntero::Pixel(0, 0);

  visor_prueba::AltButtonDown(v.visor, p);
  ASSERT_EQ(v.escritorio.objeto_drag, &w);
  // The release below ends 10 pixels away on both axes, some 14 in a straight line, and still
  // moves nothing, while 11 pixels on x alone do. The threshold therefore applies to each axis and
  // not to the distance.
  v.Mueve(TPointIG(p.x + 5, p.y + 5), 1);
  visor_prueba::LButtonUp(v.visor, TPointIG(p.x + 10, p.y + 10));
  EXPECT_EQ(v.escritorio.objeto_drag, nullptr);
  EXPECT_TRUE(w.posicion == antes);
  EXPECT_EQ(v.datos.Undo().Numero(), 0);

  visor_prueba::AltButtonDown(v.visor, p);
  // No move comes in between: the release alone carries the final position, and 11 pixels give an
  // easting of 430011.
  visor_prueba::LButtonUp(v.visor, TPointIG(p.x + 11, p.y));
  EXPECT_NEAR(Este(w.posicion), VisorPuntero::kX + 11, 0.6);
  EXPECT_EQ(v.datos.Undo().Numero(), 1);

  ASSERT_TRUE(v.datos.Undo().Undo());
  // The waypoint is looked up again in its file, so the check does not depend on the undo having
  // kept the object that w refers to.
  TBaliza& repuesta = v.wpts->balizas[0];
  EXPECT_EQ(repuesta.posicion.lon, antes.lon);
  EXPECT_EQ(repuesta.posicion.lat, antes.lat);
}

TEST(TVisor_Varnoxis_Raton, AControlDragCopiesTheWaypointAndKeepsTheOriginal) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(0, 0);
  const TPuntoCoord antes = w.posicion;
  TPointIG p = VisorPuntero::Pixel(0, 0);
  visor_prueba::CntrButtonDown(v.visor, p);
  // This flag is what sets the copy apart from the plain drag of the previous test; it must be up
  // before the release comes.
  ASSERT_TRUE(v.escritorio.arrastre_copia);
  visor_prueba::CntrButtonUp(v.visor, TPointIG(p.x + 30, p.y));
  ASSERT_EQ(v.wpts->balizas.Numero(), 2);
  EXPECT_TRUE(w.posicion == antes);
  // The sum does not depend on which of the two places the copy takes in the list: 430000 + 430030
  // = 860030.
  EXPECT_NEAR(Este(v.wpts->balizas[0].posicion) + Este(v.wpts->balizas[1].posicion), 2 * VisorPuntero::kX + 30, 1);
  EXPECT_EQ(v.datos.Undo().Numero(), 1);
  ASSERT_TRUE(v.datos.Undo().Undo());
  EXPECT_EQ(v.wpts->balizas.Numero(), 1);

  // A dragged sub-element other than 0 is neither copied nor moved.
  visor_prueba::CntrButtonDown(v.visor, p);
  // The index is changed between press and release, so that the release meets a drag of
  // sub-element 3 begun on an ordinary waypoint.
  v.escritorio.indice_drag = 3;
  visor_prueba::CntrButtonUp(v.visor, TPointIG(p.x + 30, p.y));
  EXPECT_EQ(v.wpts->balizas.Numero(), 1);
  EXPECT_TRUE(v.wpts->balizas[0].posicion == antes);
}

TEST(TVisor_Varnoxis_Raton, InRouteEditingAReleaseWithinFourPixelsIsARouteClick) {
  struct Caso {
    // Points in the route after the release. It starts with one, so 2 means that the click added a
    // point and 1 that it was taken as a drag.
    int distancia;
    int puntos;
  } casos[] = {{4, 2}, {5, 1}};
  for (const Caso& c : casos) {
    VisorPuntero v;
    TRuta* r = new TRuta(nullptr);
    TBaliza* w = new TBaliza(r);
    // 300 pixels from the click on each axis, so the click cannot land on the point that is
    // already there.
    w->posicion = VisorPuntero::En(-200, -200);
    r->Anyade(*w);
    ASSERT_TRUE(v.datos.Anyade_Objeto(*r));
    v.escritorio.Click_Command_Popup_Rutas_Editar(r);
    ASSERT_EQ(v.escritorio.estado, 23);
    // The hand tool: every press drags the map.
    v.vista.modo = v.vista.modoDefecto = 2;
    const TPointIG a = VisorPuntero::Pixel(100, 100);
    visor_prueba::LButtonDown(v.visor, a);
    const TPointIG b(a.x + c.distancia, a.y);
    v.Mueve(b, 1);
    visor_prueba::LButtonUp(v.visor, b);
    EXPECT_EQ(r->Numero(), c.puntos) << c.distancia;
  }
}

TEST(TVisor_Varnoxis_Raton, AClickInTheWaypointStateCreatesOneAtTheClick) {
  VisorPuntero v;
  // This creates the document's waypoint file, and lies 540 m west and 470 m south of the click,
  // too far to be picked instead.
  v.Baliza(-500, -500);
  // The document's first waypoint file takes the new ones, not the file of the settings.
  const bool activo = Config.balizas.Use_Active_WPT_File.Get();
  Config.balizas.Use_Active_WPT_File = false;
  v.escritorio.Ejecuta_Comanda(Command_Edit_Buscar_Waypoint, false, nullptr, 0);
  ASSERT_EQ(v.escritorio.estado, 19);
  const TPointIG p = VisorPuntero::Pixel(40, -30);
  visor_prueba::LButtonDown(v.visor, p);
  visor_prueba::LButtonUp(v.visor, p);
  ASSERT_EQ(v.wpts->balizas.Numero(), 2);
  EXPECT_NEAR(Este(v.wpts->balizas[1].posicion), VisorPuntero::kX + 40, 0.6);
  EXPECT_EQ(v.datos.Undo().Numero(), 1);
  EXPECT_EQ(v.escritorio.estado, 19);
  // The state outlasts the click, as checked above; giving the same command a second time leaves
  // it.
  v.escritorio.Ejecuta_Comanda(Command_Edit_Buscar_Waypoint, false, nullptr, 0);
  EXPECT_EQ(v.escritorio.estado, 0);
  // The settings are shared by the whole program, so the earlier value goes back for the tests
  // that follow.
  Config.balizas.Use_Active_WPT_File = activo;
}

TEST(TVisor_Varnoxis_Raton, ARightDragTurnsOnlyTheThreeDView) {
  VisorPuntero v;
  const TPointIG a = VisorPuntero::Pixel(0, 0);
  v.Mueve(a, 2);
  // The first move gives the drag its starting pixel and this one its 60 pixels of travel; on the
  // flat view neither the heading nor the mode may react.
  v.Mueve(TPointIG(a.x + 60, a.y), 2);
  EXPECT_EQ(v.vista.rumbo, 0);
  EXPECT_EQ(v.vista.modo, 0);
}

TEST(TVisor_Varnoxis_Raton, TheCaptionNamesTheStateWithItsStep) {
  VisorPuntero v;
  EXPECT_STREQ(visor_prueba::Texto_Modo(v.visor).c_str(), "");
  visor_prueba::Click_Command_Vistas_Demora_Distancia(v.visor);
  ASSERT_EQ(v.escritorio.estado, 5);
  DString t = visor_prueba::Texto_Modo(v.visor);
  EXPECT_NE(std::string(t.c_str()).find(" 1."), std::string::npos) << t.c_str();
  // An ampersand marks the shortcut letter in menu texts and must not reach the caption.
  EXPECT_EQ(std::string(t.c_str()).find('&'), std::string::npos) << t.c_str();
  visor_prueba::Click_Command_Vistas_Demora_Distancia(v.visor);
  EXPECT_EQ(v.escritorio.estado, 0);
}

TEST(TVisor_Varnoxis_Raton, AClickInTheDeletionStateDeletesTheTrackPointUnderItAndEndsIt) {
  VisorPuntero v;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < 3; i++) {
    TPuntVol q;
    q.coord = VisorPuntero::En(100 * i, 0);
    const int j = volgps_prueba::Anyade_Punto_cp(*t, q);
volgps_prueba::Punto((*t), j).pos_pantalla = VisorPuntero::Pixel(100 * i, 0);  // where the last paint drew it
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  // Copied before the deletion, because the last point then moves from index 2 to index 1.
  const TPuntoCoord ultimo =volgps_prueba::Punto((*t), 2).coord;
  v.escritorio.estado = 7;
  // Pixel (502, 299), two to the right and one above the middle point at (500, 300): near enough
  // to pick it without an exact hit.
  const TPointIG p = VisorPuntero::Pixel(102, 1);
  visor_prueba::LButtonDown(v.visor, p);
  ASSERT_EQ(v.datos.GetElemSelect(), volgps_prueba::Elem(t));
  ASSERT_EQ(v.escritorio.indice_seleccionado, 1);
  visor_prueba::LButtonUp(v.visor, p);
  EXPECT_EQ(v.escritorio.estado, 0);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(*t), 2);
  // Two points left would not tell which one went; finding the old last point at index 1 proves
  // that it was the middle one.
  EXPECT_TRUE(volgps_prueba::Punto((*t), 1).coord == ultimo);
}

TEST(TVisor_Varnoxis_Raton, EveryMoveHandsThePointerPlaceToTheFleetAndRefreshesTheStatusBar) {
  VisorPuntero v;
  int pane = 0;
  v.escritorio.status_bar = &pane;
  // A lambda without captures converts to a plain function pointer, so the counter travels as the
  // bar itself. Counting item 0 alone gives one count per refresh, however many other items are
  // written.
  v.escritorio.fn_SetStatusBarText = [](void* bar, int item, const char*) {
    if (item == 0) ++*static_cast<int*>(bar);
  };
  v.Mueve(VisorPuntero::Pixel(30, 20), 0);
  EXPECT_EQ(pane, 1);
  EXPECT_EQ(v.datos.flota.pixel_raton, VisorPuntero::Pixel(30, 20));
  TPuntoUTM u;
  ASSERT_TRUE(v.datos.flota.coord_raton.A_UTM(u));
  EXPECT_NEAR(u.x, VisorPuntero::kX + 30, 0.5);
  EXPECT_NEAR(u.y, VisorPuntero::kY + 20, 0.5);
  // A right drag over the flat view changes nothing but still refreshes the bar.
  v.Mueve(VisorPuntero::Pixel(40, 20), 2);
  EXPECT_EQ(pane, 2);
  // The counter is declared after the viewer and is destroyed before it, so the viewer must not be
  // left with its address.
  v.escritorio.status_bar = nullptr;
}
