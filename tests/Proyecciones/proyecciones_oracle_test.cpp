// Transverse Mercator and Mercator conversions compared with PROJ's cs2cs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_mercator.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "support/Oracle.h"
#include "support/ProyeccionOracle.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Azar;

// Gives one row of numbers per point, in the order of the points. Callers check the number of rows
// before they index them by point.
std::vector<std::vector<double>> Cs2cs(const std::string& args, const std::vector<TPuntoGrados>& puntos) {
  return varno_test::Cs2csPuntos(args, puntos, 15);
}

// Forward to 1 mm, and the inverse of PROJ's plane point back to within 1 mm.
void Compara_TM(TProyeccionTransversalMercator& tm, int datum, const std::string& elipsoide,
                const std::vector<TPuntoGrados>& puntos) {
  // The same ellipsoid text goes on both sides of +to, so PROJ applies no datum shift and only the
  // projection is compared.
  char args[512];
  const auto& d = tm.datos_tm;
  std::snprintf(args, sizeof args,
                "+proj=longlat %s +to +proj=tmerc +lat_0=%.12g +lon_0=%.12g +k=%.12g +x_0=%.12g +y_0=%.12g %s",
                elipsoide.c_str(), d.lat0, d.lon0, d.k0, d.falso_este, d.falso_norte, elipsoide.c_str());
  auto filas = Cs2cs(args, puntos);
  // A failed ASSERT in this helper returns from the helper alone; the calling test carries on with
  // its next statement.
  ASSERT_EQ(filas.size(), puntos.size());
  for (size_t i = 0; i < puntos.size(); i++) {
    ASSERT_GE(filas[i].size(), 2u);
    vector3D v(0, 0, 0);
    ASSERT_TRUE(tm.Grados_a_Proyeccion(puntos[i], v, datum));
    EXPECT_NEAR(v.x, filas[i][0], 1e-3) << args << " point " << i;
    EXPECT_NEAR(v.y, filas[i][1], 1e-3) << args << " point " << i;
    TPuntoGrados g;
    // The inverse gets PROJ's plane point and not our own, so an error shared by our two
    // directions cannot cancel out.
    ASSERT_TRUE(tm.Proyeccion_a_Grados(vector3D(filas[i][0], filas[i][1], 0), g, datum));
    // The point found lies within 1 mm (measured in the plane) of the one PROJ was given.
    vector3D w(0, 0, 0);
    // The result is projected again to measure the miss in metres, since a degree of longitude
    // shrinks towards the poles and a tolerance in degrees would not mean the same everywhere.
    ASSERT_TRUE(tm.Grados_a_Proyeccion(g, w, datum));
    EXPECT_LT(std::hypot(w.x - v.x, w.y - v.y), 1e-3) << args << " point " << i;
    // Our own round trip closes far tighter.
    TPuntoGrados h;
    ASSERT_TRUE(tm.Proyeccion_a_Grados(v, h, datum));
    // 1e-9 degree of latitude is about 0.1 mm on the ground.
    EXPECT_NEAR(h.x, puntos[i].x, 1e-9) << args << " point " << i;
    EXPECT_NEAR(h.y, puntos[i].y, 1e-9) << args << " point " << i;
  }
}

}  // namespace

TEST(ProyeccionesOracle, TransverseMercatorMatchesProjOnTheNationalGridExample) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  // The datum is found by its semi-major axis, so the test does not depend on its position in the
  // table. A negative index means there is none, and the test is skipped.
  int airy = Datum_Con_Semieje(6377563.396);
  if (airy < 0) GTEST_SKIP() << "no Airy 1830 datum in the table";
  TProyeccionTransversalMercator tm;
  tm.datos_tm.lat0 = 49;
  tm.datos_tm.lon0 = -2;
  tm.datos_tm.k0 = 0.9996012717;
  tm.datos_tm.falso_este = 400000;
  tm.datos_tm.falso_norte = -100000;
  // The worked example's point (52 39 27.2531 N, 1 43 4.5177 E) and a spread over the grid.
  std::vector<TPuntoGrados> puntos = {{1 + 43 / 60.0 + 4.5177 / 3600, 52 + 39 / 60.0 + 27.2531 / 3600},
                                      {-5.5, 50.1}, {-1.5, 55.9}, {-3, 58.6}, {1.3, 51.2}};
  Compara_TM(tm, airy, "+ellps=airy", puntos);
  vector3D v(0, 0, 0);
  ASSERT_TRUE(tm.Grados_a_Proyeccion(puntos[0], v, airy));
  // These are the worked example's own grid coordinates, a check that does not rest on cs2cs.
  EXPECT_NEAR(v.x, 651409.903, 1e-3);
  EXPECT_NEAR(v.y, 313177.270, 1e-3);
}

TEST(ProyeccionesOracle, TransverseMercatorMatchesProjWithRandomParameters) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  // The points are converted with datum 0 while cs2cs is told WGS84, so the comparison holds only
  // if entry 0 has that semi-major axis.
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  Azar r{21};
  for (int conjunto = 0; conjunto < 12; conjunto++) {
    TProyeccionTransversalMercator tm;
    // An origin close to 180 puts some points beyond it: 179 plus 3.5 gives 182.5, so unreduced
    // longitudes are covered as well.
    tm.datos_tm.lon0 = r(-180, 180);
    // The origin's latitude also sets the range of the points: with 50 they run from -10 to 70,
    // with -60 from -70 to 0.
    tm.datos_tm.lat0 = r(-60, 60);
    tm.datos_tm.k0 = r(0.9, 1.0);
    tm.datos_tm.falso_este = r(-1e6, 1e6);
    tm.datos_tm.falso_norte = r(-1e7, 1e7);
    std::vector<TPuntoGrados> puntos;
    for (int i = 0; i < 60; i++)
      // Within 70 deg of the equator and 60 deg of the origin: the series shared with UTM
      // keeps 1 mm there.
      puntos.emplace_back(tm.datos_tm.lon0 + r(-3.5, 3.5),
                          r(std::fmax(-70, tm.datos_tm.lat0 - 60), std::fmin(70, tm.datos_tm.lat0 + 60)));
    Compara_TM(tm, 0, "+ellps=WGS84", puntos);
  }
}

TEST(ProyeccionesOracle, TransverseMercatorAcrossTheAntimeridianMatchesProj) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  Azar r{23};
  // Zones 1 and 60 and a free transverse Mercator on 179.5 E reach across 180 degrees; the
  // points are given as longitudes in -180..180, on either side.
  TProyeccionUTM uno(1, true), sesenta(60, false);
  TProyeccionTransversalMercator libre;
  libre.datos_tm.lon0 = 179.5;
  libre.datos_tm.k0 = 1;
  libre.datos_tm.falso_este = 200000;
  // The longitude here only spreads the points; each projection already knows its own central
  // meridian, which must match the one in the text for cs2cs.
  struct Caso {
    TProyeccionVirtual* p;
    double lon0;
    const char* args;
  } casos[] = {
      {&uno, -177, "+proj=longlat +datum=WGS84 +to +proj=utm +zone=1 +datum=WGS84"},
      {&sesenta, 177, "+proj=longlat +datum=WGS84 +to +proj=utm +zone=60 +south +datum=WGS84"},
      {&libre, 179.5, "+proj=longlat +datum=WGS84 +to +proj=tmerc +lon_0=179.5 +k=1 +x_0=200000 +datum=WGS84"},
  };
  for (const Caso& c : casos) {
    std::vector<TPuntoGrados> puntos;
    // The remainder brings a longitude back into -180 to 180, so a zone's points change sign at
    // the antimeridian: 179.5 plus 2 is 181.5 and becomes -178.5.
    for (int i = 0; i < 100; i++) puntos.emplace_back(std::remainder(c.lon0 + r(-3, 3), 360.0), r(-79, 83));
    puntos.emplace_back(std::remainder(c.lon0 - 3.25, 360.0), 10.0);  // zone 1: 179.75 E
    // The shared comparison works through the base class, which lets UTM and free projections go
    // in one table. Compara_TM needs the fields of datos_tm to write its arguments.
    varno_test::Compara_Con_Cs2cs(*c.p, 0, c.args, puntos, 15);
  }
}

TEST(ProyeccionesOracle, MercatorMatchesWebMercatorAndEllipticalMercator) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  Azar r{22};
  std::vector<TPuntoGrados> puntos;
  // Latitudes stop at 85 because the Mercator northing grows without limit towards the poles; the
  // Web Mercator square ends near 85.06.
  for (int i = 0; i < 200; i++) puntos.emplace_back(r(-180, 180), r(-85, 85));
  struct Caso {
    TProyeccionVirtual* proy;
    const char* args;
  };
  TProyeccionMercator esferica;
  TProyeccionMercatorElliptical eliptica;
  // EPSG:3857 applies the formulas of the sphere to WGS 84 degrees, while +proj=merc with an
  // ellipsoid uses the elliptical ones. Their northings differ by kilometres at middle latitudes,
  // so swapping the two classes would fail at once.
  const Caso casos[] = {{&esferica, "+proj=longlat +datum=WGS84 +to EPSG:3857"},
                        {&eliptica, "+proj=longlat +ellps=WGS84 +to +proj=merc +ellps=WGS84"}};
  for (const Caso& c : casos) {
    auto filas = Cs2cs(c.args, puntos);
    ASSERT_EQ(filas.size(), puntos.size());
    for (size_t i = 0; i < puntos.size(); i++) {
      vector3D v(0, 0, 0);
      ASSERT_TRUE(c.proy->Grados_a_Proyeccion(puntos[i], v, 0));
      EXPECT_NEAR(v.x, filas[i][0], 1e-3) << c.args << " " << i;
      EXPECT_NEAR(v.y, filas[i][1], 1e-3) << c.args << " " << i;
      TPuntoGrados g;
      // As in Compara_TM, the way back starts from PROJ's point. Here the tolerance is in degrees,
      // 1e-8 being about 1 mm along a meridian.
      ASSERT_TRUE(c.proy->Proyeccion_a_Grados(vector3D(filas[i][0], filas[i][1], 0), g, 0));
      EXPECT_NEAR(g.x, puntos[i].x, 1e-8) << c.args << " " << i;
      EXPECT_NEAR(g.y, puntos[i].y, 1e-8) << c.args << " " << i;
    }
  }
}
