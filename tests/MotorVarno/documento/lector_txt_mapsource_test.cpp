// MapSource text exports: grids, positions, waypoints, the route and track segments.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/documento/lector_txt_mapsource.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

bool Lee(const std::string& texto, DString& error, TBalizas* b, TRuta* r, TVolGPS* v) {
  varno_test::TempDir dir;
  std::string f = dir.file("m.txt");
  varno_test::WriteFile(f, texto);
  TLectorTXTMapsource lector;
  return lector.Lee(TStringNomFitx(f.c_str()), error, b, r, v);
}

const char* const kGridMinutos = "Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tWGS 84\r\n\r\n";

}  // namespace

TEST(LectorTXTMapsource, PositionsInEveryGrid) {
  struct Caso {
    const char* grid;
    const char* posicion;
    double lat, lon;
    const char* error;  // empty: reads
  } casos[] = {
      {"Lat/Lon hddd.ddddd\xB0", "N41.500000 W2.250000", 41.5, -2.25, ""},
      {"Lat/Lon hddd\xB0mm.mmm'", "N40 25.5 W3 41.25", 40.425, -3.6875, ""},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "S40 25 30 E3 41 15", -40.425, 3.6875, ""},
      {"Lat/Lon hddd\xB0mm.mmm'", "N40 25.5 W3", 0, 0, "Error 5 reading Garmin TXT file"},
      {"Lat/Lon hddd\xB0mm.mmm'", "4 25.5 W3 41.25", 0, 0, "Error 4 reading Garmin TXT file"},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "N40 25 30 E3 41", 0, 0, "Error 6 reading Garmin TXT file"},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "N 25 30 E3 41 15", 0, 0, "Error 7 reading Garmin TXT file"},
      {"Lat/Lon hddd.ddddd\xB0", "N41.5", 0, 0, "Error 3 reading Garmin TXT file"},
      {"Lat/Lon hddd.ddddd\xB0", "N91 E3", 0, 0, "Error 3 reading Garmin TXT file"},
      {"UTM", "30 T 440000", 0, 0, "Error 3 reading Garmin TXT file"},
  };
  for (const Caso& c : casos) {
    TBalizas b(nullptr);
    DString error;
    std::string t = std::string("Grid\t") + c.grid + "\r\nWaypoint\tP\tdesc\tUser Waypoint\t" +
                    c.posicion + "\t12 m\t\t\t\tSymbol & Name\tRed\tFlag, Blue\r\n";
    bool ok = Lee(t, error, &b, nullptr, nullptr);
    if (*c.error) {
      EXPECT_FALSE(ok) << c.posicion;
      EXPECT_STREQ(error.c_str(), c.error) << c.posicion;
      EXPECT_EQ(b.Numero(), 0);
      continue;
    }
    ASSERT_TRUE(ok) << c.posicion << " " << error.c_str();
    ASSERT_EQ(b.Numero(), 1);
    EXPECT_NEAR(b[0].posicion.Lat(), c.lat, 1e-6) << c.posicion;
    EXPECT_NEAR(b[0].posicion.Lon(), c.lon, 1e-6) << c.posicion;
    EXPECT_STREQ(b[0].Nombre(), "P");
    EXPECT_NEAR(b[0].posicion.altura, 12, 1e-3);
  }
  // UTM: zone number and band letter, easting, northing.
  TBalizas b(nullptr);
  DString error;
  ASSERT_TRUE(Lee("Grid\tUTM\r\nWaypoint\tU\t\t\t30 T 440000 4474000\t\t\t0\r\n", error, &b,
                  nullptr, nullptr));
  ASSERT_EQ(b.Numero(), 1);
  TPuntoUTM u;
  TPuntoUTM esperado;
  DString e;
  ASSERT_TRUE(esperado.Lee_X_Y("440000", "4474000", "30T", e));
  TPuntoCoord p;
  p = esperado;
  EXPECT_NEAR(b[0].posicion.Lat(), p.Lat(), 1e-7);
  EXPECT_NEAR(b[0].posicion.Lon(), p.Lon(), 1e-7);
  EXPECT_LT(b[0].posicion.altura, -9000);  // an empty altitude is none
}

TEST(LectorTXTMapsource, ShortWaypointLinesFailButTheRestIsRead) {
  TBalizas b(nullptr);
  DString error;
  std::string t = std::string(kGridMinutos) +
                  "Waypoint\tA\t\tUser Waypoint\tN40 1 E3 1\t\r\n"  // six fields
                  "Waypoint\tB\t\tUser Waypoint\tN40 2 E3 2\t\t0\r\n";
  EXPECT_FALSE(Lee(t, error, &b, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(), "Error 1 reading Garmin TXT waypoint file");
  ASSERT_EQ(b.Numero(), 1);
  EXPECT_STREQ(b[0].Nombre(), "B");
}

TEST(LectorTXTMapsource, GridsOutsideTheListStopTheReading) {
  TBalizas b(nullptr);
  DString error;
  EXPECT_FALSE(Lee("Grid\tBritish Grid\r\nWaypoint\tB\t\tUser Waypoint\tN40 2 E3 2\t\t\r\n",
                   error, &b, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(), "Varnoxis will only import UTM or Lat/Lon Garmin TXT files");
  EXPECT_EQ(b.Numero(), 0);
}

TEST(LectorTXTMapsource, RouteFromTheWaypointsBeforeIt) {
  std::string t = std::string(kGridMinutos) +
                  "Waypoint\tA\t\tUser Waypoint\tN40 1 E3 1\t\t0\r\n"
                  "Waypoint\tB\t\tUser Waypoint\tN40 2 E3 2\t\t0\r\n"
                  "Route\tMy route\t1 km\r\n"
                  "Route Waypoint\tB\t0 m\r\n"
                  "Route Waypoint\tC\r\n"  // not read before: nothing
                  "Route Waypoint\tA\t1 km\r\n";
  TRuta r(nullptr);
  DString error;
  ASSERT_TRUE(Lee(t, error, nullptr, &r, nullptr)) << error.c_str();
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_STREQ(r[0].Nombre(), "B");
  EXPECT_STREQ(r[1].Nombre(), "A");
  EXPECT_NEAR(r[1].posicion.Lat(), 40 + 1 / 60.0, 1e-6);
  EXPECT_EQ(r[0].Padre(), &r);

  TRuta dos(nullptr);
  EXPECT_FALSE(Lee(t + "Route\tSecond\r\nRoute Waypoint\tA\r\n", error, nullptr, &dos, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_EQ(dos.Numero(), 2);  // the reading stopped at the second route
}

TEST(LectorTXTMapsource, TracksGetANamedSegmentPerTrackLine) {
  std::string t = std::string(kGridMinutos) +
                  "Track\tFirst\r\n"
                  "Trackpoint\tN40 1 E3 1\t05/03/2009 07:04:09 \t5 m\r\n"
                  "Trackpoint\tN40 2 E3 2\t\t\r\n"
                  "Trackpoint\tbad\t\t\r\n"
                  "Track\tSecond\r\n"
                  "Trackpoint\tN40 3 E3 3\t\t\r\n";
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(t, error, nullptr, nullptr, &v)) << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), 3);
  ASSERT_NE(v[0].tramo, nullptr);
  EXPECT_STREQ(v[0].tramo->nombre.c_str(), "First");
  EXPECT_EQ(v[1].tramo, nullptr);
  ASSERT_NE(v[2].tramo, nullptr);
  EXPECT_STREQ(v[2].tramo->nombre.c_str(), "Second");
  EXPECT_EQ(v[2].flags_punt.flags & TFlagsPunt::UNIDO, 0);
  EXPECT_DOUBLE_EQ(v[0].tiempo.segs, 1236236649);  // day first: 5 March 2009
  EXPECT_NEAR(v[0].coord.altura, 5, 1e-3);
}

TEST(LectorTXTMapsource, AnUnreadableFileFails) {
  TBalizas b(nullptr);
  DString error;
  TLectorTXTMapsource lector;
  EXPECT_FALSE(lector.Lee(TStringNomFitx("/no/such/file.txt"), error, &b, nullptr, nullptr));
  EXPECT_GT(error.strlen(), 0);
}

TEST(LectorTXTMapsource, TheWaypointHeaderPlacesThePresentationFields) {
  // Newer exports have a temperature column before the display mode, and say so.
  const std::string linea =
      "Waypoint\tA\t\tUser Waypoint\tN40 1 E3 1\t\t\t\t\tSymbol\tRed\tFlag, Blue\r\n";
  const std::string cabecera =
      "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\tTemperature\t"
      "Display Mode\tColor\tSymbol\tFacility\r\n";
  struct Caso {
    std::string texto;
    int modo;
    bool rojo;
  } casos[] = {{std::string(kGridMinutos) + cabecera + linea, 4, true},
               // Without the header the fields stand where older exports had them.
               {std::string(kGridMinutos) + linea, 7, false}};
  for (const Caso& c : casos) {
    TBalizas b(nullptr);
    DString error;
    ASSERT_TRUE(Lee(c.texto, error, &b, nullptr, nullptr)) << error.c_str();
    ASSERT_EQ(b.Numero(), 1);
    EXPECT_EQ((int)(b[0].presentacion.w & 0xFF), c.modo);
    EXPECT_EQ(b[0].color_texto == Color_a_RGB555(TColoresIG::LtRed.color), c.rojo);
    EXPECT_EQ(b[0].color_fondo, Color_a_RGB555(TColoresIG::Black.color));
  }
}
