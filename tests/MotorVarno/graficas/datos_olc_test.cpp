// The route of an online-contest claim file, read directly and through the route's reader.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "support/TestSupport.h"

namespace {

// A claim line as the claim writer makes it, with its waypoint keys.
const char* const kClaim =
    "OLCvnolc=Jo%20Ann&na=Smith&geb=01%2E01%2E71&gty=Ozone&igcfn=flight&sta=Organya&region=&ft=7&"
    "gid=EC%2DXYZ&ind=100&flugzeug=1&klasse=3&t0=10%3A00%3A00&s0=10%3A05%3A00&"
    "w0bh=N&w0bg=41&w0bm=30&w0bmd=000&w0lh=W&w0lg=2&w0lm=10&w0lmd=000&"
    "w1bh=S&w1bg=33&w1bm=45&w1bmd=500&w1lh=E&w1lg=151&w1lm=12&w1lmd=250&"
    "w2bh=N&w2bg=0&w2bm=00&w2bmd=600&w2lh=E&w2lg=9&w2lm=59&w2lmd=999&"
    "s4=12%3A00%3A00&&ligcfn=%2Fhome%2Fjo%2Fflight%2Eigc\r\n"
    "AXXX001 flight follows\r\n";

TEST(DatosOLC, ClaimRouteReadThroughTheRouteReader) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("claim.olc"), kClaim);
  TStringNomFitx fichero(dir.file("claim.olc").c_str());
  TRuta r(nullptr);
  DString error;
  Enlaces_Formatos().lee_olc = nullptr;
  EXPECT_FALSE(r.LeeEx(fichero, error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
  Enlaces_Formatos().lee_olc = Lee_Ruta_OLC_Enlace;
  ASSERT_TRUE(r.LeeEx(fichero, error, nullptr, false, nullptr)) << error.c_str();
  Enlaces_Formatos().lee_olc = nullptr;
  const double esperado[3][2] = {{41.5, -(2 + 10 / 60.0)},
                                 {-(33 + 45.5 / 60), 151 + 12.25 / 60},
                                 {0.6 / 60, 9 + 59.999 / 60}};
  ASSERT_EQ(r.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(r[i].posicion.Lat(), esperado[i][0], 1e-6) << i;
    EXPECT_NEAR(r[i].posicion.Lon(), esperado[i][1], 1e-6) << i;
  }
}

TEST(DatosOLC, MissingFileAndClaimWithoutWaypoints) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TRuta r(nullptr);
  TDatosOLC olc;
  olc.Ruta = &r;
  DString error;
  EXPECT_FALSE(olc.Lee_OLC(TStringNomFitx(dir.file("none.olc").c_str()), error));
  EXPECT_NE(std::string(olc.Descripcion.c_str()).find(dir.file("none.olc")), std::string::npos);
  varno_test::WriteFile(dir.file("empty.olc"), "na=Smith&w=&wx=1&=3&\r\n");
  EXPECT_TRUE(olc.Lee_OLC(TStringNomFitx(dir.file("empty.olc").c_str()), error));
  EXPECT_EQ(r.Numero(), 0);
  // Positions off the globe are damage: only the sound waypoint is taken.
  varno_test::WriteFile(dir.file("off.olc"),
                        "w0bg=99&w0lg=1&w1bg=10&w1lg=200&w2bh=S&w2bg=10&w2lh=W&w2lg=20\r\n");
  EXPECT_TRUE(olc.Lee_OLC(TStringNomFitx(dir.file("off.olc").c_str()), error));
  ASSERT_EQ(r.Numero(), 1);
  EXPECT_NEAR(r[0].posicion.Lat(), -10, 1e-6);
  EXPECT_NEAR(r[0].posicion.Lon(), -20, 1e-6);
}

}  // namespace
