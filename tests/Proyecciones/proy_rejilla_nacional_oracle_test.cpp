// The British and Irish grids compared with PROJ's cs2cs on their own ellipsoids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_rejilla_nacional.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

// Draws 200 points per country, projects them with both programs, then takes PROJ's metres through
// the letter form and back to degrees. Starting the way back from PROJ's figures keeps an error in
// the forward formulas from cancelling against the same error in the inverse.
TEST(ProyRejillaNacionalOracle, BothGridsMatchProjForwardAndBack) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  struct Caso {
    TProyeccionTransversalMercator* proy;
    const char* proj;
    double oeste, sur, este, norte;  // the country's extent in degrees
  };
  // Built after the table is loaded: datum_preferido is used below as a datum index with no
  // further setup.
  TProyeccion_TM_BNG bng;
  TProyeccion_TM_Irish irish;
  const Caso casos[] = {
      {&bng, "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy", -8, 49.8, 2,
       60.9},
      {&irish, "+proj=tmerc +lat_0=53.5 +lon_0=-8 +k=1.000035 +x_0=200000 +y_0=250000 +ellps=mod_airy", -10.7,
       51.3, -5.4, 55.5},
  };
  varno_test::Azar azar{31};
  for (const Caso& c : casos) {
    ASSERT_GE(c.proy->datum_preferido, 0);
    std::vector<TPuntoGrados> puntos;
    for (int i = 0; i < 200; i++) puntos.emplace_back(azar(c.oeste, c.este), azar(c.sur, c.norte));
    // Both ends of the cs2cs conversion name the same ellipsoid, so it only projects and applies
    // no change of ellipsoid.
    std::string args = std::string("+proj=longlat ") + (c.proy == &bng ? "+ellps=airy" : "+ellps=mod_airy") +
                       " +to " + c.proj;
    auto filas = varno_test::Cs2csPuntos(args, puntos, 15);
    ASSERT_EQ(filas.size(), puntos.size());
    for (size_t i = 0; i < puntos.size(); i++) {
      ASSERT_GE(filas[i].size(), 2u);
      vector3D v(0, 0, 0);
      ASSERT_TRUE(c.proy->Grados_a_Proyeccion(puntos[i], v, c.proy->datum_preferido));
      EXPECT_NEAR(v.x, filas[i][0], 0.01) << args << " " << i;
      EXPECT_NEAR(v.y, filas[i][1], 0.01) << args << " " << i;
      // Through the letter form and back to degrees, from PROJ's grid point.
      TPuntoProyZona pz;
      // The British box reaches past the lettered squares: longitude -8, latitude 49.8 falls about
      // 31 km west of the false origin. Such a point gets the zone text "--" with its coordinates
      // unchanged, and must still come back exactly like a lettered one.
      ASSERT_TRUE(c.proy->Proyeccion_a_ProyZona(vector3D(filas[i][0], filas[i][1], 0), pz));
      vector3D w(0, 0, 0);
      ASSERT_TRUE(c.proy->ProyZona_a_Proyeccion(pz, w));
      EXPECT_NEAR(w.x, filas[i][0], 1e-6);
      EXPECT_NEAR(w.y, filas[i][1], 1e-6);
      TPuntoGrados g;
      ASSERT_TRUE(c.proy->Proyeccion_a_Grados(w, g, c.proy->datum_preferido));
      // 1e-7 degree is about 1 cm.
      EXPECT_NEAR(g.x, puntos[i].x, 1e-7) << args << " " << i;
      EXPECT_NEAR(g.y, puntos[i].y, 1e-7) << args << " " << i;
    }
  }
}
