// Zoom steps, the wheel, zooming to an element and the height commands of the desktop viewer
// on a 2D UTM view at one pixel per metre.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_prueba::VisorPuntero;

namespace {

vector2D Utm(const TPuntoCoord& c) {
  TPuntoUTM u;
  EXPECT_TRUE(c.A_UTM(u));
  return vector2D(u.x, u.y);
}

vector2D Bajo(VisorPuntero& v, const TPointIG& p) {
  v.vista.Calcula_Matrices();
  TPuntoCoord c;
  EXPECT_TRUE(v.vista.cvar_inv(p, c));
  return Utm(c);
}

}  // namespace

TEST(TVisor_Varnoxis_Zoom, AHeldZoomKeyScalesByItsTimeDownToOneHalf) {
  struct Caso {
    int ms;
    double factor;
  } casos[] = {{200, 0.8}, {300, 0.7}, {600, 0.5}, {2000, 0.5}};
  for (const Caso& c : casos) {
    VisorPuntero v;
    visor_prueba::ZoomDins(v.visor, nullptr, false, -1, c.ms);
    EXPECT_NEAR(v.vista.escala, 1 / c.factor, 1e-4) << c.ms;
    VisorPuntero w;
    visor_prueba::ZoomFora(w.visor, nullptr, false, -1, c.ms);
    EXPECT_NEAR(w.vista.escala, c.factor, 1e-4) << c.ms;
  }
}

TEST(TVisor_Varnoxis_Zoom, TheWheelZoomsAboutThePointerAndPushesNoView) {
  const float escala_rueda = Config.vistas.Wheel_Scale.Get();
  ASSERT_EQ(escala_rueda, -1.0f);
  struct Caso {
    float ajuste;
    double escala;
  } casos[] = {{-1.0f, 0.8}, {1.0f, 1.25}};
  for (const Caso& c : casos) {
    Config.vistas.Wheel_Scale = c.ajuste;
    VisorPuntero v;
    const TPointIG p = VisorPuntero::Pixel(200, -100);
    const vector2D antes = Bajo(v, p);
    v.escritorio.ZoomWheel(1, p, -1);
    EXPECT_NEAR(v.vista.escala, c.escala, 1e-4) << c.ajuste;
    const vector2D despues = Bajo(v, p);
    EXPECT_NEAR(despues.x, antes.x, 2) << c.ajuste;
    EXPECT_NEAR(despues.y, antes.y, 2) << c.ajuste;
    EXPECT_EQ(v.escritorio.pila_zooms.Numero(), 0);
  }
  Config.vistas.Wheel_Scale = escala_rueda;
}

TEST(TVisor_Varnoxis_Zoom, PageUpZoomsInAboutTheCentreAndPushesOneView) {
  VisorPuntero v;
  const TPointIG centro = VisorPuntero::Pixel(0, 0);
  const vector2D antes = Bajo(v, centro);
  visor_prueba::ZoomDins(v.visor, nullptr, true, -1, -1);
  EXPECT_NEAR(v.vista.escala, 1.25, 1e-4);
  const vector2D despues = Bajo(v, centro);
  EXPECT_NEAR(despues.x, antes.x, 1);
  EXPECT_NEAR(despues.y, antes.y, 1);
  EXPECT_EQ(v.escritorio.pila_zooms.Numero(), 1);
  ASSERT_TRUE(v.escritorio.Click_Command_Vistas_Zoom_Previo());
  EXPECT_NEAR(v.vista.escala, 1.0, 1e-4);
}

TEST(TVisor_Varnoxis_Zoom, ZoomToOneWaypointShowsAThousandMetresAroundIt) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(3000, -2000);
  ASSERT_TRUE(visor_prueba::Zoom_To_it(v.visor, &w, -1, -1, false));
  const vector2D c = Utm(w.posicion);
  const vector2D arriba = Bajo(v, TPointIG(400, 0)), abajo = Bajo(v, TPointIG(400, 600));
  const vector2D medio = Bajo(v, TPointIG(400, 300));
  EXPECT_NEAR(medio.x, c.x, 3);
  EXPECT_NEAR(medio.y, c.y, 3);
  // The smaller side of the window holds the 2000 m square with its 10 % margin.
  EXPECT_GE(arriba.y - c.y, 1000);
  EXPECT_LE(arriba.y - c.y, 1000 / 0.9 * 1.03);  // the margin is taken in degrees of latitude
  EXPECT_GE(c.y - abajo.y, 1000);

  // An element without extent leaves the view as it was.
  TBalizas vacio(nullptr);
  const float escala = v.vista.escala;
  EXPECT_FALSE(visor_prueba::Zoom_To_it(v.visor, &vacio, -1, -1, false));
  EXPECT_EQ(v.vista.escala, escala);
}

TEST(TVisor_Varnoxis_Zoom, TheHeightCommandsMoveTheEyeByAQuarterOfTheirTime) {
  VisorPuntero v;
  const double z = v.vista.ojo.z;
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Mover_Arriba, false, nullptr, 40);
  EXPECT_NEAR(v.vista.ojo.z - z, 10, 1e-3);
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Mover_Abajo, false, nullptr, 40);
  EXPECT_NEAR(v.vista.ojo.z, z, 1e-3);
  // Without a time the step is 7.5.
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Mover_Abajo, false, nullptr, 0);
  EXPECT_NEAR(v.vista.ojo.z - z, -7.5, 1e-3);
}

TEST(TVisor_Varnoxis_Zoom, TheHeadingCommandsTurnByFifteenDegreesScaledByTheirTime) {
  VisorPuntero v;
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Gira_Izquierda, false, nullptr, 0);
  EXPECT_NEAR(v.vista.rumbo, 0.2617994, 1e-6);
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Gira_Derecha, false, nullptr, 600);
  EXPECT_NEAR(v.vista.rumbo, 0.2617994 - 2 * 0.2617994, 1e-6);
}

TEST(TVisor_Varnoxis_Zoom, TheKeyboardCursorMovesByArrowsSelectsAndScrollsAtTheEdges) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(0, 5);
  const vector2D centro = Bajo(v, VisorPuntero::Pixel(0, 0));
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Cursor_Teclas, false, nullptr, -1);
  TCursorFlechas& c = *v.escritorio.cursor_flechas;
  ASSERT_TRUE(c.cursor_activo);
  EXPECT_EQ(c.pixel_cursor, TPointIG(400, 300));
  EXPECT_EQ(v.escritorio.punto_popup, TPointIG(400, 300));
  // One step up lands on the waypoint 5 m north, which becomes the selection; the view stays.
  v.escritorio.Ejecuta_Comanda(Command_Vistas_CursorFlechas_Arriba, false, nullptr, 40);
  EXPECT_EQ(c.pixel_cursor, TPointIG(400, 295));
  EXPECT_EQ(v.escritorio.punto_popup, TPointIG(400, 295));
  EXPECT_EQ(v.escritorio.GetObjetoSeleccionado(), &w);
  EXPECT_NEAR((Bajo(v, VisorPuntero::Pixel(0, 0)) - centro).norma(), 0, 0.01);
  EXPECT_FALSE(visor_prueba::CursorFlechas_KeyUp(v.visor, 65, -1));
  // The diagonal commands take two steps: down-left, then up-right back.
  v.escritorio.Ejecuta_Comanda(Command_Vistas_CursorFlechas_Abajo_Izquierda, false, nullptr, -1);
  EXPECT_EQ(c.pixel_cursor, TPointIG(395, 300));
  v.escritorio.Ejecuta_Comanda(Command_Vistas_CursorFlechas_Arriba_Derecha, false, nullptr, -1);
  EXPECT_EQ(c.pixel_cursor, TPointIG(400, 295));

  // Within 9 pixels of an edge the cursor steps back 10 and the map scrolls along with it.
  struct Caso {
    TPointIG desde;
    int tecla;
    TPointIG hasta;
  } casos[] = {{{400, 14}, 38, {400, 19}}, {{400, 586}, 40, {400, 581}},
               {{14, 300}, 37, {19, 300}}, {{786, 300}, 39, {781, 300}}};
  for (const Caso& k : casos) {
    c.pixel_cursor = k.desde;
    TPointIG paso = k.desde;
    (k.tecla == 38 ? paso.y -= 5 : k.tecla == 40 ? paso.y += 5 : k.tecla == 37 ? paso.x -= 5 : paso.x += 5);
    const vector2D bajo = Bajo(v, paso);
    EXPECT_TRUE(visor_prueba::CursorFlechas_KeyUp(v.visor, k.tecla, -1));
    EXPECT_EQ(c.pixel_cursor, k.hasta) << k.tecla;
    EXPECT_NEAR((Bajo(v, c.pixel_cursor) - bajo).norma(), 0, 0.01) << k.tecla;
  }

  // The step zooms act about the cursor: the point under it stays there.
  c.pixel_cursor = TPointIG(600, 200);
  const vector2D bajo = Bajo(v, c.pixel_cursor);
  v.escritorio.Ejecuta_Comanda(Command_Vistas_ZoomDins, false, nullptr, -1);
  EXPECT_NEAR((Bajo(v, c.pixel_cursor) - bajo).norma(), 0, 1.5);

  // Off again, the arrows pan the view by a quarter of it.
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Cursor_Teclas, false, nullptr, -1);
  EXPECT_FALSE(c.cursor_activo);
  const vector2D antes = Bajo(v, VisorPuntero::Pixel(0, 0));
  EXPECT_TRUE(visor_prueba::CursorFlechas_KeyUp(v.visor, 39, -1));
  EXPECT_GT((Bajo(v, VisorPuntero::Pixel(0, 0)) - antes).norma(), 100);
}

TEST(TVisor_Varnoxis_Zoom, TheArrowKeysGoToTheSimulatorWhileTheCameraFollowsIt) {
  VisorPuntero v;
  v.escritorio.elemento_camara = &v.datos.simulador;
  const vector2D antes = Bajo(v, VisorPuntero::Pixel(0, 0));
  // No simulation runs: no key steers, and the view does not pan either.
  EXPECT_FALSE(visor_prueba::CursorFlechas_KeyUp(v.visor, 39, -1));
  EXPECT_NEAR((Bajo(v, VisorPuntero::Pixel(0, 0)) - antes).norma(), 0, 0.01);
  v.escritorio.elemento_camara = nullptr;
}
