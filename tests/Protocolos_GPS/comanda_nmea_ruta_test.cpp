// The Magellan route sentence read on its own: what a bad one throws.
#include <gtest/gtest.h>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "Protocolos_GPS/comanda_nmea.h"

// Reads one route sentence per case against a list that holds just AAA, and checks the error
// thrown and the number of waypoints in the route. A sentence of another route type is passed over
// without an error.
TEST(ComandaNMEARuta, MagellanRouteErrors) {
  struct Case {
    const char* linea;
    const char* error;  // "" none
    bool recuperable;
    int balizas;  // of the route read
  };
  // The last row finds AAA from aaa, so the letter case of a name does not matter.
  const Case cases[] = {
      {"$PMGNRTE,1,1,c,1", "NMEA-Mag: Error en el mensaje NMEA PMGNRTE", true, 0},
      {"$PMGNRTE,1,1,c,1,R,a,ZZZ,a", "NMEA-Mag: Baliza de ruta no encontrada", false, 0},
      {"$PMGNRTE,2,1,m,7,R,AAA", "", false, 0},  // not a route: nothing
      {"$PMGNRTE,1,1,c,1,R,a,aaa,a", "", false, 1},
  };
  TBalizas balizas(nullptr);
  TBaliza* a = new TBaliza(&balizas);
  a->SetSubString(TBaliza::TXT_NOMBRE, "AAA");
  balizas.Anyade(*a);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.linea);
    TComandaNMEA c;
    DString l(k.linea);
    TErrorPr e;
    ASSERT_TRUE(c.Lee(l, e));
    TRuta r(nullptr);
    int total = 0, numero = 0;
    try {
      c.Lee_Ruta_Mag(r, balizas, total, numero, true);
      // Reached when nothing was thrown, so a row that expects an error fails here.
      EXPECT_STREQ("", k.error);
    } catch (const TErrorPr& x) {
      EXPECT_STREQ(x.mensaje.c_str(), k.error);
      EXPECT_EQ(x.recuperable, k.recuperable);
      EXPECT_STREQ(x.datos.c_str(), k.recuperable ? k.linea + 1 : "");
    }
    // Checked after a throw as well: a failed read leaves the route empty.
    EXPECT_EQ(r.balizas.Numero(), k.balizas);
  }
}
