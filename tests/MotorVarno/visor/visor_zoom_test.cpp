// Zoom steps, the wheel, zooming to an element and the height commands of the desktop viewer
// on a 2D UTM view at one pixel per metre.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/visor/visor_prueba.h"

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
    v.visor.ZoomDins(nullptr, false, -1, c.ms);
    EXPECT_NEAR(v.vista.escala, 1 / c.factor, 1e-4) << c.ms;
    VisorPuntero w;
    w.visor.ZoomFora(nullptr, false, -1, c.ms);
    EXPECT_NEAR(w.vista.escala, c.factor, 1e-4) << c.ms;
  }
}

TEST(TVisor_Varnoxis_Zoom, TheWheelZoomsAboutThePointerAndPushesNoView) {
  const float escala_rueda = Config.Wheel_Scale.Get();
  ASSERT_EQ(escala_rueda, -1.0f);
  struct Caso {
    float ajuste;
    double escala;
  } casos[] = {{-1.0f, 0.8}, {1.0f, 1.25}};
  for (const Caso& c : casos) {
    Config.Wheel_Scale = c.ajuste;
    VisorPuntero v;
    const TPointIG p = VisorPuntero::Pixel(200, -100);
    const vector2D antes = Bajo(v, p);
    v.visor.ZoomWheel(1, p, -1);
    EXPECT_NEAR(v.vista.escala, c.escala, 1e-4) << c.ajuste;
    const vector2D despues = Bajo(v, p);
    EXPECT_NEAR(despues.x, antes.x, 2) << c.ajuste;
    EXPECT_NEAR(despues.y, antes.y, 2) << c.ajuste;
    EXPECT_EQ(v.visor.pila_zooms.Numero(), 0);
  }
  Config.Wheel_Scale = escala_rueda;
}

TEST(TVisor_Varnoxis_Zoom, PageUpZoomsInAboutTheCentreAndPushesOneView) {
  VisorPuntero v;
  const TPointIG centro = VisorPuntero::Pixel(0, 0);
  const vector2D antes = Bajo(v, centro);
  v.visor.ZoomDins(nullptr, true, -1, -1);
  EXPECT_NEAR(v.vista.escala, 1.25, 1e-4);
  const vector2D despues = Bajo(v, centro);
  EXPECT_NEAR(despues.x, antes.x, 1);
  EXPECT_NEAR(despues.y, antes.y, 1);
  EXPECT_EQ(v.visor.pila_zooms.Numero(), 1);
  ASSERT_TRUE(v.visor.Click_Command_Vistas_Zoom_Previo());
  EXPECT_NEAR(v.vista.escala, 1.0, 1e-4);
}

TEST(TVisor_Varnoxis_Zoom, ZoomToOneWaypointShowsAThousandMetresAroundIt) {
  VisorPuntero v;
  TBaliza& w = v.Baliza(3000, -2000);
  ASSERT_TRUE(v.visor.Zoom_To_it(&w, -1, -1, false));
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
  EXPECT_FALSE(v.visor.Zoom_To_it(&vacio, -1, -1, false));
  EXPECT_EQ(v.vista.escala, escala);
}

TEST(TVisor_Varnoxis_Zoom, TheHeightCommandsMoveTheEyeByAQuarterOfTheirTime) {
  VisorPuntero v;
  const double z = v.vista.ojo.z;
  v.visor.Ejecuta_Comanda(1357, false, nullptr, 40);
  EXPECT_NEAR(v.vista.ojo.z - z, 10, 1e-3);
  v.visor.Ejecuta_Comanda(1358, false, nullptr, 40);
  EXPECT_NEAR(v.vista.ojo.z, z, 1e-3);
  // Without a time the step is 7.5.
  v.visor.Ejecuta_Comanda(1358, false, nullptr, 0);
  EXPECT_NEAR(v.vista.ojo.z - z, -7.5, 1e-3);
}

TEST(TVisor_Varnoxis_Zoom, TheHeadingCommandsTurnByFifteenDegreesScaledByTheirTime) {
  VisorPuntero v;
  v.visor.Ejecuta_Comanda(145, false, nullptr, 0);
  EXPECT_NEAR(v.vista.rumbo, 0.2617994, 1e-6);
  v.visor.Ejecuta_Comanda(146, false, nullptr, 600);
  EXPECT_NEAR(v.vista.rumbo, 0.2617994 - 2 * 0.2617994, 1e-6);
}
